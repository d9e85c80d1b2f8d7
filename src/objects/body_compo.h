// A body part as a world object: a wearable piece of a character from the
// body-part pool, carrying the values the server sends for it (grade,
// option bytes, durability and the rest). It answers the item questions as
// an item does by asking its definition, writes its models into a unit's
// appearance model, and lying on the ground it shows as the shared
// dropped-item model.
#pragma once

#include <cstdint>

#include "objects/unit_model_writer.h"
#include "objects/vo_item.h"
#include "objects/worn_part_writes.h"

class BCBodyCompoDef;
class BCUnitModel;

inline constexpr int BODY_COMPO_OPTION_COUNT = ITEM_OPTION_COUNT;
inline constexpr int BODY_COMPO_LABEL_SIZE = ITEM_LABEL_SIZE;
// The texture each body part may own.
inline constexpr int BODY_COMPO_TEXTURE_WIDTH = 512;
inline constexpr int BODY_COMPO_TEXTURE_HEIGHT = 32;

class BCBodyCompo : public BCVoItem {
 public:
  BCBodyCompo() = default;
  ~BCBodyCompo() override;

  // Makes the object a fresh part of the definition (null allowed). 1.
  int InitFromDef(BCBodyCompoDef* def);
  // A non-null definition becomes the object's, with its id.
  void SetDefinition(BCBodyCompoDef* def);
  BCBodyCompoDef* GetDefinition() const { return m_pDef; }

  // Writes the part's models into the model, or takes them out again.
  void ApplyToModel(BCUnitModel* model, int alternate, int variant);
  void ApplyToModel(const BCUnitModelWriter& out, int alternate, int variant);
  void RemoveFromModel(BCUnitModel* model);
  // The colour value (the larger of item values 1 and 2) and glow value (the
  // grade from required level 400 on) of each model slot the part fills;
  // ApplyValuesToModel writes both.
  void ApplyColourValues(uint16_t* colourValues, int alternate);
  void ApplyGlowValues(uint8_t* glowValues, int alternate);
  void ApplyValuesToModel(const BCUnitModelWriter& out, int alternate);
  // Asks the caches for the part models so that they start loading.
  void PreloadModels();

  // World-object interface.
  int Invalidate() override;
  BCBodyCompo* AsBodyCompo() override { return this; }
  int EnterWorld(float x, float y, float z, int navTriangle, int a, int b) override;
  int Draw(int a, int b, int c) override;
  void LeaveWorld() override;
  void DetachFromWorld() override { m_bPlaced = 0; }
  int Tick(BCDelayedCall*) override { return m_bPlaced ? 1 : 0; }
  int ApplyServerBlockE() override { return m_byState != VO_STATE_GONE && m_bPlaced; }
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override;
  int ReleaseToPool() override;
  void GetScreenAnchor(int* outX, int* outY) override;
  int GetSortKey() override { return 3; }
  int IsItem() override { return 1; }

  // Forwards to the definition.
  int IsTwoHanded() override;
  int GetItemAttrA() override;
  int GetItemListA(int index) override;
  int GetItemListB(int index) override;
  int IsInventoryItem() override;
  uint8_t GetCellWidth() override;
  uint8_t GetCellHeight() override;
  int GetPartSlot(int part, int ignored) override;
  int GetBodySlot() override;
  int GetWearSlot() override;
  int GetItemAttrB() override;
  int GetItemAttrC() override;
  int GetItemAttrD() override;
  int GetItemAttrE() override;
  int GetItemAttrF() override;
  int GetItemAttrG() override;
  int GetItemAttrH() override;
  int64_t GetPriceA() override;
  int64_t GetPriceB() override;
  int GetClassMask() override;
  int CanWear(int classIndex, int unitLevel, int levelOffset, int tier, int* error) override;
  int GetRequiredLevel() override;
  int GetItemClass() override;
  int GetItemAttrI() override;
  int GetUpgradeDefId() override;
  int GetNextGradeDefId() override;
  const char* GetName() override;
  int HasNoModel() override;
  int GetItemAttrN() override;
  int GetItemAttrO() override;
  int GetMaxDurability() override;
  int GetItemAttrP() override;
  int GetItemType() override;
  int IsItemType1000() override;
  int GetWornValue(int index) override;
  int GetItemCategory() override;

  // Instance values.
  int IsPlaced() override { return m_bPlaced; }
  void SetPlaced(int placed) override { m_bPlaced = uint8_t(placed != 0); }
  int GetItemValueM() override { return m_iValueM; }
  void SetItemValueM(int v) override { m_iValueM = v; }
  int GetDurability() override { return m_iDurability; }
  void SetDurability(int v) override { m_iDurability = v; }
  int GetAmount() override { return m_iAmount; }
  void SetAmount(int v) override { m_iAmount = v; }
  void AddAmount(int delta) override;
  int TestItemFlags(uint32_t bits) override { return (m_uItemFlags & bits) != 0; }
  int GetItemValueN() override { return m_iValueN; }
  void SetItemValueN(int v) override { m_iValueN = v; }
  // The part's own texture, made on the first call (nothing draws it).
  BCImage* GetTexture() override;

  // Durability.
  int IsDurabilityHigh() override;
  int NeedsRepair() override;
  void AddDurability(int delta) override;
  void IncDurability() override;
  void SubDurability(int delta) override;
  void ClearDurability() override { m_iDurability = 0; }

  // Options (the bytes and their plain operations are BCVoItem's): the
  // leading non-zero bytes count, a copy out answers 1, a copy from another
  // object goes through its copy out.
  int GetOptionBytes(uint8_t* out) override;
  int CountOptions() override;
  void CopyOptionsFrom(BCVoObject* other) override;
  int HasExtraProperties() override;
  float GetGradeValue() override;
  int GetGradeBonus() override;

  BCBodyCompoDef* m_pDef = nullptr;
  uint8_t m_bPlaced = 0;
  uint8_t m_byByte = 0;
  int32_t m_iValueM = 1;
  int32_t m_iDurability = 0;
  int32_t m_iAmount = 0;
  int32_t m_iValueN = 1050;
  int32_t m_iWord = 0;
  BCImage* m_pTexture = nullptr;
  // What a wearer asks of a worn object: kept (not released when it leaves
  // a slot; the driver's temporary set has it) and owned by the wearer's
  // default set (released by the set, not by the worn slots).
  uint8_t m_bKeep = 0;
  uint8_t m_bDefaultSet = 0;

 private:
  void ReleaseTexture();
};

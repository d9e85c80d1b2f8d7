// One item: a stack in a bag cell, a piece worn by a unit or an item lying
// on the ground. It answers most questions through its definition and keeps
// its own per-instance values (stack count, wear, grade, option bytes, item
// values, labels, flags), the glow it carries, the summoned creature it may
// carry and, while worn, the swing-trail points of its parts.
//
// Items come from a locked pool (equipment_pool.h) through their
// definition's NewInstance; an item built with plain new (no definition) is
// deleted by the registry instead.
#pragma once

#include <cstdint>
#include <memory>

#include "core/util/obj_handle.h"
#include "objects/unit_model_writer.h"
#include "objects/vo_item.h"
#include "objects/worn_part_writes.h"

class BCEquipmentDef;
class BCGlow;
class BCUnitModel;

inline constexpr int EQUIP_OPTION_COUNT = ITEM_OPTION_COUNT;
inline constexpr int EQUIP_LABEL_SIZE = ITEM_LABEL_SIZE;
inline constexpr int EQUIP_TRAIL_PARTS = 12;
inline constexpr int EQUIP_TRAIL_POINTS = 10;
// A drawn trail: 51 curve points per edge, 50 quads of two triangles.
inline constexpr int EQUIP_TRAIL_CURVE_POINTS = 51;
inline constexpr int EQUIP_TRAIL_TRIANGLES = 2 * (EQUIP_TRAIL_CURVE_POINTS - 1);
inline constexpr int EQUIP_TRAIL_ALPHA_REF = 10;
inline constexpr int EQUIP_STACK_MAX = 99999;
inline constexpr int EQUIP_ITEM_VALUE_N_INITIAL = 1050;
// The label texture, made on the first GetTexture.
inline constexpr int EQUIP_TEXTURE_WIDTH = 512;
inline constexpr int EQUIP_TEXTURE_HEIGHT = 32;

inline constexpr int ITEM_ID_MONEY = 48000;
inline constexpr int ITEM_ID_DROPPED_MODEL = 48003;
inline constexpr int ITEM_ID_WITH_EFFECT = 48046;
inline constexpr int ITEM_EFFECT_DEF_ID = 80216;
inline constexpr uint32_t MONEY_DRAW_FLAGS = 0x4 | 0x8;

// 1 when the item shows its own part-0 model on the ground.
int ShowsOwnGroundModel(int defId, int itemClass);

class BCEquipment : public BCVoItem {
 public:
  BCEquipment() { Setup(nullptr); }
  explicit BCEquipment(BCEquipmentDef* def) { Setup(def); }
  ~BCEquipment() override;

  // Makes the object a fresh item of the definition (null: a bare item
  // without trail buffers or glow). 1.
  int Setup(BCEquipmentDef* def);
  BCEquipmentDef* GetDefinition() const { return m_pDef; }
  // Another definition for the item in place (its id follows), counted as
  // a worn part's change.
  void SetDefinition(BCEquipmentDef* def);
  // The glow the item carries (null when none or when it has left).
  BCGlow* GetGlow();

  // Model filling for a wearer's appearance model. Each operation visits
  // the parts (0 .. 11) that have a model in the table and variant asked
  // for (RemoveFromModel and RemoveSlotFromModel: table A, variant 0) and
  // works on the equipment slot the part names; a slot outside the 23
  // entries is left alone. The model forms write through a plain writer.
  void ApplyToModel(BCUnitModel* model, int alternate, int variant);
  void ApplyPartToModel(BCUnitModel* model, int alternate, int part, int variant);
  void ApplySlotToModel(BCUnitModel* model, int alternate, int slot, int variant);
  void ApplyToModel(const BCUnitModelWriter& out, int alternate, int variant);
  void ApplyPartToModel(const BCUnitModelWriter& out, int alternate, int part, int variant);
  void ApplySlotToModel(const BCUnitModelWriter& out, int alternate, int slot, int variant);
  void RemoveFromModel(BCUnitModel* model);
  void RemoveSlotFromModel(BCUnitModel* model, int slot);
  // Asks for the table-A variant-0 model of every part, which starts
  // loading those not cached yet.
  void RequestModels();

  // The unit model's equipment colour values (the larger of item values 1
  // and 2) and glow values (the grade from required level 400 on) of every
  // part with a model; colourValues and glowValues are the model's whole
  // arrays (body entries first). Parts whose slot lies outside the 23
  // equipment entries are skipped. ApplyValuesToModel writes both.
  void FillPartValues(uint16_t* colourValues, int alternate);
  void FillPartGrades(uint8_t* glowValues, int alternate);
  void ApplyValuesToModel(const BCUnitModelWriter& out, int alternate);

  // Swing trail of a part (0 .. 11; others are ignored): a pair of edge
  // points is appended, and with ten held the oldest pair drops out.
  void AddTrailPoint(int part, const Vec3& pointA, const Vec3& pointB);
  void ClearTrail(int part);
  int GetTrailCount(int part) const;
  // Point i of a part's edge A or B (null outside the held points).
  const Vec3* GetTrailPoint(int part, int edgeB, int i) const;

  // Draws the swing trails of every part holding two points or more and
  // having a model: each edge smoothed into 51 points, 50 quads between
  // them, textured by the item's value 1. The shared buffer takes two
  // parts at a time, so more are drawn in runs of two. With afterimages
  // each trail also leaves a fading copy as an effect object.
  void DrawTrails(int alternate, int leaveAfterimages);

  // The summoned creature leaves the item (the creature died).
  void ClearCarriedCreature();
  // The creature the item carries: its unit id (0 for an empty vessel), its
  // level and experience, and its server id while it is summoned (the extra
  // word of the slot's creature record; 0 otherwise).
  int GetSohwansuId() const { return m_iCreatureDefId; }
  int GetSohwansuLevel() const { return uint16_t(m_iCreatureLevel); }
  int64_t GetSohwansuExp() const { return m_iCreatureExp; }
  int GetSohwansuServerId() const { return m_iSpare; }

  // Slot table.
  int Invalidate() override;
  BCEquipment* AsEquipment() override { return this; }
  int IsTwoHanded() override;
  int IsDurabilityHigh() override;
  int GetItemAttrA() override;
  int GetItemListA(int index) override;
  int GetItemListB(int index) override;
  BCVoObject* GetOwner() override { return m_creature.Get(); }
  BCVoUnit* GetOwnerUnit() override { return m_creature.GetUnit(); }
  int IsInventoryItem() override;
  int TestItemFlags(uint32_t bits) override { return int(m_uItemFlags & bits); }
  // Lies down on the triangle's ground height (the given y is not used);
  // item 48046 also lights its effect at its model's "sfx1" frame. 1.
  int EnterWorld(float x, float y, float z, int navTriangle, int a, int b) override;
  // The ground model: money and the items that show their own first part
  // draw that, every other item the shared dropped-item model (item
  // 48003's). 0 when not placed or not drawable, else 1.
  int Draw(int a, int b, int c) override;
  void LeaveWorld() override;
  void DetachFromWorld() override { m_bPlaced = 0; }
  int Tick(BCDelayedCall*) override { return m_bPlaced ? 1 : 0; }
  int ApplyServerBlockE() override { return m_byState != VO_STATE_GONE && m_bPlaced; }
  int GetAmount() override { return int(m_uAmount); }
  void SetAmount(int amount) override { m_uAmount = uint32_t(amount); }
  void AddAmount(int delta) override;
  int GetSortKey() override;
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override;
  int HasExtraProperties() override;
  uint8_t GetCellWidth() override;
  uint8_t GetCellHeight() override;
  int GetPartSlot(int part, int ignored) override;
  int IsItem() override { return 1; }
  int GetWearSlot() override;
  int IsPlaced() override { return m_bPlaced; }
  void SetPlaced(int placed) override { m_bPlaced = uint8_t(placed); }
  int GetItemAttrB() override;
  int GetItemAttrC() override;
  int GetItemAttrD() override;
  int GetItemAttrE() override;
  int GetItemAttrF() override;
  int GetItemAttrG() override;
  int GetItemAttrH() override;
  float GetGradeValue() override;
  int GetGradeValueInt() override;
  int GetGradeBonus() override;
  int GetGradeBonusB() override;
  int GetGradeBonusC(int value) override;
  // Options (the bytes and their plain operations are BCVoItem's): every
  // non-zero byte counts, a copy out answers 0, a copy from another object
  // takes its bytes as they stand.
  int CountOptions() override;
  int GetOptionBytes(uint8_t* out) override;
  void CopyOptionsFrom(BCVoObject* other) override;
  int64_t GetPriceA() override;
  int64_t GetPriceB() override;
  int GetClassMask() override;
  int CanWear(int classIndex, int unitLevel, int levelOffset, int tier, int* error) override;
  int GetRequiredLevel() override;
  int GetItemClass() override;
  int GetItemAttrI() override;
  int GetItemAttrJ() override;
  int GetItemAttrK() override;
  int GetItemAttrL() override;
  int GetUpgradeDefId() override;
  int GetNextGradeDefId() override;
  const char* GetName() override;
  const char* GetItemAttrM() override;
  int GetEquipValueA() override { return m_iCreatureDefId; }
  int GetEquipWord() override { return m_iCreatureLevel; }
  int64_t GetEquipValue64() override { return m_iCreatureExp; }
  int HasNoModel() override;
  int GetItemAttrN() override;
  int GetItemAttrO() override;
  void GetScreenAnchor(int* outX, int* outY) override;
  int GetItemValueM() override { return m_iStackCount; }
  void SetItemValueM(int n) override;
  int AddCharge(int delta) override;
  int IsStackable() override;
  int GetMaxDurability() override;
  int GetItemAttrP() override;
  int NeedsRepair() override;
  int GetDurability() override { return m_iWear; }
  void SetDurability(int v) override { m_iWear = v; }
  void AddDurability(int delta) override;
  void IncDurability() override;
  void SubDurability(int delta) override;
  void ClearDurability() override { m_iWear = 0; }
  void SetItemValueN(int v) override { m_iValueN = v; }
  int GetItemValueN() override { return m_iValueN; }
  int GetItemType() override;
  int IsItemType1000() override;
  int ReleaseToPool() override;
  int GetItemCategory() override;
  BCImage* GetTexture() override;

  // Members, in the order of the item record; the values both item kinds
  // carry (item values, grade, holder, tag, aux, pair B, item byte and the
  // set between the amount and value N) are BCVoItem's.
  BCEquipmentDef* m_pDef = nullptr;
  uint8_t m_bPlaced = 0;
  uint8_t m_bySpare = 0;
  int32_t m_iCounter = 0;
  int32_t m_iCreatureDefId = 0;
  int32_t m_iCreatureHp = 0;
  int32_t m_iCreatureMp = 0;
  int16_t m_iCreatureLevel = 0;
  int64_t m_iCreatureExp = 0;
  int32_t m_iSpare = 0;
  int32_t m_iStackCount = 1;
  uint8_t m_bDrawable = 1;
  BCGlow* m_pGlow = nullptr;
  BCObjHandle m_creature;
  int32_t m_iWear = 0;
  uint32_t m_uAmount = 0;
  int32_t m_iValueN = EQUIP_ITEM_VALUE_N_INITIAL;
  int32_t m_iSpare2 = 0;
  BCImage* m_pTexture = nullptr;
  // Trail points: per part, buffer A then buffer B of 10 points each;
  // null for an item made without a definition.
  std::unique_ptr<Vec3[]> m_pTrail;
  uint8_t m_abyTrailCounts[EQUIP_TRAIL_PARTS] = {};
  // What a wearer asks of a worn object: kept (not released when it leaves
  // a slot; the driver's temporary set has it) and owned by the wearer's
  // default set (released by the set, not by the worn slots).
  uint8_t m_bKeep = 0;
  uint8_t m_bDefaultSet = 0;

 protected:
  // The glow leaves the world and the registry; the item forgets it.
  void DropGlow();

 private:
  // Keeps the glow's registry slot so that it is touched only while it is
  // still the registered glow (the registry may have removed it first).
  BCObjHandle m_glowHandle;
  void ReleaseTexture();
};

// The body-part definition (ids 3xxxx): a wearable piece of a character
// that fills one of a unit's eleven body slots, with the names of up to five
// model parts, its icons, requirements and prices, read from the BODYCOMPO
// file. Body parts answer the item questions as items do, so inventory and
// trade code treat both alike.
#pragma once

#include <cstdint>

#include "objects/def_name_pool.h"
#include "objects/unit_model_writer.h"
#include "objects/vo_object_def.h"

inline constexpr int BODY_PART_COUNT = 5;
inline constexpr int BODY_MODEL_VARIANTS = 3;
inline constexpr int BODY_MODEL_ENTRIES = BODY_PART_COUNT * BODY_MODEL_VARIANTS;
inline constexpr int BODY_ATTR_COUNT = 7;  // attributes B .. H
inline constexpr int BODY_LIST_SIZE = 7;
inline constexpr int BODY_ICON_COUNT = 2;
// Stored model and icon names keep at most 31 characters; longer ones are
// logged from 31 on and cut.
inline constexpr int BODY_NAME_ROOM = 31;
inline constexpr int BODY_NAME_LOG_OVER = 30;
inline constexpr int BODY_COMMON_TEXTURES = 14;
inline constexpr int BODY_COMMON_TEXTURE_SIZE = 21;  // 20 characters and the zero
// The name keeps at most 300 characters.
inline constexpr int BODY_TEXT_MAX = 300;
// The linked-slot value of a part that takes the upper model slots.
inline constexpr int BODY_LINK_UPPER_SLOTS = 1000;
// The group of the unit images, whose textures the part models bind.
inline constexpr int BODY_TEXTURE_GROUP = 2;

// The model body slots a part model's file may name.
inline constexpr int BODY_MODEL_SLOT_COUNT = 22;
// How far a part of the upper model slots moves its slot byte.
inline constexpr int BODY_UPPER_SLOT_SHIFT = 11;

class CBTF;
class BCDefRecordReader;
class BCUnitModel;

class BCBodyCompoDef : public BCVoObjectDef {
 public:
  using ModelEntry = DefNameRef;
  struct IconEntry {
    int32_t iHash = 0;
    int32_t iReserved = 0;  // stays 0
    char szName[BODY_NAME_ROOM + 1] = {};
  };

  BCBodyCompoDef(BCVoDefMgr* defMgr, int id);

  BCBodyCompoDef* AsBodyCompoDef() override { return this; }
  uint8_t GetCellWidth() override { return m_byCellWidth; }
  uint8_t GetCellHeight() override { return m_byCellHeight; }
  int IsGiveUserItem() override { return m_iGiveUser; }
  BCImage* GetIconTexture(int kind, int force) override;
  int GetItemAttrQ() override { return m_iAttrQ; }
  int GetMaxDurability() override { return m_iMaxDurability; }
  int GetItemAttrP() override { return m_iAttrP; }
  int GetItemAttrB() override { return m_aiAttrsBH[0]; }
  int GetItemAttrC() override { return m_aiAttrsBH[1]; }
  int GetItemAttrD() override { return m_aiAttrsBH[2]; }
  int GetItemAttrE() override { return m_aiAttrsBH[3]; }
  int GetItemAttrF() override { return m_aiAttrsBH[4]; }
  int GetItemAttrG() override { return m_aiAttrsBH[5]; }
  int GetItemAttrH() override { return m_aiAttrsBH[6]; }
  int64_t GetPriceA() override { return m_iPriceA; }
  int64_t GetPriceB() override { return m_iPriceB; }
  int GetItemAttrA() override { return m_iAttrA; }
  int GetItemListA(int index) override;
  // Index 7 answers the alternate-model flag.
  int GetItemListB(int index) override;
  int IsInventoryItem() override { return m_iInventory; }
  int GetBodySlot() override { return m_iBodySlot; }
  int GetWearSlot() override { return m_iBodySlot; }
  int GetRequiredLevel() override { return m_iRequiredLevel; }
  int GetClassMask() override { return m_iClassMask; }
  int CanWear(int classIndex, int unitLevel, int levelOffset, int tier, int* error) override;
  int GetItemClass() override { return m_iItemClass; }
  int GetItemAttrI() override { return m_iAttrI; }
  int GetUpgradeDefId() override { return m_iUpgradeDefId; }
  int GetNextGradeDefId() override { return m_iNextGradeDefId; }
  int GetItemAttrS() override { return m_byIconByte; }
  const char* GetName() override { return m_pszName; }
  int HasNoModel() override { return m_iNoModel; }
  int GetItemAttrN() override { return m_iAttrN; }
  int GetItemAttrU() override { return m_iAttrU; }
  int GetItemAttrO() override { return m_iAttrO; }
  float GetGradeValue(int grade) override;
  int GetGradeBonus(int grade) override;
  int GetItemType() override { return m_iLinkedSlot; }
  int IsItemType1000() override { return m_iLinkedSlot == BODY_LINK_UPPER_SLOTS; }
  // A part from the body-part pool set up from this definition; null when
  // the pool is exhausted.
  BCVoObject* NewInstance() override;

  // Writes the part models into the model's body slots named by their
  // files (a part of the upper slots moves its file's slot up once), then
  // the companion definition's parts of the groups and families that have
  // one. Slot numbers outside the model count as none.
  void ApplyToModel(BCUnitModel* model, int alternate, int variant);
  void ApplyToModel(const BCUnitModelWriter& out, int alternate, int variant);
  // Empties the model's body slots of the part models (variant 0).
  void RemoveFromModel(BCUnitModel* model);
  // The companion definition id whose parts 1 and 0 go with this part's
  // in the upper model slots; 0 for none.
  int GetCompanionDefId() const;

  // The model of a part (0 .. 4) in a variant (0 .. 2) through the body-part
  // model cache; null where the entry rule finds no name.
  CBTF* GetPartModel(int part, int alternate, int variant);
  // The entry GetPartModel loads: the alternate list (when asked for and the
  // part has one) falls back to the variant before, then variant 0; the
  // plain list falls back to variant 0 only.
  const ModelEntry* GetPartModelEntry(int part, int alternate, int variant) const;

  // The record, in file order.
  int32_t m_iBodySlot = 0;
  int32_t m_iLinkedSlot = 0;
  int32_t m_iGiveUser = 0;
  uint8_t m_byValue1 = 0;
  int32_t m_iAttrQ = 0;
  int32_t m_aiAttrsBH[BODY_ATTR_COUNT] = {};
  int32_t m_iWornValue = 0;
  int32_t m_iClassMask = 0;
  int32_t m_iItemClass = 0;
  int32_t m_iAttrI = 0;
  int32_t m_iRequiredLevel = 0;
  int32_t m_iAttrO = 0;
  int32_t m_iNoModel = 0;
  int32_t m_iAttrN = 0;
  int32_t m_iAttrU = 0;
  int32_t m_iUpgradeDefId = 0;
  int32_t m_iNextGradeDefId = 0;
  float m_fGradeValueA = 0.0f;  // thousandths
  float m_fGradeValueB = 0.0f;
  int32_t m_iMaxDurability = 0;
  int32_t m_iAttrP = 0;
  int64_t m_iPriceA = 0;
  int64_t m_iPriceB = 0;
  int32_t m_iAttrA = 0;
  int32_t m_aiListA[BODY_LIST_SIZE] = {};
  int32_t m_aiListB[BODY_LIST_SIZE] = {};
  int32_t m_iAltModels = 0;
  int32_t m_iInventory = 0;
  // Entry = part x 3 + variant; only variant 0 is ever filled.
  ModelEntry m_aModels[BODY_MODEL_ENTRIES];
  ModelEntry m_aAltModels[BODY_MODEL_ENTRIES];
  uint8_t m_bAltIcon = 0;
  uint8_t m_byIconByte = 0;
  IconEntry m_aIcons[BODY_ICON_COUNT];
  uint8_t m_byCellWidth = 0;
  uint8_t m_byCellHeight = 0;
  int32_t m_aiSpecular[BODY_PART_COUNT] = {};
  int32_t m_iBlend = 0;
  int32_t m_iTranslucent = 0;
  int32_t m_iGlow = 0;
  int32_t m_aiTextureOverride[BODY_PART_COUNT] = {};
  char m_aszCommonTextures[BODY_COMMON_TEXTURES][BODY_COMMON_TEXTURE_SIZE] = {};
  int32_t m_aiCommonTextureHashes[BODY_COMMON_TEXTURES] = {};
  int32_t m_aiColour[BODY_PART_COUNT] = {};
  int32_t m_iHidingSlot = 0;
  const char* m_pszName = nullptr;
  int64_t m_iReserved64 = 0;  // nothing reads it

 private:
  void ReadRecord(BCDefRecordReader& r);
  void ReadModelList(BCDefRecordReader& r, ModelEntry* list);
  void ApplyEdition();
};

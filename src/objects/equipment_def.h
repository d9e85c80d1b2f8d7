// The item definition (ids 4xxxx): models for every part the item covers,
// its icons and cell size, requirements, stats and prices, its links to
// other definitions, sounds and its name and description, read from the
// EQUIPMENT file. Item objects forward most of their questions here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "objects/unit_model_writer.h"
#include "objects/vo_object_def.h"

inline constexpr int EQUIP_PART_COUNT = 12;
inline constexpr int EQUIP_MODEL_VARIANTS = 3;
inline constexpr int EQUIP_TABLE_SIZE = 7;
inline constexpr int EQUIP_PAIR_COUNT = 3;
inline constexpr int EQUIP_ICON_COUNT = 2;
inline constexpr int EQUIP_ICON_NAME_SIZE = 32;
inline constexpr int EQUIP_ICON_NAME_MAX = 30;
inline constexpr int EQUIP_COMMON_TEXTURES = 11;
inline constexpr int EQUIP_COMMON_TEXTURE_SIZE = 21;  // 20 characters and the zero
inline constexpr int EQUIP_GRADE_GLOWS = 16;
inline constexpr int EQUIP_GRADE_EFFECTS = 5;
inline constexpr int EQUIP_ACTION_ROWS = 40;
inline constexpr int EQUIP_VARIANT_VALUES = 6;
// Name and description: at most 400 characters are kept.
inline constexpr int EQUIP_TEXT_MAX = 400;
inline constexpr uint32_t EQUIP_TEXT_LIMIT = 401;
// The size of the fixed part of the record.
inline constexpr uint32_t EQUIP_FIXED_PART_SIZE = 446;
// The command during which the wearer uses the command model tables.
inline constexpr int EQUIP_COMMAND_MODEL_CMD = 1009;

class BCDefSlotBlocks;
class CBTF;
class BCDefRecordReader;
class BCUnitModel;

class BCEquipmentDef : public BCVoObjectDef {
 public:
  struct ModelEntry {
    int32_t iHash = 0;
    const char* pszName = nullptr;  // pooled; null for none
  };
  struct IconEntry {
    int32_t iHash = 0;
    char szName[EQUIP_ICON_NAME_SIZE] = {};
  };

  BCEquipmentDef(BCVoDefMgr* defMgr, int id);

  // Item definitions (money's too) are made in the slots of one block
  // when ReserveSlots was told how many follow, else on the heap.
  static void* operator new(size_t size);
  static void* operator new(size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* memory) noexcept;
  static void operator delete(void* memory, const std::nothrow_t&) noexcept;
  // Makes one block for the next count item definitions (the preload's).
  static void ReserveSlots(uint32_t count);
  // The blocks item definitions are made in (for tests).
  static BCDefSlotBlocks& Slots();

  BCEquipmentDef* AsEquipmentDef() override { return this; }
  // A fresh item of this definition from the item pool; null when the pool
  // is out of memory (the pool logs it).
  BCVoObject* NewInstance() override;
  uint8_t GetCellWidth() override { return m_byCellWidth; }
  uint8_t GetCellHeight() override { return m_byCellHeight; }
  int IsGiveUserItem() override { return m_iGiveListFlag; }
  BCImage* GetIconTexture(int mode, int alternate) override;
  int GetItemAttrQ() override { return m_iBaseStatA; }
  int GetMaxDurability() override { return m_iMaxDurability; }
  int GetItemAttrP() override { return m_iRepairCost; }
  int GetItemAttrB() override { return m_aiStats[0]; }
  int GetItemAttrC() override { return m_aiStats[1]; }
  int GetItemAttrD() override { return m_aiStats[2]; }
  int GetItemAttrE() override { return m_aiStats[3]; }
  int GetItemAttrF() override { return m_aiStats[4]; }
  int GetItemAttrG() override { return m_iBaseStatB; }
  int GetItemAttrH() override { return m_iStat6; }
  int64_t GetPriceA() override { return m_iPriceA; }
  int64_t GetPriceB() override { return m_iPriceB; }
  int GetItemAttrA() override { return m_iSpecialKind; }
  int GetItemListA(int index) override;
  int GetItemListB(int index) override;
  int IsInventoryItem() override { return m_byInventory; }
  BCVoObjectDef* IsAmmunition() override { return m_pBulletDef; }
  int GetPartSlot(int part, int ignored) override;
  int GetWearSlot() override { return m_aiPartSlots[0]; }
  int IsTwoHanded() override { return m_bTwoHanded; }
  int GetRequiredLevel() override { return m_iRequiredLevel; }
  int GetClassMask() override { return m_iClassMask; }
  int CanWear(int classIndex, int unitLevel, int levelOffset, int tier, int* error) override;
  int GetItemClass() override { return m_iItemClass; }
  int GetItemAttrR() override { return m_byAttrR; }
  int GetItemAttrI() override { return m_aiAttrIL[0]; }
  int GetItemAttrJ() override { return m_aiAttrIL[1]; }
  int GetItemAttrK() override { return m_aiAttrIL[2]; }
  int GetItemAttrL() override { return m_aiAttrIL[3]; }
  int GetUpgradeDefId() override { return m_iUpgradeDefId; }
  int GetNextGradeDefId() override { return m_iNextGradeDefId; }
  int GetItemAttrS() override { return m_byIconByte; }
  int GetItemFlagT() override { return m_byFlagT; }
  BCVoObjectDef* GetItemListC(int index) override;
  const char* GetName() override { return m_pszName; }
  const char* GetItemAttrM() override { return m_pszDescription; }
  int HasNoModel() override { return m_iDisabled; }
  int GetItemAttrN() override { return m_iAttrN; }
  int GetItemAttrU() override { return m_iAttrU; }
  int GetItemAttrO() override { return m_iAttrO; }
  int IsStackable() override { return m_iStackable; }
  int GetGradeValueInt(int grade) override;
  float GetGradeValue(int grade) override;
  int GetGradeBonus(int grade) override;
  int GetGradeBonusB(int grade) override;
  int GetGradeBonusC(int v, int grade) override;
  int GetItemType() override { return m_iKindCode; }
  int IsItemType1000() override { return m_iKindCode == 1000; }
  // A fish's numbers for the fishing gauge: the markers' step is value 26,
  // the pull of index 0 to 3 the values at 30 to 42 (index 0 the full pull);
  // 0 for another index.
  int GetStepValue() override { return m_iValue26; }
  int GetPullValue(int index) override;

  // The model of a part (0 .. 11) in a variant (0 .. 2), from the alternate
  // table when asked for and the item has one; every variant answers
  // variant 0's model (the only one kept).
  CBTF* GetPartModel(int part, int alternate, int variant);
  // The model of a part while the wearer's command is 1009.
  CBTF* GetCommandPartModel(int part, int alternate);
  // The stored name of a model entry (for the model calls and tests).
  const ModelEntry* GetPartModelEntry(int part, int alternate, int variant) const;
  // Fills the unit model's equipment slot of every part (0 .. 11) that has a
  // model in this table and variant; slots outside the 23 entries are left.
  void ApplyToModel(BCUnitModel* model, int alternate, int variant);
  void ApplyToModel(const BCUnitModelWriter& out, int alternate, int variant);

  // 1. Slots and kind code.
  int32_t m_aiPartSlots[EQUIP_PART_COUNT] = {};
  int32_t m_iKindCode = 0;
  // 2. Model tables by part. The record names a model for each of three
  // variants in tables A and B, but only variant 0's is kept: the others'
  // lookups fall back to it.
  ModelEntry m_aModelsA[EQUIP_PART_COUNT];
  ModelEntry m_aModelsB[EQUIP_PART_COUNT];
  ModelEntry m_aModelsC[EQUIP_PART_COUNT];
  ModelEntry m_aModelsD[EQUIP_PART_COUNT];
  // 3. Linked definitions 1 to 3.
  BCVoObjectDef* m_apLinks1to3[3] = {};
  // 4. Fixed-part scalars.
  uint8_t m_byTexResolver = 0;
  int32_t m_iGiveListFlag = 0;
  uint8_t m_byValue21 = 0;
  int32_t m_iValue22 = 0;
  int32_t m_iValue26 = 0;
  float m_fValue26 = 0.0f;       // value 26 / 30
  int32_t m_aiValues30[4] = {};  // offsets 30 to 42
  int32_t m_iBaseStatA = 0;
  int32_t m_iGradeStep = 0;
  int32_t m_iGradeTenStep = 0;
  float m_fGradeStep = 0.0f;  // thousandths
  float m_fGradeTenStep = 0.0f;
  int32_t m_aiStats[5] = {};
  int32_t m_iBaseStatB = 0;
  int32_t m_iBaseStatC = 0;  // movement speed bonus
  int32_t m_iStat6 = 0;
  int32_t m_iMaxDurability = 0;
  int32_t m_iRepairCost = 0;
  int64_t m_iPriceA = 0;
  int64_t m_iPriceB = 0;
  int32_t m_iSpecialKind = 0;
  // 5. Tables and the pair list.
  int32_t m_aiTable1[EQUIP_TABLE_SIZE] = {};
  int32_t m_aiTable2[EQUIP_TABLE_SIZE] = {};
  int32_t m_aiPairX[EQUIP_PAIR_COUNT] = {};
  int32_t m_aiPairY[EQUIP_PAIR_COUNT] = {};
  // 6. Offsets 182 to 211, the icon byte, 300 to 303, class and level,
  // 350 to 441.
  int32_t m_iValue182 = 0;
  uint8_t m_byValue186 = 0;
  uint8_t m_byValue187 = 0;
  uint8_t m_byUseFlags = 0;
  uint8_t m_byValue189 = 0;
  int32_t m_iInitialCounter = 0;
  int32_t m_iValue194 = 0;
  int32_t m_iValue198 = 0;
  int32_t m_iValue202 = 0;
  uint8_t m_bAniKeyOverride = 0;
  uint8_t m_byInventory = 0;
  uint8_t m_byFlagT = 0;
  uint8_t m_byFirePointFrame = 0;
  uint8_t m_bHasAltModels = 0;
  uint8_t m_byIconByte = 0;
  uint8_t m_bTwoHanded = 0;
  uint8_t m_bSwingTrail = 0;
  uint8_t m_bWholeItem = 0;
  uint8_t m_bFirePointSearch = 0;
  uint8_t m_byFirePointCount = 0;
  // The processing flag, the first of the two bytes at 312 that nothing
  // else reads: 1 marks the inputs of the copy and conversion windows.
  uint8_t m_byProcessFlag = 0;
  int32_t m_iClassMask = 0;
  int32_t m_iRequiredLevel = 0;
  int32_t m_iAttrO = 0;
  int32_t m_iDisabled = 0;
  int32_t m_iAttrN = 0;
  int32_t m_iAttrU = 0;
  int32_t m_iItemClass = 0;
  uint8_t m_byAttrR = 0;
  int32_t m_aiAttrIL[4] = {};
  int32_t m_iUpgradeDefId = 0;
  int32_t m_iNextGradeDefId = 0;
  int32_t m_iStackable = 0;
  uint8_t m_bAmmunition = 0;
  uint8_t m_bLearnedSkill = 0;
  uint8_t m_byMatchCode = 0;
  uint8_t m_abyActionAniKeys[EQUIP_ACTION_ROWS] = {};
  // 7. Cell size and sounds.
  uint8_t m_byCellWidth = 0;
  uint8_t m_byCellHeight = 0;
  int32_t m_iSoundId1 = 0;
  int32_t m_iSoundIndex1 = -1;
  uint8_t m_abySoundBytes[2] = {};
  int32_t m_iSoundId2 = 0;
  int32_t m_iSoundId3 = 0;
  int32_t m_iSoundIndex2 = -1;
  int32_t m_iSoundIndex3 = -1;
  // 8. Command-model and icon settings.
  uint8_t m_bHasCommandModels = 0;
  uint8_t m_bAlwaysSecondIcon = 0;
  IconEntry m_aIcons[EQUIP_ICON_COUNT];
  // 9. Texts and the variant values (specular, paired slot, shown,
  // translucent, blend, glow allowed).
  const char* m_pszName = nullptr;
  const char* m_pszDescription = nullptr;
  int32_t m_aiVariantValues[EQUIP_VARIANT_VALUES] = {};
  // 10. Links.
  BCVoObjectDef* m_pBulletDef = nullptr;
  BCVoObjectDef* m_pGlowDef = nullptr;
  BCVoObjectDef* m_apGradeGlows[EQUIP_GRADE_GLOWS] = {};  // links 4 to 19
  int32_t m_aiGradeEffectIds[EQUIP_GRADE_EFFECTS] = {};
  BCVoObjectDef* m_apLinks20to21[2] = {};
  BCVoObjectDef* m_apLinks22to26[5] = {};
  BCVoObjectDef* m_pIdleWeaponSfx = nullptr;
  BCVoObjectDef* m_pActiveWeaponSfx = nullptr;
  // 11. Common texture names and their hashes.
  char m_aszCommonTextures[EQUIP_COMMON_TEXTURES][EQUIP_COMMON_TEXTURE_SIZE] = {};
  int32_t m_aiCommonTextureHashes[EQUIP_COMMON_TEXTURES] = {};

  // The ids as read, resolved at the end of the load.
  int32_t m_iBulletDefId = 0;
  int32_t m_iGlowDefId = 0;
  int32_t m_aiLinkIds1to3[3] = {};
  int32_t m_aiGradeGlowIds[EQUIP_GRADE_GLOWS] = {};
  int32_t m_aiLinkIds20to21[2] = {};
  int32_t m_aiLinkIds22to26[5] = {};
  int32_t m_iIdleWeaponSfxId = 0;
  int32_t m_iActiveWeaponSfxId = 0;

 private:
  void ReadFixedPart(BCDefRecordReader& r);
  void ReadVariablePart(BCDefRecordReader& r);
  void ApplyEdition();
  void ResolveLinks(BCVoDefMgr* defMgr);
  // 1 when the grade bonuses B and C do not apply to this item.
  int GradeBonusExcluded() const;
};

// The grade bonus of grades 1 .. 10 by the edition's table; 0 for other
// grades.
int ItemGradeBonus(int grade);
// Grade chains: items whose next-grade links lead through required levels
// 500 to 1500 in steps of 100.
int IsGradeChainItem(BCVoObjectDef* def);
BCVoObjectDef* FindGradeChainItem(BCVoObjectDef* def, int grade, int* steps);
int64_t GradeChainStepCost(int steps);
// Level-indexed bonus tables (levels above 30 count as 30; 0 or less gives 0).
int ItemLevelBonusA(int level);
int ItemLevelBonusC(int level);
int ItemLevelBonusD(int level);

// The base of every definition: the read-only data of one definition id.
// Its wide virtual interface lets code holding any definition ask item
// questions, make a world object or reach its concrete class without type
// tests; the base answers neutral defaults and each class answers what
// concerns it.
#pragma once

#include <cstdint>

class BCVoDefMgr;
class BCVoObject;
class BCImage;
class BCEquipmentDef;
class BCBodyCompoDef;
class BCVoDoodadDef;
class BCVoUnitDef;

class BCVoObjectDef {
 public:
  // Valid from the start; a loader clears the valid word when its record is
  // missing or damaged, and the database then discards the definition.
  BCVoObjectDef(BCVoDefMgr* defMgr, int id);
  virtual ~BCVoObjectDef();
  BCVoObjectDef(const BCVoObjectDef&) = delete;
  BCVoObjectDef& operator=(const BCVoObjectDef&) = delete;

  virtual BCEquipmentDef* AsEquipmentDef() { return nullptr; }
  virtual BCBodyCompoDef* AsBodyCompoDef() { return nullptr; }
  virtual BCVoDoodadDef* AsDoodadDef() { return nullptr; }
  virtual BCVoUnitDef* AsUnitDef() { return nullptr; }
  virtual uint8_t GetCellWidth() { return 0; }
  virtual uint8_t GetCellHeight() { return 0; }
  virtual int IsGiveUserItem() { return 0; }
  virtual BCVoObject* NewInstance() { return nullptr; }
  virtual BCImage* GetIconTexture(int /*kind*/, int /*force*/) { return nullptr; }
  virtual int GetItemAttrQ() { return 0; }
  virtual int GetMaxDurability() { return 0; }
  virtual int GetItemAttrP() { return 0; }
  virtual int GetItemAttrB() { return 0; }
  virtual int GetItemAttrC() { return 0; }
  virtual int GetItemAttrD() { return 0; }
  virtual int GetItemAttrE() { return 0; }
  virtual int GetItemAttrF() { return 0; }
  virtual int GetItemAttrG() { return 0; }
  virtual int GetItemAttrH() { return 0; }
  virtual int64_t GetPriceA() { return 0; }
  virtual int64_t GetPriceB() { return 0; }
  virtual int GetItemAttrA() { return 0; }
  virtual int GetItemListA(int /*index*/) { return 1; }
  virtual int GetItemListB(int /*index*/) { return 0; }
  virtual int IsInventoryItem() { return 0; }
  // The projectile definition the item fires, or null.
  virtual BCVoObjectDef* IsAmmunition() { return nullptr; }
  virtual int GetPartSlot(int /*part*/, int /*ignored*/) { return 0; }
  virtual int GetBodySlot() { return 0; }
  virtual int GetWearSlot() { return 0; }
  virtual int IsTwoHanded() { return 0; }
  virtual uint8_t GetUnitKind() { return 0; }
  virtual int GetRequiredLevel() { return 0; }
  virtual int GetClassMask() { return 0; }
  // 1 when a unit of that class index and level may wear the item; else 0
  // with the reason in *error when error is given (0 level, 1 class,
  // 2 never wearable).
  virtual int CanWear(int /*classIndex*/, int /*unitLevel*/, int /*levelOffset*/, int /*tier*/, int* /*error*/) {
    return 0;
  }
  virtual int GetItemClass() { return 0; }
  // The trade-restriction kind of an item (0: unrestricted; the trade and
  // warehouse lists test 3, 4 and 5): the definition's special kind, the
  // field the shop and the bags read as the restriction kind.
  virtual int GetTradeKind() { return GetItemAttrA(); }
  virtual int GetItemAttrR() { return 0; }
  virtual int GetItemAttrI() { return 0; }
  virtual int GetItemAttrJ() { return 0; }
  virtual int GetItemAttrK() { return 0; }
  virtual int GetItemAttrL() { return 0; }
  virtual int GetUpgradeDefId() { return 0; }
  virtual int GetNextGradeDefId() { return 0; }
  virtual int GetItemAttrS() { return 0; }
  virtual int GetItemFlagT() { return 1; }
  virtual BCVoObjectDef* GetItemListC(int /*index*/) { return nullptr; }
  virtual const char* GetName() { return nullptr; }
  virtual const char* GetItemAttrM() { return nullptr; }
  virtual int HasNoModel() { return 0; }
  virtual int GetItemAttrN() { return 0; }
  virtual int GetItemAttrU() { return -1; }
  virtual int GetItemAttrO() { return -1; }
  virtual int IsStackable() { return 0; }
  virtual int GetGradeValueInt(int /*grade*/) { return 0; }
  virtual float GetGradeValue(int /*grade*/) { return 0.0f; }
  virtual int GetGradeBonus(int /*grade*/) { return 0; }
  virtual int GetGradeBonusB(int /*grade*/) { return 0; }
  virtual int GetGradeBonusC(int /*v*/, int /*grade*/) { return 0; }
  virtual int GetItemType() { return 0; }
  virtual int IsItemType1000() { return 0; }
  // A fish's two numbers for the fishing gauge: the markers' step value and
  // its pull (index 0: the full pull). Item definitions answer them (a fish
  // is an item); every other definition answers 0.
  virtual int GetStepValue() { return 0; }
  virtual int GetPullValue(int /*index*/) { return 0; }

  int32_t m_bValid;
  int32_t m_iDefId;
};

// The wear rule shared by the wearable definitions: the never-wearable
// items, the level threshold of the required level (tiered from 400 on) and
// the class mask.
int EvaluateCanWear(int defId, int requiredLevel, int classMask, int classIndex, int unitLevel, int levelOffset,
                    int tier, int* error);

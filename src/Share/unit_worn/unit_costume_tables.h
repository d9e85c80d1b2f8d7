// The fixed looks of the costume items and outfits, shared by every unit
// draw that builds an appearance model: the three costume sets (by the item
// worn in equipment slot 21), the two-piece outfit families of classes 0 to
// 3 and the slots each class keeps out of sight. Constant tables; nothing
// here allocates.
#pragma once

#include <cstdint>

// Which costume set an item of equipment slot 21 selects.
enum UnitCostumeSet : int { UNIT_COSTUME_NONE = 0, UNIT_COSTUME_A = 1, UNIT_COSTUME_B = 2, UNIT_COSTUME_C = 3 };

inline constexpr int UNIT_COSTUME_MAX_EQUIP = 24;
inline constexpr int UNIT_COSTUME_MAX_BODY = 12;
inline constexpr int UNIT_OUTFIT_VARIANTS = 4;
// The body slots an outfit's two parts are worn in.
inline constexpr int UNIT_OUTFIT_SLOT_A = 7;
inline constexpr int UNIT_OUTFIT_SLOT_B = 8;

// One class's look of a costume set: the item and body-part definition ids
// drawn instead of the worn ones (counts may be 0).
struct UnitCostumeLook {
  const int32_t* piEquipIds;
  int iEquipCount;
  const int32_t* piBodyIds;
  int iBodyCount;
};

// The set an item id of slot 21 gives (UNIT_COSTUME_NONE for others).
int GetUnitCostumeSet(int itemId);
// The look of a set for a class; a class without one (or set NONE) gives
// an empty look.
UnitCostumeLook GetUnitCostumeLook(int set, int unitClass);

// The first part id of a class's outfit family (classes 0 .. 3), -1 for
// other classes. Variant v is parts base + 2v (slot 7) and base + 2v + 1
// (slot 8).
int GetUnitOutfitBase(int unitClass);
// 1 with *variant set when the id is part A (or B) of any outfit family.
int GetUnitOutfitVariantA(int bodyId, int* variant);
int GetUnitOutfitVariantB(int bodyId, int* variant);

// Slots a class keeps out of sight while the unit's alternate-appearance
// flag is clear: body slot 6 (classes 0 to 2) and its equipment slots.
int IsUnitBodySlotHidden(int unitClass, int bodySlot);
int IsUnitEquipSlotHidden(int unitClass, int equipSlot);

// The rules the windows and the play control ask before the player puts an
// item on, swaps a weapon or acts: may this item go into this slot now, is
// the unit in an attack or skill, may it change equipment at all. The server
// checks again; a refusal shows its text as a system chat line.
#pragma once

#include <cstdint>

class BCVoObjectDef;
class BCVoUnit;

// The texts of the refusals.
enum : int {
  EQUIP_TEXT_WRONG_SLOT = 1400,
  EQUIP_TEXT_BAIT_WHILE_FISHING = 883,
  EQUIP_TEXT_ROD_WHILE_RIDING = 793,
  EQUIP_TEXT_ROD_WHILE_MOUNTING = 797,
  EQUIP_TEXT_HOE_WHILE_MOUNTING = 1125,
  EQUIP_TEXT_ROD_IN_STANCE = 798,
  EQUIP_TEXT_ROD_TAKING_STANCE = 799,
  EQUIP_TEXT_WHILE_CASTING = 920,
  EQUIP_TEXT_WEAPON_IN_SKILL = 1003,
};

// Item classes the rules test.
enum : int { ITEM_CLASS_WEAPON = 2, ITEM_CLASS_SKILL_BOOK = 4, ITEM_CLASS_FISHING_ROD = 11, ITEM_CLASS_BAIT = 12 };

// 1 when the unit may wear the definition of id in slot (-1: the item's
// own slot); 0 refused, with the refusal's text as a system line when
// showMessage is non-zero.
int CanUnitEquipItem(BCVoUnit* unit, int defId, int slot, int showMessage);
// 1 for a body-part or item definition (not a skill book) that a unit may
// wear: one whose wear slot lies in its slot range.
int IsWearableDef(BCVoObjectDef* def);
// 1 for the skill command codes 9001 to 9013 and 11001 to 11003.
int IsSkillCmdCode(int code);
// 1 when the unit's companion or the unit itself runs a skill command.
int IsSkillCmdActive(BCVoUnit* unit);
// 0 while the unit mounts, dismounts or takes a ride (commands 4001, 4004,
// 4005, 4006, 5060, 5063); 1 otherwise.
int CanChangeEquipNow(BCVoUnit* unit);
// 1 when any worn body part or item answers its item flag; with
// alsoCompanion's low byte set the companion's are asked too.
int HasWornItemFlag(BCVoUnit* unit, int alsoCompanion);
// The slot rules of the worn slots: a body part goes into its own body
// slot; a creature item into slots 2 to 6, 8, 9, 11, 12, 14 to 16 whatever
// its own slot; the 47400 group into slot 0 only; any other item into its
// own slot, a two-slot item also into slot 1 (meaning slot 0).
// True for the worn slots a creature item may take: 2 to 6, 8, 9, 11, 12
// and 14 to 16.
bool IsCreatureItemSlot(int slot);
int CanBodyCompoGoInSlot(BCVoObjectDef* def, int slot);
int CanEquipmentGoInSlot(BCVoObjectDef* def, int slot);
// The money a skill level costs: level x 10000 up to level 700, level x
// 100000 above, taken in 32 bits and sign-extended.
int64_t LevelMoneyCost(int level);

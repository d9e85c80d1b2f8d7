// The NPC shop's item box: a click on a shop item or on a bag item on the
// sell side shows, instead of the hover tooltip, the balloon menu with the
// item's lines (classes, level, stats, durability, prices, options, grade)
// and two choices: trade and close. ShowShopCreatureBox puts the lines of
// the creature a sold item carries into that box.
//
// Contracts:
// - Every visible word is a text of g_bcTextList by its id (a missing text
//   is empty); lines are at most 255 bytes, cut on a character boundary,
//   and 64-bit values are printed whole.
// - A refused item (restricted trade kind) says line 403 in the system chat
//   and leaves the previous box as it was.
// - Main thread only.
#pragma once

#include <cstdint>

#include "ui/balloon_msg_menu.h"

class BCVoObject;
class BCVoObjectDef;

// The box's title and ten lines: lines[0] the title, lines[1..10] lines 1
// to 10 (empty ones are not shown); the two choices and their actions.
struct ShopItemBoxText {
  char aszLines[BALLOON_OPEN_LINES][BALLOON_LINE_SIZE] = {};
  const char* apszChoices[2] = {};
  BalloonAction aActions[2] = {};
};

// What the shop passes for one cell.
struct ShopItemCell {
  int iAttackBonus = 0;
  int iStatBonus = 0;
  int iLevelLimit = 0;
  const uint8_t* pOptions = nullptr;  // 23 bytes or null
  int iUsedDurability = 0;
  int iGrade = 0;
};

// Builds the box's text; 0 when the item is refused (line 403 said) or
// the definition is null.
int BuildShopItemBox(BCVoObjectDef* def, const ShopItemCell& cell, int sellSide, intptr_t arg1, intptr_t arg2,
                     int secondBagSale, int otherSale, ShopItemBoxText* out);

void ShowShopItemBox(int x, int y, BCVoObjectDef* def, int layoutKind, int count, BCVoObject* item, int attackBonus,
                     int statBonus, int levelLimit, const uint8_t* options, int usedDurability, int grade, int sellSide,
                     intptr_t arg1, intptr_t arg2, int secondBagSale, int otherSale);

// The creature's lines: its name, HP, MP, level, experience and the two
// optional lines; choice 1 sells (arg1, arg2), choice 2 closes.
void BuildShopCreatureBox(BCVoObjectDef* creatureDef, int hp, int mp, int level, int64_t experience, int valueFlag,
                          int statValue, intptr_t arg1, intptr_t arg2, ShopItemBoxText* out);
void ShowShopCreatureBox(int x, int y, BCVoObjectDef* creatureDef, int hp, int mp, int level, int64_t experience,
                         int valueFlag, int statValue, intptr_t arg1, intptr_t arg2);

// The close choice: closes the balloon menu. 1.
int32_t OnShopItemBoxClose(intptr_t, intptr_t, BCButton*);

// The short tooltips of the shared box: a name with a value, a name with a
// percentage, a timed item, the creature an item carries, a skill, a plain
// line and the skill-shop line; and the two offer marks the trade window
// draws over the player's bag.
//
// Contracts:
// - One-line tooltips switch the box to single-colour mode and clear its
//   bold flags; the others keep many-colour mode.
// - Every line is at most 255 bytes, cut on a character boundary.
// - Main thread only.
#pragma once

#include <cstdint>

class BCIconDef;
class BCPanel;
class BCVoObjectDef;
class BCVoUnitDef;

inline constexpr uint32_t SHORT_TIP_SKILL_NAME = 0xFF83E2F0u;
inline constexpr uint32_t SHORT_TIP_VALUE = 0xFFFFFFFFu;
inline constexpr uint32_t SHORT_TIP_HELP = 0xFFFFD800u;
inline constexpr uint32_t SHORT_TIP_CREATURE = 0xFFF4C1FFu;
// A value that shows the name alone.
inline constexpr int SHORT_TIP_NO_VALUE = 0x7FFFFFFF;
// The first line of the carried creature's lines, below the description.
inline constexpr int SHORT_TIP_CREATURE_FIRST_LINE = 23;
inline constexpr int SHORT_TIP_CREATURE_LINES = 8;
inline constexpr int SHORT_TIP_TIMED_NAME_LINES = 7;

// The definition's name, with ": value" between texts 384 and 385 unless
// value is SHORT_TIP_NO_VALUE. Nothing for a null definition.
void ShowNameTooltip(int x, int y, BCVoObjectDef* def, int value);
// The same with a given text; nothing for a null text.
void ShowTextValueTooltip(int x, int y, const char* text, int value);
// The icon's name with a percentage.
void ShowIconPercentTooltip(int x, int y, BCIconDef* icon, int percent);
// A timed item: its name split at its line breaks (seven lines at most)
// and its time line.
void ShowTimedItemTooltip(int x, int y, BCVoObjectDef* def, int value);
// The creature an item carries, in lines 23 to 30 below the description.
// maxHp 0: the maximum comes from the definition at the level.
void ShowSohwansuItemTooltip(int x, int y, BCVoUnitDef* creature, int hp, int mp, int level, int64_t exp, int showPrice,
                             int defence, int maxHp);
// A skill: its name, value1 and value2 when set, and its help text wrapped
// at 300 pixels below. The box it leaves is kept: the same skill shown
// again over the same box, with the same texts, fonts and screen, sets the
// kept box instead of building it again.
void ShowSkillTooltip(int x, int y, const char* name, int value1, int value2, const char* help);
void ShowSimpleTooltip(int x, int y, const char* text);
// The skill's price and level after its name; nothing when the skill's
// definition is not loaded.
void ShowSkillShopTooltip(int x, int y, const char* name, int skillId);
// The offer marks of the player's main bag at the trade window's grid
// whose top-left is (x, y): dirty flag 1 draws mark 1, 2 mark 2.
void DrawTradeOfferMarks(BCPanel* tradeWindow, int x, int y);

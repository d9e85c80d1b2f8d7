// The values a status box shows, read in one place for both box forms (the
// single-picture draw and the atlas pass): a player character supplies its
// own; a summoned creature's live in the Sohwansu item its owner wears for
// it, with the owner's SP.
//
// A ratio whose maximum is 0 is no ratio: such a bar is not drawn and its
// percentage reads 0.00 (SP and EXP included, which the HP and MP bars
// already guard by their maxima).
#pragma once

#include <cstdint>

class BCVoUnit;

inline constexpr int STATUS_BOX_BAR_X = 8;
inline constexpr int STATUS_BOX_HP_Y = 35;
inline constexpr int STATUS_BOX_SP_Y = 50;
inline constexpr int STATUS_BOX_MP_Y = 65;
inline constexpr int STATUS_BOX_EXP_Y = 80;
inline constexpr int STATUS_BOX_TEXT_WIDTH = 164;
inline constexpr int STATUS_BOX_NAME_X = 51;
inline constexpr int STATUS_BOX_NAME_WIDTH = 118;
inline constexpr int STATUS_BOX_NAME_HEIGHT = 23;
inline constexpr int STATUS_BOX_LEVEL_X = 7;
inline constexpr int STATUS_BOX_LEVEL_WIDTH = 37;
inline constexpr int STATUS_BOX_LEVEL_HEIGHT = 20;
inline constexpr int STATUS_BOX_TOP_Y = 8;
inline constexpr uint32_t STATUS_BOX_TEXT_COLOR = 0xFFFFFFFFu;
inline constexpr uint32_t STATUS_BOX_LEVEL_COLOR = 0xFFF9D256u;
inline constexpr uint32_t STATUS_BOX_NAME_COLOR = 0xFFFFBE04u;
inline constexpr int STATUS_BOX_BAR_FONT = 6;
inline constexpr int STATUS_BOX_LEVEL_FONT = 3;

// The HUD picture slots of the box.
enum StatusBoxPicture {
  STATUS_PIC_BOX = 0,
  STATUS_PIC_HP = 1,
  STATUS_PIC_EXP = 3,
  STATUS_PIC_SP = 4,
  STATUS_PIC_MP = 5,
};

struct StatusBoxValues {
  int64_t i64Hp = 0, i64MaxHp = 0;
  int32_t iMp = 0, iMaxMp = 0;
  int32_t iSp = 0, iMaxSp = 0;
  uint16_t wLevel = 0;
  int64_t i64Exp = 0, i64ExpNeeded = 0;
  const char* pszName = "";
};

// Definition ids 10000, 10010, 12000, 12001, 13000, 13001 and 14000.
int IsPlayerCharacterDef(int defId);
// A summoned creature's class (the unit definition's kind 5).
int IsSummonedCreature(BCVoUnit* unit);
// Fills out for the unit shown in a box of owner; 0 for a creature whose
// owner wears no item for it (the box shows only its background).
int ReadStatusBoxValues(BCVoUnit* unit, BCVoUnit* owner, StatusBoxValues* out);

// The units of the status boxes in box order, at most three: the player
// alone without a control selection; else the player first when selected
// (or a definition-14000 character with that option), then every other
// selected unit. Answers the count (0 without a player).
inline constexpr int STATUS_BOX_MAX = 3;
int ListStatusBoxUnits(BCVoUnit* player, BCVoUnit* out[STATUS_BOX_MAX]);

// The bar fractions: HP and MP clamped to 0..1 and absent (-1) with a
// maximum of 0; SP not clamped; EXP in double precision, not clamped. A
// maximum of 0 gives -1 (no bar) for every bar.
float StatusBarFraction(int64_t value, int64_t maximum, int clamp);
// The experience percentage the EXP text prints (0 when nothing is needed).
float StatusExpPercent(int64_t exp, int64_t needed);

// The texts the atlas form of box k drew last (BCUI::DrawStatusTexts), one
// entry per line; a line not drawn is empty.
inline constexpr int STATUS_TEXT_CACHE_SIZE = 128;
enum StatusTextLine {
  STATUS_TEXT_HP = 0,
  STATUS_TEXT_SP,
  STATUS_TEXT_MP,
  STATUS_TEXT_LEVEL,
  STATUS_TEXT_EXP,
  STATUS_TEXT_NAME,
  STATUS_TEXT_LINES,
};
struct StatusTextCache {
  char aszLines[STATUS_TEXT_LINES][STATUS_TEXT_CACHE_SIZE];
};
extern StatusTextCache g_statusTextCache[STATUS_BOX_MAX];

// The duel board: two board pictures, the player's side on the left.
inline constexpr int DUEL_BOARD_LEFT_X = 265;
inline constexpr int DUEL_BOARD_RIGHT_X = 634;
inline constexpr int DUEL_BOARD_Y = 2;
inline constexpr int DUEL_BOARD_FONT = 5;
struct BSDuelNames;
// Which name is the player's (the last one equal to it, ignoring case) and
// which the other's (the last one that differs); each 0 when none. 0 when
// no duel runs (the first name is empty).
int PickDuelSides(const BSDuelNames& names, const char* player, int* mine, int* theirs);
// The board's map cell of a world coordinate: its floor over 128.
int DuelCell(int32_t coordinate);

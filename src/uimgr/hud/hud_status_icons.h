// The status-effect icons under each status box and the carried-effect row
// along the top edge. One walk lists the places of a box's icons (and one
// the row's), and both the drawing and the hover tests read that list, so
// a hover always matches what is drawn.
//
// A box has 30 icon places (g_uiLayout) and the row 44 computed places
// (the rest of the layout row lies at (0, 0)): effects past the last place
// are neither drawn nor hit.
#pragma once

#include <cstdint>

#include "uimgr/ui_layout.h"

class BCImage;
class BCUI;
class BCVoObjectDef;
class BCVoUnit;

// The bonus percentage the server grants; its icon follows the carried
// items while it is not 0. No message writes it yet.
extern int32_t g_iHudBonusPercent;

inline constexpr uint32_t STATUS_BLINK_MS = 500;
inline constexpr uint32_t STATUS_BLINK_TIME_LIMIT = 10;
inline constexpr uint32_t STATUS_LABEL_COLOR = 0xFF00FF00u;
inline constexpr int STATUS_LABEL_FONT = 8;
inline constexpr int STATUS_ICON_SIZE = 32;
inline constexpr int CARRIED_ROW_PLACES = UI_LAYOUT_RIGHT_ROW_COMPUTED;
inline constexpr int CARRIED_HIT_SIZE = 25;
inline constexpr int BONUS_ICON_ID = 1;
inline constexpr int ICON_KIND_ICON_DEF = 10;

// Which group of rows a place came from.
enum StatusIconWord {
  STATUS_WORD_1 = 0,
  STATUS_WORD_2,
  STATUS_WORD_3,
  STATUS_WORD_4,
  STATUS_WORD_5,
  STATUS_WORLD_BUFFS,
};

struct StatusIconRow {
  uint32_t dwBit;
  int32_t iId;
  int32_t iKind;
};

// One place of a box: what the row named and where it is drawn.
struct StatusIconPlace {
  int iWord;  // StatusIconWord
  uint32_t dwBit;
  int32_t iId;
  int32_t iKind;
  uint32_t dwTime;      // BCVoUnit::STATUS_NO_TIME: no timer
  int bOwnersWord;      // the owner's effect in a creature's box
  BCImage* pPicture;    // null: an empty place
  BCVoObjectDef* pDef;  // words 1 and 2
  int iX, iY;           // screen position
};

// The rows of one group (closed by a row with bit 0).
const StatusIconRow* GetStatusIconRows(int word);

// The places of the box's icons at (x, y), at most UI_LAYOUT_STATUS_ICONS.
// Options are not looked at.
int CollectStatusIcons(int x, int y, BCVoUnit* unit, BCVoUnit* owner, StatusIconPlace* out);
// The number a word-4 stack effect shows on its icon: for bit 0x80 the
// count the unit's persistent record keeps (0 without one), for bit 0x100
// the unit's own count; -1 for every other bit and word.
int GetStatusStackCount(BCVoUnit* unit, int word, uint32_t bit);
// Flips BCUI::m_iStatusBlink when 500 ms have passed since the last flip.
void AdvanceStatusBlink(BCUI* ui, uint32_t now);
// 1 when the place's icon is hidden in this blink phase.
int IsStatusIconHidden(const StatusIconPlace& place, int blink);
// Step 7 of a status box: the icons (unless the options hide them for this
// box) and the carried-effect row.
void DrawStatusIcons(int x, int y, BCVoUnit* unit, BCVoUnit* owner, int index);
void DrawCarriedEffectRow(BCVoUnit* unit, BCVoUnit* owner);

// One place of the carried-effect row.
struct CarriedEffectPlace {
  BCVoObjectDef* pDef;  // null: the bonus icon
  int32_t iTime;
  int bSecondBag;
  BCImage* pPicture;
  int iX, iY;
};
// The row of the holder's two bags and the bonus icon, at most
// CARRIED_ROW_PLACES places; 0 without the holder's persistent record.
int CollectCarriedEffects(BCVoUnit* holder, CarriedEffectPlace* out);
// The definition of the item whose use started the word-2 effect on the
// player (bits 0x40000 to 0x4000000), 0 otherwise.
int GetActiveEffectItemId(uint32_t bit);

// The pictures the UI layer draws besides the HUD table: the repair warning
// (start-up's shared pictures load it) and the emoticon table (start-up's
// social set-up fills it, one picture per emoticon id from 1 to 1000; an
// empty entry draws nothing).
#pragma once

#include <cstdint>

class BCImage;

extern BCImage* g_pRepairWarningImage;

inline constexpr int EMOTICON_TABLE_SIZE = 1001;  // ids 1 .. 1000
extern BCImage* g_apEmoticonImages[EMOTICON_TABLE_SIZE];
// The picture of an emoticon id, null outside 1 .. 1000 or for an empty row.
BCImage* GetEmoticonImage(int id);

// Where the UI layer puts its own pieces.
inline constexpr int REPAIR_WARNING_RIGHT = 34;  // from the right screen edge
inline constexpr int REPAIR_WARNING_Y = 170;
inline constexpr uint32_t CHAT_CARET_PERIOD_MS = 500;
// The windows a dragged icon comes from, and the hot-slot ids that name
// emoticons (larger ids are definitions).
inline constexpr int PANEL_SKILL_LIST = 4;
inline constexpr int PANEL_HOT_SLOT_BAR = 5;
inline constexpr int PANEL_EMOTICON_PICKER = 29;
inline constexpr int HOT_SLOT_LAST_EMOTICON_ID = 1000;

class BCVoUnit;
// The picture of the item on the player's mouse: a carried creature's unit
// icon (when that definition is loaded), else the item's icon for the
// player's body type (variant 0 for items 42624, 42625 and 47944); null
// when nothing is held or its definition cannot be had.
BCImage* GetHeldItemPicture(BCVoUnit* player);

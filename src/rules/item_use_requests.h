// The item-use requests that need no count: the class-39 consumable (8005,
// at most one per 100 ms), item 48397 (7075), and the use of an item where
// the player stands (8005, at most one per 500 ms, refused in protected
// places). A request the throttle drops answers success without sending:
// the windows behave as if it had gone out.
#pragma once

#include <cstdint>

class BCVoObjectDef;
class BCVoUnit;

inline constexpr uint32_t UNIT_ACTION_USE_ITEM48397 = 7075;
inline constexpr uint32_t CONSUMABLE_THROTTLE_MS = 100;
inline constexpr uint32_t ITEM_USE_HERE_THROTTLE_MS = 500;

// Texts: level too low; a hand item in the way; the zone refuses; a
// protected place; the unit cannot act now; the unit is not marked.
inline constexpr int ITEM_USE_TEXT_LEVEL = 1807;
inline constexpr int ITEM_USE_TEXT_HANDS = 1808;
inline constexpr int ITEM_USE_TEXT_ZONE = 730;
inline constexpr int ITEM_USE_TEXT_PROTECTED = 371;
inline constexpr int ITEM_USE_TEXT_STANDING = 704;
inline constexpr int ITEM_USE_TEXT_MARK = 705;

// The time stamps of the two throttles (timeGetTime), 0 at start.
extern uint32_t g_dwLastConsumableUseTime;
extern uint32_t g_dwLastItemUseHereTime;

// false without a player unit, below the item's level (text 1807) or with
// an item in the second hand or a two-part item in the first (text 1808);
// true when sent or dropped by the throttle.
bool RequestUseConsumable(int itemId, BCVoObjectDef* def, int cellIndex);
// 0 where the zone refuses 48397 (text 730); else 7075 with no parameters, 1.
int RequestUseItem48397(BCVoUnit* unit);
// 0 in a safe area (box 371), near a portal or in water (line 371), in
// zones 26, 30 and 31 (line 730), when the unit's standing value is not 1,
// 3 or 4 (box 704) or it is neither marked nor of second standing byte 5 or
// more (box 705); otherwise 1, sending 8005 (item, cell) unless the last
// request was 500 ms or less ago.
int RequestItemUseHereThrottled(BCVoUnit* unit, int itemId, int cell);

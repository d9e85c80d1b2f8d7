/*
 * Sends the item-use requests that need no typed count, after checking level, hands, zone, place
 * and the unit's standing. Each function runs its refusals first and sends last through the
 * player's action calls. Two file-level time stamps, one per throttled request, hold back repeats;
 * they are independent, so one kind of use never delays the other.
 */
#include "rules/item_use_requests.h"

#include "Share/unit/unit_standing.h"
#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/item_zone_rules.h"
#include "rules/player_unit_action.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"
#include "windows/inventory/item_use_requests.h"
#include "world/terrain.h"

uint32_t g_dwLastConsumableUseTime = 0;
uint32_t g_dwLastItemUseHereTime = 0;

namespace {
constexpr int kFirstHandSlot = 0;
constexpr int kSecondHandSlot = 1;

void ShowSystemLine(int textId) { AddSystemChatMsg(g_bcTextList.GetText(textId)); }
void ShowBox(int textId) {
  const char* text = g_bcTextList.GetText(textId);
  g_bcUI.ShowMsgBox(text ? text : "", MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 1);
}
}  // namespace

bool RequestUseConsumable(int itemId, BCVoObjectDef* def, int cellIndex) {
  BCVoUnit* unit = g_bcMyUnit.GetAsUnit();
  if (unit == nullptr) return false;
  // A null definition skips the level test instead of refusing.
  if (def && unit->GetLevel() < def->GetRequiredLevel()) {
    ShowSystemLine(ITEM_USE_TEXT_LEVEL);
    return false;
  }
  BCVoObject* first = unit->GetEquip(kFirstHandSlot);
  // Anything in the second hand blocks the use, but an item in the first hand does so only when it
  // is two-handed.
  if (unit->GetEquip(kSecondHandSlot) != nullptr || (first != nullptr && first->IsTwoHanded())) {
    ShowSystemLine(ITEM_USE_TEXT_HANDS);
    return false;
  }
  const uint32_t now = timeGetTime();
  // Unsigned subtraction stays right when the millisecond clock wraps: a stamp of 0xFFFFFFF0 and a
  // clock of 0x20 give 48. A gap of exactly 100 is still dropped, 101 is sent.
  if (now - g_dwLastConsumableUseTime <= CONSUMABLE_THROTTLE_MS) return true;
  SendPlayerUnitAction(UNIT_ACTION_USE_ITEM, uint32_t(itemId), uint32_t(cellIndex));
  // The stamp moves only on a send. Moving it on dropped calls too would let rapid repeats put off
  // the next send without end.
  g_dwLastConsumableUseTime = now;
  return true;
}

int RequestUseItem48397(BCVoUnit* unit) {
  // The zone is tested before the unit, so its text appears even when unit is null.
  if (!CanUseItemInZone(g_iCurrentZone, 48397)) {
    ShowSystemLine(ITEM_USE_TEXT_ZONE);
    return 0;
  }
  if (unit == nullptr) return 0;
  return SendUnitActionOf(unit, UNIT_ACTION_USE_ITEM48397) ? 1 : 0;
}

int RequestItemUseHereThrottled(BCVoUnit* unit, int itemId, int cell) {
  if (unit == nullptr) return 0;
  const float x = unit->m_vPos.x, z = unit->m_vPos.z;
  if (g_bcTerrain.IsInSafeArea(x, z)) {
    ShowBox(ITEM_USE_TEXT_PROTECTED);
    return 0;
  }
  float waterHeight = 0.0f;
  // Only the yes or no of the water test counts here; the height it fills in is not used.
  if (g_bcTerrain.IsNearPortal(x, z) || g_bcTerrain.GetWaterHeight(x, z, &waterHeight)) {
    ShowSystemLine(ITEM_USE_TEXT_PROTECTED);
    return 0;
  }
  if (g_iCurrentZone == 26 || g_iCurrentZone == 30 || g_iCurrentZone == 31) {
    ShowSystemLine(ITEM_USE_TEXT_ZONE);
    return 0;
  }
  const int standing = GetUnitStandingValue(unit);
  if (standing != 1 && standing != 3 && standing != 4) {
    ShowBox(ITEM_USE_TEXT_STANDING);
    return 0;
  }
  // Either condition is enough to pass: an unmarked unit with a second byte of 4 is refused, with
  // 5 it goes on.
  if (GetUnitMarkValue(unit) == 0 && GetUnitStandingByte2(unit) < 5) {
    ShowBox(ITEM_USE_TEXT_MARK);
    return 0;
  }
  const uint32_t now = timeGetTime();
  // The throttle comes after the refusals, so a quick repeat in a forbidden place still shows its
  // text.
  if (now - g_dwLastItemUseHereTime <= ITEM_USE_HERE_THROTTLE_MS) return 1;
  g_dwLastItemUseHereTime = now;
  SendUnitActionOf(unit, UNIT_ACTION_USE_ITEM, uint32_t(itemId), uint32_t(cell));
  return 1;
}

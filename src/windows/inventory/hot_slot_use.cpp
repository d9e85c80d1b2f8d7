// The quick-slot bar's use rules: what the id in a used slot does. The first
// rule that names the id decides; an id no rule names becomes the page's
// right-click action (slot 0). The server decides every use; the client
// only asks, drops repeats within 100 ms per group and refuses what the
// zone, the siege or the party forbid.
#include <cstdio>
#include <initializer_list>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "objects/castle_door_info.h"
#include "objects/equipment.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/boss_list_item.h"
#include "rules/item_use_question.h"
#include "rules/item_zone_rules.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_id_family.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/inventory/hot_slot_panel.h"
#include "windows/inventory/inv_item_requests.h"
#include "windows/inventory/item_use_requests.h"
#include "windows/quest/shared_small_functions.h"
#include "windows/social/emoticons.h"
#include "world/terrain.h"

namespace {
constexpr uint32_t kActionPotion = 5015;
constexpr uint32_t kActionFish = 3012;
constexpr int kSiegeZone = 31;
constexpr int kGambleWindow = 80;
constexpr int kTextBlockedZone = 730;
constexpr int kTextSiegeRefused = 1088;
constexpr float kFishingWaterDepth = 3.5f;

struct IdSpan {
  int first, last;
};
// Both ends of a span count, so {49266, 49269} covers four ids and a single id is written as a
// span with equal ends.
bool InSpans(int id, std::initializer_list<IdSpan> spans) {
  for (const IdSpan& s : spans)
    if (id >= s.first && id <= s.last) return true;
  return false;
}

bool IsMainGroup(int id) {
  return InSpans(id, {{47944, 47944}, {48317, 48317}, {48473, 48474}, {48479, 48479}, {49164, 49165}, {49170, 49171},
                      {49266, 49269}, {49275, 49276}, {49286, 49287}, {49294, 49294}, {49335, 49336}, {49414, 49414},
                      {49493, 49494}, {49496, 49498}, {49547, 49549}, {49551, 49551}, {49555, 49556}, {49559, 49562},
                      {49594, 49594}, {49600, 49600}, {49602, 49602}, {49676, 49676}, {49722, 49722}, {49737, 49737},
                      {49770, 49770}, {49776, 49776}, {49778, 49779}});
}
bool IsBagCellGroup(int id) {
  return InSpans(id, {{48048, 48048},
                      {48316, 48316},
                      {49484, 49485},
                      {49487, 49487},
                      {49489, 49489},
                      {49558, 49558},
                      {49772, 49772},
                      {49798, 49798}});
}
bool IsGambleGroup(int id) { return id == 48333 || id == 48386 || id == 49472; }

int Zone() { return g_iCurrentZone.load(); }

// A cell of -1 travels as 0xFFFFFFFF in param2; the callers that have not looked up a bag cell
// pass it.
void Send8005(int id, int cell, int third = 0) {
  UnitActionParams p;
  p.param1 = uint32_t(id);
  p.param2 = uint32_t(cell);
  p.param3 = uint32_t(third);
  SendPlayerUnitAction(UNIT_ACTION_USE_ITEM, p);
}

// The yes/no question "[name]text" whose OK uses the item from its cell.
void AskUse(BCVoObjectDef* def, int textId, UIButtonCallback ok, int id, int cell) {
  // snprintf cuts a longer question to 511 characters and still terminates it.
  char text[512];
  const char* name = def && def->GetName() ? def->GetName() : "";
  std::snprintf(text, sizeof text, "[%s]%s", name, TextOf(textId));
  g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_YES_NO, ok, OnMsgBoxClose, id, cell, 0, 0, 0, 0);
}

// 49470 and the other items of group 47639: the main bag first, then the
// second bag; the OK of a second-bag find uses the second bag when asked.
void AskBagUse(BCVoUnit* me, BCVoObjectDef* def, int id, bool secondBagOwnOk) {
  BCInvBag* bag = me->GetInvBag();
  BCInvBag* bag3 = me->GetInvBag3();
  int cell = bag ? bag->FindItem(id) : -1;
  // Returning here keeps the second bag out of the search whenever the main bag holds the item,
  // even if both do.
  if (cell >= 0) return AskUse(def, 1753, OnUseItemOk, id, cell);
  cell = bag3 ? bag3->FindItem(id) : -1;
  // With the item in neither bag no question appears and nothing is reported.
  if (cell >= 0) AskUse(def, 1753, secondBagOwnOk ? OnUseSecondBagItemOk : OnUseItemOk, id, cell);
}

// The party items: only the leader of a party of two or more, outside the
// arenas, without a party quest running, and with the money and the level.
void UsePartyItem(BCVoUnit* me, BCVoObjectDef* def, int id) {
  // The checks run in order and the first that fails reports its text and ends the use, so one
  // press gives at most one refusal.
  if (IsZone24Or25(Zone())) return (void)ReportBox(695);
  const BSPartyState party = CopyPartyState();
  // An empty party record gets the same text as a member who is not the leader.
  if (party.info.byCount == 0) return (void)ReportBox(691);
  if (GetPartyMemberCount() <= 1) return (void)ReportBox(698);
  if (!IsFirstPartyMemberName(me->GetNickName())) return (void)ReportBox(691);
  if (IsSkillIdGroup77(g_iPartyQuest)) return (void)ReportBox(696);
  // Either of bits 7 and 8 (mask 0x180) is enough to refuse.
  if (me->GetStatusWord(2) & (0x80u | 0x100u)) return (void)ReportBox(697);
  // def is not tested here: UseId has already returned when the id has no definition. Money equal
  // to the price passes.
  if (me->GetMoney() < def->GetPriceA()) return (void)ReportBox(12);
  if (me->GetLevel() < def->GetRequiredLevel()) return (void)ReportBox(13);
  Send8005(id, -1);
}

void UseFishingRod(BCVoUnit* me) {
  BCVoObject* worn = me->m_hEquip[0].Get();
  BCEquipment* rod = worn ? worn->AsEquipment() : nullptr;
  if (worn && (rod == nullptr || !rod->m_bPlaced)) return (void)ReportLine(917);
  BCInvBag* bag = me->GetInvBag();
  BCInvBag* bag3 = me->GetInvBag3();
  // One bag holding 47954 is enough; a bag that is absent counts as not holding it.
  if (!(bag && bag->HasItem(47954)) && !(bag3 && bag3->HasItem(47954))) return (void)ReportLine(918);
  // The unit's command code already being the fishing action means a second request would only
  // repeat the first.
  if (me->GetCmdCode() == int(kActionFish)) return (void)ReportLine(919);
  float water = 0.0f;
  const float x = me->m_vPos.x, z = me->m_vPos.z;
  // The depth is read only after the lookup succeeds, because || stops at the first true side.
  // With ground at 10.0 the water must stand at 13.5 or higher.
  if (!g_bcTerrain.GetFishingWaterHeight(x, z, &water) || water < g_bcTerrain.GetHeight(x, z) + kFishingWaterDepth)
    return (void)ReportLine(921);
  SendPlayerUnitAction(kActionFish);
}
}  // namespace

// Only asks whether the group is blocked; the send time is recorded separately, in UseId's
// throttledSend.
int BCHotSlotPanel::Throttled(HotSlotThrottle which) { return m_aThrottles[which].IsBlocked(timeGetTime()); }

// Rules are tried from top to bottom, and a rule that matches returns even when it refuses or
// finds no item. That keeps a refused item from reaching the last line and replacing slot 0. A new
// rule must return on all its paths too, and must stand before any broader rule that also covers
// its id.
void BCHotSlotPanel::UseId(int id) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return;
  // Emoticon numbers are settled before the definition lookup, since they are not definition ids.
  // A number without a row or an action does nothing.
  if (id >= 1 && id <= HOT_SLOT_MAX_EMOTICON_ID) {
    const EmoticonRow* row = FindEmoticonRow(id);
    if (row && row->pfnAction) row->pfnAction(0, 0, 0);
    return;
  }
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(id));
  // Every rule below may use def without testing it again.
  if (def == nullptr) return;
  BCInvBag* bag = me->GetInvBag();
  BCInvBag* bag3 = me->GetInvBag3();
  // Read once, so the rules in this function judge one and the same zone; UsePartyItem reads it
  // again for itself.
  const int zone = Zone();
  // A send through one of the four throttles: dropped while it blocks, and
  // its time taken only when the request was handed to the connection.
  auto throttledSend = [&](HotSlotThrottle which, auto send) {
    // The lambda captures by reference, which holds because send runs before this call returns and
    // is never stored.
    if (Throttled(which)) return;
    if (send()) m_aThrottles[which].MarkSent(timeGetTime());
  };

  if (id == 49008) return g_bcUI.RequestRepairAll(false);
  if (id == 48014) {
    const int cell = bag ? bag->FindItem(id) : -1;
    if (cell >= 0) g_bcUI.OpenPortalScrollPage(cell);
    return;
  }
  if (id == 49417) {
    if (bag && bag->HasItem(id)) g_bcUI.OpenCashMoveBox();
    return;
  }
  if (id == 47792) {
    if (!bag || !bag3) return;
    // The zone is judged before the bags are searched, so the refusal shows even when the player
    // no longer has the item.
    if (IsZone37Or38(zone)) return (void)ReportLine(kTextBlockedZone);
    int cell = bag->FindItem(id);
    if (cell < 0) cell = bag3->FindItem(id);
    if (cell >= 0) g_bcUI.OpenPortalScrollPage2(cell);
    return;
  }
  if (IsPotionItemId(id)) {
    // Both bags must exist, but the item needs to be in only one of them.
    if (!bag || !bag3 || (!bag->HasItem(id) && !bag3->HasItem(id))) return;
    throttledSend(HOT_SLOT_THROTTLE_POTION, [&] {
      UnitActionParams p;
      p.param1 = uint32_t(id);
      // Returning 0 leaves the throttle unmarked, so a failed send does not hold back the next
      // press, and no sound is played for it.
      if (!SendPlayerUnitAction(kActionPotion, p)) return 0;
      PlayInvSound(SOUND_UI_ITEM);
      return 1;
    });
    return;
  }
  // The siege state word of these rules is the zone-31 move flag.
  if (id == 49984) {
    if (zone != kSiegeZone) return (void)ReportBox(1083);
    if (me->m_iSiegeSide != 1 && me->m_iSiegeSide != 3) return (void)ReportBox(1084);
    // This item needs the move flag at 1, while group 49996 below needs it at 0, so the two can
    // never both be usable at once.
    if (me->m_iZone31MoveFlag != 1) return (void)ReportLine(1089);
    if (!g_castleDoorsCurrent.IsFarFromDoors(me->m_vPos.x, me->m_vPos.z)) return (void)ReportLine(1279);
    return Send8005(id, -1);
  }
  if (IsItemGroup49996(id)) {
    if (zone != kSiegeZone) return (void)ReportLine(kTextBlockedZone);
    // Side 4 is accepted here in addition to sides 1 and 3, which are the only ones item 49984
    // allows.
    if (me->m_iSiegeSide != 1 && me->m_iSiegeSide != 3 && me->m_iSiegeSide != 4) return (void)ReportLine(1086);
    if (me->m_iZone31MoveFlag != 0) return (void)ReportLine(kTextSiegeRefused);
    if (g_bcTerrain.IsInRestrictArea(me->m_vPos.x, me->m_vPos.z)) return (void)ReportLine(1178);
    return Send8005(id, -1);
  }
  if (IsMainGroup(id)) {
    // Refusals come before the throttle, so a press refused for its zone neither waits for the 100
    // ms nor starts them.
    if (!CanUseItemInZone(zone, id)) return (void)ReportLine(kTextBlockedZone);
    if (id == 49778 && me->m_iSiegeSide == 0) return (void)ReportLine(1729);
    throttledSend(HOT_SLOT_THROTTLE_MAIN_GROUP, [&] {
      UnitActionParams p;
      p.param1 = uint32_t(id);
      p.param2 = uint32_t(-1);
      return SendPlayerUnitAction(UNIT_ACTION_USE_ITEM, p);
    });
    return;
  }
  if (id == 47954) return UseFishingRod(me);
  if (IsBagCellGroup(id)) {
    if (!CanUseItemInZone(zone, id)) return (void)ReportLine(kTextBlockedZone);
    // Only the main bag is searched; an item lying in the second bag ends the use silently.
    const int cell = bag ? bag->FindItem(id) : -1;
    if (cell < 0) return;
    throttledSend(HOT_SLOT_THROTTLE_BAG_CELL, [&] {
      UnitActionParams p;
      p.param1 = uint32_t(id);
      p.param2 = uint32_t(cell);
      p.param3 = 1;
      return SendPlayerUnitAction(UNIT_ACTION_USE_ITEM, p);
    });
    return;
  }
  if (IsGambleGroup(id)) {
    if (!CanUseItemInZone(zone, id)) return (void)ReportLine(kTextBlockedZone);
    // While window 80 is shown the press is ignored without a message, before any bag search or
    // status check.
    if (g_bcUI.IsPanelVisible(kGambleWindow)) return;
    const int cell = bag ? bag->FindItem(id) : -1;
    if (cell < 0) return;
    if (IsItemUseBlockedByStatus()) return (void)ReportLine(1817);
    // In zone 0 nothing is sent from here: the id and its cell go into the question box for its OK
    // handler, and the throttle stays untouched. Id 48386, for example, asks with text 1733.
    if (zone == 0) {
      const int question = id == 48333 ? 1318 : id == 48386 ? 1733 : 1806;
      g_bcUI.ShowMsgBox(TextOf(question), MESSAGE_TYPE_YES_NO, OnUseLimitedItemOk, OnMsgBoxClose, id, cell, 0, 0, 0, 1);
      return;
    }
    throttledSend(HOT_SLOT_THROTTLE_GAMBLE, [&] {
      UnitActionParams p;
      p.param1 = uint32_t(id);
      p.param2 = uint32_t(cell);
      if (!SendPlayerUnitAction(UNIT_ACTION_USE_ITEM, p)) return 0;
      // The inventory panel is deactivated only once the request was handed over; after a failed
      // send it stays as it was.
      g_bcUI.DeactivateInvPanel();
      return 1;
    });
    return;
  }
  // Tested ahead of group 47639, which also covers this item: there a find in the second bag would
  // get the other OK handler.
  if (IsItemId49470(id)) return AskBagUse(me, def, id, false);
  if (id == 48383) {
    ConfirmItemUse(id, nullptr, -1, 0, 1);
    return;
  }
  if (IsItemGroup47639(id)) return AskBagUse(me, def, id, true);
  if (IsItemGroup49460(id)) return g_bcUI.PostUIEventInt(UIE_USE_ITEM, id);
  // The boss-list item finds its own cell in the bags.
  if (id == BOSS_LIST_ITEM_ID) return (void)UseBossListItem(id, 0, -1, 0, 1);
  const int itemClass = def->GetItemClass();
  // Classes 14 to 22 inclusive are sent without a cell. The class is looked at only after the id
  // rules above, so an id named there keeps its own rule whatever its class.
  if (itemClass >= 14 && itemClass <= 22) return Send8005(id, -1);
  if (IsItemGroup49277(id)) return UsePartyItem(me, def, id);
  // No rule took the id, so it overwrites slot 0 of the current page, and SetHotSlot sends the
  // changed block. The slot it was used from keeps its id: using slot 3 leaves the same id in
  // slots 3 and 0.
  SetHotSlot(id, 0);
}

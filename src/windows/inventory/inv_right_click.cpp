// The inventory window's right release: the equipment page of the player's
// kind first, then with an empty hand the item under the point in the main
// bag (the first matching rule decides), then the second bag's item, then
// the buttons. Every use is a request; the server moves or spends items.
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "Share/price_fee_tables.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "Share/unit_worn/unit_equip_rules.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "net/chat_msg_queue.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "objects/castle_door_info.h"
#include "objects/equipment.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/boss_list_item.h"
#include "rules/item_entry_prices.h"
#include "rules/item_use_confirm.h"
#include "rules/item_use_question.h"
#include "rules/item_use_requests.h"
#include "rules/item_zone_rules.h"
#include "rules/key_bindings.h"
#include "rules/npc_actions.h"
#include "rules/player_unit_action.h"
#include "rules/script_use_request.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_id_family.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/msg312_state.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/requests/item_value_answers.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "uimgr/ui_rules.h"
#include "windows/inventory/inv_item_requests.h"
#include "windows/inventory/inv_panel.h"
#include "windows/inventory/inv_right_click.h"
#include "windows/inventory/item_use_requests.h"
#include "windows/inventory/targeting_modes.h"
#include "windows/itemproc/copy_sohwansu_level_panel.h"
#include "windows/social/gm_switches.h"
#include "windows/social/level_bracket_check.h"
#include "world/terrain.h"

RequestThrottle g_invUseThrottleA{INV_USE_THROTTLE_MS};
RequestThrottle g_invUseThrottleB{INV_USE_THROTTLE_MS};
RequestThrottle g_invUseThrottle49547{INV_USE_THROTTLE_MS};

namespace {
constexpr uint32_t kUsePotion = 5015;
constexpr int kTextCountQuestionA = 1719;
constexpr int kTextCountQuestionB = 1720;
constexpr int64_t kCountQuestionAmount = 5000000;

struct IdRange {
  int first;
  int last;
};

bool InRanges(int id, std::initializer_list<IdRange> ranges) {
  for (const IdRange& r : ranges)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

bool InZone37Or38() { return IsZone37Or38(g_iCurrentZone.load()); }

// The ids of the main bag's standard use (besides the groups and classes).
bool IsMainStandardId(int id) {
  return InRanges(
      id,
      {{48087, 48087}, {48091, 48091}, {49009, 49010}, {49715, 49715}, {49058, 49058}, {49150, 49150}, {49454, 49454},
       {48048, 48048}, {48315, 48316}, {48361, 48361}, {49139, 49139}, {49148, 49148}, {49272, 49272}, {49484, 49485},
       {49487, 49487}, {49489, 49489}, {49557, 49558}, {49597, 49597}, {49772, 49772}, {49798, 49798}, {47855, 47855},
       {47944, 47944}, {48314, 48314}, {48317, 48317}, {48324, 48324}, {48332, 48333}, {48355, 48357}, {48362, 48362},
       {48375, 48375}, {48386, 48386}, {48394, 48396}, {48473, 48474}, {48477, 48477}, {48479, 48479}, {49164, 49166},
       {49170, 49171}, {49266, 49269}, {49275, 49276}, {49287, 49287}, {49294, 49294}, {49335, 49336}, {49404, 49404},
       {49414, 49414}, {49460, 49463}, {49472, 49472}, {49493, 49494}, {49496, 49498}, {49547, 49549}, {49551, 49551},
       {49555, 49556}, {49559, 49563}, {49591, 49591}, {49594, 49595}, {49600, 49600}, {49602, 49602}, {49676, 49676},
       {49718, 49718}, {49720, 49720}, {49722, 49722}, {49734, 49734}, {49737, 49737}, {49770, 49770}, {49776, 49776},
       {49778, 49778}, {49794, 49796}, {49799, 49799}, {49971, 49971}});
}

// The second bag's standard use.
bool IsMountStandardId(int id) {
  return InRanges(id, {{48087, 48087}, {48091, 48091}, {48048, 48048}, {48315, 48316}, {48361, 48361}, {49139, 49139},
                       {49148, 49148}, {49272, 49272}, {49484, 49485}, {49487, 49487}, {49489, 49489}, {49557, 49557},
                       {49597, 49597}, {49772, 49772}, {49798, 49798}, {47855, 47855}, {47944, 47944}, {48324, 48324},
                       {48362, 48362}, {48474, 48474}, {48479, 48479}, {49164, 49166}, {49170, 49171}, {49266, 49269},
                       {49275, 49276}, {49287, 49287}, {49294, 49294}, {49335, 49336}, {49404, 49404}, {49414, 49414},
                       {49493, 49494}, {49496, 49498}, {49551, 49551}, {49559, 49562}, {49595, 49595}, {49600, 49600},
                       {49602, 49602}, {49676, 49676}, {49718, 49718}, {49737, 49737}, {49770, 49770}, {49778, 49778},
                       {49971, 49971}});
}

bool IsStandardClass(int itemClass) { return itemClass >= 26 && itemClass <= 28; }

bool IsMainStandard(int id, int itemClass) {
  return IsMainStandardId(id) || IsItemId47786Or48088(id) || IsItemGroup49996(id) || IsItemGroup47787(id) ||
         IsItemGroup47797(id) || IsItemGroup49835(id) || IsItemGroup49155(id) || IsItemGroup49623(id) ||
         IsItemId48388Group(id) || IsStandardClass(itemClass);
}

bool IsMountStandard(int id, int itemClass) {
  return IsMountStandardId(id) || IsItemId47786Or48088(id) || IsItemGroup47787(id) || IsItemGroup47797(id) ||
         IsItemGroup49835(id) || IsItemGroup49155(id) || IsItemGroup49623(id) || IsItemId48388Group(id) ||
         IsStandardClass(itemClass);
}

// The bag-cell group that asks its count question with the item's name.
bool IsNamedCountGroup(int id) {
  return InRanges(id, {{48048, 48048},
                       {48316, 48316},
                       {49484, 49485},
                       {49487, 49487},
                       {49489, 49489},
                       {49558, 49558},
                       {49772, 49772},
                       {49798, 49798}});
}

void Line(int textId) { AddSystemChatMsg(TextOf(textId)); }

bool IsPotionWindowItem(int id) { return id == 49793 || id == 49880 || id == 49882; }

void TogglePotionWindow() {
  ToggleAutoPotionPanel(0, 0, nullptr);
  PlayButtonClickSound();
}

// The yes/no question before the count box; 1 when it was asked.
int AskCount(int id, BCVoObjectDef* def, int cell) {
  char question[512];
  if (IsItemGroup49155(id)) {
    std::snprintf(question, sizeof question, "%s %lld%s", TextOf(kTextCountQuestionA),
                  static_cast<long long>(kCountQuestionAmount), TextOf(kTextCountQuestionB));
  } else if (IsNamedCountGroup(id)) {
    const char* name = def ? def->GetName() : nullptr;
    std::snprintf(question, sizeof question, "[%s]%s", name ? name : "", TextOf(ITEM_USE_TEXT_ITEM_VALUE));
  } else {
    return 0;
  }
  g_bcUI.ShowMsgBox(question, MESSAGE_TYPE_YES_NO, OnItemCountQuestionYes, OnMsgBoxClose, id, cell, 0, 0, 0, 0);
  return 1;
}

enum RuleResult { RULE_GO_ON = 1, RULE_END = 0 };

RuleResult LineEnd(int textId) {
  Line(textId);
  return RULE_END;
}

RuleResult BoxEnd(int textId) {
  ReportBox(textId);
  return RULE_END;
}

RuleResult Use49591(BCVoUnit* unit);

// The standard use of a main-bag item. 0 when the handler must end.
int MainStandardUse(BCVoUnit* unit, int id, BCVoObjectDef* def, int cell);

constexpr int kTextAsk49330 = 780;
constexpr int kTextAsk49329 = 782;
constexpr int kTextAskWarehouse = 1744;
constexpr int kTextAskGamble49971 = 1045;
constexpr int kTextLevelShort = 11;
constexpr int kLevel49591 = 300;
constexpr uint32_t kAction49457 = 7060;
constexpr uint32_t kAction49591 = 7051;

void Ask(int textId, UIButtonCallback yes, intptr_t arg1, intptr_t arg2) {
  g_bcUI.ShowMsgBox(TextOf(textId), MESSAGE_TYPE_YES_NO, yes, OnMsgBoxClose, arg1, arg2, 0, 0, 0, 0);
}

bool InZones(std::initializer_list<int> zones) {
  const int zone = g_iCurrentZone.load();
  for (int z : zones)
    if (z == zone) return true;
  return false;
}

constexpr int kLevel49719 = 100;
constexpr uint32_t kAction49731 = 8027;

// The group item 49719: a party's leader with a party of two or more, all
// of level 100 or more, or a player of level 100 or more alone.
RuleResult Use49719(BCVoUnit* unit, int cell) {
  if (InZones({35, 37, 38})) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
  if (CopyPartyState().info.byCount != 0) {
    if (!IsFirstPartyMemberName(unit->GetNickName())) return BoxEnd(1418);
    if (GetPartyMemberCount() < 2) return BoxEnd(1419);
    if (IsAnyPartyLevelBelow(kLevel49719)) return BoxEnd(1488);
  } else if (unit->GetLevel() < kLevel49719) {
    return BoxEnd(1665);
  }
  Ask(1420, OnUseItemOk2, 49719, cell);
  return RULE_GO_ON;
}

// Item 47709 picks a player next; not while the player rides.
RuleResult Use47709(BCVoUnit* unit, int id) {
  if (unit->IsRiding()) return BoxEnd(755);
  if (!CanUseItemInZone(g_iCurrentZone.load(), id)) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
  if (!g_bPickPlayerMode) g_bPickPlayerMode = 1;
  g_bcUI.DeactivateInvPanel();
  return RULE_GO_ON;
}

// Item 47796 opens the remote shop in place of the inventory.
RuleResult Use47796() {
  g_bcUI.ToggleRemoteShop();
  g_bcUI.DeactivateInvPanel();
  return RULE_GO_ON;
}

// The auto-pick items (47892, 49162, 49783) toggle the auto-pick options.
RuleResult UseAutoPickItem() {
  g_bcUI.ToggleAutoPickOptionPanel();
  PlayButtonClickSound();
  return RULE_GO_ON;
}

// Item 48363, from either bag: the boss list, in place of the inventory.
RuleResult Use48363(int id, int cell, bool secondBag) {
  if (!UseBossListItem(id, 0, cell, secondBag ? 1 : 0, 0)) return RULE_END;
  g_bcUI.DeactivateInvPanel();
  return RULE_GO_ON;
}

// The level-bracket entry 49731: the bracket of the player's level must be
// open and not full, and the bag must hold the item.
RuleResult Use49731(BCVoUnit* unit) {
  if (InZones({35, 24, 25, 37, 38})) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
  int side = 0, bracket = 0;
  if (!FindLevelBracket(&side, &bracket)) return BoxEnd(1548);
  if (IsLevelBracketFull(side)) return BoxEnd(1550);
  BCInvBag* bag = unit->GetInvBag();
  if (bag == nullptr || !bag->HasItem(49731)) return BoxEnd(1549);
  SendPlayerUnitAction(kAction49731, uint32_t(side), uint32_t(bracket));
  return RULE_GO_ON;
}

constexpr uint32_t kActionEntryA = 7041;
constexpr uint32_t kActionEntryB = 7043;
constexpr uint32_t kAction49554 = 7048;
constexpr uint32_t kActionEntryC = 7053;
constexpr int kEntryCountMax = 4;

constexpr int kNationGlobal = 4;

// A fee's text: the fee and text 309, or in the global edition the fee
// between the text's first two lines.
void FormatFeeText(char* out, size_t size, int64_t fee) {
  const long long value = fee;
  if (g_iNationCode == kNationGlobal) {
    FormatNumberBetweenBrLines(out, size, TextOf(INV_TEXT_SERVICE_COST), value);
  } else {
    std::snprintf(out, size, "%lld%s", value, TextOf(INV_TEXT_SERVICE_COST));
  }
}

// The fee box: the fee's text in a one-button box.
RuleResult FeeBoxEnd(int64_t fee) {
  char text[2 * SPLIT_BR_LINE_SIZE + 32];
  FormatFeeText(text, sizeof text, fee);
  ReportBoxText(text);
  return RULE_END;
}

bool IsPricedEdition() {
  const int nation = g_iNationCode;
  return nation == 0 || nation == 1 || nation == 2 || nation == 4;
}

// The siege entries 49593/49963 and 49599/49964, from the main bag (8005)
// or the second bag (8016): entered, outside zone 28, on the side they
// need, with the price of 49593 (by level) or 49599 (by rank).
RuleResult UseSiegeEntry(BCVoUnit* unit, int id, int cell, bool secondBag) {
  if (unit->m_playerBlock.dwSiegeEntryWord == 0) return BoxEnd(957);
  if (g_iCurrentZone.load() == 28) return BoxEnd(969);
  const bool second = id == 49599 || id == 49964;
  if (!second && unit->m_iSiegeSide != 0) return BoxEnd(958);
  if (second && unit->m_iSiegeSide != 1) return BoxEnd(991);
  if (id == 49593 && IsPricedEdition() && unit->GetMoney() < GetItem49593Price(unit->GetLevel())) return BoxEnd(12);
  if (id == 49599 && unit->GetMoney() < GetItem49599Price(unit->m_byRankBadge)) return BoxEnd(12);
  SendInvUnitCmd(secondBag ? UNIT_ACTION_USE_ITEM2 : UNIT_ACTION_USE_ITEM, uint32_t(id), uint32_t(cell));
  return RULE_GO_ON;
}

// The event entry ticket 49265 (entry A, 7041): the player's mission
// bracket (its slot and type), open for the player, fewer than four entries
// made, the tickets the type needs and its fee.
RuleResult Use49265(BCVoUnit* unit) {
  if (IsZone24Or25(g_iCurrentZone.load())) return BoxEnd(685);
  if (InZones({35, 37, 38})) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
  int slot = 0, type = 0;
  if (g_bGmPowerUser) {
    GetPlayerMissionBracket(&slot, &type);
    SendPlayerUnitAction(kActionEntryA, uint32_t(slot), uint32_t(type));
    return RULE_GO_ON;
  }
  if (!GetMissionBracket(&slot, &type)) return BoxEnd(671);
  if (!IsMissionOpenForPlayer()) return BoxEnd(681);
  if (unit->m_playerBlock.byEventEntryCount >= kEntryCountMax) return BoxEnd(866);
  BCInvBag* bag = unit->GetInvBag();
  if (bag == nullptr || bag->CountItem(49265) < GetEntryTicketCount(type)) return BoxEnd(910);
  const int64_t fee = GetPerUnitFeeA(unit->GetLevel(), type);
  if (unit->GetMoney() < fee) return FeeBoxEnd(fee);
  SendPlayerUnitAction(kActionEntryA, uint32_t(slot), uint32_t(type));
  return RULE_GO_ON;
}

// The entries 49291 and 49292 (entry B, 7043): the race's bracket type,
// open for the player, fewer than four entries made and its fee.
RuleResult Use49291(BCVoUnit* unit) {
  if (g_iCurrentZone.load() == 26) return BoxEnd(718);
  if (g_iCurrentZone.load() == 35) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
  if (g_bGmPowerUser) {
    SendPlayerUnitAction(kActionEntryB);
    return RULE_GO_ON;
  }
  int type = 0;
  if (!GetRaceBracket(&type)) return BoxEnd(719);
  if (!IsRaceOpenForPlayer()) return BoxEnd(720);
  if (unit->m_playerBlock.byEventEntryCount >= kEntryCountMax) return BoxEnd(867);
  const int64_t fee = GetPerUnitFeeB(unit->GetLevel(), type);
  if (unit->GetMoney() < fee) return FeeBoxEnd(fee);
  SendPlayerUnitAction(kActionEntryB, 0, uint32_t(type));
  return RULE_GO_ON;
}

// 49554 (7048): the hunt must run, and it costs level * 80,000.
RuleResult Use49554(BCVoUnit* unit) {
  if (g_iCurrentZone.load() == 31) return BoxEnd(845);
  if (g_iCurrentZone.load() == 35) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
  if (!g_bGmPowerUser && !GetMsg312State().iActive) return BoxEnd(846);
  if (unit->GetMoney() < GetItem49554Price(unit->GetLevel())) return BoxEnd(12);
  SendPlayerUnitAction(kAction49554);
  return RULE_GO_ON;
}

// 49970: with Alt its use question; else entry C (7053).
RuleResult Use49970(int id) {
  if (IsAltDown()) {
    if (InZone37Or38()) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
    OpenItemUseConfirmBox(id);
    return RULE_GO_ON;
  }
  if (g_iCurrentZone.load() == 30) return BoxEnd(1028);
  if (InZones({35, 37, 38})) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
  // Entry C: the player's hunt kind.
  int kind = 0;
  if (!g_bGmPowerUser && !GetHuntBracket(&kind)) return BoxEnd(1029);
  SendPlayerUnitAction(kActionEntryC, 0, uint32_t(kind));
  return RULE_GO_ON;
}

// The by-id rules that follow the standard set; RULE_GO_ON also when the id
// is not one of them (*matched then stays false).
RuleResult MainSpecialRules(BCVoUnit* unit, int id, BCVoObjectDef* def, int cell, bool* matched) {
  *matched = true;
  switch (id) {
    case 49593:
    case 49963:
    case 49599:
    case 49964: return UseSiegeEntry(unit, id, cell, false);
    case 49265: return Use49265(unit);
    case 49291:
    case 49292: return Use49291(unit);
    case 49554: return Use49554(unit);
    case 49970: return Use49970(id);
    case 49286:
      if (IsAltDown()) {
        if (InZone37Or38()) {
          Line(INV_TEXT_BLOCKED_ZONE_ITEM);
          return RULE_END;
        }
        OpenItemUseConfirmBox(id);
        return RULE_GO_ON;
      }
      if (IsItem49286BlockedZone(g_iCurrentZone.load())) {
        Line(INV_TEXT_BLOCKED_ZONE_ITEM);
        return RULE_END;
      }
      RequestItemUseHereThrottled(unit, id, cell);
      return RULE_GO_ON;
    case 49330: Ask(kTextAsk49330, OnItem49330Ok, id, cell); return RULE_GO_ON;
    case 49329: Ask(kTextAsk49329, OnItem49329Ok, id, cell); return RULE_GO_ON;
    case 47706: Ask(kTextAskWarehouse, OnInvWarehouseButton, 0, 0); return RULE_GO_ON;
    case 49492: OnInvWarehouseButton(1, 0, nullptr); return RULE_GO_ON;
    case 48374:
      // The server-transfer window is never made, so its opening does
      // nothing and the inventory stays open.
      return RULE_GO_ON;
    case 48397: RequestUseItem48397(unit); return RULE_GO_ON;
    case 49719: return Use49719(unit, cell);
    case 48014:
    case 47792:
    case 49417:
      if (InZone37Or38()) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
      if (id == 48014)
        g_bcUI.OpenPortalScrollPage(cell);
      else if (id == 47792)
        g_bcUI.OpenPortalScrollPage2(cell);
      else
        g_bcUI.OpenCashMoveBox();
      g_bcUI.DeactivateInvPanel();
      return RULE_GO_ON;
    case 47709: return Use47709(unit, id);
    case 47796: return Use47796();
    case 47892:
    case 49162:
    case 49783: return UseAutoPickItem();
    case 48363: return Use48363(id, cell, false);
    case 48392:
    case 48393:
      if (InZone37Or38()) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
      OpenItemUseConfirmBox(id);
      return RULE_GO_ON;
    case 49731: return Use49731(unit);
    case 49736:
      g_bcUI.OpenRemoteCopyJewel();
      g_bcUI.DeactivateInvPanel();
      return RULE_GO_ON;
    case 49790:
      if (!CanUseItemInZone(g_iCurrentZone.load(), id)) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
      NpcActionForwardPoint(0, 1, nullptr);
      return RULE_GO_ON;
    case 49983:
      if (!IsAltDown()) return RULE_GO_ON;
      if (InZone37Or38()) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
      OpenItemUseConfirmBox(id);
      return RULE_GO_ON;
    case 49457:
      if (InZones({42, 35, 37, 38})) {
        Line(INV_TEXT_BLOCKED_ZONE_ITEM);
        return RULE_END;
      }
      SendPlayerUnitAction(kAction49457);
      return RULE_GO_ON;
    default: break;
  }
  (void)def;
  *matched = false;
  return RULE_GO_ON;
}

// 49591 inside the standard set: with Alt the use question; else refused in
// zones 35, 37 and 38 and below level 300.
RuleResult Use49591(BCVoUnit* unit) {
  if (IsAltDown()) {
    OpenItemUseConfirmBox(49591);
    return RULE_GO_ON;
  }
  if (InZones({35, 37, 38})) {
    Line(INV_TEXT_BLOCKED_ZONE_ITEM);
    return RULE_END;
  }
  if (unit->GetLevel() < kLevel49591) {
    char text[256];
    std::snprintf(text, sizeof text, "%d%s", kLevel49591, TextOf(kTextLevelShort));
    g_bcUI.ShowNoticeBox(text);
    return RULE_GO_ON;
  }
  SendPlayerUnitAction(kAction49591);
  return RULE_GO_ON;
}

// The items that put the window in a targeting mode, and 49008's repair of
// everything worn (not while the 49007 mode waits). true when one matched.
bool ModeRules(int id, int itemClass, bool secondBag) {
  auto set = [](int32_t* flag, int32_t* itemOf, int value) {
    if (*flag) return;
    *flag = 1;
    if (itemOf) *itemOf = value;
  };
  if (id == 49008) {
    if (!g_bRepairMode) g_bcUI.RequestRepairAll(secondBag);
  } else if (id == 49007) {
    set(&g_bRepairMode, nullptr, 0);
  } else if (id == 49018) {
    set(&g_bCreatureRepairMode, nullptr, 0);
  } else if (IsItemGroup47907C(id)) {
    set(&g_bItemTargetMode, &g_iItemTargetId, id);
  } else if (itemClass == 29) {
    set(&g_bItemKindTargetMode, &g_iItemKindTargetId, id);
  } else if (id == 49328) {
    set(&g_bItemTargetMode2, nullptr, 0);
  } else {
    return false;
  }
  return true;
}

constexpr uint32_t kActionService = 10002;
constexpr uint32_t kActionService2 = 10003;
constexpr int kTextAskCharge = 749;
constexpr int kTextAskFlag = 1228;
constexpr int kTextUnsafePlace = 1693;

// The UI manager's password-setting box of the warehouse protection: its OK
// sends 10002 (10003 for an item of the second bag) with the item, its cell
// and the new password.
constexpr int kPasswordSetBox = 8;

void OpenServiceFlagBox(int id, int cell, bool secondBag) {
  g_warehousePasswordSet.bSecondForm = secondBag ? 1 : 0;
  g_warehousePasswordSet.iValue1 = id;
  g_warehousePasswordSet.iValue2 = cell;
  g_bcUI.m_inputBox[kPasswordSetBox].OpenPasswordPair();
}

// The paid service items of group 47937: their cost at the player's level
// (none for 47937 to 47941), then 10002 (10003 from the second bag) once the
// warehouse has its protection time; before that the password-setting box
// asks for the password the service needs.
RuleResult UseServiceItem(BCVoUnit* unit, int id, BCVoObjectDef* def, int cell, bool secondBag) {
  const int64_t cost = IsItemGroup47937A(id) ? 0 : int64_t(GetItemServiceCost3(unit->GetLevel(), def->GetItemListA(1)));
  if (unit->GetMoney() < cost) {
    if (secondBag) {
      FeeBoxEnd(cost);
    } else {
      ShowMoneyAmountBox(cost);
    }
    return RULE_END;
  }
  if (unit->m_playerBlock.record.dwP == 0) {
    OpenServiceFlagBox(id, cell, secondBag);
    return RULE_GO_ON;
  }
  SendInvUnitCmd(secondBag ? kActionService2 : kActionService, uint32_t(id), uint32_t(cell));
  return RULE_GO_ON;
}

bool InZones(std::initializer_list<int> zones);

// The script request's services: nobody else installs them, so without
// these it would never send. Installed once, before its first use.
int ScriptInSafeArea(float x, float z) { return g_bcTerrain.IsInSafeArea(x, z); }
int ScriptNearPortal(float x, float z) { return g_bcTerrain.IsNearPortal(x, z); }
int ScriptInWater(float x, float z) {
  float height = 0.0f;
  return g_bcTerrain.GetWaterHeight(x, z, &height);
}
void ScriptBox(int textId) { ReportBox(textId); }
void ScriptLine(int textId) { Line(textId); }
int ScriptSend(uint32_t tick, uint32_t code, int actor, int param1, int param2) {
  BSUnitCmd cmd;
  cmd.m_iServerTick = tick;
  cmd.m_iCmdCode = code;
  cmd.m_iActorId = uint32_t(actor);
  cmd.m_iParam1 = uint32_t(param1);
  cmd.m_iParam2 = uint32_t(param2);
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(cmd, packet);
  return SendGameMsg(packet, SEND_ORIGIN_OTHER) ? 1 : 0;
}

bool SendScriptUse(BCVoUnit* unit, int id, int cell) {
  static const bool installed = [] {
    ScriptUseHooks hooks;
    hooks.pfnIsInSafeArea = ScriptInSafeArea;
    hooks.pfnIsNearPortal = ScriptNearPortal;
    hooks.pfnIsInWater = ScriptInWater;
    hooks.pfnShowMsgBox = ScriptBox;
    hooks.pfnAddSystemChatMsg = ScriptLine;
    hooks.pfnSendUnitCmd = ScriptSend;
    SetScriptUseHooks(hooks);
    return true;
  }();
  (void)installed;
  return SendScriptUseRequest(unit, id, cell);
}

// Over ground where nothing may be set down: a safe area, a portal or water.
bool OnProtectedGround(BCVoUnit* unit) {
  float water = 0.0f;
  const float x = unit->m_vPos.x, z = unit->m_vPos.z;
  return g_bcTerrain.IsInSafeArea(x, z) || g_bcTerrain.IsNearPortal(x, z) || g_bcTerrain.GetWaterHeight(x, z, &water);
}

// The siege item 49984: only in the siege zone, on sides 1 and 3, while
// the move flag is 1, away from the castle doors.
RuleResult Use49984(BCVoUnit* unit, int cell) {
  if (g_iCurrentZone.load() != 31) return BoxEnd(1083);
  if (unit->m_iSiegeSide != 1 && unit->m_iSiegeSide != 3) return BoxEnd(1084);
  if (unit->m_iZone31MoveFlag != 1) return LineEnd(1089);
  if (!g_castleDoorsCurrent.IsFarFromDoors(unit->m_vPos.x, unit->m_vPos.z)) return LineEnd(1279);
  SendInvUnitCmd(UNIT_ACTION_USE_ITEM, 49984, uint32_t(cell));
  return RULE_GO_ON;
}

// The party items: the leader of a party of two or more, outside the
// arenas, not held by the statuses that forbid them, with the money and
// the level.
RuleResult UsePartyItem(BCVoUnit* unit, int id, BCVoObjectDef* def, int cell) {
  if (IsZone24Or25(g_iCurrentZone.load())) return BoxEnd(695);
  const BSPartyState party = CopyPartyState();
  if (party.info.byCount == 0) return BoxEnd(691);
  if (GetPartyMemberCount() <= 1) return BoxEnd(698);
  if (!IsFirstPartyMemberName(unit->GetNickName())) return BoxEnd(691);
  if (IsSkillIdGroup77(g_iPartyQuest)) return BoxEnd(696);
  if ((unit->GetStatusWord(2) & (0x80u | 0x100u)) || (unit->GetStatusWord(4) & (0x800000u | 0x1000000u)))
    return BoxEnd(697);
  if (unit->GetMoney() < def->GetPriceA()) return BoxEnd(12);
  if (unit->GetLevel() < def->GetRequiredLevel()) return BoxEnd(13);
  SendInvUnitCmd(UNIT_ACTION_USE_ITEM, uint32_t(id), uint32_t(cell));
  return RULE_GO_ON;
}

// The items between the unthrottled classes and the by-id list: charges,
// flags, services, ground items, the siege item and the party items.
// *matched stays false when the id is none of them.
RuleResult MainChargeRules(BCVoUnit* unit, int id, BCVoObjectDef* def, int cell, bool* matched) {
  *matched = true;
  if (IsItemGroup47927(id) || IsWorldCupFlagItemId(id)) {
    g_iPendingUseItemId = id;
    g_iPendingUseItemCell = cell;
    const bool charge = IsItemGroup47927(id);
    Ask(charge ? kTextAskCharge : kTextAskFlag, charge ? OnUsePendingPaidItemOk : OnUsePendingItemOk, 0, 0);
    return RULE_GO_ON;
  }
  if (IsItemGroup47937(id)) return UseServiceItem(unit, id, def, cell, false);
  if (id == 48390 || id == 48391) {
    if (InZone37Or38()) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
    OpenItemUseConfirmBox(id);
    return RULE_GO_ON;
  }
  if (IsItemGroup49773(id)) {
    if (OnProtectedGround(unit)) return LineEnd(kTextUnsafePlace);
    if (InZones({18, 24, 25, 26, 28, 30, 31, 35, 37, 38, 42})) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
    SendInvUnitCmd(UNIT_ACTION_USE_ITEM, uint32_t(id), uint32_t(cell));
    return RULE_GO_ON;
  }
  if (id == 49546) {
    if (IsAltDown()) {
      if (InZone37Or38()) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
      OpenItemUseConfirmBox(id);
      return RULE_GO_ON;
    }
    return SendScriptUse(unit, id, cell) ? RULE_GO_ON : RULE_END;
  }
  if (id == 49984) return Use49984(unit, cell);
  if (IsItemGroup49277(id)) return UsePartyItem(unit, id, def, cell);
  *matched = false;
  return RULE_GO_ON;
}

constexpr int kUseTypeConfirm = 5;
constexpr int kTextAskUse = 1324;
constexpr uint32_t kActionWear = 8022;
constexpr uint32_t kActionFish = 3012;
constexpr uint32_t kActionLearnBook = 7014;
constexpr float kFishingWaterDepth = 3.5f;

// The fishing rod's cast: the rod in the hand slot, bait in a bag, not
// already casting, over water deep enough.
RuleResult CastFishingRod(BCVoUnit* unit) {
  BCVoObject* worn = unit->m_hEquip[0].Get();
  BCEquipment* rod = worn ? worn->AsEquipment() : nullptr;
  if (worn && (rod == nullptr || !rod->m_bPlaced)) return LineEnd(917);
  BCInvBag* bag = unit->GetInvBag();
  BCInvBag* bag3 = unit->GetInvBag3();
  if (!(bag && bag->HasItem(47954)) && !(bag3 && bag3->HasItem(47954))) return LineEnd(918);
  if (unit->GetCmdCode() == int(kActionFish)) return LineEnd(919);
  float water = 0.0f;
  const float x = unit->m_vPos.x, z = unit->m_vPos.z;
  if (!g_bcTerrain.GetFishingWaterHeight(x, z, &water) || water < g_bcTerrain.GetHeight(x, z) + kFishingWaterDepth)
    return LineEnd(921);
  SendPlayerUnitAction(kActionFish);
  return RULE_GO_ON;
}

// The character class of a player kind: 0 for 12000/12001, 1 for
// 13000/13001, 2 for 14000, 3 for 10000/10010; -1 otherwise.
int BookClassOf(int kind) {
  if (IsAnimalDriverKind(kind)) return 0;
  if (IsUnitKind13000(kind)) return 1;
  if (kind == 14000) return 2;
  if (IsMecaDriverKind(kind)) return 3;
  return -1;
}

// A skill book: learnt by its own class at its level when the skill it
// teaches (its first linked definition) is not known yet; another class's
// book names the class it is for.
RuleResult UseSkillBook(BCVoUnit* unit, BCVoObjectDef* def, int cell) {
  const int mask = def->GetClassMask();
  const int own = BookClassOf(unit->m_iDefId);
  if (own >= 0 && (mask & (1 << own))) {
    if (unit->GetLevel() < def->GetRequiredLevel()) return BoxEnd(13);
    BCVoObjectDef* skill = def->GetItemListC(0);
    if (skill && unit->FindSkill(skill->m_iDefId)) return BoxEnd(364);
    SendPlayerUnitAction(kActionLearnBook, uint32_t(def->m_iDefId), uint32_t(cell));
    return RULE_GO_ON;
  }
  if ((mask & 2) && own != 1) return BoxEnd(50);
  if ((mask & 4) && own != 2) return BoxEnd(260);
  if ((mask & 1) && own != 0) return BoxEnd(431);
  if ((mask & 8) && own != 3) return BoxEnd(432);
  return RULE_GO_ON;
}

// What the definition decides when no id rule did: confirmed uses, the
// count question of 47949, wearing, the fishing bait and skill books.
RuleResult MainDefinitionRules(BCVoUnit* unit, int id, BCVoObjectDef* def, int cell, int bagCell) {
  if (def->GetTradeKind() == kUseTypeConfirm) {
    if (id == 48383) {
      ConfirmItemUse(id, def, cell, 0, 0);
      return RULE_GO_ON;
    }
    if (id == 49473 && InZone37Or38()) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
    Ask(kTextAskUse, OnUseItemOk, id, cell);
    return RULE_GO_ON;
  }
  if (def->GetItemClass() == 31) {
    if (id == 47949 && IsCtrlDown()) {
      char question[512];
      const char* name = def->GetName();
      std::snprintf(question, sizeof question, "[%s]%s", name ? name : "", TextOf(ITEM_USE_TEXT_ITEM_VALUE));
      g_bcUI.ShowMsgBox(question, MESSAGE_TYPE_YES_NO, OnItemCountQuestionYes, OnMsgBoxClose, id, cell, 0, 0, 0, 0);
      return RULE_GO_ON;
    }
    Ask(kTextAskUse, OnUseItemOk, id, cell);
    return RULE_GO_ON;
  }
  if (IsWearableDef(def)) {
    if (!CanUnitEquipItem(unit, id, -1, 1)) return RULE_END;
    if (InZone37Or38()) return LineEnd(INV_TEXT_NO_CHANGE_IN_ZONE);
    SendPlayerUnitAction(kActionWear, uint32_t(id), uint32_t(cell));
    return RULE_GO_ON;
  }
  if (id == 47954) return CastFishingRod(unit);
  if (def->GetItemClass() == 4 && bagCell == cell) return UseSkillBook(unit, def, cell);
  return RULE_GO_ON;
}

constexpr int kGambleWindow = 80;
constexpr int kNationKel = 3;
constexpr int64_t kMoney48388Ctrl = 49999999;
constexpr int64_t kCost48091PerLevel = 2000000;
constexpr int kUseLimit49595 = 200;
constexpr int kText49595UsedUp = 975;

void AskGamble(int textId, int id, int cell, int escCloses) {
  g_bcUI.ShowMsgBox(TextOf(textId), MESSAGE_TYPE_YES_NO, OnUseLimitedItemOk, OnMsgBoxClose, id, cell, 0, 0, 0,
                    escCloses);
}

// The 8005 of a standard use behind its timer; 1 either way.
int ThrottledUse(RequestThrottle& throttle, int id, int cell, uint32_t third = 0) {
  const uint32_t now = timeGetTime();
  if (throttle.IsBlocked(now)) return 1;
  throttle.MarkSent(now);
  SendInvUnitCmd(UNIT_ACTION_USE_ITEM, uint32_t(id), uint32_t(cell), third);
  return 1;
}

// The standard use of a main-bag item: the zone, siege and place tests of
// some ids, the count question with Ctrl, the questions and boxes of the
// ids that ask first, else 8005 behind timer A (the 48388 group) or B.
// 0 when the handler must end.
int MainStandardUse(BCVoUnit* unit, int id, BCVoObjectDef* def, int cell) {
  const int zone = g_iCurrentZone.load();
  const bool alt = IsAltDown() != 0;
  if ((id == 49287 && alt && InZone37Or38()) || (id == 49799 && InZone37Or38()) || !CanUseItemDefInZone(zone, def))
    return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
  if ((id == 49058 || id == 49150 || id == 49454) && !CanUseItemInZone(zone, id))
    return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
  if (IsItemGroup49996(id)) {
    if (zone != 31) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
    if (unit->m_iSiegeSide != 1 && unit->m_iSiegeSide != 3 && unit->m_iSiegeSide != 4) return LineEnd(1086);
    if (unit->m_iZone31MoveFlag != 0) return LineEnd(1088);
    if (g_bcTerrain.IsInRestrictArea(unit->m_vPos.x, unit->m_vPos.z)) return LineEnd(1178);
  }
  if (id == 48091) {
    const int64_t cost = int64_t(unit->GetLevel()) * kCost48091PerLevel;
    if (unit->GetMoney() < cost) {
      ShowMoneyAmountBox(cost);
      return 0;
    }
  }
  if (id == 49009 || id == 49010 || id == 49715) {
    if (OnProtectedGround(unit)) return LineEnd(371);
    if (InZones({26, 30, 31, 35, 37, 38}) || (zone == 0 && g_iNationCode == kNationKel))
      return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
  }
  if (id == 49595 && zone != 28) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
  // 49595 counts its uses in the player's data; from the limit on it is refused.
  if (id == 49595 && unit->m_unitPD && unit->m_iPDValue2 >= kUseLimit49595) return LineEnd(kText49595UsedUp);
  if (id == 49778 && unit->m_iSiegeSide == 0) return LineEnd(1729);
  if (IsCtrlDown() && (IsItemGroup49155(id) || IsNamedCountGroup(id))) {
    AskCount(id, def, cell);
    return 0;
  }
  switch (id) {
    case 48314: AskGamble(1133, id, cell, 0); return 1;
    case 48333:
    case 48386:
    case 49472:
      if (!CanUseItemInZone(zone, id)) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
      if (g_bcUI.IsPanelVisible(kGambleWindow)) return 0;
      AskGamble(id == 48333 ? 1318 : id == 48386 ? 1733 : 1806, id, cell, 1);
      return 1;
    case 49287:
      if (alt)
        OpenItemUseConfirmBox(id);
      else
        AskGamble(1092, id, cell, 0);
      return 1;
    case 49971: AskGamble(1045, id, cell, 0); return 1;
    case 49799: OpenItemUseConfirmBox(id); return 1;
    case 48473:
    case 49722:
      if (!alt) break;
      OpenMoneyNoteExchangeBox(id);
      return 1;
    case 48332:
    case 48375:
    case 49563:
    case 49720:
    case 49734:
      if (alt) OpenItemUseConfirmBox(id);
      return 1;
    case 48394:
    case 48395:
    case 48396:
      if (InZone37Or38()) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
      OpenItemUseConfirmBox(id);
      return 1;
    case 49547:
    case 49548:
    case 49549:
      if (!alt) return ThrottledUse(g_invUseThrottle49547, id, cell);
      if (InZone37Or38()) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
      OpenItemUseConfirmBox(id);
      return 1;
    case 48357:
      if (zone != 0) break;
      Ask(1802, OnUseItemOk, id, cell);
      return 1;
    case 49591: return Use49591(unit) == RULE_GO_ON;
    default: break;
  }
  if (InRanges(id, {{49460, 49463}, {49794, 49796}, {48477, 48477}})) {
    OpenItemUseConfirmBox(id);
    return 1;
  }
  if (def->GetItemClass() == 39) {
    RequestUseConsumable(id, def, cell);
    return 1;
  }
  if (IsItemId48388Group(id)) {
    uint32_t third = 0;
    if ((id == 48388 || id == 48389) && IsCtrlDown()) {
      if (unit->GetMoney() <= kMoney48388Ctrl) return LineEnd(12);
      third = 1;
    }
    return ThrottledUse(g_invUseThrottleA, id, cell, third);
  }
  return ThrottledUse(g_invUseThrottleB, id, cell);
}

RuleResult MainBagRules(BCInvBag* bag, int column, int row) {
  int anchor = 0, id = 0;
  if (!bag->GetItemAt(column, row, &anchor, &id)) return RULE_GO_ON;
  id = bag->GetItemIdAt(anchor);
  BCVoObjectDef* def = id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr;
  if (IsPotionItemId(id)) {
    SendInvUnitCmd(kUsePotion, uint32_t(id));
    PlayInvSound(SOUND_UI_ITEM);
    return RULE_GO_ON;
  }
  if (def == nullptr) return RULE_END;
  const int itemClass = def->GetItemClass();
  if (ModeRules(id, itemClass, false)) return RULE_GO_ON;
  if (id == 48335) {
    // The item's own route: the copy-level window in its item mode.
    if (auto* copy = dynamic_cast<BCCopySohwansuLevelPanel*>(g_bcUI.GetPanel(COPY_SOHWANSU_LEVEL_PANEL_ID)))
      copy->OpenFromItem();
    g_bcUI.DeactivateInvPanel();
    return RULE_GO_ON;
  }
  if (IsMainStandard(id, itemClass)) {
    BCVoUnit* user = g_bcMyUnit.GetUnit();
    if (user == nullptr) return RULE_END;
    return MainStandardUse(user, id, def, anchor) ? RULE_GO_ON : RULE_END;
  }
  if (itemClass >= 14 && itemClass <= 22) {
    SendInvUnitCmd(UNIT_ACTION_USE_ITEM, uint32_t(id), uint32_t(anchor));
    return RULE_GO_ON;
  }
  if (IsPotionWindowItem(id)) {
    TogglePotionWindow();
    return RULE_GO_ON;
  }
  bool matched = false;
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return RULE_END;
  const RuleResult charged = MainChargeRules(unit, id, def, anchor, &matched);
  if (matched) return charged;
  const RuleResult special = MainSpecialRules(unit, id, def, anchor, &matched);
  if (matched) return special;
  return MainDefinitionRules(unit, id, def, anchor, row * INV_BAG_COLUMNS + column);
}

// The second bag's rules after its standard set; the ids not named here
// do nothing from this bag.
RuleResult MountSpecialRules(BCVoUnit* unit, int id, BCVoObjectDef* def, int cell) {
  switch (id) {
    case 49593:
    case 49963:
    case 49599:
    case 49964: return UseSiegeEntry(unit, id, cell, true);
    default: break;
  }
  if (def->GetTradeKind() == kUseTypeConfirm) {
    if (id == 48383) {
      ConfirmItemUse(id, def, cell, 1, 0);
      return RULE_GO_ON;
    }
    if (id == 49473 && InZone37Or38()) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
    Ask(kTextAskUse, OnUseSecondBagItemOk, id, cell);
    return RULE_GO_ON;
  }
  if (IsItemGroup47927(id)) {
    g_iPendingUseItemId = id;
    g_iPendingUseItemCell = cell;
    Ask(kTextAskCharge, OnUsePendingPaidItemOk, 1, 0);
    return RULE_GO_ON;
  }
  if (IsItemGroup47937(id)) return UseServiceItem(unit, id, def, cell, true);
  switch (id) {
    case 49330: Ask(kTextAsk49330, OnItem49330Ok, id, cell); return RULE_GO_ON;
    case 49329: Ask(kTextAsk49329, OnItem49329Ok, id, cell); return RULE_GO_ON;
    case 47792:
      if (InZone37Or38()) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
      g_bcUI.OpenPortalScrollPage2(cell);
      g_bcUI.DeactivateInvPanel();
      return RULE_GO_ON;
    case 47706: Ask(kTextAskWarehouse, OnInvWarehouseButton, 1, 0); return RULE_GO_ON;
    case 47709: return Use47709(unit, id);
    case 47796: return Use47796();
    case 47892:
    case 49162:
    case 49783: return UseAutoPickItem();
    case 48363: return Use48363(id, cell, true);
    case 49492: OnInvWarehouseButton(1, 0, nullptr); return RULE_GO_ON;
    case 47954: return CastFishingRod(unit);
    default: return RULE_GO_ON;
  }
}

RuleResult MountBagRules(BCInvBag* bag, int column, int row) {
  int anchor = 0, id = 0;
  if (!bag->GetItemAt(column, row, &anchor, &id)) return RULE_GO_ON;
  id = bag->GetItemIdAt(anchor);
  if (IsPotionItemId(id)) {
    SendInvUnitCmd(kUsePotion, uint32_t(id));
    PlayInvSound(SOUND_UI_ITEM);
    return RULE_GO_ON;
  }
  BCVoObjectDef* def = id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr;
  if (def == nullptr) return RULE_END;
  if (ModeRules(id, def->GetItemClass(), true)) return RULE_GO_ON;
  if (IsPotionWindowItem(id)) {
    TogglePotionWindow();
    return RULE_GO_ON;
  }
  if (IsMountStandard(id, def->GetItemClass())) {
    if (!CanUseItemInZone(g_iCurrentZone.load(), id)) return LineEnd(INV_TEXT_BLOCKED_ZONE_ITEM);
    if (id == 49971) {
      Ask(kTextAskGamble49971, OnUseSecondBagItemOk, id, anchor);
      return RULE_GO_ON;
    }
    SendInvUnitCmd(UNIT_ACTION_USE_ITEM2, uint32_t(id), uint32_t(anchor));
    return RULE_GO_ON;
  }
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return RULE_END;
  return MountSpecialRules(unit, id, def, anchor);
}
}  // namespace

int32_t OnItemCountQuestionYes(intptr_t itemId, intptr_t place, BCButton* button) {
  return OnItemUseYes(itemId, place, button);
}

int BCInvPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible || !AcceptsFocusClick(x, y)) return 0;
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 0;
  const int kind = unit->m_iDefId;
  if (IsAnimalDriverKind(kind))
    OnCharPageRightClick1(x, y, unit);
  else if (IsUnitKind13000(kind))
    OnCharPageRightClick2(x, y, unit);
  else if (kind == 14000)
    OnCharPageRightClick3(x, y, unit);
  else if (IsMecaDriverKind(kind))
    RightClickMecaEquipPage(x, y, unit);
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->m_unitPD == nullptr) return 0;
  BSUnitPD* pd = player->m_unitPD;
  int column = 0, row = 0;
  if (pd->m_mainBag.m_wHandDefId == 0 && IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row)) {
    if (!pd->m_mainBag.HasArrays()) return 0;
    if (MainBagRules(&pd->m_mainBag, column, row) == RULE_END) return 0;
  }
  if (IsInBagGrid(x, y) && GetBagCellAt(x, y, &column, &row) && pd->m_bag2.HasArrays()) {
    if (MountBagRules(&pd->m_bag2, column, row) == RULE_END) return 0;
  }
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonUp(x, y);
  return 1;
}

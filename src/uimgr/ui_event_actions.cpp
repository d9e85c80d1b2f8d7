// The action of each UI event kind, run by the drain on the main thread
// under the event lock. Results are shown as a system chat line, a one-button
// box whose OK only closes it, or both (the line first).
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "Share/unit/unit_def_values.h"
#include "Share/unit/vo_unit.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "engine/sound/sound_mgr.h"
#include "frontend/in_game_menu.h"
#include "net/chat_msg_queue.h"
#include "net/client_report.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/sfx.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/item_use_confirm.h"
#include "rules/magic_stone_ids.h"
#include "rules/tables/unit_pd.h"
#include "ui/casino_lotto_boxes.h"
#include "ui/message_menu.h"
#include "ui/player_menu_actions.h"
#include "ui/text_input_mgr.h"
#include "ui/world_overlay/marked_name_set.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/requests/party_requests.h"
#include "uimgr/requests/question_replies.h"
#include "uimgr/ui.h"
#include "windows/itemproc/card_trade_panel.h"
#include "windows/itemproc/make_500_item_panels.h"
#include "windows/quest/quest_event_results.h"
#include "windows/social/chat_ban_requests.h"
#include "windows/social/chat_input.h"
#include "windows/social/chat_lists.h"
#include "windows/social/guild_info_panel.h"
#include "windows/trade/cash_shop_purchase.h"
#include "windows/trade/trade_event_results.h"
#include "world/nav_tri_height.h"

namespace {
// From here to kHallOfFame the numbers are panel indexes, as Existing, Shown and BringPanelToFront
// take them.
constexpr int kInventory = 0;
constexpr int kCardTrade = 20;
constexpr int kGuildInfo = 25;
constexpr int kMake500 = 46;
constexpr int kMake500To400 = 47;
constexpr int kCampaign = 54;
constexpr int kCampaign2 = 61;
constexpr int kConsignment = 79;
constexpr int kGamble = 80;
constexpr int kBlackHoleInfo = 81;
constexpr int kHallOfFame = 98;
// The two edition numbers are values of g_iNationCode.
constexpr int kKoreanEdition = 0;
constexpr int kKelEdition = 3;
constexpr uint32_t kMenuModeDelayMs = 5000;
constexpr uint32_t kEffect80029 = 80029;
// The unit definition's linked effect that kind 19 puts under the player
// (the entry the effect command 7050 makes too).
constexpr int kPlayerEffectEntry = 11;
constexpr int kSound92032 = 92032;
constexpr int kSound92033 = 92033;
// The size of the line buffers. snprintf cuts a longer text to 511 characters and still ends it
// with a terminator.
constexpr int kLineMax = 512;

void Line(const char* text) { AddSystemChatMsg(text); }
void Box(const char* text) { g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0); }
void LineAndBox(const char* text) {
  Line(text);
  Box(text);
}

// A definition's display name, or null when the definition does not exist.
const char* DefName(int id) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  if (!def) return nullptr;
  const char* name = def->GetName();
  // An existing definition without a name gives an empty string, so that null keeps the single
  // meaning "no definition", on which several callers write no line.
  return name ? name : "";
}

// The first line of a name split at its line-break tags.
void FirstLine(const char* name, char* out, int size) {
  char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  SplitBrText(name, lines);
  std::snprintf(out, size_t(size), "%s", lines[0]);
}

// "'%s'%s": a quoted name and a text.
void QuotedLineAndBox(const char* name, int text) {
  char line[kLineMax];
  std::snprintf(line, sizeof line, "'%s'%s", name, TextOf(text));
  LineAndBox(line);
}

// "%s[%d]%s": text, the value in brackets, text 1680.
void BracketLine(int first, int value, char* out, size_t size) {
  // With value 5 this gives the first text, then "[5]", then text 1680.
  std::snprintf(out, size, "%s[%d]%s", TextOf(first), value, TextOf(1680));
}

struct CodeText {
  int iCode;
  int iText;
};
// The text of a result code; 0 when the table has no row for it.
int Lookup(const CodeText* rows, size_t count, int code) {
  // The first matching row wins. Since 0 means "no row", no row may carry text 0; callers either
  // stay silent on 0 or show text 55 in its place.
  for (size_t i = 0; i < count; ++i)
    if (rows[i].iCode == code) return rows[i].iText;
  return 0;
}

// Kinds 9 and 16: the campaign results; result 0 closes the application
// window.
void CampaignResult(int result, BCPanel* window) {
  static const CodeText kRows[] = {{0, 611}, {2, 603}, {3, 605}, {4, 610}, {5, 617}};
  int text = Lookup(kRows, std::size(kRows), result);
  // A code without a row, such as 1, ends here with no box and the window left open. Code 2 shows
  // text 603.
  if (!text) return;
  Box(TextOf(text));
  // The window may be null when its panel does not exist; the box is shown all the same.
  if (result == 0 && window) window->Close();
}

// An effect definition made at the player's position on the ground there,
// entered into the world and ticking; 1 when made.
int EffectAt(BCVoObjectDef* def, const Vec3& at, int navTriangle) {
  // Null is allowed, because the caller for kind 19 passes the linked effect on without checking
  // it.
  if (!def) return 0;
  BCVoObject* effect = g_bcInstMgr.CreateFromDef(def);
  if (!effect) return 0;
  // Only x and z of the given point are used. The height comes from the navigation triangle, so
  // the effect lies on the ground even when the unit's own y differs.
  float y = GetNavTriHeight(at.x, at.z, navTriangle);
  effect->EnterWorld(at.x, y, at.z, -1, 0, 0);
  effect->RegisterUpdate();
  // The definition need not make a BCSfx; for other objects there is no such flag to clear.
  if (BCSfx* sfx = effect->AsSfx()) sfx->m_bPlainDraw = 0;
  return 1;
}

// Kinds 32 and 33: a count of an item and its total price.
void PriceNotice(const UIEvent& event, bool second) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(event.a));
  if (!def) return;
  // The multiplication is done in 64 bits: 100 pieces at 50,000,000 make 5,000,000,000, which no
  // 32-bit value can hold.
  int64_t total = (second ? def->GetPriceB() : def->GetPriceA()) * int64_t(event.c);
  char name[SPLIT_BR_LINE_SIZE];
  FirstLine(def->GetName() ? def->GetName() : "", name, sizeof name);
  // These editions put count and price before the name. For 3 pieces of X at 100 each, the second
  // form reads '3(text 263),300(text 58)-X' here and 'X-3(text 263),300(text 58)' elsewhere, each
  // followed by text 1397.
  const bool countFirst = g_iNationCode == 1 || g_iNationCode == kKelEdition;
  char line[kLineMax];
  if (second) {
    if (countFirst)
      std::snprintf(line, sizeof line, "'%d%s,%" PRId64 "%s-%s' %s", event.c, TextOf(263), total, TextOf(58), name,
                    TextOf(1397));
    else
      std::snprintf(line, sizeof line, "'%s-%d%s,%" PRId64 "%s' %s", name, event.c, TextOf(263), total, TextOf(58),
                    TextOf(1397));
    Line(line);
    // Only this form has a box as well, and not in the Korean edition; the other form stays a chat
    // line.
    if (g_iNationCode != kKoreanEdition) Box(line);
  } else {
    if (countFirst)
      std::snprintf(line, sizeof line, "%s%d%s,%" PRId64 "%s-%s%s %s", TextOf(1496), event.c, TextOf(263), total,
                    TextOf(58), name, TextOf(1493), TextOf(1396));
    else
      std::snprintf(line, sizeof line, "%s%s-%d%s,%" PRId64 "%s%s %s", TextOf(1496), name, event.c, TextOf(263), total,
                    TextOf(58), TextOf(1493), TextOf(1396));
    Line(line);
  }
}
}  // namespace

int BCUI::DelayedMenuModeCallback(BCDelayedCall* entry) {
  // The signed difference keeps the order right across a wrap of the clock: with the due time at 5
  // and the clock at 4294967290 it is -11, so the call goes on waiting. It answers 1 until the
  // time has come and 0 once the mode is changed.
  if (int32_t(timeGetTime() - uint32_t(entry->m_iValue)) < 0) return 1;
  g_bcInGameMenu.ChangeMode(1);
  return 0;
}

void BCUI::RunUIEvent(UIEvent& event) {
  // This copy is for kinds where `a` is a plain number. Kinds that carry an object in it must pass
  // event.a itself, since the cast drops the upper half of a 64-bit pointer.
  const int a = int(event.a);
  char line[kLineMax];
  switch (event.kind) {
    case UIE_NPC_DIALOG_PAGE: ShowNpcQuestEntry(event.object, a); break;
    case UIE_NPC_DIALOG_CLOSE: HideNpcDialog(); break;
    case UIE_NPC_DIALOG_OPEN: OpenNpcDialog(event.a, event.c, 0); break;
    case UIE_TALK_WINDOW_OPEN: m_talkWindows.OnOpenEvent(event.name1()); break;
    case UIE_TALK_WINDOW_CLOSE: CloseTalkWindow(event.name1()); break;
    case UIE_TALK_WINDOW_GONE:
      CloseTalkWindow(event.name1());
      std::snprintf(line, sizeof line, "'%s'%s", event.name1(), TextOf(561));
      Line(line);
      break;
    case UIE_TEXT594_BOX:
      // Values 0 to 2 pick texts 594 to 596; the range check keeps any other value from reaching
      // an unrelated text.
      if (a >= 0 && a <= 2) Box(TextOf(594 + a));
      break;
    case UIE_NPC_DIALOG_REOPEN:
      // Hiding comes first and is not undone: when ReopenNpcDialog turns the call down, for want
      // of a player or because the npc id is 0, the dialog stays hidden.
      HideNpcDialog();
      ReopenNpcDialog(event.a, event.c);
      break;
    case UIE_NPC_DIALOG_RESTART:
      HideNpcDialog();
      OpenNpcDialog(event.a, event.c, 0);
      break;
    case UIE_CAMPAIGN_RESULT: CampaignResult(a, Existing(kCampaign)); break;
    case UIE_CAMPAIGN2_RESULT: CampaignResult(a, Existing(kCampaign2)); break;
    case UIE_INGAME_MENU_MODE3:
      // The zone is tested when the event runs, not when it was posted, so an event that waited
      // through a zone change leaves the menu alone.
      if (g_iCurrentZone == 24 || g_iCurrentZone == 25) g_bcInGameMenu.ChangeMode(3);
      break;
    case UIE_INGAME_MENU_MODE4:
      if (g_iCurrentZone == 26) g_bcInGameMenu.ChangeMode(4);
      break;
    case UIE_INGAME_MENU_MODE1:
      if (g_iCurrentZone == 31)
        g_bcDelayedCallList.Add(DelayedMenuModeCallback, nullptr, int(timeGetTime() + kMenuModeDelayMs), 0, nullptr);
      else
        g_bcInGameMenu.ChangeMode(1);
      break;
    case UIE_TEXT905_RESULT: {
      static const CodeText kRows[] = {{0, 908}, {3, 393}, {6, 85}, {7, 905}, {8, 906}, {9, 907}};
      if (int text = Lookup(kRows, std::size(kRows), a)) LineAndBox(TextOf(text));
      break;
    }
    case UIE_UNIT_STATE_SET:
      // The state byte of the unit's id/state entries is the skill rank.
      if (BCVoUnit* unit = g_bcMyUnit.GetUnit()) unit->SetSkillRank(a, event.c);
      break;
    case UIE_TEXT951_RESULT:
      if (a == 0) {
        QuotedLineAndBox(event.name1(), 951);
        if (BCVoUnit* unit = g_bcMyUnit.GetUnit()) {
          // The guild has left its alliance.
          unit->SetGuildYonhabName("");
          // The unit can be there without its data record, so the flag is cleared only when the
          // record exists.
          if (unit->m_unitPD) unit->m_unitPD->m_byAllianceFlag = 0;
        }
      } else {
        // Code 1 gives text 54 and every other nonzero code text 55, which also serves as the text
        // for unknown codes in kinds 52, 53, 54 and 57.
        LineAndBox(TextOf(a == 1 ? 54 : 55));
      }
      break;
    case UIE_EFFECT_ON_PLAYER:
      if (BCVoUnit* unit = g_bcMyUnit.GetUnit())
        EffectAt(UnitDefAttachedEffect(unit->m_pUnitDef, kPlayerEffectEntry), unit->m_vPos, unit->m_iNavTriangle);
      break;
    case UIE_INGAME_MENU_MODE5: g_bcInGameMenu.ChangeMode(5); break;
    case UIE_ADAPTER_REPORT_REQUEST:
      // A request for any other report kind is ignored.
      if (a == CLIENT_REPORT_KIND) SendClientVersionInfo(event.c);
      break;
    case UIE_CONFIRM_ACTION5077:
      ShowMsgBox1(TextOf(g_iNationCode == kKelEdition ? 1094 : 1101), MESSAGE_TYPE_OK, OnQuestion5077Yes, nullptr,
                  event.a, 0);
      break;
    case UIE_INGAME_MENU_MODE6:
      if (g_iCurrentZone == 30) g_bcInGameMenu.ChangeMode(6);
      break;
    case UIE_CASINO_OPEN: OpenCasinoResult(a, event.c, event.e); break;
    case UIE_LOTTO_OPEN: OpenLottoResult(a, event.c, event.e); break;
    case UIE_NAME_REQUEST_REPLY: SendNameReply(event.name1()); break;
    case UIE_ACTION5083_REPLY: SendReply5083(a); break;
    case UIE_CONSIGNMENT_LIST:
      if (BCPanel* panel = Existing(kConsignment)) SetConsignmentList(panel, event.a, event.b, event.c, event.e);
      break;
    case UIE_GAMBLE_STATE0:
    case UIE_GAMBLE_STATE1:
    case UIE_GAMBLE_STATE2: {
      // The three kinds are 30, 56 and 71, not neighbours, so the state is picked by comparison
      // and cannot be had by subtraction.
      const int state = event.kind == UIE_GAMBLE_STATE0 ? 0 : event.kind == UIE_GAMBLE_STATE1 ? 1 : 2;
      BCPanel* panel = Existing(kGamble);
      if (panel && g_bcMyUnit.GetUnit()) panel->OpenWith(state);
      break;
    }
    case UIE_TEXT1325_BOX: Box(TextOf(1325)); break;
    case UIE_ITEM_PRICE_NOTICE: PriceNotice(event, true); break;
    case UIE_ITEM_PRICE_NOTICE2: PriceNotice(event, false); break;
    case UIE_BLACKHOLE_INFO_OPEN:
    case UIE_BLACKHOLE_INFO_OPEN2: {
      BCPanel* panel = Existing(kBlackHoleInfo);
      // A panel that is already open keeps the mode it was opened with and its place in the depth
      // order.
      if (panel && !panel->m_bVisible) {
        panel->OpenWith(event.kind == UIE_BLACKHOLE_INFO_OPEN ? 0 : 1);
        BringPanelToFront(kBlackHoleInfo);
      }
      // The inventory closes in either case, even when the panel was open before or does not
      // exist.
      if (BCPanel* inventory = Shown(kInventory)) inventory->Close();
      break;
    }
    case UIE_EFFECT80029: {
      BCVoObjectDef* def = g_bcVoDefMgr.GetDef(kEffect80029);
      BCVoUnit* unit = g_bcMyUnit.GetUnit();
      if (!def || !unit) break;
      // The player's effect comes first and decides the rest: if it cannot be made, there is
      // neither a sound nor an effect on the creatures.
      if (!EffectAt(def, unit->m_vPos, unit->m_iNavTriangle)) break;
      PlayUISound(FindSoundIndex(kSound92032));
      // Slots may be empty. Each creature gets an effect at its own position and on its own
      // navigation triangle.
      for (int slot = 0; slot < UNIT_SOHWANSU_SLOTS; ++slot)
        if (BCVoUnit* creature = unit->GetSohwansu(slot)) EffectAt(def, creature->m_vPos, creature->m_iNavTriangle);
      break;
    }
    case UIE_TEXT1445_RESULT: {
      static const CodeText kRows[] = {{0, 1447}, {3, 393}, {6, 85}, {9, 1445}, {18, 1446}};
      if (int text = Lookup(kRows, std::size(kRows), a)) LineAndBox(TextOf(text));
      break;
    }
    case UIE_PLAY_SOUND:
    case UIE_PLAY_SOUND2: PlayUISound(FindSoundIndex(kSound92033)); break;
    case UIE_BLACKHOLE_INFO_CLOSE:
      // Text 1471 is written only when the panel was really open, so a repeated close event adds
      // no second line.
      if (BCPanel* panel = Shown(kBlackHoleInfo)) {
        Line(TextOf(1471));
        panel->Close();
      }
      break;
    case UIE_TEXT1464_BOX:
      // A box without a button or a time-out takes every click until
      // another box replaces it: Escape closes it.
      ShowMsgBox(TextOf(a ? 1464 : 1465), MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 1);
      break;
    case UIE_INGAME_MENU_MODE7:
      if (g_iCurrentZone == 37 || g_iCurrentZone == 38) g_bcInGameMenu.ChangeMode(7);
      break;
    case UIE_ITEM30011_RESULT: {
      struct Row {
        int iItem, iResult, iText, bBox;
      };
      // A row with result -1 stands for any result of its item that has no row of its own. Items
      // 30011 and 30014 have no such row, so their other results show nothing.
      static const Row kRows[] = {{30011, 1, 1563, 1}, {30011, 0, 1564, 1}, {30014, 1, 1685, 1},  {30014, 0, 1686, 1},
                                  {30015, 0, 1236, 0}, {30015, 1, 1235, 0}, {30015, -1, 1237, 0}, {30016, 0, 1674, 0},
                                  {30016, 1, 1673, 0}, {30016, -1, 1675, 0}};
      const Row* hit = nullptr;
      // An exact row always replaces the hit, a -1 row only fills an empty one. Item 30015 with
      // result 1 takes text 1235 and the later -1 row leaves it; with result 7 only the -1 row
      // fits, giving 1237.
      for (const Row& row : kRows)
        if (row.iItem == event.c && (row.iResult == a || (row.iResult == -1 && !hit))) hit = &row;
      if (!hit) break;
      if (hit->bBox)
        LineAndBox(TextOf(hit->iText));
      else
        Line(TextOf(hit->iText));
      break;
    }
    case UIE_DEF_NAME_NOTICE:
      if (BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(a))) {
        std::snprintf(line, sizeof line, "[%s] - %s", def->GetName() ? def->GetName() : "", TextOf(1570));
        Line(line);
      }
      break;
    case UIE_DATE_NOTICE: {
      if (!a) break;
      // Going through uint32_t keeps seconds above 2147483647 positive; a direct cast of the
      // signed field would turn them into dates before 1970.
      time_t when = time_t(uint32_t(event.c));
      struct tm local = {};
      if (!localtime_r(&when, &local)) break;
      // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 are shown as 2024 and 1.
      std::snprintf(line, sizeof line, "%s%d%s %d%s %d%s %d%s %d%s %d%s]", TextOf(1635), local.tm_year + 1900,
                    TextOf(417), local.tm_mon + 1, TextOf(418), local.tm_mday, TextOf(419), local.tm_hour, TextOf(420),
                    local.tm_min, TextOf(421), local.tm_sec, TextOf(422));
      Line(line);
      break;
    }
    case UIE_CHAT_BUFFER_EXPAND:
      if (g_pChatInput) {
        g_pChatInput->ExpandMaxLength();
        // Formatted after the call, so the line shows the limit as the expansion left it.
        std::snprintf(line, sizeof line, "Expand Chat Buffer[%d]", g_pChatInput->m_iMaxLength);
        Line(line);
      }
      break;
    case UIE_MARK_NAME_ADD:
      std::snprintf(line, sizeof line, "%s%s%s%s", TextOf(1494), event.name1(), TextOf(1495), TextOf(241));
      Line(line);
      AddMarkedName(event.name1());
      break;
    case UIE_MARK_NAME_REMOVE: RemoveMarkedName(event.name1()); break;
    case UIE_GAMBLE_RESULT:
      if (BCPanel* panel = Existing(kGamble)) ShowGambleResult(panel, a, event.c, event.data(), event.e);
      break;
    case UIE_ITEM_NOTICE1669: {
      // The name is looked up for result 0 alone. Any other result except 22, and a result 0 whose
      // item has no definition, passes an empty text to the chat.
      const char* name = a == 0 ? DefName(event.c) : nullptr;
      if (a == 22)
        Line(TextOf(1670));
      else if (name) {
        std::snprintf(line, sizeof line, "'%s' %s", name, TextOf(1669));
        Line(line);
      } else {
        Line("");
      }
      break;
    }
    case UIE_RESULT501: {
      static const CodeText kRows[] = {{0, 501}, {1, 502}, {2, 54}, {3, 393}};
      // Code 4 stays out of the table because its line carries the number in event.e. A code with
      // neither a row nor this branch, such as 9, shows text 55.
      if (a == 4) {
        BracketLine(1679, event.e, line, sizeof line);
        LineAndBox(line);
      } else {
        int text = Lookup(kRows, std::size(kRows), a);
        LineAndBox(TextOf(text ? text : 55));
      }
      break;
    }
    case UIE_RESULT1654: {
      // Both codes name the item, and without its definition nothing is shown. The remaining codes
      // go to the table below. No result of this kind opens a box.
      if (a == 0 || a == 4) {
        const char* name = DefName(event.c);
        if (!name) break;
        if (a == 0)
          std::snprintf(line, sizeof line, "[%s]%s", name, TextOf(1654));
        else
          std::snprintf(line, sizeof line, "%s[%s][%d]%s", TextOf(1694), name, event.e, TextOf(1680));
        Line(line);
        break;
      }
      static const CodeText kRows[] = {{1, 1655}, {2, 54}, {3, 393}};
      int text = Lookup(kRows, std::size(kRows), a);
      Line(TextOf(text ? text : 55));
      break;
    }
    case UIE_RESULT153:
      // Chat and box get different texts here: code 0 writes 153 and shows 165, code 1 writes 154
      // and shows 166.
      if (a == 0 || a == 1) {
        Line(TextOf(a == 0 ? 153 : 154));
        Box(TextOf(a == 0 ? 165 : 166));
      } else if (a == 4) {
        BracketLine(1704, event.e, line, sizeof line);
        LineAndBox(line);
      } else {
        LineAndBox(TextOf(a == 2 ? 54 : 55));
      }
      break;
    case UIE_GUILD_INFO_RESULT: {
      static const CodeText kRows[] = {{0, 1710}, {1, 1708}, {2, 1709}};
      if (int text = Lookup(kRows, std::size(kRows), a)) Line(TextOf(text));
      // The panel is told of the result even when the code has no row and no line was written.
      if (BCPanel* panel = Existing(kGuildInfo)) ShowGuildInfoResult(panel, a, event.c);
      break;
    }
    case UIE_RESULT434: {
      static const CodeText kRows[] = {{0, 434}, {1, 435}, {2, 54}, {3, 12}, {4, 393}};
      // Here the code with a number is 5, not 4 as in kinds 52 to 54; 4 is an ordinary row of the
      // table.
      if (a == 5) {
        BracketLine(1742, event.e, line, sizeof line);
        LineAndBox(line);
      } else {
        int text = Lookup(kRows, std::size(kRows), a);
        LineAndBox(TextOf(text ? text : 55));
      }
      break;
    }
    case UIE_CONFIRM_NAME1752:
      // Box 0 must exist before the question is asked, because the name is put into its extra
      // text, after the call that shows the question.
      if (BCMessageMenu* box = GetMsgBox(0)) {
        std::snprintf(line, sizeof line, "'%s'%s", event.name1(), TextOf(1752));
        ShowMsgBox(line, MESSAGE_TYPE_YES_NO, ConfirmGuildInviteFromBox, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
        box->SetExtraText(0, event.name1());
      }
      break;
    case UIE_TEXT1763_NOTICE: Line(TextOf(1763)); break;
    case UIE_MAKE500_RESULT:
      // data() starts behind the two 17-byte names, at byte 34 of the tail, so this kind must be
      // posted with its answer there and not at the start of the text.
      if (BCPanel* panel = Existing(kMake500)) ShowMake500Result(panel, event.data(), GRADE_ANSWER_SIZE);
      break;
    case UIE_MAKE500TO400_RESULT:
      if (BCPanel* panel = Existing(kMake500To400)) ShowMake500To400Result(panel, event.data(), GRADE_ANSWER_SIZE);
      break;
    case UIE_RESULT126: {
      static const CodeText kRows[] = {{126, 1783}, {128, 1793}, {129, 1794}, {136, 1818}};
      // Two codes are handled apart: 127 goes to the card trade panel as its result 24, and 132
      // puts the count before text 1809. The others use the table, so 128 writes text 1793 and a
      // code without a row writes nothing.
      if (a == 127) {
        if (BCPanel* panel = Existing(kCardTrade)) ShowCardTradeResult(panel, 24, 0);
      } else if (a == 132) {
        std::snprintf(line, sizeof line, "%d %s", event.c, TextOf(1809));
        Line(line);
      } else if (int text = Lookup(kRows, std::size(kRows), a)) {
        Line(TextOf(text));
      }
      break;
    }
    case UIE_TEXT400_NOTICE: ApplyCashBalanceAnswer(a, event.c); break;
    case UIE_CARD_TRADE_RESULT:
      if (BCPanel* panel = Existing(kCardTrade)) {
        const uint8_t* record = event.data();
        int32_t value;
        // Byte 0 of the record is the result and the value follows in bytes 1 to 4. It is copied
        // out because an int read straight from that address could be misaligned.
        std::memcpy(&value, record + 1, sizeof value);
        ShowCardTradeResult(panel, record[0], value);
      }
      break;
    case UIE_CHAT_BAN_ADDED: OnChatBanAddAnswer(event.name1(), event.name2(), a); break;
    case UIE_CHAT_BAN_REMOVED: OnChatBanDelAnswer(event.name1(), event.name2(), a); break;
    case UIE_CHAT_BAN_LIST:
      // Only result 0 merges the list; any other result leaves it as it is.
      if (a == 0) MergeServerChatBanList();
      break;
    case UIE_ITEM_TRANSFER_NOTICE: {
      // The stone must have a name. A stray id (the top stone or off the
      // ladder) has no next stone: the line is shown without its name. A
      // ladder stone whose next one has no definition writes no line.
      const char* name = DefName(a);
      if (!name) break;
      const char* nextName = "";
      if (IsMergeableMagicStoneId(a)) {
        nextName = DefName(NextMagicStoneId(a));
        if (!nextName) break;
      }
      // event.c is halved in whole numbers for display, so 10 is shown as 5 and 7 as 3, while
      // event.e is shown as it came.
      std::snprintf(line, sizeof line, "[%s]%s %d%s %s --> [%s] %d%s", name, TextOf(1803), event.c / 2, TextOf(1599),
                    TextOf(1598), nextName, event.e, TextOf(263));
      Line(line);
      break;
    }
    case UIE_USE_ITEM: OpenItemUseConfirmBox(a); break;
    case UIE_HALL_OF_FAME_READY:
      if (BCPanel* panel = Existing(kHallOfFame)) MarkHallOfFameReceived(panel);
      break;
    // Kinds without a case, UIE_NONE and the reserved ones among them, are used up without any
    // effect.
    default: break;
  }
}

// Feeds random frames to the server-message dispatcher, mostly ids of the
// login, server and character messages, of the result and notice messages,
// of the chat messages and of the trade answers, under ASan and UBSan, in
// and out of a zone. Each input is a run of records: u8 id selector, u8
// settings, u16 body length, the body.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "frontend/login_msg_handlers.h"
#include "frontend/login_state.h"
#include "frontend/sel_char_menu.h"
#include "fuzz/fuzz_guild_windows.h"
#include "fuzz/fuzz_instant_msg_window.h"
#include "fuzz/fuzz_packet.h"
#include "fuzz/fuzz_party_windows.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_talk_windows.h"
#include "fuzz/fuzz_trade_window.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_ui_event_list.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "platform/file/file_system.h"
#include "rules/server_event_banners.h"
#include "support/wire_builder.h"
#include "uimgr/messages/event_msg_handlers.h"
#include "uimgr/messages/item_result_msg_handlers.h"
#include "uimgr/messages/result_notice_msgs.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/social/chat_ban_info_panel.h"
#include "windows/social/chat_ban_requests.h"
#include "windows/social/chat_msg_handlers.h"
#include "windows/social/friend_panel.h"
#include "windows/social/guild_msg_handlers.h"
#include "windows/social/party_msg_handlers.h"
#include "windows/social/rank_list_panels.h"
#include "windows/trade/cash_shop_purchase.h"
#include "windows/trade/trade_msg_handlers.h"

namespace {
// The quit orders end the process and are left out.
const uint16_t kIds[] = {
    MSG_ANS_LOGIN,
    MSG_ANS_LOGIN_136,
    MSG_ANS_LOGIN_458,
    MSG_ANS_LOGIN_540,
    MSG_ANS_RESULT,
    MSG_ANS_CHAR_LIST,
    MSG_ANS_CREATE_CHAR,
    MSG_ANS_DELETE_CHAR,
    MSG_ANS_GO_CHAR_SELECT,
    MSG_ANS_GUILD_MARK,
    MSG_ANS_SERVER_STATUS,
    MSG_ANS_DELETE_CHAR_TIME,
    MSG_ANS_LOGIN_LIST,
    MSG_ANS_CANCEL_DELETE_CHAR,
    MSG_HANDSHAKE_CHALLENGE,
    MSG_ANS_SECOND_PW_468,
    MSG_ANS_SECOND_PW_470,
    MSG_ANS_SECOND_PW_472,
    MSG_ANS_SECOND_PW_515,
    MSG_ANS_CHANGE_SLOT_POS,
    MSG_WORLD_UPDATE,
    MSG_MAP_MARK_GROUPS,
    MSG_MAP_MARK_PAIRS,
    MSG_CLIENT_REPORT,
    // The result and notice messages.
    MSG_ANS_RESULT_100,
    MSG_NOTICE_128,
    MSG_NOTICE_172,
    MSG_RESULT_174,
    MSG_NOTICE_186,
    MSG_VERSUS_NOTICE,
    MSG_VERSUS_RESULT,
    MSG_RESULT_212,
    MSG_NOTICE_222,
    MSG_NOTICE_223,
    MSG_ITEM_NOTICE_228,
    MSG_RESULT_231,
    MSG_NOTICE_236,
    MSG_RESULT_240,
    MSG_NOTICE_248,
    MSG_NOTICE_250,
    MSG_RESULT_252,
    MSG_NOTICE_256,
    MSG_RESULT_260,
    MSG_NOTICE_262,
    MSG_RESULT_272,
    MSG_RESULT_287,
    MSG_NOTICE_289,
    MSG_RESULT_302,
    MSG_RESULT_311,
    MSG_RESULT_323,
    MSG_RESULT_325,
    MSG_RESULT_327,
    MSG_RESULT_356,
    MSG_NOTICE_357,
    MSG_RESULT_363,
    MSG_RESULT_377,
    MSG_RESULT_381,
    MSG_RESULT_386,
    MSG_RESULT_401,
    MSG_RESULT_411,
    MSG_RESULT_415,
    MSG_RESULT_417,
    MSG_RESULT_434,
    MSG_ITEM_NOTICE_446,
    MSG_RESULT_454,
    MSG_NOTICE_483,
    MSG_RESULT_493,
    MSG_RESULT_497,
    MSG_RESULT_503,
    MSG_RESULT_509,
    MSG_RESULT_513,
    MSG_RESULT_517,
    MSG_RESULT_551,
    MSG_RESULT_553,
    MSG_RESULT_555,
    MSG_RESULT_557,
    MSG_RESULT_559,
    MSG_RESULT_561,
    MSG_CHAT_LINES,
    MSG_CHAT_LINES_1,
    MSG_CHAT_LINES_2,
    MSG_CHAT_LINES_3,
    MSG_CHAT_LINES_4,
    MSG_CHAT_LINES_10,
    MSG_CHAT_LINES_9,
    MSG_CHAT_LINES_7,
    MSG_CHAT_LINES_12,
    MSG_CHAT_LINE_13,
    MSG_CHAT_LINE_14,
    MSG_CHAT_LINE_TYPED,
    MSG_CHAT_ITEM_LINE,
    MSG_CHAT_LINK_LINES,
    MSG_CHAT_LINK_LINES_450,
    MSG_CHAT_LINK_LINES_451,
    MSG_CHAT_LINK_LINES_452,
    MSG_CHAT_LINK_LINES_453,
    MSG_NOTICE_104,
    MSG_NOTICE_422,
    MSG_NOTICE_424,
    MSG_NOTICE_426,
    MSG_ANS_USER_LOOKUP,
    MSG_ANS_CHAT_BAN_LOOKUP,
    MSG_ANS_CHAT_BAN_ADD,
    MSG_ANS_CHAT_BAN_DEL,
    MSG_ANS_CHAT_BAN_LIST,
    MSG_IMSG_LIST,
    MSG_IMSG_LIST_489,
    MSG_IMSG_BODY,
    MSG_IMSG_RESULT,
    MSG_PARTY_INVITE,
    MSG_PARTY_NOTICE,
    MSG_PARTY_INFO,
    MSG_UI_REQUEST_1,
    MSG_NOTICE_34,
    MSG_DUEL_NOTICE,
    MSG_DUEL_START,
    MSG_PARTY_STATE,
    MSG_PLAYER_REQUEST,
    MSG_UI_REQUEST_10,
    MSG_NOTICE_168,
    MSG_ANS_CHINGU_LIST,
    MSG_UI_REQUEST_11,
    MSG_NOTICE_190,
    MSG_TALK_WINDOW_GONE,
    MSG_UI_REQUEST_12,
    MSG_ANS_CAMPAIGN,
    MSG_ANS_CAMPAIGN_15,
    MSG_ANS_CAMPAIGN2,
    MSG_UI_REQUEST_13,
    MSG_PLAYER_NAME_REQUEST,
    MSG_PARTY_INFO_NAMED,
    MSG_P2P_TRADE,
    MSG_ANS_PSHOP_OPEN,
    MSG_ANS_PSHOP_STATE,
    MSG_ANS_PSHOP_VIEW,
    MSG_PSHOP_SLOT_COUNTS,
    MSG_TRADE_ITEM_LIST,
    MSG_ANS_CASH_TRADE,
    MSG_ANS_CONSIGNMENT_REGISTER,
    MSG_ANS_CONSIGNMENT_LIST,
    MSG_CONSIGNMENT_LIST_NAMED,
    MSG_ANS_CONSIGNMENT_SEARCH,
    MSG_CONSIGNMENT_RESULT,
    MSG_ANS_GAME_INFO,
    MSG_EVENT_SCORE,
    MSG_EVENT_RESULT_215,
    MSG_RANKING_233,
    MSG_EVENT_242,
    MSG_STATE_258,
    MSG_RESULT_285,
    MSG_EVENT_303,
    MSG_REQ_CLIENT_REPORT,
    MSG_CONFIRM_ACTION,
    MSG_EVENT_313,
    MSG_CASINO_OPEN,
    MSG_LOTTO_OPEN,
    MSG_TIMED_NOTICE_ON,
    MSG_TIMED_NOTICE_END,
    MSG_TIMED_NOTICE_STATE,
    MSG_ACTION_REPLY,
    MSG_TIMED_NOTICE_OFF,
    MSG_ANS_ARENA_RANK,
    MSG_PLAY_TIME,
    MSG_GAMBLE_STATE0,
    MSG_GAMBLE_RESULT,
    MSG_BLACKHOLE_LIST,
    MSG_RESULT_436,
    MSG_RESULT_439,
    MSG_ANS_NOTICE_EVENT,
    MSG_ANS_UNIT_LEVEL_RANK,
    MSG_BATTLE_STATE,
    MSG_RANKING_463,
    MSG_ITEM30011_RESULT,
    MSG_DATE_NOTICE,
    MSG_BLACKHOLE_INFO,
    MSG_GAMBLE_STATE1,
    MSG_GAMBLE_STATE2,
    MSG_HALL_OF_FAME,
    MSG_ANS_GUILD_MAKE,
    MSG_ANS_GUILD_RESULT_66,
    MSG_UI_REQUEST_6,
    MSG_GUILD_NOTICE,
    MSG_ANS_GUILD_RESULT_70,
    MSG_ANS_GUILD_INFO,
    MSG_ANS_GUILD_BREAK_INFO,
    MSG_UI_REQUEST_7,
    MSG_ANS_UPLOAD_GUILD_MARK,
    MSG_ANS_REGISTER_GUILD_BOARD_MSG,
    MSG_ANS_READ_GUILD_BOARD_MSG,
    MSG_ANS_DELETE_GUILD_BOARD_MSG,
    MSG_ANS_REGISTER_GUILD_BOARD_MSG_188,
    MSG_GUILD_WAR_NOTICE,
    MSG_ANS_GUILD_RESULT_264,
    MSG_GUILD_NOTICE_283,
    MSG_SIEGE_RESULT,
    MSG_SIEGE_NOTICE_300,
    MSG_NOTICE_318,
    MSG_NOTICE_319,
    MSG_NAME_LIST_367,
    MSG_ANS_CASTLE_TAX,
    MSG_ANS_CASTLE_INFO,
    MSG_NAME_PAIR_384,
    MSG_GUILD_INFO_RESULT,
    MSG_ANS_ITEMOP_SOHWANSU,
    MSG_ANS_ITEMOP_CONVERT,
    MSG_ANS_ITEMOP_SOHWANSU_50,
    MSG_ANS_ITEMOP_COPY,
    MSG_ANS_CARD_TRADE,
    MSG_ANS_MERGE_CARD,
    MSG_ANS_ITEMOP_EXCHANGE,
    MSG_ANS_COPY_JEWEL,
    MSG_ANS_SOHWANSU_TRANSFER,
    MSG_ANS_COPY_RARE,
    MSG_ANS_MERGE_2_JEWEL,
    MSG_ITEM_OBTAINED,
    MSG_ANS_ITEMOP_MAKE,
    MSG_ANS_ITEMOP_RAINBOW,
    MSG_ANS_EXCHANGE_GRADE,
    MSG_ANS_EXCHANGE_RARE_OPTION,
    MSG_ANS_COPY_ITEM_GRADE,
    MSG_ANS_ITEMOP_DAL,
    MSG_ANS_MERGE_RAINBOW,
    MSG_RESULT_153,
    MSG_RESULT_155,
    MSG_RESULT_157,
    MSG_ANS_ITEMOP_SOHWANSU_159,
    MSG_ANS_MAKE500,
    MSG_ANS_MAKE500_TO_400,
    MSG_ANS_SPLIT_CARD,
    MSG_ANS_COPY_SOHWANSU_LEVEL,
    MSG_ANS_ITEMOP_CONVERT_225,
    MSG_ANS_ITEMOP_MAKE_227,
    MSG_ANS_ITEM_EXCHANGE,
    MSG_ITEM_RESULT_241,
    MSG_RESULT_245,
    MSG_ITEM_NOTICE_247,
    MSG_ITEM_NOTICE_253,
    MSG_ANS_ITEMOP_CONVERT_330,
    MSG_ITEM_CHANGE_RESULT,
    MSG_ANS_MERGE_MAGIC_STONE,
    MSG_ANS_MERGE_JUP,
    MSG_ITEM_NOTICE_519,
    MSG_ITEM_EXCHANGE_524,
    MSG_ITEM_EXCHANGE_536,
    MSG_ANS_ITEMOP_SOHWANSU_549,
    2,
    564,
    65535,
};
constexpr size_t kIdCount = sizeof kIds / sizeof kIds[0];

constexpr uint32_t kFuzzItem = 40001;

BCVoMsgThread g_fuzzConn;
std::filesystem::path g_workDir;

// A dispatcher record of the input: selector, settings, body length, body.
std::string Record(uint16_t id, uint8_t settings, const std::string& body) {
  size_t selector = 0;
  while (selector < kIdCount && kIds[selector] != id) ++selector;
  uint16_t n = uint16_t(body.size());
  return std::string{char(selector), char(settings), char(n), char(n >> 8)} + body;
}

// The test server's trade writer (tests/server/serverlib, from the offer's
// tables): a whole own record with a second set and names, and the
// partner's. Empty when python3 or the writer cannot be run.
std::string TradeWriterBytes(const char* expr) {
  const char* root = std::getenv("ORUN_SOURCE_DIR");
  const std::string dir = std::string(root ? root : ".") + "/tests/server";
  const std::string command = "python3 -c \"import sys; sys.path.insert(0, '" + dir +
                              "'); from serverlib import families as f; SB = '00' * 628; print((" + expr +
                              ").hex())\" 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string hex, bytes;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) hex.append(buffer, n);
  pclose(pipe);
  for (size_t i = 0; i + 1 < hex.size() && hex[i] != '\n'; i += 2)
    bytes.push_back(char(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16)));
  return bytes;
}

// Full lists: as many server rows, status rows and characters as a packet
// holds, so the handlers' table limits are reached.
std::vector<std::string> Seeds() {
  WireBuilder login, ticket, status, chars;
  login.U8(0).U32(MAX_SERVER_ROWS + 2);
  ticket.U8(0).U32(MAX_SERVER_ROWS + 2);
  status.U32(MAX_SERVER_ROWS + 2);
  for (int i = 0; i < MAX_SERVER_ROWS + 2; ++i) {
    std::string name = "s" + std::to_string(i);
    login.Counted(name).Counted("10.0.0.1").U32(9000 + uint32_t(i));
    ticket.Counted(name).Counted("10.0.0.1").U32(9000 + uint32_t(i));
  }
  for (int i = 0; i < MAX_SERVER_ROWS + 2; ++i) {
    for (WireBuilder* w : {&login, &ticket, &status}) w->U32(uint32_t(i)).U32(10).U32(i == 3 ? 0x7FFFFFFFu : 0u);
  }
  login.U32(1).U32(2).U32(0).U32(0).U32(0).U32(0);
  chars.U8(0);
  for (int i = 0; i < 12; ++i) {
    chars.U8(1).Counted("char" + std::to_string(i)).U16(1).U16(0).U32(5).U32(6).U16(uint16_t(i)).U16(10).U16(0).U32(0);
  }
  chars.U8(0);
  for (int i = 0; i < 12; ++i) chars.U8(1).Bytes(std::string(8, char(i))).U8(0);
  // The party family: a record of count 200, a full friend list and one
  // over, a gift with a text past its field.
  WireBuilder party, friends, gift;
  party.U8(200);
  for (int i = 0; i < 9; ++i) party.Field(std::string(17, char('A' + i)), 17);
  party.Bytes(std::string(6, '\0')).U16(1).U8(1);
  friends.U8(41);
  for (int i = 0; i < 41; ++i) friends.Field("f" + std::to_string(i), 17);
  for (int i = 0; i < 41; ++i) friends.U8(1).U16(2).U8(3).U16(4);
  gift.Bytes(std::string(21, '\0')).U8(33).Bytes(std::string(47, '\0')).U16(300).Bytes(std::string(300, 'g'));
  std::vector<std::string> partySeeds = {
      Record(MSG_PARTY_INFO, 0x40, party.Body()) + Record(MSG_PARTY_NOTICE, 0x40, std::string(22, '\x03')),
      Record(MSG_ANS_CHINGU_LIST, 0x40, friends.Body()) + Record(MSG_PLAYER_REQUEST, 0, gift.Body()),
  };
  // The event slots: eight entries with the leader ready, then the single
  // form; read by the event application window after each.
  WireBuilder slots;
  slots.U32(1);
  for (int i = 0; i < 8; ++i) slots.U8(1).U32(uint32_t(i & 1)).Field(std::string(17, char('A' + i)), 17);
  partySeeds.push_back(Record(MSG_PARTY_INFO, 0x40, party.Body()) + Record(MSG_BLACKHOLE_LIST, 0x44, slots.Body()) +
                       Record(MSG_BLACKHOLE_INFO, 0x40, ""));
  const std::string ownOffer = TradeWriterBytes(
      "f.trade(0, 0, dict(worn_ids={11: 40001}, counts={0: 3}, attack={0: 450}, grid_items={0: bytes([0x41, 0x9C]) "
      "+ bytes(6)}, grid_counts={0: 2}, money=9, mark=1, second_bag=SB), dict(defence={1: 201}), ('Ann', 'Bob'))");
  const std::string partnerOffer =
      TradeWriterBytes("f.trade(0, 1, dict(grid_counts={3: 5}, grid_attack={3: 350}, money=4))");
  std::vector<std::string> seeds = {
      // Trade offers whole, in a zone, then the window steps.
      Record(MSG_P2P_TRADE, 0x40, ownOffer) + Record(MSG_P2P_TRADE, 0x40, partnerOffer) +
          Record(MSG_P2P_TRADE, 0x40, WireBuilder().U8(0).U8(5).Body()),
      Record(MSG_ANS_LOGIN_458, 1, login.Body()) + Record(MSG_ANS_SERVER_STATUS, 0, status.Body()),
      Record(MSG_ANS_LOGIN_LIST, 1 | (3 << 1), ticket.Body()),
      Record(MSG_ANS_CHAR_LIST, 0, chars.Body()),
      Record(MSG_ANS_RESULT, 0, std::string(1, '\x07')) + Record(564, 0, "abc"),
      // Result and notice bodies whole, in a zone (settings bit 6).
      Record(MSG_RESULT_240, 0x40, WireBuilder().U32(6).U32(61).Body()) +
          Record(MSG_RESULT_302, 0x40, WireBuilder().U32(4).U32(392).Body()) +
          Record(MSG_RESULT_509, 0x40, WireBuilder().U32(0).U32(1).U32(2).Body()),
      Record(MSG_RESULT_174, 0x40, WireBuilder().U8(0).U32(kFuzzItem).U32(3).Body()) +
          Record(MSG_ITEM_NOTICE_228, 0x40 | 0x80, WireBuilder().Field("Kim", 17).U32(kFuzzItem).U16(0).Body()) +
          Record(MSG_NOTICE_222, 0x40 | (4 << 1), WireBuilder().U8(1).U32(kFuzzItem).Body()),
      Record(MSG_VERSUS_RESULT, 0x40,
             WireBuilder().U8(0).U8(3).Bytes("Ann").U8(3).Bytes("Bob").U8(40).Bytes(std::string(40, '\xB0')).Body()) +
          Record(MSG_NOTICE_128, 0x40 | (4 << 1),
                 WireBuilder()
                     .U8(5)
                     .Bytes(std::string(8, 'z'))
                     .Field("One", 17)
                     .Field(std::string(17, '\xB0'), 17)
                     .Body()) +
          Record(MSG_NOTICE_483, 0x40, WireBuilder().U8(7).U8(3).Bytes("Jon").Body()),
      // Chat bodies whole, in a zone: lines with a GM sender and a target,
      // a link line, the chat-ban list and the instant messages.
      Record(MSG_CHAT_LINES, 0x40, WireBuilder().U16(1).U16(0).U8(0x85).Bytes("Gamer").U8(2).Bytes("hi").Body()) +
          Record(MSG_CHAT_LINES_3, 0x40,
                 WireBuilder().U16(1).U16(0).U8(2).Bytes("Bo").U8(3).Bytes("Ann").U8(2).Bytes("yo").Body()) +
          Record(MSG_CHAT_LINK_LINES_452, 0x40,
                 WireBuilder()
                     .U8(1)
                     .U8(3)
                     .Bytes("Ann")
                     .U8(2)
                     .Bytes("Bo")
                     .U8(2)
                     .Bytes("hi")
                     .U16(74)
                     .U8(1)
                     .Bytes(std::string(73, 'k'))
                     .Body()),
      Record(MSG_ANS_CHAT_BAN_ADD, 0x40, WireBuilder().U8(0).Field("Ann", 17).Field("Dee", 17).Body()) +
          Record(MSG_ANS_CHAT_BAN_DEL, 0x40, WireBuilder().U8(0).Field("Ann", 17).Field("Bo", 17).Body()) +
          Record(MSG_ANS_CHAT_BAN_ADD, 0x40, WireBuilder().U8(25).Field("Ann", 17).Field("Eve", 17).Body()) +
          Record(MSG_ANS_CHAT_BAN_LIST, 0x40, WireBuilder().U8(0).Field("Ann", 17).U8(0xff).Field("Fay", 17).Body()),
      Record(MSG_ANS_CHAT_BAN_LIST, 0x40,
             WireBuilder().U8(0).Field("Ann", 17).U8(2).Field("Bo", 17).Field("Cy", 17).Body()) +
          Record(MSG_IMSG_LIST, 0x40,
                 WireBuilder()
                     .U8(0)
                     .U8(1)
                     .U8(1)
                     .U32(7)
                     .U8(3)
                     .Bytes("Dan")
                     .Bytes(std::string(16, 't'))
                     .U8(2)
                     .Bytes("hi")
                     .U8(1)
                     .U8(0)
                     .Body()) +
          Record(MSG_IMSG_BODY, 0x40,
                 WireBuilder()
                     .U8(1)
                     .U8(1)
                     .U32(9)
                     .U8(3)
                     .Bytes("Dan")
                     .Bytes(std::string(16, 'w'))
                     .U8(1)
                     .Bytes("t")
                     .U16(600)
                     .Bytes(std::string(600, 'x'))
                     .U8(0)
                     .Body()),
  };
  seeds.insert(seeds.end(), partySeeds.begin(), partySeeds.end());
  return seeds;
}

// The siege, arena, level-ranking and hall-of-fame windows, open, take what
// the answers left (367, 388, 456, 563) and draw it without a device.
void PollListWindows() {
  static BCGetSiegeInfoPanel siege;
  static BCGetDragonArenaRankPanel arena;
  static BCGetUnitLevelRankPanel level;
  static BCHallOfFameListPanel fame;
  BCRankListPanel* const windows[] = {&siege, &arena, &level, &fame};
  for (BCRankListPanel* window : windows) {
    window->m_bVisible = 1;
    window->Poll();
  }
  MarkHallOfFameReady(&fame);
  fame.Poll();
  fame.ScrollDown();
  siege.ListUp();
}

// The friend list (170) as the friend window copies, orders and draws it,
// scrolled to its end and back.
void DrawFriendWindow() {
  static BCShowChinguInfoPanel* s_friends = nullptr;
  if (!s_friends) {
    s_friends = new BCShowChinguInfoPanel;
    s_friends->Init(nullptr, 0);  // no pictures here: the reads still run
  }
  s_friends->Open();
  s_friends->Poll();
  s_friends->Draw();
  s_friends->ScrollTo(s_friends->m_iCount);
  s_friends->Draw();
  s_friends->ScrollUp();
  s_friends->Close();
}

// The chat-ban answers (542, 544, 546) as their UI events run on the main
// thread for the player "Ann" (the list answer's owner in the seeds): the
// add and remove answers change the list and the list answer merges the
// stored copy; the chat-ban window copies, sorts and draws the result once
// per input (DrawChatBanWindow).
BCVoUnit& ChatBanOwner() {
  static BCVoUnit* s_me = nullptr;
  if (!s_me) {
    s_me = new BCVoUnit;
    s_me->InitFromDef(nullptr);
    std::strcpy(s_me->m_szNickName, "Ann");
  }
  return *s_me;
}
bool g_bChatBanChanged = false;

void ApplyChatBanEvent(const UIEvent& event) {
  if (event.kind != UIE_CHAT_BAN_ADDED && event.kind != UIE_CHAT_BAN_REMOVED && event.kind != UIE_CHAT_BAN_LIST) return;
  g_bcMyUnit.Set(&ChatBanOwner());
  if (event.kind == UIE_CHAT_BAN_ADDED) OnChatBanAddAnswer(event.name1(), event.name2(), int(event.a));
  if (event.kind == UIE_CHAT_BAN_REMOVED) OnChatBanDelAnswer(event.name1(), event.name2(), int(event.a));
  if (event.kind == UIE_CHAT_BAN_LIST && event.a == 0) MergeServerChatBanList();
  g_bcMyUnit.ClearUnit();
  g_bChatBanChanged = true;
}

void DrawChatBanWindow() {
  static BCShowChatBanInfoPanel* s_window = nullptr;
  if (!g_bChatBanChanged) return;
  g_bChatBanChanged = false;
  if (!s_window) {
    s_window = new BCShowChatBanInfoPanel;
    s_window->Init(nullptr, 0);  // no pictures here: the reads still run
  }
  g_bcMyUnit.Set(&ChatBanOwner());
  s_window->Open();
  s_window->Poll();
  s_window->Draw();
  s_window->ScrollDown();
  s_window->SetFirstRow(s_window->m_iCount - CHAT_BAN_VISIBLE_ROWS);
  s_window->Draw();
  s_window->UnbanRow(CHAT_BAN_VISIBLE_ROWS - 1);
  s_window->Close();
  g_bcMyUnit.ClearUnit();
}

// The cash shop's balance answer (122) as its UI event sets it on the main
// thread. The other events are dropped: their actions reach windows this
// target does not make.
void ApplyCashBalanceEvents() {
  UIEvent events[UI_EVENT_QUEUE_SIZE];
  const int n = g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
  for (int i = 0; i < n; ++i) {
    if (events[i].kind == UIE_TEXT400_NOTICE) ApplyCashBalanceAnswer(int(events[i].a), events[i].c);
    ApplyChatBanEvent(events[i]);
  }
}

// Marks and error-log files pile up; the folder starts afresh now and then.
void ResetWorkDir() {
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(g_workDir, ec)) std::filesystem::remove_all(entry.path(), ec);
  std::filesystem::create_directories(g_workDir / "gmark" / "1", ec);
  PlatFlushPathCache();
  // A new connection logs its faults afresh.
  g_fuzzConn.Close();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  // In memory where /dev/shm exists (files written per input).
  char shm[] = "/dev/shm/orun-fuzz-XXXXXX";
  char tmp[] = "/tmp/orun-fuzz-XXXXXX";
  char* pattern = mkdtemp(shm);
  if (pattern == nullptr) pattern = mkdtemp(tmp);
  if (pattern == nullptr) std::abort();
  g_workDir = pattern;
  if (chdir(pattern) != 0) std::abort();
  fuzz::QuietErrorLog();
  // The slot-move traces would drown the fuzzer's own output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  ResetWorkDir();
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_workDir, ec);
  });
  g_iSelectedServer = 0;
  g_aiServerMarkDir[0] = 1;
  // The player's name the list answer's owner is compared with.
  PublishPlayerUnitName("Ann");
  g_bcSelCharMenu.LoadScene();
  RegisterLoginMsgHandlers(GetMsgHandlerTable());
  RegisterChatMsgHandlers(GetMsgHandlerTable());
  RegisterSocialPartyMsgHandlers(GetMsgHandlerTable());
  RegisterSocialGuildMsgHandlers(GetMsgHandlerTable());
  RegisterItemProcessingMsgHandlers(GetMsgHandlerTable());
  RegisterServerEventMsgHandlers(GetMsgHandlerTable());
  RegisterTradeAnswerMsgHandlers(GetMsgHandlerTable());
  RegisterNoticeMsgHandlers(GetMsgHandlerTable());
  RegisterEventMsgHandlers(GetMsgHandlerTable());
  // Texts with line breaks for the split forms, and one named item.
  static const char* const kSplit = "a<BR>b";
  g_bcTextList.Init(2000);
  for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, kSplit);
  auto* def = new BCEquipmentDef(&g_bcVoDefMgr, int(kFuzzItem));
  def->m_iDefId = int(kFuzzItem);
  def->m_pszName = "Sword";
  g_bcVoDefMgr.AddDef(def, kFuzzItem);
  fuzz::StartNullDevice(1024, 768);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Afresh before each input: the error logs never pile up.
  ResetWorkDir();
  std::vector<uint8_t> packet;
  size_t at = 0;
  uint8_t lastSettings = 0;
  int tradeView = -1;
  while (at + 4 <= size) {
    uint16_t id = kIds[data[at] % kIdCount];
    uint8_t settings = data[at + 1];
    size_t length = size_t(data[at + 2] | (data[at + 3] << 8));
    at += 4;
    if (length > size - at) length = size - at;
    g_bLoginFromLoginScreen = settings & 1;
    g_iNationCode = (settings >> 1) % 5;
    g_iNationCodeCopy = (settings & 0x10) ? 2 : 0;
    g_iSelectedServer = (settings & 0x20) ? -1 : 0;
    g_bZoneActive = (settings & 0x40) ? 1 : 0;
    g_iCurrentZone = (settings & 0x80) ? 28 : 3;
    // The connection hands over whole packets only, made contiguous.
    fuzz::FramePacket(packet, id, data + at, length);
    at += length;
    DispatchServerPacket(&g_fuzzConn, packet.data(), int(packet.size()));
    PollListWindows();
    // The talks (190, 191, 194) reach the whisper windows, and the UI
    // events are taken, after every message: the queues stay short.
    fuzz::RouteTalkEvents();
    ApplyCashBalanceEvents();
    if (id == MSG_P2P_TRADE) tradeView = uint8_t(settings ^ length);
    lastSettings = settings;
    FrontEndNetEvent* pEvent;
    while ((pEvent = g_bcSelCharMenu.TakeNetEvent()) != nullptr) g_bcSelCharMenu.FreeNetEvent(pEvent);
  }
  // The windows take and draw what the whole run left, once per input (a
  // draw per message held the target to a hundred inputs a second).
  // The party record (26, 120, 361) and the event slots (427) as the two
  // windows open and draw them.
  fuzz::DrawPartyWindows(lastSettings);
  // The talks as the whisper windows draw, take clicks and keys and close.
  fuzz::DrainTalkWindows(lastSettings);
  DrawFriendWindow();
  DrawChatBanWindow();
  // The guild record, board and opened message (75, 176, 180, 182, 188)
  // as the guild window and its board take and draw them.
  fuzz::DrawGuildWindows(lastSettings);
  // The guild results, the expel answer and the alliance record (64, 66,
  // 70, 77, 264, 379, 381) as the guild's life windows take and draw them.
  fuzz::DrawGuildLifeWindows(lastSettings);
  // The instant-message events (485, 487, 489) as the window opens,
  // closes, changes tabs and draws them.
  fuzz::DrawInstantMsgWindow(lastSettings);
  // The last decoded trade report as the trade window opens and draws it.
  if (tradeView >= 0) fuzz::DrawTradeWindow(uint8_t(tradeView));
  // The lines shown are dropped: nothing drains the chat here. The
  // connection's fault records and the queued window requests go too, so an
  // input leaves what it found (and libFuzzer's leak check, run after every
  // input that allocates more than it frees, stays rare).
  InitChatQueues();
  g_fuzzConn.Close();
  g_bcNetUIEventList.Init();
  return 0;
}

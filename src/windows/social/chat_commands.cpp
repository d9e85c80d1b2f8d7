/*
 * Turns the text after a chat line's first slash into a request to the server, a window opening or
 * a change of a client switch. RunChatCommand splits the text into words and tries the player
 * rows, two single words, the special rows with the table of uniform GM rows, and the developer
 * rows, in that order. The first row that knows the word consumes the line, even when a gate or a
 * missing argument then stops it. The uniform rows fill a zeroed GmCommandRecord; the two item
 * spec rows append a parsed GmItemSpec to theirs.
 */
#include "windows/social/chat_commands.h"

#include <strings.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_groups.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/scene/rain.h"
#include "net/chat_msg_queue.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "rules/key_bindings.h"
#include "rules/player_unit_action.h"
#include "ui/player_menu_actions.h"
#include "ui/text_input_mgr.h"
#include "ui/ui_requests.h"
#include "ui/world_overlay/world_frame_switches.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/social/black_hole_apply_panel.h"
#include "windows/social/chat_ban_requests.h"
#include "windows/social/chat_input.h"
#include "windows/social/emoticons.h"
#include "windows/social/gm_switches.h"
#include "windows/social/player_action_menu.h"

namespace {
constexpr int kGlobalEdition = 4;
constexpr int kConsignmentWindows[] = {78, 79};
constexpr int64_t kDuelRangeSquared = 65536;  // 256 units

// Ids in the text list, not words: the player commands are spelled by the loaded texts, so a
// command whose text is missing or empty cannot be typed.
enum Text {
  kTextPartyInvite = 109,
  kTextChatBan = 110,
  kTextChatUnban = 111,
  kTextNothing = 112,
  kTextGmKeysOn = 115,
  kTextGmKeysOff = 116,
  kTextGuildInvite = 181,
  kTextDuel = 207,
  kTextDuelTooFar = 208,
  kTextDuelLeave = 213,
  kTextRest = 240,
  kTextNameRequest = 529,
  kTextTalk = 556,
  kTextGuildWar = 569,
  kTextGuildWarCommand = 570,
  kTextAllianceInvite = 940,
  kTextTrade = 1180,
  kTextInstantMsg = 1574,
  kTextRefusing = 1618,
};

// A word matches a text only when the text exists.
bool IsText(const char* word, int id) {
  // The check for an empty text matters when the line has no word: an empty word would otherwise
  // equal an empty text and run its row.
  const char* text = g_bcTextList.GetText(id);
  return text && text[0] && strcasecmp(word, text) == 0;
}
bool Is(const char* word, const char* literal) { return strcasecmp(word, literal) == 0; }

bool IsGm(const BCVoUnit* me) { return me && me->m_bGmRights != 0; }

// The zone gate: these zones need the GM flag.
bool ZoneGated(const BCVoUnit* me, std::initializer_list<int> extra = {}) {
  // The flag is tested first, so a game master passes the extra zones as well. For others the
  // party row adds zone 28 and the duel row zone 35 to the four common ones.
  if (IsGm(me)) return false;
  const int zone = g_iCurrentZone;
  if (zone == 26 || zone == 30 || zone == 37 || zone == 38) return true;
  for (int z : extra)
    if (zone == z) return true;
  return false;
}

// The option gate: a player who refuses requests sends none.
bool OptionGated() {
  // Only the low byte of the option counts here. The refusal line is printed as part of the test,
  // and callers place this gate first, so the player sees the reason even in a gated zone or
  // without a name.
  if ((g_clientOptions.m_iRefuseRequests & 0xFF) == 0) return false;
  AddSystemChatMsg(TextOf(kTextRefusing));
  return true;
}

int32_t Number(const char* word) { return int32_t(std::strtol(word, nullptr, 10)); }
int64_t Number64(const char* word) { return std::strtoll(word, nullptr, 10); }

void PutName(char* field, const char* name) { PutNameField(reinterpret_cast<uint8_t*>(field), name); }

GmCommandRecord NewRecord(int code, const BCVoUnit* me) {
  GmCommandRecord record;
  std::memset(&record, 0, sizeof record);
  record.iCode = code;
  record.iUnitId = me ? me->m_iServerId : 0;
  return record;
}
void Put64(GmCommandRecord* record, int64_t value) {
  // Splits the value over both int fields, low half first; the unsigned copy keeps the shift free
  // of sign extension. 5000000000 becomes iValue1 = 705032704 and iValue2 = 1, and -1 sets both
  // fields to -1.
  const uint64_t bits = uint64_t(value);
  record->iValue1 = int32_t(uint32_t(bits));
  record->iValue2 = int32_t(uint32_t(bits >> 32));
}
int SendRecord(const GmCommandRecord& record, uint16_t msg = MSG_GM_COMMAND) {
  return SendRequestBody(msg, &record, sizeof record);
}

// The rate words: "1", "2", "3" and "1.0" to "3.0" in tenths give the value
// times 100; -1 for anything else. The matching is by the words, never by a
// floating-point parse.
int RateOf(const char* word, bool halvesOnly) {
  // Builds each allowed spelling and compares it: 15 becomes "1.5" and returns 150, while "1.50"
  // and "4" match nothing. Whole values are also tried without the point, so "2" and "2.0" both
  // return 200.
  for (int tenths = 10; tenths <= 30; ++tenths) {
    if (halvesOnly && tenths % 5 != 0) continue;
    char text[8];
    std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
    if (std::strcmp(word, text) == 0) return tenths * 10;
    if (tenths % 10 == 0) {
      std::snprintf(text, sizeof text, "%d", tenths / 10);
      if (std::strcmp(word, text) == 0) return tenths * 10;
    }
  }
  return -1;
}

// The index is the value sent, not the place in the array: "cry" is the 24th entry but sends 100.
const struct RareOption {
  const char* name;
  int index;
} kRareOptions[] = {{"hitp", 0},  {"ac", 1},    {"lv", 2},    {"str", 3},   {"wis", 4},   {"con", 5},
                    {"int", 6},   {"dex", 7},   {"spd", 8},   {"cri", 9},   {"acr", 10},  {"avo", 11},
                    {"hp", 12},   {"mp", 13},   {"big", 14},  {"sm", 15},   {"sang", 16}, {"musa", 17},
                    {"ingo", 18}, {"masa", 19}, {"unde", 20}, {"jung", 21}, {"luck", 22}, {"cry", 100}};

// The GM rows of one pattern: which word fills which field.
enum Field : uint8_t { kNone, kW2, kW3, kW4, kW5, kOne, kRate };
// kOne has a meaning for value2 only and kRate for value1 only; RunGmRow handles both before it
// asks Words::Of, which would return an empty word for them. The need flags mark words without
// which the row sends nothing.
struct GmRow {
  const char* word;
  int code;
  Field value1;
  bool wide;  // value1 is a 64-bit value over +12 and +16
  // Stays kNone in a wide row, because Put64 already fills iValue2 with the high half and RunGmRow
  // writes value2 afterwards.
  Field value2;
  Field name1;
  Field name2;
  bool needW2, needW3, needW4;
};
// "//gm_moveuser 3 7 a b" sends code 1 with iValue1 3, iValue2 7, szName1 "a" and szName2 "b".
// "//gm_level 50" sends code 18 with iValue1 50, iValue2 0 and an empty szName2, since none of its
// words is required.
const GmRow kGmRows[] = {
    {"//gm_money", 19, kW2, false, kNone, kNone, kW3, true, false, false},
    {"//gm_bmoney", 41, kW2, true, kNone, kNone, kW3, true, false, false},
    {"//gm_set_money", 52, kW2, true, kNone, kNone, kW3, true, false, false},
    {"//gm_level", 18, kW2, false, kW3, kNone, kW4, false, false, false},
    {"//gm_u_expa", 45, kW2, true, kNone, kNone, kNone, false, false, false},
    {"//gm_u_expr", 44, kW2, true, kNone, kNone, kNone, false, false, false},
    {"//gm_s_expa", 47, kW2, true, kNone, kNone, kNone, false, false, false},
    {"//gm_s_expr", 46, kW2, true, kNone, kNone, kNone, false, false, false},
    {"//gm_slevel", 17, kW2, false, kW3, kNone, kW4, false, false, false},
    {"//gm_powerup", 16, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_pcbang", 53, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_onekill", 48, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_gmon", 22, kNone, false, kNone, kNone, kW2, false, false, false},
    {"//gm_gmoff", 23, kNone, false, kNone, kNone, kW2, false, false, false},
    {"//gm_visible", 25, kNone, false, kNone, kNone, kW2, false, false, false},
    {"//gm_invisible", 24, kNone, false, kNone, kNone, kW2, false, false, false},
    {"//gm_killcount", 15, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_bkillcount", 26, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_pkcount", 14, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_bfcount", 31, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_normaluser", 12, kNone, false, kNone, kNone, kW2, false, false, false},
    {"//gm_getsiege", 43, kNone, false, kNone, kNone, kNone, false, false, false},
    {"//gm_setsiege", 42, kNone, false, kNone, kNone, kNone, false, false, false},
    {"//gm_resetstat", 11, kNone, false, kNone, kNone, kW2, false, false, false},
    {"//gm_move", 0, kW2, false, kW3, kNone, kW4, true, true, false},
    {"//gm_bmove", 28, kW2, false, kNone, kNone, kW4, true, false, false},
    {"//gm_hmove", 40, kW2, false, kNone, kNone, kW4, true, false, false},
    {"//gm_moveuser", 1, kW2, false, kW3, kW4, kW5, true, true, true},
    {"//gm_cmove", 36, kNone, false, kNone, kW2, kW3, true, false, false},
    {"//gm_gver", 37, kNone, false, kNone, kW2, kW3, true, false, false},
    {"//gm_gdll", 38, kNone, false, kNone, kW2, kW3, true, false, false},
    {"//gm_lowitem", 4, kW2, false, kNone, kNone, kW3, true, false, false},
    {"//gm_bmon", 39, kW2, false, kOne, kNone, kW3, true, false, false},
    {"//gm_sohwan", 29, kW2, false, kOne, kNone, kW3, true, false, false},
    {"//gm_date", 27, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_buf_time", 58, kW2, false, kW3, kNone, kW3, false, false, false},
    {"//gm_bdate", 49, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_igrade", 21, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_igrade_e", 54, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_endu", 30, kW2, false, kNone, kNone, kW3, false, false, false},
    {"//gm_event_exp", 6, kRate, false, kNone, kNone, kW3, false, false, false},
    {"//gm_event_exp_o", 33, kRate, false, kNone, kNone, kW3, false, false, false},
    {"//gm_drop", 7, kRate, false, kNone, kNone, kW3, false, false, false},
    {"//gm_drop_o", 34, kRate, false, kNone, kNone, kW3, false, false, false},
    {"//gm_mdrop", 32, kRate, false, kNone, kNone, kW3, false, false, false},
    {"//gm_mdrop_o", 35, kRate, false, kNone, kNone, kW3, false, false, false},
    {"//gm_einfo", 9, kNone, false, kNone, kNone, kW2, false, false, false},
    {"//gm_ip", 10, kNone, false, kNone, kW2, kW3, false, false, false},
    {"//gm_user_exist", 50, kNone, false, kNone, kW2, kNone, false, false, false},
};

// The refusal line of a rate row's bad value.
const char* RateRefusal(int code) {
  if (code == 6 || code == 33) return "INVALID EXP INPUT";
  if (code == 7 || code == 34) return "INVALID DROP INPUT";
  return "INVALID MDROP INPUT";
}

struct Words {
  char w[6][CHAT_COMMAND_WORD_SIZE];  // w[1] .. w[5]
  // The first two words joined by one blank, which lets a two-word text match whatever number of
  // blanks was typed between them.
  std::string pair;
  // Points into the caller's line rather than a copy, so a Words object must not outlive it.
  const char* rest;
  const char* Of(Field f) const {
    switch (f) {
      case kW2: return w[2];
      case kW3: return w[3];
      case kW4: return w[4];
      case kW5: return w[5];
      default: return "";
    }
  }
};

// Returns 1 on every path: the word was recognised, so RunChatCommand must not try further tables.
// Without an own unit or a required word nothing is sent and nothing is printed.
int RunGmRow(const GmRow& row, const Words& words, const BCVoUnit* me) {
  if (!me) return 1;
  if ((row.needW2 && !words.w[2][0]) || (row.needW3 && !words.w[3][0]) || (row.needW4 && !words.w[4][0])) return 1;
  GmCommandRecord record = NewRecord(row.code, me);
  if (row.value1 == kRate) {
    const int rate = RateOf(words.w[2], row.code == 35);
    if (rate < 0) {
      AddSystemChatMsg(RateRefusal(row.code));
      return 1;
    }
    record.iValue1 = rate;
  } else if (row.value1 != kNone) {
    if (row.wide)
      Put64(&record, Number64(words.Of(row.value1)));
    else
      record.iValue1 = Number(words.Of(row.value1));
  }
  if (row.value2 == kOne)
    record.iValue2 = 1;
  else if (row.value2 != kNone)
    record.iValue2 = Number(words.Of(row.value2));
  if (row.name1 != kNone) PutName(record.szName1, words.Of(row.name1));
  if (row.name2 != kNone) PutName(record.szName2, words.Of(row.name2));
  SendRecord(record);
  return 1;
}

int SendGesture(const BCVoUnit* me, uint32_t gesture) {
  if (g_iCurrentZone == 26 && !IsGm(me)) return 1;
  SendPlayerUnitAction(GESTURE_ACTION, gesture, 1);
  return 1;
}

// The duel word: the named player within 256 units, else text 208.
int RunDuelWord(const Words& words, BCVoUnit* me) {
  if (OptionGated() || ZoneGated(me, {35})) return 1;
  // With nation code 4 the name is the third word, which leaves the second to a two-word command
  // text matched through Words::pair.
  const char* name = g_iNationCode == kGlobalEdition ? words.w[3] : words.w[2];
  if (!name[0]) return 1;
  BCVoUnit* other = g_bcInstMgr.FindByName(name);
  if (other && me) {
    // Only x and z enter the distance. Offsets of 200 and 150 give 62500, within 65536, so the
    // request goes out; 200 and 200 give 80000 and print the refusal.
    const double dx = double(other->m_vPos.x) - double(me->m_vPos.x);
    const double dz = double(other->m_vPos.z) - double(me->m_vPos.z);
    if (dx * dx + dz * dz <= double(kDuelRangeSquared)) {
      SendDuelRequest(name);
      return 1;
    }
  }
  // Also reached when no unit of that name is found or the own unit is missing, so an unknown name
  // reads as too far away.
  char line[512];
  std::snprintf(line, sizeof line, "%s%s", name, TextOf(kTextDuelTooFar));
  AddSystemChatMsg(line);
  return 1;
}

// The player rows; -1 when the word is none of theirs.
int RunPlayerRow(const Words& words, BCVoUnit* me) {
  // The rows are tried top to bottom, so if two texts are spelled alike the upper one wins. Each
  // match returns 1 whether or not its gates let the request through.
  const char* w1 = words.w[1];
  const char* name = words.w[2];
  if (IsText(w1, kTextPartyInvite)) {
    if (OptionGated() || ZoneGated(me, {28}) || !name[0]) return 1;
    SendPartyInvite(name);
    return 1;
  }
  if (IsText(w1, kTextGuildInvite)) {
    if (OptionGated() || !name[0]) return 1;
    g_bcUI.PostUIEventText(UIE_CONFIRM_NAME1752, name);
    return 1;
  }
  if (IsText(w1, kTextTrade)) {
    if (OptionGated() || !name[0]) return 1;
    if (!IsGm(me)) {
      if (ZoneGated(me)) return 1;
      for (int window : kConsignmentWindows)
        if (g_bcUI.IsPanelVisible(window)) return 1;
    }
    AskTrade(name);
    return 1;
  }
  if (IsText(w1, kTextAllianceInvite)) {
    if (OptionGated() || ZoneGated(me) || !name[0]) return 1;
    SendYonhabInvite(name);
    return 1;
  }
  if (IsText(w1, kTextNameRequest)) {
    if (OptionGated() || ZoneGated(me) || !name[0]) return 1;
    SendPlayerNameRequest(name);
    return 1;
  }
  if (IsText(w1, kTextTalk)) {
    if (OptionGated() || ZoneGated(me) || !name[0]) return 1;
    SendPlayerRequest189(name);
    return 1;
  }
  if (IsText(w1, kTextGuildWar)) {
    if (ZoneGated(me) || !name[0]) return 1;
    g_bcUI.OpenRequestGuildWarPanel(name);
    return 1;
  }
  if (IsText(w1, kTextGuildWarCommand)) {
    if (ZoneGated(me)) return 1;
    SendGuildCommand197();
    return 1;
  }
  if (IsText(w1, kTextChatBan)) {
    if (name[0]) RequestChatBan(name);
    return 1;
  }
  if (IsText(w1, kTextChatUnban)) {
    if (name[0]) RequestChatUnban(name);
    return 1;
  }
  // A recognised word that does nothing; returning 1 keeps the later tables from seeing it.
  if (IsText(w1, kTextNothing)) return 1;
  // The pair always holds the second word or a trailing blank, so a one-word text can match only
  // through w1.
  if (IsText(w1, kTextDuel) || IsText(words.pair.c_str(), kTextDuel)) return RunDuelWord(words, me);
  // Compared with the whole untouched text as well, so a command text of several words matches
  // only when typed with the same blanks and nothing after it.
  if (IsText(w1, kTextDuelLeave) || IsText(words.rest, kTextDuelLeave)) {
    SendMsg82WithOwnName();
    return 1;
  }
  for (int g = 0; g < GESTURE_WORD_COUNT; ++g)
    if (IsText(w1, g_gestureWords[g].iTextId)) return SendGesture(me, uint32_t(g_gestureWords[g].iGesture));
  if (IsText(w1, kTextRest)) {
    if (g_iCurrentZone == 26 && !IsGm(me)) return 1;
    SendAction1010();
    return 1;
  }
  if (IsText(w1, kTextInstantMsg)) {
    if (IsZone37Or38(g_iCurrentZone) || !name[0]) return 1;
    g_bcUI.OpenInstantMsgInput(name);
    return 1;
  }
  return -1;
}

int ChatBufferExpanded() { return g_pChatInput ? g_pChatInput->m_bExpanded : 0; }

int SendItemSpec(const Words& words, const BCVoUnit* me, int second) {
  if (!ChatBufferExpanded()) {
    AddSystemChatMsg("Expand Chat Buffer!!!");
    return 1;
  }
  GmItemSpec spec;
  // The parser has already echoed what it read; an id that is neither an item nor a body component
  // stops here and sends nothing.
  if (!ParseGmItemSpec(words.w[2], &spec)) return 1;
  GmCommandRecord record = NewRecord(51, me);
  record.iValue2 = second;
  // The body is the 66-byte record followed directly by the 71-byte spec, 137 bytes in one
  // message. The spec comes from one word, so it cannot hold blanks, and anything past 255 bytes
  // was cut.
  uint8_t body[GM_COMMAND_RECORD_SIZE + GM_ITEM_SPEC_SIZE];
  std::memcpy(body, &record, sizeof record);
  std::memcpy(body + sizeof record, &spec, sizeof spec);
  SendRequestBody(MSG_GM_COMMAND, body, sizeof body);
  return 1;
}

// The special literal rows; -1 when the word is none of theirs.
int RunSpecialRow(const Words& words, BCVoUnit* me) {
  const char* w1 = words.w[1];
  const char* w2 = words.w[2];
  const char* w3 = words.w[3];
  if (Is(w1, "//gm_jewel")) {
    g_bJewelEnabled = !g_bJewelEnabled;
    AddSystemChatMsg(g_bJewelEnabled ? "JEWEL ENABLE" : "JEWEL DISABLE");
    return 1;
  }
  if (Is(w1, "//gm_poweruser")) {
    GmCommandRecord record = NewRecord(12, me);
    PutName(record.szName2, w2);
    SendRecord(record);
    // Only a game master's client skips the item windows' confirmations.
    if (IsGm(me)) g_bGmPowerUser = 1;
    return 1;
  }
  if (Is(w1, "//gm_imagae")) {
    SendAction8027(Number(w2));
    return 1;
  }
  if (Is(w1, "//gm_ecb")) {
    g_bcUI.PostUIEventKind(UIE_CHAT_BUFFER_EXPAND);
    return 1;
  }
  if (Is(w1, "//gm_cbi")) {
    char line[64];
    std::snprintf(line, sizeof line, "Chat Buffer Info[%d]", ChatBufferExpanded());
    AddSystemChatMsg(line);
    return 1;
  }
  if (Is(w1, "//gm_mi")) return SendItemSpec(words, me, 0);
  if (Is(w1, "//gm_si")) return SendItemSpec(words, me, 1);
  if (Is(w1, "//gm_kick")) {
    // The own unit is required although the record goes out with code 0 and unit id 0. Only the
    // two names carry data, and the message number tells this request from "//gm_move", whose code
    // is also 0.
    if (!me || !w2[0]) return 1;
    GmCommandRecord record = NewRecord(0, nullptr);
    PutName(record.szName1, w2);
    PutName(record.szName2, w3);
    SendRecord(record, MSG_GM_KICK);
    return 1;
  }
  if (Is(w1, "//gm_blackhole")) {
    SendBlackHoleGmStart();
    return 1;
  }
  if (Is(w1, "//gm_chat_ban")) {
    uint8_t body[GM_NAME_FIELD];
    PutNameField(body, w2);
    SendRequestBody(MSG_GM_CHAT_BAN, body, sizeof body);
    return 1;
  }
  if (Is(w1, "//gm_db_reload_pcbangip")) {
    SendRecord(NewRecord(56, nullptr));
    AddSystemChatMsg("PC Bang IP Reload");
    return 1;
  }
  if (Is(w1, "//gm_etime")) {
    // The whole word is compared, so "10" is refused, and after this test the first character
    // alone decides the value.
    if (std::strcmp(w2, "0") != 0 && std::strcmp(w2, "1") != 0) {
      AddSystemChatMsg("INVALID EVENT TIME TYPE");
      return 1;
    }
    GmCommandRecord record = NewRecord(8, me);
    record.iValue1 = w2[0] == '1' ? 1 : 0;
    PutName(record.szName2, w3);
    SendRecord(record);
    return 1;
  }
  const bool rare = Is(w1, "//gm_rare");
  if (rare || Is(w1, "//gm_rare_e")) {
    if (!me || !w2[0]) return 1;
    // Finds the option by name, ignoring case: "//gm_rare str 5 bob" sends code 20 with iValue1 3,
    // iValue2 5 and szName2 "bob". An unknown option falls out of the loop and is consumed without
    // a message.
    for (const RareOption& option : kRareOptions) {
      if (!Is(w2, option.name)) continue;
      GmCommandRecord record = NewRecord(rare ? 20 : 55, me);
      record.iValue1 = option.index;
      record.iValue2 = Number(w3);
      PutName(record.szName2, words.w[4]);
      SendRecord(record);
      return 1;
    }
    return 1;
  }
  const bool item = Is(w1, "//gm_item");
  if (item || Is(w1, "//gm_item_s")) {
    if (!me || !w2[0]) return 1;
    GmCommandRecord record = NewRecord(5, me);
    record.iValue1 = Number(w2);
    // Without a third word the number is 1: "//gm_item 500" sends iValue1 500, iValue2 1 and
    // iValue3 -1, while "//gm_item_s 500" sends 0 in iValue3.
    record.iValue2 = w3[0] ? Number(w3) : 1;
    record.iValue3 = item ? -1 : 0;
    PutName(record.szName2, w3);
    SendRecord(record);
    return 1;
  }
  static const struct {
    const char* word;
    int value;
  } kAutoRows[] = {{"//gm_s_auto_on", 1}, {"//gm_s_auto_off", 0}, {"//gm_s_auto_info", 2}};
  for (const auto& row : kAutoRows) {
    if (!Is(w1, row.word)) continue;
    GmCommandRecord record = NewRecord(57, me);
    record.iValue1 = row.value;
    PutName(record.szName2, w3);
    SendRecord(record);
    return 1;
  }
  for (const GmRow& row : kGmRows)
    if (Is(w1, row.word)) return RunGmRow(row, words, me);
  return -1;
}

// The developer rows: client-side switches only; -1 when none matched.
int RunDeveloperRow(const char* w1) {
  static const struct {
    const char* word;
    int time;
    const char* line;
  } kDayRows[] = {{"//day_noon", 1, "DAY NOON"},
                  {"//day_night", 2, "DAY NIGHT"},
                  {"//day_midnight", 3, "DAY MIDNIGHT"},
                  {"//day_afternoon", 4, "DAY AFTERNOON"},
                  {"//day_server", 0, "DAY SERVER"}};
  // The stored number comes from the row, not from its position: "//day_server" is last and stores
  // 0.
  for (const auto& row : kDayRows) {
    if (!Is(w1, row.word)) continue;
    g_iForcedDayTime = row.time;
    AddSystemChatMsg(row.line);
    return 1;
  }
  if (Is(w1, "//start_rain")) {
    StartRain();
    return 1;
  }
  if (Is(w1, "//stop_rain")) {
    StopRain();
    return 1;
  }
  if (Is(w1, "//gamma_edit")) {
    g_bGammaEdit = !g_bGammaEdit;
    AddSystemChatMsg(g_bGammaEdit ? "GAMMA EDIT ENABLE" : "GAMMA EDIT DISABLE");
    return 1;
  }
  if (Is(w1, "//gamma_old")) {
    EmptyHook();
    AddSystemChatMsg("GAMMA OLD");
    return 1;
  }
  if (Is(w1, "//gamma_new")) {
    EmptyHook();
    AddSystemChatMsg("GAMMA NEW");
    return 1;
  }
  if (Is(w1, "//draw_onlyterrain")) {
    g_bDrawOnlyTerrain = !g_bDrawOnlyTerrain;
    return 1;
  }
  return -1;
}

// Copies one word (up to a blank) cut to 255 bytes on a character boundary;
// returns the position after it.
const char* TakeWord(const char* p, char* out) {
  while (*p == ' ') ++p;
  const char* start = p;
  while (*p && *p != ' ') ++p;
  // The full word is skipped even when the copy is cut, so the tail of an overlong word does not
  // become the next word. At the end of the line p stays on the NUL and the remaining words come
  // out empty.
  std::string word(start, size_t(p - start));
  SafeCopyDbcs(out, word.c_str(), CHAT_COMMAND_WORD_SIZE - 1);
  return p;
}

// The number before the first comma, the one between the first and the
// second comma, and the value of ",KEY[" up to the next "]".
int64_t SpecFirstNumber(const char* spec) { return std::strtoll(spec, nullptr, 10); }
// Without a comma there is no second number: the default stays.
int64_t SpecSecondNumber(const char* spec, int64_t absent) {
  // The default covers a missing comma only: "500" keeps 1, "500,3,Hu[7]" gives 3, and "500,Hu[7]"
  // gives 0 because no digits follow the comma.
  const char* comma = std::strchr(spec, ',');
  return comma ? std::strtoll(comma + 1, nullptr, 10) : absent;
}
int64_t SpecValue(const char* spec, const char* key) {
  char pattern[8];
  // The leading comma anchors the key at the start of an entry, so "Hu" is found in ",Hu[12]" and
  // not inside a longer name.
  std::snprintf(pattern, sizeof pattern, ",%s[", key);
  const size_t n = std::strlen(pattern);
  for (const char* p = spec; *p; ++p) {
    // The comparison ignores case, so two keys must differ by more than case; the first occurrence
    // wins and later duplicates are not read.
    if (strncasecmp(p, pattern, n) != 0) continue;
    const char* value = p + n;
    const char* end = std::strchr(value, ']');
    // A value without its closing bracket counts as 0, the same as an absent key.
    if (!end) return 0;
    return std::strtoll(std::string(value, size_t(end - value)).c_str(), nullptr, 10);
  }
  return 0;
}
}  // namespace

void SplitChatCommand(const char* line, char* w1, char* w2, char* w3, char* w4, char* w5) {
  char* words[5] = {w1, w2, w3, w4, w5};
  const char* p = line ? line : "";
  for (char* word : words) p = TakeWord(p, word);
}

int ParseGmItemSpec(const char* spec, GmItemSpec* out) {
  std::memset(out, 0, sizeof *out);
  out->iSecond = 1;
  if (!spec) spec = "";
  out->iItemId = int32_t(SpecFirstNumber(spec));
  out->iSecond = int32_t(SpecSecondNumber(spec, out->iSecond));
  // The two arrays run in parallel: the position of a key selects the field it fills.
  int32_t* wide[] = {&out->iHu, &out->iAu, &out->iLu, &out->iCh, &out->iCa};
  static const char* const kWideKeys[] = {"Hu", "Au", "Lu", "Ch", "Ca"};
  for (int i = 0; i < 5; ++i) *wide[i] = int32_t(SpecValue(spec, kWideKeys[i]));
  static const char* const kStatKeys[20] = {"St", "Ws", "Co", "In", "De", "Sp", "Cr", "Ar", "Av", "Hp",
                                            "Mp", "Bg", "Sm", "Sa", "Ms", "Ig", "Ma", "Un", "Jr", "Lk"};
  // The key order is the byte order of abyStats and also that of the echo below, so all three
  // change together. A value keeps its low byte only: St[300] is stored as 44.
  for (int i = 0; i < 20; ++i) out->abyStats[i] = uint8_t(SpecValue(spec, kStatKeys[i]));
  out->iSI = int32_t(SpecValue(spec, "SI"));
  out->iSL = int32_t(SpecValue(spec, "SL"));
  out->iSE = SpecValue(spec, "SE");
  out->iIL = int32_t(SpecValue(spec, "IL"));
  const uint8_t* s = out->abyStats;
  const int64_t se = out->iSE;
  char line[1024];
  std::snprintf(line, sizeof line,
                "Id[%d,%d]Hu[%d]Au[%d]Lu[%d],Ch[%d],Ca[%d],St[%d],Ws[%d],Co[%d],In[%d],De[%d],Sp[%d],Cr[%d],Ar[%d],"
                "Av[%d],Hp[%d],Mp[%d],Bg[%d],Sm[%d],Sa[%d],Ms[%d],Ig[%d],Ma[%d],Un[%d],Jr[%d],Lk[%d],SI[%d],SL[%d],"
                "SE[%" PRId64 "],IL[%d]",
                int(out->iItemId), int(out->iSecond), int(out->iHu), int(out->iAu), int(out->iLu), int(out->iCh),
                int(out->iCa), s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12], s[13],
                s[14], s[15], s[16], s[17], s[18], s[19], int(out->iSI), int(out->iSL), se, int(out->iIL));
  AddSystemChatMsg(line);
  return IsItemDefId(out->iItemId) || IsBodyCompoDefId(out->iItemId) ? 1 : 0;
}

int SendAction8027(int value) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (IsZone37Or38(g_iCurrentZone) || (value != 0 && value != 1) || !IsGm(me)) return 0;
  return SendPlayerUnitAction(GM_IMAGE_ACTION, uint32_t(value), 255) ? 1 : 0;
}

int RunChatCommand(const char* rest) {
  if (!rest) return 0;
  Words words;
  SplitChatCommand(rest, words.w[1], words.w[2], words.w[3], words.w[4], words.w[5]);
  words.pair = std::string(words.w[1]) + " " + words.w[2];
  words.rest = rest;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  // A result of 0 or more means a row took the word. The player texts come first, so a text
  // spelled like a later literal hides that literal.
  if (RunPlayerRow(words, me) >= 0) return 1;
  const char* w1 = words.w[1];
  // OnChatEnter removes one slash before the call, so the words here with two slashes are typed
  // with three, as in "///gm_useall".
  if (Is(w1, "//endless_oorun")) {
    SendRequestBody(MSG_ENDLESS_REQUEST, nullptr, 0);
    return 1;
  }
  if (Is(w1, "//gm_useall")) {
    g_bGmMode = !g_bGmMode;
    AddSystemChatMsg(TextOf(g_bGmMode ? kTextGmKeysOn : kTextGmKeysOff));
    return 1;
  }
  if (RunSpecialRow(words, me) >= 0) return 1;
  if (RunDeveloperRow(w1) >= 0) return 1;
  return 0;
}

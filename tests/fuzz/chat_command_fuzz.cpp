// Feeds the chat line's commands under ASan and UBSan: the word splitter,
// the GM item-spec parser and the row dispatch with its sends. Each input
// is a settings byte (zone, GM flag, edition, refusal option, expanded
// buffer) and then lines split at '\n', each run as the rest of a slash
// line. The packets each line sends are read back from a loopback peer up
// to a keep-alive marker, and every one must be a request the table makes
// with its body's size.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "app/status_requests.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "frontend/login_requests.h"
#include "fuzz/fuzz_support.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "net/wire_format.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "support/loopback_peer.h"
#include "ui/text_input_mgr.h"
#include "windows/social/chat_ban_requests.h"
#include "windows/social/chat_commands.h"
#include "windows/social/chat_input.h"
#include "windows/social/gm_switches.h"
#include "windows/social/player_action_menu.h"

namespace {
constexpr int kNoWorker = 2;
constexpr int kKeepAlive = 353;
const int kZones[] = {3, 26, 28, 30, 35, 37, 38};

LoopbackPeer* g_peer = nullptr;
BCVoUnit* g_me = nullptr;
uint32_t g_now = 100000;

std::vector<std::string> Seeds() {
  return {
      std::string("\x01") + "//gm_money 500 bob\n//gm_event_exp 2.5 x\nparty Bob",
      std::string("\x41") + "//gm_mi 40001,2,Hu[3],SE[99999999999],Lk[300]\n//gm_si 30002",
      std::string("\x02") + "duel Bob\nclap\nrest\n//gm_rare cry 3 x\n//gm_kick a b",
      std::string("\x07") + "//day_noon\n//gamma_edit\n//gm_useall\n//gm_jewel\n//gm_poweruser q",
      std::string("\x00") + "ban Bob\nunban Bob\nban Hero\nwho",
  };
}

// The body size each request of the table has; -1 for an id it never sends.
int BodySize(int id, size_t size) {
  switch (id) {
    case MSG_GM_COMMAND: return size == GM_COMMAND_RECORD_SIZE + GM_ITEM_SPEC_SIZE ? int(size) : GM_COMMAND_RECORD_SIZE;
    case MSG_GM_KICK: return GM_COMMAND_RECORD_SIZE;
    case MSG_ENDLESS_REQUEST: return 0;
    case MSG_GM_CHAT_BAN: return GM_NAME_FIELD;
    // The player's own ban and unban of a name.
    case MSG_REQ_CHAT_BAN_ADD:
    case MSG_REQ_CHAT_BAN_DEL: return CHAT_BAN_REQUEST_BODY_SIZE;
    case MSG_DUEL_REQUEST: return DUEL_REQUEST_BODY_SIZE;
    case 201: return 37;  // gestures, rest and the image action
    case 24: return 46;   // party invitation
    case 82: return 17;   // leaving the match
    case 189: return 42;  // talk
    case 347:
    case 167: return 42;  // name request
    case 67: return 62;   // guild invitation
    case 282: return 62;  // alliance invitation
    case 197: return 0;   // the guild-war command
    default: return -1;
  }
}

// Reads what the line sent up to the marker.
void CheckSent() {
  SendKeepAlive();
  for (;;) {
    uint8_t header[PACKET_HEADER_SIZE];
    if (!g_peer->RecvAll(header, sizeof header, 2000)) std::abort();
    const int length = header[0] | (header[1] << 8);
    const int id = header[2] | (header[3] << 8);
    std::string rest(size_t(length), '\0');
    if (length > 0 && !g_peer->RecvAll(rest.data(), rest.size(), 2000)) std::abort();
    if (id == kKeepAlive) return;
    const size_t body = size_t(length - CLIENT_TRAILER_SIZE);
    const int expected = BodySize(id, body);
    if (expected < 0 || size_t(expected) != body) {
      std::fprintf(stderr, "message %d with a body of %zu bytes\n", id, body);
      std::abort();
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::EnterWorkDir();
  g_bcTextList.Init(2000);
  static const struct {
    int id;
    const char* text;
  } kTexts[] = {{109, "party"}, {110, "ban"},   {111, "unban"}, {112, "nop"},      {181, "guild"},  {207, "duel"},
                {208, "far"},   {213, "leave"}, {234, "smile"}, {236, "clap"},     {240, "rest"},   {529, "who"},
                {556, "talk"},  {569, "war"},   {570, "war2"},  {940, "ally"},     {1180, "trade"}, {1574, "im"},
                {1840, "wait"}, {115, "on"},    {116, "off"},   {1618, "refusing"}};
  for (const auto& t : kTexts) g_bcTextList.Insert(t.id, t.text);
  InitChatQueues();
  g_bZoneActive = 1;
  g_clientOptions.SetDefaults();
  g_bcInstMgr.Init();
  g_me = new BCVoUnit;
  g_me->m_unitPD = new BSUnitPD;
  g_me->SetNickName("Hero");
  g_me->m_iServerId = 77;
  g_bcMyUnit.Set(g_me);
  // The other player lives as long as the process; the registry only
  // names it.
  static BCVoUnit other;
  other.m_iDefId = 10000;
  other.SetNickName("Bob");
  g_bcInstMgr.Add(&other);
  g_pChatInput = new TextInputMgr(CHAT_INPUT_MAX_LENGTH, 0, 0, nullptr, nullptr, nullptr);
  g_peer = new LoopbackPeer;
  if (!g_peer->Listen() || !g_bcMsgThread.Create(NET_SEND_RING_SIZE, 65536, 1) ||
      !g_bcMsgThread.Connect("127.0.0.1", g_peer->m_iPort, kNoWorker) || !g_peer->Accept(2000))
    std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t settings = data[0];
  g_iCurrentZone = kZones[(settings >> 4) % (sizeof kZones / sizeof kZones[0])];
  g_me->m_bGmRights = settings & 1;
  g_iNationCode = (settings >> 1) & 1 ? 4 : ((settings >> 2) & 1 ? 3 : 0);
  g_pChatInput->m_bExpanded = (settings >> 6) & 1;
  g_clientOptions.m_iRefuseRequests = (settings >> 7) & 1;
  g_bGmMode = g_bGmPowerUser = g_bJewelEnabled = g_iForcedDayTime = 0;
  // Each input starts with the duel free to leave and a fresh clock.
  g_dwLastDuelRequestTime = 0;
  g_now += 20000;
  PlatSetFakeClock(g_now);
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    // The expanded chat buffer holds at most 400 bytes.
    const std::string line = text.substr(at, std::min<size_t>(end - at, 400));
    at = end + 1;
    char w[5][CHAT_COMMAND_WORD_SIZE];
    SplitChatCommand(line.c_str(), w[0], w[1], w[2], w[3], w[4]);
    for (auto& word : w)
      if (std::strlen(word) >= CHAT_COMMAND_WORD_SIZE) std::abort();
    GmItemSpec spec;
    ParseGmItemSpec(line.c_str(), &spec);
    RunChatCommand(line.c_str());
    CheckSent();
  }
  // The lines the commands showed are dropped (nothing drains the chat
  // here): an input frees what it allocated, so libFuzzer's leak check,
  // which scans the whole heap after an input that allocates more than it
  // frees, does not run after nearly every input.
  ReleaseChatQueues();
  return 0;
}

// Feeds random bodies to the server event banners (messages 107 and 112),
// the name-list messages (531, 533) and random notice records to the event
// notices of the unit update, under ASan and UBSan. Each input is a run of
// records: u8 target selector, u8 edition, u16 body length, the body.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "fuzz/fuzz_packet.h"
#include "fuzz/fuzz_support.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "objects/inst_mgr.h"
#include "rules/event_notices.h"
#include "rules/name_list.h"
#include "rules/server_event_banners.h"
#include "support/wire_builder.h"

namespace {

enum Target : uint8_t { TARGET_107, TARGET_112, TARGET_531, TARGET_533, TARGET_UNIT_NOTICE, TARGET_CREATURE_NOTICE };
constexpr int kTargets = 6;

std::string Record(Target target, uint8_t nation, const std::string& body) {
  uint16_t n = uint16_t(body.size());
  return std::string{char(target), char(nation), char(n), char(n >> 8)} + body;
}

std::string Notice(int code, uint32_t v1, uint32_t v2) {
  return WireBuilder().U8(uint32_t(code)).U32(v1).U32(v2).Body();
}

std::vector<std::string> Seeds() {
  std::string all;
  for (int kind = 0; kind < 9; ++kind) {
    all += Record(TARGET_107, 0, WireBuilder().U8(0).U8(uint32_t(kind)).Body());
    all += Record(TARGET_107, 0, WireBuilder().U8(1).U8(uint32_t(kind)).U32(77).U8(0xFF).Body());
    all += Record(TARGET_112, uint8_t(kind % 5), WireBuilder().U8(2).U8(uint32_t(kind)).Body());
  }
  std::string notices;
  for (int code = 2; code <= 31; ++code)
    notices += Record(TARGET_UNIT_NOTICE, uint8_t(code % 5), Notice(code, 48365, 5));
  for (int code = 3; code <= 6; ++code) notices += Record(TARGET_CREATURE_NOTICE, 4, Notice(code, 30, 0));
  return {all, notices, Record(TARGET_531, 0, std::string(1, '\0')) + Record(TARGET_533, 0, "xyz")};
}

MsgHandlerFn HandlerOf(Target target) {
  switch (target) {
    case TARGET_107: return OnServerMsg107;
    case TARGET_112: return OnServerMsg112;
    case TARGET_531: return OnServerMsgNameListResult;
    default: return OnServerMsgIgnored;
  }
}

const int kMsgIds[] = {MSG_SERVER_EVENT, MSG_TEAM_EVENT, MSG_NAME_LIST_RESULT, MSG_IGNORED_533};

BCVoUnit* g_pUnit = nullptr;
BCVoUnit* g_pCreature = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::EnterWorkDir();
  g_bcInstMgr.Init();
  g_pUnit = new BCVoUnit;
  g_pCreature = new BCVoUnit;
  std::strcpy(g_pUnit->m_szNickName, "Fuzz");
  g_bZoneActive = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  std::vector<uint8_t> packet;
  size_t at = 0;
  while (at + 4 <= size) {
    const Target target = Target(data[at] % kTargets);
    g_iNationCode = data[at + 1] % 5;
    size_t length = size_t(data[at + 2] | (data[at + 3] << 8));
    at += 4;
    if (length > size - at) length = size - at;
    if (target == TARGET_UNIT_NOTICE || target == TARGET_CREATURE_NOTICE) {
      // The unit update hands over whole 9-byte records.
      uint8_t notice[EVENT_NOTICE_SIZE] = {};
      std::memcpy(notice, data + at, length < sizeof notice ? length : sizeof notice);
      if (target == TARGET_UNIT_NOTICE)
        ComposeUnitNotice(notice, g_pUnit);
      else
        ComposeCreatureNotice(notice, g_pCreature, g_pUnit);
    } else {
      // Whole packets only, made contiguous, as the connection hands them.
      fuzz::FramePacket(packet, uint16_t(kMsgIds[target]), data + at, length);
      MsgContext ctx{};
      fuzz::AttachPacket(ctx, packet, kMsgIds[target], length);
      HandlerOf(target)(ctx);
    }
    at += length;
  }
  // The lines would pile up: the chat's print step drops them.
  g_bcSystemChatQueue.PrintSystemLines();
  return 0;
}

// Message 312 (the timed server event) on arbitrary bodies, through the
// handler and the main thread's copy of its record. Each input is a run of
// records: u8 edition, u16 body length, the body. The record must stay one
// the status texts can show: kind 0 or 1, active 0 or 1.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "fuzz/fuzz_packet.h"
#include "fuzz/fuzz_support.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "support/wire_builder.h"
#include "ui/msg312_state.h"

namespace {

std::string Record(uint8_t edition, const std::string& body) {
  uint16_t n = uint16_t(body.size());
  return std::string{char(edition), char(n), char(n >> 8)} + body;
}

std::vector<std::string> Seeds() {
  std::string all;
  for (uint8_t sub = 0; sub <= 3; ++sub)
    for (uint8_t kind = 0; kind <= 2; ++kind) all += Record(0, WireBuilder().U8(sub).U8(kind).U32(600).U8(0xFE).Body());
  return {all, Record(4, WireBuilder().U8(0).U8(1).Body()), Record(1, WireBuilder().U8(1).U8(1).U32(5).Body()),
          Record(2, WireBuilder().U8(2).Body())};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::EnterWorkDir();
  g_bcTextList.Init(2000);
  for (int id : {MSG312_TEXT_START_KIND0, MSG312_TEXT_START_KIND1, MSG312_TEXT_END_KIND0, MSG312_TEXT_END_KIND1})
    g_bcTextList.TryInsert(id, "event");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ClearMsg312State();
  std::vector<uint8_t> packet;
  size_t at = 0;
  while (at + 3 <= size) {
    g_iNationCode = data[at] % 5;
    size_t length = size_t(data[at + 1] | (data[at + 2] << 8));
    at += 3;
    if (length > size - at) length = size - at;
    fuzz::FramePacket(packet, uint16_t(MSG_TIMED_EVENT), data + at, length);
    MsgContext ctx{};
    fuzz::AttachPacket(ctx, packet, MSG_TIMED_EVENT, length);
    OnServerMsg312(ctx);
    const Msg312State s = GetMsg312State();
    if ((s.iKind != 0 && s.iKind != 1) || (s.iActive != 0 && s.iActive != 1)) std::abort();
    at += length;
  }
  g_bcSystemChatQueue.PrintSystemLines();
  return 0;
}

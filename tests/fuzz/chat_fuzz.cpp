// Feeds the chat queue's body parser and the map-marker messages under ASan
// and UBSan: each input is a run of records, u8 selector, u8 settings, u16
// body length, the body. Selectors pick a chat kind for AddChatLines (the
// edition, the GM and own-only flags and the hide bits come from the
// settings) or message 476 / 522 through the dispatcher. The lists are
// drained after each record through hooks that read every line they get.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "fuzz/fuzz_packet.h"
#include "fuzz/fuzz_support.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/map_mark_list.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/net_drain_hooks.h"
#include "net/wire_format.h"
#include "support/wire_builder.h"

namespace {
const int kKinds[] = {0, 1, 2, 3, 4, 5, 9, 10, 12, 13, 14, 15, 16};
constexpr size_t kKindCount = sizeof kKinds / sizeof kKinds[0];
// Selectors past the kinds: the two marker messages.
constexpr size_t kSelectors = kKindCount + 2;

volatile size_t g_sink = 0;
void Read(const char* text) { g_sink = g_sink + std::strlen(text); }
void ChatOut(const char* text, const char* sender, uint32_t, int, int) {
  Read(text);
  Read(sender);
}
void LinkOut(int, const ChatLine* line) { Read(line->szText); }
void ShopOut(const ChatLine* line) { Read(line->szText); }
void SideOut(const char* text, const char* sender) {
  Read(text);
  Read(sender);
}
int HasUnit() { return 1; }
const char* Name() { return "Hero"; }
int Banned(const char* name) { return name[0] == 'B'; }
int Filtered(const char* text) { return text[0] == 'F'; }

std::string Record(size_t selector, uint8_t settings, const std::string& body) {
  uint16_t n = uint16_t(body.size());
  return std::string{char(selector), char(settings), char(n), char(n >> 8)} + body;
}

std::vector<std::string> Seeds() {
  WireBuilder chat, targeted, marks, pairs;
  chat.U16(3)
      .U16(0)
      .U8(0x85)
      .Bytes("Admin")
      .U8(5)
      .Bytes("hello")
      .U8(20)
      .Bytes("ABCDEFGHIJKLMNOPQRST")
      .U8(2)
      .Bytes("hi");
  chat.U8(4).Bytes("Bill").U8(255).Bytes("short");
  targeted.U16(1).U16(0).U8(3).Bytes("Ann").U8(4).Bytes("Hero").U8(4).Bytes("psst");
  marks.U16(1200);
  for (int i = 0; i < 1000; ++i) marks.U8(uint32_t(i)).U16(uint32_t(i)).U16(uint32_t(i));
  pairs.U16(3).U8(1).U8(2).U8(3).U8(4).U8(5);
  return {
      Record(0, 0, chat.Body()) + Record(3, 1, targeted.Body()),
      Record(7, 0x40, targeted.Body()) + Record(kKindCount, 0, marks.Body()),
      Record(kKindCount + 1, 0, pairs.Body()),
  };
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::EnterWorkDir();
  NetDrainHooks& h = g_netDrainHooks;
  h.pfnChatLine = ChatOut;
  h.pfnChatLinkLine = LinkOut;
  h.pfnShopMessage = ShopOut;
  h.pfnSideLine = SideOut;
  h.pfnTickerPush = [](const char* text, uint32_t) { Read(text); };
  h.pfnHasPlayerUnit = HasUnit;
  h.pfnGetPlayerName = Name;
  h.pfnIsChatBanned = Banned;
  h.pfnChatFilterRejects = Filtered;
  g_clientOptions.SetDefaults();
  g_bZoneActive = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  std::vector<uint8_t> packet;
  size_t at = 0;
  while (at + 4 <= size) {
    size_t selector = data[at] % kSelectors;
    uint8_t settings = data[at + 1];
    size_t length = size_t(data[at + 2] | (data[at + 3] << 8));
    at += 4;
    if (length > size - at) length = size - at;
    g_iNationCode = settings % 6;
    g_clientOptions.m_iChatHideBits = settings >> 3;
    g_clientOptions.m_iChatOption5 = settings & 0x80;
    uint16_t id = selector == kKindCount ? MSG_MAP_MARK_GROUPS : MSG_MAP_MARK_PAIRS;
    fuzz::FramePacket(packet, selector < kKindCount ? uint16_t(MSG_CHAT_LINES) : id, data + at, length);
    at += length;
    if (selector < kKindCount) {
      CCoder in;
      in.AttachReader(packet.data());
      g_bcChatQueue.AddChatLines(in, 0xFF05B7FA, kKinds[selector], settings & 1, (settings >> 1) & 1);
    } else {
      DispatchServerPacket(nullptr, packet.data(), int(packet.size()));
      g_bcMapMarkList.GetChosen();
      if (settings & 1) g_bcMapMarkList.Clear();
    }
    g_bcChatQueue.PrintChatLines();
  }
  return 0;
}

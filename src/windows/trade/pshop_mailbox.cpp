/*
 * Holds the one global mailbox and the atomic access to its result bytes. It starts with all three
 * results at 255, because a zeroed byte would already read as an answer.
 */
#include "windows/trade/pshop_mailbox.h"

#include <atomic>
#include <cstring>

namespace {
PShopMailbox MakeRestingMailbox() {
  PShopMailbox box{};
  box.byOpenResult = PSHOP_NO_ANSWER;
  box.byCloseResult = PSHOP_NO_ANSWER;
  box.enterReply.result = PSHOP_NO_ANSWER;
  return box;
}
}  // namespace

PShopMailbox g_pshopMailbox = MakeRestingMailbox();

// Leaves the result at 0, not 255; ResetPShopMailbox is what sets it back to waiting.
void PShopEnterReply::Clear() {
  StorePShopResult(result, 0);
  szTitle[0] = '\0';
  std::memset(abyItems, 0, sizeof abyItems);
}

uint8_t LoadPShopResult(const uint8_t& result) {
  // atomic_ref takes a non-const object, hence the cast; the byte is only loaded.
  return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(result)).load(std::memory_order_acquire);
}

void StorePShopResult(uint8_t& result, uint8_t value) {
  std::atomic_ref<uint8_t>(result).store(value, std::memory_order_release);
}

// Visitor ids, their count, the dirty flag and both item lists keep their contents.
void ResetPShopMailbox() {
  StorePShopResult(g_pshopMailbox.byOpenResult, PSHOP_NO_ANSWER);
  StorePShopResult(g_pshopMailbox.byCloseResult, PSHOP_NO_ANSWER);
  StorePShopResult(g_pshopMailbox.enterReply.result, PSHOP_NO_ANSWER);
  g_pshopMailbox.dwEnterSentTime = 0;
  g_pshopMailbox.dwOpenSentTime = 0;
  g_pshopMailbox.dwCloseSentTime = 0;
}

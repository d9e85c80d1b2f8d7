/*
 * Joins the two halves of a listing id again and hands the purchase result to the consignment
 * window; any other panel, or null, is ignored.
 */
#include "windows/trade/trade_event_results.h"

#include "windows/trade/consignment_panel.h"

void SetConsignmentList(BCPanel* panel, intptr_t a, int b, int c, int e) {
  auto* window = dynamic_cast<BCTradeConsignmentPanel*>(panel);
  if (window == nullptr) return;
  // Going through uint32_t keeps a negative low half from sign-extending over the high one: a =
  // -1, b = 1 gives 0x1FFFFFFFF.
  const uint64_t id = uint64_t(uint32_t(a)) | uint64_t(uint32_t(b)) << 32;
  window->ApplyPurchaseResult(id, c, e);
}

/*
 * Passes result events on to their windows: the two make-500 results are only noted through the
 * placeholder hook, while a card-trade answer reaches its panel.
 */
#include "windows/itemproc1/item_proc_event_stand_ins.h"

#include "core/util/placeholder_hooks.h"
#include "platform/system/little_endian.h"
#include "windows/itemproc/card_trade_panel.h"

namespace {
// The value starts at byte 1, so it is read bytewise as little-endian: 03 10 00 00 00 notes code 3
// and value 16.
void Note(const char* code, const char* value, const uint8_t* record) {
  NotePlaceholderCall(code, record[0]);
  NotePlaceholderCall(value, int32_t(LoadU32(record + 1)));
}
}  // namespace

void ShowMake500Result(BCPanel*, const uint8_t* record) {
  Note("BCMake500ItemPanel::ShowResult", "BCMake500ItemPanel::ShowResult.value", record);
}
void ShowMake500To400Result(BCPanel*, const uint8_t* record) {
  Note("BCMake500To400ItemPanel::ShowResult", "BCMake500To400ItemPanel::ShowResult.value", record);
}
void ShowCardTradeResult(BCPanel* panel, int code, int value) {
  if (auto* window = dynamic_cast<BCCardTradePanel*>(panel)) window->ShowResult(code, value);
}

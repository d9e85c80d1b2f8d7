/*
 * Reports the four values of a call one by one and ignores the panel; the list value is narrowed
 * to int, so a 64-bit one is reported by its low half.
 */
#include "windows/trade/trade_event_stand_ins.h"

#include "core/util/placeholder_hooks.h"

void SetConsignmentList(BCPanel*, intptr_t list, int b, int c, int e) {
  NotePlaceholderCall("BCTradeConsignmentPanel::SetList", int(list));
  NotePlaceholderCall("BCTradeConsignmentPanel::SetList.b", b);
  NotePlaceholderCall("BCTradeConsignmentPanel::SetList.c", c);
  NotePlaceholderCall("BCTradeConsignmentPanel::SetList.e", e);
}

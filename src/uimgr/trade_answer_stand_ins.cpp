/*
 * Button callbacks for the trade request boxes: each ignores its arguments, reports its own name
 * to the placeholder hook, closes the message box through g_bcUI and returns 1.
 */
#include "uimgr/trade_answer_stand_ins.h"

#include "core/util/placeholder_hooks.h"
#include "uimgr/ui.h"

// PLACEHOLDER: see the header.
int32_t SendTradeRequestYes(intptr_t, intptr_t, BCButton*) {
  NotePlaceholderCall("SendTradeRequestYes");
  g_bcUI.CloseMsgBox();
  return 1;
}

int32_t OnTradeInvitationAccept(intptr_t, intptr_t, BCButton*) {
  NotePlaceholderCall("OnTradeInvitationAccept");
  g_bcUI.CloseMsgBox();
  return 1;
}

int32_t OnTradeInvitationDecline(intptr_t, intptr_t, BCButton*) {
  NotePlaceholderCall("OnTradeInvitationDecline");
  g_bcUI.CloseMsgBox();
  return 1;
}

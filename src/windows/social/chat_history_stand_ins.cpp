// PLACEHOLDER: see chat_history_stand_ins.h.
#include "windows/social/chat_history_stand_ins.h"

#include "core/util/placeholder_hooks.h"

void ChatHistoryPrev() { NotePlaceholderCall("ChatHistoryPrev"); }
void ChatHistoryNext() { NotePlaceholderCall("ChatHistoryNext"); }
int PasteIntoInstantMsgInputs() {
  NotePlaceholderCall("PasteIntoInstantMsgInputs");
  return 0;
}

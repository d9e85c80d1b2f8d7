// The paste targets are PLACEHOLDERs: see chat_history_stand_ins.h.
#include "windows/social/chat_history_stand_ins.h"

#include "core/util/placeholder_hooks.h"
#include "windows/social/chat_input.h"

void ChatHistoryPrev() { RecallPrevWhisperTarget(); }
void ChatHistoryNext() { RecallNextWhisperTarget(); }
int PasteIntoInstantMsgInputs() {
  NotePlaceholderCall("PasteIntoInstantMsgInputs");
  return 0;
}

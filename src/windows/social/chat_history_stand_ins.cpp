/*
 * Forwards both recalls to the chat input and keeps no state itself.
 */
#include "windows/social/chat_history_stand_ins.h"

#include "windows/social/chat_input.h"

void ChatHistoryPrev() { RecallPrevWhisperTarget(); }
void ChatHistoryNext() { RecallNextWhisperTarget(); }

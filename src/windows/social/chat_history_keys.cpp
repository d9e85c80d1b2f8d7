/*
 * Hands Up and Down to the chat input, which keeps the history.
 */
#include "windows/social/chat_history_keys.h"

#include "windows/social/chat_input.h"

void ChatHistoryPrev() { RecallPrevWhisperTarget(); }
void ChatHistoryNext() { RecallNextWhisperTarget(); }

// The answer of message 149 as the rainbow-Dal and world-cup flag exchange
// windows show it: code 0 names the received item and its count, the other
// codes their texts. Both windows read g_dalExchangeResult and the count
// written beside it.
#pragma once

#include <cstdint>

struct PanelResult;

// Takes a pending answer and its count under g_csPanelResult and marks the
// mailbox empty; false when nothing is pending.
bool TakeDalExchangeAnswer(PanelResult* answer, int32_t* count);

// Marks the mailbox empty under g_csPanelResult: a pending answer is dropped.
void DropDalExchangeAnswer();

// The text of an answer, at most 255 characters: code 0 "'name count<263>'<494>"
// (the count as the signed value received), 2 text 54, 3 text 393, any
// other 55. False for code 0 naming an item without a definition or name:
// such an answer shows nothing.
bool FormatDalExchangeAnswer(int code, int32_t itemId, int32_t count, char* out, int size);

// The text as a system chat line and in a one-button message box.
void ShowDalExchangeAnswer(int code, int32_t itemId, int32_t count);

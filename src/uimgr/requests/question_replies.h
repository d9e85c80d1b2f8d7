// The answers to the two server questions the UI events carry: the yes of
// the confirmation event kind 22 opens (unit action 5077) and the reply of
// event kind 28 (unit action 5083).
#pragma once

#include <cstdint>

#include "ui/button_def.h"

inline constexpr uint32_t UNIT_ACTION_QUESTION_5077 = 5077;
inline constexpr uint32_t UNIT_ACTION_REPLY_5083 = 5083;

// timeGetTime of the last reply 5083.
extern uint32_t g_dwReply5083Time;

// Message box 1's yes: action 5077 with param1 = arg1, then the box closes.
// 1; 0 without a player unit (the box still closes).
int32_t OnQuestion5077Yes(intptr_t arg1, intptr_t arg2, BCButton* button);
// Stamps the time and sends action 5083 with param1 = value. 1 when sent.
int SendReply5083(int value);

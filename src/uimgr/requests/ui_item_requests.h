// The message-box re-entries of the copy windows' questions: each runs its
// request again without the question (firstPass false), closes message
// box 0 and answers 1.
#pragma once

#include <cstdint>

class BCButton;

int32_t OnCopyJewelConfirm(intptr_t, intptr_t, BCButton*);
int32_t OnCopyItemGradeConfirm(intptr_t, intptr_t, BCButton*);
int32_t OnCopyRareConfirm(intptr_t, intptr_t, BCButton*);

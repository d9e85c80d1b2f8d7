// The request and confirmation callbacks of the UI manager that only close
// or forward (the families that send requests come with their windows).
#pragma once

#include <cstdint>

class BCButton;

// Closes message box 0; 1. The button of every one-button notice and the
// no of nearly every question.
int32_t OnMsgBoxClose(intptr_t, intptr_t, BCButton*);

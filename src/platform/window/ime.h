// The input-method composition of the game window, kept by the message
// queue from SDL's text-editing events, in code-page bytes.
#pragma once

#include <cstdint>

#include "platform/window/window_messages.h"

// Copies the composition string (GCS_COMPSTR) or the last result string
// (GCS_RESULTSTR) into buffer, without a terminator, and answers the bytes
// copied; with a null buffer or size 0 answers the bytes needed.
// GCS_CURSORPOS answers the cursor's byte offset in the composition.
// Anything else answers -1.
int PlatImeGetCompositionString(HWND window, uint32_t kind, char* buffer, int bufferSize);
// 1 between WM_IME_STARTCOMPOSITION and WM_IME_ENDCOMPOSITION.
int PlatImeIsComposing();

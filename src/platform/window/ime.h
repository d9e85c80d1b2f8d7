// The input-method composition of the game window, kept by the message
// queue from SDL's text-editing events, in code-page bytes, and the switch
// of the system's text input.
#pragma once

#include <cstdint>

#include "platform/window/window_messages.h"

// Copies the composition string (GCS_COMPSTR), its attributes (GCS_COMPATTR,
// one byte per composition byte, ATTR_TARGET_CONVERTED over the clause SDL
// reports selected) or the last result string (GCS_RESULTSTR) into buffer,
// without a terminator, and answers the bytes copied; with a null buffer or
// size 0 answers the bytes needed. GCS_CURSORPOS answers the cursor's byte
// offset in the composition. Anything else answers -1.
int PlatImeGetCompositionString(HWND window, uint32_t kind, char* buffer, int bufferSize);
// 1 between WM_IME_STARTCOMPOSITION and WM_IME_ENDCOMPOSITION.
int PlatImeIsComposing();

// Starts the system's text input (the input method composes; typed text
// arrives as WM_CHAR of the code-page bytes), with the input method's own
// windows placed at the given client rectangle. Stopping it makes printable
// key presses WM_CHAR of the key and Shift (Latin characters).
void PlatImeStartTextInput(int x, int y, int width, int height);
void PlatImeStopTextInput();
int PlatImeIsTextInputActive();
// Drops the system's composition and ours (SDL cannot set one, only clear it).
void PlatImeCancelComposition();

// The keyboard handlers of the game window: the text input, the chat input
// and the front end install the one that should receive key-down,
// character and input-method composition messages. Each may be null.
#pragma once

#include "platform/window/window_messages.h"

using KeyDownInputFn = void (*)(WPARAM virtualKey);
using CharInputFn = void (*)(WPARAM character);
using ImeCompositionInputFn = void (*)(HWND window, WPARAM wParam, LPARAM lParam);

extern KeyDownInputFn g_pfnKeyDownInput;
extern CharInputFn g_pfnCharInput;
extern ImeCompositionInputFn g_pfnImeCompositionInput;

void SetKeyDownInputHandler(KeyDownInputFn handler);
void SetCharInputHandler(CharInputFn handler);
void SetImeCompositionInputHandler(ImeCompositionInputFn handler);

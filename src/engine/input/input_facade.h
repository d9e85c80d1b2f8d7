// The input facade: the one keyboard and the one mouse of the process and
// the operations the game calls on them. Every query finds no device and
// answers 0 when the device was not created. The mouse is read from the
// window's messages, so no mouse device is ever created here.
#pragma once

#include <cstdint>

#include "engine/input/ds_keyboard.h"

extern DSKeyboard* g_pKeyboard;
extern DSInput* g_pMouse;

// Input events that the keyboard keeps between polls.
inline constexpr uint32_t KEYBOARD_BUFFER_SIZE = 16;

// 1 when a keyboard exists or was created. A keyboard that cannot be
// created is logged and dropped: the game goes on without keyboard input.
int CreateKeyboard(void* instance, HWND window, int useThread);
int DestroyKeyboard();
int PollKeyboard();
int IsKeyDown(int key);
void SetInputActive(int active);
void FlushKeyboardInput();
void ResetKeyboardInput();
int EnableKeyboardCallbacks();
int DisableKeyboardCallbacks();
int RegisterKeyboardCallback(uint8_t modifiers, uint8_t key, KeyCallbackFn callback);
int ClearKeyboardCallbacks();
// The window procedure's note of what held the keys as a key's press
// message was handled, and its reading back by the callbacks that press
// fires (DSKeyboard::NotePress, GetPressNote). GetKeyPressNote answers 0
// outside a callback, for a press without a note and without a keyboard.
void NoteKeyPress(uint8_t key, uint8_t note);
int GetKeyPressNote(uint8_t* note);

using MouseCallbackFn = void (*)();
int RegisterMouseCallback(uint32_t eventMask, MouseCallbackFn callback);
int ClearMouseCallbacks();
int ActivateMouseCursor();
int DeactivateMouseCursor();
int CreateMouseCursorBuffer();

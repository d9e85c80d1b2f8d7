/*
 * Forwards the game's input calls to one shared keyboard object, held in g_pKeyboard from a
 * successful CreateKeyboard until DestroyKeyboard. Null tests before the forwarding let the game
 * make the same calls with or without a device. Callbacks have to be registered after creation,
 * since a registration without a keyboard is dropped and answered with 0.
 */
#include "engine/input/input_facade.h"

#include "core/files/error_log.h"

DSKeyboard* g_pKeyboard = nullptr;
DSInput* g_pMouse = nullptr;

int CreateKeyboard(void* instance, HWND window, int useThread) {
  // A second call keeps the existing keyboard and ignores its arguments.
  if (g_pKeyboard) return 1;
  g_pKeyboard = new DSKeyboard(KEYBOARD_BUFFER_SIZE);
  if (g_pKeyboard->Create(instance, window, useThread)) return 1;
  // A half-made keyboard would be polled later; keep none instead.
  WriteErrorLog("CreateKeyboard Error #1: no keyboard, going on without keyboard input");
  delete g_pKeyboard;
  g_pKeyboard = nullptr;
  return 0;
}

int DestroyKeyboard() {
  delete g_pKeyboard;
  g_pKeyboard = nullptr;
  return 1;
}

int PollKeyboard() { return g_pKeyboard ? g_pKeyboard->ProcessInput() : 0; }

int IsKeyDown(int key) {
  // The range test comes before the cast, which would otherwise wrap 256 to key 0.
  if (!g_pKeyboard || key < 0 || key > 255) return 0;
  return g_pKeyboard->IsKeyDown(uint8_t(key));
}

void SetInputActive(int active) {
  // Only exactly 1 acquires the devices; any other value, 2 included, releases them.
  if (active == 1) {
    if (g_pMouse) g_pMouse->Acquire();
    if (g_pKeyboard) g_pKeyboard->Acquire();
  } else {
    if (g_pMouse) g_pMouse->Unacquire();
    if (g_pKeyboard) g_pKeyboard->Unacquire();
  }
}

void FlushKeyboardInput() {
  if (g_pKeyboard) g_pKeyboard->FlushInput();
}

void ResetKeyboardInput() {
  if (g_pKeyboard) g_pKeyboard->ResetInput();
}

int EnableKeyboardCallbacks() {
  if (!g_pKeyboard) return 0;
  g_pKeyboard->SetCallbacksEnabled(1);
  return 1;
}

int DisableKeyboardCallbacks() {
  if (!g_pKeyboard) return 0;
  g_pKeyboard->SetCallbacksEnabled(0);
  return 1;
}

int RegisterKeyboardCallback(uint8_t modifiers, uint8_t key, KeyCallbackFn callback) {
  if (!g_pKeyboard) return 0;
  g_pKeyboard->RegisterFunction(modifiers, key, callback);
  return 1;
}

int ClearKeyboardCallbacks() {
  if (!g_pKeyboard) return 0;
  g_pKeyboard->ClearFunctions();
  return 1;
}

void NoteKeyPress(uint8_t key, uint8_t note) {
  if (g_pKeyboard) g_pKeyboard->NotePress(key, note);
}

int GetKeyPressNote(uint8_t* note) { return g_pKeyboard ? g_pKeyboard->GetPressNote(note) : 0; }

// The mouse calls do nothing: the first four answer 0, the cursor buffer reports success.
int RegisterMouseCallback(uint32_t, MouseCallbackFn) { return 0; }
int ClearMouseCallbacks() { return 0; }
int ActivateMouseCursor() { return 0; }
int DeactivateMouseCursor() { return 0; }
int CreateMouseCursorBuffer() { return 1; }

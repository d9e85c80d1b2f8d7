// The keyboard as a buffered device over SDL's key events. While acquired,
// every key press and release (not the auto-repeats) is kept as an event
// record with its key code (scan_codes.h), 0x80 or 0 as data, the time from
// timeGetTime and a sequence number, up to the buffer size set; reads take
// the oldest first. The immediate state of all 256 keys comes from SDL's
// keyboard state.
#pragma once

#include <cstdint>

#include "platform/window/window_messages.h"

struct PlatKeyboard;

// One buffered key event.
struct PlatKeyEvent {
  uint32_t dwOfs = 0;        // key code
  uint32_t dwData = 0;       // 0x80 pressed, 0 released
  uint32_t dwTimeStamp = 0;  // timeGetTime when it happened
  uint32_t dwSequence = 0;
  uintptr_t uAppData = 0;
};

// Results of the device calls.
enum : int {
  PLAT_DI_OK = 0,
  PLAT_DI_BUFFEROVERFLOW = 1,  // events were lost since the last read
  PLAT_DIERR_NOTACQUIRED = -1,
  PLAT_DIERR_INPUTLOST = -2,
  PLAT_DIERR_INVALIDPARAM = -3,
  PLAT_DIERR_NOTINITIALIZED = -4,
  PLAT_DIERR_NOTBUFFERED = -5,
  PLAT_E_HANDLE = -6,
  PLAT_E_NOTIMPL = -7,
  PLAT_E_FAIL = -8,
};

// Creates the device (null in *out and an error when SDL's event system
// cannot start).
int PlatKeyboardCreate(PlatKeyboard** out);
void PlatKeyboardRelease(PlatKeyboard* device);
// Ties the device to the game window; PLAT_E_HANDLE unless window is the
// live window.
int PlatKeyboardSetCooperativeLevel(PlatKeyboard* device, HWND window);
// How many events the device keeps between reads; more are lost and the
// next read reports PLAT_DI_BUFFEROVERFLOW.
int PlatKeyboardSetBufferSize(PlatKeyboard* device, uint32_t count);
int PlatKeyboardAcquire(PlatKeyboard* device);
int PlatKeyboardUnacquire(PlatKeyboard* device);
// Takes up to *count events, oldest first, into out; *count receives the
// number taken. out may be null with *count 0xFFFFFFFF to discard all.
int PlatKeyboardGetDeviceData(PlatKeyboard* device, PlatKeyEvent* out, uint32_t* count);
// The 256-byte state: 0x80 for every key that is down.
int PlatKeyboardGetDeviceState(PlatKeyboard* device, uint8_t* state256);

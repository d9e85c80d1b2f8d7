// The message vocabulary of the one game window: the handle and parameter
// types, the message numbers and their parameter constants. The numbers are
// the ones the window procedure and the text input compare against.
#pragma once

#include <cstdint>

struct PlatWindow;
using HWND = PlatWindow*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using WNDPROC = LRESULT (*)(HWND, uint32_t, WPARAM, LPARAM);

// One queued message, as the window procedure receives it.
struct PlatMsg {
  HWND hwnd = nullptr;
  uint32_t message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  uint32_t time = 0;  // timeGetTime when queued
};

enum : uint32_t {
  WM_NULL = 0x0000,
  WM_ACTIVATE = 0x0006,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_SETCURSOR = 0x0020,
  WM_INPUTLANGCHANGE = 0x0051,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_IME_STARTCOMPOSITION = 0x010D,
  WM_IME_ENDCOMPOSITION = 0x010E,
  WM_IME_COMPOSITION = 0x010F,
  WM_SYSCOMMAND = 0x0112,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MOUSEWHEEL = 0x020A,
  WM_IME_SETCONTEXT = 0x0281,
  WM_IME_NOTIFY = 0x0282,
};

// WM_ACTIVATE: low word of wParam.
enum : uint32_t { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

// WM_SYSCOMMAND: wParam with its low four bits cleared.
enum : uint32_t { SC_CLOSE = 0xF060, SC_KEYMENU = 0xF100, SC_HOTKEY = 0xF150, SC_DEFAULT = 0xF160 };

// Mouse messages: button and modifier bits in wParam's low word.
enum : uint32_t { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10 };
// One wheel notch.
inline constexpr int WHEEL_DELTA = 120;

// WM_SETCURSOR: hit-test code in lParam's low word.
enum : uint32_t { HTCLIENT = 1 };

// WM_IME_COMPOSITION: which strings changed (lParam); also the kinds that
// PlatImeGetCompositionString reads.
enum : uint32_t { GCS_COMPSTR = 0x0008, GCS_COMPATTR = 0x0010, GCS_CURSORPOS = 0x0080, GCS_RESULTSTR = 0x0800 };

// GCS_COMPATTR: one byte per composition byte; the clause being converted.
enum : uint8_t { ATTR_INPUT = 0, ATTR_TARGET_CONVERTED = 1 };

// WM_IME_NOTIFY: the notification in wParam, by the numbers the game's
// window procedure tests.
enum : uint32_t {
  IMN_OPENCANDIDATE = 3,
  IMN_CLOSECANDIDATE = 4,
  IMN_CHANGECANDIDATE = 5,
  IMN_SETOPENSTATUS = 8,
  IMN_PRIVATE = 14,
};

// PlatPeekMessage: take the message off the queue or leave it there.
enum : int { PM_NOREMOVE = 0, PM_REMOVE = 1 };

// Packing of the 16-bit halves of a parameter.
inline uint16_t PlatLoWord(uintptr_t v) { return uint16_t(v & 0xFFFF); }
inline uint16_t PlatHiWord(uintptr_t v) { return uint16_t((v >> 16) & 0xFFFF); }
inline uintptr_t PlatMakeLong(uint16_t lo, uint16_t hi) { return uintptr_t(lo) | (uintptr_t(hi) << 16); }

// A key message's lParam: the key code (scan_codes.h) from bits 16-23 and
// the extended bit 24, and whether the key was down before (bit 30: a
// repeat, or any release).
inline uint8_t PlatKeyCodeFromLParam(LPARAM lParam) {
  const uintptr_t lp = uintptr_t(lParam);
  return uint8_t(((lp >> 16) & 0x7F) | (((lp >> 24) & 1) << 7));
}
inline int PlatKeyWasDown(LPARAM lParam) { return ((uintptr_t(lParam) >> 30) & 1) ? 1 : 0; }

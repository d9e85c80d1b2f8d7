#include "platform/window/message_queue.h"

#include <SDL.h>

#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "platform/input/scan_codes.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "platform/window/cursor.h"
#include "platform/window/ime.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_internal.h"

namespace {
std::mutex g_queueLock;
std::deque<PlatMsg> g_queue;

// Translation state (main thread only).
int g_mouseX = 0;
int g_mouseY = 0;
uint32_t g_buttons = 0;  // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON
// An empty editing event ends the composition; the committed text usually
// follows at once, and then it becomes the composition's result.
int g_compositionEndPending = 0;

void Post(uint32_t message, WPARAM wParam, LPARAM lParam) {
  PlatMsg msg;
  msg.hwnd = PlatGetWindow();
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = timeGetTime();
  std::lock_guard<std::mutex> guard(g_queueLock);
  g_queue.push_back(msg);
}

LPARAM MousePosition(int x, int y) { return LPARAM(PlatMakeLong(uint16_t(int16_t(x)), uint16_t(int16_t(y)))); }

WPARAM MouseKeys() {
  SDL_Keymod mods = SDL_GetModState();
  WPARAM keys = g_buttons;
  if (mods & KMOD_SHIFT) keys |= MK_SHIFT;
  if (mods & KMOD_CTRL) keys |= MK_CONTROL;
  return keys;
}

// The character code of a text's last character: a double-byte character
// as lead byte * 256 + trail byte.
WPARAM LastCharacter(const std::string& text) {
  WPARAM last = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char b = (unsigned char)text[i];
    if (PlatIsLeadByte(b) && i + 1 < text.size()) {
      last = (WPARAM(b) << 8) | (unsigned char)text[i + 1];
      ++i;
    } else {
      last = b;
    }
  }
  return last;
}

void EndComposition(const std::string* result) {
  g_compositionEndPending = 0;
  PlatImeSetComposition("", 0);
  if (result) {
    PlatImeSetResult(*result);
    Post(WM_IME_COMPOSITION, LastCharacter(*result), GCS_RESULTSTR);
  } else {
    Post(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
  }
  PlatImeSetComposing(0);
  Post(WM_IME_ENDCOMPOSITION, 0, 0);
}

void TranslateTextEditing(const SDL_TextEditingEvent& e) {
  if (e.text[0] == 0) {
    if (PlatImeIsComposing()) g_compositionEndPending = 1;
    return;
  }
  g_compositionEndPending = 0;
  if (!PlatImeIsComposing()) {
    PlatImeSetComposing(1);
    Post(WM_IME_STARTCOMPOSITION, 0, 0);
  }
  int cp = PlatGetActiveCodePage();
  std::string text = PlatUtf8ToCodePage(e.text, cp);
  // The cursor comes in characters; count the bytes of those characters.
  size_t headBytes = 0;
  int chars = 0;
  for (const char* p = e.text; *p; ++p, ++headBytes) {
    if ((*p & 0xC0) != 0x80) {
      if (chars == e.start) break;
      ++chars;
    }
  }
  std::string head(e.text, headBytes);
  int cursorBytes = int(PlatUtf8ToCodePage(head.c_str(), cp).size());
  // The selected clause (start and length in characters) is the one being
  // converted; it becomes the target attribute over its code-page bytes.
  std::string attributes(text.size(), char(ATTR_INPUT));
  if (e.length > 0) {
    size_t tailBytes = headBytes;
    for (int c = 0; c < e.length && e.text[tailBytes]; ++c) {
      ++tailBytes;
      while (e.text[tailBytes] && (e.text[tailBytes] & 0xC0) == 0x80) ++tailBytes;
    }
    std::string upToTargetEnd(e.text, tailBytes);
    int targetEnd = int(PlatUtf8ToCodePage(upToTargetEnd.c_str(), cp).size());
    for (int i = cursorBytes; i < targetEnd && i < int(attributes.size()); ++i)
      attributes[size_t(i)] = char(ATTR_TARGET_CONVERTED);
  }
  PlatImeSetComposition(text, cursorBytes, attributes);
  Post(WM_IME_COMPOSITION, LastCharacter(text), GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS);
}

// The character a printable key types on a US layout while the system's
// text input is stopped (a detached input context gives Latin characters);
// 0 for other keys.
int LatinCharacterForKey(int sym, uint16_t mods) {
  bool shift = (mods & KMOD_SHIFT) != 0;
  if (sym >= 'a' && sym <= 'z') {
    bool upper = shift != ((mods & KMOD_CAPS) != 0);
    return upper ? sym - 'a' + 'A' : sym;
  }
  static const char kPlain[] = "`1234567890-=[]\\;',./ ";
  static const char kShifted[] = "~!@#$%^&*()_+{}|:\"<>? ";
  if (sym < 32 || sym > 126) return 0;
  const char* at = std::strchr(kPlain, sym);
  if (!at) return 0;
  return shift ? kShifted[at - kPlain] : sym;
}

void TranslateTextInput(const SDL_TextInputEvent& e) {
  std::string text = PlatUtf8ToCodePage(e.text, PlatGetActiveCodePage());
  if (PlatImeIsComposing()) {
    EndComposition(&text);
    return;
  }
  for (unsigned char b : text) Post(WM_CHAR, b, 1);
}

void TranslateKey(const SDL_KeyboardEvent& e) {
  int vk = PlatVirtualKeyForSdlKey(e.keysym.scancode, e.keysym.sym);
  if (vk == 0) return;
  bool down = e.type == SDL_KEYDOWN;
  bool alt = (e.keysym.mod & KMOD_ALT) != 0;
  bool ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
  bool system = (alt && !ctrl) || vk == VK_F10;
  uint8_t dik = PlatDikFromScancode(e.keysym.scancode);
  uintptr_t lp = 1u | (uintptr_t(dik & 0x7F) << 16);
  if (dik & 0x80) lp |= uintptr_t(1) << 24;
  if (alt) lp |= uintptr_t(1) << 29;
  if (!down || e.repeat) lp |= uintptr_t(1) << 30;
  if (!down) lp |= uintptr_t(1) << 31;
  uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  Post(message, WPARAM(vk), LPARAM(lp));
  if (!down || system) return;
  // Keys that type control characters; text input does not report them.
  int ch = 0;
  if (vk == VK_RETURN)
    ch = 13;
  else if (vk == VK_BACK)
    ch = 8;
  else if (vk == VK_TAB)
    ch = 9;
  else if (vk == VK_ESCAPE)
    ch = 27;
  else if (ctrl && vk >= VK_A && vk <= VK_A + 25)
    ch = vk - VK_A + 1;
  else if (!ctrl && !alt && !PlatImeIsTextInputActive())
    ch = LatinCharacterForKey(e.keysym.sym, e.keysym.mod);
  if (ch) Post(WM_CHAR, WPARAM(ch), LPARAM(lp));
}

void TranslateButton(const SDL_MouseButtonEvent& e) {
  uint32_t bit = 0, downMsg = 0, upMsg = 0;
  switch (e.button) {
    case SDL_BUTTON_LEFT:
      bit = MK_LBUTTON;
      downMsg = WM_LBUTTONDOWN;
      upMsg = WM_LBUTTONUP;
      break;
    case SDL_BUTTON_RIGHT:
      bit = MK_RBUTTON;
      downMsg = WM_RBUTTONDOWN;
      upMsg = WM_RBUTTONUP;
      break;
    case SDL_BUTTON_MIDDLE:
      bit = MK_MBUTTON;
      downMsg = WM_MBUTTONDOWN;
      upMsg = WM_MBUTTONUP;
      break;
    default: return;
  }
  g_mouseX = e.x;
  g_mouseY = e.y;
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  if (down)
    g_buttons |= bit;
  else
    g_buttons &= ~bit;
  Post(down ? downMsg : upMsg, MouseKeys(), MousePosition(e.x, e.y));
}

void TranslateEvent(const SDL_Event& e) {
  if (g_compositionEndPending && e.type != SDL_TEXTINPUT && e.type != SDL_TEXTEDITING) EndComposition(nullptr);
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Post(WM_ACTIVATE, WA_ACTIVE, 0); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Post(WM_ACTIVATE, WA_INACTIVE, 0); break;
        case SDL_WINDOWEVENT_CLOSE: Post(WM_SYSCOMMAND, SC_CLOSE, 0); break;
        case SDL_WINDOWEVENT_ENTER:
          Post(WM_SETCURSOR, WPARAM(PlatGetWindow()), LPARAM(PlatMakeLong(HTCLIENT, WM_MOUSEMOVE)));
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key); break;
    case SDL_TEXTEDITING: TranslateTextEditing(e.edit); break;
    case SDL_TEXTINPUT: TranslateTextInput(e.text); break;
    case SDL_MOUSEMOTION:
      g_mouseX = e.motion.x;
      g_mouseY = e.motion.y;
      Post(WM_SETCURSOR, WPARAM(PlatGetWindow()), LPARAM(PlatMakeLong(HTCLIENT, WM_MOUSEMOVE)));
      Post(WM_MOUSEMOVE, MouseKeys(), MousePosition(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(e.button); break;
    case SDL_MOUSEWHEEL: {
      int notches = e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) break;
      uint16_t delta = uint16_t(int16_t(notches * WHEEL_DELTA));
      Post(WM_MOUSEWHEEL, PlatMakeLong(uint16_t(MouseKeys()), delta), MousePosition(g_mouseX, g_mouseY));
      break;
    }
    case SDL_KEYMAPCHANGED: Post(WM_INPUTLANGCHANGE, 0, 0); break;
    default: break;  // SDL_QUIT among them: closing goes through SC_CLOSE
  }
}

int TakeFront(PlatMsg* msg, int remove) {
  std::lock_guard<std::mutex> guard(g_queueLock);
  if (g_queue.empty()) return 0;
  if (msg) *msg = g_queue.front();
  if (remove == PM_REMOVE) g_queue.pop_front();
  return 1;
}

void PumpSystemEvents() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) TranslateEvent(e);
  if (g_compositionEndPending) EndComposition(nullptr);
}
}  // namespace

int PlatPeekMessage(PlatMsg* msg, int remove) {
  if (TakeFront(msg, remove)) return 1;
  PumpSystemEvents();
  return TakeFront(msg, remove);
}

int PlatPostMessage(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
  PlatMsg msg;
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = timeGetTime();
  std::lock_guard<std::mutex> guard(g_queueLock);
  g_queue.push_back(msg);
  return 1;
}

void PlatPostQuitMessage(int exitCode) { PlatPostMessage(nullptr, WM_QUIT, WPARAM(exitCode), 0); }

int PlatTranslateMessage(const PlatMsg*) { return 0; }

LRESULT PlatDispatchMessage(const PlatMsg* msg) {
  if (!msg || msg->message == WM_QUIT) return 0;
  WNDPROC proc = PlatGetWindowProc(msg->hwnd);
  if (!proc) return 0;
  return proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT PlatDefWindowProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSKEYDOWN:
      if (wParam == WPARAM(VK_F4) && (uintptr_t(lParam) & (uintptr_t(1) << 29))) {
        WNDPROC proc = PlatGetWindowProc(window);
        if (proc) proc(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SETCURSOR:
      if (PlatIsWindow(window) && PlatLoWord(uintptr_t(lParam)) == HTCLIENT) {
        PlatSetCursor(window->classCursor);
        return 1;
      }
      return 0;
    default: return 0;
  }
}

void PlatClearMessageQueue() {
  {
    std::lock_guard<std::mutex> guard(g_queueLock);
    g_queue.clear();
  }
  g_compositionEndPending = 0;
  g_buttons = 0;
  PlatImeClear();
}

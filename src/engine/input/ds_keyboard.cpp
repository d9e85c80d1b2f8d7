#include "engine/input/ds_keyboard.h"

#include <cstring>
#include <new>

#include "platform/input/scan_codes.h"
#include "platform/system/clock.h"
#include "platform/window/message_box.h"

namespace {
constexpr const char* kBoxCaption = "DirectInput Sample";
constexpr unsigned kBoxIconInformation = 0x40;

struct ModifierKey {
  uint8_t key;
  uint16_t bit;
};
constexpr ModifierKey kModifierKeys[] = {
    {DIK_RSHIFT, KEYMOD_RSHIFT},     {DIK_LSHIFT, KEYMOD_LSHIFT},   {DIK_RCONTROL, KEYMOD_RCONTROL},
    {DIK_LCONTROL, KEYMOD_LCONTROL}, {DIK_RMENU, KEYMOD_RALT},      {DIK_LMENU, KEYMOD_LALT},
    {DIK_CAPITAL, KEYMOD_CAPSLOCK},  {DIK_NUMLOCK, KEYMOD_NUMLOCK}, {DIK_SCROLL, KEYMOD_SCROLLLOCK},
    {DIK_INSERT, KEYMOD_INSERT},
};

const char* CooperativeLevelText(int result) {
  switch (result) {
    case PLAT_E_NOTIMPL: return "UNSUPPORTED";
    case PLAT_E_HANDLE: return "E_HANDLE";
    case PLAT_DIERR_NOTINITIALIZED: return "DIERR_NOTINITIALIZED";
    case PLAT_DIERR_INVALIDPARAM: return "DIERR_INVALIDPARAM";
    default: return "UNKNOWN ERROR";
  }
}
}  // namespace

DSKeyboard::DSKeyboard(uint32_t bufferSize) : DSInput(bufferSize) {}

DSKeyboard::~DSKeyboard() { ClearFunctions(); }

void DSKeyboard::ClearKeyState() { std::memset(m_byKeyState, 0, sizeof(m_byKeyState)); }

void DSKeyboard::UpdateModifierMask() {
  uint16_t mask = 0;
  for (const ModifierKey& m : kModifierKeys)
    if (m_byKeyState[m.key]) mask |= m.bit;
  m_wModifiers = mask;
}

int DSKeyboard::Acquire() {
  ClearKeyState();
  int ok = DSInput::Acquire();
  FlushInput();
  return ok;
}

void DSKeyboard::FlushInput() {
  ClearKeyState();
  if (m_pDevice) {
    uint32_t all = 0xFFFFFFFFu;
    PlatKeyboardGetDeviceData(m_pDevice, nullptr, &all);
  }
  m_bInputEnabled = 1;
}

void DSKeyboard::ResetInput() {
  ClearKeyState();
  m_bInputEnabled = 0;
}

int DSKeyboard::Create(void*, HWND window, int) {
  // The device is polled from the main thread whatever the caller asks: a
  // thread of its own would update the key state while the game reads it.
  if (PlatKeyboardCreate(&m_pDevice) != PLAT_DI_OK) {
    PlatMessageBox(kBoxCaption, "CreateDevice");
    return 0;
  }
  int result = PlatKeyboardSetCooperativeLevel(m_pDevice, window);
  if (result != PLAT_DI_OK) {
    PlatMessageBox("LAYERS ERROR", CooperativeLevelText(result), kBoxIconInformation);
    // Without its window the device never delivers events.
    return 0;
  }
  if (PlatKeyboardSetBufferSize(m_pDevice, m_dwBufferSize) != PLAT_DI_OK) {
    PlatMessageBox(kBoxCaption, "Set buffer size(SysMouse)");
    return 0;
  }
  FlushInput();
  Acquire();
  SyncState();
  return 1;
}

int DSKeyboard::ProcessInput() {
  if (!ReadBufferedEvents() || m_dwEventCount == 0) return 0;
  // A key pressed and let go between two polls (a slow frame) still counts
  // as pressed for the callbacks, with the modifiers held at its press, so
  // a quick tap is never lost; a key still down is judged by the state now.
  bool tapped[256] = {};
  uint16_t tapModifiers[256];
  for (uint32_t i = 0; i < m_dwEventCount; ++i) {
    const PlatKeyEvent& e = m_events[i];
    uint8_t key = uint8_t(e.dwOfs & 0xFF);
    if (e.dwData != 0) m_wLastKey = key;
    m_byKeyState[key] = uint8_t(e.dwData & 0xFF);
    m_dwKeyTime[key] = e.dwTimeStamp;
    if (m_byKeyState[key]) {
      UpdateModifierMask();
      tapped[key] = true;
      tapModifiers[key] = m_wModifiers;
    }
  }
  UpdateModifierMask();
  if (m_bCallbacksEnabled) {
    uint32_t now = timeGetTime();
    uint32_t tick = timeGetTime();
    uint32_t generation = m_dwCallbackGeneration;
    for (DSKeyCallback* c = m_pCallbacks; c; c = c->pNext) {
      bool down = m_byKeyState[c->byKey] != 0;
      if (!down && !tapped[c->byKey]) continue;
      if (c->wModifiers != (down ? m_wModifiers : tapModifiers[c->byKey])) continue;
      if (now - c->dwLastCall <= KEY_CALLBACK_REPEAT_MS) continue;
      if (tick - m_dwKeyTime[c->byKey] > KEY_CALLBACK_WINDOW_MS) continue;
      c->dwLastCall = now;
      if (c->pfnCallback) c->pfnCallback();
      if (generation != m_dwCallbackGeneration) break;
    }
  }
  return 1;
}

int DSKeyboard::SyncState() {
  if (!m_bInputEnabled || !m_pDevice) return 0;
  int result = PlatKeyboardGetDeviceState(m_pDevice, m_byKeyState);
  while (result == PLAT_DIERR_INPUTLOST && PlatKeyboardAcquire(m_pDevice) == PLAT_DI_OK)
    result = PlatKeyboardGetDeviceState(m_pDevice, m_byKeyState);
  if (result != PLAT_DI_OK) return 0;
  UpdateModifierMask();
  m_wLastKey = 0;
  return 1;
}

void DSKeyboard::RegisterFunction(uint8_t modifiers, uint8_t key, KeyCallbackFn callback) {
  auto* record = new (std::nothrow) DSKeyCallback;
  if (!record) {
    PlatMessageBox(kBoxCaption, "DSKeyboard::RegisterFunction Error 1\n");
    return;
  }
  record->wModifiers = modifiers;
  record->byKey = key;
  record->pfnCallback = callback;
  record->dwLastCall = 0;
  record->pNext = m_pCallbacks;
  m_pCallbacks = record;
}

void DSKeyboard::ClearFunctions() {
  while (m_pCallbacks) {
    DSKeyCallback* next = m_pCallbacks->pNext;
    delete m_pCallbacks;
    m_pCallbacks = next;
  }
  ++m_dwCallbackGeneration;
}

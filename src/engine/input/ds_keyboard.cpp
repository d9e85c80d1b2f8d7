#include "engine/input/ds_keyboard.h"

#include <cstddef>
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

DSKeyboard::DSKeyboard(uint32_t bufferSize) : DSInput(bufferSize) { m_notes.reserve(bufferSize); }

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
  m_notes.clear();
  if (m_pDevice) {
    uint32_t all = 0xFFFFFFFFu;
    PlatKeyboardGetDeviceData(m_pDevice, nullptr, &all);
  }
  m_bInputEnabled = 1;
}

void DSKeyboard::ResetInput() {
  ClearKeyState();
  m_notes.clear();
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
  if (!ReadBufferedEvents()) return 0;
  // Local: a callback may poll again (a modal loop).
  std::vector<KeyPress> presses;
  presses.reserve(m_dwEventCount);
  bool pressed[256] = {};
  for (uint32_t i = 0; i < m_dwEventCount; ++i) {
    const PlatKeyEvent& e = m_events[i];
    uint8_t key = uint8_t(e.dwOfs & 0xFF);
    if (e.dwData != 0) m_wLastKey = key;
    m_byKeyState[key] = uint8_t(e.dwData & 0xFF);
    m_dwKeyTime[key] = e.dwTimeStamp;
    if (!m_byKeyState[key]) continue;
    UpdateModifierMask();
    KeyPress press;
    press.key = key;
    press.modifiers = m_wModifiers;
    press.time = e.dwTimeStamp;
    press.noted = TakeNote(key, &press.note);
    m_byPressNote[key] = press.note;
    m_bPressNoted[key] = uint8_t(press.noted);
    presses.push_back(press);
    pressed[key] = true;
  }
  // The device keeps no more events than one read takes, so every note
  // still waiting belongs to an event it never kept.
  m_notes.clear();
  if (m_bOverflow) ResyncLostEvents();
  UpdateModifierMask();
  if (m_dwEventCount == 0) return 0;
  if (m_bCallbacksEnabled) HonourPresses(presses, pressed);
  return 1;
}

void DSKeyboard::HonourPresses(const std::vector<KeyPress>& presses, const bool* pressed) {
  // Each press, in the order they came, with the modifiers held as it went
  // down. Two calls of one record are spaced by the presses' own times, so
  // two presses far apart within one slow frame both count.
  for (const KeyPress& press : presses) {
    for (DSKeyCallback* c = m_pCallbacks; c; c = c->pNext) {
      if (c->byKey != press.key || c->wModifiers != press.modifiers) continue;
      if (press.time - c->dwLastCall <= KEY_CALLBACK_REPEAT_MS) continue;
      c->dwLastCall = press.time;
      if (!Call(c, press.noted, press.note)) return;
    }
  }
  // A key held from an earlier poll, with the modifiers held now.
  const uint32_t now = timeGetTime();
  for (DSKeyCallback* c = m_pCallbacks; c; c = c->pNext) {
    const uint8_t key = c->byKey;
    if (pressed[key] || !m_byKeyState[key] || c->wModifiers != m_wModifiers) continue;
    if (now - c->dwLastCall <= KEY_CALLBACK_REPEAT_MS) continue;
    if (now - m_dwKeyTime[key] > KEY_CALLBACK_WINDOW_MS) continue;
    c->dwLastCall = now;
    if (!Call(c, m_bPressNoted[key], m_byPressNote[key])) return;
  }
}

int DSKeyboard::Call(DSKeyCallback* record, int noted, uint8_t note) {
  if (!record->pfnCallback) return 1;
  const uint32_t generation = m_dwCallbackGeneration;
  // A callback that polls again has its own callbacks: this call's note
  // comes back when they return.
  const int calling = m_bCalling;
  const int callNoted = m_bCallNoted;
  const uint8_t callNote = m_byCallNote;
  m_bCalling = 1;
  m_bCallNoted = noted;
  m_byCallNote = note;
  record->pfnCallback();
  m_bCalling = calling;
  m_bCallNoted = callNoted;
  m_byCallNote = callNote;
  return generation == m_dwCallbackGeneration ? 1 : 0;
}

void DSKeyboard::ResyncLostEvents() {
  uint8_t state[256];
  if (!m_pDevice || PlatKeyboardGetDeviceState(m_pDevice, state) != PLAT_DI_OK) return;
  std::memcpy(m_byKeyState, state, sizeof(m_byKeyState));
}

void DSKeyboard::NotePress(uint8_t key, uint8_t note) {
  // Beyond the device's buffer the press itself would be lost.
  if (m_notes.size() >= m_dwBufferSize) return;
  m_notes.push_back(KeyNote{key, note});
}

int DSKeyboard::TakeNote(uint8_t key, uint8_t* note) {
  for (size_t i = 0; i < m_notes.size(); ++i) {
    if (m_notes[i].key != key) continue;
    *note = m_notes[i].note;
    m_notes.erase(m_notes.begin(), m_notes.begin() + std::ptrdiff_t(i) + 1);
    return 1;
  }
  *note = 0;
  return 0;
}

int DSKeyboard::GetPressNote(uint8_t* note) const {
  if (!m_bCalling || !m_bCallNoted) return 0;
  if (note) *note = m_byCallNote;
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

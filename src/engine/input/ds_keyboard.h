// The keyboard: a 256-entry key state by key code (platform/input/
// scan_codes.h) updated from the device's buffered events at every poll,
// the modifier mask, and key callbacks that fire for a key held together
// with an exact set of modifiers.
#pragma once

#include <cstdint>

#include "engine/input/ds_input.h"

// Modifier mask bits: set while the key's state byte is non-zero.
enum : uint16_t {
  KEYMOD_RSHIFT = 0x1,
  KEYMOD_LSHIFT = 0x2,
  KEYMOD_RCONTROL = 0x4,
  KEYMOD_LCONTROL = 0x8,
  KEYMOD_RALT = 0x10,
  KEYMOD_LALT = 0x20,
  KEYMOD_CAPSLOCK = 0x40,
  KEYMOD_NUMLOCK = 0x80,
  KEYMOD_SCROLLLOCK = 0x100,
  KEYMOD_INSERT = 0x200,
};

// A callback fires at most once per this many milliseconds...
inline constexpr uint32_t KEY_CALLBACK_REPEAT_MS = 80;
// ...and only within this many milliseconds of its key's last event.
inline constexpr uint32_t KEY_CALLBACK_WINDOW_MS = 100;

using KeyCallbackFn = void (*)();

struct DSKeyCallback {
  uint16_t wModifiers = 0;
  uint8_t byKey = 0;
  KeyCallbackFn pfnCallback = nullptr;
  uint32_t dwLastCall = 0;
  DSKeyCallback* pNext = nullptr;
};

class DSKeyboard : public DSInput {
 public:
  explicit DSKeyboard(uint32_t bufferSize);
  ~DSKeyboard() override;

  int Acquire() override;
  void FlushInput() override;
  void ResetInput() override;
  int ProcessInput() override;
  int Create(void* instance, HWND window, int useThread) override;
  int SyncState() override;

  // Pushes a callback for the key with exactly these modifiers (the mask
  // is one byte, so Scroll Lock and Insert can never be required).
  void RegisterFunction(uint8_t modifiers, uint8_t key, KeyCallbackFn callback);
  void ClearFunctions();

  int IsKeyDown(uint8_t key) const { return (m_byKeyState[key] & 0x80) ? 1 : 0; }
  uint8_t GetKeyState(uint8_t key) const { return m_byKeyState[key]; }
  uint32_t GetKeyTime(uint8_t key) const { return m_dwKeyTime[key]; }
  uint16_t GetModifierMask() const { return m_wModifiers; }
  uint16_t GetLastKey() const { return m_wLastKey; }
  void SetCallbacksEnabled(int enabled) { m_bCallbacksEnabled = enabled ? 1 : 0; }
  int AreCallbacksEnabled() const { return m_bCallbacksEnabled; }
  const DSKeyCallback* GetCallbacks() const { return m_pCallbacks; }

 private:
  void ClearKeyState();
  void UpdateModifierMask();

  uint8_t m_byKeyState[256] = {};
  uint32_t m_dwKeyTime[256] = {};
  DSKeyCallback* m_pCallbacks = nullptr;
  uint16_t m_wModifiers = 0;
  int m_bCallbacksEnabled = 1;
  uint16_t m_wLastKey = 0;
  // Raised whenever the callback list is freed, so a callback that
  // replaces the bindings ends the walk over the old list.
  uint32_t m_dwCallbackGeneration = 0;
};

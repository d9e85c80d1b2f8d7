// The keyboard: a 256-entry key state by key code (platform/input/
// scan_codes.h) updated from the device's buffered events at every poll,
// the modifier mask, and key callbacks that fire for a key pressed together
// with an exact set of modifiers.
//
// Every press the device kept fires its callbacks once, at the first poll
// that reads it, however long after the press that poll comes (a slow frame
// reads a quick tap's press and release together): a press no poll has seen
// is pending, never stale. A key still held from an earlier poll fires again
// only within 100 ms of its last event, at most once per 80 ms.
#pragma once

#include <cstdint>
#include <vector>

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
// ...and, for a key held from an earlier poll, only within this many
// milliseconds of its last event.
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

  // The window procedure notes, as it handles a key's press message, what
  // held the keys then (a value of the game's own); the callbacks that the
  // press fires read it back through GetPressNote, so a poll that comes
  // after all of a slow frame's messages still judges each key as its
  // characters were routed. Notes pair with the presses in order, key by
  // key; a note whose press the device never kept is dropped at the next
  // read.
  void NotePress(uint8_t key, uint8_t note);
  // While a callback runs: 1 and the note of the press that fired it (for a
  // held key, of the press that began the hold) when that press was noted.
  // 0 otherwise.
  int GetPressNote(uint8_t* note) const;

  int IsKeyDown(uint8_t key) const { return (m_byKeyState[key] & 0x80) ? 1 : 0; }
  uint8_t GetKeyState(uint8_t key) const { return m_byKeyState[key]; }
  uint32_t GetKeyTime(uint8_t key) const { return m_dwKeyTime[key]; }
  uint16_t GetModifierMask() const { return m_wModifiers; }
  uint16_t GetLastKey() const { return m_wLastKey; }
  void SetCallbacksEnabled(int enabled) { m_bCallbacksEnabled = enabled ? 1 : 0; }
  int AreCallbacksEnabled() const { return m_bCallbacksEnabled; }
  const DSKeyCallback* GetCallbacks() const { return m_pCallbacks; }

 private:
  struct KeyNote {
    uint8_t key = 0;
    uint8_t note = 0;
  };
  // A press this poll read: its key, the modifiers held as it went down,
  // its time and its note.
  struct KeyPress {
    uint8_t key = 0;
    uint16_t modifiers = 0;
    uint32_t time = 0;
    int noted = 0;
    uint8_t note = 0;
  };

  void ClearKeyState();
  void UpdateModifierMask();
  // Takes the oldest note of the key, with every older note (theirs are
  // presses the device never kept). 0 when the key has none.
  int TakeNote(uint8_t key, uint8_t* note);
  // After lost events the buffered ones no longer add up to the keys held:
  // the state is read again, so a key whose release was lost is not held
  // for good.
  void ResyncLostEvents();
  void HonourPresses(const std::vector<KeyPress>& presses, const bool* pressed);
  // Calls the record for a press with this note; 0 when the callback
  // replaced the bindings, which ends the walk.
  int Call(DSKeyCallback* record, int noted, uint8_t note);

  uint8_t m_byKeyState[256] = {};
  uint32_t m_dwKeyTime[256] = {};
  DSKeyCallback* m_pCallbacks = nullptr;
  uint16_t m_wModifiers = 0;
  int m_bCallbacksEnabled = 1;
  uint16_t m_wLastKey = 0;
  // Raised whenever the callback list is freed, so a callback that
  // replaces the bindings ends the walk over the old list.
  uint32_t m_dwCallbackGeneration = 0;
  // The notes of presses no read has paired yet, oldest first (at most one
  // per event the device keeps).
  std::vector<KeyNote> m_notes;
  // Each key's note from its last press, for the callbacks of a hold.
  uint8_t m_byPressNote[256] = {};
  uint8_t m_bPressNoted[256] = {};
  // The note of the running callback's press.
  int m_bCalling = 0;
  int m_bCallNoted = 0;
  uint8_t m_byCallNote = 0;
};

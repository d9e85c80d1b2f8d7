// The base of the game's input devices: acquisition, the input-enabled
// switch and the buffered read of device events, polled from the main
// thread. The process counts its live devices.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/keyboard_device.h"
#include "platform/window/window_messages.h"

class DSInput {
 public:
  explicit DSInput(uint32_t bufferSize);
  virtual ~DSInput();
  DSInput(const DSInput&) = delete;
  DSInput& operator=(const DSInput&) = delete;

  virtual int Acquire();
  virtual int Unacquire();
  virtual void FlushInput();
  virtual void ResetInput();
  virtual int ProcessInput() = 0;
  virtual int Create(void* instance, HWND window, int useThread) = 0;
  virtual int SyncState() = 0;

  int IsInputEnabled() const { return m_bInputEnabled; }
  int IsAcquired() const { return m_bAcquired; }
  static int GetLiveCount();

 protected:
  // Reads up to the buffer size of events into m_events (count in
  // m_dwEventCount). Answers 1 when the read succeeded; a device found not
  // acquired is acquired again and reports no events this time.
  // m_bOverflow tells whether the device lost events since the last read.
  int ReadBufferedEvents();

  int m_bInputEnabled = 0;
  int m_bAcquired = 0;
  uint32_t m_dwBufferSize = 0;
  PlatKeyboard* m_pDevice = nullptr;
  std::vector<PlatKeyEvent> m_events;
  uint32_t m_dwEventCount = 0;
  int m_bOverflow = 0;
};

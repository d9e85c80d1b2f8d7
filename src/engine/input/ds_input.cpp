/*
 * Keeps what input devices share: acquisition, the switch that lets reads through, and the
 * buffered read into m_events. The constructor opens no device, so a derived class has to set
 * m_pDevice; until then Acquire and reads answer 0.
 */
#include "engine/input/ds_input.h"

namespace {
int g_iLiveInputs = 0;
}

DSInput::DSInput(uint32_t bufferSize) : m_dwBufferSize(bufferSize), m_events(bufferSize) { ++g_iLiveInputs; }

DSInput::~DSInput() {
  if (m_pDevice) {
    PlatKeyboardUnacquire(m_pDevice);
    PlatKeyboardRelease(m_pDevice);
    m_pDevice = nullptr;
  }
  --g_iLiveInputs;
}

int DSInput::GetLiveCount() { return g_iLiveInputs; }

int DSInput::Acquire() {
  int ok = m_pDevice && PlatKeyboardAcquire(m_pDevice) == PLAT_DI_OK;
  m_bAcquired = 1;
  return ok ? 1 : 0;
}

int DSInput::Unacquire() {
  if (m_pDevice) PlatKeyboardUnacquire(m_pDevice);
  m_bAcquired = 0;
  return 1;
}

void DSInput::FlushInput() { m_bInputEnabled = 1; }

void DSInput::ResetInput() { m_bInputEnabled = 0; }

int DSInput::ReadBufferedEvents() {
  m_dwEventCount = 0;
  m_bOverflow = 0;
  if (!m_bInputEnabled || !m_pDevice) return 0;
  // Goes in as the room in m_events, which the constructor sized to the same number, and comes
  // back as the number of events read.
  uint32_t count = m_dwBufferSize;
  int result = PlatKeyboardGetDeviceData(m_pDevice, m_events.data(), &count);
  if (result == PLAT_DI_OK || result == PLAT_DI_BUFFEROVERFLOW) {
    m_dwEventCount = count;
    m_bOverflow = result == PLAT_DI_BUFFEROVERFLOW ? 1 : 0;
    return 1;
  }
  if (result == PLAT_DIERR_NOTACQUIRED) PlatKeyboardAcquire(m_pDevice);
  return 0;
}

/*
 * Opens and closes the process's audio output, with m_bOpen turning a repeated Create or Release
 * into a no-op.
 */
#include "engine/sound/ds_sound_device.h"

#include "platform/audio/audio_device.h"

int DSSoundDevice::Create(void*) {
  if (m_bOpen) return 1;
  if (!PlatAudioOpen(DS_PRIMARY_SAMPLES_PER_SEC, DS_PRIMARY_CHANNELS, DS_PRIMARY_BITS)) return 0;
  m_bOpen = 1;
  return 1;
}

void DSSoundDevice::Release() {
  if (!m_bOpen) return;
  PlatAudioClose();
  m_bOpen = 0;
}

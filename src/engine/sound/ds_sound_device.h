// The sound-effect output: opens the audio device with the primary format
// every effect is mixed into (PCM, 2 channels, 22,050 Hz, 16 bits).
#pragma once

inline constexpr int DS_PRIMARY_CHANNELS = 2;
inline constexpr int DS_PRIMARY_SAMPLES_PER_SEC = 22050;
inline constexpr int DS_PRIMARY_BITS = 16;

class DSSoundDevice {
 public:
  DSSoundDevice() = default;
  ~DSSoundDevice() { Release(); }
  DSSoundDevice(const DSSoundDevice&) = delete;
  DSSoundDevice& operator=(const DSSoundDevice&) = delete;

  // Opens the output for the main window (the handle is not needed here:
  // the output is the process's, not a window's). Answers 0 when no audio
  // device opens.
  int Create(void* window);
  void Release();
  int IsCreated() const { return m_bOpen; }

 private:
  int m_bOpen = 0;
};

// One sound effect: the header of its WAV file and up to five buffers over
// the same samples, so the sound can overlap itself (each play takes the
// next buffer in turn).
#pragma once

#include <cstdint>

#include "platform/file/file_system.h"

class DSSoundDevice;
class PlatSoundBuffer;

inline constexpr int DSSOUND_MAX_BUFFERS = 5;
// Play flags.
inline constexpr int DSSOUND_PLAY_LOOPING = 1;

class DSSound {
 public:
  DSSound();
  ~DSSound();
  DSSound(const DSSound&) = delete;
  DSSound& operator=(const DSSound&) = delete;

  // A silent buffer of that size and PCM format into slot 0.
  int CreateBuffer(uint32_t bytes, uint32_t samplesPerSec, uint16_t bitsPerSample, uint16_t blockAlign, int stereo);
  // Reads a WAV file from the open file's position (or from memory), puts
  // its samples into slot 0 and duplicates of it into slots 1 to count - 1.
  int LoadFromFile(DSSoundDevice* device, HANDLE file, int count);
  int LoadFromMemory(DSSoundDevice* device, const uint8_t* data, uint32_t size, int count);

  // The buffer the next play uses: the current one while it is free, else
  // the next one in turn (stopped and rewound); null when none can play.
  PlatSoundBuffer* NextBuffer();
  // Plays the next buffer with that pan and volume, once or looping
  // (DSSOUND_PLAY_LOOPING). Needs a device.
  int Play(int pan, int volume, int flags);
  // Stops and rewinds every buffer; 0 without a device.
  int Stop();
  void SetVolume(int volume);
  int IsPlaying() const;
  // Slot 0 becomes a duplicate of the source's slot 0 (null on failure).
  int DuplicateFrom(const DSSound* source);
  // Frees the buffers of all five slots.
  void Release();

  uint32_t m_dwDataSize;
  uint32_t m_adwRiffHeader[5];  // RIFF tag, RIFF size, WAVE tag, format tag, format-chunk size
  uint16_t m_wFormatTag;
  uint16_t m_wChannels;
  uint32_t m_dwSamplesPerSec;
  uint32_t m_dwAvgBytesPerSec;
  uint16_t m_wBlockAlign;
  uint16_t m_wBitsPerSample;
  uint16_t m_wExtraSize;
  char m_acChunkTag[4];  // the last chunk header read
  uint32_t m_dwChunkSize;
  int32_t m_bStereo;
  int32_t m_iBufferCount;
  int32_t m_iCurrentBuffer;
  DSSoundDevice* m_pDevice;  // not owned
  PlatSoundBuffer* m_apBuffers[DSSOUND_MAX_BUFFERS];

 private:
  template <class Source>
  int Load(DSSoundDevice* device, Source& source, int count);
  template <class Source>
  int ReadHeader(Source& source);
};

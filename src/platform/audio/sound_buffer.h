// One sound buffer: PCM samples in the format they were made in, played on a
// mixer voice with its own volume and pan. Duplicates share the samples (no
// copy) and play independently, so one loaded sound can sound several times
// at once. The output must be open (PlatAudioOpen) while buffers exist; each
// set of shared samples keeps it open until its last buffer goes.
#pragma once

#include <cstdint>
#include <memory>

class PlatSoundBuffer {
 public:
  // A silent buffer of `bytes` bytes of PCM: 8-bit unsigned or 16-bit signed
  // little-endian samples, 1 or 2 channels, `blockAlign` = channels x bytes
  // per sample, 100 to 200,000 samples per second, 4 bytes to 256 MB. Null
  // for any other format or while the output is closed.
  static PlatSoundBuffer* Create(uint32_t bytes, uint32_t samplesPerSec, uint16_t bitsPerSample, uint16_t blockAlign,
                                 uint16_t channels);
  ~PlatSoundBuffer();

  PlatSoundBuffer(const PlatSoundBuffer&) = delete;
  PlatSoundBuffer& operator=(const PlatSoundBuffer&) = delete;

  // A new, stopped buffer over the same samples, with this one's volume and
  // pan.
  PlatSoundBuffer* Duplicate() const;

  uint32_t GetSize() const;
  // Copies PCM into the samples at offset; every duplicate hears it from its
  // next start. Answers 0 (copying nothing) when the range does not fit.
  int Write(uint32_t offset, const void* data, uint32_t bytes);

  // Starts from the beginning, once or looping. A buffer that already plays
  // keeps playing. Answers 0 when no mixer voice is free.
  int Play(int looping);
  // Stops and rewinds; answers 1.
  int Stop();
  int IsPlaying() const;

  // Hundredths of a decibel, clamped to -10000 .. 0; takes effect at once.
  int SetVolume(int volume);
  int GetVolume() const;
  // -10000 (left) .. 10000 (right), clamped; takes effect at once.
  int SetPan(int pan);
  int GetPan() const;

  struct Samples;

 private:
  explicit PlatSoundBuffer(std::shared_ptr<Samples> samples);
  void UpdateVoiceGain() const;

  std::shared_ptr<Samples> m_samples;
  int m_iVolume = 0;
  int m_iPan = 0;
  int m_iVoice = -1;    // mixer voice of the last start, -1 when none
  uint64_t m_qwSerial;  // tells this buffer's use of a voice from a later one's
};

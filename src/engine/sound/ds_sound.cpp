#include "engine/sound/ds_sound.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/files/file_access.h"
#include "engine/sound/ds_sound_device.h"
#include "engine/sound/wav_format.h"
#include "platform/audio/sound_buffer.h"

namespace {
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Exact reads from an open file; what is left bounds the data chunk.
class FileSource {
 public:
  explicit FileSource(HANDLE h) : m_h(h) {}
  int Read(void* dst, uint32_t n) { return n == 0 || FileReadBytes(m_h, dst, n); }
  uint32_t Left() const {
    uint32_t pos = FileSeek(m_h, 0, FILE_CURRENT);
    uint32_t size = FileGetSize(m_h);
    return pos == 0xFFFFFFFFu || size == 0xFFFFFFFFu || pos > size ? 0 : size - pos;
  }

 private:
  HANDLE m_h;
};

// Bounded reads from a file image in memory: a read that would pass the end
// copies nothing and fails. Stands in for the shared memory reader of the
// packet coder until that one is here.
class MemorySource {
 public:
  MemorySource(const uint8_t* base, uint32_t size) : m_pBase(base), m_dwSize(base ? size : 0) {}
  int Read(void* dst, uint32_t n) {
    if (n > m_dwSize - m_dwPos) return 0;
    if (n) std::memcpy(dst, m_pBase + m_dwPos, n);
    m_dwPos += n;
    return 1;
  }
  uint32_t Left() const { return m_dwSize - m_dwPos; }

 private:
  const uint8_t* m_pBase;
  uint32_t m_dwSize;
  uint32_t m_dwPos = 0;
};
}  // namespace

DSSound::DSSound()
    : m_dwDataSize(0),
      m_adwRiffHeader{},
      m_wFormatTag(0),
      m_wChannels(0),
      m_dwSamplesPerSec(0),
      m_dwAvgBytesPerSec(0),
      m_wBlockAlign(0),
      m_wBitsPerSample(0),
      m_wExtraSize(0),
      m_acChunkTag{},
      m_dwChunkSize(0),
      m_bStereo(0),
      m_iBufferCount(1),
      m_iCurrentBuffer(0),
      m_pDevice(nullptr),
      m_apBuffers{} {}

DSSound::~DSSound() { Release(); }

int DSSound::CreateBuffer(uint32_t bytes, uint32_t samplesPerSec, uint16_t bitsPerSample,
                          uint16_t blockAlign, int stereo) {
  if (m_pDevice == nullptr || !m_pDevice->IsCreated()) return 0;
  delete m_apBuffers[0];
  m_apBuffers[0] = PlatSoundBuffer::Create(bytes, samplesPerSec, bitsPerSample, blockAlign, stereo ? 2 : 1);
  return m_apBuffers[0] ? 1 : 0;
}

template <class Source>
int DSSound::ReadHeader(Source& src) {
  uint8_t b[WAV_HEADER_WORDS * 4];
  if (!src.Read(b, sizeof b)) return 0;
  for (uint32_t i = 0; i < WAV_HEADER_WORDS; ++i) m_adwRiffHeader[i] = Le32(b + 4 * i);

  uint8_t f[WAV_PCM_FORMAT_BYTES];
  if (!src.Read(f, sizeof f)) return 0;
  m_wFormatTag = Le16(f);
  m_wChannels = Le16(f + 2);
  m_dwSamplesPerSec = Le32(f + 4);
  m_dwAvgBytesPerSec = Le32(f + 8);
  m_wBlockAlign = Le16(f + 12);
  m_wBitsPerSample = Le16(f + 14);
  m_wExtraSize = 0;
  // Only an 18-byte format chunk is read to its end; any longer one leaves
  // the reader inside it, so the chunk that follows is not a data chunk.
  if (m_adwRiffHeader[WAV_HEADER_FORMAT_SIZE_WORD] == WAV_FORMAT_SIZE_WITH_EXTRA) {
    uint8_t e[2];
    if (!src.Read(e, sizeof e)) return 0;
    m_wExtraSize = Le16(e);
  }

  const uint32_t skippable[] = {WAV_TAG_JUNK, WAV_TAG_FACT};
  uint8_t skipped[WAV_SKIPPED_CHUNK_MAX];
  uint8_t c[8];
  auto readChunkHeader = [&]() {
    if (!src.Read(c, sizeof c)) return 0;
    std::memcpy(m_acChunkTag, c, 4);
    m_dwChunkSize = Le32(c + 4);
    return 1;
  };
  if (!readChunkHeader()) return 0;
  for (uint32_t tag : skippable) {
    if (Le32(c) != tag) continue;
    if (m_dwChunkSize > WAV_SKIPPED_CHUNK_MAX || !src.Read(skipped, m_dwChunkSize)) return 0;
    if (!readChunkHeader()) return 0;
  }
  if (Le32(c) != WAV_TAG_DATA) return 0;
  // A data chunk longer than what follows it is a damaged file.
  if (m_dwChunkSize > src.Left()) return 0;
  m_dwDataSize = m_dwChunkSize;
  return 1;
}

template <class Source>
int DSSound::Load(DSSoundDevice* device, Source& src, int count) {
  Release();
  m_pDevice = device;
  m_iCurrentBuffer = 0;
  if (!ReadHeader(src)) return 0;
  m_bStereo = m_wChannels > 1 ? 1 : 0;
  if (!CreateBuffer(m_dwDataSize, m_dwSamplesPerSec, m_wBitsPerSample, m_wBlockAlign, m_bStereo)) return 0;
  std::vector<uint8_t> data(m_dwDataSize);
  if (!src.Read(data.data(), m_dwDataSize) || !m_apBuffers[0]->Write(0, data.data(), m_dwDataSize)) {
    Release();
    return 0;
  }
  // The slots hold at most five buffers; a count outside 1 to 5 is taken
  // to the nearest end rather than running past them.
  m_iBufferCount = std::clamp(count, 1, DSSOUND_MAX_BUFFERS);
  for (int i = 1; i < m_iBufferCount; ++i) m_apBuffers[i] = m_apBuffers[0]->Duplicate();
  return 1;
}

int DSSound::LoadFromFile(DSSoundDevice* device, HANDLE file, int count) {
  if (file == INVALID_HANDLE_VALUE) return 0;
  FileSource src(file);
  return Load(device, src, count);
}

int DSSound::LoadFromMemory(DSSoundDevice* device, const uint8_t* data, uint32_t size, int count) {
  if (data == nullptr) return 0;
  MemorySource src(data, size);
  return Load(device, src, count);
}

PlatSoundBuffer* DSSound::NextBuffer() {
  PlatSoundBuffer* b = m_apBuffers[m_iCurrentBuffer];
  if (b == nullptr) return nullptr;
  if (b->IsPlaying()) {
    if (m_iBufferCount < 2) return nullptr;
    m_iCurrentBuffer = (m_iCurrentBuffer + 1) % m_iBufferCount;
    b = m_apBuffers[m_iCurrentBuffer];
    if (b == nullptr) return nullptr;
    if (b->IsPlaying()) b->Stop();
  }
  // Our buffers cannot be lost, so there is nothing to restore here.
  return b;
}

int DSSound::Play(int pan, int volume, int flags) {
  if (m_pDevice == nullptr) return 0;
  PlatSoundBuffer* b = NextBuffer();
  if (b == nullptr) return 0;
  b->SetPan(pan);
  b->SetVolume(volume);
  return b->Play(flags & DSSOUND_PLAY_LOOPING);
}

int DSSound::Stop() {
  if (m_pDevice == nullptr) return 0;
  for (int i = 0; i < m_iBufferCount; ++i) {
    if (m_apBuffers[i] && !m_apBuffers[i]->Stop()) return 0;
  }
  return 1;
}

void DSSound::SetVolume(int volume) {
  for (PlatSoundBuffer* b : m_apBuffers) {
    if (b) b->SetVolume(volume);
  }
}

int DSSound::IsPlaying() const { return m_apBuffers[0] && m_apBuffers[0]->IsPlaying() ? 1 : 0; }

int DSSound::DuplicateFrom(const DSSound* source) {
  delete m_apBuffers[0];
  m_apBuffers[0] = source && source->m_apBuffers[0] ? source->m_apBuffers[0]->Duplicate() : nullptr;
  return m_apBuffers[0] ? 1 : 0;
}

void DSSound::Release() {
  for (PlatSoundBuffer*& b : m_apBuffers) {
    delete b;
    b = nullptr;
  }
}

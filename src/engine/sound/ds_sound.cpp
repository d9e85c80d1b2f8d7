/*
 * Parses a WAV image into header fields, puts its samples into a sound buffer and hands out
 * buffers in turn. Both load calls wrap their input in a reader with ReadBytes and Left and share
 * one templated Load, which parses the header, creates slot 0, writes the samples and then
 * duplicates it. Play takes its buffer from NextBuffer. Play and Stop answer 0 until m_pDevice is
 * set, which Load does itself and DuplicateFrom leaves to its caller.
 */
#include "engine/sound/ds_sound.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/files/file_access.h"
#include "core/util/mem_reader.h"
#include "engine/sound/ds_sound_device.h"
#include "engine/sound/wav_format.h"
#include "platform/audio/sound_buffer.h"
#include "platform/system/little_endian.h"

namespace {
// Exact reads from an open file, in the memory reader's terms (CMemReader
// reads a file image held in memory); what is left bounds the data chunk.
class FileSource {
 public:
  explicit FileSource(HANDLE h) : m_h(h) {}
  // A count of 0 succeeds without touching the file; a negative one fails before the cast could
  // make it a huge length.
  int ReadBytes(void* dst, int n) { return n == 0 || (n > 0 && FileReadBytes(m_h, dst, uint32_t(n))); }
  // Seeking by 0 only asks for the position. A failed query or a position past the end counts as
  // nothing left, so ReadHeader then refuses any data chunk that is not empty.
  int Left() const {
    uint32_t pos = FileSeek(m_h, 0, FILE_CURRENT);
    uint32_t size = FileGetSize(m_h);
    if (pos == 0xFFFFFFFFu || size == 0xFFFFFFFFu || pos > size) return 0;
    return int(std::min<uint32_t>(size - pos, INT32_MAX));
  }

 private:
  HANDLE m_h;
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

int DSSound::CreateBuffer(uint32_t bytes, uint32_t samplesPerSec, uint16_t bitsPerSample, uint16_t blockAlign,
                          int stereo) {
  if (m_pDevice == nullptr || !m_pDevice->IsCreated()) return 0;
  // The old buffer goes before its successor is made, so a failed creation leaves slot 0 null.
  delete m_apBuffers[0];
  m_apBuffers[0] = PlatSoundBuffer::Create(bytes, samplesPerSec, bitsPerSample, blockAlign, stereo ? 2 : 1);
  return m_apBuffers[0] ? 1 : 0;
}

// Each read continues where the last one stopped, so the order of the reads is the file's layout.
// Fields are stored as they arrive; a failure half way leaves the later ones with their old
// values.
template <class Source>
int DSSound::ReadHeader(Source& src) {
  uint8_t b[WAV_HEADER_WORDS * 4];
  if (!src.ReadBytes(b, int(sizeof b))) return 0;
  for (uint32_t i = 0; i < WAV_HEADER_WORDS; ++i) m_adwRiffHeader[i] = LoadU32(b + 4 * i);

  uint8_t f[WAV_PCM_FORMAT_BYTES];
  if (!src.ReadBytes(f, int(sizeof f))) return 0;
  m_wFormatTag = LoadU16(f);
  m_wChannels = LoadU16(f + 2);
  m_dwSamplesPerSec = LoadU32(f + 4);
  m_dwAvgBytesPerSec = LoadU32(f + 8);
  m_wBlockAlign = LoadU16(f + 12);
  m_wBitsPerSample = LoadU16(f + 14);
  m_wExtraSize = 0;
  // Only an 18-byte format chunk is read to its end; any longer one leaves
  // the reader inside it, so the chunk that follows is not a data chunk.
  if (m_adwRiffHeader[WAV_HEADER_FORMAT_SIZE_WORD] == WAV_FORMAT_SIZE_WITH_EXTRA) {
    uint8_t e[2];
    if (!src.ReadBytes(e, int(sizeof e))) return 0;
    m_wExtraSize = LoadU16(e);
  }

  const uint32_t skippable[] = {WAV_TAG_JUNK, WAV_TAG_FACT};
  uint8_t skipped[WAV_SKIPPED_CHUNK_MAX];
  uint8_t c[8];
  auto readChunkHeader = [&]() {
    if (!src.ReadBytes(c, int(sizeof c))) return 0;
    std::memcpy(m_acChunkTag, c, 4);
    m_dwChunkSize = LoadU32(c + 4);
    return 1;
  };
  if (!readChunkHeader()) return 0;
  // Each tag gets one chance, in array order. JUNK, fact, data passes; fact, JUNK, data fails,
  // because JUNK is no longer tried once fact has been skipped.
  for (uint32_t tag : skippable) {
    if (LoadU32(c) != tag) continue;
    // The size is tested first because the bytes land in a fixed array of that length.
    if (m_dwChunkSize > WAV_SKIPPED_CHUNK_MAX || !src.ReadBytes(skipped, int(m_dwChunkSize))) return 0;
    if (!readChunkHeader()) return 0;
  }
  if (LoadU32(c) != WAV_TAG_DATA) return 0;
  // A data chunk longer than what follows it is a damaged file.
  if (m_dwChunkSize > uint32_t(src.Left())) return 0;
  m_dwDataSize = m_dwChunkSize;
  return 1;
}

template <class Source>
int DSSound::Load(DSSoundDevice* device, Source& src, int count) {
  // Old buffers go first, so a load that fails below leaves every slot null and NextBuffer has
  // nothing to play.
  Release();
  m_pDevice = device;
  m_iCurrentBuffer = 0;
  if (!ReadHeader(src)) return 0;
  m_bStereo = m_wChannels > 1 ? 1 : 0;
  if (!CreateBuffer(m_dwDataSize, m_dwSamplesPerSec, m_wBitsPerSample, m_wBlockAlign, m_bStereo)) return 0;
  std::vector<uint8_t> data(m_dwDataSize);
  if (!src.ReadBytes(data.data(), int(m_dwDataSize)) || !m_apBuffers[0]->Write(0, data.data(), m_dwDataSize)) {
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
  // The reader counts in int, so a larger image is refused rather than cast to a negative size.
  if (data == nullptr || size > uint32_t(INT32_MAX)) return 0;
  CMemReader src;
  src.Init(data, int(size));
  return Load(device, src, count);
}

// The turn moves on only when the current buffer is busy. With two buffers, a play during slot 0
// uses slot 1, and a third play during slot 1 returns to slot 0 and cuts it off if it still
// sounds. A lone busy buffer gives null, so that play is dropped.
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

// Only slot 0 is asked, which covers the whole sound for an effect channel, since it holds a
// single duplicate there.
int DSSound::IsPlaying() const { return m_apBuffers[0] && m_apBuffers[0]->IsPlaying() ? 1 : 0; }

// The source must be another object, because the old buffer is freed before the source is read.
// The header fields and m_pDevice stay as they were.
int DSSound::DuplicateFrom(const DSSound* source) {
  delete m_apBuffers[0];
  m_apBuffers[0] = source && source->m_apBuffers[0] ? source->m_apBuffers[0]->Duplicate() : nullptr;
  return m_apBuffers[0] ? 1 : 0;
}

// Nulling each slot lets Load, its failure path and the destructor all call this without a double
// delete.
void DSSound::Release() {
  for (PlatSoundBuffer*& b : m_apBuffers) {
    delete b;
    b = nullptr;
  }
}

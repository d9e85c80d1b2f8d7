/*
 * Checks how DSSound turns WAV bytes into playable buffers, and how it plays, stops and duplicates
 * them. Each test builds or reads a WAV image, hands it to the loader through a file handle or a
 * memory block, then inspects the fields and buffers of the sound. The fixture opens one
 * DSSoundDevice on the quiet driver before the test body and releases it afterwards. The sounds
 * are locals of the test bodies, so they are destroyed before that device goes.
 */
#include "engine/sound/ds_sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "core/files/file_access.h"
#include "engine/sound/ds_sound_device.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/sound_buffer.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

namespace {
class DSSoundTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    UseQuietAudioDriver();
    // A failed ASSERT in SetUp skips the test body, so no test runs on a device that did not open.
    ASSERT_EQ(m_device.Create(nullptr), 1);
  }
  void TearDown() override {
    m_device.Release();
    TempDirTest::TearDown();
  }
  // Loads bytes through the file path of the loader.
  int LoadFile(DSSound& s, const std::string& bytes, int count = 2) {
    // The name is written in lower case but opened with a backslash and an upper-case extension,
    // so this route also depends on how FileOpenRead resolves names.
    WriteFile("t.wav", bytes);
    HANDLE h = FileOpenRead(".\\t", "WAV");
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    int ok = s.LoadFromFile(&m_device, h, count);
    FileClose(h);
    return ok;
  }
  int LoadMemory(DSSound& s, const std::string& bytes, int count = 2) {
    return s.LoadFromMemory(&m_device, reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), count);
  }
  DSSoundDevice m_device;
};

std::string CopyOf(const std::string& dataName) {
  std::ifstream in(SoundDataPath(dataName), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(DSSoundTest, FilesMadeByAnExternalToolLoad) {
  struct Case {
    const char* file;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    uint16_t blockAlign;
  } cases[] = {
      {"tone440_s16_mono_22k.wav", 1, 22050, 16, 2},
      {"tone440_u8_stereo_11k.wav", 2, 11025, 8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string bytes = CopyOf(c.file);
    ASSERT_GT(bytes.size(), 44u);
    DSSound s;
    ASSERT_EQ(LoadFile(s, bytes), 1);
    EXPECT_EQ(s.m_wFormatTag, 1);
    EXPECT_EQ(s.m_wChannels, c.channels);
    EXPECT_EQ(s.m_bStereo, c.channels > 1 ? 1 : 0);
    EXPECT_EQ(s.m_dwSamplesPerSec, c.rate);
    // Block align is channels times bits over 8, so both cases have 2: 1*16/8 and 2*8/8. The byte
    // rate is then 22050*2 = 44100 for the first and 11025*2 = 22050 for the second.
    EXPECT_EQ(s.m_dwAvgBytesPerSec, c.rate * c.blockAlign);
    EXPECT_EQ(s.m_wBitsPerSample, c.bits);
    EXPECT_EQ(s.m_wBlockAlign, c.blockAlign);
    EXPECT_EQ(std::memcmp(s.m_acChunkTag, "data", 4), 0);
    EXPECT_EQ(s.m_dwDataSize, bytes.size() - 44);  // the plain 44-byte header
    EXPECT_EQ(s.m_adwRiffHeader[0], 0x46464952u);  // "RIFF"
    // Word 4 starts at byte 16, past the RIFF tag, the size, the WAVE tag and the format tag, so
    // it holds the format chunk's own length.
    EXPECT_EQ(s.m_adwRiffHeader[4], 16u);
    EXPECT_EQ(s.m_iBufferCount, 2);
    ASSERT_NE(s.m_apBuffers[0], nullptr);
    ASSERT_NE(s.m_apBuffers[1], nullptr);
    EXPECT_EQ(s.m_apBuffers[2], nullptr);
    EXPECT_EQ(s.m_apBuffers[0]->GetSize(), s.m_dwDataSize);
    EXPECT_EQ(s.m_pDevice, &m_device);
  }
}

TEST_F(DSSoundTest, ChunkLayoutsLoadOrFailAsTheReaderAllows) {
  WavFormat mono16;
  WavFormat stereo8;
  stereo8.channels = 2;
  stereo8.bitsPerSample = 8;
  stereo8.samplesPerSec = 11025;
  WavFormat float32;
  float32.formatTag = 3;
  float32.bitsPerSample = 32;
  WavFormat tag3;
  tag3.formatTag = 3;  // not checked: the samples are taken as PCM
  WavFormat quad;
  quad.channels = 4;
  WavFormat bits24;
  bits24.bitsPerSample = 24;

  const std::string pcm = SineSamples16(22050, 1, 440, 8000, 200);  // 400 bytes
  const std::string data = WavChunk("data", pcm);
  const std::string fmt = WavFormatChunk(mono16);
  auto junk = [](size_t n) { return WavChunk("JUNK", std::string(n, 'j')); };
  auto fact = [](size_t n) { return WavChunk("fact", std::string(n, '\0')); };

  // The loader takes chunks in one fixed order: format, at most one JUNK, at most one fact, then
  // data. The format chunk may have 16 or 18 bytes, and a skipped chunk up to 1024. A declared
  // size must be covered by real bytes: data declared as 401 with 400 present fails, and so does
  // JUNK declared as 200 with 50 present.
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    uint32_t dataSize;
  } cases[] = {
      {"plain", WavRiff(fmt + data), true, 400},
      {"format chunk of 18 bytes", WavRiff(WavFormatChunk(mono16, 18) + data), true, 400},
      {"JUNK", WavRiff(fmt + junk(100) + data), true, 400},
      {"JUNK of odd size", WavRiff(fmt + junk(7) + data), true, 400},
      {"fact", WavRiff(fmt + fact(4) + data), true, 400},
      {"JUNK of 1024 then fact of 1024", WavRiff(fmt + junk(1024) + fact(1024) + data), true, 400},
      {"unchecked format tag", WavRiff(WavFormatChunk(tag3) + data), true, 400},
      {"8-bit stereo", WavRiff(WavFormatChunk(stereo8) + WavChunk("data", SilentSamples8(300))), true, 300},
      {"fact before JUNK", WavRiff(fmt + fact(4) + junk(4) + data), false, 0},
      {"two JUNK chunks", WavRiff(fmt + junk(4) + junk(4) + data), false, 0},
      {"JUNK over 1024", WavRiff(fmt + junk(1025) + data), false, 0},
      {"fact over 1024", WavRiff(fmt + fact(1025) + data), false, 0},
      {"format chunk of 20 bytes", WavRiff(WavFormatChunk(mono16, 20) + data), false, 0},
      {"format chunk of 40 bytes", WavRiff(WavFormatChunk(mono16, 40) + data), false, 0},
      {"LIST chunk before data", WavRiff(fmt + WavChunk("LIST", "INFOISFT") + data), false, 0},
      {"data chunk longer than the file", WavRiff(fmt + WavChunkDeclared("data", 401, pcm)), false, 0},
      {"empty data chunk", WavRiff(fmt + WavChunk("data", "")), false, 0},
      {"no chunk after the format", WavRiff(fmt), false, 0},
      {"cut inside the format", WavRiff(fmt).substr(0, 30), false, 0},
      {"JUNK cut short", WavRiff(fmt + WavChunkDeclared("JUNK", 200, std::string(50, 'j'))), false, 0},
      {"24-bit samples", WavRiff(WavFormatChunk(bits24) + data), false, 0},
      {"32-bit float samples", WavRiff(WavFormatChunk(float32, 18) + fact(4) + data), false, 0},
      {"four channels", WavRiff(WavFormatChunk(quad) + data), false, 0},
  };
  for (const Case& c : cases) {
    for (int fromMemory = 0; fromMemory < 2; ++fromMemory) {
      SCOPED_TRACE(testing::Message() << c.name << (fromMemory ? " (memory)" : " (file)"));
      // A fresh sound for each run keeps a buffer from an earlier load from hiding a failure. Both
      // routes must give the same answer for the same bytes.
      DSSound s;
      int ok = fromMemory ? LoadMemory(s, c.bytes) : LoadFile(s, c.bytes);
      EXPECT_EQ(ok, c.loads ? 1 : 0);
      if (c.loads) {
        EXPECT_EQ(s.m_dwDataSize, c.dataSize);
        ASSERT_NE(s.m_apBuffers[0], nullptr);
        EXPECT_EQ(s.m_apBuffers[0]->GetSize(), c.dataSize);
        EXPECT_NE(s.m_apBuffers[1], nullptr);
      } else {
        // A sound that did not load keeps no buffer and plays nothing.
        EXPECT_EQ(s.m_apBuffers[0], nullptr);
        EXPECT_EQ(s.Play(0, 0, 0), 0);
      }
    }
  }
}

TEST_F(DSSoundTest, LoaderReadsFromTheFilePositionAndKeepsTheLastChunkHeader) {
  WavFormat f;
  std::string wav = WavRiff(WavFormatChunk(f, 18) + WavChunk("fact", "abcd") + WavChunk("data", std::string(40, '\0')));
  WriteFile("t.bin", "prefix" + wav);
  HANDLE h = FileOpenRead(".\\t", "bin");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The prefix is 6 bytes long, so the loader has to start at the handle's current position; a
  // rewind would meet the prefix instead of the RIFF tag.
  FileSeek(h, 6, FILE_BEGIN);
  DSSound s;
  EXPECT_EQ(s.LoadFromFile(&m_device, h, 1), 1);
  FileClose(h);
  EXPECT_EQ(s.m_adwRiffHeader[4], 18u);
  EXPECT_EQ(s.m_wExtraSize, 0);
  EXPECT_EQ(std::memcmp(s.m_acChunkTag, "data", 4), 0);
  // The fact chunk before it was 4 bytes long; 40 shows that the data chunk's header has
  // overwritten these fields.
  EXPECT_EQ(s.m_dwChunkSize, 40u);
  EXPECT_EQ(s.m_iBufferCount, 1);
  EXPECT_EQ(s.m_apBuffers[1], nullptr);
}

TEST_F(DSSoundTest, BufferCountIsKeptInsideTheFiveSlots) {
  std::string wav = WavFile(WavFormat(), std::string(400, '\0'));
  struct Case {
    int count, kept;
  } cases[] = {{1, 1}, {2, 2}, {5, 5}, {9, 5}, {0, 1}, {-3, 1}};
  // The requested count is clamped to 1 through 5: 9 becomes 5, while 0 and -3 become 1, so a
  // loaded sound has at least one buffer.
  for (const Case& c : cases) {
    DSSound s;
    ASSERT_EQ(LoadMemory(s, wav, c.count), 1) << c.count;
    EXPECT_EQ(s.m_iBufferCount, c.kept) << c.count;
    for (int i = 0; i < DSSOUND_MAX_BUFFERS; ++i) EXPECT_EQ(s.m_apBuffers[i] != nullptr, i < c.kept) << c.count;
  }
}

TEST_F(DSSoundTest, PlaysTakeTheBuffersInTurn) {
  // Two seconds of silence: every play below is still running at the end.
  std::string wav = WavFile(WavFormat{1, 1, 22050, 8}, SilentSamples8(44100));
  DSSound two;
  ASSERT_EQ(LoadMemory(two, wav, 2), 1);
  // The arguments are pan, volume and flags. They are set on the slot that the play picks, so two
  // overlapping plays can have a different pan.
  ASSERT_EQ(two.Play(100, -200, 0), 1);
  EXPECT_EQ(two.m_iCurrentBuffer, 0);
  EXPECT_EQ(two.m_apBuffers[0]->GetPan(), 100);
  EXPECT_EQ(two.m_apBuffers[0]->GetVolume(), -200);
  ASSERT_EQ(two.Play(-300, -400, 0), 1);  // slot 0 plays: slot 1 takes it
  EXPECT_EQ(two.m_iCurrentBuffer, 1);
  EXPECT_EQ(two.m_apBuffers[1]->GetPan(), -300);
  EXPECT_EQ(two.m_apBuffers[0]->IsPlaying(), 1);
  EXPECT_EQ(two.m_apBuffers[1]->IsPlaying(), 1);
  ASSERT_EQ(two.Play(0, 0, 0), 1);  // both play: slot 0 is stopped and restarted
  EXPECT_EQ(two.m_iCurrentBuffer, 0);
  EXPECT_EQ(two.m_apBuffers[0]->IsPlaying(), 1);
  EXPECT_EQ(two.Stop(), 1);
  EXPECT_EQ(two.m_apBuffers[0]->IsPlaying(), 0);
  EXPECT_EQ(two.m_apBuffers[1]->IsPlaying(), 0);

  DSSound one;
  ASSERT_EQ(LoadMemory(one, wav, 1), 1);
  // With a single slot there is no other buffer to move on to, and unlike the two-slot case a busy
  // slot is not restarted: the second call answers 0 and the first play goes on.
  ASSERT_EQ(one.Play(0, 0, 0), 1);
  EXPECT_EQ(one.Play(0, 0, 0), 0);  // its only buffer still plays
  EXPECT_EQ(one.IsPlaying(), 1);
}

TEST_F(DSSoundTest, DuplicateNeedsASourceBufferAndStopNeedsADevice) {
  std::string wav = WavFile(WavFormat(), std::string(400, '\0'));
  DSSound source;
  ASSERT_EQ(LoadMemory(source, wav, 1), 1);
  DSSound copy;
  EXPECT_EQ(copy.Stop(), 0);  // no device yet
  EXPECT_EQ(copy.Play(0, 0, 0), 0);
  // DuplicateFrom makes a separate buffer of the source's size but leaves m_pDevice alone, so the
  // caller must set the device before Play can succeed.
  ASSERT_EQ(copy.DuplicateFrom(&source), 1);
  ASSERT_NE(copy.m_apBuffers[0], nullptr);
  EXPECT_NE(copy.m_apBuffers[0], source.m_apBuffers[0]);
  EXPECT_EQ(copy.m_apBuffers[0]->GetSize(), 400u);
  EXPECT_EQ(copy.Play(0, 0, 0), 0);  // still no device
  copy.m_pDevice = &m_device;
  EXPECT_EQ(copy.Play(0, 0, DSSOUND_PLAY_LOOPING), 1);
  EXPECT_EQ(copy.IsPlaying(), 1);
  EXPECT_EQ(source.IsPlaying(), 0);
  copy.SetVolume(-900);
  EXPECT_EQ(copy.m_apBuffers[0]->GetVolume(), -900);

  DSSound empty;
  // A source without a buffer makes the call fail, and the copy's former buffer, started as a loop
  // above, is dropped as well. A caller cannot keep the old sound by ignoring the 0.
  EXPECT_EQ(copy.DuplicateFrom(&empty), 0);
  EXPECT_EQ(copy.m_apBuffers[0], nullptr);
}
}  // namespace

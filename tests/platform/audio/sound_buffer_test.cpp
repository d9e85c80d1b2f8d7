/*
 * Checks sound buffers from creation and writing to playing, duplicating and the gain that reaches
 * the output. The output must be open before a buffer is made, and a buffer then keeps it open by
 * itself. State tests run on the quiet driver, while DiskSoundBufferTest records a looping tone to
 * a file and compares its peaks with the expected gain per side.
 */
#include "platform/audio/sound_buffer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/audio_device.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

namespace {
using std::chrono::milliseconds;

constexpr double TONE_PEAK = 16000.0;

void Wait(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

// A mono 16-bit tone of 0.2 s at the output rate, written into a new buffer.
std::unique_ptr<PlatSoundBuffer> MakeTone(uint32_t frames = 4410) {
  std::string pcm = SineSamples16(22050, 1, 440.0, TONE_PEAK, frames);
  std::unique_ptr<PlatSoundBuffer> b(PlatSoundBuffer::Create(uint32_t(pcm.size()), 22050, 16, 2, 1));
  // Without an open output Create gives null, which is passed on for the caller to assert.
  if (b) b->Write(0, pcm.data(), uint32_t(pcm.size()));
  return b;
}

class SoundBufferTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    UseQuietAudioDriver();
  }
  // Buffers are locals of the test body and are gone by now, so the loop only has to give up opens
  // such as the one from OpenDefault.
  void TearDown() override {
    while (PlatAudioIsOpen()) PlatAudioClose();
    TempDirTest::TearDown();
  }
  void OpenDefault() { ASSERT_EQ(PlatAudioOpen(22050, 2, 16), 1); }
};

TEST_F(SoundBufferTest, CreateTakesOnlyPcmFormatsTheMixerPlays) {
  OpenDefault();
  // The block align must be bits / 8 x channels, so 16-bit stereo needs 4. The other rows probe
  // the limits: a rate of 100 and a size of 4 bytes pass, while 99, 200001, 3 bytes and 0x10000000
  // bytes are refused.
  struct Case {
    uint32_t bytes, rate;
    uint16_t bits, align, channels;
    bool ok;
  } cases[] = {
      {1000, 22050, 16, 2, 1, true},   {1000, 11025, 8, 2, 2, true},   {1000, 44100, 16, 4, 2, true},
      {4, 100, 8, 1, 1, true},         {1000, 22050, 24, 3, 1, false}, {1000, 22050, 32, 4, 1, false},
      {1000, 22050, 16, 4, 1, false},  // block align does not match the format
      {1000, 22050, 16, 6, 3, false},  {1000, 22050, 16, 0, 0, false}, {1000, 99, 16, 2, 1, false},
      {1000, 200001, 16, 2, 1, false}, {3, 22050, 8, 1, 1, false},     {0x10000000, 22050, 16, 2, 1, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<PlatSoundBuffer> b(PlatSoundBuffer::Create(c.bytes, c.rate, c.bits, c.align, c.channels));
    EXPECT_EQ(b != nullptr, c.ok) << c.bytes << " " << c.rate << " " << c.bits << " " << c.align << " " << c.channels;
    if (b) {
      EXPECT_EQ(b->GetSize(), c.bytes);
    }
  }
}

TEST_F(SoundBufferTest, CreateNeedsAnOpenOutputAndKeepsItOpen) {
  EXPECT_EQ(PlatSoundBuffer::Create(1000, 22050, 16, 2, 1), nullptr);
  OpenDefault();
  std::unique_ptr<PlatSoundBuffer> b = MakeTone();
  ASSERT_NE(b, nullptr);
  PlatAudioClose();  // the buffer still holds the output
  EXPECT_EQ(PlatAudioIsOpen(), 1);
  EXPECT_EQ(b->Play(0), 1);
  // The buffer had the last hold on the output, so its end closes the device.
  b.reset();
  EXPECT_EQ(PlatAudioIsOpen(), 0);
}

TEST_F(SoundBufferTest, WriteStaysInsideTheBuffer) {
  OpenDefault();
  std::unique_ptr<PlatSoundBuffer> b(PlatSoundBuffer::Create(100, 22050, 16, 2, 1));
  ASSERT_NE(b, nullptr);
  // One byte more than the buffer holds, so the refused write of 101 bytes still names readable
  // memory.
  char data[101] = {};
  EXPECT_EQ(b->Write(0, data, 100), 1);
  EXPECT_EQ(b->Write(60, data, 40), 1);
  EXPECT_EQ(b->Write(0, data, 101), 0);
  EXPECT_EQ(b->Write(61, data, 40), 0);
  EXPECT_EQ(b->Write(101, data, 0), 0);
  // In 32 bits the sum is 0x10, which looks as if it were inside the 100 bytes; a check on the
  // plain sum would accept it.
  EXPECT_EQ(b->Write(0xFFFFFFF0u, data, 0x20), 0);  // offset + size wraps
}

TEST_F(SoundBufferTest, OncePlayEndsByItselfLoopingPlayRunsUntilStopped) {
  OpenDefault();
  std::unique_ptr<PlatSoundBuffer> once = MakeTone(2205);  // 0.1 s
  std::unique_ptr<PlatSoundBuffer> loop = MakeTone(2205);
  ASSERT_NE(once, nullptr);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(once->IsPlaying(), 0);
  ASSERT_EQ(once->Play(0), 1);
  ASSERT_EQ(loop->Play(1), 1);
  EXPECT_EQ(once->IsPlaying(), 1);
  // Real time, not the sum of the sleeps: a busy machine oversleeps.
  const auto start = std::chrono::steady_clock::now();
  auto waited = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  };
  while (once->IsPlaying() && waited() < 2000) Wait(10);
  EXPECT_EQ(once->IsPlaying(), 0);
  // The clock starts after both Play calls, so less than the full 100 ms may be measured; 50 still
  // shows that the tone did not end at once.
  EXPECT_GE(waited(), 50);
  EXPECT_EQ(loop->IsPlaying(), 1);  // three times its length by now
  EXPECT_EQ(loop->Stop(), 1);
  EXPECT_EQ(loop->IsPlaying(), 0);
}

TEST_F(SoundBufferTest, DuplicatesShareSamplesButPlayVolumeAndStopApart) {
  OpenDefault();
  std::unique_ptr<PlatSoundBuffer> a = MakeTone();
  ASSERT_NE(a, nullptr);
  a->SetVolume(-700);
  a->SetPan(300);
  std::unique_ptr<PlatSoundBuffer> b(a->Duplicate());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetSize(), a->GetSize());
  // The duplicate starts with its source's volume and pan; after that each keeps its own.
  EXPECT_EQ(b->GetVolume(), -700);
  EXPECT_EQ(b->GetPan(), 300);
  b->SetVolume(-100);
  EXPECT_EQ(a->GetVolume(), -700);
  ASSERT_EQ(a->Play(1), 1);
  ASSERT_EQ(b->Play(1), 1);
  EXPECT_EQ(a->IsPlaying(), 1);
  EXPECT_EQ(b->IsPlaying(), 1);
  a->Stop();
  EXPECT_EQ(a->IsPlaying(), 0);
  EXPECT_EQ(b->IsPlaying(), 1);
  // The duplicate outlives its source and still plays the shared samples.
  a.reset();
  EXPECT_EQ(b->IsPlaying(), 1);
}

TEST_F(SoundBufferTest, ValuesAreClampedToTheirRanges) {
  OpenDefault();
  std::unique_ptr<PlatSoundBuffer> b = MakeTone();
  ASSERT_NE(b, nullptr);
  b->SetVolume(300);
  EXPECT_EQ(b->GetVolume(), 0);
  b->SetVolume(-20000);
  EXPECT_EQ(b->GetVolume(), -10000);
  b->SetPan(12000);
  EXPECT_EQ(b->GetPan(), 10000);
  b->SetPan(-12000);
  EXPECT_EQ(b->GetPan(), -10000);
}

// The gain is 10 to the power of volume / 2000, so -600 gives 0.50119. Values above 0 count as 0,
// and from -10000 down the gain is exactly 0 rather than 0.00001.
TEST(AudioGainTest, VolumeInHundredthsOfADecibel) {
  struct Case {
    int volume;
    float gain;
  } cases[] = {{0, 1.0f},         {500, 1.0f},         {-600, 0.50119f}, {-2000, 0.1f},
               {-2500, 0.05623f}, {-9999, 1.0012e-5f}, {-10000, 0.0f},   {-12000, 0.0f}};
  for (const Case& c : cases) {
    // The tolerance scales with the gain: a fixed 0.001 would let 0 pass for the 0.00001 expected
    // at -9999.
    EXPECT_NEAR(PlatVolumeToGain(c.volume), c.gain, c.gain * 1e-3f + 1e-9f) << c.volume;
  }
}

// Plays the tone looping on SDL's disk driver and measures what reached the
// output file.
class DiskSoundBufferTest : public SoundBufferTest {
 protected:
  // Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
  // Each call records to a file of its own.
  DiskAudioLevels PlayTone(int volume, int pan, bool writeAfterDuplicate = false) {
    std::string file = m_dir + "/out" + std::to_string(m_iRun++) + ".raw";
    UseDiskAudio(file);
    EXPECT_EQ(PlatAudioOpen(22050, 2, 16), 1);
    {
      std::unique_ptr<PlatSoundBuffer> played;
      std::unique_ptr<PlatSoundBuffer> source;
      if (writeAfterDuplicate) {
        // The duplicate is made from silence; the tone is written into the
        // source afterwards and must be heard through the duplicate.
        source.reset(PlatSoundBuffer::Create(8820, 22050, 16, 2, 1));
        played.reset(source->Duplicate());
        std::string pcm = SineSamples16(22050, 1, 440.0, TONE_PEAK, 4410);
        source->Write(0, pcm.data(), uint32_t(pcm.size()));
      } else {
        played = MakeTone();
      }
      played->SetVolume(volume);
      played->SetPan(pan);
      // Looping is needed because the 0.2 s tone is shorter than the 300 ms wait.
      EXPECT_EQ(played->Play(1), 1);
      Wait(300);
    }
    // The inner block has already destroyed the buffers and their holds, so this close really ends
    // the output and the file is complete before it is measured.
    PlatAudioClose();
    return MeasureDiskAudio(file);
  }
  int m_iRun = 0;
};

TEST_F(DiskSoundBufferTest, VolumeAndPanGiveTheExpectedGainPerSide) {
  // Pan lowers only the side it moves away from, and adds to the volume: at -1000 and -1000 the
  // left side loses 10 dB and the right side 20.
  struct Case {
    int volume, pan;
    double left, right;  // expected gain per side
  } cases[] = {
      {0, 0, 1.0, 1.0},
      {-600, 0, 0.50119, 0.50119},
      {-2000, 0, 0.1, 0.1},
      {0, 2000, 0.1, 1.0},           // right: the left side loses 20 dB
      {-1000, -1000, 0.31623, 0.1},  // left: the right side loses 10 dB more
      {0, 10000, 0.0, 1.0},
      {-10000, 0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    DiskAudioLevels lv = PlayTone(c.volume, c.pan);
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    ASSERT_GT(lv.frames, 22050u / 10);
    // Two percent plus 2 sample steps: a gain of 0.1 expects 1600 within 34, and a silent side may
    // reach 2.
    EXPECT_NEAR(lv.peakLeft, TONE_PEAK * c.left, TONE_PEAK * c.left * 0.02 + 2);
    EXPECT_NEAR(lv.peakRight, TONE_PEAK * c.right, TONE_PEAK * c.right * 0.02 + 2);
  }
}

TEST_F(DiskSoundBufferTest, DuplicateHearsSamplesWrittenIntoItsSource) {
  DiskAudioLevels lv = PlayTone(0, 0, true);
  // A duplicate with its own copy of the samples would still hold the silence it was made from and
  // peak at 0.
  EXPECT_NEAR(lv.peakLeft, TONE_PEAK, TONE_PEAK * 0.02);
  EXPECT_NEAR(lv.peakRight, TONE_PEAK, TONE_PEAK * 0.02);
}
}  // namespace

/*
 * Plays a short music track through the stream class and checks opening, end detection, stopping
 * and volume. Most tests use the quiet driver and real time; the last one sends the output to a
 * file and measures the samples there. A stream holds the audio output while it lives, so
 * destroying it is part of the test flow.
 */
#include "platform/audio/music_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/audio_device.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"

namespace {
using Clock = std::chrono::steady_clock;

class MusicStreamTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    UseQuietAudioDriver();
  }
  // The stream goes first because it holds the output; the loop then gives up whatever opens are
  // left before the base class tears down.
  void TearDown() override {
    m_music.reset();
    while (PlatAudioIsOpen()) PlatAudioClose();
    TempDirTest::TearDown();
  }
  void Create() {
    m_music.reset(PlatMusicStream::Create());
    ASSERT_NE(m_music, nullptr);
  }
  std::unique_ptr<PlatMusicStream> m_music;
};

TEST_F(MusicStreamTest, OpenFailsForMissingAndUndecodableFiles) {
  Create();
  WriteFile("notes.mp3", "these bytes are no audio at all, just text of a file");
  EXPECT_EQ(m_music->Open((m_dir + "/missing.mp3").c_str()), 0);
  EXPECT_EQ(m_music->Open((m_dir + "/notes.mp3").c_str()), 0);
  EXPECT_EQ(m_music->Open(""), 0);
  EXPECT_EQ(m_music->Play(), 0);
  // A stream that never loaded a track must not report an end, or a caller waiting for the end
  // would take a failed open for a finished track.
  EXPECT_EQ(m_music->IsFinished(), 0);
}

TEST_F(MusicStreamTest, TrackPlaysToItsEndAndTheEndIsDetected) {
  Create();
  ASSERT_EQ(m_music->Open(SoundDataPath("bgm_tone_1500ms.mp3").c_str()), 1);
  EXPECT_EQ(m_music->IsFinished(), 0);  // loaded, not started
  Clock::time_point start = Clock::now();
  ASSERT_EQ(m_music->Play(), 1);
  Clock::time_point asked = Clock::now();
  EXPECT_EQ(m_music->IsFinished(), 0);
  EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(50));  // no waiting
  // The time limit turns an end that is never reported into a failed assertion below instead of a
  // hang.
  while (!m_music->IsFinished() && Clock::now() - start < std::chrono::seconds(6)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(m_music->IsFinished(), 1);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(seconds, 1.2);
  EXPECT_LT(seconds, 4.0);
}

TEST_F(MusicStreamTest, StoppedTrackIsNotFinished) {
  Create();
  ASSERT_EQ(m_music->Open(SoundDataPath("bgm_tone_1500ms.mp3").c_str()), 1);
  ASSERT_EQ(m_music->Play(), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  m_music->Stop();
  // Leaves time for an end report that arrives late from the stop.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(m_music->IsFinished(), 0);
}

TEST_F(MusicStreamTest, VolumeIsClampedAndKept) {
  Create();
  m_music->SetVolume(500);
  EXPECT_EQ(m_music->GetVolume(), 0);
  m_music->SetVolume(-12000);
  EXPECT_EQ(m_music->GetVolume(), -10000);
  m_music->SetVolume(-1500);
  ASSERT_EQ(m_music->Open(SoundDataPath("bgm_tone_1500ms.mp3").c_str()), 1);
  EXPECT_EQ(m_music->GetVolume(), -1500);
}

TEST_F(MusicStreamTest, VolumeReachesTheOutput) {
  struct Case {
    int volume;
    bool audible;
  } cases[] = {{0, true}, {-10000, false}};
  int run = 0;
  for (const Case& c : cases) {
    std::string file = m_dir + "/music" + std::to_string(run++) + ".raw";
    // The driver has to be chosen before Create opens the output.
    UseDiskAudio(file);
    Create();
    m_music->SetVolume(c.volume);
    ASSERT_EQ(m_music->Open(SoundDataPath("bgm_tone_1500ms.mp3").c_str()), 1);
    ASSERT_EQ(m_music->Play(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    m_music.reset();  // closes the output, which flushes the file
    DiskAudioLevels lv = MeasureDiskAudio(file);
    // At least 2205 frames must have been written; without this check an empty file would pass as
    // silence in the -10000 case.
    ASSERT_GT(lv.frames, 22050u / 10) << c.volume;
    if (c.audible) {
      // The encoded tone peaks at half of full scale.
      EXPECT_GT(lv.peakLeft, 12000) << c.volume;
      EXPECT_GT(lv.peakRight, 12000) << c.volume;
    } else {
      EXPECT_EQ(lv.nonZero, 0u) << c.volume;
    }
  }
}
}  // namespace

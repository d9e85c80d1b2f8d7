/*
 * Runs the background music calls against a quiet audio driver, or against one that writes its
 * output to a file whose levels are then measured. A stream is created, given a track, played and
 * polled for its end; BgmStartTrack does this in one call, at the volume that ApplyBgmVolumeOption
 * derived from the music level. The stream and the output device are shared by the whole process,
 * so each test must give them back.
 */
#include "engine/sound/bgm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/sound/sound_options.h"
#include "engine/sound/volume_options.h"
#include "frontend/option_file.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/music_stream.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"

namespace {
using Clock = std::chrono::steady_clock;

std::string Mp3() {
  std::ifstream in(SoundDataPath("bgm_tone_1500ms.mp3"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BgmTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    UseQuietAudioDriver();
    g_clientOptions.SetDefaults();
    g_iBgmVolume = 0;
    // Stored with other letter cases than the game names it.
    WriteFile("MUSIC/Game/Game_Bgm1.MP3", Mp3());
  }
  // The stream goes first, then whatever opens are left are closed one by one, so a test that
  // stopped at a failed assertion does not leave the device open for the next.
  void TearDown() override {
    BgmRelease();
    while (PlatAudioIsOpen()) PlatAudioClose();
    TempDirTest::TearDown();
  }
};

TEST_F(BgmTest, EveryCallWithoutAStreamDoesNothing) {
  EXPECT_EQ(BgmOpenFile(".\\music\\game\\game_bgm1.mp3"), 0);
  EXPECT_EQ(BgmPlay(), 0);
  EXPECT_EQ(BgmIsFinished(), 0);
  BgmStop();
  BgmSetVolume(-500);
  BgmRelease();
  EXPECT_EQ(g_pBgmGraph, nullptr);
  EXPECT_EQ(PlatAudioIsOpen(), 0);
}

TEST_F(BgmTest, VolumeIsClampedToItsRange) {
  ASSERT_EQ(BgmCreate(), 1);
  // The range is -10000 to 0: 500 is cut to 0 and -12000 to -10000, while both ends pass
  // unchanged.
  struct Case {
    int given, set;
  } cases[] = {{500, 0}, {0, 0}, {-1234, -1234}, {-10000, -10000}, {-12000, -10000}};
  for (const Case& c : cases) {
    BgmSetVolume(c.given);
    EXPECT_EQ(g_pBgmGraph->GetVolume(), c.set) << c.given;
  }
}

TEST_F(BgmTest, TrackThatDoesNotOpenIsNotPlayed) {
  std::string longName = ".\\music\\" + std::string(120, 'a') + "\\" + std::string(130, 'b') + ".mp3";
  // This file exists and holds real music, so its refusal comes from the name, 263 characters long
  // as passed, and not from missing or bad data.
  WriteFile("music/" + std::string(120, 'a') + "/" + std::string(130, 'b') + ".mp3", Mp3());
  WriteFile("music/text.mp3", "no music in here");
  // In order: a missing file, a file that is not music, a directory and the overlong name.
  const char* paths[] = {".\\music\\game\\game_bgm9.mp3", ".\\music\\text.mp3", ".\\music\\game", longName.c_str()};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    ASSERT_EQ(BgmCreate(), 1);
    EXPECT_EQ(BgmOpenFile(path), 0);
    EXPECT_EQ(BgmPlay(), 0);
    EXPECT_EQ(BgmStartTrack(path), 0);
    EXPECT_EQ(BgmIsFinished(), 0);
  }
}

TEST_F(BgmTest, TrackPlaysAtTheMusicVolumeAndItsEndIsDetected) {
  g_clientOptions.m_iMusicLevel = 1;
  ApplyBgmVolumeOption();
  ASSERT_EQ(g_iBgmVolume, -500);
  Clock::time_point start = Clock::now();
  ASSERT_EQ(BgmStartTrack(".\\music\\game\\game_bgm1.mp3"), 1);
  EXPECT_EQ(g_pBgmGraph->GetVolume(), -500);
  Clock::time_point asked = Clock::now();
  EXPECT_EQ(BgmIsFinished(), 0);
  // The question must return at once instead of waiting for the track to end, as it is asked while
  // the music plays.
  EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(50));
  // The six-second limit keeps a track that never reports its end from hanging the test.
  while (!BgmIsFinished() && Clock::now() - start < std::chrono::seconds(6)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(BgmIsFinished(), 1);
  // A lower bound on the time shows that the end was not reported early, such as right after the
  // start.
  EXPECT_GT(std::chrono::duration<double>(Clock::now() - start).count(), 1.2);

  // The next track gets a stream of its own.
  ASSERT_EQ(BgmStartTrack(".\\music\\game\\game_bgm1.mp3"), 1);
  // The finished state of the first track must not carry over to the second.
  EXPECT_EQ(BgmIsFinished(), 0);
  BgmStop();
  BgmRelease();
  EXPECT_EQ(PlatAudioIsOpen(), 0);
}

TEST_F(BgmTest, MusicOffLevelWritesSilenceWhereLevelZeroIsHeard) {
  struct Case {
    int level;
    bool heard;
  } cases[] = {{0, true}, {OPTION_LEVEL_OFF, false}};
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The running number gives each case its own output file, so the second measurement cannot
    // pick up sound from the first.
    std::string out = m_dir + "/music" + std::to_string(run++) + ".raw";
    UseDiskAudio(out);
    // Something else keeps the output open, as the sound effects do, so the
    // file is written whether music plays or not.
    ASSERT_EQ(PlatAudioOpen(22050, 2, 16), 1);
    g_clientOptions.m_iMusicLevel = c.level;
    ApplyBgmVolumeOption();
    EXPECT_EQ(BgmStartTrack(".\\music\\game\\game_bgm1.mp3"), c.heard ? 1 : 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Both holders of the output, the music and the test's own open, must let go before the file
    // is measured.
    BgmStop();
    BgmRelease();
    PlatAudioClose();
    ASSERT_EQ(PlatAudioIsOpen(), 0);
    DiskAudioLevels lv = MeasureDiskAudio(out);
    // At 22050 frames a second this asks for more than 2205 frames, a tenth of a second; without
    // it an empty file would pass as silence.
    ASSERT_GT(lv.frames, 22050u / 10);
    if (c.heard) {
      EXPECT_GT(lv.peakLeft, 12000);
      EXPECT_GT(lv.peakRight, 12000);
    } else {
      EXPECT_EQ(lv.nonZero, 0u);
    }
  }
}
}  // namespace

/*
 * Drives the sound manager from its definition file to the audible output. InitSoundSystem reads
 * RES/SOUND.RES, builds one table entry per record and loads the WAV files they name. The play
 * functions take an index into that table, not a sound id; FindSoundIndex turns an id into an
 * index. Effects share an array of channels, while the ambient, unit and fixed loops have slots of
 * their own. All of this is global state, so the fixture sets the options and volume before a test
 * and shuts the system down after it. The disk tests measure the written output.
 */
#include "engine/sound/sound_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "engine/sound/ds_sound.h"
#include "engine/sound/sound_options.h"
#include "engine/sound/volume_options.h"
#include "frontend/option_file.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/sound_buffer.h"
#include "platform/system/clock.h"
#include "support/pack_writer.h"
#include "support/res_writer.h"
#include "support/sound_def_writer.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

namespace {
// Three seconds of silence: long enough that every play in a test is still
// running when the test looks at it.
std::string LongSilence() { return WavFile(WavFormat{1, 1, 22050, 8}, SilentSamples8(66150)); }

std::string DataFile(const std::string& name) {
  std::ifstream in(SoundDataPath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SoundMgrTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    UseQuietAudioDriver();
    g_clientOptions.SetDefaults();
    g_clientOptions.m_iEffectLevel = 1;
    g_iEffectVolume = 0;
    // The volumes expected in the tests below build on this base, so changing the level above
    // shifts them.
    ApplyEffectVolumeOption();  // -500
    g_bAppActive = 1;
  }
  // The sound system shuts down first, then the audio is closed until it no longer reports itself
  // open, which covers a test that stopped halfway. The files go last.
  void TearDown() override {
    ShutdownSoundSystem();
    PlatClearFakeClock();
    while (PlatAudioIsOpen()) PlatAudioClose();
    TempDirTest::TearDown();
  }
  // Writes the SOUND file and a long silent WAV for every name not given a
  // file of its own.
  void WriteTable(const std::vector<SoundDefRecord>& records) {
    WriteFile("RES/SOUND.RES", SoundDefFile(records));
    for (const SoundDefRecord& r : records) {
      // A file that the test wrote beforehand is kept, so special WAVs must be written before this
      // call. A name such as NULL gets a real file too, which shows that its entry is silent
      // because of the name.
      if (!Exists("snd/" + r.name + ".WAV")) WriteFile("snd/" + r.name + ".WAV", LongSilence());
    }
  }
  void InitWith(const std::vector<SoundDefRecord>& records) {
    WriteTable(records);
    ASSERT_EQ(InitSoundSystem(nullptr), 1);
  }
  static int PlayingChannels() {
    int n = 0;
    for (const SoundChannel& c : g_soundChannels) n += c.m_pSound && c.m_pSound->IsPlaying();
    return n;
  }
  static void StopAllChannels() {
    for (SoundChannel& c : g_soundChannels) {
      if (c.m_pSound) c.m_pSound->Stop();
    }
  }
};

TEST_F(SoundMgrTest, TableFollowsTheDefinitionFileInKeyOrder) {
  WriteFile("snd/broken.WAV", "RIFF but nothing a reader could use");
  WriteTable({
      {5, 0, "a"},
      {3, 2, "b"},
      {9, 0, "NULL"},
      {11, 0, "null"},
      {7, 0, "missing"},
      {8, 0, "broken"},
      {3, 1, "c"},  // a second record of key 3: its lookup finds the first
      {12, 0, "..\\RES\\SOUND"},
  });
  // WriteTable has just created this file, so it is removed again to get a name with no file
  // behind it.
  std::remove((m_dir + "/snd/missing.WAV").c_str());
  ASSERT_EQ(InitSoundSystem(nullptr), 1);
  ASSERT_EQ(g_pSoundMgr->m_iSoundCount, 8);

  // An entry can be silent in two ways: without a DSSound when the file is missing or the name is
  // NULL, or with a DSSound that has no buffer when the file did not load. The seventh row expects
  // flag 2 although its record holds 1, because loading goes by key and key 3 finds the earlier
  // record.
  struct Expect {
    int32_t id;
    uint8_t flag;
    bool hasSound;
    bool playable;
  } expected[] = {
      {5, 0, true, true},   {3, 2, true, true},  {9, 0, false, false}, {11, 0, false, false},
      {7, 0, false, false}, {8, 0, true, false}, {3, 2, true, true},   {12, 0, false, false},
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const SoundTableEntry& e = g_pSoundTable[i];
    EXPECT_EQ(e.m_iSoundId, expected[i].id);
    EXPECT_EQ(e.m_bFlag, expected[i].flag);
    EXPECT_EQ(e.m_pSound != nullptr, expected[i].hasSound);
    if (e.m_pSound) {
      EXPECT_EQ(e.m_pSound->m_apBuffers[0] != nullptr, expected[i].playable);
      if (expected[i].playable) {
        EXPECT_EQ(e.m_pSound->m_iBufferCount, SOUND_TABLE_BUFFERS);
      }
    }
  }
  // Indexes follow the order of the records in the file, not the size of the ids: id 5 comes first
  // and has index 0, id 3 has index 1.
  EXPECT_EQ(FindSoundIndex(5), 0);
  EXPECT_EQ(FindSoundIndex(3), 1);
  EXPECT_EQ(FindSoundIndex(9), 2);  // an entry without sound still has its index
  EXPECT_EQ(FindSoundIndex(42), -1);
  // The table sounds themselves never play.
  for (int i = 0; i < 8; ++i) {
    if (g_pSoundTable[i].m_pSound) {
      EXPECT_EQ(g_pSoundTable[i].m_pSound->IsPlaying(), 0);
    }
  }
  // A silent entry takes a channel but plays nothing.
  PlayUISound(4);
  EXPECT_EQ(PlayingChannels(), 0);
  PlayUISound(0);
  EXPECT_EQ(PlayingChannels(), 1);
}

TEST_F(SoundMgrTest, MalformedRecordsLeaveTheirEntrySilent) {
  // Bodies: a name without its terminator, a length past the record, a
  // length beyond any path.
  std::string noZero = std::string(1, '\0') + std::string("\x03\0\0\0", 4) + "abc";
  // A body is one flag byte, a four-byte length with the lowest byte first, then the name. Here
  // 0x40 declares 64 bytes and two follow.
  std::string pastEnd = std::string(1, '\0') + std::string("\x40\0\0\0", 4) + "ab";
  // The length is 2147483647, so a bounds check that adds an offset to it in signed 32-bit
  // arithmetic would overflow.
  std::string huge = std::string(1, '\0') + std::string("\xff\xff\xff\x7f", 4) + "ab";
  ResFileWriter w;
  w.Add(1, noZero);
  w.Add(2, pastEnd);
  w.Add(3, huge);
  w.Add(4, SoundDefBody(0, "fine"));
  WriteFile("RES/SOUND.RES", w.Build());
  // The file abc.WAV exists, so the first entry can only be silent because its record was refused.
  WriteFile("snd/abc.WAV", LongSilence());
  WriteFile("snd/fine.WAV", LongSilence());
  ASSERT_EQ(InitSoundSystem(nullptr), 1);
  ASSERT_EQ(g_pSoundMgr->m_iSoundCount, 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g_pSoundTable[i].m_pSound, nullptr) << i;
  EXPECT_NE(g_pSoundTable[3].m_pSound, nullptr);
}

TEST_F(SoundMgrTest, PackedModeReadsTheSoundsFromTheSoundPack) {
  WritePackPair("snd/snd0", {{"a.WAV", LongSilence()}, {"bad.WAV", "RIFF"}});
  BCPackFile pack;
  ASSERT_EQ(pack.Open(".\\snd\\snd0"), 1);
  g_bcPackTable[PACK_GROUP_SOUND][0] = &pack;
  g_bPackedMode = 1;
  WriteFile("RES/SOUND.RES", SoundDefFile({{1, 0, "a"}, {2, 0, "absent"}, {3, 0, "bad"}}));
  // The result is kept and the globals are put back before the first ASSERT on it. A failed ASSERT
  // returns at once, and the table would go on pointing at pack, a local that is destroyed with
  // the test body.
  int ok = InitSoundSystem(nullptr);
  g_bPackedMode = 0;
  g_bcPackTable[PACK_GROUP_SOUND][0] = nullptr;
  ASSERT_EQ(ok, 1);
  ASSERT_NE(g_pSoundTable[0].m_pSound, nullptr);
  ASSERT_NE(g_pSoundTable[0].m_pSound->m_apBuffers[0], nullptr);
  EXPECT_EQ(g_pSoundTable[0].m_pSound->m_dwDataSize, 66150u);
  EXPECT_EQ(g_pSoundTable[1].m_pSound, nullptr);
  ASSERT_NE(g_pSoundTable[2].m_pSound, nullptr);  // read, but did not load
  EXPECT_EQ(g_pSoundTable[2].m_pSound->m_apBuffers[0], nullptr);
  EXPECT_EQ(PlaySoundEx(0, 0, 0), 1);
}

TEST_F(SoundMgrTest, StartUpFailsWithoutTheFileOrTheDeviceAndEverythingStaysQuiet) {
  struct Case {
    const char* what;
    bool writeFile;
    const char* driver;
  } cases[] = {{"no SOUND file", false, nullptr}, {"no audio device", true, "no-such-driver"}};
  // The order matters: the first case needs a directory without a SOUND file, and the second
  // writes one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.writeFile) WriteTable({{90001, 0, "a"}});
    if (c.driver) setenv("SDL_AUDIODRIVER", c.driver, 1);
    EXPECT_EQ(InitSoundSystem(nullptr), 0);
    EXPECT_EQ(g_pSoundMgr, nullptr);
    EXPECT_EQ(PlatAudioIsOpen(), 0);
    EXPECT_EQ(FindSoundIndex(90001), -1);
    PlayUISound(0);
    PlaySoundAt(0, 0, 0, 0, 0);
    EXPECT_EQ(PlaySoundEx(0, 0, 0), 0);
    // The ambient slot answers 1 even here and holds a DSSound that does not play, so the return
    // value does not tell whether a sound is heard.
    EXPECT_EQ(PlayAmbientSound(0), 1);
    EXPECT_EQ(g_ambientSound.m_pSound->IsPlaying(), 0);
    StopAmbientSound();
    UseQuietAudioDriver();
  }
}

TEST_F(SoundMgrTest, StartUpRunsOnce) {
  InitWith({{1, 0, "a"}});
  BCSoundMgr* first = g_pSoundMgr;
  // A second start answers 0, the same value as a failed one, but the running manager stays. Only
  // g_pSoundMgr tells the two apart.
  EXPECT_EQ(InitSoundSystem(nullptr), 0);
  EXPECT_EQ(g_pSoundMgr, first);
}

TEST_F(SoundMgrTest, FixedCuesAndTheFixedLoopAreLookedUpAtStartUp) {
  InitWith({{91425, 0, "c"}, {92031, 1, "loop"}, {90001, 0, "a"}, {90001, 0, "b"}});
  for (int i = 0; i < SOUND_FIXED_INDEX_COUNT; ++i) {
    int expected = -1;
    if (g_aiFixedSoundIds[i] == 90001) expected = 2;
    if (g_aiFixedSoundIds[i] == 91425) expected = 0;
    if (g_aiFixedSoundIds[i] == 92031) expected = 1;
    EXPECT_EQ(g_iFixedSoundIndex[i], expected) << g_aiFixedSoundIds[i];
  }
  // The loop above compares by id and would still pass if the id list were reordered; these lines
  // pin positions 0, 29 and 42.
  EXPECT_EQ(g_iFixedSoundIndex[0], 2);
  EXPECT_EQ(g_iFixedSoundIndex[29], 0);
  EXPECT_EQ(g_iFixedSoundIndex[42], 1);
  ASSERT_NE(g_fixedLoopSound.m_pSound, nullptr);
  EXPECT_EQ(g_fixedLoopSound.m_iSoundId, SOUND_FIXED_LOOP_ID);
  ASSERT_NE(g_fixedLoopSound.m_pSound->m_apBuffers[0], nullptr);  // ready, not started
  EXPECT_EQ(g_fixedLoopSound.m_pSound->IsPlaying(), 0);
  g_fixedLoopSound.m_pSound->Play(0, 0, DSSOUND_PLAY_LOOPING);
  // This stop keeps the sound and its buffer, while StopUnitLoopSound and StopAmbientSound set the
  // pointer in their slot to null.
  StopFixedLoopSound();
  EXPECT_EQ(g_fixedLoopSound.m_pSound->IsPlaying(), 0);
  EXPECT_NE(g_fixedLoopSound.m_pSound->m_apBuffers[0], nullptr);  // only stopped
}

TEST_F(SoundMgrTest, PlayAtPansAndAttenuatesByTheListenersOffset) {
  InitWith({{1, 0, "a"}});
  // Pan is the x offset times 10000/2560, and the volume loses distance times 1000/2560 from the
  // base of -500, in whole numbers. For 1810,1810 the pan is 7070 and the distance 2559, which
  // costs 999 and gives -1499. A distance of 2560 is still heard, more is not. The y offset
  // changes only the volume. The last two rows would look close in 32-bit arithmetic: INT_MAX -
  // INT_MIN wraps to -1, and 65536 squared wraps to 0.
  struct Case {
    int x, y, lx, ly;
    bool plays;
    int pan, volume;
  } cases[] = {
      {100, 200, 100, 200, true, 0, -500},   {1280, 0, 0, 0, true, 5000, -1000},
      {-1280, 0, 0, 0, true, -5000, -1000},  {0, 1280, 0, 0, true, 0, -1000},
      {0, -2560, 0, 0, true, 0, -1500},      {2560, 0, 0, 0, true, 10000, -1500},
      {-2560, 0, 0, 0, true, -10000, -1500}, {1000, 0, 3560, 0, true, -10000, -1500},
      {1810, 1810, 0, 0, true, 7070, -1499},  // 2559.7 units: 2559
      {2561, 0, 0, 0, false, 0, 0},          {0, -2561, 0, 0, false, 0, 0},
      {1811, 1811, 0, 0, false, 0, 0},        // 2561.2 units
      {INT_MAX, 0, INT_MIN, 0, false, 0, 0},  // offsets past 32 bits
      {65536, 65536, 0, 0, false, 0, 0},      // squares past 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " from " << c.lx << "," << c.ly);
    // With the channels idle, the next play lands in channel 0, the one read below.
    StopAllChannels();
    // A sound out of range must leave the channel untouched, so the pointer is compared as well as
    // the playing state.
    DSSound* before = g_soundChannels[0].m_pSound;
    PlaySoundAt(0, c.x, c.y, c.lx, c.ly);
    if (!c.plays) {
      EXPECT_EQ(g_soundChannels[0].m_pSound, before);
      EXPECT_EQ(PlayingChannels(), 0);
      continue;
    }
    ASSERT_EQ(PlayingChannels(), 1);
    PlatSoundBuffer* b = g_soundChannels[0].m_pSound->m_apBuffers[0];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetPan(), c.pan);
    EXPECT_EQ(b->GetVolume(), c.volume);
    EXPECT_EQ(g_soundChannels[0].m_iSoundId, 1);
  }
}

TEST_F(SoundMgrTest, SeventeenthSoundTakesTheOldestChannelOnlyAfterASecond) {
  // The second base lies 512 ms before the 32-bit timer wraps, so base + 1000 is 488. Ages come
  // out right only as unsigned differences: 488 - 0xFFFFFE00 is again 1000.
  for (uint32_t base : {10000u, 0xFFFFFE00u}) {  // also across the timer's wrap
    SCOPED_TRACE(base);
    InitWith({{1, 0, "a"}, {2, 0, "b"}, {3, 0, "c"}});
    PlatSetFakeClock(base);
    for (int i = 0; i < SOUND_EFFECT_CHANNELS; ++i) {
      PlaySoundEx(0, 0, 0);
      PlatAdvanceFakeClock(10);
    }
    ASSERT_EQ(PlayingChannels(), 16);
    for (int i = 0; i < SOUND_EFFECT_CHANNELS; ++i) EXPECT_EQ(g_soundChannels[i].m_dwStartTime, base + 10 * i);

    // The age must exceed 1000 ms before a playing channel may be taken, so 1000 is refused and
    // 1001 accepted.
    PlatSetFakeClock(base + 1000);  // channel 0 is exactly 1000 ms old
    EXPECT_EQ(PlaySoundEx(1, 0, 0), 0);
    for (const SoundChannel& c : g_soundChannels) EXPECT_EQ(c.m_iSoundId, 1);

    PlatSetFakeClock(base + 1001);
    EXPECT_EQ(PlaySoundEx(1, 0, 0), 1);
    EXPECT_EQ(g_soundChannels[0].m_iSoundId, 2);
    EXPECT_EQ(g_soundChannels[1].m_iSoundId, 1);
    EXPECT_EQ(PlaySoundEx(2, 0, 0), 0);  // channel 1 is 991 ms old, channel 0 new

    PlatSetFakeClock(base + 1011);
    EXPECT_EQ(PlaySoundEx(2, 0, 0), 1);
    EXPECT_EQ(g_soundChannels[1].m_iSoundId, 3);
    EXPECT_EQ(PlayingChannels(), 16);
    // The next base calls InitWith again, which fails unless the system was shut down first.
    ShutdownSoundSystem();
  }
}

TEST_F(SoundMgrTest, AmongChannelsOfEqualAgeTheLowestIsTaken) {
  InitWith({{1, 0, "a"}, {2, 0, "b"}});
  PlatSetFakeClock(5000);
  for (int i = 0; i < SOUND_EFFECT_CHANNELS; ++i) PlaySoundEx(0, 0, 0);
  PlatSetFakeClock(6500);
  // The channels are all 1500 ms old. Each play gives its channel the start time 6500, so the next
  // play passes it over and the three land in channels 0, 1 and 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PlaySoundEx(1, 0, 0), 1);
  for (int i = 0; i < SOUND_EFFECT_CHANNELS; ++i) EXPECT_EQ(g_soundChannels[i].m_iSoundId, i < 3 ? 2 : 1) << i;
}

TEST_F(SoundMgrTest, EntryFlagDecidesWhetherASoundMayOverlapItself) {
  // Flag 0 lets a sound overlap itself. Flags 2 and 7 refuse a second play while the first one
  // runs. Flag 1 does not sound on the effect channels at all: even the first play answers 0.
  struct Case {
    uint8_t flag;
    int secondPlays;    // what the second play while the first runs answers
    int channelsAfter;  // channels playing after both
  } cases[] = {{0, 1, 2}, {2, 0, 1}, {7, 0, 1}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.flag));
    InitWith({{40, c.flag, "s"}, {41, 0, "other"}});
    int first = PlaySoundEx(0, 0, 0);
    EXPECT_EQ(first, c.flag == 1 ? 0 : 1);
    EXPECT_EQ(PlaySoundEx(0, 0, 0), c.secondPlays);
    EXPECT_EQ(PlayingChannels(), c.channelsAfter);
    if (c.flag == 1) {
      // The channel was taken but holds an empty sound.
      ASSERT_NE(g_soundChannels[0].m_pSound, nullptr);
      EXPECT_EQ(g_soundChannels[0].m_pSound->m_apBuffers[0], nullptr);
    }
    if (c.flag != 0 && c.flag != 1) {
      // Once it has stopped it may start again; another sound is not held back.
      EXPECT_EQ(PlaySoundEx(1, 0, 0), 1);
      StopAllChannels();
      EXPECT_EQ(PlaySoundEx(0, 0, 0), 1);
    }
    ShutdownSoundSystem();
  }
}

TEST_F(SoundMgrTest, NothingNewStartsWhileInactiveOrWithEffectsOff) {
  InitWith({{1, 0, "a"}});
  struct Case {
    int active, level;
    bool effects, loops, ambient;
  } cases[] = {
      {1, 0, true, true, true},
      {1, 5, true, true, true},
      {0, 0, false, false, false},
      {1, OPTION_LEVEL_OFF, false, false, true},  // the zone sound ignores the level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "active " << c.active << " level " << c.level);
    // Clearing everything first means that a sound heard after the calls was started under this
    // case's settings.
    StopAllChannels();
    StopAmbientSound();
    StopUnitLoopSound();
    g_bAppActive = c.active;
    g_clientOptions.m_iEffectLevel = c.level;
    PlayUISound(0);
    PlaySoundAt(0, 10, 0, 0, 0);
    PlaySoundEx(0, 0, 0);
    EXPECT_EQ(PlayingChannels(), c.effects ? 3 : 0);
    EXPECT_EQ(PlayUnitLoopSound(0), c.loops ? 1 : 0);
    EXPECT_EQ(g_unitLoopSound.m_pSound && g_unitLoopSound.m_pSound->IsPlaying(), c.loops);
    EXPECT_EQ(PlayAmbientSound(0), c.ambient ? 1 : 0);
    EXPECT_EQ(g_ambientSound.m_pSound && g_ambientSound.m_pSound->IsPlaying(), c.ambient);
  }
  // Both switches are on again, so a bad index is the only reason left for silence. The table has
  // one entry, which makes index 1 the first one past its end.
  g_bAppActive = 1;
  g_clientOptions.m_iEffectLevel = 0;
  PlayUISound(-1);
  PlaySoundAt(-1, 0, 0, 0, 0);
  EXPECT_EQ(PlaySoundEx(-1, 0, 0), 0);
  EXPECT_EQ(PlaySoundEx(1, 0, 0), 0);  // past the table's end
}

TEST_F(SoundMgrTest, LoopSlotsReplaceTheirSoundAndFollowTheEffectVolume) {
  InitWith({{1, 0, "a"}, {2, 0, "b"}});
  ASSERT_EQ(PlayAmbientSound(0), 1);
  ASSERT_NE(g_ambientSound.m_pSound, nullptr);
  EXPECT_EQ(g_ambientSound.m_iSoundId, 1);
  EXPECT_EQ(g_ambientSound.m_pSound->IsPlaying(), 1);
  EXPECT_EQ(g_ambientSound.m_pSound->m_apBuffers[0]->GetVolume(), -500);
  EXPECT_EQ(g_ambientSound.m_pSound->m_apBuffers[0]->GetPan(), 0);

  ASSERT_EQ(PlayAmbientSound(1), 1);
  EXPECT_EQ(g_ambientSound.m_iSoundId, 2);
  EXPECT_EQ(PlayingChannels(), 0);  // the slots are not effect channels

  g_iEffectVolume = -2000;
  // The function takes no volume; it applies the current g_iEffectVolume to the sound already
  // playing. The unit loop started below picks up the same value on its own.
  SetAmbientSoundVolume();
  EXPECT_EQ(g_ambientSound.m_pSound->m_apBuffers[0]->GetVolume(), -2000);

  ASSERT_EQ(PlayUnitLoopSound(0), 1);
  EXPECT_EQ(g_unitLoopSound.m_pSound->IsPlaying(), 1);
  EXPECT_EQ(g_unitLoopSound.m_pSound->m_apBuffers[0]->GetVolume(), -2000);
  StopUnitLoopSound();
  EXPECT_EQ(g_unitLoopSound.m_pSound, nullptr);
  EXPECT_EQ(g_ambientSound.m_pSound->IsPlaying(), 1);
  StopAmbientSound();
  EXPECT_EQ(g_ambientSound.m_pSound, nullptr);
  StopAmbientSound();  // nothing left to stop

  // A sound id that is not in the table plays nothing.
  EXPECT_EQ(PlayAmbientSound(FindSoundIndex(999)), 1);
  EXPECT_EQ(g_ambientSound.m_pSound->IsPlaying(), 0);
}

TEST(SoundOptionsTest, LevelsGiveVolumesAndTheOffLevelSwitchesTheKindOff) {
  // Levels 0 to 5 set the volume to -500 times the level. Level 6 and the unknown levels 7 and -1
  // leave the volume as it was, but only 6 counts as off.
  struct Case {
    int level;
    int volume;  // from a current volume of -700
    int off;
  } cases[] = {{0, 0, 0},     {1, -500, 0}, {2, -1000, 0}, {3, -1500, 0}, {4, -2000, 0},
               {5, -2500, 0}, {6, -700, 1}, {7, -700, 0},  {-1, -700, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    g_clientOptions.m_iEffectLevel = c.level;
    g_clientOptions.m_iMusicLevel = c.level;
    g_iEffectVolume = -700;
    ApplyEffectVolumeOption();
    EXPECT_EQ(g_iEffectVolume, c.volume);
    EXPECT_EQ(IsEffectSoundOff(), c.off);
    EXPECT_EQ(IsBgmOff(), c.off);
  }
  // No fixture cleans up after this test, so the shared options are put back by hand.
  g_clientOptions.SetDefaults();
  EXPECT_EQ(g_clientOptions.m_iMusicLevel, 3);
  EXPECT_EQ(g_clientOptions.m_iEffectLevel, 3);
}

// The output of the disk driver, measured after the sound system closed it.
class DiskSoundMgrTest : public SoundMgrTest {
 protected:
  // The driver is chosen before InitWith opens the device, and tone.WAV is written before
  // WriteTable could put silence under that name. The callback is a plain function pointer, so the
  // lambdas passed in cannot capture. The sleep gives the sound time to reach the output before
  // shutdown.
  DiskAudioLevels PlayAndMeasure(int effectLevel, const char* file, void (*play)()) {
    std::string out = m_dir + "/out.raw";
    UseDiskAudio(out);
    WriteFile(std::string("snd/tone.WAV"), DataFile(file));
    InitWith({{1, 0, "tone"}});
    g_clientOptions.m_iEffectLevel = effectLevel;
    ApplyEffectVolumeOption();
    play();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ShutdownSoundSystem();
    EXPECT_EQ(PlatAudioIsOpen(), 0);
    return MeasureDiskAudio(out);
  }
};

// The checked-in tones peak at half of full scale.
constexpr double TONE_PEAK = 16384.0;

TEST_F(DiskSoundMgrTest, ClickSoundsAtTheEffectLevelsGain) {
  DiskAudioLevels lv = PlayAndMeasure(2, "tone440_s16_mono_22k.wav", [] { PlayUISound(0); });
  // Volumes are hundredths of a decibel, so the gain is 10^(volume/2000): 10^(-0.5) = 0.31623, a
  // peak near 5181.
  double gain = 0.31623;  // -1000
  ASSERT_GT(lv.frames, 22050u / 4);
  EXPECT_GT(lv.nonZero, 22050u / 4);
  EXPECT_NEAR(lv.peakLeft, TONE_PEAK * gain, TONE_PEAK * gain * 0.02);
  EXPECT_NEAR(lv.peakRight, TONE_PEAK * gain, TONE_PEAK * gain * 0.02);
}

TEST_F(DiskSoundMgrTest, EightBitStereoAtAnotherRateIsConvertedAtItsLevel) {
  DiskAudioLevels lv = PlayAndMeasure(0, "tone440_u8_stereo_11k.wav", [] { PlayUISound(0); });
  // Level 0 leaves the gain at 1. An 8-bit step is worth 256 on the 16-bit scale, so the 5 percent
  // margin of 819 covers about three steps.
  EXPECT_NEAR(lv.peakLeft, TONE_PEAK, TONE_PEAK * 0.05);
  EXPECT_NEAR(lv.peakRight, TONE_PEAK, TONE_PEAK * 0.05);
}

TEST_F(DiskSoundMgrTest, SourceToTheRightIsHeardOnTheRight) {
  // 1280 units right: pan 5000 and 5 dB quieter than the level's -1000.
  DiskAudioLevels lv = PlayAndMeasure(2, "tone440_s16_mono_22k.wav", [] { PlaySoundAt(0, 1280, 0, 0, 0); });
  double right = 0.17783;          // -1500
  double left = right * 0.003162;  // and 50 dB less on the far side
  EXPECT_NEAR(lv.peakRight, TONE_PEAK * right, TONE_PEAK * right * 0.02);
  // The left peak is only about 16384 * 0.17783 * 0.003162 = 9.2, where 2 percent would be less
  // than one sample step; the margin is therefore a fixed 4.
  EXPECT_NEAR(lv.peakLeft, TONE_PEAK * left, 4);
}

TEST_F(DiskSoundMgrTest, EffectsOffWriteSilence) {
  DiskAudioLevels lv = PlayAndMeasure(OPTION_LEVEL_OFF, "tone440_s16_mono_22k.wav", [] {
    PlayUISound(0);
    PlaySoundAt(0, 0, 0, 0, 0);
  });
  // Frames are still written with effects off; this count shows that silence was measured and not
  // an empty file.
  ASSERT_GT(lv.frames, 22050u / 4);
  EXPECT_EQ(lv.nonZero, 0u);
}
TEST_F(SoundMgrTest, MissingAndDamagedSoundFilesAreLoggedAndStaySilent) {
  WriteFile("snd/bad.WAV", "RIFF but no wave");
  // The table is written directly because WriteTable would create gone.WAV.
  WriteFile("RES/SOUND.RES", SoundDefFile({{1, 0, "gone"}, {2, 0, "bad"}, {3, 0, "NULL"}}));
  ASSERT_EQ(InitSoundSystem(nullptr), 1);
  EXPECT_EQ(g_pSoundTable[FindSoundIndex(1)].m_pSound, nullptr);
  ASSERT_NE(g_pSoundTable[FindSoundIndex(2)].m_pSound, nullptr);  // allocated, plays nothing
  std::vector<std::string> lines;
  for (const auto& e : std::filesystem::directory_iterator(m_dir))
    if (e.path().filename().string().rfind("ORUN_ERR", 0) == 0) lines.push_back(ReadFile(e.path().filename()));
  // Directory order is not defined, so the lines are sorted. The exact comparison also shows that
  // the NULL entry logs nothing.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"LoadSoundFile Damaged File[.\\snd\\bad.WAV]",
                                             "LoadSoundFile Missing File[.\\snd\\gone.WAV]"}));
}

// The sample world's sounds load and are heard: its generator is built next
// to the test binaries.
TEST_F(DiskSoundMgrTest, SampleWorldSoundsLoadAndPlay) {
  // The link names the running test binary, so the tool is found beside it whatever the working
  // directory is.
  std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "orun-sampledata";
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  std::string world = m_dir + "/world";
  ASSERT_EQ(std::system((tool.string() + " " + world + " >/dev/null").c_str()), 0);
  // Sound paths are relative, so the world has to be the working directory before start-up.
  std::filesystem::current_path(world);
  std::string out = m_dir + "/out.raw";
  UseDiskAudio(out);
  ASSERT_EQ(InitSoundSystem(nullptr), 1);
  for (int id : {90001, 91014}) {
    int index = FindSoundIndex(id);
    ASSERT_GE(index, 0) << id;
    EXPECT_NE(g_pSoundTable[index].m_pSound, nullptr) << id;
  }
  g_clientOptions.m_iEffectLevel = 0;
  ApplyEffectVolumeOption();
  PlayUISound(FindSoundIndex(90001));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ShutdownSoundSystem();
  DiskAudioLevels lv = MeasureDiskAudio(out);
  // A fifth of full scale at the full effect level.
  EXPECT_GT(lv.nonZero, 1000u);
  EXPECT_NEAR(lv.peakLeft, 6553, 6553 * 0.05);
  bool logged = false;
  for (const auto& e : std::filesystem::directory_iterator(world))
    logged = logged || e.path().filename().string().rfind("ORUN_ERR", 0) == 0;
  // A missing or damaged WAV would have left an ORUN_ERR file at start-up, so this also covers
  // table sounds that are not played here.
  EXPECT_FALSE(logged);
  std::filesystem::current_path(m_dir);
}
}  // namespace

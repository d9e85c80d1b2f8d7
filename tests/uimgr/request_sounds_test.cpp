// The request sounds of the server's notices (UI request types 9 and 14):
// the drain plays the first or the second fixed UI sound through the sound
// manager, unless the option switches that sound off or there is no player.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/main_window_state.h"
#include "engine/sound/ds_sound.h"
#include "engine/sound/sound_mgr.h"
#include "engine/sound/volume_options.h"
#include "net/net_drain_hooks.h"
#include "net/net_ui_event_list.h"
#include "objects/my_unit_holder.h"
#include "platform/audio/audio_device.h"
#include "support/sound_def_writer.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"
#include "uimgr/messages/net_drain_hooks_install.h"

namespace {
constexpr int32_t kFirstSound = 90001, kSecondSound = 90075;

class RequestSoundTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    UseQuietAudioDriver();
    g_clientOptions.SetDefaults();
    g_clientOptions.m_iEffectLevel = 1;
    ApplyEffectVolumeOption();
    g_bAppActive = 1;
    const std::string silence = WavFile(WavFormat{1, 1, 22050, 8}, SilentSamples8(66150));
    WriteFile("RES/SOUND.RES", SoundDefFile({{kFirstSound, 0, "first"}, {kSecondSound, 0, "second"}}));
    WriteFile("snd/first.WAV", silence);
    WriteFile("snd/second.WAV", silence);
    ASSERT_EQ(InitSoundSystem(nullptr), 1);
    g_netDrainHooks = NetDrainHooks{};
    InstallNetDrainHooks();
    g_bcNetUIEventList.Init();
    std::strcpy(m_player.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_player);
  }
  void TearDown() override {
    g_bcMyUnit.Reset();
    g_bcNetUIEventList.Init();
    g_netDrainHooks = NetDrainHooks{};
    ShutdownSoundSystem();
    while (PlatAudioIsOpen()) PlatAudioClose();
    g_bAppActive = 0;
    TempDirTest::TearDown();
  }
  // The sounds playing now, each stopped once it is read.
  static std::vector<int32_t> TakePlaying() {
    std::vector<int32_t> ids;
    for (SoundChannel& c : g_soundChannels)
      if (c.m_pSound && c.m_pSound->IsPlaying()) {
        ids.push_back(c.m_iSoundId);
        c.m_pSound->Stop();
      }
    return ids;
  }
  BCVoUnit m_player;
};

TEST_F(RequestSoundTest, EachRequestTypePlaysItsFixedSound) {
  g_bcNetUIEventList.AddType9(1, 2);
  g_bcNetUIEventList.Drain();
  EXPECT_EQ(TakePlaying(), std::vector<int32_t>{kFirstSound});
  g_bcNetUIEventList.AddType14(1, 2);
  g_bcNetUIEventList.Drain();
  EXPECT_EQ(TakePlaying(), std::vector<int32_t>{kSecondSound});
}

TEST_F(RequestSoundTest, TheOptionsAndAMissingPlayerSilenceThem) {
  // Each sound has its own switch.
  g_clientOptions.m_iMuteRequestSound9 = 1;
  g_bcNetUIEventList.AddType9(1, 2);
  g_bcNetUIEventList.AddType14(1, 2);
  g_bcNetUIEventList.Drain();
  EXPECT_EQ(TakePlaying(), std::vector<int32_t>{kSecondSound});
  g_clientOptions.m_iMuteRequestSound9 = 0;
  g_clientOptions.m_iMuteRequestSound14 = 1;
  g_bcNetUIEventList.AddType9(1, 2);
  g_bcNetUIEventList.AddType14(1, 2);
  g_bcNetUIEventList.Drain();
  EXPECT_EQ(TakePlaying(), std::vector<int32_t>{kFirstSound});
  g_clientOptions.m_iMuteRequestSound14 = 0;
  // Without the player's unit nothing plays.
  g_bcMyUnit.Reset();
  g_bcNetUIEventList.AddType9(1, 2);
  g_bcNetUIEventList.Drain();
  EXPECT_TRUE(TakePlaying().empty());
}
}  // namespace

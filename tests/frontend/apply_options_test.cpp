/*
 * Changes g_editedOptions, calls ApplyOptions and checks what follows from the difference to
 * g_clientOptions: packets sent, the saved file, volumes, system chat lines and hook calls.
 * Applied values become the current ones, so each step in a test is measured against the step
 * before it. The front-end hooks are replaced by counters, and a captured game connection shows
 * what the server would receive.
 */
#include "frontend/apply_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/sound/volume_options.h"
#include "frontend/front_end_hooks.h"
#include "frontend/option_file.h"
#include "net/chat_msg_queue.h"
#include "net/msg_ids.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/game_conn_capture.h"
#include "support/temp_dir.h"

namespace {
// The hooks are plain function pointers without a context, so their counts live in globals, which
// SetUp sets back to zero.
int g_iMusicStarts = 0;
int g_iZoneSoundForgets = 0;
int g_iRelayouts = 0;
void CountMusic() { ++g_iMusicStarts; }
void CountForget() { ++g_iZoneSoundForgets; }
void CountRelayout() { ++g_iRelayouts; }
GfxApi* MakeApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

class ApplyOptionsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Writing a file here puts the option folder in place, where ApplyOptions saves orun.opt.
    WriteFile("img/inter/option/keep", "");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    g_clientOptions.SetDefaults();
    // Size and window mode match the device just made, and the edited copy starts out equal, so a
    // test sees only the changes it makes itself.
    g_clientOptions.m_iScreenWidth = 1024;
    g_clientOptions.m_iScreenHeight = 768;
    g_clientOptions.m_iWindowed = 1;
    g_editedOptions = g_clientOptions;
    g_frontEndHooks.pfnStartGameMusic = CountMusic;
    g_frontEndHooks.pfnForgetZoneSound = CountForget;
    g_frontEndHooks.pfnApplyVideoMode = CountRelayout;
    g_iMusicStarts = g_iZoneSoundForgets = g_iRelayouts = 0;
    ASSERT_EQ(g_bcTextList.Init(100), 1);
    g_bcTextList.Insert(73, "T73");
    g_bcTextList.Insert(74, "T74");
    g_bcTextList.Insert(75, "T75");
    g_bcTextList.Insert(76, "T76");
    g_bZoneActive = 1;
    ASSERT_EQ(m_capture.Open(), 1);
  }
  void TearDown() override {
    m_capture.Close();
    g_bZoneActive = 0;
    g_bcTextList.Release();
    g_frontEndHooks.pfnStartGameMusic = nullptr;
    g_frontEndHooks.pfnForgetZoneSound = nullptr;
    g_frontEndHooks.pfnApplyVideoMode = nullptr;
    GfxSafeRelease(g_pD3DDevice);
    GfxSafeRelease(g_pDirect3D);
    TempDirTest::TearDown();
  }
  static std::string NewestSystemLine() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  GameConnCapture m_capture;
};
}  // namespace

TEST_F(ApplyOptionsTest, TheServerHearsOfTheOptionBytesOnlyWhenOneChanged) {
  g_editedOptions.m_iEffectLevel = 1;  // a volume only
  ASSERT_EQ(ApplyOptions(), 1);
  // An id of -1 means that no packet came within the wait.
  EXPECT_EQ(m_capture.Next(300).iMsgId, -1);
  EXPECT_EQ(g_clientOptions.m_iEffectLevel, 1);
  EXPECT_EQ(g_iEffectVolume, -500);
  EXPECT_EQ(ReadFile("img/inter/option/orun.opt").size(), 264u) << "saved";

  g_editedOptions.m_iRefuseInvites = 1;
  g_editedOptions.m_iRefuseRequests = 1;
  ASSERT_EQ(ApplyOptions(), 1);
  const SentPacket p = m_capture.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_OPTION_FLAGS);
  // The length is given because the body begins with a zero byte, which would otherwise end the
  // string at once. The two refusals are the ones.
  EXPECT_EQ(p.body, std::string("\x00\x01\x01", 3));  // +80, +76, +116
  EXPECT_EQ(m_capture.Next(300).iMsgId, -1) << "one message";
}

TEST_F(ApplyOptionsTest, MusicAndEffectsTurnedOnAndOffWithTheirLines) {
  // Level 6 is off. Going from 6 to 2 starts the music and posts T74; going back to 6 posts T73
  // and starts nothing, so the count stays at 1.
  g_clientOptions.m_iMusicLevel = 6;
  g_editedOptions = g_clientOptions;
  g_editedOptions.m_iMusicLevel = 2;
  ApplyOptions();
  EXPECT_EQ(g_iMusicStarts, 1);
  EXPECT_EQ(NewestSystemLine(), "T74");
  EXPECT_EQ(g_iBgmVolume, -1000);

  g_editedOptions.m_iMusicLevel = 6;
  ApplyOptions();
  EXPECT_EQ(g_iMusicStarts, 1);
  EXPECT_EQ(NewestSystemLine(), "T73");

  // Turning effects off posts T75 and turning them on posts T76. Both directions call the forget
  // hook, which makes two calls before the zone sound switch adds two more.
  g_editedOptions.m_iEffectLevel = 6;
  ApplyOptions();
  EXPECT_EQ(NewestSystemLine(), "T75");
  EXPECT_EQ(g_iZoneSoundForgets, 1);
  g_editedOptions.m_iEffectLevel = 0;
  ApplyOptions();
  EXPECT_EQ(NewestSystemLine(), "T76");
  EXPECT_EQ(g_iZoneSoundForgets, 2);
  // The zone sound switch alone forgets the choice both ways, silently.
  g_editedOptions.m_iNoZoneSound = 1;
  ApplyOptions();
  g_editedOptions.m_iNoZoneSound = 0;
  ApplyOptions();
  EXPECT_EQ(g_iZoneSoundForgets, 4);
  EXPECT_EQ(NewestSystemLine(), "T76");
  EXPECT_EQ(g_iRelayouts, 0) << "no display change";
}

TEST_F(ApplyOptionsTest, AWindowModeChangeRunsTheDisplayChangeTwiceASizeChangeOnce) {
  g_editedOptions.m_iScreenWidth = 800;
  g_editedOptions.m_iScreenHeight = 600;
  ApplyOptions();
  EXPECT_EQ(g_iRelayouts, 1);
  g_editedOptions.m_iWindowed = 0;
  ApplyOptions();
  // The size change made one call and the window mode change adds two, so 1 + 2 = 3.
  EXPECT_EQ(g_iRelayouts, 3);
  EXPECT_EQ(g_bWindowed, 0);
}

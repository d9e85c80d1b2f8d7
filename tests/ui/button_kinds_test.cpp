/*
 * Exercises the animation, text and character-select buttons, and the sound a plain button makes
 * when clicked, by what they draw, answer and play. The drawing tests place the cursor in
 * g_wMouseX and g_wMouseY, call Draw and read the result back from the recording device. The
 * animation tests also run on a fake clock, so each frame step falls at an exact millisecond. The
 * character-select and sound tests count callbacks in one shared counter, which has to be zeroed
 * before a test relies on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/sound/ds_sound.h"
#include "engine/sound/sound_mgr.h"
#include "engine/sound/volume_options.h"
#include "engine/text/text_sprite.h"
#include "engine/text/ui_fonts.h"
#include "frontend/char_slots.h"
#include "frontend/sel_char_pick_boxes.h"
#include "platform/audio/audio_device.h"
#include "platform/math/matrix.h"
#include "platform/system/clock.h"
#include "support/sound_def_writer.h"
#include "support/sound_fixtures.h"
#include "support/wav_writer.h"
#include "ui/animation_button.h"
#include "ui/button.h"
#include "ui/sel_char_button.h"
#include "ui/set_button.h"
#include "ui/shared_button_images.h"
#include "ui/txt_button.h"
#include "ui/ui_device_test.h"

namespace {

int g_iCalls = 0;
// Stands in for the left and the right callback alike, so the count alone does not tell which side
// ran.
int32_t Count(intptr_t, intptr_t, BCButton*) { return ++g_iCalls; }

// ---- animation

class AnimationButtonTest : public UiDeviceTest {
 protected:
  // The fake time is global state; left set, it would carry over into later tests.
  void TearDown() override {
    PlatClearFakeClock();
    UiDeviceTest::TearDown();
  }
  // A button of `frames` 8 x 8 animation frames img/anim0.tga ...
  void Make(BCAnimationButton* b, int frames, int mode, int period) {
    for (int i = 0; i < frames; ++i) WriteSolidTga("img/anim" + std::to_string(i) + ".tga", 8, 8, 0xFF000000u + i);
    ButtonDefEx row;
    // Keeps the button clear of a cursor near the origin, because a hovered animation button draws
    // its other look instead of its frames.
    row.def.x = 100;
    row.def.y = 100;
    row.pszAnimationName = "img/anim";
    row.iFrameCount = frames;
    row.iAnimationMode = mode;
    row.iFramePeriod = period;
    ASSERT_EQ(b->InitEx(&row, nullptr, nullptr), 1);
  }
  // The frames shown by successive draws, one period apart.
  std::vector<int> Shown(BCAnimationButton* b, int draws, int period) {
    std::vector<int> out;
    for (int i = 0; i < draws; ++i) {
      // Without this, LastFrameOf could report a frame left over from an earlier draw.
      ClearRecord();
      b->Draw();
      out.push_back(LastFrameOf(b->m_pAnimImage));
      // The clock moves after the draw, so the first entry belongs to the caller's start time and
      // the clock ends one period past the last draw.
      PlatAdvanceFakeClock(uint32_t(period));
    }
    return out;
  }
};

TEST_F(AnimationButtonTest, PingPongTurnsAtBothEnds) {
  PlatSetFakeClock(1000);
  BCAnimationButton b;
  Make(&b, 4, BUTTON_ANIMATION_PING_PONG, 50);
  b.m_dwLastStep = 1000;  // the first draw shows frame 0
  // Frame 3 shows twice, at 1150 and 1200 ms, while frame 0 shows once at the lower turn, at 1350
  // ms.
  EXPECT_EQ(Shown(&b, 10, 50), (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 1, 2}));
}

TEST_F(AnimationButtonTest, LoopWrapsAndStepsOnlyOncePerPeriod) {
  PlatSetFakeClock(5000);
  BCAnimationButton b;
  Make(&b, 3, BUTTON_ANIMATION_LOOP, 100);
  b.m_dwLastStep = 5000;
  EXPECT_EQ(Shown(&b, 5, 100), (std::vector<int>{0, 1, 2, 0, 1}));
  // The five draws above ran from 5000 to 5400 and left the clock at 5500, so the first draw here
  // steps to frame 2; at 5540 and 5580 no full period has passed.
  EXPECT_EQ(Shown(&b, 3, 40), (std::vector<int>{2, 2, 2}));  // 0, 40, 80 ms after a step
  EXPECT_TRUE(LastDrawBlended());
}

TEST_F(AnimationButtonTest, UnderTheCursorTheButtonLookIsDrawnInstead) {
  PlatSetFakeClock(0);
  WriteSolidTga("img/look.tga", 8, 8, 0xFF00FF00u);
  BCAnimationButton b;
  // Writes the frame files and sets the button up once; the second InitEx below repeats that with
  // a look picture added.
  Make(&b, 2, BUTTON_ANIMATION_LOOP, 10);
  ButtonDefEx row;
  row.def.x = 100;
  row.def.y = 100;
  row.def.pszName = "img/look.tga";
  row.def.byKind = BUTTON_PICTURE_SINGLE;
  row.pszAnimationName = "img/anim";
  row.iFrameCount = 2;
  ASSERT_EQ(b.InitEx(&row, nullptr, nullptr), 1);
  // The 8 x 8 look covers 100 to 107 both ways, so 104 is inside it.
  g_wMouseX = 104;
  g_wMouseY = 104;
  ClearRecord();
  b.Draw();
  EXPECT_EQ(QuadsOf(b.m_pImage, 0).size(), 1u);
  // -1 means that no draw of the animation picture was recorded.
  EXPECT_EQ(LastFrameOf(b.m_pAnimImage), -1);
}

TEST_F(AnimationButtonTest, ARowWithoutFramesOrWithOneStaysOnFrameZero) {
  PlatSetFakeClock(0);
  for (int mode : {BUTTON_ANIMATION_LOOP, BUTTON_ANIMATION_PING_PONG}) {
    for (int frames : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << frames << " frames");
      // Frame 0 has to exist even for a count of 0, since Init raises that count to 1.
      WriteSolidTga("img/anim0.tga", 8, 8, 0xFF000000u);
      ButtonDefEx row;
      row.def.x = 100;  // away from the cursor
      row.pszAnimationName = "img/anim";
      row.iFrameCount = frames;
      row.iAnimationMode = mode;
      row.iFramePeriod = 10;
      BCAnimationButton b;
      ASSERT_EQ(b.InitEx2(&row, nullptr, nullptr), 1);
      EXPECT_EQ(b.m_iFrameCount, 1);
      EXPECT_EQ(Shown(&b, 4, 10), (std::vector<int>{0, 0, 0, 0}));
    }
  }
}

TEST_F(AnimationButtonTest, MissingFramesFailTheInit) {
  ButtonDefEx row;
  row.pszAnimationName = "img/none";
  row.iFrameCount = 2;
  BCAnimationButton b;
  EXPECT_EQ(b.InitEx(&row, nullptr, nullptr), 0);
  EXPECT_EQ(b.m_pAnimImage, nullptr);
}

// ---- text

class TxtButtonTest : public UiDeviceTest {
 protected:
  // The base SetUp goes first because the text sprite is created on its device. Font slot 3 is the
  // index the tests pass to BCTxtButton::Init.
  void SetUp() override {
    UiDeviceTest::SetUp();
    ASSERT_EQ(CreateTextSprite(g_pD3DDevice), 1);
    g_pDxFonts[3] = new BCDxFont();
    ASSERT_EQ(g_pDxFonts[3]->Create(12, 400, "Gulim", 1), 1);
  }
  void TearDown() override {
    // Undoes SetUp in reverse, and nulls the slot so that nothing later finds a deleted font.
    delete g_pDxFonts[3];
    g_pDxFonts[3] = nullptr;
    ReleaseTextSprite();
    UiDeviceTest::TearDown();
  }
};

TEST_F(TxtButtonTest, OneHundredBytesAreAcceptedAndOneHundredAndOneRefused) {
  const std::string hundred(100, 'W'), longer(101, 'W');
  ButtonDef def;
  def.x = 10;
  def.y = 20;
  def.pszName = hundred.c_str();
  BCTxtButton b;
  ASSERT_EQ(b.Init(&def, 3, 0xFFFFFFFFu, 0xFFF8E85Fu), 1);
  EXPECT_EQ(std::string(b.m_szText), hundred);
  PlatTextSize extent;
  g_pDxFonts[3]->GetTextExtent(hundred.c_str(), &extent);
  // Edges are inclusive: a text 50 pixels wide at x 10 would end at 59.
  EXPECT_EQ(b.m_iRight, 10 + extent.cx - 1);
  EXPECT_EQ(b.m_iBottom, 20 + extent.cy - 1);
  def.pszName = longer.c_str();
  BCTxtButton refused;
  EXPECT_EQ(refused.Init(&def, 3, 0xFFFFFFFFu, 0xFFF8E85Fu), 0);
  EXPECT_NE(ErrorLog().find("BCTxtButton::Init Too Long Text[" + longer + "]"), std::string::npos);
  def.pszName = nullptr;
  EXPECT_EQ(refused.Init(&def, 3, 0xFFFFFFFFu, 0xFFF8E85Fu), 0);
}

TEST_F(TxtButtonTest, TheHoverColourShowsUnderTheCursorShownOrNot) {
  ButtonDef def;
  def.x = 10;
  def.y = 20;
  def.pszName = "OK";
  BCTxtButton b;
  ASSERT_EQ(b.Init(&def, 3, 0xFF101010u, 0xFFF8E85Fu), 1);
  // Hidden for both draws: unlike BCButton, this kind draws its text without testing m_bShown.
  b.m_bShown = 0;
  // Both points lie on row 21; x 0 is left of the text, which starts at 10, and x 11 is on it.
  for (auto [mx, color] : {std::pair<int, uint32_t>{0, 0xFF101010u}, {11, 0xFFF8E85Fu}}) {
    g_wMouseX = uint16_t(mx);
    g_wMouseY = 21;
    ClearRecord();
    b.Draw();
    ASSERT_FALSE(Device()->m_vertices.empty());
    ASSERT_FALSE(Device()->m_vertices.back().empty());
    EXPECT_EQ(Device()->m_vertices.back()[0].color, color);
  }
}

// ---- character-select buttons

class SelCharButtonTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    UiDeviceTest::SetUp();
    g_iCalls = 0;
    // The eye at the origin looking along +z, a 90-degree view.
    Mat4 identity;
    g_pD3DDevice->SetTransform(GFX_TS_VIEW, &identity);
    g_pD3DDevice->SetTransform(GFX_TS_PROJECTION, &identity);
    g_charSlots[2].byClass = 1;
    g_charSlots[2].byVariant = 1;
    // The table is laid out by class, then variant. The box is relative to the button's position
    // (0, -10, 100), so it spans x -10 to 10, y -10 to 25 and z 90 to 110, and a ray straight
    // along +z passes through it.
    g_selCharPickBoxes[1 * SEL_CHAR_PICK_VARIANTS + 1] = SelCharPickBox{{-10, 0, -10}, {10, 35, 10}};
    ButtonDef def;
    def.x = 0;
    def.y = -10;
    def.z = 100;
    def.byKind = BUTTON_PICTURE_NONE;
    def.pfnLCallback = &Count;
    def.pfnRCallback = &Count;
    ASSERT_EQ(m_button.InitModel(&def), 1);
    // No model is loaded for this kind, so picking has to work from the box table alone.
    EXPECT_EQ(m_button.m_pModel, nullptr);
    m_button.m_iSlotIndex = 2;
  }
  // PickHit takes no point; the cursor reaches it through these globals.
  void CursorAt(int x, int y) {
    g_wMouseX = uint16_t(x);
    g_wMouseY = uint16_t(y);
  }
  BCSelCharButton m_button;
};

TEST_F(SelCharButtonTest, TheCursorRayPicksTheBoxOfTheCharactersClass) {
  CursorAt(kScreenW / 2, kScreenH / 2);  // straight ahead: through the box
  EXPECT_EQ(m_button.PickHit(), 1);
  CursorAt(0, 0);  // up and to the left, 45 degrees: passes beside it
  EXPECT_EQ(m_button.PickHit(), 0);
  // Another class's box is empty (the table holds zeros until filled).
  g_charSlots[2].byClass = 0;
  CursorAt(kScreenW / 2, kScreenH / 2);
  EXPECT_EQ(m_button.PickHit(), 0);
  g_charSlots[2].byClass = 9;  // outside the table
  EXPECT_EQ(m_button.PickHit(), 0);
  // One past the last slot index; the pick answers a miss for it.
  m_button.m_iSlotIndex = CHAR_SLOT_COUNT;
  EXPECT_EQ(m_button.PickHit(), 0);
}

TEST_F(SelCharButtonTest, MouseLogicFollowsThePickAndPlaysNoSound) {
  CursorAt(kScreenW / 2, kScreenH / 2);
  EXPECT_EQ(m_button.OnLButtonDown(-500, -500), 1);  // the point's coordinates are not read
  EXPECT_EQ(m_button.m_bPressed, 1);
  EXPECT_EQ(g_iCalls, 1);  // on the down
  EXPECT_EQ(m_button.OnLButtonUp(0, 0), 1);
  EXPECT_EQ(m_button.m_bPressed, 0);
  EXPECT_EQ(g_iCalls, 1);
  // The right side also fires on the down, which takes the shared count to 2.
  EXPECT_EQ(m_button.OnRButtonDown(0, 0), 1);
  EXPECT_EQ(m_button.m_bRPressed, 1);
  EXPECT_EQ(g_iCalls, 2);
  CursorAt(0, 0);
  EXPECT_EQ(m_button.OnLButtonUp(0, 0), 1);  // even on a miss
  EXPECT_EQ(m_button.m_bHovered, 0);
  EXPECT_EQ(m_button.OnLButtonDown(0, 0), 0);
  EXPECT_EQ(m_button.OnMouseMove(0, 0), 0);
  EXPECT_EQ(g_iCalls, 2);
  m_button.m_bShown = 0;
  CursorAt(kScreenW / 2, kScreenH / 2);
  EXPECT_EQ(m_button.OnLButtonDown(0, 0), 1);  // hit, but hidden: no call
  EXPECT_EQ(g_iCalls, 2);
}

// ---- the click sound

class ClickSoundTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    UseQuietAudioDriver();
    g_clientOptions.SetDefaults();
    g_clientOptions.m_iEffectLevel = 1;
    ApplyEffectVolumeOption();
    g_bAppActive = 1;
    // 66150 samples at 22050 Hz last three seconds, long enough for a started sound to be still
    // playing when PlayingIds looks.
    const std::string silence = WavFile(WavFormat{1, 1, 22050, 8}, SilentSamples8(66150));
    // A second sound is defined so that the id found playing tells the click from another entry.
    WriteFile("RES/SOUND.RES", SoundDefFile({{90001, 0, "other"}, {BUTTON_CLICK_SOUND_ID, 0, "click"}}));
    WriteFile("snd/other.WAV", silence);
    WriteFile("snd/click.WAV", silence);
    ASSERT_EQ(InitSoundSystem(nullptr), 1);
  }
  // The device is closed repeatedly until it reports closed, so none stays open for the next test.
  void TearDown() override {
    ShutdownSoundSystem();
    while (PlatAudioIsOpen()) PlatAudioClose();
    TempDirTest::TearDown();
  }
  // Gives one id per playing channel, so a sound started twice would be listed twice.
  static std::vector<int32_t> PlayingIds() {
    std::vector<int32_t> ids;
    for (const SoundChannel& c : g_soundChannels)
      if (c.m_pSound && c.m_pSound->IsPlaying()) ids.push_back(c.m_iSoundId);
    return ids;
  }
};

TEST_F(ClickSoundTest, AClickPlaysSound92000AndAPressWithoutClickPlaysNothing) {
  g_iCalls = 0;
  BCImage size;
  size.m_iWidth = size.m_iHeight = 10;
  ButtonDef def;
  def.pfnLCallback = &Count;
  BCButton b;
  ASSERT_EQ(b.Init(&def, nullptr, &size), 1);
  b.OnLButtonDown(5, 5);
  // x 50 is outside the 10-pixel button, so this release makes neither a call nor a sound.
  b.OnLButtonUp(50, 5);
  EXPECT_TRUE(PlayingIds().empty());
  b.OnLButtonDown(5, 5);
  b.OnLButtonUp(5, 5);
  EXPECT_EQ(g_iCalls, 1);
  EXPECT_EQ(PlayingIds(), (std::vector<int32_t>{BUTTON_CLICK_SOUND_ID}));
  // Click (the keyboard's press) is silent.
  b.Click();
  // The one entry is the earlier click, still playing; a sound from Click would have added a
  // second.
  EXPECT_EQ(PlayingIds().size(), 1u);
}

}  // namespace

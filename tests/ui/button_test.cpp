/*
 * Drives BCButton and its check variants BCSetButton and BCToggleButton through mouse events,
 * picture loading and drawing. The logic tests take their rectangle from a BCImage that has only a
 * size, and the two callbacks append to g_leftCalls and g_rightCalls, which show the side that
 * ran, its arguments and how often. The picture tests write image files, load buttons from them
 * and read the draws back from the recording device. Shared pictures go through a hook in
 * g_uiAtlasHooks into g_atlasDraws instead. These lists, hooks and picture slots are global, so
 * tests clear them before use or put them back at the end.
 */
#include "ui/button.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state/main_window_state.h"
#include "engine/cache/tex_cache.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/image/imx_format.h"
#include "platform/gfx/gfx_sprite.h"
#include "support/image_file_writer.h"
#include "support/imx_writer.h"
#include "ui/set_button.h"
#include "ui/shared_button_images.h"
#include "ui/toggle_button.h"
#include "ui/ui_device_test.h"

namespace {

// Every callback run: its arguments and button.
struct CallRecord {
  intptr_t arg1, arg2;
  BCButton* button;
};
std::vector<CallRecord> g_leftCalls, g_rightCalls;
// The 1 returned here is also the answer expected from Click, which passes the callback's result
// on.
int32_t LeftCallback(intptr_t a, intptr_t b, BCButton* button) {
  g_leftCalls.push_back({a, b, button});
  return 1;
}
int32_t RightCallback(intptr_t a, intptr_t b, BCButton* button) {
  g_rightCalls.push_back({a, b, button});
  return 1;
}

// A button at (10, 10) with a 20 x 10 rectangle (10..29, 10..19).
struct Target {
  int payload = 0;
};
// Only its address matters: it travels through iLArg1 and has to come back unchanged in the
// callback.
Target g_target;

// Names no picture, so the size comes from the image given to Init. The left and right arguments
// all differ, which shows a callback run with the wrong pair.
ButtonDef SizedRow() {
  ButtonDef def;
  def.iId = 4;
  def.x = 10;
  def.y = 10;
  def.iLArg1 = reinterpret_cast<intptr_t>(&g_target);  // pointer-wide
  def.iLArg2 = -7;
  def.iRArg1 = 21;
  def.iRArg2 = 22;
  def.pfnLCallback = &LeftCallback;
  def.pfnRCallback = &RightCallback;
  return def;
}

class ButtonLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lists are global and would otherwise still hold the calls of the test before.
    g_leftCalls.clear();
    g_rightCalls.clear();
    m_size.m_iWidth = 20;
    m_size.m_iHeight = 10;
    ButtonDef def = SizedRow();
    // The size image sets the inclusive edges: right 10 + 20 - 1 = 29, bottom 10 + 10 - 1 = 19.
    // The fixture itself serves as the owner pointer, which is compared but never followed here.
    ASSERT_EQ(m_button.Init(&def, this, &m_size), 1);
  }
  BCImage m_size;
  BCButton m_button;
};

TEST_F(ButtonLogicTest, TheRectangleIsInclusiveAndMovesWithTheParentOffset) {
  EXPECT_EQ(m_button.m_iId, 4);
  EXPECT_EQ(m_button.m_pOwner, this);
  EXPECT_EQ(m_button.m_pImage, nullptr);  // a size picture loads nothing
  struct Case {
    // Two opposite corners come first, then one point just past each edge: x 30, y 20, x 9 and y
    // 9.
    int x, y, want;
  } cases[] = {{10, 10, 1}, {29, 19, 1}, {30, 19, 0}, {29, 20, 0}, {9, 15, 0}, {15, 9, 0}};
  for (const Case& c : cases) EXPECT_EQ(m_button.HitTest(c.x, c.y), c.want) << c.x << "," << c.y;
  // The offset is added at test time and the stored edges stay: the rectangle now answers for 110
  // to 129 by 15 to 24, so its old corner (29, 19) misses.
  m_button.m_iParentOffsetX = 100;
  m_button.m_iParentOffsetY = 5;
  EXPECT_EQ(m_button.HitTest(29, 19), 0);
  EXPECT_EQ(m_button.HitTest(129, 24), 1);
  EXPECT_EQ(m_button.HitTest(130, 24), 0);
  // IsHovered does more than answer: it also stores the result in m_bHovered.
  EXPECT_EQ(m_button.IsHovered(110, 15), 1);
  EXPECT_EQ(m_button.m_bHovered, 1);
}

TEST_F(ButtonLogicTest, MovesKeepTheSize) {
  // The far edges are worked out again from the size: 100 + 20 - 1 = 119 and 200 + 10 - 1 = 209.
  m_button.MoveTo(100, 200);
  EXPECT_EQ(m_button.m_iRight, 119);
  EXPECT_EQ(m_button.m_iBottom, 209);
  // MoveBy shifts all four edges by the same step, so left goes from 100 to 95 and bottom from 209
  // to 212.
  m_button.MoveBy(-5, 3);
  EXPECT_EQ(m_button.m_iLeft, 95);
  EXPECT_EQ(m_button.m_iRight, 114);
  EXPECT_EQ(m_button.m_iTop, 203);
  EXPECT_EQ(m_button.m_iBottom, 212);
}

TEST_F(ButtonLogicTest, ADownAndUpInsideClicksOnceWithTheLeftArguments) {
  EXPECT_EQ(m_button.OnLButtonDown(15, 15), 1);
  EXPECT_EQ(m_button.m_bPressed, 1);
  EXPECT_TRUE(g_leftCalls.empty());
  // The up need not be at the point of the down; any point inside completes the click.
  EXPECT_EQ(m_button.OnLButtonUp(16, 16), 1);
  ASSERT_EQ(g_leftCalls.size(), 1u);
  EXPECT_EQ(reinterpret_cast<Target*>(g_leftCalls[0].arg1), &g_target);
  EXPECT_EQ(g_leftCalls[0].arg2, -7);
  EXPECT_EQ(g_leftCalls[0].button, &m_button);
  EXPECT_EQ(m_button.m_bPressed, 0);
  // An up without a down does not click.
  EXPECT_EQ(m_button.OnLButtonUp(16, 16), 1);
  // The up answered 1 because it was inside, not because it clicked: the answer means a hit.
  EXPECT_EQ(g_leftCalls.size(), 1u);
}

TEST_F(ButtonLogicTest, PressInsideMoveOutReleaseInsideDoesNotClick) {
  EXPECT_EQ(m_button.OnLButtonDown(15, 15), 1);
  // Leaving the rectangle drops the press along with the hover, and coming back restores only the
  // hover.
  EXPECT_EQ(m_button.OnMouseMove(40, 15), 0);
  EXPECT_EQ(m_button.m_bPressed, 0);
  EXPECT_EQ(m_button.m_bHovered, 0);
  EXPECT_EQ(m_button.OnMouseMove(15, 15), 1);
  EXPECT_EQ(m_button.OnLButtonUp(15, 15), 1);
  EXPECT_TRUE(g_leftCalls.empty());
}

TEST_F(ButtonLogicTest, PressInsideReleaseOutsideDoesNotClick) {
  m_button.OnLButtonDown(15, 15);
  // The up outside answers 0 but still clears the press; otherwise a later up inside would count
  // as a click.
  EXPECT_EQ(m_button.OnLButtonUp(40, 15), 0);
  EXPECT_EQ(m_button.m_bPressed, 0);
  EXPECT_TRUE(g_leftCalls.empty());
}

TEST_F(ButtonLogicTest, FireOnPressCallsBackOnTheDownOnly) {
  // Moves the callback from the up to the down. The up still answers 1 but must not run it a
  // second time.
  m_button.m_bFireOnPress = 1;
  EXPECT_EQ(m_button.OnLButtonDown(15, 15), 1);
  EXPECT_EQ(g_leftCalls.size(), 1u);
  EXPECT_EQ(m_button.OnLButtonUp(15, 15), 1);
  EXPECT_EQ(g_leftCalls.size(), 1u);
}

TEST_F(ButtonLogicTest, AHiddenButtonIgnoresLeftClicksButTracksHoverAndRightPresses) {
  // The events differ in whether they look at m_bShown: both left events, the right up and Click
  // do, while the move and the right down do not.
  m_button.m_bShown = 0;
  EXPECT_EQ(m_button.OnLButtonDown(15, 15), 0);
  EXPECT_EQ(m_button.m_bPressed, 0);
  EXPECT_EQ(m_button.OnLButtonUp(15, 15), 0);
  EXPECT_EQ(m_button.OnMouseMove(15, 15), 1);
  EXPECT_EQ(m_button.m_bHovered, 1);
  EXPECT_EQ(m_button.OnMouseMove(50, 15), 0);
  EXPECT_EQ(m_button.m_bHovered, 0);
  EXPECT_EQ(m_button.OnRButtonDown(15, 15), 1);
  EXPECT_EQ(m_button.m_bRPressed, 1);
  EXPECT_EQ(m_button.m_bHovered, 1);
  EXPECT_EQ(m_button.OnRButtonUp(15, 15), 0);  // the up tests shown
  EXPECT_TRUE(g_leftCalls.empty());
  EXPECT_TRUE(g_rightCalls.empty());
  EXPECT_EQ(m_button.Click(), 0);
  EXPECT_TRUE(g_leftCalls.empty());
}

TEST_F(ButtonLogicTest, TheRightButtonClicksWithTheRightArguments) {
  EXPECT_EQ(m_button.OnRButtonDown(15, 15), 1);
  // The two mouse buttons keep separate press flags, so a right press must not look like a left
  // one.
  EXPECT_EQ(m_button.m_bPressed, 0);
  EXPECT_EQ(m_button.OnRButtonUp(15, 15), 1);
  ASSERT_EQ(g_rightCalls.size(), 1u);
  EXPECT_EQ(g_rightCalls[0].arg1, 21);
  EXPECT_EQ(g_rightCalls[0].arg2, 22);
  EXPECT_TRUE(g_leftCalls.empty());
  // A left down in between cancels a right press.
  m_button.OnRButtonDown(15, 15);
  m_button.OnLButtonDown(15, 15);
  EXPECT_EQ(m_button.m_bRPressed, 0);
}

TEST_F(ButtonLogicTest, ClickRunsTheLeftCallbackAndAnswersItsResult) {
  // Both flags are raised by hand to show that Click clears them whatever state it starts from.
  m_button.m_bPressed = m_button.m_bRPressed = 1;
  EXPECT_EQ(m_button.Click(), 1);
  EXPECT_EQ(g_leftCalls.size(), 1u);
  EXPECT_EQ(m_button.m_bPressed, 0);
  EXPECT_EQ(m_button.m_bRPressed, 0);
}

TEST_F(ButtonLogicTest, ARowWithoutPictureOrWithKindNineIsOnePixel) {
  // The kinds that load something are 0 to 8. These lie outside that range and reach both ends of
  // int8_t; the name is then ignored and Init still succeeds, with a rectangle of the single pixel
  // (10, 10).
  for (int kind : {9, 40, 127, -1, -128}) {
    SCOPED_TRACE(kind);
    ButtonDef def = SizedRow();
    def.pszName = "img/none";
    def.byKind = int8_t(kind);
    BCButton b;
    ASSERT_EQ(b.Init(&def, nullptr, nullptr), 1);
    EXPECT_EQ(b.m_pImage, nullptr);
    EXPECT_EQ(b.HitTest(10, 10), 1);
    EXPECT_EQ(b.HitTest(11, 10), 0);
    EXPECT_EQ(b.HitTest(10, 11), 0);
  }
  // With a size image the same lack of a picture gives the full 20 x 10 rectangle, not one pixel.
  ButtonDef def = SizedRow();
  def.byKind = BUTTON_PICTURE_NONE;
  BCButton sized;
  ASSERT_EQ(sized.Init(&def, nullptr, &m_size), 1);
  EXPECT_EQ(sized.HitTest(29, 19), 1);
}

TEST_F(ButtonLogicTest, SetButtonSwitchesOnWhenPressed) {
  BCSetButton b;
  ButtonDef def = SizedRow();
  ASSERT_EQ(b.Init(&def, nullptr, &m_size), 1);
  EXPECT_EQ(b.GetCheck(), 0);
  EXPECT_EQ(b.OnLButtonDown(15, 15), 1);
  EXPECT_EQ(b.GetCheck(), 1);
  EXPECT_EQ(g_leftCalls.size(), 1u);  // on the down
  EXPECT_EQ(b.OnLButtonUp(15, 15), 1);
  EXPECT_EQ(g_leftCalls.size(), 1u);
  EXPECT_EQ(b.OnLButtonDown(15, 15), 1);
  EXPECT_EQ(b.GetCheck(), 1);  // pressing again keeps it on
  EXPECT_EQ(b.OnLButtonDown(50, 15), 0);
  // The right callback also runs on the down of a set button; the up that follows lands outside
  // and still clears the press.
  EXPECT_EQ(b.OnRButtonDown(15, 15), 1);
  EXPECT_EQ(b.m_bRPressed, 1);
  EXPECT_EQ(b.m_bPressed, 0);
  EXPECT_EQ(g_rightCalls.size(), 1u);
  EXPECT_EQ(b.OnRButtonUp(50, 15), 0);
  EXPECT_EQ(b.m_bRPressed, 0);
  // Presses only switch this kind on, so SetCheck is used to switch it off.
  b.SetCheck(0);
  EXPECT_EQ(b.GetCheck(), 0);
}

TEST_F(ButtonLogicTest, ToggleButtonFlipsAtEachPressAndIgnoresTheMouseWhileInactive) {
  BCToggleButton b;
  ButtonDef def = SizedRow();
  ASSERT_EQ(b.Init(&def, nullptr, &m_size), 1);
  // The first press turns the check on, the second turns it off.
  for (int expected : {1, 0}) {
    EXPECT_EQ(b.OnLButtonDown(15, 15), 1);
    EXPECT_EQ(b.GetCheck(), expected);
    EXPECT_EQ(b.OnLButtonUp(15, 15), 1);
  }
  EXPECT_EQ(g_leftCalls.size(), 2u);
  // While inactive, the five mouse events below answer 0 and change nothing: even a move to (50,
  // 15), outside, leaves the hover as it was.
  b.m_bActive = 0;
  EXPECT_EQ(b.OnLButtonDown(15, 15), 0);
  EXPECT_EQ(b.OnLButtonUp(15, 15), 0);
  EXPECT_EQ(b.OnRButtonDown(15, 15), 0);
  EXPECT_EQ(b.OnRButtonUp(15, 15), 0);
  EXPECT_EQ(b.OnMouseMove(50, 15), 0);
  EXPECT_EQ(b.GetCheck(), 0);
  EXPECT_EQ(b.m_bHovered, 1);  // left as the last active event set it
  EXPECT_EQ(g_leftCalls.size(), 2u);
  EXPECT_TRUE(g_rightCalls.empty());
}

// Both check buttons under one table: what a left press leaves, and
// whether an inactive button still takes the mouse (only the toggle
// ignores it).
TEST_F(ButtonLogicTest, CheckButtonsPressAndActiveStateByKind) {
  struct Case {
    const char* name;
    bool toggle;
    int active;
    int checkAfterFirst, checkAfterSecond;
    // Also the expected answer of the up, the right down and the move, so it says whether the
    // button takes the mouse at all.
    int downResult;
  } cases[] = {
      {"set", false, 1, 1, 1, 1},
      {"set inactive", false, 0, 1, 1, 1},
      {"toggle", true, 1, 1, 0, 1},
      {"toggle inactive", true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counts below are for one case, so both lists start empty in each pass.
    g_leftCalls.clear();
    g_rightCalls.clear();
    BCSetButton set;
    BCToggleButton toggle;
    // The casts give both branches one type; through the base reference the calls then reach the
    // overrides of the chosen kind.
    BCButton& b = c.toggle ? static_cast<BCButton&>(toggle) : static_cast<BCButton&>(set);
    ButtonDef def = SizedRow();
    ASSERT_EQ(b.Init(&def, nullptr, &m_size), 1);
    b.m_bActive = uint8_t(c.active);
    EXPECT_EQ(b.OnLButtonDown(15, 15), c.downResult);
    EXPECT_EQ(b.GetCheck(), c.checkAfterFirst);
    EXPECT_EQ(b.OnLButtonUp(15, 15), c.downResult);
    EXPECT_EQ(b.OnLButtonDown(15, 15), c.downResult);
    EXPECT_EQ(b.GetCheck(), c.checkAfterSecond);
    // Two left downs make two calls, for the set button as well as for the toggle.
    EXPECT_EQ(g_leftCalls.size(), c.downResult ? 2u : 0u);
    EXPECT_EQ(b.OnRButtonDown(15, 15), c.downResult);
    // No right up has been sent yet, so this call came from the right down.
    EXPECT_EQ(g_rightCalls.size(), c.downResult ? 1u : 0u);
    EXPECT_EQ(b.OnMouseMove(15, 15), c.downResult);  // inside: hovered, unless ignored
  }
}

// ---- pictures on the recording device

class ButtonPictureTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    UiDeviceTest::SetUp();
    g_leftCalls.clear();
  }
  // Frames name0.ext .. name(n-1).ext, each 20 x 10.
  void WriteFrames(const std::string& name, const char* ext, int n) {
    for (int i = 0; i < n; ++i) {
      const std::string path = name + std::to_string(i) + "." + ext;
      // Each frame gets its own content: the TGA frames have blue 0, 40 and 80, the DDS frames are
      // filled with the byte 1, 2 or 3.
      if (std::strcmp(ext, "tga") == 0)
        WriteSolidTga(path, 20, 10, 0xFF000000u | uint32_t(i * 40));
      else
        WriteFile(path, WriteDds(20, 10, DdsPixelFormat{0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                                 {std::string(20 * 10 * 4, char(i + 1))}));
    }
  }
  // Keeps the position of SizedRow, so a 20 x 10 picture gives the same rectangle as the logic
  // tests use.
  ButtonDef PictureRow(const char* name, int kind) {
    ButtonDef def = SizedRow();
    def.pszName = name;
    def.byKind = int8_t(kind);
    return def;
  }
};

TEST_F(ButtonPictureTest, EachKindLoadsItsFramesAndBlendFlag) {
  WriteFrames("img/t", "tga", 3);
  WriteFrames("img/d", "dds", 3);
  WriteSolidTga("img/one.tga", 20, 10, 0xFF00FF00u);
  // Two frames of 20 x 10, each built of ten rows with one literal of twenty 16-bit pixels.
  std::vector<ImxFrameRecord> sheet(2);
  sheet[0] = {0, 0, 20, 10, std::vector<std::string>(10, ImxLiteral(std::vector<uint16_t>(20, 0xF0F0)))};
  sheet[1] = {0, 0, 20, 10, std::vector<std::string>(10, ImxLiteral(std::vector<uint16_t>(20, 0xFF00)))};
  WriteFile("img/sheet.IMX", WriteImx(20, 10, 0, 1, IMX_FLAG_ALPHA4 | IMX_FLAG_COLOR_LAYER, sheet));
  struct Case {
    const char* name;
    int kind;
    // For the numbered kinds the name is a stem and the kind sets the count: "img/t" with kind 5
    // loads img/t0.tga to img/t2.tga, while kind 2 takes only the first two although three exist.
    // Kind 0 gets its count from the sheet itself.
    int frames;
    int blend;  // through Init
  } cases[] = {
      {"img/sheet.IMX", 0, 2, 0}, {"img/one.tga", 1, 1, 0}, {"img/t", 2, 2, 1}, {"img/t", 3, 1, 1}, {"img/t", 4, 2, 1},
      {"img/t", 5, 3, 1},         {"img/d", 6, 1, 0},       {"img/d", 7, 2, 0}, {"img/d", 8, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ButtonDef def = PictureRow(c.name, c.kind);
    BCButton b;
    ASSERT_EQ(b.Init(&def, nullptr, nullptr), 1);
    ASSERT_NE(b.m_pImage, nullptr);
    EXPECT_EQ(b.m_pImage->m_iFrameCount, c.frames);
    EXPECT_EQ(b.m_bBlend, c.blend);
    EXPECT_EQ(b.m_iRight, 29);  // the picture's size
    EXPECT_EQ(b.m_iBottom, 19);
    BCButton prefixed;
    const char* slash = std::strchr(c.name, '/');
    // Drops the folder from the name, since the prefix supplies it again and both buttons then
    // load the same files.
    def.pszName = slash + 1;
    ASSERT_EQ(prefixed.InitWithPrefix(&def, ".\\img\\", nullptr), 1);
    EXPECT_EQ(prefixed.m_pImage->m_iFrameCount, c.frames);
    // Kinds 6 to 8 set the two calls apart: Init leaves their blend flag 0, InitWithPrefix sets it
    // to 1.
    EXPECT_EQ(prefixed.m_bBlend, c.kind >= 2 ? 1 : 0);  // every numbered kind blends
  }
}

TEST_F(ButtonPictureTest, AFailedLoadFailsInit) {
  // Covers the sheet, the single file and numbered TGA and DDS frames. Unlike an unknown kind, a
  // known kind whose file is missing fails rather than falling back to one pixel.
  for (int kind : {0, 1, 2, 5, 8}) {
    SCOPED_TRACE(kind);
    ButtonDef def = PictureRow("img/missing", kind);
    BCButton b;
    EXPECT_EQ(b.Init(&def, nullptr, nullptr), 0);
  }
}

uint8_t* NoData(const char*, uint32_t*) { return nullptr; }
// The buffer comes from new[] and is not freed here, so it passes to the caller. Four bytes are
// fewer than a TGA header needs.
uint8_t* Garbage(const char*, uint32_t* size) {
  *size = 4;
  return new uint8_t[4]{1, 2, 3, 4};
}

TEST_F(ButtonPictureTest, KindOneAsksTheLoaderAndNoDataIsNoFailure) {
  ButtonDef def = PictureRow("not-a-file.tga", 1);
  BCButton empty;
  // The loader has to be set before Init, which is what calls it.
  empty.SetImageLoader(&NoData);
  ASSERT_EQ(empty.Init(&def, nullptr, nullptr), 1);
  ASSERT_NE(empty.m_pImage, nullptr);
  // The image object exists but has no texture, so code that draws it must expect null here.
  EXPECT_EQ(empty.m_pImage->GetFrameTexture(0), nullptr);
  BCButton damaged;
  damaged.SetImageLoader(&Garbage);
  EXPECT_EQ(damaged.Init(&def, nullptr, nullptr), 0);
}

TEST_F(ButtonPictureTest, AJoinedPathPast255BytesFailsWithItsLine) {
  const std::string folder(250, 'f');
  // The file does exist under the long path, so the failure below comes from the length and not
  // from a missing file.
  WriteSolidTga(folder + "/x.tga", 4, 4, 0xFF0000FFu);
  ButtonDef def = PictureRow("/x.tga", 1);  // 256 bytes in all
  BCButton b;
  EXPECT_EQ(b.InitWithPrefix(&def, folder.c_str(), nullptr), 0);
  EXPECT_NE(ErrorLog().find("BCButton::InitWithPrefix Too Long Path["), std::string::npos);
  EXPECT_EQ(b.m_pImage, nullptr);
  def.pszName = "/x.tga";
  BCButton fits;
  // 249 + 6 = 255 bytes pass the length test, and this call fails only because the file is not
  // there yet. Once it is written, the same call succeeds.
  EXPECT_EQ(fits.InitWithPrefix(&def, folder.substr(1).c_str(), nullptr), 0);  // 255 bytes: loads a file
  WriteSolidTga(folder.substr(1) + "/x.tga", 4, 4, 0xFF0000FFu);
  EXPECT_EQ(fits.InitWithPrefix(&def, folder.substr(1).c_str(), nullptr), 1);
}

TEST_F(ButtonPictureTest, TwoFramesShowPressedButNeverHoverAndThreeShowHover) {
  WriteFrames("img/t", "tga", 3);
  struct Case {
    // Frame 0 is the normal look, 1 the pressed and 2 the hovered one. With two frames there is no
    // hover look, so frame 0 stays.
    int kind, frames, hoverFrame;
  } cases[] = {{2, 2, 0}, {5, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    ButtonDef def = PictureRow("img/t", c.kind);
    BCButton b;
    ASSERT_EQ(b.Init(&def, nullptr, nullptr), 1);
    // x 0 is left of the button, which starts at 10, so the first draw is not hovered.
    g_wMouseX = 0;
    ClearRecord();
    b.Draw();
    EXPECT_EQ(LastFrameOf(b.m_pImage), 0);
    EXPECT_TRUE(LastDrawBlended());
    EXPECT_EQ(b.m_pImage->m_dwDrawFlags, 0u);  // raised for the draw only
    g_wMouseX = 15;
    g_wMouseY = 15;
    b.Draw();
    EXPECT_EQ(LastFrameOf(b.m_pImage), c.hoverFrame);
    // The cursor is still inside, so this shows that pressed wins over hovered.
    b.OnLButtonDown(15, 15);
    b.Draw();
    EXPECT_EQ(LastFrameOf(b.m_pImage), 1);
    b.m_bShown = 0;
    ClearRecord();
    b.Draw();
    EXPECT_TRUE(Device()->Draws().empty());
  }
}

TEST_F(ButtonPictureTest, PictureAndIconDrawAtTheParentOffsetAndTheIconShifts) {
  WriteFrames("img/t", "tga", 1);
  WriteSolidTga("img/icon.tga", 8, 8, 0xFFFF0000u);
  ButtonDef def = PictureRow("img/t", 3);
  BCButton b;
  ASSERT_EQ(b.Init(&def, nullptr, nullptr), 1);
  BCImage icon;
  ASSERT_EQ(icon.Load("img/icon.tga", GFX_POOL_MANAGED), 1);
  // Setting an icon resizes the clickable rectangle to the icon: 10 + 8 - 1 = 17.
  b.SetIcon(&icon);
  EXPECT_EQ(b.m_iRight, 17);  // the icon's size
  b.m_iParentOffsetX = 100;
  b.m_iParentOffsetY = 200;
  ClearRecord();
  b.Draw();
  auto pic = QuadsOf(b.m_pImage, 0), ic = QuadsOf(&icon, 0);
  ASSERT_EQ(pic.size(), 1u);
  ASSERT_EQ(ic.size(), 1u);
  // Quads start half a pixel before the whole coordinate: 10 + 100 gives 109.5.
  EXPECT_FLOAT_EQ(pic[0].x0, 110 - 0.5f);
  EXPECT_FLOAT_EQ(pic[0].y0, 210 - 0.5f);
  EXPECT_FLOAT_EQ(ic[0].x0, 110 - 0.5f);
  // The shift moves the icon three pixels right and down, from 110 to 113 and from 210 to 213.
  b.m_iIconShift = 1;
  ClearRecord();
  b.Draw();
  ic = QuadsOf(&icon, 0);
  ASSERT_EQ(ic.size(), 1u);
  EXPECT_FLOAT_EQ(ic[0].x0, 113 - 0.5f);
  EXPECT_FLOAT_EQ(ic[0].y0, 213 - 0.5f);
}

TEST_F(ButtonPictureTest, CheckButtonsDrawTheirOnStateWithoutTheParentOffset) {
  WriteFrames("img/t", "tga", 2);
  ButtonDef def = PictureRow("img/t", 2);
  BCSetButton set;
  BCToggleButton toggle;
  BCButton* buttons[] = {&set, &toggle};
  for (BCButton* b : buttons) {
    ASSERT_EQ(b->Init(&def, nullptr, nullptr), 1);
    // Set to show that it is ignored: the quad below still starts at 10, not at 60.
    b->m_iParentOffsetX = 50;
    g_wMouseX = 15;
    g_wMouseY = 15;
    b->m_bPressed = 1;  // pressing shows nothing: only the state does
    ClearRecord();
    b->Draw();
    EXPECT_EQ(LastFrameOf(b->m_pImage), 0);
    b->SetCheck(1);
    ClearRecord();
    b->Draw();
    // The second argument is the frame, so one quad here means that the checked state was drawn
    // from frame 1.
    auto quads = QuadsOf(b->m_pImage, 1);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].x0, 10 - 0.5f);
  }
}

// The shared draws the atlas received.
struct AtlasDraw {
  int x, y, index, frame;
};
std::vector<AtlasDraw> g_atlasDraws;
void RecordAtlasDraw(int x, int y, int index, int frame) { g_atlasDraws.push_back({x, y, index, frame}); }

TEST_F(ButtonPictureTest, SharedPicturesDrawThroughTheAtlasOnlyWhenTheSlotIsFilled) {
  g_atlasDraws.clear();
  g_uiAtlasHooks.pfnDrawImageFrame = &RecordAtlasDraw;
  BCImage shared;
  // The count is what lets the button choose the hover frame 2. The picture needs no texture,
  // because the hook only records the draw.
  shared.m_iFrameCount = 3;
  ButtonDefEx row;
  row.def = SizedRow();
  row.iSharedImageIndex = 12;
  row.bBlend = 1;
  BCButton b;
  BCImage size;
  size.m_iWidth = 20;
  size.m_iHeight = 10;
  ASSERT_EQ(b.InitEx2(&row, nullptr, &size), 1);
  EXPECT_EQ(b.m_bBlend, 1);
  EXPECT_EQ(b.m_iSharedImageIndex, 12);
  b.DrawShared();
  EXPECT_TRUE(g_atlasDraws.empty());  // the slot is still empty
  g_pSharedButtonImages[12] = &shared;
  b.m_iParentOffsetX = 5;
  // With the offset of 5 the button covers x 15 to 34 and y 10 to 19, so (20, 12) hovers it.
  g_wMouseX = 20;
  g_wMouseY = 12;
  b.DrawShared();
  b.m_bPressed = 1;
  b.DrawShared();
  // Two entries for three calls: the draw made with the empty slot left none.
  ASSERT_EQ(g_atlasDraws.size(), 2u);
  EXPECT_EQ(g_atlasDraws[0].x, 15);
  EXPECT_EQ(g_atlasDraws[0].index, 12);
  EXPECT_EQ(g_atlasDraws[0].frame, 2);
  EXPECT_EQ(g_atlasDraws[1].frame, 1);
  // A button with a shared picture draws no own picture.
  ClearRecord();
  b.DrawIfOwnImage();
  EXPECT_TRUE(Device()->Draws().empty());
  // The slot points at a local image and would dangle after the test; the hook is global too.
  g_pSharedButtonImages[12] = nullptr;
  g_uiAtlasHooks.pfnDrawImageFrame = nullptr;
}

}  // namespace

namespace {

TEST_F(ButtonPictureTest, AnIconRecordFetchesItsPictureThroughTheCacheAndTakesItsSize) {
  WriteFile("icon/sword.DDS", WriteDds(16, 8, DdsPixelFormat{0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                                       {std::string(16 * 8 * 4, '\x7F')}));
  BCTexCache cache;
  // The cache joins folder, record name and the extension for the kind, which leads to the file
  // written above.
  cache.SetFolder(".\\icon\\");
  ButtonDef def = SizedRow();
  BCButton b;
  ASSERT_EQ(b.Init(&def, nullptr, nullptr), 1);
  ButtonIconRecord record;
  record.iBucket = 3;
  record.iKind = TEX_CACHE_EXT_DDS;
  std::strcpy(record.szName, "sword");
  EXPECT_EQ(b.SetIconRecord(&record, &cache), 1);
  EXPECT_EQ(b.m_iRight, 10 + 16 - 1);
  EXPECT_EQ(b.m_iBottom, 10 + 8 - 1);
  // Asks with the same name, bucket and kind to get the image the button uses. The quad found
  // below shows that the cache handed out the same object both times.
  BCImage* icon = cache.LoadImage("sword", 3, TEX_CACHE_EXT_DDS, 1, TEX_CACHE_ICON);
  ASSERT_NE(icon, nullptr);
  ClearRecord();
  b.Draw();
  EXPECT_EQ(QuadsOf(icon, 0).size(), 1u);
  // A picture given directly replaces the record.
  BCImage other;
  // Clears the record's name and the link to the cache, so the button no longer looks its icon up
  // there.
  b.SetIcon(&other);
  EXPECT_EQ(b.m_iconRecord.szName[0], 0);
  EXPECT_EQ(b.m_pIconSource, nullptr);
  // The icon image belongs to the cache and is gone after this call.
  cache.FreeAll();
}

}  // namespace

namespace {

TEST_F(ButtonPictureTest, DrawIconUsesTheSpriteAndThePressedFrame) {
  WriteFrames("img/i", "tga", 2);
  BCImage icon;
  ASSERT_EQ(icon.LoadNumberedFrames("img/i", 2, 0), 1);
  ButtonDef def = SizedRow();
  BCButton b;
  ASSERT_EQ(b.Init(&def, nullptr, nullptr), 1);
  b.SetIcon(&icon);
  GfxSprite* sprite = nullptr;
  ASSERT_EQ(GfxCreateSprite(g_pD3DDevice, &sprite), GFX_OK);
  for (int pressed : {0, 1}) {
    SCOPED_TRACE(pressed);
    // The pressed flag doubles as the icon's frame index: 0 draws the first texture, 1 the second.
    b.m_bPressed = uint8_t(pressed);
    ClearRecord();
    // DrawIcon neither begins nor ends the sprite, so the caller has to. The draws are read after
    // End, since a sprite may hold its quads back until then.
    sprite->Begin(0);
    b.DrawIcon(sprite);
    sprite->End();
    ASSERT_FALSE(Device()->Draws().empty());
    EXPECT_EQ(Device()->Draws().back().textures[0], icon.GetFrameTexture(pressed));
  }
  sprite->Release();
}

}  // namespace

namespace {

TEST_F(ButtonPictureTest, CheckButtonsDrawTheSharedPictureByStateTheToggleAtTheParentOffset) {
  g_atlasDraws.clear();
  g_uiAtlasHooks.pfnDrawImageFrame = &RecordAtlasDraw;
  BCImage shared;
  shared.m_iFrameCount = 2;
  g_pSharedButtonImages[7] = &shared;
  BCSetButton set;
  BCToggleButton toggle;
  struct Case {
    BCButton* button;
    // The set button ignores the parent offset in DrawShared as it does in Draw; the toggle adds
    // it here, giving 50, although its Draw does not.
    int x;
  } cases[] = {{&set, 10}, {&toggle, 10 + 40}};
  for (const Case& c : cases) {
    ButtonDef def = SizedRow();
    ASSERT_EQ(c.button->Init(&def, nullptr, nullptr), 1);
    c.button->m_iSharedImageIndex = 7;
    c.button->m_iParentOffsetX = 40;
    c.button->DrawShared();
    c.button->SetCheck(1);
    c.button->DrawShared();
  }
  ASSERT_EQ(g_atlasDraws.size(), 4u);
  // Each button draws unchecked, then checked, so i / 2 picks the button and i % 2 the state:
  // entry 3 is the toggle, checked, at x 50 with frame 1.
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_atlasDraws[i].x, cases[i / 2].x);
    EXPECT_EQ(g_atlasDraws[i].frame, int(i % 2));
  }
  g_pSharedButtonImages[7] = nullptr;
  g_uiAtlasHooks.pfnDrawImageFrame = nullptr;
}

}  // namespace

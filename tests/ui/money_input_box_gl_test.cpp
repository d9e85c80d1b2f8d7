// The money box drawn by OpenGL and read back: the typed digits appear
// grouped by thousands, and the caret shows and hides as the owner flips it
// every 500 ms.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/input_box_pictures.h"
#include "ui/input_box_setups.h"
#include "ui/text_input_mgr.h"
#include "ui/ui_text_draw.h"
#include "uimgr/hud/money_text.h"

namespace {

// Two opaque colours that differ, so a pixel read at the box's edge shows which side it is on.
constexpr uint32_t kBoxColor = 0xFF102080u;
constexpr uint32_t kClearColor = 0xFF000000u;
constexpr int kBoxW = 185, kBoxH = 75;

// Sets up a device, the box's picture, the fonts and a player unit, and compares whole frames: the
// box's own Draw against a picture put together by Reference from the same image and font.
class MoneyInputBoxGLTest : public GlEngineDeviceTest {
 protected:
  // Called by the test, not by SetUp, so that the test can skip itself when no device starts.
  void Start() {
    StartDevice(320, 200);
    if (!Started()) return;
    WriteFile("img/money.tga", WriteTga(kBoxW, kBoxH, std::vector<uint32_t>(size_t(kBoxW) * kBoxH, kBoxColor)));
    g_pMoneyInputImage = new BCImage;
    ASSERT_EQ(g_pMoneyInputImage->Load(".\\img\\money.tga", GFX_POOL_MANAGED), 1);
    ASSERT_TRUE(m_fonts.Create());
    // Slot 6 is replaced after the font set is created. TearDown frees the new font and puts the
    // saved one back before the set is released.
    m_savedFont = g_pDxFonts[6];
    g_pDxFonts[6] = new BCDxFont;
    ASSERT_EQ(g_pDxFonts[6]->Create(10, 400, "Malgun Gothic", 1), 1);
    // The box draws nothing without a player unit, as the end of the test shows.
    g_bcMyUnit.Set(&m_unit);
  }
  void TearDown() override {
    g_bcMyUnit.Set(nullptr);
    PlatClearFakeClock();
    if (Started()) {
      // The box, picture and fonts go before the base class ends the device they were made on.
      delete m_box;
      m_box = nullptr;
      delete g_pMoneyInputImage;
      g_pMoneyInputImage = nullptr;
      delete g_pDxFonts[6];
      g_pDxFonts[6] = m_savedFont;
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  // EXPECT is used here because GoogleTest's ASSERT macros need a function that returns void.
  template <typename DrawFn>
  std::vector<uint32_t> Frame(DrawFn draw) {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, kClearColor, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu; }
  // The box's picture with a text where the input draws.
  // The typed number draws as money, in its amount's colour.
  std::vector<uint32_t> Reference(const char* text, uint32_t colour = 0xFFFFFFFFu) {
    // Draws at the input's own position, so a frame matches just when text, colour and place all
    // agree.
    return Frame([&] {
      g_pMoneyInputImage->m_dwDrawFlags = IMAGE_DRAW_ALPHA_BLEND;
      g_pMoneyInputImage->Draw(float(m_box->m_aiBoxRect[0]), float(m_box->m_aiBoxRect[1]), 0, 1.0f, 1.0f);
      g_pMoneyInputImage->m_dwDrawFlags = 0;
      UiDrawText(g_pDxFonts[6], nullptr, m_box->m_pInput1->m_iX, m_box->m_pInput1->m_iY, colour, text);
    });
  }

  UiFontSet m_fonts;
  BCVoUnit m_unit;
  BCDxFont* m_savedFont = nullptr;
  BCMoneyInputBox* m_box = nullptr;
};

TEST_F(MoneyInputBoxGLTest, TypedDigitsDrawGroupedAndTheCaretFollowsTheHalfSecondFlips) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_box = new BCMoneyInputBox;
  ASSERT_EQ(SetupTaxWithdrawBox(m_box), 1);
  // (320 - 185) / 2 and (200 - 75) / 2, the halves dropped.
  ASSERT_EQ(m_box->m_aiBoxRect[0], 67);
  ASSERT_EQ(m_box->m_aiBoxRect[1], 62);
  m_box->Open();
  for (char c : std::string("1234567")) m_box->OnChar(c);
  ASSERT_STREQ(m_box->GetText(), "1234567");
  EXPECT_EQ(m_box->GetNumber(), 1234567);

  const uint32_t colour = GetMoneyTextColor(1234567);
  const std::vector<uint32_t> grouped = Reference("1,234,567", colour);
  const std::vector<uint32_t> groupedCaret = Reference("1,234,567_", colour);
  const std::vector<uint32_t> plain = Reference("1234567", colour);
  // These three checks keep the comparisons below meaningful: grouping, caret and colour must each
  // change the picture.
  ASSERT_NE(grouped, plain);
  ASSERT_NE(grouped, groupedCaret);
  ASSERT_NE(grouped, Reference("1,234,567"));

  // The owner flips the caret every 500 ms of the (fake) clock.
  PlatSetFakeClock(10000);
  uint32_t lastFlip = timeGetTime();
  auto ownerTick = [&] {
    // The difference is unsigned, so it stays right when the clock wraps round.
    if (timeGetTime() - lastFlip >= INPUT_BOX_CARET_PERIOD_MS) {
      m_box->ToggleCaret();
      lastFlip = timeGetTime();
    }
  };
  struct Step {
    uint32_t advance;
    bool caret;
  };
  // Time since the start after each step: 0, 499, 500, 750, 1000 and 1500 ms. The caret flips at
  // 500, 1000 and 1500, so it must stay hidden at 499 and stay shown at 750.
  const Step steps[] = {{0, false}, {499, false}, {1, true}, {250, true}, {250, false}, {500, true}};
  for (const Step& s : steps) {
    PlatAdvanceFakeClock(s.advance);
    ownerTick();
    const std::vector<uint32_t> shown = Frame([&] { m_box->Draw(); });
    EXPECT_EQ(shown, s.caret ? groupedCaret : grouped) << "at +" << timeGetTime() - 10000 << " ms";
  }

  // Fixed pixels: the box's corners in its colour, the pixels just outside
  // it cleared.
  const std::vector<uint32_t> px = Frame([&] { m_box->Draw(); });
  // The box covers x 67 to 67 + 185 - 1 = 251 and y 62 to 62 + 75 - 1 = 136; x 66 and y 137 are
  // the first pixels outside.
  EXPECT_EQ(At(px, 67, 62), kBoxColor & 0xFFFFFFu);
  EXPECT_EQ(At(px, 67 + kBoxW - 1, 62 + kBoxH - 1), kBoxColor & 0xFFFFFFu);
  EXPECT_EQ(At(px, 66, 62), kClearColor & 0xFFFFFFu);
  EXPECT_EQ(At(px, 67, 62 + kBoxH), kClearColor & 0xFFFFFFu);

  // Without a player unit nothing is drawn.
  g_bcMyUnit.Set(nullptr);
  const std::vector<uint32_t> empty = Frame([&] { m_box->Draw(); });
  EXPECT_EQ(At(empty, 67, 62), kClearColor & 0xFFFFFFu);
}

}  // namespace

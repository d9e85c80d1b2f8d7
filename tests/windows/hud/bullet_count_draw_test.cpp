// The ammunition counter's drawing on the recording device: the digits of a
// count at their places (ones first), the unlimited count as five nines,
// nothing for another player kind, and the count box's four digits.
#include <gtest/gtest.h>

#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/box_actions/window_box_actions.h"
#include "windows/hud/bullet_count_panel.h"

namespace {

// Fixture that recognises digits by texture. It swaps the panel's digit pictures for blanks of its
// own, and DrawnDigits then turns the recorded quads back into digits and places.
class BulletCountDrawTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = Nation();
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, Nation()), 1);
    m_panel = dynamic_cast<BCBulletCountPanel*>(g_bcUI.GetPanel(BULLET_COUNT_PANEL_ID));
    ASSERT_NE(m_panel, nullptr);
    // Each digit a picture of its own, so a draw tells which digit it was.
    for (BCImage*& digit : m_panel->m_apDigits) {
      delete digit;
      digit = new BCImage;
      ASSERT_EQ(digit->CreateBlank(16, 16, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    }
    m_me.InitFromDef(nullptr);
    // 10000 is one of the kinds that carry the counter; with another kind the panel draws nothing.
    m_me.m_iDefId = 10000;
    g_bcMyUnit.Set(&m_me);
  }
  void TearDown() override {
    g_bcMyUnit.Reset();
    UIManagerTest::TearDown();
  }
  virtual int Nation() const { return 0; }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  struct DigitDraw {
    int digit;
    float x, y;
  };
  // Lists the recorded digits in the order they were drawn, skipping quads with any other texture.
  // Draw i is matched with vertex entry i, and the added 0.5 undoes the half-pixel shift of screen
  // quads.
  std::vector<DigitDraw> DrawnDigits() {
    std::vector<DigitDraw> out;
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      for (int d = 0; d < BULLET_DIGIT_COUNT; ++d)
        if (draws[i].textures[0] == m_panel->m_apDigits[d]->GetFrameTexture(0)) {
          const RecordedQuad q = QuadBounds(Device()->m_vertices[i]);
          out.push_back({d, q.x0 + 0.5f, q.y0 + 0.5f});
        }
    return out;
  }
  // Both lists are emptied together to keep their indexes in step.
  void Clear() {
    Device()->ClearRecord();
    Device()->m_vertices.clear();
  }

  BCBulletCountPanel* m_panel = nullptr;
  BCVoUnit m_me;
};

class BulletCountDrawKelTest : public BulletCountDrawTest {
 protected:
  int Nation() const override { return 3; }
};

TEST_F(BulletCountDrawTest, CountsDrawTheirDigitsOnesFirstAtTheirPlaces) {
  struct Case {
    int32_t count;
    std::vector<int> digits;  // ones first
  };
  // The edge cases are 0, which still draws one digit, and -3, which draws as 0. 32767 fills all
  // five places, and the unlimited marker is shown as 99999 and not as its own number.
  const Case cases[] = {
      {1005, {5, 0, 0, 1}},
      {10, {0, 1}},
      {0, {0}},
      {7, {7}},
      {32767, {7, 6, 7, 2, 3}},
      {BULLET_COUNT_UNLIMITED, {9, 9, 9, 9, 9}},
      {-3, {0}},
  };
  // The ones stand rightmost at 80 and each higher digit 16 pixels further left, so 1005 has its 5
  // at 80, its zeros at 64 and 48 and its 1 at 32.
  const float places[BULLET_DIGIT_PLACES] = {80, 64, 48, 32, 16};
  for (int gun : {BULLET_GUN_A, BULLET_GUN_B}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "gun " << gun << " count " << c.count);
      Clear();
      // DrawCount is called directly with the number, so no worn gun is needed.
      m_panel->DrawCount(gun, c.count);
      const std::vector<DigitDraw> drawn = DrawnDigits();
      // Fatal, because the loop below indexes the expected digits and the places by the number
      // drawn.
      ASSERT_EQ(drawn.size(), c.digits.size());
      for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].digit, c.digits[i]);
        EXPECT_FLOAT_EQ(drawn[i].x, places[i]);
        EXPECT_FLOAT_EQ(drawn[i].y, gun == BULLET_GUN_A ? 105.0f : 137.0f);
      }
    }
  }
}

TEST_F(BulletCountDrawKelTest, TheKelEditionsCountersStandHigher) {
  // The two guns stay 32 pixels apart, as with 105 and 137 in the digit test. Gun B's button has
  // to stand at the same height as its counter.
  EXPECT_EQ(BCBulletCountPanel::OriginY(BULLET_GUN_A), 82);
  EXPECT_EQ(BCBulletCountPanel::OriginY(BULLET_GUN_B), 114);
  ASSERT_NE(m_panel->m_apButtons[BULLET_GUN_B], nullptr);
  EXPECT_EQ(m_panel->m_apButtons[BULLET_GUN_B]->m_iTop, 114);
}

TEST_F(BulletCountDrawTest, AnotherPlayerKindSeesNoCounterAndClicksPassThrough) {
  ASSERT_NE(m_panel->m_apButtons[BULLET_GUN_A], nullptr);
  const int x = m_panel->m_apButtons[BULLET_GUN_A]->m_iLeft, y = m_panel->m_apButtons[BULLET_GUN_A]->m_iTop;
  // 12000 is not a counter kind. The button's corner was read beforehand, so the calls below aim
  // at a point that would otherwise hit, and a 0 lets the event go on to whatever lies beneath.
  m_me.m_iDefId = 12000;
  Clear();
  m_panel->Draw();
  EXPECT_TRUE(Device()->Draws().empty());
  EXPECT_EQ(m_panel->HitTest(x, y), 0);
  EXPECT_EQ(m_panel->OnLButtonDown(x, y), 0);
  EXPECT_EQ(m_panel->OnLButtonUp(x, y), 0);
  EXPECT_EQ(m_panel->OnMouseMove(x, y), 0);
  // The same point answers 1 for the other counter kind, which shows that the zeros above came
  // from the kind and not from a missed button.
  m_me.m_iDefId = 10010;
  EXPECT_EQ(m_panel->OnMouseMove(x, y), 1);
}

TEST_F(BulletCountDrawTest, TheCountBoxTakesAtMostFourDigits) {
  EXPECT_EQ(g_bcUI.BulletCountOpenCountBox(1), 1);
  EXPECT_EQ(m_panel->IsCountBoxOpen(), 1);
  EXPECT_EQ(g_iBulletCountBoxGun, 1);
  // The fifth key is still taken, with result 1, but adds no digit, so the count stays 1234.
  for (char c : {'1', '2', '3', '4', '5'}) EXPECT_EQ(m_panel->OnChar(c), 1);
  EXPECT_EQ(m_panel->GetCount(), 1234);
  m_panel->CloseCountBox();
  EXPECT_EQ(m_panel->IsCountBoxOpen(), 0);
  EXPECT_EQ(m_panel->OnChar('1'), 0) << "a closed box takes no keys";
}

TEST_F(BulletCountDrawTest, CancelAndAnEmptyOkCloseTheBoxAndBuyNothing) {
  BCButton* cancel = m_panel->m_countBox.m_apButtons[1];
  ASSERT_NE(cancel, nullptr);
  g_bcUI.BulletCountOpenCountBox(0);
  ASSERT_EQ(m_panel->IsCountBoxOpen(), 1);
  // The callback is called with the arguments stored in the button, as a press would do, so the
  // wiring of the button is tested too.
  EXPECT_EQ(cancel->m_pfnLCallback(cancel->m_iLArg1, cancel->m_iLArg2, cancel), 1);
  EXPECT_EQ(m_panel->IsCountBoxOpen(), 0);
  g_bcUI.BulletCountOpenCountBox(0);
  // Opening the box again starts with nothing typed. OK then reports 0 but still closes the box.
  EXPECT_EQ(ConfirmAmmoCount(0, 0, nullptr), 0) << "nothing typed";
  EXPECT_EQ(m_panel->IsCountBoxOpen(), 0);
}

}  // namespace

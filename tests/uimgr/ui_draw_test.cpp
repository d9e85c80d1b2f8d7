// The UI layer pass on the recording device: windows back to front, the
// input boxes in their fixed order with their carets, the end of the pass
// without a player unit, the message boxes, and the windows' tooltip step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/input_box_pictures.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"

namespace {

std::vector<std::string>* g_pLog = nullptr;

class ProbeWindow : public BCPanel {
 public:
  explicit ProbeWindow(int id) : BCPanel(id) {}
  void Draw() override { g_pLog->push_back("draw " + std::to_string(m_iPanelId)); }
  void DrawTooltip() override { g_pLog->push_back("tip " + std::to_string(m_iPanelId)); }
};

class ProbeMessageMenu : public BCMessageMenu {
 public:
  explicit ProbeMessageMenu(int n) : m_n(n) {}
  void Draw() override { g_pLog->push_back("box " + std::to_string(m_n)); }
  int m_n;
};

class UIDrawTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_pLog = &m_log;
  }
  void TearDown() override {
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) m_ui.SetPanel(i, nullptr);
    for (BCMessageMenu*& box : m_ui.m_pMsgMenu) box = nullptr;
    g_bcMyUnit.Set(nullptr);
    PlatClearFakeClock();
    g_pLog = nullptr;
    UIManagerTest::TearDown();
  }
  void AddWindow(int id) {
    m_windows.push_back(std::make_unique<ProbeWindow>(id));
    m_windows.back()->m_bVisible = 1;
    m_ui.SetPanel(id, m_windows.back().get());
  }
  // Opens a box with the shared picture at x = 2 * box + 1, so the recorded
  // quads name the boxes in the order they were drawn.
  void OpenBox(int box) {
    BCMoneyInputBox& b = m_ui.m_inputBox[box];
    b.SetSharedBackground(g_pMoneyInputImage);
    b.m_aiBoxRect[0] = 2 * box + 1;
    b.m_aiBoxRect[1] = 300;
    b.m_bOpen = 1;
  }
  std::vector<int> BoxesDrawn() {
    std::vector<int> boxes;
    for (const auto& v : static_cast<QuadRecordingDevice*>(g_pD3DDevice)->m_vertices) {
      const RecordedQuad q = QuadBounds(v);
      if (q.y0 == 299.5f) boxes.push_back(int(q.x0 + 0.5f) / 2);
    }
    return boxes;
  }

  BCUI m_ui;
  BCVoUnit m_unit;
  std::vector<std::string> m_log;
  std::vector<std::unique_ptr<ProbeWindow>> m_windows;
  std::vector<std::unique_ptr<ProbeMessageMenu>> m_boxes;
};

TEST_F(UIDrawTest, WindowsDrawBackToFrontAndTheirTooltipsInTheSameOrder) {
  AddWindow(3);
  AddWindow(10);
  AddWindow(40);
  m_ui.BringPanelToFront(10);
  m_ui.BringPanelToFront(40);
  m_ui.DrawCompat();
  EXPECT_EQ(m_log, (std::vector<std::string>{"draw 3", "draw 10", "draw 40"}));

  // Without a player unit, or while a popup is modal, no window is asked.
  m_log.clear();
  m_ui.CollectTooltips();
  EXPECT_TRUE(m_log.empty());
  g_bcMyUnit.Set(&m_unit);
  m_ui.m_bNoModalPopup = 0;
  m_ui.CollectTooltips();
  EXPECT_TRUE(m_log.empty());
  m_ui.m_bNoModalPopup = 1;
  m_ui.CollectTooltips();
  EXPECT_EQ(m_log, (std::vector<std::string>{"tip 3", "tip 10", "tip 40"}));
}

TEST_F(UIDrawTest, InputBoxesInTheirFixedOrderOnlyWithAPlayerUnit) {
  for (int box = 0; box < UI_INPUT_BOX_COUNT; ++box)
    if (box != 2 && box != 6) OpenBox(box);  // 2 and 6 are not drawn by the pass
  static_cast<QuadRecordingDevice*>(g_pD3DDevice)->m_vertices.clear();
  m_ui.DrawCompat();
  EXPECT_TRUE(BoxesDrawn().empty());

  g_bcMyUnit.Set(&m_unit);
  m_ui.m_bBatchedDraw = 0;
  m_ui.DrawCompat();
  EXPECT_EQ(BoxesDrawn(),
            (std::vector<int>{17, 19, 21, 20, 18, 16, 22, 0, 1, 4, 24, 23, 5, 7, 14, 15, 8, 3, 10, 13, 9, 11, 12}));

  // Batched, the boxes share one picture and go out in one draw holding the
  // same vertices in the same order.
  auto& recorded = static_cast<QuadRecordingDevice*>(g_pD3DDevice)->m_vertices;
  std::vector<ScreenVertex> single;
  for (const auto& v : recorded) single.insert(single.end(), v.begin(), v.end());
  recorded.clear();
  m_ui.m_bBatchedDraw = 1;
  m_ui.DrawCompat();
  ASSERT_EQ(recorded.size(), 1u);
  ASSERT_EQ(recorded[0].size(), single.size());
  for (size_t i = 0; i < single.size(); ++i) {
    EXPECT_EQ(recorded[0][i].x, single[i].x) << i;
    EXPECT_EQ(recorded[0][i].y, single[i].y) << i;
    EXPECT_EQ(recorded[0][i].u, single[i].u) << i;
  }
}

TEST_F(UIDrawTest, CaretsFlipEveryHalfSecondAndSixteenSharesItsTimeWithTwentyTwo) {
  g_bcMyUnit.Set(&m_unit);
  for (int box : {8, 16, 20, 22}) OpenBox(box);
  PlatSetFakeClock(10000);
  struct Step {
    uint32_t advance;
    int box8, box16, box20, box22;
  } steps[] = {
      {0, 1, 1, 1, 0},    // every time starts at 0; 22 finds the shared time just restarted
      {499, 1, 1, 1, 0},  // not yet
      {1, 0, 0, 0, 0},
      {500, 1, 1, 1, 0},
  };
  for (const Step& s : steps) {
    PlatAdvanceFakeClock(s.advance);
    m_ui.DrawCompat();
    SCOPED_TRACE(timeGetTime());
    EXPECT_EQ(m_ui.m_inputBox[8].m_bCaretBlink, s.box8);
    EXPECT_EQ(m_ui.m_inputBox[16].m_bCaretBlink, s.box16);
    EXPECT_EQ(m_ui.m_inputBox[20].m_bCaretBlink, s.box20);
    EXPECT_EQ(m_ui.m_inputBox[22].m_bCaretBlink, s.box22);
  }
  // With 16 closed, 22 takes the shared time.
  m_ui.m_inputBox[16].m_bOpen = 0;
  PlatAdvanceFakeClock(500);
  m_ui.DrawCompat();
  EXPECT_EQ(m_ui.m_inputBox[22].m_bCaretBlink, 1);
  // A closed box never flips.
  EXPECT_EQ(m_ui.m_inputBox[16].m_bCaretBlink, 1);
}

TEST_F(UIDrawTest, MessageBoxesZeroToThreeAndFourOnlyInModeTwo) {
  for (int i = 0; i < UI_MSG_BOX_COUNT; ++i) {
    m_boxes.push_back(std::make_unique<ProbeMessageMenu>(i));
    m_ui.m_pMsgMenu[i] = m_boxes.back().get();
  }
  m_ui.m_pMsgMenu[1] = nullptr;
  for (int mode : {0, 1, 2, 3}) {
    m_log.clear();
    m_boxes[4]->m_iMode = mode;
    m_ui.DrawMessageMenus();
    std::vector<std::string> want{"box 0", "box 2", "box 3"};
    if (mode == 2) want.push_back("box 4");
    EXPECT_EQ(m_log, want) << mode;
  }
}

}  // namespace

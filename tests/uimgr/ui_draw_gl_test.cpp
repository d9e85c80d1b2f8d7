// One screen of the UI layer drawn by OpenGL batched and quad by quad, read
// back and compared: overlapping windows with backgrounds, solid
// rectangles and text, a message box, an input box and a tooltip. Fixed
// pixels show each picture in its depth order.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/batch/screen_batch.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/balloon_frames.h"
#include "ui/input_box_pictures.h"
#include "ui/message_menu.h"
#include "ui/tooltip_box.h"
#include "uimgr/ui.h"
#include "uimgr/ui_atlas_pages.h"

namespace {

int32_t Nothing(intptr_t, intptr_t, BCButton*) { return 1; }

constexpr uint32_t kRedA = 0x802020u, kGreenB = 0x208020u, kBlueC = 0x202080u, kYellow = 0xFFFF00u;
constexpr uint32_t kBoxColour = 0x102040u, kInputColour = 0x604000u, kFrameRed = 0xFF0000u;

// A window with its background, a solid bar and two lines of text; the one
// under the cursor shows a hint.
class TestWindow : public BCPanel {
 public:
  TestWindow(int id, int x, int y, BCImage* background) : BCPanel(id) {
    m_iLeft = x;
    m_iTop = y;
    m_iRight = x + background->m_iWidth;
    m_iBottom = y + background->m_iHeight;
    m_apImages[0] = background;
    m_bVisible = 1;
  }
  void Draw() override {
    BCPanel::Draw();
    DrawColorRect(float(m_iLeft + 20), float(m_iTop + 100), 60, 30, 0xFF000000u | kYellow, 1.0f);
    g_pDxFonts[3]->DrawText(m_iLeft + 10, m_iTop + 10, 0xFFFFFFFFu, "Line one", 0);
    g_pDxFonts[3]->DrawText(m_iLeft + 10, m_iTop + 30, 0xFFFFFFFFu, "Line two", 0);
  }
  void DrawTooltip() override {
    if (g_wMouseX >= m_iLeft && g_wMouseX < m_iRight && g_wMouseY >= m_iTop && g_wMouseY < m_iBottom)
      ShowTextTooltip(g_wMouseX, g_wMouseY, "hint");
  }
};

// A window whose background, with a distinct colour in every texel, is drawn
// four times its size: linear filtering blends its edges with the texels the
// wrap mode reads past them, which a page must give the same way.
class StretchedWindow : public BCPanel {
 public:
  StretchedWindow(int id, int x, int y, BCImage* background) : BCPanel(id) {
    m_iLeft = x;
    m_iTop = y;
    m_iRight = x + 4 * background->m_iWidth;
    m_iBottom = y + 4 * background->m_iHeight;
    m_apImages[0] = background;
    m_bVisible = 1;
  }
  void Draw() override {
    BCImage* b = m_apImages[0];
    b->DrawStretched(float(m_iLeft), float(m_iTop), float(4 * b->m_iWidth), float(4 * b->m_iHeight), 0.0f, 0.0f,
                     b->m_fUScale, b->m_fVScale, 0, 1.0f, 0xFFFFFFFFu);
  }
};

class UIDrawGLTest : public GlEngineDeviceTest {
 protected:
  void Start() {
    StartDevice(1024, 768);
    if (!Started()) return;
    g_iNationCode = 0;
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    ASSERT_TRUE(m_fonts.Create());
    g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    const char* frames[] = {"bframe_up_left", "bframe_up_right", "bframe_dn_left", "bframe_dn_right",
                            "bframe_up",      "bframe_dn",       "bframe_left",    "bframe_right"};
    for (const char* f : frames) WriteSolid(std::string("img/inter/common/") + f + ".tga", 8, 8, kFrameRed);
    ASSERT_EQ(LoadBalloonFrames(), 1);
    // The message box and its buttons.
    WriteSolid("img/inter/msg_menu/msg_menu.tga", 300, 160, kBoxColour);
    for (int frame = 0; frame < 3; ++frame) {
      WriteSolid("img/inter/common/yes" + std::to_string(frame) + ".tga", 40, 20, 0xFF0000u);
      WriteSolid("img/inter/common/no" + std::to_string(frame) + ".tga", 40, 20, 0x00FF00u);
    }
    m_box.ClearControls();
    m_box.ShowMessage("Leave the game?", MESSAGE_TYPE_YES_NO, Nothing, Nothing, 0, 0, nullptr, 0, 0, 0, 0, 1);
    ASSERT_EQ(m_box.m_iBoxX, 362);
    g_bcUI.m_pMsgMenu[0] = &m_box;
    // Three windows: A behind B, which overlaps it; C apart.
    const struct {
      int id, x, y;
      uint32_t rgb;
    } windows[] = {{3, 100, 100, kRedA}, {10, 200, 180, kGreenB}, {40, 500, 100, kBlueC}};
    for (const auto& w : windows) {
      const std::string file = "img/w" + std::to_string(w.id) + ".tga";
      WriteSolid(file, 200, 150, w.rgb);
      auto* background = new BCImage;
      ASSERT_EQ(background->Load((".\\" + file).c_str(), GFX_POOL_MANAGED), 1);
      m_windows.push_back(std::make_unique<TestWindow>(w.id, w.x, w.y, background));
      g_bcUI.SetPanel(w.id, m_windows.back().get());
    }
    g_bcUI.BringPanelToFront(40);
    g_bcUI.BringPanelToFront(3);
    g_bcUI.BringPanelToFront(10);
    // Input box 20 at (700, 500).
    WriteSolid("img/money.tga", 185, 75, kInputColour);
    g_pMoneyInputImage = new BCImage;
    ASSERT_EQ(g_pMoneyInputImage->Load(".\\img\\money.tga", GFX_POOL_MANAGED), 1);
    BCMoneyInputBox& input = g_bcUI.m_inputBox[20];
    input.SetSharedBackground(g_pMoneyInputImage);
    input.m_aiBoxRect[0] = 700;
    input.m_aiBoxRect[1] = 500;
    input.m_bOpen = 1;
    g_bcMyUnit.Set(&m_unit);
    // The cursor over C: its hint.
    g_wMouseX = 520;
    g_wMouseY = 120;
  }
  void TearDown() override {
    g_uiAtlasPages.Release();
    if (Started()) {
      for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
      m_windows.clear();
      g_bcUI.m_pMsgMenu[0] = nullptr;
      g_bcUI.m_inputBox[20].m_bOpen = 0;
      g_bcUI.m_inputBox[20].SetSharedBackground(nullptr);
      g_bcMyUnit.Set(nullptr);
      delete g_pMoneyInputImage;
      g_pMoneyInputImage = nullptr;
      FreeBalloonFrames();
      delete g_pSolidQuad;
      g_pSolidQuad = nullptr;
      delete g_pWhiteSpriteTex;
      g_pWhiteSpriteTex = nullptr;
      g_tooltipBox.SetFonts(nullptr, nullptr);
      g_tooltipBox.Clear();
      m_box.ClearControls();
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  void WriteSolid(const std::string& path, int w, int h, uint32_t rgb) {
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFF000000u | rgb)));
  }
  // The frame render's UI steps; answers the pixels, and the draws made.
  std::vector<uint32_t> Frame(int batched, uint32_t* draws) {
    g_bcUI.m_bBatchedDraw = batched;
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    const uint32_t before = GfxGetDrawPrimitiveCalls();
    g_bcUI.DrawCompat();
    g_bcUI.DrawMessageMenus();
    UpdateTooltip();
    *draws = GfxGetDrawPrimitiveCalls() - before;
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    EXPECT_FALSE(g_screenBatch.IsActive());
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu; }

  UiFontSet m_fonts;
  BCMessageMenu m_box;
  BCVoUnit m_unit;
  std::vector<std::unique_ptr<BCPanel>> m_windows;
};

TEST_F(UIDrawGLTest, BatchedAndSingleDrawsGiveTheSamePixels) {
  Start();
  if (!Started()) return;
  uint32_t singleDraws = 0, batchedDraws = 0;
  const std::vector<uint32_t> single = Frame(0, &singleDraws);
  const std::vector<uint32_t> batched = Frame(1, &batchedDraws);
  ASSERT_EQ(single.size(), batched.size());
  size_t differ = 0;
  for (size_t i = 0; i < single.size(); ++i) differ += (single[i] & 0xFFFFFFu) != (batched[i] & 0xFFFFFFu);
  EXPECT_EQ(differ, 0u);
  EXPECT_LT(batchedDraws, singleDraws);
  RecordProperty("single_draws", int(singleDraws));
  RecordProperty("batched_draws", int(batchedDraws));

  for (const std::vector<uint32_t>* px : {&single, &batched}) {
    SCOPED_TRACE(px == &single ? "single" : "batched");
    EXPECT_EQ(At(*px, 110, 160), kRedA);    // A alone
    EXPECT_EQ(At(*px, 250, 200), kGreenB);  // B over A
    EXPECT_EQ(At(*px, 299, 249), kGreenB);
    EXPECT_EQ(At(*px, 150, 215), kYellow);     // A's bar, not covered by B
    EXPECT_EQ(At(*px, 230, 290), kYellow);     // B's bar over A
    EXPECT_EQ(At(*px, 350, 310), kGreenB);     // B beside the message box
    EXPECT_EQ(At(*px, 380, 310), kBoxColour);  // the message box over B
    EXPECT_EQ(At(*px, 690, 240), kBlueC);      // C
    EXPECT_EQ(At(*px, 550, 215), kYellow);     // C's bar
    EXPECT_EQ(At(*px, 710, 510), kInputColour);
    EXPECT_EQ(At(*px, 699, 510), 0x000000u);
    // The tooltip lies over C.
    const TooltipBox& t = g_tooltipBox;
    EXPECT_EQ(At(*px, t.m_iLeft + 1, t.m_iTop + 1), kFrameRed);
    EXPECT_GE(t.m_iLeft, 500);
    EXPECT_LT(t.m_iLeft, 700);
    // Some of the text is white ink inside A, above B.
    int ink = 0;
    for (int y = 110; y < 150; ++y)
      for (int x = 110; x < 190; ++x) ink += At(*px, x, y) == 0xFFFFFFu;
    EXPECT_GT(ink, 10);
  }
}

TEST_F(UIDrawGLTest, PicturesInAtlasPagesGiveTheSamePixels) {
  Start();
  if (!Started()) return;
  // A fourth window, stretched, at (800, 100), above the others.
  std::vector<uint32_t> texels(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      texels[size_t(y) * 16 + size_t(x)] = 0xFF000000u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 0x40u;
  WriteFile("img/w50.tga", WriteTga(16, 16, texels));
  auto* stretched = new BCImage;
  ASSERT_EQ(stretched->Load(".\\img\\w50.tga", GFX_POOL_MANAGED), 1);
  m_windows.push_back(std::make_unique<StretchedWindow>(50, 800, 100, stretched));
  g_bcUI.SetPanel(50, m_windows.back().get());
  g_bcUI.BringPanelToFront(50);

  uint32_t singleDraws = 0, batchedDraws = 0, pagedDraws = 0;
  const std::vector<uint32_t> single = Frame(0, &singleDraws);
  Frame(1, &batchedDraws);
  // The windows' backgrounds, the message box and its buttons, the input box.
  EXPECT_GE(g_uiAtlasPages.Build(g_bcUI), 8);
  ASSERT_NE(stretched->GetPagePlace(0), nullptr);
  ASSERT_NE(static_cast<TestWindow*>(m_windows[0].get())->m_apImages[0]->GetPagePlace(0), nullptr);
  const std::vector<uint32_t> paged = Frame(1, &pagedDraws);
  ASSERT_EQ(single.size(), paged.size());
  size_t differ = 0;
  for (size_t i = 0; i < single.size(); ++i) differ += (single[i] & 0xFFFFFFu) != (paged[i] & 0xFFFFFFu);
  EXPECT_EQ(differ, 0u);
  EXPECT_LT(pagedDraws, batchedDraws);
  RecordProperty("single_draws", int(singleDraws));
  RecordProperty("batched_draws", int(batchedDraws));
  RecordProperty("paged_draws", int(pagedDraws));
  // The pictures in their depth order, as without pages; the stretched
  // window's corners keep its own corner colours.
  EXPECT_EQ(At(paged, 250, 200), kGreenB);
  EXPECT_EQ(At(paged, 380, 310), kBoxColour);
  EXPECT_EQ(At(paged, 710, 510), kInputColour);
  EXPECT_EQ(At(paged, 801, 101), At(single, 801, 101));
  EXPECT_EQ(At(paged, 862, 162), At(single, 862, 162));
  EXPECT_EQ(At(paged, 830, 130) & 0xFF, 0x40u);
}

}  // namespace

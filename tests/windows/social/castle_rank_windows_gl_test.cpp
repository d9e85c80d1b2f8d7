// The castle tax settings window and the siege schedule drawn by OpenGL,
// opened by their NPC actions (88 and 89) and read back at fixed pixels:
// the settings' background, its rate buttons and each rate centred in its
// field; the schedule's arrows and rows, and what one click on its down
// arrow shows. Runs under a display (scripts/with-display.sh); skipped
// without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/gfx/gfx_device.h"
#include "platform/system/clock.h"
#include "rules/npc_action_table.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/input_box_actions.h"
#include "ui/input_box_pictures.h"
#include "ui/money_input_box.h"
#include "ui/panel_def.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/ui.h"
#include "windows/social/castle_tax_panels.h"
#include "windows/social/guild_records.h"
#include "windows/social/rank_list_panels.h"

namespace {

constexpr int kScreenW = 800, kScreenH = 600;
constexpr uint32_t kClear = 0x000000u;
constexpr uint32_t kTaxBody = 0x305070u, kPlus = 0xE0A020u, kMinus = 0x20A0E0u, kOk = 0x20C040u, kCancel = 0xC02040u;
constexpr uint32_t kSiegeBody = 0x402818u, kArrowUp = 0x8080E0u, kArrowDown = 0xE08080u, kClose = 0xC0C020u;
constexpr uint32_t kThumb = 0x60D060u;
constexpr uint32_t kTaxButton = 0xA040C0u, kMoneyBox = 0x102080u;
constexpr int kWithdrawAction = 87, kSettingsAction = 88, kSiegeAction = 89;

// The windows' places: the settings at (100, 80), the schedule at
// (420, 60) with its picture's offset 0.
constexpr int kTaxX = 100, kTaxY = 80, kTaxW = 256, kTaxH = 160;
constexpr int kSiegeX = 420, kSiegeY = 60, kSiegeW = 280, kSiegeH = 300;
// The withdrawal window at (120, 300); its amount box (185 by 75) centred
// on the screen.
constexpr int kDrawX = 120, kDrawY = 300, kDrawW = 256, kDrawH = 120;
constexpr int kMoneyW = 185, kMoneyH = 75;

bool IsInk(uint32_t rgb) { return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) > 0xC0 && (rgb & 0xFF) > 0xC0; }

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int count = 0;
};

class CastleRankWindowsGLTest : public GlEngineDeviceTest {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    Picture("img/tax.tga", kTaxW, kTaxH, kTaxBody);
    Picture("img/siege.tga", kSiegeW, kSiegeH, kSiegeBody);
    Frames("img/inter/common/plus_", 16, 16, kPlus);
    Frames("img/inter/common/minus_", 16, 16, kMinus);
    Frames("img/inter/common/ok", 64, 20, kOk);
    Frames("img/inter/common/cancel", 64, 20, kCancel);
    Frames("img/inter/common/sc_up", 16, 16, kArrowUp);
    Frames("img/inter/common/sc_down", 16, 16, kArrowDown);
    Frames("img/inter/common/menu_x", 16, 16, kClose);
    Picture("img/inter/common/sc_bar.dds", 16, 17, kThumb);
    Picture("img/withdraw.tga", kDrawW, kDrawH, kTaxBody);
    Frames("img/inter/common/tax", 64, 20, kTaxButton);
    Picture("img/money.tga", kMoneyW, kMoneyH, kMoneyBox);
    g_pMoneyInputImage = new BCImage;
    ASSERT_EQ(g_pMoneyInputImage->Load(".\\img\\money.tga", GFX_POOL_MANAGED), 1);

    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    std::strcpy(m_me.m_szGuildName, "Knights");
    m_me.m_byGuildRank = 1;
    g_bcMyUnit.Set(&m_me);
    g_siegeInfo.Clear();

    m_taxDef.iPanelId = CASTLE_TAX_INFO_PANEL_ID;
    m_taxDef.x = kTaxX;
    m_taxDef.y = kTaxY;
    m_taxDef.iWidth = kTaxW;
    m_taxDef.iHeight = kTaxH;
    m_taxDef.pszImage[0] = ".\\img\\tax.tga";
    m_siegeDef.iPanelId = SIEGE_INFO_PANEL_ID;
    m_siegeDef.x = kSiegeX;
    m_siegeDef.y = kSiegeY;
    m_siegeDef.iWidth = kSiegeW;
    m_siegeDef.iHeight = kSiegeH;
    m_siegeDef.pszImage[0] = ".\\img\\siege.tga";
    m_drawDef.iPanelId = CASTLE_TAX_WITHDRAW_PANEL_ID;
    m_drawDef.x = kDrawX;
    m_drawDef.y = kDrawY;
    m_drawDef.iWidth = kDrawW;
    m_drawDef.iHeight = kDrawH;
    m_drawDef.pszImage[0] = ".\\img\\withdraw.tga";
    ASSERT_EQ(m_withdraw.Init(&m_drawDef, 0), 1);
    ASSERT_NE(m_withdraw.m_taxBox.m_pInput1, nullptr);
    g_bcUI.SetPanel(CASTLE_TAX_WITHDRAW_PANEL_ID, &m_withdraw);
    // The router gives the keys to the window only while none of the UI
    // manager's own boxes is open.
    for (BCMoneyInputBox& box : g_bcUI.m_inputBox)
      if (box.m_bOpen) box.Close();
    ASSERT_EQ(m_info.Init(&m_taxDef, 0), 1);
    ASSERT_EQ(m_siege.Init(&m_siegeDef, 0), 1);
    ASSERT_NE(m_siege.m_pThumb, nullptr);
    g_bcUI.SetPanel(CASTLE_TAX_INFO_PANEL_ID, &m_info);
    g_bcUI.SetPanel(SIEGE_INFO_PANEL_ID, &m_siege);
  }
  void TearDown() override {
    if (Started()) {
      g_bcUI.SetPanel(CASTLE_TAX_INFO_PANEL_ID, nullptr);
      g_bcUI.SetPanel(SIEGE_INFO_PANEL_ID, nullptr);
      g_bcUI.SetPanel(CASTLE_TAX_WITHDRAW_PANEL_ID, nullptr);
      m_withdraw.Release();
      delete g_pMoneyInputImage;
      g_pMoneyInputImage = nullptr;
      m_info.Release();
      m_siege.Release();
      g_bcMyUnit.ClearUnit();
      g_siegeInfo.Clear();
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  void Picture(const std::string& path, int w, int h, uint32_t rgb) { WriteOpaqueTga(path, w, h, rgb); }
  void Frames(const std::string& prefix, int w, int h, uint32_t rgb) { WriteButtonFrames(prefix, w, h, rgb); }
  std::vector<uint32_t> Frame(BCPanel& window) {
    return FrameOf([&] { window.Draw(); });
  }
  std::vector<uint32_t> FrameOf(const std::function<void()>& draw) { return DrawAndReadBack(draw, kClear); }
  // The white ink inside [left, right] x [top, bottom].
  Box Ink(const std::vector<uint32_t>& px, int left, int top, int right, int bottom) const {
    Box b;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (IsInk(PixelAt(px, x, y))) {
          b.left = std::min(b.left, x);
          b.right = std::max(b.right, x);
          b.top = std::min(b.top, y);
          b.bottom = std::max(b.bottom, y);
          ++b.count;
        }
    return b;
  }
  // The band of pixels of one rectangle, row after row.
  std::vector<uint32_t> Band(const std::vector<uint32_t>& px, int left, int top, int width, int height) const {
    std::vector<uint32_t> out;
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) out.push_back(PixelAt(px, x, y));
    return out;
  }
  int FontHeight(int slot) const {
    PlatTextSize size;
    g_pDxFonts[slot]->GetTextExtent("0", &size);
    return size.cy;
  }

  UiFontSet m_fonts;
  BCVoUnit m_me;
  PanelDef m_taxDef, m_siegeDef, m_drawDef;
  BCCastleTaxInfoPanel m_info;
  BCCastleTaxWithdrawPanel m_withdraw;
  BCGetSiegeInfoPanel m_siege;
};

// The rates 3, 0 and 10 of the castle, each centred in the 50-pixel field
// at (x + 136, y + 56 + 23 i); the eight buttons at their places; two
// presses on rate 1's plus show 5.
TEST_F(CastleRankWindowsGLTest, TheTaxSettingsShowTheRatesCentredBesideTheirButtons) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  const int rates[CASTLE_TAX_RATES] = {3, 0, 10};
  for (int i = 0; i < CASTLE_TAX_RATES; ++i) g_aiCastleTaxRate[i] = rates[i];
  EXPECT_EQ(RunNpcAction(kSettingsAction, 0, 0, nullptr), 1);
  ASSERT_EQ(m_info.m_bVisible, 1);

  const std::vector<uint32_t> px = Frame(m_info);
  EXPECT_EQ(PixelAt(px, kTaxX + 2, kTaxY + 2), kTaxBody);
  EXPECT_EQ(PixelAt(px, kTaxX + kTaxW - 1, kTaxY + kTaxH - 1), kTaxBody);
  EXPECT_EQ(PixelAt(px, kTaxX + kTaxW, kTaxY + 10), kClear) << "right of the window";
  const int rows[3] = {54, 76, 99};
  for (int dy : rows) {
    EXPECT_EQ(PixelAt(px, kTaxX + 224 + 8, kTaxY + dy + 8), kPlus) << dy;
    EXPECT_EQ(PixelAt(px, kTaxX + 205 + 8, kTaxY + dy + 8), kMinus) << dy;
    EXPECT_EQ(PixelAt(px, kTaxX + 224, kTaxY + dy), kPlus) << "the plus's corner " << dy;
    EXPECT_EQ(PixelAt(px, kTaxX + 223, kTaxY + dy + 8), kTaxBody) << "left of the plus " << dy;
  }
  EXPECT_EQ(PixelAt(px, kTaxX + 48 + 32, kTaxY + 130 + 10), kOk);
  EXPECT_EQ(PixelAt(px, kTaxX + 155 + 32, kTaxY + 130 + 10), kCancel);

  const int h = FontHeight(6);
  const char* const texts[3] = {"3", "0", "10"};
  for (int i = 0; i < 3; ++i) {
    const int top = kTaxY + 56 + 23 * i;
    // The whole row left of the minus buttons: the text's ink and no other.
    const Box ink = Ink(px, kTaxX, top - 3, kTaxX + 200, top + h + 3);
    ASSERT_GT(ink.count, 0) << "rate " << i;
    EXPECT_GE(ink.top, top) << i;
    EXPECT_LE(ink.bottom, top + h) << i;
    const int width = TextWidthIn(g_pDxFonts[6], texts[i]);
    const int left = kTaxX + 136 + (50 - width) / 2;
    EXPECT_GE(ink.left, left) << i;
    EXPECT_LE(ink.right, left + width) << i;
    EXPECT_LE(std::abs((ink.left + ink.right) / 2 - (kTaxX + 136 + 25)), 3) << "centred in its field " << i;
  }
  const Box ten = Ink(px, kTaxX, kTaxY + 56 + 46, kTaxX + 200, kTaxY + 56 + 46 + h);
  const Box three = Ink(px, kTaxX, kTaxY + 56, kTaxX + 200, kTaxY + 56 + h);
  EXPECT_GT(ten.right - ten.left, three.right - three.left) << "two digits are wider than one";

  // Two presses on rate 1's plus, as the mouse gives them.
  const int px1 = kTaxX + 224 + 8, py1 = kTaxY + 54 + 8;
  for (int i = 0; i < 2; ++i) {
    m_info.OnLButtonDown(px1, py1);
    m_info.OnLButtonUp(px1, py1);
  }
  ASSERT_EQ(m_info.GetTaxRate1(), 5);
  const std::vector<uint32_t> after = Frame(m_info);
  const Box five = Ink(after, kTaxX, kTaxY + 56, kTaxX + 200, kTaxY + 56 + h);
  ASSERT_GT(five.count, 0);
  EXPECT_NE(Band(after, kTaxX + 136, kTaxY + 56, 50, h), Band(px, kTaxX + 136, kTaxY + 56, 50, h))
      << "5 is drawn where 3 was";
  EXPECT_EQ(Band(after, kTaxX + 136, kTaxY + 79, 50, 2 * h), Band(px, kTaxX + 136, kTaxY + 79, 50, 2 * h))
      << "the other rates stay";
}

// The withdrawal window opened by its NPC action starts from 0; the total
// the server's answer leaves (5,000,000,001) is drawn whole at (x + 95,
// y + 53); the tax button opens the amount box centred on the screen over
// it, where an amount typed through the UI manager's router is read back
// as its 64-bit number; Enter through the router withdraws and closes the
// box; Escape closes the box, and a second Escape the window.
TEST_F(CastleRankWindowsGLTest, TheWithdrawalShowsTheTotalAndItsAmountBoxAnswersEnterAndEscapeThroughTheRouter) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_iCastleTaxTotal = 12;
  EXPECT_EQ(RunNpcAction(kWithdrawAction, 0, 0, nullptr), 1);
  ASSERT_EQ(m_withdraw.m_bVisible, 1);
  EXPECT_EQ(g_iCastleTaxTotal.load(), 0);
  const int h = FontHeight(6);
  const std::vector<uint32_t> zero = Frame(m_withdraw);
  const Box none = Ink(zero, kDrawX + 90, kDrawY + 50, kDrawX + 250, kDrawY + 53 + h);
  ASSERT_GT(none.count, 0) << "0 is drawn";
  EXPECT_LE(none.right, kDrawX + 95 + TextWidthIn(g_pDxFonts[6], "0"));

  g_iCastleTaxTotal = 5000000001LL;  // as the answer to 372 leaves it
  const std::vector<uint32_t> px = Frame(m_withdraw);
  EXPECT_EQ(PixelAt(px, kDrawX + 2, kDrawY + 2), kTaxBody);
  EXPECT_EQ(PixelAt(px, kDrawX + 32 + 32, kDrawY + 79 + 10), kTaxButton);
  EXPECT_EQ(PixelAt(px, kDrawX + 167 + 32, kDrawY + 79 + 10), kCancel);
  const Box total = Ink(px, kDrawX + 90, kDrawY + 50, kDrawX + 250, kDrawY + 53 + h);
  ASSERT_GT(total.count, 0);
  EXPECT_GE(total.left, kDrawX + 95);
  EXPECT_GE(total.top, kDrawY + 53);
  const int width = TextWidthIn(g_pDxFonts[6], "5000000001");
  EXPECT_LE(total.right, kDrawX + 95 + width);
  // The same ten digits of font 6 in white at that point over the window's
  // picture, pixel for pixel.
  const std::vector<uint32_t> reference = FrameOf([&] {
    m_withdraw.m_apImages[0]->Draw(float(kDrawX), float(kDrawY), 0, 1.0f, 1.0f);
    g_pDxFonts[6]->DrawText(kDrawX + 95, kDrawY + 53, 0xFFFFFFFFu, "5000000001", 0);
  });
  EXPECT_EQ(Band(px, kDrawX + 90, kDrawY + 50, 160, h + 4), Band(reference, kDrawX + 90, kDrawY + 50, 160, h + 4))
      << "the whole 64-bit total";
  EXPECT_EQ(PixelAt(px, (kScreenW - kMoneyW) / 2 + 2, (kScreenH - kMoneyH) / 2 + 2), kClear) << "no box yet";

  const int bx = kDrawX + 32 + 32, by = kDrawY + 79 + 10;
  m_withdraw.OnLButtonDown(bx, by);
  m_withdraw.OnLButtonUp(bx, by);
  ASSERT_EQ(m_withdraw.m_taxBox.m_bOpen, 1);
  // The keys as the player types them: through the UI manager's router.
  for (char c : std::string("5000000000")) EXPECT_EQ(g_bcUI.OnChar(c), 1);
  EXPECT_EQ(m_withdraw.GetTaxAmount(), 5000000000LL);
  const std::vector<uint32_t> boxed = Frame(m_withdraw);
  const int mx = (kScreenW - kMoneyW) / 2, my = (kScreenH - kMoneyH) / 2;
  EXPECT_EQ(PixelAt(boxed, mx + 2, my + 2), kMoneyBox);
  EXPECT_EQ(PixelAt(boxed, mx + kMoneyW - 1, my + kMoneyH - 1), kMoneyBox);
  EXPECT_EQ(PixelAt(boxed, mx - 1, my + 2), kClear) << "left of the box";

  // Enter through the router runs the box's OK: the request's time is
  // taken and the box closes, the window stays and draws without it.
  PlatSetFakeClock(90000);
  g_dwLastTaxWithdrawTime = 0;
  EXPECT_EQ(g_bcUI.OnKeyDown(INPUT_BOX_KEY_ENTER), 1);
  EXPECT_EQ(m_withdraw.m_taxBox.m_bOpen, 0);
  EXPECT_EQ(m_withdraw.m_bVisible, 1);
  EXPECT_EQ(g_dwLastTaxWithdrawTime, 90000u);
  PlatClearFakeClock();
  const std::vector<uint32_t> sent = Frame(m_withdraw);
  EXPECT_EQ(PixelAt(sent, mx + 2, my + 2), kClear) << "the box is gone";
  EXPECT_EQ(PixelAt(sent, kDrawX + 2, kDrawY + 2), kTaxBody);

  // Escape through the router: the open box first, then the window.
  m_withdraw.OnLButtonDown(bx, by);
  m_withdraw.OnLButtonUp(bx, by);
  ASSERT_EQ(m_withdraw.m_taxBox.m_bOpen, 1);
  g_bcUI.BringPanelToFront(CASTLE_TAX_WITHDRAW_PANEL_ID);
  UIOnEscape();
  EXPECT_EQ(m_withdraw.m_taxBox.m_bOpen, 0);
  const std::vector<uint32_t> escaped = Frame(m_withdraw);
  EXPECT_EQ(PixelAt(escaped, mx + 2, my + 2), kClear) << "Escape closed the box";
  EXPECT_EQ(PixelAt(escaped, kDrawX + 2, kDrawY + 2), kTaxBody) << "and left the window";
  UIOnEscape();
  EXPECT_EQ(m_withdraw.m_bVisible, 0);
  const std::vector<uint32_t> closed = Frame(m_withdraw);
  EXPECT_EQ(PixelAt(closed, kDrawX + 2, kDrawY + 2), kClear) << "the second Escape closed the window";
}

// Seven names: rows 0 to 5 at (x + 21, y + 155 + 20 k); one click on the
// down arrow at (x + 244, y + 258) shows rows 1 to 6, so the first row
// shows what the second showed.
TEST_F(CastleRankWindowsGLTest, TheSiegeScheduleShowsSixRowsAndItsDownArrowMovesThemByOne) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  EXPECT_EQ(RunNpcAction(kSiegeAction, 0, 0, nullptr), 1);
  ASSERT_EQ(m_siege.m_bVisible, 1);
  static BSSiegeInfo siege;
  siege = BSSiegeInfo{};
  const uint16_t date[5] = {2027, 1, 2, 20, 30};
  std::memcpy(siege.abyHead, date, sizeof date);
  std::strcpy(siege.szAttacker, "Wolves");
  std::strcpy(siege.szDefender, "Knights");
  const char* const names[7] = {"Ash", "Birch", "Cedar", "Elm", "Fir", "Holly", "Oak"};
  for (int i = 0; i < 7; ++i) std::strcpy(siege.aszNames[i], names[i]);
  siege.iCount = 7;
  g_siegeInfo.Write(siege);
  m_siege.Poll();
  ASSERT_EQ(m_siege.m_iCount, 7);

  const std::vector<uint32_t> px = Frame(m_siege);
  EXPECT_EQ(PixelAt(px, kSiegeX + 2, kSiegeY + 2), kSiegeBody);
  EXPECT_EQ(PixelAt(px, kSiegeX + 244 + 8, kSiegeY + 129 + 8), kArrowUp);
  EXPECT_EQ(PixelAt(px, kSiegeX + 244 + 8, kSiegeY + 258 + 8), kArrowDown);
  EXPECT_EQ(PixelAt(px, kSiegeX + 244, kSiegeY + 258), kArrowDown) << "the arrow's corner";
  EXPECT_EQ(PixelAt(px, kSiegeX + 243, kSiegeY + 258 + 8), kSiegeBody) << "left of the arrow";
  EXPECT_EQ(PixelAt(px, kSiegeX + 250 + 8, kSiegeY + 27 + 8), kClose);

  const int h = FontHeight(5);
  const int nameLeft = kSiegeX + 21, nameRight = kSiegeX + 200;
  // The date and the two sides at x + 128.
  for (int dy : {60, 81, 104}) {
    const Box line = Ink(px, kSiegeX + 100, kSiegeY + dy - 2, kSiegeX + 240, kSiegeY + dy + h);
    ASSERT_GT(line.count, 0) << dy;
    EXPECT_GE(line.left, kSiegeX + 128) << dy;
  }
  for (int k = 0; k < 7; ++k) {
    const int top = kSiegeY + 155 + 20 * k;
    const Box row = Ink(px, nameLeft - 4, top, nameRight, top + 19);
    if (k < 6) {
      ASSERT_GT(row.count, 0) << "row " << k;
      EXPECT_GE(row.left, nameLeft) << k;
      EXPECT_LE(row.right, nameLeft + TextWidthIn(g_pDxFonts[5], names[k])) << k;
    } else {
      EXPECT_EQ(row.count, 0) << "the seventh name waits below";
    }
  }

  // One click on the down arrow, as the mouse gives it.
  const int ax = kSiegeX + 244 + 8, ay = kSiegeY + 258 + 8;
  m_siege.OnLButtonDown(ax, ay);
  m_siege.OnLButtonUp(ax, ay);
  ASSERT_EQ(m_siege.m_aBars[0].m_iFirst, 1);
  ASSERT_EQ(m_siege.m_aBars[0].m_iLast, 6);
  const std::vector<uint32_t> down = Frame(m_siege);
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(Band(down, nameLeft, kSiegeY + 155 + 20 * k, 150, 20),
              Band(px, nameLeft, kSiegeY + 155 + 20 * (k + 1), 150, 20))
        << "row " << k << " shows name " << k + 1;
  const Box last = Ink(down, nameLeft - 4, kSiegeY + 155 + 100, nameRight, kSiegeY + 155 + 119);
  ASSERT_GT(last.count, 0) << "the seventh name in the sixth row";
  EXPECT_LE(last.right, nameLeft + TextWidthIn(g_pDxFonts[5], names[6]));
}

}  // namespace

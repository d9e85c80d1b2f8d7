// The make-rainbow window on the null device: what the grids give, drops
// and right clicks by kind, the mark-2 refusal 744, the request's level
// band, player level and taxed price through the window's slots (134 with
// material 0 when empty), and the answers that clear no slot.
#include "windows/itemproc/make_rainbow_panel.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "Share/unit/unit_globals.h"
#include "bag_grid_window_fixture.h"
#include "core/state/app_globals.h"
#include "objects/equipment_def.h"
#include "ui/button.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/ui_layout.h"

namespace {
// The two targets lie on either side of the grade limit, 400 and 399.
constexpr int kRainbow = 49103, kTarget = 40040, kLowGrade = 40041, kMaterial = 47956;

class MakeRainbowTest : public BagGridWindowWorld<BCMakeRainbowItemPanel> {
 protected:
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {12, 13, 54, 55, 468, 469, 479, 744};
    InsertNumberedTexts(kTexts);
    PlaceBagGrid();
    // The tax rates are global and the tests below change the second one, so the whole table is
    // saved here and put back in TearDown.
    for (int i = 0; i < TAX_RATE_COUNT; ++i) m_savedTax[i] = g_aiTaxRate[i];
    Def(kRainbow, {.fee = 1000});
    Def(kTarget, {.grade = 400});
    Def(kLowGrade, {.grade = 399});
    // Both targets get the process flag, so kLowGrade can be refused for its grade alone. The
    // definitions must exist by now, since the pointer is used unchecked.
    for (int id : {kTarget, kLowGrade})
      static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(id)))->m_byProcessFlag = 1;
    Def(kMaterial, {});
    OpenWindow(MAKE_RAINBOW_PANEL_ID);
  }
  void TearDown() override {
    for (int i = 0; i < TAX_RATE_COUNT; ++i) g_aiTaxRate[i] = m_savedTax[i];
    CloseWindow(MAKE_RAINBOW_PANEL_ID);
    CardWindowWorld::TearDown();
  }

  int32_t m_savedTax[TAX_RATE_COUNT]{};
};

TEST_F(MakeRainbowTest, GridsDropsAndRightClicks) {
  Put(kRainbow, 1);
  Put(kTarget, 2);
  Put(kLowGrade, 3);
  Put(kMaterial, 4);
  Put(kTarget, 5, {}, true);
  Put(kMaterial, 6, {}, true);
  m_panel.OnLButtonUp(X(3), Y(3));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "grade 399";
  m_panel.OnLButtonUp(BagX(5), BagY(5));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "the second grid gives materials only";
  m_panel.OnLButtonUp(BagX(6), BagY(6));
  // Source 3 marks an item from the second grid; the same material taken from the first grid has
  // source 0.
  EXPECT_EQ(m_panel.m_heldSlot.bySource, 3);
  m_panel.OnLButtonUp(Bx(150), By(60));
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, kMaterial);
  m_panel.OnLButtonUp(X(1), Y(1));
  // This point lies in the target area. The item stays held after the refused drop, so the next
  // click can still place it in the main slot.
  m_panel.OnLButtonUp(Bx(40), By(40));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kRainbow) << "the rainbow item only goes to the main slot";
  m_panel.OnLButtonUp(Bx(150), By(30));
  EXPECT_EQ(m_panel.m_mainSlot.iItemId, kRainbow);
  m_panel.OnLButtonUp(X(2), Y(2));
  // Aiming at this corner fills input slot 1, while the right click further down fills slot 0.
  m_panel.OnLButtonUp(Bx(12), By(12));
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, kTarget);
  // Opening again empties the slots, so what is found below was placed by the right clicks alone.
  m_panel.OpenWith(0);
  // A right click places by kind without aiming.
  for (int cell : {1, 2, 4}) m_panel.OnRButtonUp(X(cell), Y(cell));
  EXPECT_EQ(m_panel.m_mainSlot.iItemId, kRainbow);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kTarget);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, kMaterial);
  EXPECT_EQ(m_panel.m_extraSlot.bySource, 0);
}

TEST_F(MakeRainbowTest, MarkTwoIsRefusedWith744) {
  Put(kTarget, 2, {.tieFlag = 2});
  // Both buttons return 0 for the refused cell, and each click writes its own chat line.
  EXPECT_EQ(m_panel.OnLButtonUp(X(2), Y(2)), 0);
  EXPECT_EQ(m_panel.OnRButtonUp(X(2), Y(2)), 0);
  EXPECT_EQ(TakeSystemChatLines(), (std::vector<std::string>{"text 744", "text 744"}));
  Put(kTarget, 3, {.tieFlag = 1});
  m_panel.OnRButtonUp(X(3), Y(3));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kTarget) << "mark 1 is taken";
}

// The request through the window's slots: 49103 takes item levels up to
// 39, a player of level 400 and the price 1000 taxed at the second rate.
TEST_F(MakeRainbowTest, RequestChecksBandLevelAndTaxedPrice) {
  // Each refused case breaks one rule by the smallest step, level 40 for 39, player level 399 for
  // 400, or money 1099 for 1100, while the other values pass. An empty box text means that the
  // request is sent.
  struct Case {
    const char* name;
    int levelByte, playerLevel;
    int tax;
    int64_t money;
    bool material;
    const char* box;
  } cases[] = {
      {"level 39 passes", 39, 500, 0, 1000, true, ""},
      {"level 40 is outside the band", 40, 500, 0, 1000, true, "box:text 479"},
      {"player level 399", 39, 399, 0, 1000, true, "box:text 13"},
      {"1000 at 10 % asks 1100", 39, 500, 10, 1099, true, "box:text 12"},
      {"1100 is enough", 39, 500, 10, 1100, false, ""},
  };
  int cell = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A sent request blocks the next press for 1000 ms. Without this step a case after a sent one
    // would be swallowed silently and show no box.
    PlatAdvanceFakeClock(1001);
    // Cells 11 to 15, one per case, so each level byte goes into an unused cell and the cell
    // number in the body changes too.
    ++cell;
    Put(kTarget, cell, {.levelByte = c.levelByte});
    m_me.m_wLevel = uint16_t(c.playerLevel);
    m_me.m_i64Money = c.money;
    g_aiTaxRate[1] = c.tax;
    m_panel.OpenWith(0);
    // The slots are filled by hand. Only the target is put in the bag, because its level byte is
    // kept there; the main item and the material are known to the request from their slots alone.
    m_panel.m_mainSlot = {kRainbow, 0, 1, 0};
    m_panel.m_inputSlots[0] = {kTarget, 0, cell, 0};
    if (c.material) m_panel.m_extraSlot = {kMaterial, 0, 4, 0};
    OnMakeRainbowItemButton(0, 0, nullptr);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    if (*c.box) {
      EXPECT_EQ(sent.iMsgId, -1);
      continue;
    }
    EXPECT_EQ(sent.iMsgId, 134);
    // Id, cell and source of the main item, the same three for the target, and then the material's
    // id only. The material's cell and source are not sent.
    EXPECT_EQ(sent.body, WordBytes({uint32_t(kRainbow), 1, 0, uint32_t(kTarget), uint32_t(cell), 0,
                                    c.material ? uint32_t(kMaterial) : 0u}));
    EXPECT_EQ(m_panel.m_mainSlot.iItemId, kRainbow) << "the slots stay";
  }
}

TEST_F(MakeRainbowTest, AnswersClearNoSlot) {
  struct Case {
    uint8_t code;
    int text;
  } cases[] = {{0, 468}, {1, 469}, {2, 54}, {3, 12}, {9, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_panel.m_mainSlot = {kRainbow, 0, 1, 0};
    m_panel.m_inputSlots[0] = {kTarget, 0, 2, 0};
    g_rainbowMakeResult.byCode = c.code;
    // The value 0 already counts as a waiting answer, because the mailbox is empty only at
    // PANEL_RESULT_NONE. The text is chosen by the code, and 9, which has no text of its own,
    // gives 55.
    g_rainbowMakeResult.iValue = 0;
    m_panel.Poll();
    const std::string text = "text " + std::to_string(c.text);
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{text});
    EXPECT_EQ(TakeBox(), "box:" + text);
    EXPECT_EQ(m_panel.m_mainSlot.iItemId, kRainbow);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kTarget);
    EXPECT_EQ(g_rainbowMakeResult.iValue, PANEL_RESULT_NONE);
  }
}
// The castle's own side pays the bare price; the request resets the
// window's own mailbox (a stale answer is gone even when the guard drops
// the press) and leaves the conversion mailbox of the other windows alone.
TEST_F(MakeRainbowTest, CastleSideIsUntaxedAndTheOwnMailboxIsReset) {
  g_aiTaxRate[1] = 10;
  // The guild names differ in case, hawks and Hawks, and must still match for the player to count
  // as the castle's side.
  snprintf(g_szCastleGuild, sizeof g_szCastleGuild, "%s", "hawks");
  m_me.SetGuildName("Hawks");
  // Exactly the bare price. With the 10 % tax the request would ask 1100 and refuse, so a sent
  // request proves that no tax was added.
  m_me.m_i64Money = 1000;
  m_me.m_wLevel = 500;
  Put(kTarget, 11, {.levelByte = 39});
  // Values that can be recognised later, to show that neither press touches this mailbox.
  g_itemConvertResult.byCode = 7;
  g_itemConvertResult.iValue = 42;
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    // The stale answer is written again before each press, so the second pass shows that the
    // mailbox is reset even when nothing is sent.
    g_rainbowMakeResult.byCode = 9;
    g_rainbowMakeResult.iValue = 5;
    m_panel.m_mainSlot = {kRainbow, 0, 1, 0};
    m_panel.m_inputSlots[0] = {kTarget, 0, 11, 0};
    OnMakeRainbowItemButton(0, 0, nullptr);
    EXPECT_EQ(TakeSent().iMsgId, press == 0 ? 134 : -1) << "the second press is within 1000 ms";
    EXPECT_EQ(TakeBox(), "");
    EXPECT_EQ(g_rainbowMakeResult.iValue, PANEL_RESULT_NONE);
    EXPECT_EQ(g_rainbowMakeResult.byCode, 0);
    EXPECT_EQ(g_itemConvertResult.iValue, 42);
    EXPECT_EQ(g_itemConvertResult.byCode, 7);
    PlatAdvanceFakeClock(500);
  }
  m_panel.Poll();
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{}) << "the stale answer is not shown";
  m_me.SetGuildName("Crows");
  // The guard has to be over here, or the press would be swallowed and the refusal for money would
  // not appear.
  PlatAdvanceFakeClock(1001);
  OnMakeRainbowItemButton(0, 0, nullptr);
  EXPECT_EQ(TakeBox(), "box:text 12") << "another guild pays 1100";
  // These globals outlive the test, so the guild names and the other mailbox are emptied for the
  // tests that follow.
  g_szCastleGuild[0] = '\0';
  m_me.SetGuildName("");
  g_itemConvertResult = PanelResult{};
}
}  // namespace

namespace {

// The action and cancel buttons stand at slot origin + (101, 51) and
// (101, 79), and in the Quarv and Kel editions (nation codes 1 and 3),
// whose window picture puts them at its foot, at (13, 105) and (102, 105).
TEST(MakeRainbowButtonsTest, ActionAndCancelStandWhereTheEditionsPictureHasThem) {
  struct Case {
    int nation, actionX, actionY, cancelX, cancelY;
  } cases[] = {{0, 101, 51, 101, 79},
               {1, 13, 105, 102, 105},
               {2, 101, 51, 101, 79},
               {3, 13, 105, 102, 105},
               {4, 101, 51, 101, 79}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation);
    // The nation code has to be set before Layout, which chooses the button positions by it.
    g_iNationCode = c.nation;
    BCMakeRainbowItemPanel window;
    window.m_imageOffset[1] = {230, 0};
    // The slot origin that the expected positions are counted from. For nation 1 the action button
    // comes to (243, 405) and the cancel button to (332, 405).
    window.m_imageOffset[2] = {230, 300};
    window.Layout(0);
    ASSERT_NE(window.m_apButtons[1], nullptr);
    ASSERT_NE(window.m_apButtons[2], nullptr);
    EXPECT_EQ(window.m_apButtons[1]->m_iLeft, 230 + c.actionX);
    EXPECT_EQ(window.m_apButtons[1]->m_iTop, 300 + c.actionY);
    EXPECT_EQ(window.m_apButtons[2]->m_iLeft, 230 + c.cancelX);
    EXPECT_EQ(window.m_apButtons[2]->m_iTop, 300 + c.cancelY);
    EXPECT_EQ(window.m_apButtons[1]->m_pfnLCallback, &OnMakeRainbowItemButton);
    EXPECT_EQ(window.m_apButtons[2]->m_pfnLCallback, &OnCloseMakeRainbowItemButton);
  }
  g_iNationCode = 0;
}

}  // namespace

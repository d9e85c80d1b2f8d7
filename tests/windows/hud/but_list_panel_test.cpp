// The minibar on the recording device: where its controls stand, the
// global edition's cash button, the ride button's bit, the quest-list
// switch, the PK toggle and its blocking set, the tooltips, the menu
// button's refusal during a trade, the tutorial switch and the mark of
// waiting instant messages.
#include "windows/hud/but_list_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/defs/npc_trade_list.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "net/client_event_manager.h"
#include "objects/my_unit_holder.h"
#include "rules/ride_confirm.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/numbered_texts.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "support/unit_cmd_bytes.h"
#include "ui/animation_button.h"
#include "ui/button.h"
#include "ui/shared_button_images.h"
#include "ui/toggle_button.h"
#include "ui/tooltip_box.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/requests/item_skill_confirmations.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/but_list_tooltips.h"
#include "windows/inventory/minibar_mark.h"
#include "windows/inventory/pickup_options.h"

namespace {

// Fixture for the bar with a player of kind 12000. Click and TooltipOn address a control by its
// own corner, so the tests do not depend on where it stands, except the one that checks the
// places.
class ButListPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // An empty file is enough to bring the option folder into being, where the PK toggle later
    // writes orun.opt.
    WriteFile("img/inter/option/keep", "");
    // The tutorial button's own frames; its animation frames stay missing.
    for (int i = 0; i < 3; ++i)
      WriteFile("img/inter/help/t_button" + std::to_string(i) + ".tga",
                WriteTga(64, 32, std::vector<uint32_t>(64 * 32, 0xFF00FF00u)));
    // The options are set before InitAs, so the PK toggle starts unchecked whatever an earlier
    // test left in this global.
    g_clientOptions.SetDefaults();
    g_clientOptions.m_iForceAttackLock = 0;
    g_iNationCode = Nation();
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, Nation()), 1);
    m_bar = dynamic_cast<BCButListPanel*>(g_bcUI.GetPanel(BUT_LIST_PANEL_ID));
    ASSERT_NE(m_bar, nullptr);
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 12000;
    m_me.m_iServerId = 0x0A0B0C0D;
    g_bcMyUnit.Set(&m_me);
    g_iServerTick = 0x01020304;
    g_wPickupOptions = 0;
    InitChatQueues();
  }
  void TearDown() override {
    g_bcMyUnit.Reset();
    g_bNewInstantMsg = 0;
    // Tests put their own strings into this global table, so the entries are emptied for the next
    // test.
    for (int i = 0; i < BUTLIST_TOOLTIP_COUNT; ++i) g_pszButListTooltip[i] = nullptr;
    UIManagerTest::TearDown();
  }
  virtual int Nation() const { return 0; }
  void Click(BCButton* b) {
    ASSERT_NE(b, nullptr);
    // The global mouse position is set to the same point that the calls receive, so code reading
    // either one sees the same place.
    g_wMouseX = uint16_t(b->m_iLeft);
    g_wMouseY = uint16_t(b->m_iTop);
    m_bar->OnLButtonDown(b->m_iLeft, b->m_iTop);
    m_bar->OnLButtonUp(b->m_iLeft, b->m_iTop);
  }
  // The first lower line of the tooltip box after the tooltip pass with the
  // mouse on the control; empty when none was shown.
  std::string TooltipOn(const BCButton* b) {
    // Emptied first, so that text left by an earlier call is not taken for this control's.
    // DrawTooltip takes no position and works from the mouse globals.
    g_tooltipBox.Clear();
    g_wMouseX = uint16_t(b->m_iLeft);
    g_wMouseY = uint16_t(b->m_iTop);
    m_bar->DrawTooltip();
    return g_tooltipBox.m_aszText[TOOLTIP_LOWER_FIRST_LINE][0];
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }

  BCButListPanel* m_bar = nullptr;
  BCVoUnit m_me;
};

class ButListPanelGlobalTest : public ButListPanelTest {
 protected:
  int Nation() const override { return 4; }
};

TEST_F(ButListPanelTest, ControlsStandAtTheirPlacesFromTheOriginOrTheScreen) {
  // The numbers below hold for this screen width, so another one stops the test here.
  ASSERT_EQ(g_iScreenWidth, 1024);
  EXPECT_EQ(m_bar->m_iLeft, 860);
  EXPECT_EQ(m_bar->m_iTop, 632);
  EXPECT_EQ(m_bar->m_bVisible, 1);
  struct Case {
    int id, x, y;
  };
  // Controls 11 and 14 are measured from the right screen edge (1024 - 136 = 888 and 1024 - 144 =
  // 880); the others follow the bar's corner. 15 and 16 have negative offsets and stand above the
  // bar, at y 625 and 613.
  const Case cases[] = {
      {0, 860 + 61, 632 + 48},  {1, 860 + 10, 632 + 84},  {2, 860 + 78, 632 + 26},  {3, 860 + 132, 632 + 34},
      {4, 860 + 107, 632 + 20}, {5, 860 + 61, 632 + 76},  {6, 860 + 79, 632 + 97},  {7, 860 + 107, 632 + 103},
      {8, 860 + 132, 632 + 87}, {9, 860 + 52, 632 + 104}, {10, 860 + 85, 632 + 46}, {11, 1024 - 136, 27},
      {12, 860 + 31, 632 + 47}, {13, 860 + 43, 632 + 17}, {14, 1024 - 144, 50},     {15, 860 + 65, 632 - 7},
      {16, 860 + 96, 632 - 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    BCButton* b = m_bar->m_apButtons[c.id];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_iId, c.id);
    EXPECT_EQ(b->m_iLeft, c.x);
    EXPECT_EQ(b->m_iTop, c.y);
  }
  // The array has a slot beyond the last button, and it must stay empty.
  EXPECT_EQ(m_bar->m_apButtons[BUT_LIST_BUTTON_COUNT], nullptr);
  ASSERT_NE(m_bar->m_pPkToggle, nullptr);
  EXPECT_EQ(m_bar->m_pPkToggle->m_iLeft, 1024 - 25);
  EXPECT_EQ(m_bar->m_pPkToggle->m_iTop, 27);
  ASSERT_NE(m_bar->m_pTutorial, nullptr);
  // Centred on the screen using the 64-pixel width of the frames written in SetUp: (1024 - 64) / 2
  // = 480.
  EXPECT_EQ(m_bar->m_pTutorial->m_iLeft, (1024 - 64) / 2);
  EXPECT_EQ(m_bar->m_pTutorial->m_iTop, 0);
  EXPECT_EQ(m_bar->m_pTutorial->m_iMode, BUTTON_ANIMATION_PING_PONG);
  EXPECT_EQ(m_bar->m_pTutorial->m_iPeriod, 100);

  // The bar goes from 860 to 760 and button 1 follows to 770, while button 11 keeps 888 because it
  // does not depend on the bar's corner.
  m_bar->m_iLeft -= 100;
  m_bar->Layout(1);
  EXPECT_EQ(m_bar->m_apButtons[1]->m_iLeft, 760 + 10);
  EXPECT_EQ(m_bar->m_apButtons[11]->m_iLeft, 1024 - 136) << "screen-placed controls stay";
}

TEST_F(ButListPanelTest, TheInventoryButtonOpensAndClosesTheInventory) {
  ASSERT_EQ(g_bcUI.IsPanelVisible(0), 0);
  Click(m_bar->m_apButtons[BUT_LIST_INVENTORY]);
  EXPECT_EQ(g_bcUI.IsPanelVisible(0), 1);
  Click(m_bar->m_apButtons[BUT_LIST_INVENTORY]);
  EXPECT_EQ(g_bcUI.IsPanelVisible(0), 0);
}

TEST_F(ButListPanelGlobalTest, TheGlobalEditionsCashButtonNeitherDrawsNorReacts) {
  BCButton* cash = m_bar->m_apButtons[BUT_LIST_CASH];
  ASSERT_NE(cash, nullptr);
  // In this edition the button is still created, so its slot in the array is filled; it is the
  // shown flag that takes it out of use.
  EXPECT_EQ(cash->m_bShown, 0);
  Click(cash);
  EXPECT_EQ(g_bcUI.IsPanelVisible(35), 0);
  // The table gets a text on purpose: the empty tooltip below is then due to the hidden button and
  // not to an empty entry.
  g_pszButListTooltip[BUT_LIST_CASH] = "cash";
  EXPECT_EQ(TooltipOn(cash), "");
}

TEST_F(ButListPanelTest, OtherEditionsCashButtonOpensTheCashTradeWindow) {
  BCButton* cash = m_bar->m_apButtons[BUT_LIST_CASH];
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(cash->m_bShown, 1);
  // The cash shop opens only with its catalogue, trade list 100.
  g_bcNpcTradeList.Clear();
  ASSERT_EQ(g_bcNpcTradeList.Alloc(1), 1);
  ASSERT_EQ(g_bcNpcTradeList.AddRecord(0, 100), 1);
  Click(cash);
  EXPECT_EQ(g_bcUI.IsPanelVisible(35), 1);
  Click(cash);
  EXPECT_EQ(g_bcUI.IsPanelVisible(35), 0) << "a second press closes it";
  // The trade list is a global, so the record added here must not stay behind for later tests.
  g_bcNpcTradeList.Clear();
}

TEST_F(ButListPanelTest, TheRideButtonFollowsBit80OfTheStateWord) {
  BCButton* ride = m_bar->m_apButtons[BUT_LIST_RIDE];
  ASSERT_NE(ride, nullptr);
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  struct Case {
    uint16_t word;
    int enabled;
  };
  // 0x007F has every lower bit set and still leaves the button off, while 0x00C1 has other bits
  // beside 0x80 and turns it on, so bit 0x80 alone decides.
  for (const Case& c : {Case{0x0000, 0}, Case{0x007F, 0}, Case{0x0080, 1}, Case{0x00C1, 1}}) {
    SCOPED_TRACE(c.word);
    g_wPickupOptions = c.word;
    // The word is written directly into the global, so the bar is drawn once before the button's
    // shown flag is read.
    m_bar->Draw();
    EXPECT_EQ(ride->m_bShown, c.enabled);
    EXPECT_EQ(m_bar->HitTest(ride->m_iLeft, ride->m_iTop), c.enabled);
    Click(ride);
    // The long wait is used when a packet is due and the short one when silence is expected, which
    // keeps the test quick without making it fragile.
    SentPacket p = conn.Next(c.enabled ? 2000 : 200);
    if (c.enabled) {
      EXPECT_EQ(p.iMsgId, 201);
      EXPECT_EQ(p.body, UnitCmdBody(0x01020304, 5061, 0x0A0B0C0D));
    } else {
      EXPECT_EQ(p.iMsgId, -1);
    }
  }
  conn.Close();
}

TEST_F(ButListPanelTest, TheRideCallbackPerKind) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  // The state word has to allow the ride first, otherwise the callback refuses whatever the kind,
  // as the end of this test shows.
  g_wPickupOptions = MOUNT_STATE_CALLABLE;
  struct Case {
    int kind;
    int stance;
    int32_t result;
    int code;  // 0: nothing sent
  };
  // Kinds 12000, 12001 and 14000 send 5061 and kind 10000 sends 5062. 13000, and 10010 with its
  // stance set, are refused with result 0 and send nothing.
  const Case cases[] = {{12000, 0, 1, 5061}, {12001, 0, 1, 5061}, {14000, 0, 1, 5061},
                        {10000, 0, 1, 5062}, {10010, 1, 0, 0},    {13000, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    m_me.m_iDefId = c.kind;
    m_me.m_bStance = c.stance;
    EXPECT_EQ(OnRidingButton(0, 0, nullptr), c.result);
    SentPacket p = conn.Next(c.code ? 2000 : 200);
    if (c.code)
      EXPECT_EQ(p.body, UnitCmdBody(0x01020304, uint32_t(c.code), 0x0A0B0C0D));
    else
      EXPECT_EQ(p.iMsgId, -1);
  }
  // Kind 12000 with stance 0 was accepted in the first row, so the cleared word is the one
  // difference that can cause this refusal.
  g_wPickupOptions = 0;
  m_me.m_iDefId = 12000;
  EXPECT_EQ(OnRidingButton(0, 0, nullptr), 0);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

TEST_F(ButListPanelTest, TheQuestListButtonFlipsTheFlagOnEveryClickFromShown) {
  g_bQuestInfoShown = 1;  // the tracker shown, as at start
  BCButton* b = m_bar->m_apButtons[BUT_LIST_QUEST_LIST];
  EXPECT_EQ(m_bar->HitTest(b->m_iLeft, b->m_iTop), 1);
  // Starting from 1, three clicks give 0, 1 and 0, so the handler flips the flag and does not just
  // set it.
  for (int expected : {0, 1, 0}) {
    Click(b);
    EXPECT_EQ(g_bQuestInfoShown, expected);
  }
  // The flag is global and TearDown does not touch it, so the shown state is put back here.
  g_bQuestInfoShown = 1;
}

TEST_F(ButListPanelTest, ThePkToggleFlipsTheOptionFileAndItsTooltip) {
  g_pszButListTooltip[BUTLIST_TOOLTIP_TOGGLE_OFF] = "text 868";
  g_pszButListTooltip[BUTLIST_TOOLTIP_TOGGLE_ON] = "text 869";
  BCToggleButton* pk = m_bar->m_pPkToggle;
  ASSERT_NE(pk, nullptr);
  EXPECT_EQ(pk->GetCheck(), 0);
  EXPECT_EQ(TooltipOn(pk), "text 868");
  Click(pk);
  EXPECT_EQ(g_clientOptions.m_iForceAttackLock, 1);
  // The click saves the options at once. The file has the size of the ClientOptions structure, and
  // the byte at offset 52 follows the lock, so moving fields in that structure would break this
  // check and the reading of stored files.
  std::string file = ReadFile("img/inter/option/orun.opt");
  // Fatal, so that the byte read below stays inside the string.
  ASSERT_EQ(file.size(), sizeof(ClientOptions));
  EXPECT_EQ(uint8_t(file[52]), 1);
  EXPECT_EQ(TooltipOn(pk), "text 869");
  Click(pk);
  EXPECT_EQ(g_clientOptions.m_iForceAttackLock, 0);
  EXPECT_EQ(uint8_t(ReadFile("img/inter/option/orun.opt")[52]), 0);
  // The tooltip entry is chosen by the toggle's state at the time of drawing, so it returns to the
  // "off" text without anything else being reset.
  EXPECT_EQ(TooltipOn(pk), "text 868");
}

TEST_F(ButListPanelTest, ThePkToggleIsDeadWhileAWindowOfItsBlockingSetShows) {
  g_pszButListTooltip[BUTLIST_TOOLTIP_TOGGLE_OFF] = "text 868";
  BCToggleButton* pk = m_bar->m_pPkToggle;
  ASSERT_NE(pk, nullptr);
  for (int index : {0, 2, 15, 22, 36, 47, 58, 79, 88, 97}) {
    SCOPED_TRACE(index);
    BCPanel* blocker = g_bcUI.GetPanel(index);
    if (blocker == nullptr) continue;  // not made in this edition
    // The flag is set directly, which shows the window without running its opening code and
    // whatever conditions that has.
    blocker->m_bVisible = 1;
    EXPECT_EQ(IsPkToggleBlocked(), 1);
    Click(pk);
    // A blocked click must leave the option and the check mark alone together, or the button would
    // show a state that the option does not have.
    EXPECT_EQ(g_clientOptions.m_iForceAttackLock, 0);
    EXPECT_EQ(pk->GetCheck(), 0);
    // The "off" text is in the table, so an empty result means that the blocking also suppresses
    // the tooltip.
    EXPECT_EQ(TooltipOn(pk), "");
    // Hidden again, so that the next index is tested as the sole blocker.
    blocker->m_bVisible = 0;
  }
  // Windows outside the set do not block it.
  g_bcUI.GetPanel(1)->m_bVisible = 1;
  EXPECT_EQ(IsPkToggleBlocked(), 0);
  // The same click works once the blockers are gone, which shows that the refusals above came from
  // the visible windows.
  Click(pk);
  EXPECT_EQ(g_clientOptions.m_iForceAttackLock, 1);
}

TEST_F(ButListPanelTest, ButtonTooltipsComeFromTheTableByControl) {
  g_pszButListTooltip[BUT_LIST_STAT] = "text 3";
  g_pszButListTooltip[BUT_LIST_INSTANT_MSG] = "text 1574";
  // The tutorial button is not one of the numbered buttons and takes its text from this separate
  // entry.
  g_pszButListTooltip[BUTLIST_TOOLTIP_LAST_BUTTON] = "text 1467";
  EXPECT_EQ(TooltipOn(m_bar->m_apButtons[BUT_LIST_STAT]), "text 3");
  EXPECT_EQ(TooltipOn(m_bar->m_apButtons[BUT_LIST_INSTANT_MSG]), "text 1574");
  EXPECT_EQ(TooltipOn(m_bar->m_apButtons[BUT_LIST_SKILL]), "") << "an empty entry shows nothing";
  SetMinibarMark(1);
  EXPECT_EQ(TooltipOn(m_bar->m_pTutorial), "text 1467");
  SetMinibarMark(0);
  // The entry is still filled; the tooltip goes away because the button is hidden when the mark is
  // off.
  EXPECT_EQ(TooltipOn(m_bar->m_pTutorial), "");
}

TEST_F(ButListPanelTest, TheMinibarMarkEnablesTheTutorialButton) {
  BCAnimationButton* t = m_bar->m_pTutorial;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->m_bShown, 0);
  EXPECT_EQ(m_bar->HitTest(t->m_iLeft, t->m_iTop), 0);
  // The call changes both the global and the button's shown flag at once, with no Draw in between.
  // Hit testing follows the shown flag, so the button cannot be pressed before this.
  SetMinibarMark(1);
  EXPECT_EQ(g_bMinibarMark, 1);
  EXPECT_EQ(t->m_bShown, 1);
  EXPECT_EQ(m_bar->HitTest(t->m_iLeft, t->m_iTop), 1);
  Click(t);
  // 82 is the panel that the tutorial button opens.
  EXPECT_EQ(g_bcUI.IsPanelVisible(82), 1);
  SetMinibarMark(0);
  EXPECT_EQ(t->m_bShown, 0);
}

TEST_F(ButListPanelTest, TheMenuButtonRefusesWithText1207DuringATrade) {
  const int ids[] = {1207};
  InsertNumberedTexts(ids);
  g_bZoneActive = 1;
  // Panel 11 is the trade window; its visible flag is enough to make the menu button refuse with
  // result 0.
  g_bcUI.GetPanel(11)->m_bVisible = 1;
  EXPECT_EQ(OnMinibarMenuButton(0, 0, nullptr), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(1207));
  g_bcUI.GetPanel(11)->m_bVisible = 0;
  EXPECT_EQ(OnMinibarMenuButton(0, 0, nullptr), 1);
  // With the trade window hidden the same call succeeds and no line is expected, so the 1207 from
  // the refusal must not still be waiting.
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
  // This fixture's TearDown does not reset the flag, so the test does it.
  g_bZoneActive = 0;
}

TEST_F(ButListPanelTest, WaitingInstantMessagesDrawTheMarkAboveTheBar) {
  auto* mark = new BCImage;
  ASSERT_EQ(mark->CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
  BCImage* saved = g_pSharedButtonImages[28];
  // The shared slot is replaced with a picture of the test's own, so the mark can be recognised by
  // its texture. The previous pointer is kept and put back at the end.
  g_pSharedButtonImages[28] = mark;
  GfxTexture* t = mark->GetFrameTexture(0);
  auto marks = [&] {
    std::vector<RecordedQuad> out;
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
    return out;
  };
  Device()->ClearRecord();
  Device()->m_vertices.clear();
  m_bar->Draw();
  EXPECT_TRUE(marks().empty());
  g_bNewInstantMsg = 1;
  // The record is not cleared between the two draws, so marks() looks at both. The single quad
  // found below must come from this second one, since the first gave none.
  m_bar->Draw();
  const std::vector<RecordedQuad> q = marks();
  ASSERT_EQ(q.size(), 1u);
  // The place is measured from the bar's corner: 860 + 112 = 972 across and 632 - 25 = 607 down,
  // which is above the bar's top edge.
  EXPECT_FLOAT_EQ(q[0].x0 + 0.5f, 860.0f + 112.0f);
  EXPECT_FLOAT_EQ(q[0].y0 + 0.5f, 632.0f - 25.0f);
  // Restored before the delete, so the shared table never holds a freed picture.
  g_pSharedButtonImages[28] = saved;
  delete mark;
}

}  // namespace

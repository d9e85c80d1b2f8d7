// The inventory window's right release, read at the peer byte for byte: one
// table of bag items, modifier keys and zones against the request or line,
// the timers of the standard uses, the count question of the 49155 group
// and the meca driver's page.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Share/party_member_status.h"
#include "Share/price_fee_tables.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "engine/input/input_facade.h"
#include "frontend/login_state.h"
#include "inv_input_fixture.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "platform/input/scan_codes.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"
#include "rules/item_entry_prices.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/numbered_texts.h"
#include "support/sdl_event_push.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/money_input_box.h"
#include "ui/msg312_state.h"
#include "ui/text_input_mgr.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "uimgr/ui_rules.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/inv_right_click.h"
#include "windows/inventory/item_use_requests.h"
#include "windows/inventory/targeting_modes.h"
#include "windows/social/gm_switches.h"

namespace {
// The text numbers the fixture loads so that a chat line or box reads back as its number, such as
// "text 730". A row can then name the text it expects without depending on real wording. A new row
// that expects another number needs that number added here.
const int kTexts[] = {11,   12,   13,   50,   260,  309,  364,  371,  431,  432,  671,  681,  685,  691,
                      720,  866,  867,  910,  695,  696,  698,  718,  719,  730,  749,  755,  780,  782,
                      845,  846,  917,  918,  921,  957,  958,  969,  975,  991,  1003, 1028, 1029, 1045,
                      1083, 1084, 1086, 1088, 1089, 1092, 1133, 1228, 1318, 1324, 1418, 1419, 1420, 1488,
                      1548, 1549, 1550, 1565, 1665, 1693, 1719, 1720, 1729, 1733, 1744, 1751, 1802, 1806};

// Drives right clicks on the inventory window and reads three results: the request bodies, the
// chat lines and the message box. Much of what a click depends on is global or sits in m_me (zone,
// modifiers, modes, events, money), so the table tests write the values their rows depend on
// before each click, and several tests put globals back at their end.
class InvRightClickTest : public InvInputTest {
 protected:
  void SetUp() override {
    InvInputTest::SetUp();
    InsertNumberedTexts(kTexts);
    // The clock stands still until a test advances it, so two clicks in a row happen at the same
    // moment and a timer's bound can be tested to the millisecond. Since every test starts again
    // at 100000, the use timers are reset as well; a use left over from an earlier test could
    // otherwise hold back the first click.
    PlatSetFakeClock(100000);
    g_invUseThrottleA.Reset();
    g_invUseThrottleB.Reset();
    g_invUseThrottle49547.Reset();
    g_smallCountThrottle.Reset();
    // The warehouse is protected: the 47937 group's services go at once.
    m_me.m_playerBlock.record.dwP = kProtectedSince;
  }
  // Being nonzero is what counts here: the service items then send their request straight away.
  // ServiceItemsAskForThePasswordFirst writes 0 over it to reach the password box instead.
  static constexpr uint32_t kProtectedSince = 1709647629;
  // Undoes SetUp with the base class last. SDL's modifier state belongs to the whole process, so a
  // Ctrl left on by the last row of a table would turn the next test's plain click into a Ctrl
  // click. The keyboard exists only if the test called SetAlt, hence the check.
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    if (g_pKeyboard) DestroyKeyboard();
    PlatClearFakeClock();
    InvInputTest::TearDown();
  }
  // Holds or lets go of left Alt as the keyboard polls it.
  void SetAlt(bool down) {
    // The keyboard is made on the first call in a test and destroyed in TearDown. The window it is
    // bound to is static and serves later tests too; it is made again only when the handle no
    // longer names a window. The ASSERT below requires this method to return void, and when it
    // fails it leaves this method, not the calling test.
    if (!g_pKeyboard) {
      static HWND s_window = nullptr;
      if (!PlatIsWindow(s_window))
        s_window = CreateTestWindow([](HWND, uint32_t, WPARAM, LPARAM) -> LRESULT { return 0; });
      ASSERT_EQ(CreateKeyboard(nullptr, s_window, 0), 1);
    }
    // Alt takes another road than Ctrl: it is a key event that has to be polled before the click
    // can see it, while Ctrl is set through SDL_SetModState. A table with an Alt column calls this
    // for each row, with false too, so that a key held by the row before is let go.
    PushKey(PlatScancodeFromDik(DIK_LMENU), 0, down);
    PollKeyboard();
  }
  // Clicks a cell of the main bag by column and row. A row has eight cells, so column 1 of row 1
  // is cell 1 + 1 * 8 = 9 and column 4 of row 1 is cell 12; these are the cell numbers that
  // PutInBag takes and the requests carry.
  int RClick(int column, int row) { return m_inv->OnRButtonUp(CellX(column), CellY(row)); }
  // The same for the second bag, whose cells are laid out by grid14 relative to the bag grid's
  // corner. The 10 pixels move the point off the cell's edge into its inside. Cell numbers count
  // as in the main bag, so (1, 1) is cell 9 here too.
  int RClick2(int column, int row) {
    return m_inv->OnRButtonUp(g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[column] + 10,
                              g_rcBagGrid.top + g_uiLayout.grid14.aiRows[row] + 10);
  }
  // Returns the bodies sent since the last call, so each check sees just the clicks made after the
  // check before it. Calling it twice for one click would give an empty list the second time.
  std::vector<std::string> Bodies() {
    std::vector<std::string> out;
    for (const SentPacket& p : Sent()) {
      // EXPECT rather than ASSERT, because ASSERT cannot be used in a method that returns a value.
      // A packet with another id is reported and its body still joins the list, so the comparison
      // in the test shows it as well.
      EXPECT_EQ(p.iMsgId, 201);
      out.push_back(p.body);
    }
    return out;
  }
};

// Main and second bag differ mostly in the request: 8005 becomes 8016 for a standard use, while a
// potion sends 5015 without a cell from either bag. A result of 1 does not mean that something was
// sent, since rows that do nothing return 1 too; 0 goes with the zone refusals and the Ctrl
// question. The row for 49591 in zone 35 is refused at the same level at which zone 1 gives
// silence, so the zone is tested before the level.
TEST_F(InvRightClickTest, BagItemsTable) {
  // The two potion rows depend on this: if 48001 were no potion id, they would run through other
  // rules and their failure would point at the wrong place.
  ASSERT_TRUE(IsPotionItemId(48001));
  struct Case {
    const char* name;
    int id, itemClass;
    bool secondBag;
    int ctrl;
    int zone;
    int result;
    std::vector<std::string> sent;
    std::vector<std::string> chat;
  } cases[] = {
      {"potion, main bag", 48001, 1, false, 0, 1, 1, {Cmd(5015, 48001)}, {}},
      {"potion, second bag", 48001, 1, true, 0, 1, 1, {Cmd(5015, 48001)}, {}},
      {"standard id, main bag", 48087, 1, false, 0, 1, 1, {Cmd(8005, 48087, 9)}, {}},
      {"standard id, second bag", 48087, 1, true, 0, 1, 1, {Cmd(8016, 48087, 9)}, {}},
      {"class 27 is standard", 40227, 27, false, 0, 1, 1, {Cmd(8005, 40227, 9)}, {}},
      {"class 27 from the second bag", 40227, 27, true, 0, 1, 1, {Cmd(8016, 40227, 9)}, {}},
      {"class 15, main bag", 40215, 15, false, 0, 1, 1, {Cmd(8005, 40215, 9)}, {}},
      {"class 15 does nothing from the second bag", 40215, 15, true, 0, 1, 1, {}, {}},
      {"49799 in zone 37", 49799, 1, false, 0, 37, 0, {}, {"text 730"}},
      {"49155 group without Ctrl", 49156, 1, false, 0, 1, 1, {Cmd(8005, 49156, 9)}, {}},
      {"49155 group with Ctrl asks", 49156, 1, false, 1, 1, 0, {}, {}},
      {"an unnamed wearable item is put on", 40101, 1, false, 0, 1, 1, {Cmd(8022, 40101, 9)}, {}},
      {"an unnamed book of no class does nothing", 40104, 4, false, 0, 1, 1, {}, {}},
      {"49457", 49457, 1, false, 0, 1, 1, {Cmd(7060)}, {}},
      {"49457 in zone 42", 49457, 1, false, 0, 42, 0, {}, {"text 730"}},
      {"49286 in zone 18", 49286, 1, false, 0, 18, 0, {}, {"text 730"}},
      {"49591 below level 300", 49591, 1, false, 0, 1, 1, {}, {}},
      {"49591 in zone 35", 49591, 1, false, 0, 35, 0, {}, {"text 730"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both bags start each row empty, because every row puts its item into cell 9 and the item of
    // the row before must not be there.
    BSUnitPD* pd = m_me.m_unitPD;
    pd->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    pd->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
    // The clock does not move between rows. Without this reset, a row that sends a standard use
    // would hold back the next one and its expected request would be missing.
    g_invUseThrottleB.Reset();
    PutInBag(9, c.id, c.itemClass, c.secondBag);
    g_iCurrentZone = c.zone;
    SDL_SetModState(c.ctrl ? KMOD_LCTRL : KMOD_NONE);
    EXPECT_EQ(c.secondBag ? RClick2(1, 1) : RClick(1, 1), c.result);
    EXPECT_EQ(Bodies(), c.sent);
    EXPECT_EQ(Chat(), c.chat);
    // The Ctrl row leaves its question open, and the rows after it must start without a box.
    g_bcUI.CloseMsgBox();
  }
}

// Reads what the question's OK button would call, without calling it. For 49330 and 49329 the
// arguments are the item and its cell, 9. For 47706 they are 0 and 0; the first one names the bag,
// as SecondBagRulesTable expects 1 there for the same item.
TEST_F(InvRightClickTest, QuestionsCarryTheirAnswers) {
  struct Case {
    int id;
    const char* text;
    UIButtonCallback yes;
    intptr_t arg1, arg2;
  } cases[] = {
      {49330, "text 780", OnItem49330Ok, 49330, 9},
      {49329, "text 782", OnItem49329Ok, 49329, 9},
      {47706, "text 1744", OnInvWarehouseButton, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    PutInBag(9, c.id, 1);
    EXPECT_EQ(RClick(1, 1), 1);
    // Asking sends nothing; a request may leave only after the answer.
    EXPECT_TRUE(Bodies().empty());
    EXPECT_EQ(BoxText(), c.text);
    // Menu 0 is the message box and its button 0 the OK. The pointer is checked with ASSERT
    // because the lines below read through it.
    BCButton* yes = g_bcUI.m_pMsgMenu[0]->m_apButtons[0];
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->m_pfnLCallback, c.yes);
    EXPECT_EQ(yes->m_iLArg1, c.arg1);
    EXPECT_EQ(yes->m_iLArg2, c.arg2);
    g_bcUI.CloseMsgBox();
  }
}

// Puts the targeting modes and their item ids back to 0. They are globals that outlive a row and a
// test, and a mode that is already set keeps its old item, so a leftover would make the next mode
// item look as if it did nothing.
void ClearModes() {
  for (int32_t* flag : {&g_bRepairMode, &g_bCreatureRepairMode, &g_bItemTargetMode, &g_iItemTargetId,
                        &g_bItemKindTargetMode, &g_iItemKindTargetId, &g_bItemTargetMode2})
    *flag = 0;
}

// The rules between the mode items and the by-id list: each row an item,
// its bag, Alt, the zone, money, level and siege values, and what follows.
TEST_F(InvRightClickTest, ModeChargeAndSiegeRulesTable) {
  // The one mode that a row's click should leave set. The loop compares every flag with it, so a
  // row that expects REPAIR also shows that the other modes stayed clear, and NO_MODE shows that
  // none was set.
  enum Mode { NO_MODE, REPAIR, CREATURE_REPAIR, ITEM_TARGET, KIND_TARGET, ITEM_TARGET2 };
  struct Case {
    const char* name;
    int id, itemClass;
    bool secondBag, alt;
    int zone;
    int64_t money;
    int level, siegeSide, moveFlag;
    int result;
    std::vector<std::string> sent;
    std::vector<std::string> chat;
    std::string box;
    Mode mode;
  } cases[] = {
      {"49008 repairs all", 49008, 1, false, false, 1, 0, 1, 0, 0, 1, {Cmd(1016)}, {}, "", NO_MODE},
      {"49008 from the second bag", 49008, 1, true, false, 1, 0, 1, 0, 0, 1, {Cmd(1026)}, {}, "", NO_MODE},
      {"49007 sets the repair mode", 49007, 1, false, false, 1, 0, 1, 0, 0, 1, {}, {}, "", REPAIR},
      {"49018", 49018, 1, false, false, 1, 0, 1, 0, 0, 1, {}, {}, "", CREATURE_REPAIR},
      {"47907 group with its id", 47909, 1, false, false, 1, 0, 1, 0, 0, 1, {}, {}, "", ITEM_TARGET},
      {"class 29 with its id", 40129, 29, true, false, 1, 0, 1, 0, 0, 1, {}, {}, "", KIND_TARGET},
      {"49328", 49328, 1, false, false, 1, 0, 1, 0, 0, 1, {}, {}, "", ITEM_TARGET2},
      {"47927 group asks 749", 47928, 1, false, false, 1, 0, 1, 0, 0, 1, {}, {}, "text 749", NO_MODE},
      {"world cup flag asks 1228", 48450, 1, false, false, 1, 0, 1, 0, 0, 1, {}, {}, "text 1228", NO_MODE},
      {"47937 group costs nothing", 47938, 1, false, false, 1, 0, 1, 0, 0, 1, {Cmd(10002, 47938, 9)}, {}, "", NO_MODE},
      {"48390 in zone 38", 48390, 1, false, false, 38, 0, 1, 0, 0, 0, {}, {"text 730"}, "", NO_MODE},
      {"49773 group", 49774, 1, false, false, 1, 0, 1, 0, 0, 1, {Cmd(8005, 49774, 9)}, {}, "", NO_MODE},
      {"49773 group in zone 42", 49774, 1, false, false, 42, 0, 1, 0, 0, 0, {}, {"text 730"}, "", NO_MODE},
      {"49546 sends its script use", 49546, 1, false, false, 1, 0, 1, 0, 0, 1, {Cmd(8005, 49546, 9)}, {}, "", NO_MODE},
      {"49546 in zone 26", 49546, 1, false, false, 26, 0, 1, 0, 0, 0, {}, {"text 730"}, "", NO_MODE},
      {"49546 with Alt in zone 37", 49546, 1, false, true, 37, 0, 1, 0, 0, 0, {}, {"text 730"}, "", NO_MODE},
      {"49984 outside the siege zone", 49984, 1, false, false, 1, 0, 1, 1, 1, 0, {}, {}, "text 1083", NO_MODE},
      {"49984 on side 2", 49984, 1, false, false, 31, 0, 1, 2, 1, 0, {}, {}, "text 1084", NO_MODE},
      {"49984 while the move flag is 0", 49984, 1, false, false, 31, 0, 1, 3, 0, 0, {}, {"text 1089"}, "", NO_MODE},
      {"49984", 49984, 1, false, false, 31, 0, 1, 3, 1, 1, {Cmd(8005, 49984, 9)}, {}, "", NO_MODE},
      {"49277 group in an arena", 49278, 1, false, false, 24, 0, 1, 0, 0, 0, {}, {}, "text 695", NO_MODE},
      {"49277 group without a party", 49278, 1, false, false, 1, 0, 1, 0, 0, 0, {}, {}, "text 691", NO_MODE},
  };
  // No use timer is reset here and the clock does not move, so the rows that send 8005 one after
  // another also depend on these items not holding each other back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BSUnitPD* pd = m_me.m_unitPD;
    pd->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    pd->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
    // Has to come before the click. The row for 49007 leaves the repair mode set, for example, and
    // while that mode waits 49008 sends nothing.
    ClearModes();
    PutInBag(9, c.id, c.itemClass, c.secondBag);
    g_iCurrentZone = c.zone;
    m_me.SetMoney(c.money, 0);
    m_me.m_wLevel = uint16_t(c.level);
    m_me.m_iSiegeSide = c.siegeSide;
    m_me.m_iZone31MoveFlag = c.moveFlag;
    SetAlt(c.alt);
    EXPECT_EQ(c.secondBag ? RClick2(1, 1) : RClick(1, 1), c.result);
    EXPECT_EQ(Bodies(), c.sent);
    EXPECT_EQ(Chat(), c.chat);
    EXPECT_EQ(BoxText(), c.box);
    // The comparison is between an int and a bool, so a set flag has to be exactly 1, not merely
    // nonzero.
    EXPECT_EQ(g_bRepairMode, c.mode == REPAIR);
    EXPECT_EQ(g_bCreatureRepairMode, c.mode == CREATURE_REPAIR);
    EXPECT_EQ(g_bItemTargetMode, c.mode == ITEM_TARGET);
    // The id is stored with its mode and stays 0 otherwise: the click on 47909 leaves 47909 here,
    // the click on 49007 leaves 0.
    EXPECT_EQ(g_iItemTargetId, c.mode == ITEM_TARGET ? c.id : 0);
    EXPECT_EQ(g_bItemKindTargetMode, c.mode == KIND_TARGET);
    EXPECT_EQ(g_iItemKindTargetId, c.mode == KIND_TARGET ? c.id : 0);
    EXPECT_EQ(g_bItemTargetMode2, c.mode == ITEM_TARGET2);
    g_bcUI.CloseMsgBox();
  }
  ClearModes();
}

// While the 49007 mode waits, 49008 does nothing; a set mode keeps its item.
TEST_F(InvRightClickTest, ModesAreSetOnlyWhenClear) {
  ClearModes();
  // Set by hand, as a click on 49007 would do. The 49008 click then returns 1 but sends no 1016.
  g_bRepairMode = 1;
  PutInBag(9, 49008, 1);
  EXPECT_EQ(RClick(1, 1), 1);
  EXPECT_TRUE(Bodies().empty());
  PutInBag(12, 47907, 1);
  PutInBag(14, 47908, 1);
  // The repair mode is still 1 here, so this also shows that it does not stop the item target mode
  // from being set. The first click stores 47907; the second finds the mode set and leaves the id
  // alone, though it returns 1 as well.
  EXPECT_EQ(RClick(4, 1), 1);
  EXPECT_EQ(RClick(6, 1), 1);
  EXPECT_EQ(g_iItemTargetId, 47907);
  ClearModes();
}

// The charge item's question remembers the item; its OK is the paid use.
TEST_F(InvRightClickTest, ChargeAndFlagQuestionsRememberTheItem) {
  struct Case {
    int id;
    UIButtonCallback yes;
  } cases[] = {{47928, OnUsePendingPaidItemOk}, {48450, OnUsePendingItemOk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    PutInBag(12, c.id, 1);
    EXPECT_EQ(RClick(4, 1), 1);
    // The item and its cell wait in globals rather than in the button's arguments. The button
    // carries only the bag: 0 here for the main bag, 1 in SecondBagRulesTable.
    EXPECT_EQ(g_iPendingUseItemId, c.id);
    EXPECT_EQ(g_iPendingUseItemCell, 12);
    BCButton* yes = g_bcUI.m_pMsgMenu[0]->m_apButtons[0];
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->m_pfnLCallback, c.yes);
    EXPECT_EQ(yes->m_iLArg1, 0);
    // Calls the OK through the row's own pointer, which gives what pressing the button would run.
    // Both callbacks send the remembered item as an ordinary 8005 with cell 12.
    EXPECT_EQ(c.yes(0, 0, nullptr), 1);
    EXPECT_EQ(Bodies(), std::vector<std::string>{Cmd(8005, c.id, 12)});
  }
}

// The by-id items after the party items: each row an item, Alt, the zone,
// the level, a party, and the request, line or box, and whether the
// inventory stays open.
TEST_F(InvRightClickTest, ByIdItemsTable) {
  // The player's place in the party, turned into a member count and a leader's name below. ALONE
  // is a count of 0, LEADER_OF_ONE a count of 1, and the last two a count of 2 that differ only in
  // the leader's name.
  enum Party { ALONE, LEADER_OF_ONE, LEADER_OF_TWO, MEMBER };
  struct Case {
    const char* name;
    int id;
    bool alt;
    int zone, level;
    Party party;
    int result;
    std::vector<std::string> sent;
    std::vector<std::string> chat;
    std::string box;
    bool invOpen;
  } cases[] = {
      {"49719 in zone 35", 49719, false, 35, 100, ALONE, 0, {}, {"text 730"}, "", true},
      {"49719 alone below level 100", 49719, false, 1, 99, ALONE, 0, {}, {}, "text 1665", true},
      {"49719 alone asks", 49719, false, 1, 100, ALONE, 1, {}, {}, "text 1420", true},
      {"49719 as a member", 49719, false, 1, 100, MEMBER, 0, {}, {}, "text 1418", true},
      {"49719 leading a party of one", 49719, false, 1, 100, LEADER_OF_ONE, 0, {}, {}, "text 1419", true},
      {"49719 leading a low member", 49719, false, 1, 100, LEADER_OF_TWO, 0, {}, {}, "text 1488", true},
      {"48014 in zone 38", 48014, false, 38, 1, ALONE, 0, {}, {"text 730"}, "", true},
      {"48014 opens its portal page", 48014, false, 1, 1, ALONE, 1, {}, {}, "", false},
      {"47792 opens the second page", 47792, false, 1, 1, ALONE, 1, {}, {}, "", false},
      {"49417 outside its zone", 49417, false, 1, 1, ALONE, 1, {}, {"text 730"}, "", false},
      {"47709 riding", 47709, false, 1, 1, ALONE, 1, {}, {}, "", false},
      {"47796 the remote shop", 47796, false, 1, 1, ALONE, 1, {}, {}, "", false},
      {"48392 in zone 37", 48392, false, 37, 1, ALONE, 0, {}, {"text 730"}, "", true},
      {"49731 in zone 24", 49731, false, 24, 1, ALONE, 0, {}, {"text 730"}, "", true},
      {"49731 without an open bracket", 49731, false, 1, 150, ALONE, 0, {}, {}, "text 1548", true},
      {"49736 the jewel copy", 49736, false, 1, 1, ALONE, 1, {Cmd(8005, 49736, uint32_t(-1))}, {}, "", false},
      {"49983 without Alt does nothing", 49983, false, 1, 1, ALONE, 1, {}, {}, "", true},
      {"49983 with Alt in zone 38", 49983, true, 38, 1, ALONE, 0, {}, {"text 730"}, "", true},
  };
  // Leadership is decided by name: the party record's leader has to match the player's nickname,
  // so "me" here and in szLeader below belong together.
  m_me.SetNickName("me");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    PutInBag(9, c.id, 1);
    g_iCurrentZone = c.zone;
    m_me.m_wLevel = uint16_t(c.level);
    BSPartyInfo info{};
    // A MEMBER falls through both tests to 2, the same as LEADER_OF_TWO.
    info.byCount = c.party == ALONE ? 0 : c.party == LEADER_OF_ONE ? 1 : 2;
    std::snprintf(info.szLeader, sizeof info.szLeader, "%s", c.party == MEMBER ? "other" : "me");
    BSPartyState state{};
    state.info = info;
    g_partyInfo.Write(state);
    // The members' levels, from their status rows.
    PartyMemberStatus rows[2] = {};
    // The second member's level 50 is below the 100 that 49719 asks for, as the row at level 99
    // shows. That is why the leader of two is refused with box 1488 although the leader's own
    // level is enough.
    rows[0].wLevel = 100;
    rows[1].wLevel = 50;
    StorePartyMemberStatus(rows, 2);
    SetAlt(c.alt);
    // Items that open another window close the inventory, so it has to be shown again before each
    // row.
    m_inv->m_bVisible = 1;
    EXPECT_EQ(RClick(1, 1), c.result);
    EXPECT_EQ(Bodies(), c.sent);
    EXPECT_EQ(Chat(), c.chat);
    EXPECT_EQ(BoxText(), c.box);
    EXPECT_EQ(m_inv->m_bVisible, c.invOpen ? 1 : 0);
    g_bcUI.CloseMsgBox();
  }
  // The party record and the pick mode are globals; left as they are, they would give later tests
  // a party or a waiting mode they did not ask for.
  ClearPartyInfo();
  g_bPickPlayerMode = 0;
}

// A party item used by the leader of a party of two: refused with box 696
// while the party's quest is one of 77 to 83, 394 and 395, sent otherwise.
TEST_F(InvRightClickTest, PartyItemsWaitWhileTheirPartyQuestRuns) {
  LeadAPartyOfTwo();
  // The values stand on both sides of each bound: 76 and 77, 83 and 84, 393 and 394, 395 and 396.
  // A bound moved by one in the rule fails here.
  for (int quest : {0, 76, 77, 83, 84, 393, 394, 395, 396}) {
    SCOPED_TRACE(quest);
    const bool held = (quest >= 77 && quest <= 83) || quest == 394 || quest == 395;
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    PutInBag(9, 49278, 1);
    g_iCurrentZone = 1;
    g_iPartyQuest = quest;
    RClick(1, 1);
    EXPECT_EQ(Bodies(), held ? std::vector<std::string>{} : std::vector<std::string>{Cmd(8005, 49278, 9)});
    EXPECT_EQ(BoxText(), held ? "text 696" : "");
    g_bcUI.CloseMsgBox();
  }
  g_iPartyQuest = 0;
  ClearPartyInfo();
}

// What the definition decides when no id rule did: each row an item's
// class, use type, wear slot and class mask, the player's kind and level,
// Ctrl and the zone, and the request, line or box.
TEST_F(InvRightClickTest, DefinitionRulesTable) {
  // A row fills in a definition and a player. The class mask has one bit for each class: 1 for
  // class 0, 2 for class 1, 4 for class 2 and 8 for class 3. Kind 12000 may learn from mask 1 and
  // kind 10000 from mask 8; other pairs get a box that names the class the book is for. The
  // required level is inclusive: with 5 required, level 5 sends 7014 and level 4 gets box 13.
  struct Case {
    const char* name;
    int id, itemClass, useType, wearSlot, classMask, requiredLevel;
    int kind, level, zone;
    bool ctrl;
    int result;
    std::vector<std::string> sent;
    std::vector<std::string> chat;
    std::string box;
  } cases[] = {
      {"use type 5 asks 1324", 40305, 1, 5, -1, 0, 0, 12000, 1, 1, false, 1, {}, {}, "text 1324"},
      {"49473 in zone 38", 49473, 1, 5, -1, 0, 0, 12000, 1, 38, false, 0, {}, {"text 730"}, ""},
      {"class 31 asks 1324", 40331, 31, 0, -1, 0, 0, 12000, 1, 1, false, 1, {}, {}, "text 1324"},
      {"47949 with Ctrl asks its count", 47949, 31, 0, -1, 0, 0, 12000, 1, 1, true, 1, {}, {}, "[]text 1751"},
      {"a wearable item is put on", 40401, 1, 0, 0, 0, 0, 12000, 1, 1, false, 1, {Cmd(8022, 40401, 9)}, {}, ""},
      {"not changed in zone 37", 40401, 1, 0, 0, 0, 0, 12000, 1, 37, false, 0, {}, {"text 1565"}, ""},
      {"the bait finds no water", 47954, 1, 0, -1, 0, 0, 12000, 1, 1, false, 0, {}, {"text 921"}, ""},
      {"own class's book", 40404, 4, 0, -1, 1, 5, 12000, 5, 1, false, 1, {Cmd(7014, 40404, 9)}, {}, ""},
      {"own class's book below its level", 40404, 4, 0, -1, 1, 5, 12000, 4, 1, false, 0, {}, {}, "text 13"},
      {"the meca driver's book", 40404, 4, 0, -1, 8, 0, 10000, 1, 1, false, 1, {Cmd(7014, 40404, 9)}, {}, ""},
      {"class 1's book", 40404, 4, 0, -1, 2, 0, 12000, 1, 1, false, 0, {}, {}, "text 50"},
      {"class 2's book", 40404, 4, 0, -1, 4, 0, 12000, 1, 1, false, 0, {}, {}, "text 260"},
      {"class 0's book", 40404, 4, 0, -1, 1, 0, 13000, 1, 1, false, 0, {}, {}, "text 431"},
      {"class 3's book", 40404, 4, 0, -1, 8, 0, 14000, 1, 1, false, 0, {}, {}, "text 432"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    // Definitions stay in the manager from row to row, and 40401 and 40404 occur in several rows,
    // so a definition already there is used again. If the found object is no equipment definition,
    // the cast gives null and the ASSERT stops the test.
    BCVoObjectDef* found = g_bcVoDefMgr.FindDef(uint32_t(c.id));
    auto* def = found ? dynamic_cast<BCEquipmentDef*>(found) : ItemDef(c.id, c.itemClass);
    ASSERT_NE(def, nullptr);
    // All the fields are written even for a definition that was found, because it still has the
    // values of the row that used it before. A wear slot of -1 makes the item one that is not
    // worn.
    def->m_iItemClass = c.itemClass;
    def->m_iSpecialKind = c.useType;
    def->m_aiPartSlots[0] = c.wearSlot;
    def->m_iClassMask = c.classMask;
    def->m_iRequiredLevel = c.requiredLevel;
    PutInBag(9, c.id, c.itemClass);
    m_me.m_iDefId = c.kind;
    m_me.m_wLevel = uint16_t(c.level);
    g_iCurrentZone = c.zone;
    SDL_SetModState(c.ctrl ? KMOD_LCTRL : KMOD_NONE);
    EXPECT_EQ(RClick(1, 1), c.result);
    EXPECT_EQ(Bodies(), c.sent);
    EXPECT_EQ(Chat(), c.chat);
    EXPECT_EQ(BoxText(), c.box);
    g_bcUI.CloseMsgBox();
  }
  m_me.m_iDefId = 12000;
}

// Plain functions, so no window or fixture is needed. The pairs 399 and 400, 699 and 700, and 1199
// and 1200 fix the exact level at which the price steps; 900 and 1100 check only the price at
// those levels. The ranks do the same with 2 and 3, 6 and 7, and 8 and 9.
TEST(ItemEntryPrices, StepsAtTheirBounds) {
  const std::pair<int, int64_t> byLevel[] = {{399, 100000000},   {400, 300000000},   {699, 300000000},
                                             {700, 500000000},   {900, 800000000},   {1100, 1200000000},
                                             {1199, 1200000000}, {1200, 1500000000}, {5000, 1500000000}};
  for (const auto& [level, price] : byLevel) EXPECT_EQ(GetItem49593Price(level), price) << level;
  const std::pair<int, int64_t> byRank[] = {{0, 500000000},    {2, 500000000},    {3, 1000000000},
                                            {5, 2000000000},   {6, 2000000000},   {7, 4000000000LL},
                                            {8, 4000000000LL}, {9, 6000000000LL}, {23, 6000000000LL}};
  for (const auto& [rank, price] : byRank) EXPECT_EQ(GetItem49599Price(rank), price) << rank;
  EXPECT_EQ(GetItem49554Price(1000), 80000000);
  // 30000 * 80000 is 2,400,000,000, more than a signed 32-bit int can hold. The cast makes the
  // expected value a 64-bit product; without it the multiplication on this side would overflow.
  EXPECT_EQ(GetItem49554Price(30000), int64_t(30000) * 80000);  // past 32 bits
  EXPECT_EQ(GetEntryTicketCount(0), 1);
}

// The siege and event entry items: each row an item, the zone, money,
// level, rank, siege values and the power-user switch, and the request or
// box. No event runs here: the event entries find no target.
TEST_F(InvRightClickTest, EntryItemsTable) {
  // The priced rows stand one unit apart: at level 400, 49593 is refused with 299,999,999 and sent
  // with 300,000,000, so having exactly the price is enough. The power-user switch opens 49554
  // while it is closed but does not waive its cost: at level 1, 79,999 still gives box 12 and
  // 80,000 sends 7048.
  struct Case {
    const char* name;
    int id;
    bool secondBag;
    int zone;
    int64_t money;
    int level, rank, siegeEntry, siegeSide;
    bool power;
    int result;
    std::vector<std::string> sent;
    std::vector<std::string> chat;
    std::string box;
  } cases[] = {
      {"49593 not entered", 49593, false, 1, 0, 1, 0, 0, 0, false, 0, {}, {}, "text 957"},
      {"49593 in zone 28", 49593, false, 28, 0, 1, 0, 1, 0, false, 0, {}, {}, "text 969"},
      {"49593 on a side", 49593, false, 1, 0, 1, 0, 1, 2, false, 0, {}, {}, "text 958"},
      {"49593 short of its price", 49593, false, 1, 299999999, 400, 0, 1, 0, false, 0, {}, {}, "text 12"},
      {"49593 at its price", 49593, false, 1, 300000000, 400, 0, 1, 0, false, 1, {Cmd(8005, 49593, 9)}, {}, ""},
      {"49593 from the second bag", 49593, true, 1, 300000000, 400, 0, 1, 0, false, 1, {Cmd(8016, 49593, 9)}, {}, ""},
      {"49963 costs nothing", 49963, false, 1, 0, 400, 0, 1, 0, false, 1, {Cmd(8005, 49963, 9)}, {}, ""},
      {"49599 needs side 1", 49599, false, 1, 0, 1, 0, 1, 0, false, 0, {}, {}, "text 991"},
      {"49599 short for rank 7", 49599, false, 1, 3999999999LL, 1, 7, 1, 1, false, 0, {}, {}, "text 12"},
      {"49599 at rank 7's price", 49599, false, 1, 4000000000LL, 1, 7, 1, 1, false, 1, {Cmd(8005, 49599, 9)}, {}, ""},
      {"49265 in an arena", 49265, false, 24, 0, 1, 0, 0, 0, false, 0, {}, {}, "text 685"},
      {"49265 in zone 35", 49265, false, 35, 0, 1, 0, 0, 0, false, 0, {}, {"text 730"}, ""},
      {"49265 without a target", 49265, false, 1, 0, 1, 0, 0, 0, false, 0, {}, {}, "text 671"},
      {"49265 for the power user", 49265, false, 1, 0, 1, 0, 0, 0, true, 1, {Cmd(7041)}, {}, ""},
      {"49291 in zone 26", 49291, false, 26, 0, 1, 0, 0, 0, false, 0, {}, {}, "text 718"},
      {"49292 without a target", 49292, false, 1, 0, 1, 0, 0, 0, false, 0, {}, {}, "text 719"},
      {"49292 for the power user", 49292, false, 1, 0, 1, 0, 0, 0, true, 1, {Cmd(7043)}, {}, ""},
      {"49554 in the siege zone", 49554, false, 31, 0, 1, 0, 0, 0, false, 0, {}, {}, "text 845"},
      {"49554 while closed", 49554, false, 1, 0, 1, 0, 0, 0, false, 0, {}, {}, "text 846"},
      {"49554 short of level * 80,000", 49554, false, 1, 79999, 1, 0, 0, 0, true, 0, {}, {}, "text 12"},
      {"49554", 49554, false, 1, 80000, 1, 0, 0, 0, true, 1, {Cmd(7048)}, {}, ""},
      {"49970 in zone 30", 49970, false, 30, 0, 1, 0, 0, 0, false, 0, {}, {}, "text 1028"},
      {"49970 without a target", 49970, false, 1, 0, 1, 0, 0, 0, false, 0, {}, {}, "text 1029"},
      {"49970 for the power user", 49970, false, 1, 0, 1, 0, 0, 0, true, 1, {Cmd(7053)}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
    PutInBag(9, c.id, 1, c.secondBag);
    g_iCurrentZone = c.zone;
    m_me.SetMoney(c.money, 0);
    m_me.m_wLevel = uint16_t(c.level);
    m_me.m_byRankBadge = uint8_t(c.rank);
    // These two values decide the 49593 rows: an entry word of 0 gives box 957, and with the entry
    // set a side other than 0 gives box 958. 49599 is the opposite case and needs side 1.
    m_me.m_playerBlock.dwSiegeEntryWord = uint32_t(c.siegeEntry);
    m_me.m_iSiegeSide = c.siegeSide;
    // Written in every row, so that a power-user row does not open the entries for the rows after
    // it. At level 1 its 7041 carries no slot or type; at level 300 the next table expects 1 and
    // 1.
    g_bGmPowerUser = c.power;
    EXPECT_EQ(c.secondBag ? RClick2(1, 1) : RClick(1, 1), c.result);
    EXPECT_EQ(Bodies(), c.sent);
    EXPECT_EQ(Chat(), c.chat);
    EXPECT_EQ(BoxText(), c.box);
    g_bcUI.CloseMsgBox();
  }
  g_bGmPowerUser = 0;
  m_me.m_playerBlock.dwSiegeEntryWord = 0;
  m_me.m_iSiegeSide = 0;
}

// The event entries while their events run: the mission slots of the
// level-band battle (entry A, 49265), the race (entry B, 49291) and the
// hunt (entry C, 49970, and 49554's flag). Each row the player's level,
// money and entry count, the event's state, and the request or box.
TEST_F(InvRightClickTest, EventEntriesFollowTheRunningEvents) {
  // The 49265 rows show the order of its tests: the level band, the count of 60, the entries, then
  // the fee. The rows refused for the count or the entries have no money either, and still get 681
  // or 866 rather than the cost box. Three earlier entries are allowed and four are not. The
  // power-user row has no running mission and no money, and is sent all the same.
  struct Case {
    const char* name;
    int id, level;
    int64_t money;
    int entries;
    int missionCount;      // slot 1's counter, its type 1 (levels 251 to 400); below 0 slot 0's, type 2
    int raceParticipants;  // the race of type 2 (levels 400 to 799)
    int huntKind;          // -1: no hunt
    bool power;
    std::vector<std::string> sent;
    std::string box;
  } cases[] = {
      {"49265 out of the mission's band", 49265, 200, 0, 0, 60, 0, -1, false, {}, "text 671"},
      {"49265 before the mission's count", 49265, 300, 0, 0, 59, 0, -1, false, {}, "text 681"},
      {"49265 after four entries", 49265, 300, 0, 4, 60, 0, -1, false, {}, "text 866"},
      {"49265 short of its fee", 49265, 300, 14999999, 0, 60, 0, -1, false, {}, "15000000text 309"},
      {"49265 enters slot 1 type 1", 49265, 300, 15000000, 3, 60, 0, -1, false, {Cmd(7041, 1, 1)}, ""},
      {"49265 short of type 2's fee", 49265, 450, 44999999, 0, -60, 0, -1, false, {}, "45000000text 309"},
      {"49265 enters slot 0 type 2", 49265, 450, 45000000, 0, -60, 0, -1, false, {Cmd(7041, 0, 2)}, ""},
      {"49265 power user by level", 49265, 300, 0, 0, 0, 0, -1, true, {Cmd(7041, 1, 1)}, ""},
      {"49291 outside the race's band", 49291, 300, 0, 0, 0, 80, -1, false, {}, "text 719"},
      {"49291 before 80 take part", 49291, 500, 0, 0, 0, 79, -1, false, {}, "text 720"},
      {"49291 after four entries", 49291, 500, 0, 4, 0, 80, -1, false, {}, "text 867"},
      {"49291 short of its fee", 49291, 500, 39999999, 0, 0, 80, -1, false, {}, "40000000text 309"},
      {"49291 enters type 2", 49291, 500, 40000000, 0, 0, 80, -1, false, {Cmd(7043, 0, 2)}, ""},
      {"49554 without a hunt", 49554, 100, 8000000, 0, 0, 0, -1, false, {}, "text 846"},
      {"49554 while a hunt runs", 49554, 100, 8000000, 0, 0, 0, 0, false, {Cmd(7048)}, ""},
      {"49970 without a hunt", 49970, 200, 0, 0, 0, 0, -1, false, {}, "text 1029"},
      {"49970 of the other kind", 49970, 100, 0, 0, 0, 0, 1, false, {}, "text 1029"},
      {"49970 enters kind 1", 49970, 200, 0, 0, 0, 0, 1, false, {Cmd(7053, 0, 1)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    PutInBag(9, c.id, 1);
    g_iCurrentZone = 1;
    m_me.SetMoney(c.money, 0);
    m_me.m_wLevel = uint16_t(c.level);
    m_me.m_playerBlock.byEventEntryCount = uint8_t(c.entries);
    LevelBandEventState band = {};
    // The sign of missionCount picks the slot. -60 becomes slot 0 with type 2 and count 60; 59
    // becomes slot 1 with type 1 and count 59; 0 leaves slot 1 inactive, so no mission runs.
    const int slot = c.missionCount < 0 ? 0 : 1;
    band.abActive[slot] = c.missionCount != 0 ? 1 : 0;
    band.aiSlot[slot] = slot == 0 ? 2 : 1;
    band.aiCount[slot] = c.missionCount < 0 ? -c.missionCount : c.missionCount;
    g_levelBandEvent.Write(band);
    // The race runs only when the row gives participants: 80 becomes active, type 2, 80 taking
    // part, and 0 becomes an inactive race that still names type 2.
    g_raceEvent = {c.raceParticipants > 0 ? 1 : 0, 2, c.raceParticipants};
    {
      // The block ends the lock before the click. The mutex is not recursive, so a click that
      // takes it to read the state would wait forever if this thread still held it.
      std::lock_guard<std::mutex> lock(g_csMsg312State);
      // -1 gives a cleared state, 0 a running hunt of kind 0, and 1 a running hunt of kind 1. The
      // separate -1 is needed because 0 is a real kind: 49554 accepts it as a running hunt.
      g_msg312State = {c.huntKind >= 0 ? 1 : 0, c.huntKind < 0 ? 0 : c.huntKind, 0, 0};
    }
    g_bGmPowerUser = c.power;
    RClick(1, 1);
    EXPECT_EQ(Bodies(), c.sent);
    EXPECT_EQ(BoxText(), c.box);
    g_bcUI.CloseMsgBox();
  }
  g_bGmPowerUser = 0;
  g_levelBandEvent.Clear();
  g_raceEvent = {};
  ClearMsg312State();
  m_me.m_playerBlock.byEventEntryCount = 0;
}

// The second bag's own rules: each row an item, its class and use type,
// the zone and money, and the request or question; what the main bag
// alone names does nothing here.
TEST_F(InvRightClickTest, SecondBagRulesTable) {
  // yesArg1 has two meanings, by callback: OnUseSecondBagItemOk and OnItem49330Ok get the item's
  // id, while OnUsePendingPaidItemOk and OnInvWarehouseButton get 1 for the second bag. A null yes
  // means that the row expects no question, and the button is not looked at.
  struct Case {
    const char* name;
    int id, itemClass, useType, zone;
    int result;
    std::vector<std::string> sent;
    std::vector<std::string> chat;
    std::string box;
    UIButtonCallback yes;
    intptr_t yesArg1;
  } cases[] = {
      {"standard id in zone 37", 48087, 1, 0, 37, 1, {Cmd(8016, 48087, 9)}, {}, "", nullptr, 0},
      {"49971 asks 1045", 49971, 1, 0, 1, 1, {}, {}, "text 1045", OnUseSecondBagItemOk, 49971},
      {"use type 5 asks 1324", 40305, 1, 5, 1, 1, {}, {}, "text 1324", OnUseSecondBagItemOk, 40305},
      {"49473 in zone 38", 49473, 1, 5, 38, 0, {}, {"text 730"}, "", nullptr, 0},
      {"47927 group asks with the second bag", 47928, 1, 0, 1, 1, {}, {}, "text 749", OnUsePendingPaidItemOk, 1},
      {"47937 group sends 10003", 47938, 1, 0, 1, 1, {Cmd(10003, 47938, 9)}, {}, "", nullptr, 0},
      {"49330 asks 780", 49330, 1, 0, 1, 1, {}, {}, "text 780", OnItem49330Ok, 49330},
      {"47706 asks 1744 for the second bag", 47706, 1, 0, 1, 1, {}, {}, "text 1744", OnInvWarehouseButton, 1},
      {"47792 in zone 37", 47792, 1, 0, 37, 0, {}, {"text 730"}, "", nullptr, 0},
      {"the bait finds no water", 47954, 1, 0, 1, 0, {}, {"text 921"}, "", nullptr, 0},
      {"49286 does nothing here", 49286, 1, 0, 1, 1, {}, {}, "", nullptr, 0},
      {"49277 group does nothing here", 49278, 1, 0, 1, 1, {}, {}, "", nullptr, 0},
      {"48014 does nothing here", 48014, 1, 0, 1, 1, {}, {}, "", nullptr, 0},
      {"a wearable item does nothing here", 40401, 1, 0, 1, 1, {}, {}, "", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
    // As in DefinitionRulesTable, a definition left by an earlier row is taken again. Only the use
    // type is rewritten here, so rows that share an id have to agree on the rest.
    BCVoObjectDef* found = g_bcVoDefMgr.FindDef(uint32_t(c.id));
    auto* def = found ? dynamic_cast<BCEquipmentDef*>(found) : ItemDef(c.id, c.itemClass);
    ASSERT_NE(def, nullptr);
    def->m_iSpecialKind = c.useType;
    PutInBag(9, c.id, c.itemClass, true);
    g_iCurrentZone = c.zone;
    EXPECT_EQ(RClick2(1, 1), c.result);
    EXPECT_EQ(Bodies(), c.sent);
    EXPECT_EQ(Chat(), c.chat);
    EXPECT_EQ(BoxText(), c.box);
    if (c.yes) {
      BCButton* yes = g_bcUI.m_pMsgMenu[0]->m_apButtons[0];
      ASSERT_NE(yes, nullptr);
      EXPECT_EQ(yes->m_pfnLCallback, c.yes);
      EXPECT_EQ(yes->m_iLArg1, c.yesArg1);
    }
    g_bcUI.CloseMsgBox();
  }
}

// The meca driver's page: an empty slot 1 beside a two-slot item of slot 0
// takes off slot 0's item (8023 with slot 0), through the window's right
// release; a one-slot item leaves slot 1 empty.
TEST_F(InvRightClickTest, MecaPageEmptySlotOneTakesOffSlotZero) {
  m_me.m_iDefId = 10000;
  BCEquipment* weapon = WearItem(&m_me, 0, 40010, 2);
  // The flag sits in the definition, which the worn item points to, so changing it further down
  // changes the same weapon between the two clicks.
  weapon->m_pDef->m_bTwoHanded = 1;
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  // Builds the page's slot table from the window's own page number and position, so the click
  // point follows the layout instead of being a fixed pair of numbers.
  const int n =
      BuildEquipTable(EQUIP_TABLE_10000, m_inv->m_iInvPage, m_inv->X2(), m_inv->Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  // -1 marks that no row for equipment slot 1 was found; the check after the loop then stops the
  // test before it clicks at a place that means nothing.
  int x = -1, y = -1;
  for (int i = 0; i < n; ++i) {
    if (rows[i].byKind != SLOT_HIT_EQUIP || rows[i].iSlot != 1) continue;
    x = (rows[i].iLeft + rows[i].iRight) / 2;
    y = (rows[i].iTop + rows[i].iBottom) / 2;
  }
  ASSERT_GE(x, 0);
  EXPECT_EQ(m_inv->OnRButtonUp(x, y), 1);
  EXPECT_EQ(Bodies(), std::vector<std::string>{Cmd(8023, 40010, 0)});
  // Same point, same weapon, now a one-slot item: the click returns 1 as before but no longer
  // reaches over to slot 0.
  weapon->m_pDef->m_bTwoHanded = 0;
  EXPECT_EQ(m_inv->OnRButtonUp(x, y), 1);
  EXPECT_TRUE(Bodies().empty());
  m_me.m_iDefId = 12000;
}

// The standard-use set's own tests and questions: each row an item, Alt
// and Ctrl, the zone, money, level and siege values, and the request, line,
// box or question with its OK.
TEST_F(InvRightClickTest, StandardSetRulesTable) {
  struct Case {
    const char* name;
    int id, itemClass;
    bool alt, ctrl;
    int zone;
    int64_t money;
    int level, siegeSide, moveFlag;
    int result;
    std::vector<std::string> sent;
    std::vector<std::string> chat;
    std::string box;
    UIButtonCallback yes;
  } cases[] = {
      {"49287 with Alt in zone 37", 49287, 1, true, false, 37, 0, 1, 0, 0, 0, {}, {"text 730"}, "", nullptr},
      {"49287 asks 1092", 49287, 1, false, false, 1, 0, 1, 0, 0, 1, {}, {}, "text 1092", OnUseLimitedItemOk},
      {"49996 group outside the siege zone", 49997, 1, false, false, 1, 0, 1, 1, 0, 0, {}, {"text 730"}, "", nullptr},
      {"49996 group on side 2", 49997, 1, false, false, 31, 0, 1, 2, 0, 0, {}, {"text 1086"}, "", nullptr},
      {"49996 group while the siege runs", 49997, 1, false, false, 31, 0, 1, 4, 1, 0, {}, {"text 1088"}, "", nullptr},
      {"49996 group", 49997, 1, false, false, 31, 0, 1, 4, 0, 1, {Cmd(8005, 49997, 9)}, {}, "", nullptr},
      {"48091 short of level * 2,000,000",
       48091,
       1,
       false,
       false,
       1,
       19999999,
       10,
       0,
       0,
       0,
       {},
       {},
       "20000000text 309",
       nullptr},
      {"48091 at its cost", 48091, 1, false, false, 1, 20000000, 10, 0, 0, 1, {Cmd(8005, 48091, 9)}, {}, "", nullptr},
      {"49009 in zone 30", 49009, 1, false, false, 30, 0, 1, 0, 0, 0, {}, {"text 730"}, "", nullptr},
      {"49009", 49009, 1, false, false, 1, 0, 1, 0, 0, 1, {Cmd(8005, 49009, 9)}, {}, "", nullptr},
      {"49595 outside zone 28", 49595, 1, false, false, 1, 0, 1, 0, 0, 0, {}, {"text 730"}, "", nullptr},
      {"49778 without a siege side", 49778, 1, false, false, 1, 0, 1, 0, 0, 0, {}, {"text 1729"}, "", nullptr},
      {"49778 on a side", 49778, 1, false, false, 1, 0, 1, 1, 0, 1, {Cmd(8005, 49778, 9)}, {}, "", nullptr},
      {"48314 asks 1133", 48314, 1, false, false, 1, 0, 1, 0, 0, 1, {}, {}, "text 1133", OnUseLimitedItemOk},
      {"48386 asks 1733", 48386, 1, false, false, 1, 0, 1, 0, 0, 1, {}, {}, "text 1733", OnUseLimitedItemOk},
      {"49971 asks 1045", 49971, 1, false, false, 1, 0, 1, 0, 0, 1, {}, {}, "text 1045", OnUseLimitedItemOk},
      {"48332 without Alt does nothing", 48332, 1, false, false, 1, 0, 1, 0, 0, 1, {}, {}, "", nullptr},
      {"48473 without Alt is ordinary",
       48473,
       1,
       false,
       false,
       1,
       0,
       1,
       0,
       0,
       1,
       {Cmd(8005, 48473, 9)},
       {},
       "",
       nullptr},
      {"48395 in zone 38", 48395, 1, false, false, 38, 0, 1, 0, 0, 0, {}, {"text 730"}, "", nullptr},
      {"49548 without Alt", 49548, 1, false, false, 1, 0, 1, 0, 0, 1, {Cmd(8005, 49548, 9)}, {}, "", nullptr},
      {"49548 with Alt in zone 37", 49548, 1, true, false, 37, 0, 1, 0, 0, 0, {}, {"text 730"}, "", nullptr},
      {"48357 in zone 0 asks 1802", 48357, 1, false, false, 0, 0, 1, 0, 0, 1, {}, {}, "text 1802", OnUseItemOk},
      {"48357 elsewhere", 48357, 1, false, false, 1, 0, 1, 0, 0, 1, {Cmd(8005, 48357, 9)}, {}, "", nullptr},
      {"48388 with Ctrl and too little money",
       48388,
       1,
       false,
       true,
       1,
       49999999,
       1,
       0,
       0,
       0,
       {},
       {"text 12"},
       "",
       nullptr},
      {"48388 with Ctrl", 48388, 1, false, true, 1, 50000000, 1, 0, 0, 1, {Cmd(8005, 48388, 9, 1)}, {}, "", nullptr},
      {"48388 without Ctrl", 48388, 1, false, false, 1, 0, 1, 0, 0, 1, {Cmd(8005, 48388, 9)}, {}, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    // All three timers are reset because the table mixes items of the ordinary timer with 49548,
    // which has its own, and the clock stands still throughout.
    g_invUseThrottleA.Reset();
    g_invUseThrottleB.Reset();
    g_invUseThrottle49547.Reset();
    PutInBag(9, c.id, c.itemClass);
    g_iCurrentZone = c.zone;
    m_me.SetMoney(c.money, 0);
    m_me.m_wLevel = uint16_t(c.level);
    m_me.m_iSiegeSide = c.siegeSide;
    m_me.m_iZone31MoveFlag = c.moveFlag;
    SetAlt(c.alt);
    // Set after Alt, so that the modifier state the click reads is the row's own, whatever the key
    // event and the polling did to it.
    SDL_SetModState(c.ctrl ? KMOD_LCTRL : KMOD_NONE);
    EXPECT_EQ(RClick(1, 1), c.result);
    EXPECT_EQ(Bodies(), c.sent);
    EXPECT_EQ(Chat(), c.chat);
    EXPECT_EQ(BoxText(), c.box);
    if (c.yes) {
      BCButton* yes = g_bcUI.m_pMsgMenu[0]->m_apButtons[0];
      ASSERT_NE(yes, nullptr);
      EXPECT_EQ(yes->m_pfnLCallback, c.yes);
      // The OK has to carry the item and its cell, since OnUseLimitedItemOk and OnUseItemOk get
      // what they are to use through these arguments.
      EXPECT_EQ(yes->m_iLArg1, c.id);
      EXPECT_EQ(yes->m_iLArg2, 9);
    }
    g_bcUI.CloseMsgBox();
  }
  m_me.m_iSiegeSide = 0;
  m_me.m_iZone31MoveFlag = 0;
}

// Without the warehouse's protection time a 47937 group item opens the
// password-setting box (box 8) instead of its request; the box's OK sends
// 10002, or 10003 for the second bag's item, with the item, its cell and the
// password from byte 25 on.
TEST_F(InvRightClickTest, ServiceItemsAskForThePasswordFirst) {
  // Takes back the protection that SetUp gives to the other tests.
  m_me.m_playerBlock.record.dwP = 0;
  struct Case {
    bool secondBag;
    uint32_t code;
  } cases[] = {{false, 10002}, {true, 10003}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    PutInBag(9, 47938, 1, c.secondBag);
    EXPECT_EQ(c.secondBag ? RClick2(1, 1) : RClick(1, 1), 1);
    EXPECT_TRUE(Bodies().empty());
    BCMoneyInputBox& box = g_bcUI.m_inputBox[8];
    ASSERT_TRUE(box.m_bOpen);
    // The request waits in this record while the box is open: which bag, the item and the cell.
    // The OK is called with 0, 0 and null below, so what it sends has to come from here and from
    // the two input fields.
    EXPECT_EQ(g_warehousePasswordSet.bSecondForm, c.secondBag ? 1 : 0);
    EXPECT_EQ(g_warehousePasswordSet.iValue1, 47938);
    EXPECT_EQ(g_warehousePasswordSet.iValue2, 9);
    // The two entries differ only in case and are still accepted as the same password. What goes
    // out is "abcd".
    box.m_pInput1->SetText("abcd");
    box.m_pInput2->SetText("ABCD");
    EXPECT_EQ(ConfirmWarehousePasswordChange(0, 0, nullptr), 1);
    EXPECT_FALSE(box.m_bOpen);
    const std::vector<std::string> sent = Bodies();
    // Has to be an ASSERT, because the next lines index the first body.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 25), Cmd(c.code, 47938, 9).substr(0, 25));
    // The password field is 12 bytes long, padded with zeros: 4 letters and 8 zero bytes, which
    // makes the whole body 25 + 12 = 37 bytes.
    EXPECT_EQ(sent[0].substr(25), std::string("abcd") + std::string(8, '\0'));
  }
}

// A priced service item of the second bag that the money does not cover
// shows its cost with text 309 after it; the global edition puts the cost
// between the text's two lines. Nothing is sent. (The box breaks its text
// at the tag: the other editions show the cost and the first line.)
TEST_F(InvRightClickTest, TheSecondBagsServiceCostBoxFollowsTheEdition) {
  static const char kSplitText[] = "Costs <BR> gold";
  // Starts the text list anew with a text 309 that contains the tag; the numbered "text 309" has
  // no break and could not show the difference between the editions. The numbered texts are put
  // back at the end.
  g_bcTextList.Init(2000);
  g_bcTextList.Insert(309, kSplitText);
  m_me.m_wLevel = 250;
  m_me.SetMoney(0, 0);
  BCEquipmentDef* def = ItemDef(49323, 1);
  // With the cost as N, nation 0 gives "NCosts " and nation 4 gives "Costs N gold".
  struct Case {
    int nation;
    std::string before, after;
  } cases[] = {{0, "", "Costs "}, {4, "Costs ", " gold"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation);
    g_iNationCode = c.nation;
    // The expected cost comes from the rule function itself, for level 250 as set above, so this
    // test checks how the box is put together and not the price. The ASSERT keeps the case
    // meaningful: a cost of 0 would be covered by the empty purse and no box would open.
    const uint32_t cost = GetItemServiceCost3(250, def->GetItemListA(1));
    ASSERT_GT(cost, 0u);
    PutInBag(9, 49323, 1, true);
    EXPECT_EQ(RClick2(1, 1), 0);
    EXPECT_EQ(BoxText(), c.before + std::to_string(cost) + c.after);
    EXPECT_TRUE(Bodies().empty());
    g_bcUI.CloseMsgBox();
  }
  g_iNationCode = 0;
  InsertNumberedTexts(kTexts);
}

// Item 49595 in its zone: its use counter in the player's data refuses it
// from 200 uses on; below that it is used.
TEST_F(InvRightClickTest, Item49595StopsAtItsUseLimit) {
  PutInBag(9, 49595, 1);
  g_iCurrentZone = 28;
  // 199 and 200 are the two sides of the limit; 5000 shows that values far above it are refused
  // too and that the test is not for equality.
  struct Case {
    int uses;
    std::vector<std::string> sent;
    std::vector<std::string> chat;
  } cases[] = {
      {199, {Cmd(8005, 49595, 9)}, {}},
      {200, {}, {"text 975"}},
      {5000, {}, {"text 975"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uses);
    // Keeps the use timer out of it: a missing request then comes from the counter and not from
    // the click before.
    g_invUseThrottleB.Reset();
    m_me.m_iPDValue2 = c.uses;
    RClick(1, 1);
    EXPECT_EQ(Bodies(), c.sent);
    EXPECT_EQ(Chat(), c.chat);
  }
  m_me.m_iPDValue2 = 0;
}

// Items 49547 to 49549 have a timer of their own: a standard use just before
// does not hold them back.
TEST_F(InvRightClickTest, Item49547GroupHasItsOwnTimer) {
  PutInBag(9, 48087, 1);
  PutInBag(12, 49547, 1);
  // Three clicks at one moment. The first starts the standard timer, the second passes because
  // 49547 has not been used yet, and the third is held by that item's own timer, so two requests
  // arrive.
  EXPECT_EQ(RClick(1, 1), 1);
  EXPECT_EQ(RClick(4, 1), 1);
  EXPECT_EQ(RClick(4, 1), 1);
  EXPECT_EQ(Bodies(), (std::vector<std::string>{Cmd(8005, 48087, 9), Cmd(8005, 49547, 12)}));
  // One millisecond more than the 100 that the timer holds.
  PlatAdvanceFakeClock(101);
  EXPECT_EQ(RClick(4, 1), 1);
  EXPECT_EQ(Bodies(), std::vector<std::string>{Cmd(8005, 49547, 12)});
}

// The level-bracket entry 49731: the open bracket of the player's level on
// its side, not full for the chosen server's group, with the item in the
// bag, sends 8027 (side, bracket).
TEST_F(InvRightClickTest, Item49731NeedsAnOpenBracketWithRoom) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    g_iServerCount = 1;
    // The chosen server is number 0 and its group is 2, so the room that counts is column 2 of the
    // bracket's row in aaiTable, the cell filled further down.
    g_aiServerGroup[0] = 2;
  }
  g_iSelectedServer = 0;
  LevelBandEventState band{};
  band.abActive[1] = 1;
  band.aiSlot[1] = 1;  // levels 251 to 400
  g_levelBandEvent.Write(band);
  m_me.m_wLevel = 300;
  PutInBag(9, 49731, 1);
  EXPECT_EQ(RClick(1, 1), 1);
  EXPECT_EQ(Bodies(), std::vector<std::string>{Cmd(8027, 1, 1)});
  // 20 in this cell is a full bracket. The player's level has not changed, so the answer turns
  // from the request to box 1550 because of the count alone.
  band.aaiTable[1][2] = 20;
  g_levelBandEvent.Write(band);
  EXPECT_EQ(RClick(1, 1), 0);
  EXPECT_TRUE(Bodies().empty());
  EXPECT_EQ(BoxText(), "text 1550");
  g_bcUI.CloseMsgBox();
  // One level above the bracket's upper end. The table is still full here, yet the box is 1548 and
  // not 1550, so the bracket is looked up before its room is tested.
  m_me.m_wLevel = 401;
  EXPECT_EQ(RClick(1, 1), 0);
  EXPECT_EQ(BoxText(), "text 1548");
  g_bcUI.CloseMsgBox();
  g_levelBandEvent.Clear();
  g_iSelectedServer = -1;
  // This lock needs no block of its own: it is released when the test returns, right after the
  // last write.
  std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
  g_iServerCount = 0;
}

// The server-transfer window is never made: item 48374 then does nothing
// and the inventory stays open.
TEST_F(InvRightClickTest, Item48374WithoutItsWindowKeepsTheInventoryOpen) {
  PutInBag(9, 48374, 1);
  EXPECT_EQ(RClick(1, 1), 1);
  EXPECT_EQ(m_inv->m_bVisible, 1);
  EXPECT_TRUE(Bodies().empty());
  EXPECT_TRUE(Chat().empty());
}

TEST_F(InvRightClickTest, HeldItemUsesNothing) {
  PutInBag(9, 48087, 1);
  // A nonzero id in the hand means that an item is being held. The standard item in cell 9 would
  // send 8005 otherwise; now the click returns 1 and sends nothing.
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 48087;
  EXPECT_EQ(RClick(1, 1), 1);
  EXPECT_TRUE(Bodies().empty());
}

// The clock gives the exact bound: 100 ms after the first use the click is still held, at 101 ms
// it is sent. The held click at 100 does not start the wait again, or the one a millisecond later
// would be held as well. A held click returns 1 like a sent one, so only the bodies tell them
// apart.
TEST_F(InvRightClickTest, StandardUseIsThrottledButClassFifteenIsNot) {
  PutInBag(9, 48087, 1);
  PutInBag(12, 40215, 15);
  EXPECT_EQ(RClick(1, 1), 1);
  PlatAdvanceFakeClock(100);
  EXPECT_EQ(RClick(1, 1), 1);
  EXPECT_EQ(Bodies(), std::vector<std::string>{Cmd(8005, 48087, 9)});
  PlatAdvanceFakeClock(1);
  EXPECT_EQ(RClick(1, 1), 1);
  EXPECT_EQ(Bodies(), std::vector<std::string>{Cmd(8005, 48087, 9)});
  // Class 14 to 22 sends on every click.
  EXPECT_EQ(RClick(4, 1), 1);
  EXPECT_EQ(RClick(4, 1), 1);
  EXPECT_EQ(Bodies(), (std::vector<std::string>{Cmd(8005, 40215, 12), Cmd(8005, 40215, 12)}));
  // The second bag has no timer.
  PutInBag(9, 48087, 1, true);
  EXPECT_EQ(RClick2(1, 1), 1);
  EXPECT_EQ(RClick2(1, 1), 1);
  EXPECT_EQ(Bodies(), (std::vector<std::string>{Cmd(8016, 48087, 9), Cmd(8016, 48087, 9)}));
}

// The way to a counted use has three steps: the Ctrl click opens a question, its OK opens input
// box 24, and that box's OK sends 8005 with the count as a further value. The callbacks are called
// directly with the item and cell that the question's button is seen to carry, and after each step
// the test checks that nothing has been sent too early.
TEST_F(InvRightClickTest, CtrlCountQuestionSendsOnlyOnTheCountBoxOk) {
  PutInBag(9, 49155, 1);
  SDL_SetModState(KMOD_LCTRL);
  EXPECT_EQ(RClick(1, 1), 0);
  EXPECT_TRUE(Bodies().empty());
  EXPECT_EQ(BoxText(), "text 1719 5000000text 1720");
  BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  ASSERT_NE(box->m_apButtons[0], nullptr);
  EXPECT_EQ(box->m_apButtons[0]->m_pfnLCallback, OnItemCountQuestionYes);
  EXPECT_EQ(box->m_apButtons[0]->m_iLArg1, 49155);
  EXPECT_EQ(box->m_apButtons[0]->m_iLArg2, 9);
  EXPECT_EQ(OnItemCountQuestionYes(49155, 9, nullptr), 1);
  EXPECT_EQ(g_bcUI.IsInputBox24Open(), 1);
  // The question is gone once the count box is open, so the two do not stand on the screen
  // together.
  EXPECT_EQ(BoxText(), "");
  EXPECT_TRUE(Bodies().empty());
  // An empty count keeps the box open and sends nothing.
  EXPECT_EQ(ConfirmSmallCount(49155, 9, nullptr), 0);
  EXPECT_EQ(g_bcUI.IsInputBox24Open(), 1);
  EXPECT_TRUE(Bodies().empty());
  // A count of 3 becomes the third value after the code, behind the item and its cell.
  g_bcUI.m_inputBox[24].GetInput()->SetText("3");
  EXPECT_EQ(ConfirmSmallCount(49155, 9, nullptr), 1);
  EXPECT_EQ(g_bcUI.IsInputBox24Open(), 0);
  EXPECT_EQ(Bodies(), std::vector<std::string>{Cmd(8005, 49155, 9, 3)});
  // A second OK within 100 ms closes the box and sends nothing.
  EXPECT_EQ(OnItemCountQuestionYes(49155, 9, nullptr), 1);
  g_bcUI.m_inputBox[24].GetInput()->SetText("2");
  // Exactly 100 ms after the first send is still inside the timer. The callback returns 1 and
  // closes the box all the same, so the typed count of 2 is dropped and not kept for another try.
  PlatAdvanceFakeClock(100);
  EXPECT_EQ(ConfirmSmallCount(49155, 9, nullptr), 1);
  EXPECT_EQ(g_bcUI.IsInputBox24Open(), 0);
  EXPECT_TRUE(Bodies().empty());
}
}  // namespace

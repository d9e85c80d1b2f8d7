// The request pattern's reports and throttle, and the forwarding callbacks
// as one table over recording windows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/chat_channel.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "support/numbered_texts.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"

namespace {

// Walks one throttle through its window on a fake clock that timeGetTime reads. With window 500
// and start 1000 the probes fall at 1000, 1499 and 1500, all blocked, and at 1501, which is free.
// So the rule pinned here is that an elapsed time up to and including the window blocks. From
// 0xFFFFFF00 the counter wraps after 256 ms and the 500 ms window ends at 244, so only an unsigned
// difference of the two times passes, not a comparison with a stored end time.
TEST(RequestThrottleTest, BlocksThroughItsWindowAndSendsOneMillisecondLater) {
  struct Case {
    uint32_t window;
    uint32_t start;
  };
  // The second start lies so close to the end of the 32-bit clock that
  // every window ends after it wraps.
  const Case cases[] = {{500, 1000},        {1000, 1000},        {2000, 1000},
                        {500, 0xFFFFFF00u}, {1000, 0xFFFFFF00u}, {2000, 0xFFFFFF00u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window) + " ms from " + std::to_string(c.start));
    PlatSetFakeClock(c.start);
    RequestThrottle throttle(c.window);
    // Start 1000 with window 2000 is the telling case: a throttle that took 0 as its last send
    // would see only 1000 ms gone and block its very first request.
    EXPECT_EQ(throttle.IsBlocked(timeGetTime()), 0) << "a throttle that never sent";
    throttle.MarkSent(timeGetTime());
    EXPECT_EQ(throttle.IsBlocked(timeGetTime()), 1);
    PlatAdvanceFakeClock(c.window - 1);
    EXPECT_EQ(throttle.IsBlocked(timeGetTime()), 1);
    PlatAdvanceFakeClock(1);
    EXPECT_EQ(throttle.IsBlocked(timeGetTime()), 1) << "the window itself still blocks";
    PlatAdvanceFakeClock(1);
    EXPECT_EQ(throttle.IsBlocked(timeGetTime()), 0) << "one millisecond past the window sends";
    // The next send starts a new window.
    throttle.MarkSent(timeGetTime());
    // The later time goes in as an argument, so the clock itself need not move. In the 500 from
    // 1000 case the second send is at 1501 and 2001 must still block.
    EXPECT_EQ(throttle.IsBlocked(timeGetTime() + c.window), 1);
    // The fake clock outlives the loop body, so it is cleared before the next case and before
    // other tests run. The checks above are all EXPECT, which carry on after a failure, so this
    // line is still reached.
    PlatClearFakeClock();
  }
}

// Gives each report test a fresh message box in slot 0, the texts it reports and an empty system
// chat. The fixture owns the box and must take it out of the global UI again.
class RequestReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const int kTexts[] = {12, 1571};
    InsertNumberedTexts(kTexts);
    g_bZoneActive = 1;
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // Taking the lines also empties the list, so whatever earlier tests left there cannot count in
    // this one.
    TakeSystemChatLines();
  }
  void TearDown() override {
    delete g_bcUI.m_pMsgMenu[0];
    // The UI object is global and lives on after the test, so the slot must not keep a pointer to
    // the deleted box.
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bZoneActive = 0;
  }
  // Joins the lines of the box, so a test compares the whole text without depending on where it
  // was broken into lines.
  static std::string BoxText() {
    std::string text;
    for (const auto& line : g_bcUI.m_pMsgMenu[0]->m_aszLines) text += line;
    return text;
  }
};

TEST_F(RequestReportTest, ABoxReplacesBoxZeroWithOneClosingButton) {
  // A yes/no question is put up first, so the type and text checks below pass only if the report
  // really replaces what the box held.
  g_bcUI.ShowMsgBox("question", MESSAGE_TYPE_YES_NO, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(ReportBox(12), 0);
  BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  EXPECT_EQ(box->m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(box->m_iType, MESSAGE_TYPE_OK);
  EXPECT_EQ(BoxText(), "text 12");
  EXPECT_TRUE(TakeSystemChatLines().empty());
  // Its one button closes it.
  ASSERT_NE(box->m_apButtons[0], nullptr);
  box->m_apButtons[0]->Click();
  EXPECT_NE(box->m_iState, MENU_STATE_OPEN);
}

TEST_F(RequestReportTest, ALineAddsOneSystemLineAndLeavesTheBoxAlone) {
  EXPECT_EQ(ReportLine(1571), 0);
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 1571"});
  EXPECT_NE(g_bcUI.m_pMsgMenu[0]->m_iState, MENU_STATE_OPEN);
}

TEST(RequestSenderTest, NoPlayerUnitSendsNoUnitAction) {
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(SendPlayerUnitAction(5073, {1, 2, 3}), 0);
  EXPECT_EQ(GetRequestUnit(), nullptr);
}

TEST(RequestSenderTest, AFixedMessageNeedsAFixedRecordId) {
  uint8_t record[64] = {};
  EXPECT_EQ(SendFixedRequest(201, record), 0);
}

// The buffer is one byte longer than the field and starts full of 'x', so both a missing zero and
// a write past the end show. The 21-letter name is cut to 16 letters, index 16 takes the zero, and
// index 17 is the guard byte.
TEST(RequestSenderTest, NamesFillSeventeenBytesWithZerosBehind) {
  char field[REQUEST_NAME_FIELD_SIZE + 1];
  std::memset(field, 'x', sizeof field);
  PutNameField(field, "ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(std::string(field, 16), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(field[16], '\0');
  EXPECT_EQ(field[17], 'x') << "wrote past the field";
  PutNameField(field, "Hero");
  // The field still held 16 letters from the first name, so the 13 zeros after the four letters
  // must have been written by this call. The explicit length of 17 makes the comparison run on
  // past the first zero.
  EXPECT_EQ(std::string(field, 17), std::string("Hero") + std::string(13, '\0'));
}

// A window that notes every operation the forwarders reach.
class ProbeWindow : public BCPanel {
 public:
  ProbeWindow(int slot, std::vector<std::string>* journal) : BCPanel(slot), m_pJournal(journal) {}
  // Leaves no journal line, unlike Close and Toggle, so a callback that opens its window on the
  // way to an operation still shows just that operation.
  void Open() override { m_bVisible = 1; }
  void Close() override {
    m_bVisible = 0;
    Note("Close");
  }
  int Toggle() override {
    m_bVisible = !m_bVisible;
    Note("Toggle");
    return 1;
  }
  int ListDown() override { return Note("ListDown"); }
  int ListUp() override { return Note("ListUp"); }
  void SetSelectedId(int id) override { Note("SetSelectedId", id); }
  void ConfirmSkillPoints() override { Note("ConfirmSkillPoints"); }
  void AddSkillPoint(int v) override { Note("AddSkillPoint", v); }
  void RemoveSkillPoint(int v) override { Note("RemoveSkillPoint", v); }
  void AddSkillPoints10(int v) override { Note("AddSkillPoints10", v); }
  void RemoveSkillPoints10(int v) override { Note("RemoveSkillPoints10", v); }
  void AddStatPoint1(int v) override { Note("AddStatPoint1", v); }
  void AddStatPoint2(int v) override { Note("AddStatPoint2", v); }
  void AddStatPoint3(int v) override { Note("AddStatPoint3", v); }
  void AddStatPoint4(int v) override { Note("AddStatPoint4", v); }
  void AddStatPoint5(int v) override { Note("AddStatPoint5", v); }
  void RemoveStatPoint1(int v) override { Note("RemoveStatPoint1", v); }
  void RemoveStatPoint2(int v) override { Note("RemoveStatPoint2", v); }
  void RemoveStatPoint3(int v) override { Note("RemoveStatPoint3", v); }
  void RemoveStatPoint4(int v) override { Note("RemoveStatPoint4", v); }
  void RemoveStatPoint5(int v) override { Note("RemoveStatPoint5", v); }
  void TradeListUp() override { Note("TradeListUp"); }
  void TradeListDown() override { Note("TradeListDown"); }
  void ShowStorageNotice(int v) override { Note("ShowStorageNotice", v); }
  void OpenDepositBox() override { Note("OpenDepositBox"); }
  void OpenWithdrawBox() override { Note("OpenWithdrawBox"); }
  void CloseDepositBox() override { Note("CloseDepositBox"); }
  void CloseStorageBox() override { Note("CloseStorageBox"); }
  void CloseMoneyBox() override { Note("CloseMoneyBox"); }
  void CloseInputBox1() override { Note("CloseInputBox1"); }
  void ScrollUp() override { Note("ScrollUp"); }
  void ScrollDown() override { Note("ScrollDown"); }
  void ScrollChatUp() override { Note("ScrollChatUp"); }
  void ScrollChatDown() override { Note("ScrollChatDown"); }
  void SelectChatTab(int tab) override {
    // Moves the global channel as well as noting the call. A tab callback that compared channels
    // only after this call would find the new one every time, and the whisper test below would
    // fail.
    g_iChatChannel = tab;
    Note("SelectChatTab", tab);
  }
  void OpenPage(int page) override { Note("OpenPage", page); }

 private:
  // Builds a line such as "4 AddSkillPoint 5" from the panel id, the operation and its value. The
  // value -1 stands for no argument, so an operation really called with -1 would be noted without
  // a number. The constant result 1 is what ListDown and ListUp hand back.
  int Note(const char* op, int value = -1) {
    std::string line = std::to_string(m_iPanelId) + " " + op;
    if (value != -1) line += " " + std::to_string(value);
    m_pJournal->push_back(line);
    return 1;
  }
  // Borrowed from the fixture, so the journal must outlive the window.
  std::vector<std::string>* m_pJournal;
};

// Puts probe windows into the global panel table and gathers their calls in one journal. The table
// holds plain pointers while the fixture owns the windows.
class ForwardingCallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const int kTexts[] = {1571};
    InsertNumberedTexts(kTexts);
    g_bZoneActive = 1;
    // A zone in which the stat buttons work; 37 and 38 would make them refuse and break their rows
    // in the table.
    g_iCurrentZone = 4;
    TakeSystemChatLines();
  }
  void TearDown() override {
    // The table is emptied before the windows are destroyed, so it never points at a dead one.
    // This covers every slot, whichever ones a test filled.
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
    m_windows.clear();
    g_bZoneActive = 0;
    g_iCurrentZone = 0;
  }
  // Creates a visible probe in the slot and returns a pointer that stays good until TearDown: the
  // window lives on the heap, so growth of the vector does not move it.
  ProbeWindow* Place(int slot) {
    m_windows.push_back(std::make_unique<ProbeWindow>(slot, &m_journal));
    g_bcUI.SetPanel(slot, m_windows.back().get());
    m_windows.back()->m_bVisible = 1;
    return m_windows.back().get();
  }
  // Neither SetUp nor TearDown empties this, so a test that loops over cases clears it itself.
  std::vector<std::string> m_journal;
  std::vector<std::unique_ptr<ProbeWindow>> m_windows;
};

// One button callback, the argument to press it with, and the slot whose window must answer.
struct ForwardRow {
  UIButtonCallback callback;
  intptr_t arg1;
  int slot;
  const char* call;  // the journal line the press leaves
};

// Where an operation takes a value, the row passes a telling one: the stat rows use 11 to 15 for
// adding and 21 to 25 for removing, so a lost or swapped argument changes the journal line. The
// chat row uses tab 1, since tab 2 also touches the chat input and has its own test.
const ForwardRow kForwardRows[] = {
    {OnTradePanelClose, 0, 2, "2 Close"},
    {OnSkillTradePanelClose, 0, 3, "3 Close"},
    {OnSkillPanelClose, 0, 4, "4 Close"},
    {OnAnimalTradePanelClose, 0, 7, "7 Close"},
    {OnAlggagiPanelClose, 0, 13, "13 Close"},
    {OnChangoPanelClose, 0, 15, "15 Close"},
    {OnJewel2ItemPanelClose, 0, 16, "16 Close"},
    {OnSohwansuBuhwalPanelClose, 0, 18, "18 Close"},
    {OnCardTradePanelClose, 0, 20, "20 Close"},
    {OnMakeGuildPanelClose, 0, 23, "23 Close"},
    {OnRegisterGuildMarkPanelClose, 0, 26, "26 Close"},
    {OnSohwansuTransferPanelClose, 0, 33, "33 Close"},
    {OnMake400ItemPanelClose, 0, 38, "38 Close"},
    {OnMakeRainbowItemPanelClose, 0, 39, "39 Close"},
    {OnExchangeGradeItemPanelClose, 0, 40, "40 Close"},
    {OnExchangeRareOptionPanelClose, 0, 41, "41 Close"},
    {OnExchangeRainbowDalPanelClose, 0, 43, "43 Close"},
    {OnMergeRainbowPanelClose, 0, 44, "44 Close"},
    {OnSplitDalPanelClose, 0, 49, "49 Close"},
    {OnMake500ToHeroTearsPanelClose, 0, 57, "57 Close"},
    {OnRareJewel2ItemPanelClose, 0, 65, "65 Close"},
    {OnMakeRareJewel2ItemPanelClose, 0, 66, "66 Close"},
    {OnSplitMagicStonePanelClose, 0, 92, "92 Close"},
    {OnAnimalTradeListDown, 0, 7, "7 ListDown"},
    {OnAnimalTradeListUp, 0, 7, "7 ListUp"},
    {OnSkillListDown, 0, 4, "4 ListDown"},
    {OnSkillListUp, 0, 4, "4 ListUp"},
    {OnSkillTab, 3, 4, "4 SetSelectedId 3"},
    {OnSkillConfirm, 0, 4, "4 ConfirmSkillPoints"},
    {OnSkillPointAdd, 5, 4, "4 AddSkillPoint 5"},
    {OnSkillPointRemove, 6, 4, "4 RemoveSkillPoint 6"},
    {OnSkillPointAdd10, 7, 4, "4 AddSkillPoints10 7"},
    {OnSkillPointRemove10, 8, 4, "4 RemoveSkillPoints10 8"},
    {OnStatPointAdd1, 11, 1, "1 AddStatPoint1 11"},
    {OnStatPointAdd2, 12, 1, "1 AddStatPoint2 12"},
    {OnStatPointAdd3, 13, 1, "1 AddStatPoint3 13"},
    {OnStatPointAdd4, 14, 1, "1 AddStatPoint4 14"},
    {OnStatPointAdd5, 15, 1, "1 AddStatPoint5 15"},
    {OnStatPointRemove1, 21, 1, "1 RemoveStatPoint1 21"},
    {OnStatPointRemove2, 22, 1, "1 RemoveStatPoint2 22"},
    {OnStatPointRemove3, 23, 1, "1 RemoveStatPoint3 23"},
    {OnStatPointRemove4, 24, 1, "1 RemoveStatPoint4 24"},
    {OnStatPointRemove5, 25, 1, "1 RemoveStatPoint5 25"},
    {OnSkillTradeListUp, 0, 3, "3 TradeListUp"},
    {OnSkillTradeListDown, 0, 3, "3 TradeListDown"},
    {OnChangoNotice, 9, 15, "15 ShowStorageNotice 9"},
    {OnChangoDeposit, 0, 15, "15 OpenDepositBox"},
    {OnChangoWithdraw, 0, 15, "15 OpenWithdrawBox"},
    {OnChangoDepositBoxClose, 0, 15, "15 CloseDepositBox"},
    {OnChangoStorageBoxClose, 0, 15, "15 CloseStorageBox"},
    {OnP2PTradeMoneyBoxClose, 0, 11, "11 CloseMoneyBox"},
    {OnTradeInputBox1Close, 0, 2, "2 CloseInputBox1"},
    {OnChatScrollUp, 0, 8, "8 ScrollUp"},
    {OnChatScrollDown, 0, 8, "8 ScrollDown"},
    {OnChatScrollChatUp, 0, 8, "8 ScrollChatUp"},
    {OnChatScrollChatDown, 0, 8, "8 ScrollChatDown"},
    {OnChatTab, 1, 8, "8 SelectChatTab 1"},
    {OnHelpPageButton, 4, 28, "28 OpenPage 4"},
};

TEST_F(ForwardingCallbackTest, EachPressReachesItsOneWindowOperation) {
  for (const ForwardRow& row : kForwardRows) {
    SCOPED_TRACE(row.call);
    Place(row.slot);
    // A bystander in another slot must not see the press.
    Place(row.slot == 60 ? 61 : 60);
    m_journal.clear();
    EXPECT_EQ(row.callback(row.arg1, 0, nullptr), 1);
    // Comparing the whole journal also catches a second operation on the right window or any noted
    // call on the bystander.
    EXPECT_EQ(m_journal, std::vector<std::string>{row.call});
    // Run by hand to remove both windows before the next row. The SetUp after it restores the
    // state that the framework's own TearDown expects at the end.
    TearDown();
    SetUp();
  }
}

TEST_F(ForwardingCallbackTest, AMissingWindowDoesNothingAndStillAnswersOne) {
  for (const ForwardRow& row : kForwardRows) {
    SCOPED_TRACE(row.call);
    // Proves the slot is empty first; with a window left in it, the answer 1 would say nothing
    // about the missing case.
    ASSERT_EQ(g_bcUI.GetPanel(row.slot), nullptr);
    EXPECT_EQ(row.callback(row.arg1, 0, nullptr), 1);
  }
  EXPECT_EQ(OnChatOptionButton(0, 0, nullptr), 1);
  EXPECT_TRUE(m_journal.empty());
}

TEST_F(ForwardingCallbackTest, StatButtonsRefuseInTheArenaZones) {
  Place(1);
  for (int zone : {37, 38}) {
    g_iCurrentZone = zone;
    EXPECT_EQ(OnStatPointAdd3(1, 0, nullptr), 0);
    EXPECT_EQ(OnStatPointRemove5(1, 0, nullptr), 0);
    // Two refused presses give two lines. Reading them empties the list, so zone 38 again starts
    // from none.
    EXPECT_EQ(TakeSystemChatLines(), (std::vector<std::string>{"text 1571", "text 1571"}));
  }
  EXPECT_TRUE(m_journal.empty()) << "a stat changed in an arena zone";
  // The zone just below the pair must work again, which rules out a check that refuses a wider
  // range.
  g_iCurrentZone = 36;
  EXPECT_EQ(OnStatPointAdd3(1, 0, nullptr), 1);
  EXPECT_EQ(m_journal, std::vector<std::string>{"1 AddStatPoint3 1"});
}

TEST_F(ForwardingCallbackTest, ChatOptionsToggleAndComeToTheFrontOnlyWhenShown) {
  ProbeWindow* options = Place(60);
  Place(61);
  options->m_bVisible = 0;
  // Another window is put in front, so finding 60 at index 0 afterwards can only be the work of
  // the press.
  g_bcUI.BringPanelToFront(61);
  EXPECT_EQ(OnChatOptionButton(0, 0, nullptr), 1);
  EXPECT_EQ(options->m_bVisible, 1);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 60);
  // The first press left 60 in front. Without moving 61 ahead again, the last check would fail
  // even if hiding left the order alone.
  g_bcUI.BringPanelToFront(61);
  EXPECT_EQ(OnChatOptionButton(0, 0, nullptr), 1);
  EXPECT_EQ(options->m_bVisible, 0);
  EXPECT_NE(g_bcUI.m_aiDepthOrder[0], 60) << "a hidden window came to the front";
}

// Place makes the help window visible, so the press meets one that is already open but behind
// panel 27. It must still move to index 0 of the depth order.
TEST_F(ForwardingCallbackTest, HelpComesToTheFrontEvenWhenItWasOpen) {
  Place(28);
  Place(27);
  g_bcUI.BringPanelToFront(27);
  EXPECT_EQ(OnHelpPageButton(7, 0, nullptr), 1);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 28);
  EXPECT_EQ(m_journal, std::vector<std::string>{"28 OpenPage 7"});
}

TEST_F(ForwardingCallbackTest, InputBoxButtonsOpenAndCloseTheirBoxes) {
  struct BoxRow {
    UIButtonCallback callback;
    int box;
    // The state the box must have after the press, 1 for open and 0 for closed.
    int open;
  };
  const BoxRow rows[] = {{OnOpenInputBox3, 3, 1},  {OnOpenInputBox4, 4, 1},    {OnOpenInputBox5, 5, 1},
                         {OnCloseInputBox0, 0, 0}, {OnCloseInputBox1, 1, 0},   {OnCloseInputBox3, 3, 0},
                         {OnCloseInputBox4, 4, 0}, {OnCloseInputBox5, 5, 0},   {OnCloseInputBox7, 7, 0},
                         {OnCloseInputBox8, 8, 0}, {OnCloseInputBox14, 14, 0}, {OnCloseInputBox15, 15, 0}};
  for (const BoxRow& row : rows) {
    SCOPED_TRACE(row.box);
    BCMoneyInputBox* box = g_bcUI.GetInputBox(row.box);
    // Starts from the opposite state, so a callback that does nothing fails its row.
    box->m_bOpen = row.open ? 0 : 1;
    EXPECT_EQ(row.callback(0, 0, nullptr), 1);
    EXPECT_EQ(box->m_bOpen, row.open);
    box->Close();
  }
}
TEST_F(ForwardingCallbackTest, TheWhisperTabFromAnotherChannelStartsAFreshWhisperLine) {
  Place(8);
  TextInputMgr input(CHAT_INPUT_MAX_LENGTH, 0, 0, nullptr, nullptr, nullptr);
  g_pChatInput = &input;
  std::strcpy(g_szLastWhisperName, "Bob");
  struct Case {
    int before;
    const char* after;
  };
  // From the party channel the typed text goes and the partner comes; on
  // the whisper channel already, only the tab is selected.
  const Case cases[] = {{1, "\"Bob "}, {2, "typed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Set anew for each case, because the probe's SelectChatTab leaves the channel at 2.
    g_iChatChannel = c.before;
    input.SetText("typed");
    input.m_bActive = 1;
    m_journal.clear();
    EXPECT_EQ(OnChatTab(2, 0, nullptr), 1);
    EXPECT_EQ(m_journal, std::vector<std::string>{"8 SelectChatTab 2"});
    EXPECT_STREQ(input.GetText(), c.after);
    EXPECT_EQ(input.m_bActive, 1);
  }
  // The input is a local of this test, so the global pointer has to be dropped before it goes out
  // of scope.
  g_pChatInput = nullptr;
  g_szLastWhisperName[0] = '\0';
  g_iChatChannel = 0;
}
}  // namespace

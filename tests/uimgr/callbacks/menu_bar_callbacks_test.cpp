/*
 * Presses the menu bar, chat, shop and key callbacks as plain function calls and checks what
 * reaches the windows. Recording windows fill the global UI's panel table, so a callback finds its
 * target by number and leaves counts, ids or text lines there. State such as the chat flags, the
 * client options and the player is global too, so the fixture or the test sets it before use. The
 * last tests cover data that a second thread hands over: it is stored under the UI locks and later
 * taken on the main thread, so the locks must be created before the worker starts and deleted
 * after it has joined.
 */
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "frontend/option_file.h"
#include "objects/my_unit_holder.h"
#include "support/numbered_texts.h"
#include "support/temp_dir.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/plain_panel.h"
#include "uimgr/ui.h"

namespace {
// A window that counts the operations the callbacks forward to it.
class RecordingPanel : public BCPlainPanel {
 public:
  using BCPlainPanel::BCPlainPanel;
  // Visibility is set here as well as counted, because the toggling callbacks look at it to choose
  // between Open and Close on the next press.
  void Open() override {
    ++m_iOpens;
    m_bVisible = 1;
  }
  void Close() override {
    ++m_iCloses;
    m_bVisible = 0;
  }
  void SetSelectedId(int id) override { m_iSelected = id; }
  void UpdateChatModeButtons() override { ++m_iModeUpdates; }
  void ChatSizeChanged() override { ++m_iSizeChanges; }
  void UpdateBalloonButtons() override { ++m_iBalloonUpdates; }
  // Joins the arguments into one string with bars between them, so a single comparison covers
  // kind, name, text and colour. The colour appears in decimal.
  void AddChatLine(int kind, const char* name, const char* text, uint32_t color) override {
    m_lines.push_back(std::to_string(kind) + "|" + name + "|" + text + "|" + std::to_string(color));
  }
  void AddSystemLine(const char* text, uint32_t color) override {
    m_lines.push_back(std::string("system|") + text + "|" + std::to_string(color));
  }
  void CloseInputBox2() override { ++m_iBoxCloses; }
  // The three closers append to one string, so the test sees their order as well as the fact that
  // they were called.
  void CloseShopSetup() override { m_boxes += "setup "; }
  void CloseRegisterBox() override { m_boxes += "register "; }
  void CloseBuyBox() override { m_boxes += "buy "; }
  void SetShopPrices(const void*) override { ++m_iPriceWrites; }
  // Keeps the address alone, without reading the message; the test checks that the same pointer
  // came through.
  void OnShopMessage(const void* message) override { m_pLastShopMessage = message; }

  int m_iOpens = 0, m_iCloses = 0, m_iSelected = -1, m_iModeUpdates = 0, m_iSizeChanges = 0;
  int m_iBalloonUpdates = 0, m_iBoxCloses = 0, m_iPriceWrites = 0;
  const void* m_pLastShopMessage = nullptr;
  std::string m_boxes;
  std::vector<std::string> m_lines;
};

class MenuBarCallbacksTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
      m_windows[i] = std::make_unique<RecordingPanel>(i);
      g_bcUI.SetPanel(i, m_windows[i].get());
    }
    static const int kTexts[] = {71, 72};
    InsertNumberedTexts(kTexts);
    g_bZoneActive = 1;  // system lines are kept only in a zone
    // Drains the lines earlier tests left in the global queue, so the later text checks see just
    // what this test produces.
    TakeSystemChatLines();
    // The chat flags are global and survive a test; resetting them gives the size cycle and the
    // whisper block a known start.
    g_chatWindowFlags = ChatWindowFlags{};
  }
  void TearDown() override {
    // The global UI must let go of the windows before the fixture destroys them.
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
    g_bZoneActive = 0;
    TempDirTest::TearDown();
  }
  RecordingPanel* W(int i) { return m_windows[i].get(); }
  std::unique_ptr<RecordingPanel> m_windows[PANEL_TABLE_SIZE];
};

// Assembles the value in an unsigned integer, where shifting is well defined, and converts to
// signed at the end. Bytes 03 00 00 00 give 3.
int32_t Le32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
  return int32_t(v);
}

TEST_F(MenuBarCallbacksTest, OptionToggleFlipsOffset52AndSavesTheFile) {
  // Gives the temporary directory an option folder, so that the callback's save has a place to go.
  WriteFile("img/inter/option/keep", "");
  g_clientOptions.SetDefaults();
  g_clientOptions.m_iForceAttackLock = 0;
  // A marker in another field: if the save wrote defaults or just the toggled value, the 3 at
  // offset 32 would be missing.
  g_clientOptions.m_iMusicLevel = 3;
  EXPECT_EQ(OnMinibarOptionToggle(0, 0, nullptr), 1);
  std::string file = ReadFile("img/inter/option/orun.opt");
  // The file is exactly as long as the record, so an offset in the structure is also an offset in
  // the file. The assertion stops the test before the byte reads below could run past a short
  // file.
  ASSERT_EQ(file.size(), sizeof(ClientOptions));
  EXPECT_EQ(Le32At(file, 52), 1);
  EXPECT_EQ(Le32At(file, 32), 3) << "the rest of the record is saved as it stands";
  EXPECT_EQ(OnMinibarOptionToggle(0, 0, nullptr), 1);
  // Two presses take the option from 0 to 1 and back to 0, and the file is written again on both.
  EXPECT_EQ(Le32At(ReadFile("img/inter/option/orun.opt"), 52), 0);
  EXPECT_EQ(g_clientOptions.m_iForceAttackLock, 0);
}

TEST_F(MenuBarCallbacksTest, WindowResetClosesAllButTheSixThroughClose) {
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) W(i)->m_bVisible = 1;
  // One window starts hidden, to separate closing what is shown from calling Close on everything.
  W(40)->m_bVisible = 0;
  CloseWindowsForReset();
  const int kept[] = {5, 6, 8, 9, 12, 14};
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    bool keep = std::find(std::begin(kept), std::end(kept), i) != std::end(kept);
    EXPECT_EQ(W(i)->m_bVisible, keep ? 1 : 0) << i;
    // Each shown window hears its Close; a hidden or kept one does not.
    EXPECT_EQ(W(i)->m_iCloses, keep || i == 40 ? 0 : 1) << i;
  }
}

TEST_F(MenuBarCallbacksTest, HelpAndEmoticonButtonsToggleTheirWindows) {
  struct Case {
    int32_t (*fn)(intptr_t, intptr_t, BCButton*);
    int window;
  } cases[] = {{OnHelpButton, 28}, {OnEmoticonButton, 29}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.fn(0, 0, nullptr), 1);
    EXPECT_EQ(W(c.window)->m_bVisible, 1) << c.window;
    EXPECT_EQ(c.fn(0, 0, nullptr), 1);
    EXPECT_EQ(W(c.window)->m_bVisible, 0) << c.window;
    EXPECT_EQ(W(c.window)->m_iOpens, 1);
    EXPECT_EQ(W(c.window)->m_iCloses, 1);
    // With the slot empty the button still returns 1, unlike the shop's close buttons, which
    // return 0 without their window.
    g_bcUI.SetPanel(c.window, nullptr);
    EXPECT_EQ(c.fn(0, 0, nullptr), 1) << "a missing window is no refusal";
  }
  // The help window opens in front.
  g_bcUI.SetPanel(28, W(28));
  OnHelpButton(0, 0, nullptr);
  EXPECT_EQ(g_bcUI.m_aiDepthOrder[0], 28);
}

TEST_F(MenuBarCallbacksTest, EmoticonCloseAndSelect) {
  W(29)->m_bVisible = 1;
  // The first argument carries the emoticon's id and reaches the window unchanged.
  EXPECT_EQ(SelectEmoticon(17, 0, nullptr), 1);
  EXPECT_EQ(W(29)->m_iSelected, 17);
  EXPECT_EQ(CloseEmoticonPanel(0, 0, nullptr), 1);
  EXPECT_EQ(W(29)->m_iCloses, 1);
  EXPECT_EQ(CloseEmoticonPanel(0, 0, nullptr), 1);
  EXPECT_EQ(W(29)->m_iCloses, 1) << "a hidden window is not closed again";
}

TEST_F(MenuBarCallbacksTest, TheKeysOfHelpEmoticonAndChatLeaveTheStandIn) {
  EXPECT_EQ(UIToggleKeyWindow(KEY_WINDOW_HELP), 1);
  EXPECT_EQ(W(28)->m_bVisible, 1);
  EXPECT_EQ(UIToggleKeyWindow(KEY_WINDOW_EMOTICON), 1);
  EXPECT_EQ(W(29)->m_bVisible, 1);
  // The chat window starts shown, so the first key press hides it and the second shows it again.
  W(8)->m_bVisible = 1;
  EXPECT_EQ(UIToggleKeyWindow(KEY_WINDOW_CHAT), 1);
  EXPECT_EQ(W(8)->m_bVisible, 0);
  EXPECT_EQ(UIToggleKeyWindow(KEY_WINDOW_CHAT), 1);
  EXPECT_EQ(W(8)->m_bVisible, 1);
  // The UI manager's toggles and the friend information, which without a
  // player opens nothing.
  UIToggleKeyWindow(KEY_WINDOW_SKILL);
  EXPECT_EQ(W(4)->m_bVisible, 1);
  // Returns 0 and leaves the window unopened, whereas the help, emoticon and chat keys above
  // return 1.
  EXPECT_EQ(UIToggleKeyWindow(KEY_WINDOW_FRIEND_INFO), 0);
  EXPECT_EQ(W(48)->m_iOpens, 0);
  EXPECT_EQ(UIToggleKeyWindow(KeyWindow(0)), 0) << "no key's window";
}

TEST_F(MenuBarCallbacksTest, ChatSizeCyclesAndModeFlips) {
  // Indexed by the size before the press: 0 goes to 1, 1 to 2, and 2 wraps to 0.
  const int32_t next[] = {1, 2, 0};
  for (int32_t from = 0; from < 3; ++from) {
    g_chatWindowFlags.iChatSize = from;
    EXPECT_EQ(OnChatSizeButton(0, 0, nullptr), 1);
    EXPECT_EQ(g_chatWindowFlags.iChatSize, next[from]) << from;
  }
  EXPECT_EQ(W(8)->m_iSizeChanges, 3);
  // A size outside the cycle stays as it is and is not pulled back into range, though the button
  // still returns 1.
  g_chatWindowFlags.iChatSize = 5;
  EXPECT_EQ(OnChatSizeButton(0, 0, nullptr), 1);
  EXPECT_EQ(g_chatWindowFlags.iChatSize, 5);
  EXPECT_EQ(W(8)->m_iSizeChanges, 3) << "an unknown size tells the window nothing";

  EXPECT_EQ(OnChatModeButton(0, 0, nullptr), 1);
  EXPECT_EQ(g_chatWindowFlags.bChatMode, 1);
  EXPECT_EQ(OnChatModeButton(0, 0, nullptr), 1);
  EXPECT_EQ(g_chatWindowFlags.bChatMode, 0);
  EXPECT_EQ(W(8)->m_iModeUpdates, 2);
}

TEST_F(MenuBarCallbacksTest, WhisperBlockSpeaksOnlyWhenItChanges) {
  EXPECT_EQ(OnWhisperBlockOff(0, 0, nullptr), 1);
  // Passing 0 here expects no line at all. The wrapper is needed because a fatal failure inside
  // the helper would end just the helper, not this test.
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
  EXPECT_EQ(OnWhisperBlockOn(0, 0, nullptr), 1);
  EXPECT_EQ(g_chatWindowFlags.bWhisperBlock, 1);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(72));
  EXPECT_EQ(OnWhisperBlockOn(0, 0, nullptr), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
  EXPECT_EQ(OnWhisperBlockOff(0, 0, nullptr), 1);
  EXPECT_EQ(g_chatWindowFlags.bWhisperBlock, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(71));
  // Four presses gave two changes, and the balloon buttons are refreshed for those two alone.
  EXPECT_EQ(W(8)->m_iBalloonUpdates, 2);
}

TEST_F(MenuBarCallbacksTest, LineForwardersPassTheLinesUnchanged) {
  ChatAddLine(3, "Ann", "hi", 0xFF83E2F0u);
  ChatAddLine2("notice", 0xFFF8E85Fu);
  // The colours are the same values in decimal: 0xFF83E2F0 is 4286833392 and 0xFFF8E85F is
  // 4294502495, so the top byte arrives intact.
  EXPECT_EQ(W(8)->m_lines, (std::vector<std::string>{"3|Ann|hi|4286833392", "system|notice|4294502495"}));
  g_bcUI.SetPanel(8, nullptr);
  ChatAddLine(3, "Ann", "lost", 0);  // no chat window: dropped
  ChatAddLine2("lost", 0);
  EXPECT_EQ(W(8)->m_lines.size(), 2u);

  BCOne2OneTalkPanel* bob = g_bcUI.m_talkWindows.FindOrOpen("Bob");
  ChatAddTalkLine("hello", "Bob");
  // No talk window exists for this name. The line is dropped and must not land in Bob's window,
  // whose count stays at 1.
  ChatAddTalkLine("hello", "Nobody");
  ASSERT_EQ(bob->m_pane.m_iCount, 1);
  EXPECT_STREQ(bob->m_pane.Line(0).szText, "hello");
  // Talk windows belong to the global UI, so this one is closed rather than left for the next
  // test.
  g_bcUI.CloseTalkWindow("Bob");
}

TEST_F(MenuBarCallbacksTest, PartyMinibarAndShopBoxButtons) {
  // The minibar's party button toggles the party window.
  EXPECT_EQ(OnMinibarPartyButton(0, 0, nullptr), 1);
  EXPECT_EQ(W(9)->m_bVisible, 1);
  EXPECT_EQ(OnMinibarPartyButton(0, 0, nullptr), 1);
  EXPECT_EQ(W(9)->m_bVisible, 0);
  EXPECT_EQ(OnTradeInputBox2Close(0, 0, nullptr), 1);
  EXPECT_EQ(W(2)->m_iBoxCloses, 1);
  EXPECT_EQ(OnShopSetupClose(0, 0, nullptr), 1);
  EXPECT_EQ(OnShopRegisterClose(0, 0, nullptr), 1);
  EXPECT_EQ(OnShopBuyClose(0, 0, nullptr), 1);
  EXPECT_EQ(W(30)->m_boxes, "setup register buy ");
  int message = 0;
  OnShopMessage(&message);
  EXPECT_EQ(W(30)->m_pLastShopMessage, &message);
  g_bcUI.SetPanel(30, nullptr);
  // Without the shop window these three return 0, while the party and trade buttons below return 1
  // with their windows gone.
  EXPECT_EQ(OnShopSetupClose(0, 0, nullptr), 0);
  EXPECT_EQ(OnShopRegisterClose(0, 0, nullptr), 0);
  EXPECT_EQ(OnShopBuyClose(0, 0, nullptr), 0);
  g_bcUI.SetPanel(9, nullptr);
  g_bcUI.SetPanel(2, nullptr);
  EXPECT_EQ(OnMinibarPartyButton(0, 0, nullptr), 1);
  EXPECT_EQ(OnTradeInputBox2Close(0, 0, nullptr), 1);

  // The friend and guild buttons go the way of their keys: the friend and
  // the guild information open for a guild member.
  BCVoUnit me;
  me.m_byGuildRank = 2;
  // The player is a local variable behind a global holder, so the holder is reset before the test
  // ends.
  g_bcMyUnit.Set(&me);
  OnMinibarFriendButton(0, 0, nullptr);
  EXPECT_EQ(W(48)->m_iOpens, 1);
  OnMinibarGuildButton(0, 0, nullptr);
  EXPECT_EQ(W(25)->m_iOpens, 1);
  g_bcMyUnit.Reset();
}

// The worker stores the counts under the shop lock and never touches the
// window; the main thread takes each set once.
TEST_F(MenuBarCallbacksTest, ShopPricesReachTheWindowThroughTheHandOff) {
  CreateUILocks();
  uint16_t counts[SHOP_PRICE_COUNT];
  // Counts run 1000, 1001 and so on. Being all different, they would show a swapped or shifted
  // entry in the comparison.
  for (int i = 0; i < SHOP_PRICE_COUNT; ++i) counts[i] = uint16_t(1000 + i);
  std::thread worker([&] { SetShopPrices(counts); });
  // Joining first makes the next checks certain: the set has been stored, yet the window has had
  // no price write.
  worker.join();
  EXPECT_EQ(W(30)->m_iPriceWrites, 0) << "the worker writes no row";
  uint16_t taken[SHOP_PRICE_COUNT] = {};
  ASSERT_EQ(TakeShopPrices(taken), 1);
  EXPECT_EQ(std::memcmp(taken, counts, sizeof counts), 0);
  EXPECT_EQ(TakeShopPrices(taken), 0) << "each set is taken once";
  g_bcUI.SetPanel(30, nullptr);
  SetShopPrices(counts);
  // A set that arrives with no shop window is discarded at once, so it cannot turn up later when a
  // window opens.
  EXPECT_EQ(TakeShopPrices(taken), 0) << "no window, nothing kept";
  DeleteUILocks();
}

// While the worker keeps storing sets, every set the main thread takes is
// whole: its ten counts come from one message.
TEST_F(MenuBarCallbacksTest, ATakenSetIsNeverTorn) {
  CreateUILocks();
  std::atomic<int> done{0};
  std::thread worker([&] {
    uint16_t counts[SHOP_PRICE_COUNT];
    for (int n = 1; n <= 2000; ++n) {
      // A whole set holds a single repeated number. If half of set 7 were mixed with half of set
      // 8, the entries would differ and be counted as torn.
      for (uint16_t& c : counts) c = uint16_t(n);
      SetShopPrices(counts);
    }
    done = 1;
  });
  int takes = 0, torn = 0;
  uint16_t taken[SHOP_PRICE_COUNT];
  for (;;) {
    // The flag is read before trying to take. If it was already set and the take then fails, no
    // set can be left. Read after a failed take, it could hide a last set stored in between, and
    // the loop would stop too early.
    const bool finished = done;
    if (TakeShopPrices(taken)) {
      ++takes;
      for (uint16_t c : taken) torn += c != taken[0] ? 1 : 0;
    } else if (finished) {
      break;
    }
  }
  worker.join();
  // Without at least one set taken, the zero for torn sets would prove nothing.
  EXPECT_GT(takes, 0);
  EXPECT_EQ(torn, 0);
  DeleteUILocks();
}

TEST_F(MenuBarCallbacksTest, GiftHandOffFillsAFreePopup) {
  CreateUILocks();
  // The popup slots are filled by the test, since the hand-off needs an existing hidden popup to
  // fill.
  for (auto& popup : g_bcUI.m_giftPanel) popup = std::make_unique<BCGiftPanelPanel>();
  // The first byte is 42 and the rest are zero, so the record can be recognised in the popup.
  uint8_t record[GIFT_RECORD_SIZE] = {42};
  std::thread worker([&] { HandOffGift(record, "a gift"); });
  worker.join();
  // The network thread only queues; the UI tick fills on the main thread.
  EXPECT_EQ(g_bcUI.m_giftPanel[0]->m_bVisible, 0);
  g_bcUI.FillQueuedGiftPopups();
  EXPECT_EQ(g_bcUI.m_giftPanel[0]->m_bVisible, 1);
  EXPECT_EQ(g_bcUI.m_giftPanel[0]->m_abyRecord[0], 42);
  EXPECT_STREQ(g_bcUI.m_giftPanel[0]->m_szText, "a gift");
  // The popups sit in the global UI and are released here, so later tests start without them.
  for (auto& popup : g_bcUI.m_giftPanel) popup.reset();
  DeleteUILocks();
}
}  // namespace

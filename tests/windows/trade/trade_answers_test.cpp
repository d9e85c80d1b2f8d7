// The market window's result list (window 79) and the other trade answers
// through the dispatcher: the row append's kind filter, scroll range, name
// cut and bound; message 404's pages; the own-listing batches; the private
// shop's mailbox and visitors; the cash trade and the consignment results;
// and the ammunition count box's cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "net/net_ui_event_list.h"
#include "support/error_logs.h"
#include "support/game_conn_capture.h"
#include "support/ui_manager_fixture.h"
#include "support/wire_builder.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/messages/net_drain_hooks_install.h"
#include "uimgr/ui.h"
#include "windows/inventory/bullet_count_cancel.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/own_listings_panel.h"
#include "windows/trade/pshop_mailbox.h"
#include "windows/trade/trade_msg_handlers.h"

namespace {

// SetUp selects value 3, so kind 4 is a listed kind whose rows the filter must still turn away.
BCDropDownItem g_kinds[] = {{1, 100, 0}, {3, 101, 0}, {4, 102, 0}, {-1, 0, 0}};

// Filling the whole record with one value lets a test recognise a row by whichever byte it reads:
// fill 10 gives 10 at byte 0 and at byte 105 alike.
MarketItemRecord Record(uint8_t fill) {
  MarketItemRecord r;
  std::memset(r.Bytes(), fill, sizeof r);
  return r;
}

// Frames the body, copies it into a writable buffer and dispatches it before returning. The buffer
// and the connection object end with the call, so the tests look for results in the window, the
// mailbox or the queues.
void Feed(uint16_t id, const std::string& body) {
  const std::string frame = WireBuilder().Bytes(body).Frame(id);
  std::vector<uint8_t> packet(frame.begin(), frame.end());
  BCVoMsgThread conn;
  DispatchServerPacket(&conn, packet.data(), int(packet.size()));
}

// Message 404's rows: each a non-zero byte, the record and a 17-byte name.
std::string SearchBody(int kind, int rows, const char* seller = "Seller") {
  // The kind travels as a single byte, so 0xFF goes out as is and comes back as -1 when read as
  // signed.
  std::string body(1, char(kind));
  for (int i = 0; i < rows; ++i) {
    body += '\1';
    const MarketItemRecord r = Record(uint8_t(i + 1));
    body.append(reinterpret_cast<const char*>(r.Bytes()), MARKET_ITEM_RECORD_SIZE);
    std::string name(seller);
    // Pads the name with zeros, or cuts it, to exactly its field; a wrong length would shift the
    // rows after it.
    name.resize(MARKET_NAME_SIZE, '\0');
    body += name;
  }
  // A zero where the next row's non-zero byte would stand ends the page.
  return body + '\0';
}

// A received name: the text, then zeros up to its 17 bytes.
struct Name17 {
  // strncpy zero-fills the rest of the field, but a text of 17 or more characters leaves no
  // terminator.
  explicit Name17(const char* text) { std::strncpy(sz, text, sizeof sz); }
  char sz[MARKET_NAME_SIZE];
};

// Gives each test an initialised UI with the market window set to kind 3, empty chat queues and a
// request count starting from zero. m_window points at the panel held by g_bcUI, so it must not be
// used once TearDown has released the UI.
class TradeAnswersTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    // The strings are built once and never changed afterwards, so the character pointers handed to
    // the text list below stay valid from one test to the next.
    static std::vector<std::string> texts;
    if (texts.empty())
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // Text n reads "Tn", so an expected line such as "T287" names the text id directly. Id 0 is
    // left out.
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
    RegisterTradeAnswerMsgHandlers(GetMsgHandlerTable());
    InitChatQueues();
    g_bZoneActive = 1;
    m_window = dynamic_cast<BCTradeConsignmentPanel*>(g_bcUI.GetPanel(CONSIGNMENT_PANEL_ID));
    ASSERT_NE(m_window, nullptr);
    m_window->m_kindList.AddItems(g_kinds);
    // The choice is made in the drop-down first and then taken over by the window; the other order
    // would sync the window before 3 was chosen.
    m_window->m_kindList.SelectByValue(3);
    m_window->SyncSelectedCategory();
    // Comes last, so a request made while the window was being set up is not charged to the test.
    ResetCalls();
  }
  void TearDown() override {
    g_bZoneActive = 0;
    g_bcUI.Release();
    InitChatQueues();
    UIManagerTest::TearDown();
  }
  // Walks from the newest line back and inserts each at the front, which yields oldest first.
  // Emptying the queues afterwards means the next call returns just the lines added since.
  static std::vector<std::string> TakeLines() {
    std::vector<std::string> lines;
    for (const ChatLine* l = g_bcSystemChatQueue.GetNewest(); l; l = l->pNext) lines.insert(lines.begin(), l->szText);
    InitChatQueues();
    return lines;
  }
  static std::vector<UIEvent> TakeUIEvents() {
    UIEvent events[UI_EVENT_QUEUE_SIZE];
    const int n = g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
    return std::vector<UIEvent>(events, events + n);
  }
  // The window's counter keeps running, so tests measure the difference from the base that
  // ResetCalls stored.
  int Requests() const { return m_window->m_iRequestCount - m_iRequestBase; }

  void ResetCalls() {
    if (m_window) m_iRequestBase = m_window->m_iRequestCount;
  }

  BCTradeConsignmentPanel* m_window = nullptr;
  int m_iRequestBase = 0;
};

TEST_F(TradeAnswersTest, OnlyRowsOfTheSelectedKindAreAppended) {
  const MarketItemRecord item = Record(7);
  // A scroll position well away from the start makes a change visible. The values compared later
  // are read after Ann's row went in, so they show that Bob's refused row left the scroll range
  // alone.
  m_window->m_listScroll.SetRange(40, 5);
  m_window->m_listScroll.m_iFirst = 12;
  // The temporary name lives until the end of this statement, long enough for the call; the check
  // on szName afterwards reads the row's own text.
  EXPECT_EQ(m_window->AppendListRow(3, &item, Name17("Ann").sz), 1);
  const int total = m_window->m_listScroll.m_iTotal, first = m_window->m_listScroll.m_iFirst,
            last = m_window->m_listScroll.m_iLast;
  EXPECT_EQ(m_window->AppendListRow(4, &item, Name17("Bob").sz), 0);
  ASSERT_EQ(m_window->GetRowCount(), 1);
  EXPECT_STREQ(m_window->m_rows[0]->szName, "Ann");
  EXPECT_EQ(std::memcmp(m_window->m_rows[0]->item.Bytes(), item.Bytes(), MARKET_ITEM_RECORD_SIZE), 0);
  EXPECT_EQ(m_window->m_listScroll.m_iTotal, total);
  EXPECT_EQ(m_window->m_listScroll.m_iFirst, first);
  EXPECT_EQ(m_window->m_listScroll.m_iLast, last);
  // Nothing selected (-1): a kind byte of 0xFF widened to -1 adds nothing.
  m_window->m_kindList.ClearItems();
  m_window->SyncSelectedCategory();
  // The kind asked for and the selected kind are both -1 here, so comparing them for equality
  // would let the row in; the count must stay at Ann's one row.
  EXPECT_EQ(m_window->AppendListRow(-1, &item, Name17("Cid").sz), 0);
  EXPECT_EQ(m_window->GetRowCount(), 1);
}

TEST_F(TradeAnswersTest, SevenRowsShowRowsZeroToFourOfSeven) {
  const MarketItemRecord item = Record(1);
  // Leftovers of a longer list: 50 rows, showing 30 to 34. After seven appends the range must
  // start again at 0 and end at 0 + 5 - 1 = 4.
  m_window->m_listScroll.SetRange(50, 5);
  m_window->m_listScroll.m_iFirst = 30;
  m_window->m_listScroll.m_iLast = 34;
  for (int i = 0; i < 7; ++i) ASSERT_EQ(m_window->AppendListRow(3, &item, Name17("Ann").sz), 1);
  EXPECT_EQ(m_window->m_listScroll.m_iTotal, 7);
  EXPECT_EQ(m_window->m_listScroll.m_iVisible, 5);
  EXPECT_EQ(m_window->m_listScroll.m_iFirst, 0);
  EXPECT_EQ(m_window->m_listScroll.m_iLast, 4);
}

TEST_F(TradeAnswersTest, ANameOfSeventeenBytesKeepsSixteenAndAZero) {
  const MarketItemRecord item = Record(1);
  // The field is full and has no terminator, so the copy has to be bounded by size. A to P fill
  // indexes 0 to 15, the zero takes index 16 and Q is dropped.
  const char name[MARKET_NAME_SIZE] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I',
                                       'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q'};
  ASSERT_EQ(m_window->AppendListRow(3, &item, name), 1);
  EXPECT_STREQ(m_window->m_rows[0]->szName, "ABCDEFGHIJKLMNOP");
}

TEST_F(TradeAnswersTest, SearchPagesAskForMoreOnlyAfterTwentyRows) {
  struct Case {
    int kind, rows;
    int added, asked;
  };
  // Asking for more depends on how many rows the message held, not on how many passed the filter:
  // twenty rows of kind 4 add none yet still ask once, while nineteen matching rows are added and
  // ask for nothing.
  const Case cases[] = {{3, 20, 20, 1}, {3, 19, 19, 0}, {4, 20, 0, 1}, {0xFF, 20, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.rows));
    m_window->ClearList();
    ResetCalls();
    // No case uses this value, so a kind left from an earlier round cannot pass for the one just
    // requested.
    m_window->m_iRequestedKind = -100;
    Feed(MSG_ANS_CONSIGNMENT_SEARCH, SearchBody(c.kind, c.rows, "Seller01"));
    EXPECT_EQ(m_window->GetRowCount(), c.added);
    EXPECT_EQ(Requests(), c.asked);
    if (c.asked) {
      // For 0xFF the cast gives -1, the signed value the request is expected to carry.
      EXPECT_EQ(m_window->m_iRequestedKind, int(int8_t(c.kind)));
    }
    if (c.added) {
      EXPECT_STREQ(m_window->m_rows[0]->szName, "Seller01");
    }
    if (c.added) {
      // Row i is filled with i + 1, so the last of 20 rows starts with 20, which checks the order
      // as well as the count.
      EXPECT_EQ(m_window->m_rows[c.added - 1]->item.Bytes()[0], c.added);
    }
  }
}

TEST_F(TradeAnswersTest, TheListStopsAtItsBoundWithOneLine) {
  testing::internal::CaptureStdout();
  const std::string page = SearchBody(3, CONSIGNMENT_PAGE_ROWS);
  // Stops one page short of the bound, at 249 pages; each is full and must ask for the next.
  for (int p = 0; p < CONSIGNMENT_MAX_ROWS / CONSIGNMENT_PAGE_ROWS - 1; ++p) Feed(MSG_ANS_CONSIGNMENT_SEARCH, page);
  EXPECT_EQ(Requests(), CONSIGNMENT_MAX_ROWS / CONSIGNMENT_PAGE_ROWS - 1);
  // Restarts the count so that the zero expected below covers the page that fills the list and the
  // two that find it full.
  ResetCalls();
  Feed(MSG_ANS_CONSIGNMENT_SEARCH, page);  // the 250th page fills the list
  Feed(MSG_ANS_CONSIGNMENT_SEARCH, page);
  Feed(MSG_ANS_CONSIGNMENT_SEARCH, page);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(m_window->GetRowCount(), CONSIGNMENT_MAX_ROWS);
  EXPECT_EQ(Requests(), 0);
  size_t lines = 0;
  // Counts the occurrences in the captured output; two whole pages are turned away, yet the line
  // may appear once only.
  for (size_t at = out.find("list full"); at != std::string::npos; at = out.find("list full", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << out;
}

TEST_F(TradeAnswersTest, SearchAndResultsForAMissingWindowAreConsumed) {
  BCPanel* saved = g_bcUI.GetPanel(CONSIGNMENT_PANEL_ID);
  // Empties just the manager's slot. The panel itself lives on, so m_window can still show
  // afterwards that no row reached it.
  g_bcUI.SetPanel(CONSIGNMENT_PANEL_ID, nullptr);
  Feed(MSG_ANS_CONSIGNMENT_SEARCH, SearchBody(3, 20));
  Feed(MSG_CONSIGNMENT_RESULT, WireBuilder().U8(0).U32(uint32_t(1)).U32(uint32_t(2)).U32(3).Body());
  g_bcUI.SetPanel(CONSIGNMENT_PANEL_ID, saved);
  EXPECT_EQ(m_window->GetRowCount(), 0);
  EXPECT_TRUE(TakeLines().empty());
  EXPECT_TRUE(TakeUIEvents().empty());
}

TEST_F(TradeAnswersTest, ConsignmentResultsShowTheirLineThenPostKind29) {
  const std::pair<int, const char*> cases[] = {{0, "T287"},   {13, "T1268"}, {15, "T1269"},
                                               {16, "T1269"}, {17, "T246"},  {99, "T1267"}};
  for (const auto& [code, line] : cases) {
    SCOPED_TRACE(code);
    // The -5 is sent as an unsigned 32-bit value and must come out of the event negative again.
    Feed(MSG_CONSIGNMENT_RESULT, WireBuilder().U8(uint8_t(code)).U32(uint32_t(-5)).U32(uint32_t(6)).U32(7).Body());
    EXPECT_EQ(TakeLines(), std::vector<std::string>{line});
    const std::vector<UIEvent> events = TakeUIEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, UI_EVENT_CONSIGNMENT_RESULT);
    EXPECT_EQ(events[0].a, -5);
    EXPECT_EQ(events[0].b, 6);
    EXPECT_EQ(events[0].c, 7);
    EXPECT_EQ(events[0].e, code);
  }
}

TEST_F(TradeAnswersTest, OwnListingsKeepTheirFirstTen) {
  std::string body;
  // Twelve rows exceed the list's ten places. The tenth is filled with 10, and reading its byte
  // 105 shows that more than the start of the record was copied.
  for (int i = 0; i < 12; ++i) {
    body += '\1';
    const MarketItemRecord r = Record(uint8_t(i + 1));
    body.append(reinterpret_cast<const char*>(r.Bytes()), MARKET_ITEM_RECORD_SIZE);
  }
  body += '\0';
  MarketItemRecord rows[OWN_LISTINGS_MAX];
  int count = -1;
  Feed(MSG_ANS_CONSIGNMENT_LIST, body);
  ASSERT_EQ(GetLastOwnListings(rows, &count), 1);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(rows[9].Bytes()[105], 10);
  // 402: flag 0 shows line 1275; two rows.
  std::string named = WireBuilder().U16(9).Body();
  // "Ann" and 14 zeros make up the 17-byte name; the flag byte follows it.
  named += std::string("Ann").append(MARKET_NAME_SIZE - 3, '\0');
  named += '\0';
  // Reuses the first two rows of the earlier body, each a marker byte and a record, filled with 1
  // and 2.
  named += body.substr(0, 2 * (1 + MARKET_ITEM_RECORD_SIZE));
  named += '\0';
  Feed(MSG_CONSIGNMENT_LIST_NAMED, named);
  ASSERT_EQ(GetLastOwnListings(rows, &count), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(rows[1].Bytes()[0], 2);
  // This place held 3 after the first message, so the zero shows that a shorter list leaves no old
  // rows behind it.
  EXPECT_EQ(rows[2].Bytes()[0], 0);
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"T1275"});
}

// Code 1 is complete in one byte and gives c = 0. Code 2 needs four more bytes for its value, so
// the third message, which lacks them, must post no event and the total stays at two.
TEST_F(TradeAnswersTest, CashTradeCodeOneReadsOneByte) {
  Feed(MSG_ANS_CASH_TRADE, WireBuilder().U8(1).Body());
  Feed(MSG_ANS_CASH_TRADE, WireBuilder().U8(2).U32(77).Body());
  Feed(MSG_ANS_CASH_TRADE, WireBuilder().U8(2).Body());  // short: nothing
  const std::vector<UIEvent> events = TakeUIEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, UI_EVENT_CASH_TRADE);
  EXPECT_EQ(events[0].a, 1);
  EXPECT_EQ(events[0].c, 0);
  EXPECT_EQ(events[1].a, 2);
  EXPECT_EQ(events[1].c, 77);
}

TEST_F(TradeAnswersTest, ShortShopAnswersLeaveTheirResultAtRest) {
  ResetPShopMailbox();
  // One byte short of the result byte plus the items; the view below is likewise 911 bytes instead
  // of 912, and the state message lacks its single byte.
  Feed(MSG_ANS_PSHOP_OPEN, std::string(1 + PSHOP_ITEMS_SIZE - 1, '\0'));
  Feed(MSG_ANS_PSHOP_VIEW, std::string(911, '\0'));
  Feed(MSG_ANS_PSHOP_STATE, "");
  EXPECT_EQ(LoadPShopResult(g_pshopMailbox.byOpenResult), PSHOP_NO_ANSWER);
  EXPECT_EQ(LoadPShopResult(g_pshopMailbox.enterReply.result), PSHOP_NO_ANSWER);
  EXPECT_EQ(LoadPShopResult(g_pshopMailbox.byCloseResult), PSHOP_NO_ANSWER);
  // The first byte is the result and the rest is item data, so the last item byte must read 5.
  std::string open(1 + PSHOP_ITEMS_SIZE, '\x05');
  open[0] = 0;
  Feed(MSG_ANS_PSHOP_OPEN, open);
  std::string view(912, '\x06');
  view[0] = 1;
  Feed(MSG_ANS_PSHOP_VIEW, view);
  Feed(MSG_ANS_PSHOP_STATE, std::string(1, '\x02'));
  EXPECT_EQ(LoadPShopResult(g_pshopMailbox.byOpenResult), 0);
  EXPECT_EQ(g_pshopMailbox.abyOpenItems[PSHOP_ITEMS_SIZE - 1], 5);
  EXPECT_EQ(LoadPShopResult(g_pshopMailbox.enterReply.result), 1);
  EXPECT_EQ(g_pshopMailbox.enterReply.abyItems[PSHOP_ITEMS_SIZE - 1], 6);
  // The message filled the title with 6, so a zero in its last place shows that the title is
  // terminated whatever arrives.
  EXPECT_EQ(g_pshopMailbox.enterReply.szTitle[PSHOP_TITLE_SIZE - 1], '\0');
  EXPECT_EQ(LoadPShopResult(g_pshopMailbox.byCloseResult), 2);
}

TEST_F(TradeAnswersTest, VisitorsKeepTheirFirstTwentyFour) {
  ASSERT_NE(g_csPrivateShop, nullptr);
  for (int n : {3, 30}) {
    SCOPED_TRACE(n);
    WireBuilder b;
    b.U8(uint8_t(n));
    for (int i = 0; i < n; ++i) b.U32(uint32_t(1000 + i));
    // Cleared in each round, so the 1 found below was set by this round's message.
    g_pshopMailbox.bVisitorsDirty = 0;
    Feed(MSG_TRADE_ITEM_LIST, b.Body());
    // Taken after the dispatch and released at the end of the round, so the next message is
    // handled without the test holding the lock.
    std::lock_guard<std::recursive_mutex> lock(*g_csPrivateShop);
    EXPECT_EQ(g_pshopMailbox.iVisitorCount, n < PSHOP_VISITOR_MAX ? n : PSHOP_VISITOR_MAX);
    EXPECT_EQ(g_pshopMailbox.bVisitorsDirty, 1);
    EXPECT_EQ(g_pshopMailbox.adwVisitorIds[2], 1002u);
    if (n > PSHOP_VISITOR_MAX) {
      // Ids count up from 1000, so index 23 holds 1023, the last one kept; 1024 to 1029 are
      // dropped.
      EXPECT_EQ(g_pshopMailbox.adwVisitorIds[23], 1023u);
    }
  }
}

TEST_F(TradeAnswersTest, SlotCountsReachTheShopWindowsRelay) {
  WireBuilder b;
  for (int i = 0; i < SHOP_PRICE_COUNT; ++i) b.U16(uint16_t(i * 3));
  uint16_t counts[SHOP_PRICE_COUNT] = {};
  // Takes whatever an earlier test may have left, so the 1 returned after the message stands for
  // new counts.
  TakeShopPrices(counts);
  Feed(MSG_PSHOP_SLOT_COUNTS, b.Body());
  ASSERT_EQ(TakeShopPrices(counts), 1);
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[1], 3);
  EXPECT_EQ(counts[9], 27);
}

TEST_F(TradeAnswersTest, ARegisteredListingAsksForTheOwnList) {
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  // The name has to be published before the message, because the request that follows carries it,
  // zero-padded, as its whole body.
  PublishPlayerUnitName("Ann");
  Feed(MSG_ANS_CONSIGNMENT_REGISTER, WireBuilder().U32(14).Body());
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"T1264"});
  Feed(MSG_ANS_CONSIGNMENT_REGISTER, WireBuilder().U32(0).Body());
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"T1232"});
  const SentPacket sent = capture.Next();
  EXPECT_EQ(sent.iMsgId, MSG_REQ_CONSIGNMENT_OWN_LIST);
  std::string name("Ann");
  name.resize(PUBLISHED_NAME_SIZE, '\0');
  EXPECT_EQ(sent.body, name);
  // The published name is global and would otherwise remain for later tests.
  PublishPlayerUnitName(nullptr);
  capture.Close();
}

// Sub-codes 5 and 3 of the trade state reach message box 0 through the
// UI requests: the OK-only notice of text 183, then that of text 48.
TEST_F(TradeAnswersTest, TradeNoticesShowTheirBoxOnMessageBoxZero) {
  const NetDrainHooks saved = g_netDrainHooks;
  InstallNetDrainHooks();
  ASSERT_EQ(g_bcNetUIEventList.Init(), 1);
  for (const auto& [sub, text] : {std::pair<int, const char*>{5, "T183"}, {3, "T48"}}) {
    SCOPED_TRACE(sub);
    Feed(MSG_P2P_TRADE, WireBuilder().U8(0).U8(uint8_t(sub)).Body());
    // Dispatching leaves the box as a queued request; it opens when the list is drained, so the
    // box is looked at after this call.
    g_bcNetUIEventList.Drain();
    BCMessageMenu* box = g_bcUI.GetMsgBox(0);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->m_aszLines[0], text);
    EXPECT_EQ(box->m_iType, MESSAGE_TYPE_OK);
    EXPECT_EQ(box->m_iState, MENU_STATE_OPEN);
    // Closes the box so that the open state seen in the next round comes from that round's
    // message.
    g_bcUI.CloseMsgBox();
  }
  g_bcNetUIEventList.Release();
  g_netDrainHooks = saved;
}

// The count box's cancel: the counter window (12) as the test's own.
class CountPanel : public BCPanel {
 public:
  CountPanel() : BCPanel(12) {}
  // Counts the call instead of closing anything, which lets the test see whether the cancel
  // reached the panel.
  void CloseCountBox() override { ++m_iCloses; }
  int m_iCloses = 0;
};

TEST_F(TradeAnswersTest, TheCountBoxCancelClosesOnlyAShownCounter) {
  CountPanel panel;
  BCPanel* saved = g_bcUI.GetPanel(12);
  g_bcUI.SetPanel(12, &panel);
  panel.m_bVisible = 0;
  EXPECT_EQ(OnBulletCountBoxCancel(0, 0, nullptr), 1);
  EXPECT_EQ(panel.m_iCloses, 0);
  panel.m_bVisible = 1;
  // The cancel returns 1 whether or not the counter is shown, so the close count is what separates
  // the two cases.
  EXPECT_EQ(OnBulletCountBoxCancel(5, 6, nullptr), 1);
  EXPECT_EQ(panel.m_iCloses, 1);
  // The panel is a local object, so the manager must get its former entry back before the test
  // returns and TearDown releases the UI.
  g_bcUI.SetPanel(12, saved);
}

}  // namespace

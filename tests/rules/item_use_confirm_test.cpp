// The count box before a special item is used: the row table, the families'
// checks and the requests, read at the peer.
#include "rules/item_use_confirm.h"

#include <climits>

#include "rules/tables/inv_bag.h"
#include "support/item_use_fixture.h"
#include "uimgr/ui.h"
#include "uimgr/ui_events.h"

namespace {
// Shared helpers for the count box, which is input box 23. A failed ASSERT inside Open returns
// from Open alone, so the calling test runs on after it.
class ItemUseConfirmTest : public ItemUseWorldTest {
 protected:
  // Opens the item's box and checks that OK and Enter both carry it.
  void Open(int itemId) {
    ASSERT_EQ(OpenItemUseConfirmBox(itemId), 1);
    // The return value above cannot prove that a box opened: it is 1 for an item without a row
    // too. The open flag settles it.
    ASSERT_EQ(g_bcUI.IsInputBox23Open(), 1);
  }
  // Expected wording for a text id: Text(816) is "text 816", which chat lines and the message box
  // are compared with.
  static std::string Text(int id) { return "text " + std::to_string(id); }
};
}  // namespace

// The On...Ok handlers get argument 0, while the Confirm... handlers get the item id. That id is
// how one group handler serves several items, such as ConfirmUseItemGroup48477 for 48477 and
// 49794.
TEST_F(ItemUseConfirmTest, RowTablePicksTheActionAndItsArgument) {
  struct Case {
    int itemId;
    UIButtonCallback action;
    intptr_t arg;
  } cases[] = {
      {48332, OnUseTimeItem48332Ok, 0},         {48390, ConfirmUseItem48390, 48390},
      {48391, ConfirmUseItem48391, 48391},      {48392, ConfirmUseItem48392, 48392},
      {48477, ConfirmUseItemGroup48477, 48477}, {49794, ConfirmUseItemGroup48477, 49794},
      {49286, ConfirmUseItem49286, 49286},      {49287, ConfirmUseItem49287, 49287},
      {49546, ConfirmUseItem49546, 49546},      {49591, OnUseTimeItem49591Ok, 0},
      {49795, OnUseCountItem49795Ok, 0},        {49796, OnUseCountItem49796Ok, 0},
      {49799, ConfirmUseItem49799, 49799},      {49970, ConfirmUseItem49970, 49970},
      {48375, ConfirmUseTimedItem, 48375},      {49563, ConfirmUseTimedItem, 49563},
      {49720, ConfirmUseTimedItem, 49720},      {49734, ConfirmUseTimedItem, 49734},
      {49460, ConfirmUseItemGroup49460, 49460}, {49463, ConfirmUseItemGroup49460, 49463},
      {49547, ConfirmUseItemGroup49547, 49547}, {49549, ConfirmUseItemGroup49547, 49549},
      {49983, ConfirmUseItemGroup49547, 49983}, {48393, ConfirmUseItemGroup48393, 48393},
      {48396, ConfirmUseItemGroup48393, 48396},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId);
    // Closes the previous row's box, so that the open flag checked in Open belongs to this item.
    g_bcUI.CloseNumberInputBox();
    Open(c.itemId);
    const BCMoneyInputBox& box = g_bcUI.m_inputBox[23];
    EXPECT_EQ(box.m_pfnOnOk, c.action);
    EXPECT_EQ(box.m_iOkArg1, c.arg);
    // -1 is neither 0 nor an item id, so an argument that was left unwritten would fail the check
    // below.
    intptr_t arg = -1;
    EXPECT_EQ(GetItemUseConfirmAction(c.itemId, &arg), c.action);
    EXPECT_EQ(arg, c.arg);
  }
  // An item in no row opens nothing.
  g_bcUI.CloseNumberInputBox();
  // Most of these ids sit right beside a row: 49459 and 49464 enclose the group 49460 to 49463,
  // 49550 follows 49549, and 48397 follows 48396.
  for (int id : {48333, 49459, 49464, 49550, 48397, 0}) {
    EXPECT_EQ(OpenItemUseConfirmBox(id), 1);
    EXPECT_EQ(g_bcUI.IsInputBox23Open(), 0) << id;
  }
}

// Each use of 49286 costs 200,000,000, so a count of 3 needs 600,000,000. One less is refused and
// the exact amount is enough.
TEST_F(ItemUseConfirmTest, FixedFeeWithCountThreeNeedsSixHundredMillion) {
  PutItems(MainBag(), 49286, 3);
  Open(49286);
  m_me.m_i64Money = 599999999;
  EXPECT_EQ(TypeCountAndOk("3"), 0);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(12)});
  EXPECT_EQ(OpenBoxText(), "");  // money: a chat line only
  EXPECT_EQ(g_bcUI.IsInputBox23Open(), 1);

  m_me.m_i64Money = 600000000;
  // The refused attempt left the box open, so the count can be confirmed again without another
  // Open.
  EXPECT_EQ(TypeCountAndOk("3"), 1);
  ExpectAction(Action(8029, 0, 3, 49286));
  EXPECT_EQ(g_bcUI.IsInputBox23Open(), 0);
  EXPECT_TRUE(TakeChatLines().empty());
}

TEST_F(ItemUseConfirmTest, TooFewItemsShowsTextInChatAndBox) {
  PutItems(MainBag(), 49799, 2);
  Open(49799);
  EXPECT_EQ(TypeCountAndOk("3"), 0);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(816)});
  EXPECT_EQ(OpenBoxText(), Text(816));
  EXPECT_EQ(g_bcUI.IsInputBox23Open(), 1);
  // Succeeds although the message box from the refusal is still showing: that box does not block
  // the count box. Holding exactly the typed count is enough.
  EXPECT_EQ(TypeCountAndOk("2"), 1);
  ExpectAction(Action(8029, 0, 2, 49799));
}

// Each counted unit stands for an hour: 2 x 3600 = 7200 s and 2 x 2,000,000,000 = 4,000,000,000.
// The rows miss the time by one second, miss the fee by one, and then meet both exactly. A time
// refusal shows its text in chat and box, a fee refusal in chat alone.
TEST_F(ItemUseConfirmTest, TimedItemCountTwoNeedsTwoHoursThenTheTableFee) {
  struct Case {
    int timeLeft;
    int64_t money;
    std::vector<std::string> lines;
    bool box;
    bool sent;
  } cases[] = {
      {7199, 4000000000LL, {Text(1797)}, true, false},
      {7200, 3999999999LL, {Text(12)}, false, false},
      {7200, 4000000000LL, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeLeft);
    // Starts each row with a fresh bag, so the item carries this row's time left and not the one
    // before.
    MainBag().Init(8, 18);
    PutItems(MainBag(), 48375, 1, 5, c.timeLeft);
    m_me.m_i64Money = c.money;
    // Without this the time refusal's text from the first row would still be read as the box text
    // of the later rows.
    g_bcUI.CloseMsgBox();
    Open(48375);
    EXPECT_EQ(TypeCountAndOk("2"), c.sent ? 1 : 0);
    EXPECT_EQ(TakeChatLines(), c.lines);
    EXPECT_EQ(OpenBoxText(), c.box ? Text(1797) : "");
    EXPECT_EQ(g_bcUI.IsInputBox23Open(), c.sent ? 0 : 1);
  }
  ExpectAction(Action(8029, 0, 2, 48375));
}

// With money at its maximum the fee cannot be the cause of a refusal. Unlike an item with too
// little time, a missing item or one with zero time gives no text at all.
TEST_F(ItemUseConfirmTest, TimedItemWithoutTimeOrItemStopsSilently) {
  m_me.m_i64Money = INT64_MAX;
  Open(48375);
  EXPECT_EQ(TypeCountAndOk("1"), 0);  // none held
  PutItems(MainBag(), 48375, 1, 0, 0);
  EXPECT_EQ(TypeCountAndOk("1"), 0);  // held with no time left
  EXPECT_TRUE(TakeChatLines().empty());
  EXPECT_EQ(OpenBoxText(), "");
  ExpectNothingSent();
}

TEST_F(ItemUseConfirmTest, TheFourKnownItemActions) {
  // 49591 with two hours needs 7200 s and 2,000,000,000; 48332 twice that fee.
  PutItems(MainBag(), 49591, 1, 0, 7200);
  // Slot 1 with 7199 s, one second short of the two hours asked for later. The items lie in
  // separate slots so that each keeps its own count and time.
  PutItems(MainBag(), 48332, 1, 1, 7199);
  PutItems(MainBag(), 49795, 2, 2);
  PutItems(MainBag(), 49796, 1, 4);
  m_me.m_i64Money = 1999999999;
  Open(49591);
  EXPECT_EQ(TypeCountAndOk("2"), 0);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(12)});
  m_me.m_i64Money = 2000000000;
  EXPECT_EQ(TypeCountAndOk("2"), 1);
  ExpectAction(Action(8029, 0, 2, 49591));

  Open(48332);
  // Time and money are both short here (4,000,000,000 would be needed), yet the time text comes
  // out: the time is checked before the fee.
  EXPECT_EQ(TypeCountAndOk("2"), 0);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(1738)});
  EXPECT_EQ(OpenBoxText(), Text(1738));
  // Index 1 is the slot 48332 was put in. With the time now sufficient, the same count gets as far
  // as the fee check.
  MainBag().m_piTimeValue[1] = 7200;
  EXPECT_EQ(TypeCountAndOk("2"), 0);  // 4,000,000,000 needed
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(12)});
  m_me.m_i64Money = 4000000000LL;
  EXPECT_EQ(TypeCountAndOk("2"), 1);
  ExpectAction(Action(8029, 0, 2, 48332));

  // 49591's own text.
  MainBag().m_piTimeValue[0] = 3599;
  Open(49591);
  // Slot 0 now holds one second less than an hour, so even a count of 1 is refused, with a
  // different text id from the one 48332 uses.
  EXPECT_EQ(TypeCountAndOk("1"), 0);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(1739)});

  Open(49795);
  EXPECT_EQ(TypeCountAndOk("3"), 0);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(816)});
  EXPECT_EQ(TypeCountAndOk("2"), 1);
  ExpectAction(Action(8029, 0, 2, 49795));
  Open(49796);
  EXPECT_EQ(TypeCountAndOk("1"), 1);
  ExpectAction(Action(8029, 0, 1, 49796));
}

TEST_F(ItemUseConfirmTest, NothingWithoutCountUnitOrPersistentData) {
  PutItems(MainBag(), 48390, 5);
  m_me.m_i64Money = INT64_MAX;
  Open(48390);
  // Zero, negative and empty counts are refused without a text, and the box stays open.
  for (const char* count : {"0", "-2", ""}) EXPECT_EQ(TypeCountAndOk(count), 0) << count;
  BSUnitPD* pd = m_me.m_unitPD;
  m_me.m_unitPD = nullptr;
  EXPECT_EQ(TypeCountAndOk("1"), 0);
  // Put back before the unit itself is removed, so that each refusal has a single cause.
  m_me.m_unitPD = pd;
  g_bcMyUnit.Reset();
  EXPECT_EQ(TypeCountAndOk("1"), 0);
  g_bcMyUnit.Set(&m_me);
  EXPECT_TRUE(TakeChatLines().empty());
  EXPECT_EQ(g_bcUI.IsInputBox23Open(), 1);
  ExpectNothingSent();
}

TEST_F(ItemUseConfirmTest, HugeCountsCannotWrapTheTimeOrTheFee) {
  // 10^16 hours: count x 3600 passes 64 bits; held at the top it asks for
  // more time than any item holds instead of wrapping below the time left.
  PutItems(MainBag(), 48375, 1, 0, INT_MAX);
  m_me.m_i64Money = INT64_MAX;
  Open(48375);
  // 10^16 x 3600 is 3.6 x 10^19. Wrapped to a signed 64-bit value it would be about -8.9 x 10^17,
  // which is below the time left and would pass the check.
  EXPECT_EQ(TypeCountAndOk("10000000000000000"), 0);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(1797)});
  // 596,523 hours fit the time left; the fee is the plain 64-bit product.
  m_me.m_i64Money = 596523LL * 2000000000LL - 1;
  // 596,523 x 3600 = 2,147,482,800, just under INT_MAX; one more hour would exceed it. The money
  // is one below the product of count and fee, so the fee text proves that the time check passed.
  EXPECT_EQ(TypeCountAndOk("596523"), 0);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(12)});
  ExpectNothingSent();
}

// The two getters are separate: the first six items share a note fee of 10,000,000,000, while the
// two notes, 48473 and 49722, have fees of their own there and a use fee of 1,000,000,000,000.
TEST_F(ItemUseConfirmTest, TableFeeAndMoneyNoteFees) {
  struct Fee {
    int itemId;
    int64_t use, note;
  } fees[] = {
      {48375, 2000000000LL, 10000000000LL},   {49734, 2000000000LL, 10000000000LL},
      {49547, 200000000LL, 10000000000LL},    {49983, 200000000LL, 10000000000LL},
      {49563, 3000000000LL, 10000000000LL},   {49720, 4000000000LL, 10000000000LL},
      {48473, 1000000000000LL, 1400000000LL}, {49722, 1000000000000LL, 200000000LL},
  };
  for (const Fee& f : fees) {
    EXPECT_EQ(GetItemUseFeePerUnit(f.itemId), f.use) << f.itemId;
    EXPECT_EQ(GetMoneyNoteExchangeFee(f.itemId), f.note) << f.itemId;
  }
  // 49548 is inside the group 49547 to 49549, so two uses cost 2 x 200,000,000.
  PutItems(MainBag(), 49548, 2);
  m_me.m_i64Money = 399999999;
  Open(49548);
  EXPECT_EQ(TypeCountAndOk("2"), 0);
  m_me.m_i64Money = 400000000;
  EXPECT_EQ(TypeCountAndOk("2"), 1);
  ExpectAction(Action(8029, 0, 2, 49548));
}

TEST_F(ItemUseConfirmTest, MoneyNoteExchangeUsedTwiceSends7067) {
  PutItems(MainBag(), 48473, 4);
  // Held in quantity, so that the refusal of 49000 at the end comes from its id and not from a
  // lack of items.
  PutItems(MainBag(), 49000, 4, 10);
  // The test opens the box itself with the exchange handler, and has to do so again because a
  // successful OK closes it.
  g_bcUI.OpenNumberInputBox(ConfirmMoneyNoteExchange, 48473, 0, BCUI::CloseNumberInputBoxCallback, 0, 0,
                            ConfirmMoneyNoteExchange, 48473, 0, 0);
  // Two notes cost 2 x 1,400,000,000 = 2,800,000,000, already more than a 32-bit int can hold.
  m_me.m_i64Money = 2799999999LL;
  EXPECT_EQ(TypeCountAndOk("2"), 0);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(12)});
  m_me.m_i64Money = 2800000000LL;
  EXPECT_EQ(TypeCountAndOk("2"), 1);
  EXPECT_EQ(g_bcUI.IsInputBox23Open(), 0);
  g_bcUI.OpenNumberInputBox(ConfirmMoneyNoteExchange, 48473, 0, BCUI::CloseNumberInputBoxCallback, 0, 0,
                            ConfirmMoneyNoteExchange, 48473, 0, 0);
  // The same exchange goes out again at once; a repeated request is not held back.
  EXPECT_EQ(TypeCountAndOk("2"), 1);
  ExpectAction(Action(7067, 48473, 2));
  ExpectAction(Action(7067, 48473, 2));
  // Only the two notes exchange.
  m_me.m_i64Money = INT64_MAX;
  EXPECT_EQ(ConfirmMoneyNoteExchange(49000, 0, nullptr), 0);
  ExpectNothingSent();
}

TEST_F(ItemUseConfirmTest, TheUseItemEventOpensTheCountBox) {
  g_bcUI.PostUIEventInt(UIE_USE_ITEM, 49970);
  g_bcUI.Update();
  // Looked at after Update, which has run the posted event by then.
  EXPECT_EQ(g_bcUI.IsInputBox23Open(), 1);
  EXPECT_EQ(g_bcUI.m_inputBox[23].m_pfnOnOk, &ConfirmUseItem49970);
  EXPECT_EQ(g_bcUI.m_inputBox[23].m_iOkArg1, 49970);
}

// The consignment market's data on the null device: the 106-byte listing
// record and its derived values, the request bodies and their checks, and
// window 79's listing list: next batches, reload, purchase results, the
// seven orders and the row copy.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/unit_cmd.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/unit_pd.h"
#include "support/game_conn_capture.h"
#include "support/ui_manager_fixture.h"
#include "support/wire_builder.h"
#include "ui/message_menu.h"
#include "ui/money_input_box.h"
#include "ui/text_input_mgr.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/market_requests.h"
#include "windows/trade/own_listings_panel.h"
#include "windows/trade/trade_msg_handlers.h"

namespace {

// Feeds the consignment market code with hand-built records and packets and checks the rows,
// requests and messages that result. Plain tests cover the record, the request bodies and the
// refusal order; the fixtures then build on each other, from the listing panel to the buy box to
// the register box. Server answers go through the real dispatcher by way of Feed, and outgoing
// packets are read back from a capture connection. Tests that expect silence send a known marker
// request and require it to be the next packet. The level table and the player name are global, so
// the fixture resets them around each test.
std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

// Writes the low width bytes of v, lowest first, and drops the rest: Le(0xABCD, 2) is CD AB.
// Negative numbers go in through an unsigned cast, which keeps their two's complement bytes.
std::string Le(uint64_t v, int width) {
  std::string s;
  for (int i = 0; i < width; ++i) s += char((v >> (8 * i)) & 0xFF);
  return s;
}

// Clears the record first, so a field that is not passed in is zero and does not vary between
// runs. By default all 10 listed pieces are available.
MarketItemRecord Listing(int64_t id, int32_t item, int64_t price, int32_t listed = 10, int16_t sold = 0) {
  MarketItemRecord r;
  r.Clear();
  r.listingId = id;
  r.itemId = item;
  r.unitPrice = price;
  r.listedCount = listed;
  r.soldCount = sold;
  return r;
}

// ---- the record ----

TEST(MarketItemRecordTest, WireBytesReadAsTheirFields) {
  std::string wire(MARKET_ITEM_RECORD_SIZE, '\0');
  // Overwrites exactly as many bytes as it inserts, so the string keeps its length and later
  // offsets stay correct.
  const auto put = [&wire](size_t at, uint64_t v, int width) { wire.replace(at, size_t(width), Le(v, width)); };
  put(0, 0x0102030405060708ull, 8);
  put(8, uint32_t(-7), 4);
  put(16, 777, 4);
  put(28, 0xBEEF, 2);
  put(30, 9, 1);
  put(31, uint64_t(-2), 8);
  put(39, 350, 2);
  put(41, 250, 2);
  put(43, 4, 1);
  // The options fill offsets 44 to 63, so these two writes mark the first and the last of the
  // twenty.
  wire[44] = 0x11;
  wire[63] = 0x22;
  put(64, 65535, 2);
  put(67, 1700000000, 4);
  put(75, 99999999999999ull, 8);
  put(83, 10, 4);
  put(87, uint16_t(-3), 2);
  put(89, 12, 2);
  put(97, 59, 2);
  put(103, uint16_t(-1), 2);
  MarketItemRecord r;
  std::memcpy(r.Bytes(), wire.data(), MARKET_ITEM_RECORD_SIZE);
  // The unary plus makes a temporary copy. EXPECT_EQ takes its arguments by reference, and wire
  // fields such as the 8-byte one at offset 31 are not aligned for that.
  EXPECT_EQ(+r.listingId, 0x0102030405060708ll);
  EXPECT_EQ(+r.itemId, -7);
  EXPECT_EQ(+r.creatureId, 777);
  EXPECT_EQ(+r.creatureLevel, 0xBEEF);
  EXPECT_EQ(r.grade, 9);
  EXPECT_EQ(+r.creatureExp, -2);
  EXPECT_EQ(+r.attackBonus, 350);
  EXPECT_EQ(+r.defenceBonus, 250);
  EXPECT_EQ(r.levelReduction, 4);
  EXPECT_EQ(r.options[0], 0x11);
  EXPECT_EQ(r.options[19], 0x22);
  EXPECT_EQ(+r.durabilityUsed, 65535);
  EXPECT_EQ(+r.expiryTime, 1700000000);
  EXPECT_EQ(+r.unitPrice, 99999999999999ll);
  EXPECT_EQ(+r.listedCount, 10);
  EXPECT_EQ(+r.registeredAt.year, -3);
  EXPECT_EQ(+r.registeredAt.month, 12);
  EXPECT_EQ(+r.registeredAt.second, 59);
  EXPECT_EQ(+r.soldCount, -1);
  // Available is listed minus sold with the sign kept: 10 - (-1) is 11.
  EXPECT_EQ(r.GetAvailableCount(), 11);
  // Comparing the whole record, not field by field, also covers the bytes between the fields
  // checked above.
  r.Clear();
  EXPECT_EQ(Bytes(r.Bytes(), MARKET_ITEM_RECORD_SIZE), std::string(MARKET_ITEM_RECORD_SIZE, '\0'));
}

// A bonus up to the limit is all base, and anything above it is extra. The combined extra is not a
// sum: 450 attack and 260 defence leave 150 and 60, and the result is 60. The attack extra is used
// when defence has none, as in 301/200. At 65535 the 16-bit field must be read unsigned to give
// 65235.
TEST(MarketItemRecordTest, BonusesSplitAtThreeHundredAndTwoHundred) {
  struct Case {
    uint16_t attack, defence;
    int attackBase, attackExtra, defenceBase, defenceExtra, extra;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 0},         {300, 200, 300, 0, 200, 0, 0},     {301, 200, 300, 1, 200, 0, 1},
      {300, 201, 300, 0, 200, 1, 1}, {450, 260, 300, 150, 200, 60, 60}, {65535, 0, 300, 65235, 0, 0, 65235},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.attack) + "/" + std::to_string(c.defence));
    MarketItemRecord r = Listing(1, 1, 1);
    r.attackBonus = c.attack;
    r.defenceBonus = c.defence;
    EXPECT_EQ(r.GetAttackBonusBase(), c.attackBase);
    EXPECT_EQ(r.GetAttackBonusExtra(), c.attackExtra);
    EXPECT_EQ(r.GetDefenceBonusBase(), c.defenceBase);
    EXPECT_EQ(r.GetDefenceBonusExtra(), c.defenceExtra);
    EXPECT_EQ(r.GetBonusExtra(), c.extra);
  }
}

TEST(MarketItemRecordTest, TheOptionBlockIsThreeCallerBytesThenTheTwentyOptions) {
  MarketItemRecord r = Listing(1, 1, 1);
  for (int i = 0; i < MARKET_OPTION_BYTES; ++i) r.options[i] = uint8_t(i + 1);
  uint8_t block[MARKET_OPTION_BLOCK_SIZE];
  // A recognisable fill shows that CopyOptions leaves the first three bytes to its caller.
  std::memset(block, 0xEE, sizeof block);
  r.CopyOptions(block);
  EXPECT_EQ(block[0], 0xEE);
  EXPECT_EQ(block[2], 0xEE);
  for (int i = 0; i < MARKET_OPTION_BYTES; ++i) EXPECT_EQ(block[3 + i], i + 1) << i;
  // The sum runs over all 23 bytes, including the three caller bytes: 714 + 210 = 924. Those three
  // must therefore be set before a block is summed. The maximum, 23 * 255 = 5865, no longer fits
  // in a byte.
  EXPECT_EQ(SumOptionBytes(block), 3 * 0xEE + 210);
  std::memset(block, 0xFF, sizeof block);
  EXPECT_EQ(SumOptionBytes(block), 5865);
}

TEST(MarketItemRecordTest, FourItemsShowNoAttackRange) {
  for (int id : {44285, 45064, 45135, 47558}) EXPECT_TRUE(IsNoAttackRangeItem(id)) << id;
  // The neighbours of the listed ids and a negated one show that the test matches exact values,
  // not a range.
  for (int id : {0, 44284, 44286, 45065, 47557, 47559, -44285}) EXPECT_FALSE(IsNoAttackRangeItem(id)) << id;
}

// ---- the unit actions' bodies ----

std::string CmdTail(const BSUnitCmd& cmd) {
  uint8_t packet[64] = {};
  MakeUnitCmdPacket(cmd, packet);
  // The 13 skipped bytes are a leading byte, the tick, the command code and the unit's server id,
  // which the Fill functions do not vary here. The remaining 24 bytes differ per command.
  return Bytes(packet + 4 + 13, UNIT_CMD_SIZE - 13);  // after the 4-byte header
}

TEST(MarketRequestTest, UnitActionBodiesPlaceTheirFields) {
  BSUnitCmd reg;
  FillConsignRegisterCmd(&reg, 7, 3, 1, 5, CONSIGN_MAX_PRICE);
  EXPECT_EQ(+reg.m_iCmdCode, UNIT_CMD_CONSIGN_REGISTER);
  // The explicit length 4 is needed because the literal contains a zero byte, at which a plain
  // conversion would stop.
  EXPECT_EQ(CmdTail(reg),
            std::string("\x07\x03\x01\x00", 4) + Le(5, 4) + Le(0, 4) + Le(99999999999999ull, 8) + std::string(4, '\0'));

  BSUnitCmd out;
  FillConsignWithdrawCmd(&out, 45008, 9, 0x123456789All);
  EXPECT_EQ(+out.m_iCmdCode, UNIT_CMD_CONSIGN_WITHDRAW);
  // Item id and count take four bytes each here, while the buy body packs them into two each. The
  // listing id sits where the register body has its price.
  EXPECT_EQ(CmdTail(out), Le(45008, 4) + Le(9, 4) + Le(0, 4) + Le(0x123456789Aull, 8) + std::string(4, '\0'));

  // Only the low 16 bits of the item id and of the count travel.
  BSUnitCmd buy;
  FillConsignBuyCmd(&buy, 0x1ABCD, 0x20003, -5, INT64_MAX);
  EXPECT_EQ(+buy.m_iCmdCode, UNIT_CMD_CONSIGN_BUY);
  // The unit price comes before the listing id. Both use all eight bytes, so -5 and the largest
  // value must arrive unchanged.
  EXPECT_EQ(CmdTail(buy),
            Le(0xABCD, 2) + Le(3, 2) + Le(uint64_t(-5), 8) + Le(uint64_t(INT64_MAX), 8) + std::string(4, '\0'));
}

// ---- the checks ----

TEST(MarketRequestTest, RegisterTextsRefuseInOrder) {
  // The count text is looked at before the price text, so two empty texts report the missing
  // count. A price of zero or below gets a message, while one above the 14-digit maximum, even one
  // too long for 64 bits, is refused without a text. A count of "0" passes this stage.
  struct Case {
    const char *count, *price;
    int result;
    int32_t outCount;
    int64_t outPrice;
  };
  const Case cases[] = {
      {"", "", TEXT_CONSIGN_NO_COUNT, 0, 0},
      {nullptr, "5", TEXT_CONSIGN_NO_COUNT, 0, 0},
      {"1", "", TEXT_CONSIGN_NO_PRICE, 0, 0},
      {"1", "0", TEXT_CONSIGN_BAD_PRICE, 0, 0},
      {"1", "-5", TEXT_CONSIGN_BAD_PRICE, 0, 0},
      {"1", "99999999999999", 0, 1, 99999999999999},
      {"1", "100000000000000", CONSIGN_REFUSE_SILENT, 0, 0},
      {"1", "99999999999999999999999", CONSIGN_REFUSE_SILENT, 0, 0},
      {"0", "10", 0, 0, 10},
      {"25", "300", 0, 25, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count ? c.count : "(null)") + "/" + c.price);
    ConsignRegisterInput in;
    // The marker values show that an accepted input writes both outputs. After a refusal the
    // outputs are not checked, so callers should not count on them.
    in.count = -99;
    in.price = -99;
    EXPECT_EQ(CheckConsignRegisterTexts(c.count, c.price, &in), c.result);
    if (c.result == 0) {
      EXPECT_EQ(in.count, c.outCount);
      EXPECT_EQ(in.price, c.outPrice);
    }
  }
}

TEST(MarketRequestTest, RegisterItemChecksStackingThenOwnership) {
  struct Case {
    int stackable, count, owned, result;
  };
  // An item that does not stack must be registered with a count of exactly 1, and that is checked
  // before ownership: 2 of 5 owned still reports the stacking text. For stackable items a count of
  // 0 passes, and the upper limit is the owned number.
  const Case cases[] = {
      {0, 1, 1, 0},
      {0, 2, 5, TEXT_CONSIGN_NOT_STACKABLE},
      {0, 0, 1, TEXT_CONSIGN_NOT_STACKABLE},
      {0, 1, 0, TEXT_CONSIGN_TOO_FEW},
      {1, 0, 0, 0},
      {1, 5, 5, 0},
      {1, 6, 5, TEXT_CONSIGN_TOO_FEW},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckConsignRegisterItem(c.stackable, c.count, c.owned), c.result)
        << c.stackable << " " << c.count << " " << c.owned;
}

// The order is count text, available count, money, then ownership: "11" of Ann's own 10 pieces
// reports too many. Owner names compare without regard to case but over their full length, so
// "ANN" is refused and "Anne" is not.
TEST(MarketRequestTest, PurchaseChecksRefuseInOrder) {
  struct Case {
    const char* count;
    int64_t price;
    int32_t listed;
    int16_t sold;
    int64_t money;
    const char* seller;
    int result;
  };
  // Limits are inclusive: 10 listed less 3 sold lets 7 be bought, and 4 * 250 may use up all 1000.
  // Twice INT64_MAX / 2 + 1 is one more than 64 bits can hold, which must read as too expensive
  // and not wrap to a small or negative total.
  const Case cases[] = {
      {"", 10, 10, 0, 1000, "Bob", TEXT_BUY_BAD_COUNT},
      {"0", 10, 10, 0, 1000, "Bob", TEXT_BUY_BAD_COUNT},
      {"-3", 10, 10, 0, 1000, "Bob", TEXT_BUY_BAD_COUNT},
      {"7", 10, 10, 3, 1000, "Bob", 0},  // the whole available count
      {"8", 10, 10, 3, 1000, "Bob", TEXT_BUY_TOO_MANY},
      {"1", 10, 10, 10, 1000, "Bob", TEXT_BUY_TOO_MANY},  // nothing left on sale
      {"1", 10, 5, 9, 1000, "Bob", TEXT_BUY_TOO_MANY},    // a negative available count
      {"4", 250, 10, 0, 1000, "Bob", 0},                  // exactly the player's money
      {"4", 251, 10, 0, 1000, "Bob", TEXT_BUY_NO_MONEY},
      {"2", INT64_MAX / 2 + 1, 10, 0, INT64_MAX, "Bob", TEXT_BUY_NO_MONEY},  // the total overflows
      {"3", INT64_MAX / 2, 10, 0, INT64_MAX, "Bob", TEXT_BUY_NO_MONEY},
      {"1", 10, 10, 0, 1000, "ann", TEXT_BUY_OWN_LISTING},
      {"1", 10, 10, 0, 1000, "ANN", TEXT_BUY_OWN_LISTING},
      {"1", 10, 10, 0, 1000, "Anne", 0},
      {"11", 10, 10, 0, 1000, "Ann", TEXT_BUY_TOO_MANY},  // count before ownership
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " x " + std::to_string(c.price) + " seller " + c.seller);
    const MarketItemRecord r = Listing(5, 45008, c.price, c.listed, c.sold);
    int32_t count = -1;
    EXPECT_EQ(CheckMarketPurchase(r, c.seller, c.count, c.money, "Ann", &count), c.result);
    if (c.result == 0) {
      EXPECT_EQ(count, std::stoi(c.count));
    }
  }
}

// ---- window 79's list ----

std::map<int, int> g_levels;
// Stands in for the panel's level lookup, so the sort tests need no item definitions. An unknown
// id is level 0, which puts it first in a rising level order.
int TestLevel(int itemId) {
  const auto it = g_levels.find(itemId);
  return it == g_levels.end() ? 0 : it->second;
}

// Builds a search answer: the category byte, then for each row a byte 1, the record and a seller
// name padded to its fixed width, and a closing 0 that says no row follows.
std::string PageBody(int category, const std::vector<MarketItemRecord>& rows) {
  std::string body(1, char(category));
  for (const MarketItemRecord& r : rows) {
    body += '\1';
    body += Bytes(r.Bytes(), MARKET_ITEM_RECORD_SIZE);
    body += std::string("Seller").append(MARKET_NAME_SIZE - 6, '\0');
  }
  return body + '\0';
}

// Wraps the body in a frame and dispatches it directly, so the handler has run by the time this
// returns. Work that the handler posts as a UI event still waits for Update.
void Feed(uint16_t id, const std::string& body) {
  const std::string frame = WireBuilder().Bytes(body).Frame(id);
  std::vector<uint8_t> packet(frame.begin(), frame.end());
  BCVoMsgThread conn;
  DispatchServerPacket(&conn, packet.data(), int(packet.size()));
}

// The expected page request: the player name padded with zeros to its fixed width, then the 8-byte
// cursor and one category byte.
std::string PageRequest(const char* name, int64_t cursor, int category) {
  std::string body(name);
  body.resize(PUBLISHED_NAME_SIZE, '\0');
  return body + Le(uint64_t(cursor), 8) + char(category);
}

class MarketListingsTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    static std::vector<std::string> texts;
    if (texts.empty())
      for (int id = 0; id < 2000; ++id) texts.push_back("T" + std::to_string(id));
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, texts[size_t(id)].c_str());
    RegisterTradeAnswerMsgHandlers(GetMsgHandlerTable());
    m_window = dynamic_cast<BCTradeConsignmentPanel*>(g_bcUI.GetPanel(CONSIGNMENT_PANEL_ID));
    ASSERT_NE(m_window, nullptr);
    // The lists must have their entries before SelectCategory can pick one by value.
    m_window->m_kindList.AddItems(g_aMarketCategoryItems);
    m_window->m_sortList.AddItems(g_aMarketSortItems);
    SelectCategory(3);
    m_window->m_pfnItemLevel = TestLevel;
    g_levels.clear();
  }
  // The published name and the current unit are cleared first, because derived fixtures point the
  // global at a unit that is a member of the test object and dies with it.
  void TearDown() override {
    PublishPlayerUnitName(nullptr);
    g_bcMyUnit.ClearUnit();
    m_capture.Close();
    g_bcUI.Release();
    UIManagerTest::TearDown();
  }
  // Changing the list selection does not update the panel by itself; the sync call makes
  // GetSelectedCategory follow. Existing rows stay where they are.
  void SelectCategory(int value) {
    m_window->m_kindList.SelectByValue(value);
    m_window->SyncSelectedCategory();
  }
  void OpenCapture() {
    ASSERT_EQ(m_capture.Open(), 1);
    // The page request goes out under this name, and without one it is not sent at all.
    PublishPlayerUnitName("Ann");
  }
  // A request that always goes out: the packet after every one expected
  // to send nothing.
  void ExpectNothingSentBefore() {
    // Cursor 1 with category 99 is a pair that the tests request nowhere else, so a stray packet
    // cannot be taken for the marker.
    RequestMarketPage(1, 99);
    const SentPacket marker = m_capture.Next();
    EXPECT_EQ(marker.iMsgId, MSG_REQ_CONSIGN_MARKET_PAGE);
    EXPECT_EQ(marker.body, PageRequest("Ann", 1, 99)) << "something was sent before the marker";
  }
  void Add(const MarketItemRecord& r, const char* seller = "Seller") {
    // Uses the category selected at that moment, since rows of another category are not accepted
    // into the list.
    ASSERT_EQ(m_window->AppendListRow(m_window->GetSelectedCategory(), &r, seller), 1);
  }
  std::vector<int64_t> Ids() {
    std::vector<int64_t> ids;
    for (const ConsignmentListRow* row : m_window->m_rows) ids.push_back(int64_t(row->item.listingId));
    return ids;
  }

  BCTradeConsignmentPanel* m_window = nullptr;
  GameConnCapture m_capture;
};

TEST_F(MarketListingsTest, ThePageRequestIsNameCursorAndCategory) {
  OpenCapture();
  RequestMarketPage(MARKET_FIRST_PAGE_CURSOR, 5);
  const SentPacket sent = m_capture.Next();
  EXPECT_EQ(sent.iMsgId, MSG_REQ_CONSIGN_MARKET_PAGE);
  ASSERT_EQ(sent.body.size(), size_t(MARKET_PAGE_REQUEST_SIZE));
  EXPECT_EQ(sent.body, PageRequest("Ann", 0x7FFFFFFFFFFFFFFFll, 5));
  // Without a player nothing goes out.
  PublishPlayerUnitName(nullptr);
  RequestMarketPage(MARKET_FIRST_PAGE_CURSOR, 5);
  PublishPlayerUnitName("Ann");
  ExpectNothingSentBefore();
}

// Twenty or more rows of the selected category mean that there may be more, so the panel asks
// again on its own. Nineteen rows or none end the chain, and a full batch of another category is
// dropped without a request.
TEST_F(MarketListingsTest, ABatchOfTwentyAsksOnFromTheLowestId) {
  OpenCapture();
  struct Case {
    int category, rows;
    bool asks;
  };
  // 3 is selected; the lowest id is not the last row's.
  const Case cases[] = {{3, 20, true}, {3, 19, false}, {4, 20, false}, {3, 25, true}, {3, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.rows));
    m_window->ClearList();
    std::vector<MarketItemRecord> rows;
    // Row 5 gets id 40 while the last of twenty has 981, so a cursor taken from the last row would
    // be told apart from the lowest id.
    for (int i = 0; i < c.rows; ++i) rows.push_back(Listing(i == 5 ? 40 : 1000 - i, 45008, 10));
    Feed(MSG_ANS_CONSIGNMENT_SEARCH, PageBody(c.category, rows));
    EXPECT_EQ(m_window->GetRowCount(), c.category == 3 ? c.rows : 0);
    if (c.asks) {
      const SentPacket sent = m_capture.Next();
      EXPECT_EQ(sent.iMsgId, MSG_REQ_CONSIGN_MARKET_PAGE);
      EXPECT_EQ(sent.body, PageRequest("Ann", 40, 3));
      EXPECT_EQ(m_window->GetLowestListingId(), 40);
    }
    // After a batch that asks, this also proves that the request was sent once.
    ExpectNothingSentBefore();
  }
}

TEST_F(MarketListingsTest, TheNextBatchIsNotAskedForAnEmptyListOrAnOldCategory) {
  OpenCapture();
  // An empty list reports the first-page cursor as its lowest id, yet RequestNextListings sends
  // nothing for it: that first request belongs to a reload.
  EXPECT_EQ(m_window->GetLowestListingId(), MARKET_FIRST_PAGE_CURSOR);
  m_window->RequestNextListings(3);
  Add(Listing(77, 1, 1));
  m_window->RequestNextListings(4);
  // The player changed category while the old category's batch was in flight.
  SelectCategory(5);
  m_window->RequestNextListings(3);
  ExpectNothingSentBefore();
  // Switching category through SelectCategory left row 77 in place, so once the requested category
  // matches the selected one, its id becomes the cursor.
  m_window->RequestNextListings(5);
  const SentPacket sent = m_capture.Next();
  EXPECT_EQ(sent.body, PageRequest("Ann", 77, 5));
}

TEST_F(MarketListingsTest, ACategoryChangeReloadsTheFirstPageOfTheNewCategory) {
  OpenCapture();
  for (int i = 0; i < 7; ++i) Add(Listing(100 + i, 1, 1));
  m_window->m_listScroll.SetFirst(2);
  m_window->m_bThumbDrag = 1;
  // A first argument of 0 means that the selection did not change, so rows, scroll position and
  // the drag must survive.
  OnMarketCategoryChanged(0, 0, &m_window->m_kindList);  // not changed: nothing
  EXPECT_EQ(m_window->GetRowCount(), 7);
  ExpectNothingSentBefore();
  // Selects without syncing, because the handler itself has to bring the panel to the new category
  // before it sends the request.
  m_window->m_kindList.SelectByValue(17);
  OnMarketCategoryChanged(1, 0, &m_window->m_kindList);
  EXPECT_EQ(m_window->GetRowCount(), 0);
  EXPECT_EQ(m_window->m_listScroll.m_iTotal, 0);
  EXPECT_EQ(m_window->m_listScroll.m_iFirst, 0);
  EXPECT_EQ(m_window->m_bThumbDrag, 0);
  EXPECT_EQ(m_window->GetSelectedCategory(), 17);
  const SentPacket sent = m_capture.Next();
  EXPECT_EQ(sent.body, PageRequest("Ann", MARKET_FIRST_PAGE_CURSOR, 17));
  // Rows of the old category arriving late are dropped.
  Feed(MSG_ANS_CONSIGNMENT_SEARCH, PageBody(3, {Listing(1, 1, 1)}));
  EXPECT_EQ(m_window->GetRowCount(), 0);
}

TEST_F(MarketListingsTest, PurchaseResultsUpdateOrRemoveTheirRow) {
  // Code 0 sets sold to listed minus remaining, so 3 left of 10 gives 7, and removes the row when
  // nothing is left. Codes 15 and 16 update the count and keep the row, even at 0 remaining. Code
  // 17 returns 0 and changes nothing. Codes 13 and 99 remove the row although 5 pieces are
  // reported as left.
  struct Case {
    int code, remaining;
    int result;
    int rowsLeft;  // of 3
    int16_t sold;  // the row's sold count when it stays
  };
  const Case cases[] = {
      {0, 3, 1, 3, 7},   {0, 0, 1, 2, 0},  {0, -1, 1, 2, 0}, {13, 5, 1, 2, 0},
      {15, 0, 1, 3, 10}, {16, 4, 1, 3, 6}, {17, 0, 0, 3, 2}, {99, 5, 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.remaining));
    m_window->ClearList();
    Add(Listing(1, 1, 1));
    Add(Listing(-2, 1, 1, 10, 2));  // a negative id: the unsigned key of the event
    Add(Listing(3, 1, 1));
    // A scrolled list with an active thumb drag shows the side effect of a removal: the scroll
    // returns to the top and the drag ends. An update in place leaves the drag alone.
    m_window->m_listScroll.SetFirst(1);
    m_window->m_bThumbDrag = 1;
    EXPECT_EQ(m_window->ApplyPurchaseResult(uint64_t(int64_t(-2)), c.remaining, c.code), c.result);
    ASSERT_EQ(m_window->GetRowCount(), c.rowsLeft);
    if (c.rowsLeft == 3) {
      EXPECT_EQ(+m_window->m_rows[1]->item.soldCount, c.sold);
      EXPECT_EQ(m_window->m_bThumbDrag, 1);
    } else {
      EXPECT_EQ(Ids(), (std::vector<int64_t>{1, 3}));
      EXPECT_EQ(m_window->m_listScroll.m_iTotal, 2);
      EXPECT_EQ(m_window->m_listScroll.m_iFirst, 0);
      EXPECT_EQ(m_window->m_bThumbDrag, 0);
    }
  }
  // An id not in the list changes nothing.
  m_window->ClearList();
  Add(Listing(1, 1, 1));
  // The return value is still 1, so it does not tell whether a row was found.
  EXPECT_EQ(m_window->ApplyPurchaseResult(55, 0, 0), 1);
  EXPECT_EQ(m_window->GetRowCount(), 1);
}

TEST_F(MarketListingsTest, UIEvent29ReachesThePurchaseResultFromTheWire) {
  Add(Listing(0x100000005ll, 1, 1, 10));
  Add(Listing(6, 1, 1, 10));
  g_bZoneActive = 1;
  // The listing id travels as two 32-bit halves, low first: 5 and 1 make 0x100000005. Dropping the
  // high half would miss the row. The last field is the remaining count, so 3 of 10 becomes 7
  // sold.
  Feed(MSG_CONSIGNMENT_RESULT, WireBuilder().U8(0).U32(5).U32(1).U32(3).Body());
  Feed(MSG_CONSIGNMENT_RESULT, WireBuilder().U8(0).U32(6).U32(0).U32(0).Body());
  // The results wait as UI events until this call, so the rows can be checked only after it.
  g_bcUI.Update();
  // Reset before the assertion below, which would leave the test early and hand the active flag on
  // to the next one.
  g_bZoneActive = 0;
  ASSERT_EQ(m_window->GetRowCount(), 1);
  EXPECT_EQ(+m_window->m_rows[0]->item.listingId, 0x100000005ll);
  EXPECT_EQ(+m_window->m_rows[0]->item.soldCount, 7);
  EXPECT_EQ(m_window->m_rows[0]->item.GetAvailableCount(), 3);
}

// The index counts from the first visible row: scrolled to 3, visible row 2 is list index 5, with
// id 15 and seller "S5".
TEST_F(MarketListingsTest, CopyListingAtReadsTheVisibleRow) {
  for (int i = 0; i < 8; ++i) Add(Listing(10 + i, 100 + i, 1), ("S" + std::to_string(i)).c_str());
  m_window->m_listScroll.SetFirst(3);
  MarketItemRecord out;
  char seller[MARKET_NAME_SIZE] = "untouched";
  out.Clear();
  m_window->CopyListingAt(2, &out, seller);
  EXPECT_EQ(+out.listingId, 15);
  EXPECT_STREQ(seller, "S5");
  // Visible 5 is index 8, just past the eight rows, and -4 is index -1. Visible -1 would land on
  // the existing index 2 but is refused as well. In each case neither output is written.
  for (int visible : {5, -1, -4}) {
    SCOPED_TRACE(visible);
    MarketItemRecord none;
    none.Clear();
    char name[MARKET_NAME_SIZE] = "untouched";
    m_window->CopyListingAt(visible, &none, name);
    EXPECT_EQ(+none.itemId, 0);
    EXPECT_STREQ(name, "untouched");
  }
}

// 397 and 402 hand over at most ten entries and never read past the body.
TEST_F(MarketListingsTest, OwnListBatchesStopAtTenAndAtTheBodysEnd) {
  // Eleven entries hand over ten. Cutting 50 bytes from three unterminated entries leaves the
  // third one partial, and a partial record is dropped while the two whole ones are kept. A body
  // that ends without its closing 0 is accepted.
  struct Case {
    const char* what;
    int entries;
    bool endMarker;
    size_t cut;  // bytes taken off the end of the body
    int handed;
  };
  const Case cases[] = {
      {"ten", 10, true, 0, 10},          {"eleven", 11, true, 0, 10},          {"no end marker", 3, false, 0, 3},
      {"a cut record", 3, false, 50, 2}, {"a cut marker run", 0, false, 0, 0}, {"empty", 0, true, 0, 0},
  };
  // Message 402 puts a 16-bit number, a padded name and a byte 1 in front of the same list that
  // 397 sends alone.
  const std::string named = WireBuilder().U16(9).Body() + std::string("Ann").append(MARKET_NAME_SIZE - 3, '\0') + '\1';
  for (const Case& c : cases) {
    for (const bool with402 : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (with402 ? " (402)" : " (397)"));
      std::string body;
      for (int i = 0; i < c.entries; ++i) {
        MarketItemRecord r = Listing(100 + i, 45008, 10);
        body += '\1';
        body += Bytes(r.Bytes(), MARKET_ITEM_RECORD_SIZE);
      }
      if (c.endMarker) body += '\0';
      body.resize(body.size() - c.cut);
      MarketItemRecord rows[OWN_LISTINGS_MAX];
      // Starts at -1 so that a batch without entries must really store 0; the call reports 1 for
      // those too.
      int count = -1;
      Feed(with402 ? MSG_CONSIGNMENT_LIST_NAMED : MSG_ANS_CONSIGNMENT_LIST, (with402 ? named : "") + body);
      ASSERT_EQ(GetLastOwnListings(rows, &count), 1);
      EXPECT_EQ(count, c.handed);
      for (int i = 0; i < c.handed; ++i) EXPECT_EQ(+rows[i].listingId, 100 + i) << i;
    }
  }
}

// ---- the seven orders ----

struct SortRow {
  // Holds just the fields the orders compare. The fill value goes into all 20 option bytes, so a
  // fill of 2 gives an option sum of 40.
  int64_t id;
  int32_t item;
  int64_t price;
  MarketTimeStamp at;
  uint16_t attack, defence;
  uint8_t reduction;
  int optionFill;
};

MarketItemRecord FromSortRow(const SortRow& s) {
  MarketItemRecord r = Listing(s.id, s.item, s.price);
  r.registeredAt = s.at;
  r.attackBonus = s.attack;
  r.defenceBonus = s.defence;
  r.levelReduction = s.reduction;
  std::memset(r.options, s.optionFill, sizeof r.options);
  return r;
}

TEST_F(MarketListingsTest, SevenOrdersWithTheirTieBreaks) {
  g_levels = {{500, 30}, {501, 10}, {502, 20}};  // 503 has no definition: level 0
  // The early stamp has larger day and time fields than the late one, so the month has to decide
  // before them. The third stamp repeats the second to create ties.
  const MarketTimeStamp early{2026, 1, 30, 23, 59, 59}, late{2026, 2, 1, 0, 0, 0}, same{2026, 2, 1, 0, 0, 0};
  // Arrival order is the id order.
  const std::vector<SortRow> rows = {
      {1, 500, 100, early, 300, 200, 1, 1}, {2, 501, 100, late, 100, 100, 5, 2}, {3, 502, 50, same, 300, 200, 2, 1},
      {4, 503, 100, early, 0, 0, 0, 0},     {5, 501, 200, late, 50, 0, 0, 9},    {6, 500, 100, same, 400, 100, 1, 2},
  };
  struct Case {
    int sort, category;
    std::vector<int64_t> ids;
  };
  // Order 0 traced: id 3 costs 50 and leads, ids 1, 2, 4 and 6 cost 100, and id 5 costs 200.
  // Within the 100s the levels are 0 for id 4, 10 for id 2 and 30 for ids 1 and 6, which share an
  // item and keep arrival order. Order 1 reverses the price alone; the tie-breaks still rise.
  const Case cases[] = {
      // price up; level up (the undefined 503 is level 0); item up; then arrival
      {0, 3, {3, 4, 2, 1, 6, 5}},
      {1, 3, {5, 4, 2, 1, 6, 3}},
      // registration, later first; equal stamps keep arrival order
      {2, 3, {2, 3, 5, 6, 1, 4}},
      {3, 3, {1, 4, 2, 3, 5, 6}},
      // level up; item up; price up
      {4, 3, {4, 2, 5, 3, 1, 6}},
      // option sum down; price down; item up
      {5, 3, {5, 6, 2, 1, 3, 4}},
      // attack + defence down; level reduction down; price down; item up
      {6, 3, {3, 1, 6, 2, 5, 4}},
      // 5 and 6 outside categories 0..8 order by price, higher first
      {5, 9, {5, 4, 2, 1, 6, 3}},
      {6, 21, {5, 4, 2, 1, 6, 3}},
      {5, 8, {5, 6, 2, 1, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("sort " + std::to_string(c.sort) + " category " + std::to_string(c.category));
    // The category is selected before the rows are added, because Add files them under the
    // selected one and orders 5 and 6 depend on it.
    SelectCategory(c.category);
    m_window->ClearList();
    for (const SortRow& s : rows) Add(FromSortRow(s));
    m_window->m_sortList.SelectByValue(c.sort);
    m_window->SortListings();
    EXPECT_EQ(Ids(), c.ids);
    // Every row is kept and a second pass changes nothing.
    m_window->SortListings();
    EXPECT_EQ(Ids(), c.ids);
  }
}

TEST_F(MarketListingsTest, NoSortSelectedKeepsArrivalOrder) {
  for (int i = 0; i < 5; ++i) Add(Listing(10 - i, 1, i));
  m_window->m_sortList.ClearItems();
  m_window->SortListings();
  EXPECT_EQ(Ids(), (std::vector<int64_t>{10, 9, 8, 7, 6}));
  // Without a selected order no row comes before another, so the comparison treats all of them as
  // equal.
  EXPECT_FALSE(m_window->CompareMarketListings(m_window->m_rows[0], m_window->m_rows[1]));
}

// ---- the buy box ----

int g_yesCalls = 0;
// Counts how often the question's yes is run. The refusal test expects 0, since a refused buy must
// not reach it.
int32_t CountYes(intptr_t, intptr_t, BCButton*) { return ++g_yesCalls; }

// Adds a player unit named Ann with 1000 money and a buy box outside the UI manager. The global
// holds a pointer to m_me, so later changes to that member, such as the bag set up by the derived
// fixture, are seen by the code under test.
class MarketBuyBoxTest : public MarketListingsTest {
 protected:
  void SetUp() override {
    MarketListingsTest::SetUp();
    std::strcpy(m_me.m_szNickName, "Ann");
    m_me.m_iServerId = 4242;
    m_me.m_i64Money = 1000;
    g_bcMyUnit.Set(&m_me);
    // OpenWith types the count into this input, so it has to exist before the box is used.
    m_box.m_pInput1 = new TextInputMgr(16, 0, 0, nullptr, nullptr, nullptr);
    g_yesCalls = 0;
  }
  void OpenWith(const MarketItemRecord& r, const char* seller, const char* count) {
    m_box.OpenWithMarketItem(&r, seller);
    m_box.m_pInput1->SetText(count);
  }
  // Returns the first line of message box 0, or an empty string when there is no open box, so "no
  // message" can be compared like any text.
  std::string BoxText() {
    BCMessageMenu* box = g_bcUI.GetMsgBox(0);
    if (box == nullptr || box->m_iState != MENU_STATE_OPEN) return "";
    return box->m_aszLines[0];
  }

  BCVoUnit m_me;
  BCMoneyInputBox m_box;
};

TEST_F(MarketBuyBoxTest, TheBuyButtonRefusesWithItsTextAndEnterRefusesSilently) {
  OpenCapture();
  ASSERT_NE(g_bcUI.GetMsgBox(0), nullptr);
  struct Case {
    const char* count;
    int64_t price;
    const char* seller;
    const char* text;
  };
  // The money cases multiply out: 5 * 201 is 1005, just above the player's 1000, and 2 * INT64_MAX
  // would overflow. "aNN" is the player's own name in another case.
  const Case cases[] = {
      {"", 10, "Bob", "T283"},  {"0", 10, "Bob", "T283"},       {"11", 10, "Bob", "T284"},
      {"5", 201, "Bob", "T12"}, {"2", INT64_MAX, "Bob", "T12"}, {"1", 10, "aNN", "T1266"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " " + c.seller);
    // Closes the message of the previous case, so the text read below belongs to this one.
    g_bcUI.CloseMsgBox();
    OpenWith(Listing(9, 45008, c.price), c.seller, c.count);
    EXPECT_EQ(OnMarketBuyConfirm(&m_box, CountYes), 0);
    EXPECT_EQ(BoxText(), c.text);
    g_bcUI.CloseMsgBox();
    // The sending function repeats the checks by itself and does not depend on the button having
    // run them. It refuses without a message and leaves the box open.
    EXPECT_EQ(SendMarketPurchase(&m_box), 0);
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(m_box.m_bOpen, 1);
  }
  EXPECT_EQ(g_yesCalls, 0);
  ExpectNothingSentBefore();
}

TEST_F(MarketBuyBoxTest, AnAcceptedBuyAsksThenSendsAndCloses) {
  OpenCapture();
  g_iServerTick = 77;
  // Both limits are met exactly: 5 pieces are left of 10, and 5 * 200 equals the player's 1000.
  // The item id has a bit above the low 16 to show that it is cut on the wire.
  OpenWith(Listing(0x1122334455ll, 0x2B0D0, 200, 10, 5), "Bob", "5");  // exactly the money
  EXPECT_EQ(OnMarketBuyConfirm(&m_box, CountYes), 1);
  // The button only asks; the packet leaves in SendMarketPurchase, which also closes the box and
  // the question.
  EXPECT_EQ(BoxText(), "T1277");
  EXPECT_EQ(SendMarketPurchase(&m_box), 1);
  EXPECT_EQ(m_box.m_bOpen, 0);
  EXPECT_EQ(BoxText(), "");
  const SentPacket sent = m_capture.Next();
  EXPECT_EQ(sent.iMsgId, MSG_REQ_UNIT_CMD);
  // The full body: a zero byte, the tick, the command, the player's server id, item and count in
  // two bytes each, unit price, listing id and four zero bytes.
  EXPECT_EQ(sent.body, std::string(1, '\0') + Le(77, 4) + Le(UNIT_CMD_CONSIGN_BUY, 4) + Le(4242, 4) + Le(0xB0D0, 2) +
                           Le(5, 2) + Le(200, 8) + Le(0x1122334455ull, 8) + std::string(4, '\0'));
  g_iServerTick = 0;
  // Without a player unit nothing is checked or sent.
  g_bcMyUnit.ClearUnit();
  OpenWith(Listing(1, 1, 1), "Bob", "1");
  EXPECT_EQ(OnMarketBuyConfirm(&m_box, CountYes), 0);
  EXPECT_EQ(SendMarketPurchase(&m_box), 0);
  EXPECT_EQ(BoxText(), "");
  PublishPlayerUnitName("Ann");  // the unit's going cleared it; the marker needs it
  ExpectNothingSentBefore();
}

TEST_F(MarketBuyBoxTest, WithdrawAndRegisterSendTheirBodies) {
  OpenCapture();
  EXPECT_EQ(SendConsignWithdraw(-1, 0, 0), 0);  // the row holds no listing
  ExpectNothingSentBefore();
  EXPECT_EQ(SendConsignWithdraw(0x7700000001ll, 45008, 4), 1);
  SentPacket sent = m_capture.Next();
  EXPECT_EQ(sent.iMsgId, MSG_REQ_UNIT_CMD);
  // The first five bytes, the zero byte and the tick, are skipped so that the comparison does not
  // depend on the tick's value.
  EXPECT_EQ(sent.body.substr(5), Le(UNIT_CMD_CONSIGN_WITHDRAW, 4) + Le(4242, 4) + Le(45008, 4) + Le(4, 4) + Le(0, 4) +
                                     Le(0x7700000001ull, 8) + std::string(4, '\0'));
  EXPECT_EQ(SendConsignRegisterCmd(2, 4, 1, 3, CONSIGN_MAX_PRICE), 1);
  sent = m_capture.Next();
  EXPECT_EQ(sent.body.substr(5), Le(UNIT_CMD_CONSIGN_REGISTER, 4) + Le(4242, 4) + std::string("\x02\x04\x01\x00", 4) +
                                     Le(3, 4) + Le(0, 4) + Le(99999999999999ull, 8) + std::string(4, '\0'));
}

// The UI manager's box 21 takes the own-listings window's register role:
// Enter sends the register request of the item at the cell the box
// remembers, its register button asks text 1276 first, a refusal keeps the
// box open and its cancel closes it.
class MarketRegisterBoxTest : public MarketBuyBoxTest {
 protected:
  void SetUp() override {
    MarketBuyBoxTest::SetUp();
    m_me.m_unitPD = new BSUnitPD;
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    m_def = new BCEquipmentDef(nullptr, kItem);
    // The definition has to be valid and stackable, since a non-stackable item would refuse a
    // count of 2. It covers one cell, so its anchor is its own cell.
    m_def->m_bValid = 1;
    m_def->m_iStackable = 1;
    m_def->m_byCellWidth = m_def->m_byCellHeight = 1;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(m_def, kItem), 1);
    // Three of the item at column 2, row 4 of the main bag.
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    // Cells are numbered row by row, so row 4, column 2 is four full rows plus 2.
    const int cell = 2 + 4 * bag.m_iColumns;
    // The bag keeps an item in three parallel arrays: the cell's definition and anchor, its
    // occupancy, and its count. All three must agree for the item to be found with 3 pieces.
    bag.m_pItemCells[cell].defId = uint16_t(kItem);
    bag.m_pItemCells[cell].anchor = uint16_t(cell);
    bag.m_pOccupancy[cell].occupied = 1;
    bag.m_pOccupancy[cell].anchor = cell;
    bag.m_piCount[cell] = 3;
  }
  void TearDown() override {
    // The definition is taken out of the global manager while the fixture still exists, so later
    // tests do not find this item.
    g_bcVoDefMgr.RemoveDef(m_def);
    MarketBuyBoxTest::TearDown();
  }
  BCMoneyInputBox& Box21() { return g_bcUI.m_inputBox[MARKET_REGISTER_BOX]; }
  void Open(const char* price, const char* count) {
    // Names the cell that SetUp filled, column 2 and row 4. The box keeps the position and looks
    // the item up there when it is confirmed.
    g_bcUI.OpenInputBox21(2, 4, 0);
    ASSERT_NE(Box21().m_pInput1, nullptr);
    ASSERT_NE(Box21().m_pInput2, nullptr);
    // The first input is the price and the second the count, the reverse of the order in which
    // CheckConsignRegisterTexts takes them.
    Box21().m_pInput1->SetText(price);
    Box21().m_pInput2->SetText(count);
  }
  static constexpr int kItem = 45008;
  BCEquipmentDef* m_def = nullptr;
};

TEST_F(MarketRegisterBoxTest, TheRegisterButtonAsksAndItsYesSendsAndCloses) {
  OpenCapture();
  g_iServerTick = 77;
  // A failed ASSERT inside Open leaves just that helper; this wrapper stops the test as well.
  ASSERT_NO_FATAL_FAILURE(Open("500", "2"));
  EXPECT_EQ(AskMarketRegister(0, 0, nullptr), 1);
  EXPECT_EQ(BoxText(), "T1276");
  EXPECT_EQ(g_bcUI.IsInputBox21Open(), 1);
  // The question's yes.
  EXPECT_EQ(ConfirmMarketRegister(0, 0, nullptr), 1);
  EXPECT_EQ(g_bcUI.IsInputBox21Open(), 0);
  EXPECT_EQ(BoxText(), "");
  const SentPacket sent = m_capture.Next();
  EXPECT_EQ(sent.iMsgId, MSG_REQ_UNIT_CMD);
  // The cell travels as its column and row bytes, 2 and 4, followed by two zero bytes, the count
  // 2, four zero bytes and the price 500.
  EXPECT_EQ(sent.body, std::string(1, '\0') + Le(77, 4) + Le(UNIT_CMD_CONSIGN_REGISTER, 4) + Le(4242, 4) +
                           std::string("\x02\x04\x00\x00", 4) + Le(2, 4) + Le(0, 4) + Le(500, 8) +
                           std::string(4, '\0'));
  g_iServerTick = 0;
}

TEST_F(MarketRegisterBoxTest, RefusalsKeepTheBoxOpenAndCancelClosesIt) {
  OpenCapture();
  struct Case {
    const char* price;
    const char* count;
    // Count 4 is one more than the 3 pieces in the bag and is the one refusal that needs the item;
    // the other three come from the texts. Here the confirming call shows its refusal text, unlike
    // SendMarketPurchase.
    const char* text;
  } cases[] = {{"500", "", "T265"}, {"", "2", "T266"}, {"0", "2", "T429"}, {"500", "4", "T268"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.price) + "/" + c.count);
    ASSERT_NO_FATAL_FAILURE(Open(c.price, c.count));
    EXPECT_EQ(ConfirmMarketRegister(0, 0, nullptr), 0);
    EXPECT_EQ(BoxText(), c.text);
    EXPECT_EQ(g_bcUI.IsInputBox21Open(), 1);
    g_bcUI.CloseMsgBox();
  }
  ExpectNothingSentBefore();
  EXPECT_EQ(CloseMarketRegisterBox(0, 0, nullptr), 1);
  EXPECT_EQ(g_bcUI.IsInputBox21Open(), 0);
}

}  // namespace

// ---- sorted on change ----

TEST_F(MarketListingsTest, TheDrawnOrderFollowsEveryChangeOfTheRowsOrTheOrder) {
  // Each change is made after a first drawing pass has sorted the rows, and the next pass has to
  // notice it without being told to sort.
  struct Case {
    const char* name;
    std::function<void(BCTradeConsignmentPanel&)> change;
    std::vector<int64_t> ids;  // the order the next drawing pass shows
  };
  // Prices 30, 10, 20 for ids 1, 2, 3; items 501, 500, 502 at levels 10, 30, 20.
  const Case cases[] = {
      {"nothing", [](BCTradeConsignmentPanel&) {}, {2, 3, 1}},
      {"a row arriving", [this](BCTradeConsignmentPanel&) { Add(Listing(4, 500, 15)); }, {2, 4, 3, 1}},
      {"the sort list", [](BCTradeConsignmentPanel& w) { w.m_sortList.SelectByValue(1); }, {1, 3, 2}},
      {"the level order", [](BCTradeConsignmentPanel& w) { w.m_sortList.SelectByValue(4); }, {1, 3, 2}},
      {"a sale that removes a row",
       [](BCTradeConsignmentPanel& w) {
         w.m_sortList.SelectByValue(4);
         // Sorting by level here gives 1, 3, 2 before the sale removes id 3. Going back to price
         // order must then sort the two remaining rows again.
         w.SortListingsIfChanged();
         w.ApplyPurchaseResult(3, 0, MARKET_BUY_OK);
         w.m_sortList.SelectByValue(0);
       },
       {2, 1}},
      {"the category leaving orders 5 and 6",
       [](BCTradeConsignmentPanel& w) {
         // Id 2 (shown first) has the largest option sum: order 5 takes it first.
         std::memset(w.m_rows[0]->item.options, 3, sizeof w.m_rows[0]->item.options);
         // Filling id 2's options with 3 gives it a sum of 60 against zeros, so order 5 moves it
         // to the front before the category changes.
         w.m_sortList.SelectByValue(5);
         w.SortListingsIfChanged();
         EXPECT_EQ(int64_t(w.m_rows[0]->item.listingId), 2);
         // Category 9 orders 5 by price, higher first; the rows stay.
         w.m_kindList.SelectByValue(9);
         // The selected order stays 5 and no row changes; the category alone switches the
         // comparison to price, giving 30, 20, 10.
         w.SyncSelectedCategory();
       },
       {1, 3, 2}},
      {"the level source",
       [](BCTradeConsignmentPanel& w) {
         w.m_sortList.SelectByValue(4);
         w.SortListingsIfChanged();
         // The new source turns the levels round: items 502, 501 and 500 become 98, 99 and 100.
         // Replacing the function must count as a change even though rows, order and category are
         // the same.
         w.m_pfnItemLevel = [](int item) { return 600 - item; };
       },
       {3, 1, 2}},
      {"the list emptied and filled again",
       [this](BCTradeConsignmentPanel& w) {
         // The list goes from three rows to none to two before the next pass, which must sort the
         // new rows by price: 80 before 90.
         w.ClearList();
         Add(Listing(7, 500, 90));
         Add(Listing(8, 500, 80));
       },
       {8, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases may leave another category, order or level source behind, so each of them is
    // put back before the rows are added.
    SelectCategory(3);
    m_window->ClearList();
    g_levels = {{500, 30}, {501, 10}, {502, 20}};
    m_window->m_pfnItemLevel = TestLevel;
    m_window->m_sortList.SelectByValue(0);
    Add(Listing(1, 501, 30));
    Add(Listing(2, 500, 10));
    Add(Listing(3, 502, 20));
    // Drawing is what triggers the sort here: prices 30, 10, 20 for ids 1, 2, 3 become 2, 3, 1.
    m_window->DrawListingRows(0);
    ASSERT_EQ(Ids(), (std::vector<int64_t>{2, 3, 1}));
    c.change(*m_window);
    m_window->DrawListingRows(0);
    EXPECT_EQ(Ids(), c.ids);
    // A pass with nothing changed keeps the order.
    m_window->DrawListingRows(0);
    EXPECT_EQ(Ids(), c.ids);
  }
}

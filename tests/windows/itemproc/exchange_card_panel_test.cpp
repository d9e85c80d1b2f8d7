// The card exchange window (22) on the null device: the 41 recipes of every
// edition in every slot order through the change button, the left drop that
// never holds more copies than the bag, the right-click placement and
// emptying, the request 57 with its guard, and the answers of the mailbox.
#include "windows/itemproc/exchange_card_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "item_window_place.h"
#include "one_request_capture.h"
#include "support/game_conn_capture.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui_layout.h"

namespace {
// Checks the card exchange from the click to the answer, with a captured connection and numbered
// texts. Cards are put in the bag, clicks copy references to them into four input slots, and
// g_bcUI.RequestExchangeCard reports the first thing that fails: no card at all, no recipe for
// g_iNationCode, or too few cards in the bag. A set that passes is sent and stays in the slots
// until Poll finds an answer in g_eventExchangeResult and empties them.
constexpr uint16_t kMarker = 4444;
constexpr int kLeft = 100, kTop = 20;
constexpr int kCard = 48016, kCardB = 48017, kCardC = 48018, kCardD = 48019;
constexpr int kNotCard = 40300;

std::string T(int id) { return "text " + std::to_string(id); }

class ExchangeCardTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kTexts[] = {54, 55, 159, 160, 163, 168, 247, 816};
    InsertNumberedTexts(kTexts);
    // The stored layout block: bag cells from (5, 4) by 26 pixels.
    PlaceItemWindow(m_panel, kLeft, kTop);
    m_panel.Layout(0);
    // RequestExchangeCard takes no panel argument and reaches the slots through this registration,
    // so it has to come before the first request. TearDown removes the pointer before the fixture
    // and its panel are destroyed.
    g_bcUI.SetPanel(EXCHANGE_CARD_PANEL_ID, &m_panel);
    ASSERT_EQ(m_conn.Open(), 1);
    for (int id : {kCard, kCardB, kCardC, kCardD}) Card(id, 5);
    Card(48021, 9);
    Card(kNotCard, 4);
    g_eventExchangeResult.iValue = PANEL_RESULT_NONE;
  }
  void TearDown() override {
    m_conn.Close();
    g_bcUI.SetPanel(EXCHANGE_CARD_PANEL_ID, nullptr);
    ItemRequestWorld::TearDown();
  }
  void Card(int id, int itemClass) {
    Def(id, {.itemClass = itemClass, .stackable = 1});
    auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
    ASSERT_NE(def, nullptr);
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
  }
  // The item goes in twice, through Put and into m_mainBag, with one cell number for both so that
  // they agree. The ASSERT fails if the bag does not accept the item there.
  void PutAt(int id, int cell, int count = 1) {
    Put(id, cell, {.count = count});
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell), 1);
  }
  // Cells count row by row, eight to a row: cell 30 is column 30 % 8 = 6 of row 30 / 8 = 3. The
  // extra 3 pixels put the point inside the cell rather than on its edge.
  int CellX(int cell) const { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 3; }
  int CellY(int cell) const { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 3; }
  int SlotX(int i) const { return m_panel.m_rcInputSlots[i].left + 2; }
  int SlotY(int i) const { return m_panel.m_rcInputSlots[i].top + 2; }
  void Drop(int cell, int slot) {
    m_panel.OnLButtonUp(CellX(cell), CellY(cell));
    m_panel.OnLButtonUp(SlotX(slot), SlotY(slot));
  }
  // Item ids in slot order, with 0 for an empty slot, so one comparison also shows that the other
  // slots stayed untouched.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(m_panel.m_inputSlots[i].iItemId);
    return ids;
  }
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }

  BCExchangeCardPanel m_panel;
  GameConnCapture m_conn;
};

// The recipes: the four places (0 empty) and the reward of nations 0 and 2,
// 1, 3 and 4 (0: the edition has no such row).
struct Recipe {
  // The order written here carries no meaning, because the test sorts each set and runs through
  // its permutations.
  std::array<int, 4> ids;
  // The tests use a reward only as zero or not zero. {48019, 48018} for example is a recipe for
  // nations 0, 2 and 4 but not for 1 and 3, whose columns hold 0.
  std::array<int, 4> reward;
};
const Recipe kRecipes[] = {
    {{48027, 0, 0, 0}, {48357, 0, 0, 0}},
    {{48026, 48026, 0, 0}, {48356, 0, 0, 0}},
    {{48025, 48025, 48025, 0}, {48355, 0, 0, 0}},
    {{48024, 48024, 0, 0}, {49599, 0, 0, 49599}},
    {{48023, 0, 0, 0}, {49135, 49135, 49135, 49135}},
    {{48022, 0, 0, 0}, {49134, 49134, 49134, 49134}},
    {{48021, 48021, 0, 0}, {49454, 0, 49454, 49454}},
    {{48021, 0, 0, 0}, {49109, 0, 49059, 49109}},
    {{48020, 48020, 0, 0}, {49593, 0, 0, 49593}},
    {{48020, 0, 0, 0}, {49059, 0, 49099, 49059}},
    {{48019, 48019, 0, 0}, {49099, 49099, 49104, 49099}},
    {{48019, 48018, 0, 0}, {49882, 0, 0, 49882}},
    {{48019, 0, 0, 0}, {49010, 0, 49103, 49010}},
    {{48018, 48018, 0, 0}, {48089, 48089, 48089, 48089}},
    {{48018, 48017, 0, 0}, {49162, 0, 48029, 49162}},
    {{48018, 0, 0, 0}, {49136, 49136, 49136, 49136}},
    {{48017, 48017, 0, 0}, {48088, 0, 48033, 48088}},
    {{48017, 48017, 48017, 0}, {49017, 0, 49003, 49017}},
    {{48017, 0, 0, 0}, {49003, 49003, 49162, 49003}},
    {{48016, 48017, 0, 0}, {49265, 49265, 49265, 49265}},
    {{48016, 48016, 48016, 48016}, {49149, 49149, 49149, 49149}},
    {{48016, 48016, 48016, 0}, {49150, 49150, 48031, 49150}},
    {{48016, 48016, 0, 0}, {49009, 0, 49150, 49009}},
    {{48016, 0, 0, 0}, {49058, 49058, 49058, 49058}},
    {{48015, 48015, 48015, 0}, {49110, 49110, 49110, 49110}},
    {{48015, 48015, 0, 0}, {49057, 49057, 49057, 49057}},
    {{48015, 0, 0, 0}, {48091, 48091, 48091, 48091}},
    {{48046, 48046, 48046, 48046}, {49556, 49556, 49556, 49556}},
    {{48049, 0, 0, 0}, {48049, 48049, 48049, 48049}},
    {{48070, 0, 0, 0}, {48070, 48070, 48070, 48070}},
    {{48071, 0, 0, 0}, {48071, 48071, 48071, 48071}},
    {{48072, 0, 0, 0}, {48072, 48072, 48072, 48072}},
    {{48073, 0, 0, 0}, {48073, 48073, 48073, 48073}},
    {{49064, 49068, 49071, 49081}, {49064, 49064, 49064, 49064}},
    {{49069, 49080, 49085, 49088}, {49069, 49069, 49069, 49069}},
    {{49061, 49065, 49079, 49083}, {49061, 49061, 49061, 49061}},
    {{49060, 49073, 49078, 49082}, {49060, 49060, 49060, 49060}},
    {{49067, 49072, 49074, 49091}, {49067, 49067, 49067, 49067}},
    {{49062, 49063, 49066, 49075}, {49062, 49062, 49062, 49062}},
    {{49070, 49076, 49086, 49087}, {49070, 49070, 49070, 49070}},
    {{49077, 49084, 49089, 49090}, {49077, 49077, 49077, 49077}},
};

// With an empty bag a matched set ends at the bag check (line 816), an
// unmatched one at the recipe check (box 168); nothing is ever sent.
TEST_F(ExchangeCardTest, EveryRecipeOfEveryEditionInEverySlotOrder) {
  static_assert(sizeof kRecipes / sizeof kRecipes[0] == 41);
  struct Edition {
    int nation;
    int column;
  } editions[] = {{0, 0}, {2, 0}, {1, 1}, {3, 2}, {4, 3}};
  m_panel.OpenWith(0);
  ASSERT_EQ(m_panel.m_bVisible, 1);
  int orders = 0;
  for (const Edition& e : editions) {
    g_iNationCode = e.nation;
    for (size_t r = 0; r < sizeof kRecipes / sizeof kRecipes[0]; ++r) {
      std::array<int, 4> set = kRecipes[r].ids;
      // std::next_permutation visits every distinct order only when it starts from the sorted one.
      // Three equal cards and an empty slot give 4 orders, four different cards give 24.
      std::sort(set.begin(), set.end());
      do {
        SCOPED_TRACE("nation " + std::to_string(e.nation) + " row " + std::to_string(r) + " order " +
                     std::to_string(set[0]) + "," + std::to_string(set[1]) + "," + std::to_string(set[2]) + "," +
                     std::to_string(set[3]));
        for (int i = 0; i < 4; ++i) m_panel.m_inputSlots[i] = {set[i], 0, i, 0};
        g_bcUI.RequestExchangeCard();
        const bool matched = kRecipes[r].reward[e.column] != 0;
        EXPECT_EQ(TakeSystemChatLines(), matched ? std::vector<std::string>{T(816)} : std::vector<std::string>{});
        EXPECT_EQ(TakeBox(), matched ? "" : "box:" + T(168));
        ++orders;
      } while (std::next_permutation(set.begin(), set.end()));
    }
  }
  // 41 recipes for 5 nations make 205 runs with a single order each; more than that shows the
  // permutation loop really moved on.
  EXPECT_GT(orders, 41 * 5);
  // Checked once for the whole loop. The clock never moves in it, so a refused request must not
  // start the one-second guard, or later sets would go unreported.
  EXPECT_EQ(TakeSent().iMsgId, -1);
  // Sets that are no recipe: a recipe card with another card, and one card
  // of a four-card set.
  g_iNationCode = 0;
  // A set has to match as a whole: three 48016 are a recipe, but with 48017 in the fourth slot
  // they are not.
  const std::array<int, 4> others[] = {{48027, 48026, 0, 0}, {49064, 0, 0, 0}, {48016, 48016, 48016, 48017}};
  for (const auto& set : others) {
    for (int i = 0; i < 4; ++i) m_panel.m_inputSlots[i] = {set[i], 0, i, 0};
    g_bcUI.RequestExchangeCard();
    EXPECT_EQ(TakeBox(), "box:" + T(168));
  }
  m_panel.ResetSlots();
  g_bcUI.RequestExchangeCard();
  EXPECT_EQ(TakeBox(), "box:" + T(163)) << "no card at all";
}

TEST_F(ExchangeCardTest, PicksOnlyCards) {
  PutAt(kCard, 0);
  PutAt(48021, 1);
  PutAt(kNotCard, 2);
  m_panel.OpenWith(0);
  m_panel.OnLButtonUp(CellX(2), CellY(2));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0) << "class 4 is no card";
  m_panel.OnLButtonUp(CellX(1), CellY(1));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 48021) << "class 9 is";
  m_panel.OnLButtonUp(CellX(0), CellY(0));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kCard);
  // Dropped outside the slots it stays picked.
  m_panel.OnLButtonUp(kLeft + 600, kTop + 5);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kCard);
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

TEST_F(ExchangeCardTest, LeftDropsNeverHoldMoreThanTheBag) {
  PutAt(kCardB, 0);    // one card
  PutAt(kCard, 1, 3);  // a stack of three
  m_panel.OpenWith(0);
  Drop(0, 0);
  Drop(0, 2);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 0, kCardB, 0})) << "one card moves";
  m_panel.ResetSlots();
  Drop(1, 0);
  Drop(1, 1);
  Drop(1, 2);
  EXPECT_EQ(Ids(), (std::vector<int>{kCard, kCard, kCard, 0}));
  // Three copies use up the stack, so a fourth can enter slot 3 only if slot 0 gives its copy up.
  Drop(1, 3);
  EXPECT_EQ(Ids(), (std::vector<int>{0, kCard, kCard, kCard})) << "the fourth copy empties the first";
}

TEST_F(ExchangeCardTest, RightClicksPlaceAndEmpty) {
  PutAt(kCard, 0);
  PutAt(kCardB, 1);
  m_panel.OpenWith(0);
  // Each click fills the first slot that does not yet hold this same reference, so four clicks go
  // to slots 0, 1, 2 and 3 in turn, although the bag has a single card.
  for (int i = 0; i < 4; ++i) m_panel.OnRButtonUp(CellX(0), CellY(0));
  EXPECT_EQ(Ids(), (std::vector<int>{kCard, kCard, kCard, kCard})) << "the right click does not count the bag";
  // All four hold the reference: no slot, the pick is only cleared.
  m_panel.OnRButtonUp(CellX(0), CellY(0));
  EXPECT_EQ(Ids(), (std::vector<int>{kCard, kCard, kCard, kCard}));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  ASSERT_EQ(m_panel.FindOtherInputSlot(m_panel.m_inputSlots[0]), -1);
  // Four of one card is a recipe, but the bag has one: line 816.
  g_bcUI.RequestExchangeCard();
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{T(816)});
  EXPECT_EQ(TakeSent().iMsgId, -1);
  // Another card replaces the first slot holding a different record.
  m_panel.OnRButtonUp(CellX(1), CellY(1));
  EXPECT_EQ(Ids(), (std::vector<int>{kCardB, kCard, kCard, kCard}));
  m_panel.OnRButtonUp(CellX(1), CellY(1));
  EXPECT_EQ(Ids(), (std::vector<int>{kCardB, kCardB, kCard, kCard}));
  // Nothing picked: the slot under the pointer is emptied.
  m_panel.OnRButtonUp(SlotX(2), SlotY(2));
  EXPECT_EQ(Ids(), (std::vector<int>{kCardB, kCardB, 0, kCard}));
  // Picked: the item is placed instead of emptying.
  m_panel.OnLButtonUp(CellX(0), CellY(0));
  // The pointer is on slot 3, but the card goes to slot 2: that is the first slot without this
  // reference, and slot 3 already holds it.
  m_panel.OnRButtonUp(SlotX(3), SlotY(3));
  EXPECT_EQ(Ids(), (std::vector<int>{kCardB, kCardB, kCard, kCard}));
}

TEST_F(ExchangeCardTest, SendsTheSetOnceWithinTheGuard) {
  PutAt(kCardD, 9);
  PutAt(kCardC, 30);
  m_panel.OpenWith(0);
  Drop(30, 0);
  Drop(9, 2);
  // A leftover answer is planted so that the check below can show the request resetting the
  // mailbox before its own answer arrives.
  g_eventExchangeResult = PanelResult{4, 12, 0, 0};
  g_bcUI.RequestExchangeCard();
  g_bcUI.RequestExchangeCard();
  const SentPacket sent = TakeSent();
  EXPECT_EQ(sent.iMsgId, 57);
  // Sixteen words: the four item ids, then the four cells in the same slot order, then eight
  // zeros. Slot 0 holds 48018 from cell 30 and slot 2 holds 48019 from cell 9; an empty slot gives
  // 0 in both groups.
  EXPECT_EQ(sent.body, WordBytes({uint32_t(kCardC), 0, uint32_t(kCardD), 0, 30, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g_eventExchangeResult.iValue, PANEL_RESULT_NONE);
  EXPECT_EQ(Ids(), (std::vector<int>{kCardC, 0, kCardD, 0})) << "the slots keep the set until the answer";
  PlatAdvanceFakeClock(1001);
  g_bcUI.RequestExchangeCard();
  EXPECT_EQ(TakeSent().iMsgId, 57);
  // On nation 1 the same set is no recipe.
  PlatAdvanceFakeClock(1001);
  g_iNationCode = 1;
  g_bcUI.RequestExchangeCard();
  EXPECT_EQ(TakeBox(), "box:" + T(168));
  EXPECT_EQ(TakeSent().iMsgId, -1);
}

TEST_F(ExchangeCardTest, AnswersOfTheMailbox) {
  // Of the two item ids answered with code 0, 49599 gets a definition and 49600 has none, so the
  // latter shows no text but still empties the slots.
  Def(49599, {.name = "Dal"});
  struct Case {
    const char* name;
    int nation;
    uint8_t code;
    int32_t value;
    std::string shown;
  } cases[] = {
      {"code 0 names the item", 0, 0, 49599, "Dal" + T(159)},
      {"code 0, global word order", 4, 0, 49599, T(159) + " Dal."},
      {"code 0 without a definition", 0, 0, 49600, ""},
      {"code 1", 0, 1, 5, T(160)},
      {"code 2", 0, 2, 5, T(54)},
      {"code 3", 0, 3, 5, T(247)},
      {"code 9", 0, 9, 5, T(55)},
  };
  m_panel.OpenWith(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_iNationCode = c.nation;
    // The pick is set so that the loop can show Poll emptying the four slots and leaving the held
    // card alone.
    m_panel.m_heldSlot = {kCard, 0, 1, 0};
    m_panel.m_inputSlots[3] = {kCard, 0, 1, 0};
    g_eventExchangeResult = PanelResult{c.code, c.value, 0, 0};
    m_panel.Poll();
    EXPECT_EQ(TakeSystemChatLines(), c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    EXPECT_EQ(TakeBox(), c.shown.empty() ? "" : "box:" + c.shown);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, kCard);
  }
  // 999 closes the open box and empties the slots, without a text.
  m_panel.m_inputSlots[0] = {kCard, 0, 1, 0};
  ReportBox(163);
  // Code 1 alone would show text 160; the value 999 takes precedence over the code.
  g_eventExchangeResult = PanelResult{1, 999, 0, 0};
  m_panel.Poll();
  EXPECT_EQ(TakeBox(), "");
  EXPECT_TRUE(TakeSystemChatLines().empty());
  EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(g_eventExchangeResult.iValue, PANEL_RESULT_NONE);
}
}  // namespace

// The two consignment windows on the null device, every request checked
// byte for byte at a loopback server: the own listings (78) with the bag
// pick and its refusals, the register box into 11017, the withdraw buttons,
// the hand-off of the own list; the market (79) with its opening, the buy
// buttons and buy box (a copy of the listing), Enter against the box's
// button, the lists reset by a re-layout and the Escape order.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/state/player_names.h"
#include "engine/device/screen_size.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_format_writer.h"
#include "support/game_conn_capture.h"
#include "support/le_bytes.h"
#include "support/numbered_texts.h"
#include "support/ui_manager_fixture.h"
#include "support/unit_cmd_bytes.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "ui/tooltip_box.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/market_requests.h"
#include "windows/trade/own_listings_panel.h"
#include "windows/trade/pshop_item.h"

namespace {
// Drives both consignment windows by calling their mouse, key and button entry points directly,
// then checks message boxes, chat lines, window state and the packets sent. The fixture supplies a
// player with two bags, four item definitions and the UI manager; the other test classes derive
// from it and vary the nation or add market helpers. A test that acts on a window opens it first,
// which also uses up the opening's request. Sent packets are gathered by sending a marker request
// and reading up to it, so a test can prove that nothing went out. The windows read the player
// through globals, so SetUp must publish it and TearDown must detach it.
constexpr uint32_t kTick = 0x01020304;
constexpr uint32_t kActor = 0x0A0B0C0D;
constexpr int kSword = 40100;  // not stackable
constexpr int kArrow = 40200;  // stackable
constexpr int kBound = 40300;  // trade value 1
constexpr int kQuest = 40400;  // item class 9

// Equipment definition whose trade kind is whatever the constructor was given, so that one test
// item can be made untradable without any other data behind it.
class ValueDef : public BCEquipmentDef {
 public:
  ValueDef(int id, int tradeValue) : BCEquipmentDef(&g_bcVoDefMgr, id), m_iTradeValue(tradeValue) {}
  int GetTradeKind() override { return m_iTradeValue; }
  int m_iTradeValue;
};

// Lowest byte first, cut to the given width: Le(250, 8) is FA followed by seven zero bytes, and
// Le(99, 1) is the single byte 63 hex.
std::string Le(uint64_t v, int width) {
  std::string s;
  for (int i = 0; i < width; ++i) s += char((v >> (8 * i)) & 0xFF);
  return s;
}

// A unit action whose x and y carry a 64-bit value.
std::string Cmd64(uint32_t code, uint32_t p1, uint32_t p2, uint32_t p3, int64_t q) {
  // The first 25 bytes are kept: one lead byte, then tick, code and actor, then p1 to p3, at four
  // bytes each (1 + 12 + 12). The 64-bit value takes the next eight bytes and four zero bytes end
  // the body, 37 in all.
  return UnitCmdBody(kTick, code, kActor, p1, p2, p3).substr(0, 25) + Le(uint64_t(q), 8) + std::string(4, '\0');
}

// Pads with zero bytes to exactly 17, so "Ann" becomes three letters and 14 zeros. A longer text
// would be cut to 17 bytes.
std::string Name17(const std::string& text) {
  std::string s = text;
  s.resize(17, '\0');
  return s;
}

// Clear comes first so that fields no test sets still have a defined value. What is left for sale
// is listed minus sold, so the defaults give ten available.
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

// Shared world for the tests of both windows. The player is a member of the fixture while the
// windows reach it through g_bcMyUnit, so it has to outlive every call into them.
class ConsignmentWindowsTest : public UIManagerTest {
 protected:
  // Order matters here: the nation is set before the layout and the UI manager are built for it,
  // and the two panels can be fetched only once InitAs has made them. The player's name is
  // published before any window opens, because the page and list requests carry it.
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    // Every text number a test expects in a box or a chat line. Each entry reads "text N", so the
    // checks compare numbers and not wording; a test that expects a further number needs it added
    // here.
    const int texts[] = {12, 265, 266, 268, 283, 284, 405, 429, 447, 735, 1231, 1266, 1274, 1276, 1277, 1278, 1813};
    InsertNumberedTexts(texts);
    // Nation is virtual and gtest calls SetUp on the finished object, so the derived fixture's
    // value is used. The same call in a constructor would get this class's value.
    g_iNationCode = Nation();
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, Nation()), 1);
    m_own = GetMyConsignmentPanel();
    m_market = GetTradeConsignmentPanel();
    ASSERT_NE(m_own, nullptr);
    ASSERT_NE(m_market, nullptr);
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 12000;
    m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    m_me.m_wLevel = 120;
    // The purchase tests reckon with this sum: 3 at 100 is affordable, 2 at 600 is not.
    m_me.m_i64Money = 1000;
    m_me.m_iServerId = int32_t(kActor);
    std::strcpy(m_me.m_szNickName, "Ann");
    if (!m_me.m_unitPD) m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    g_bcMyUnit.Set(&m_me);
    g_iServerTick = kTick;
    // Arguments after the id are stackable, item class and trade value; the last is left out where
    // it is 0.
    Def(kSword, 0, 0);
    Def(kArrow, 1, 0);
    Def(kBound, 0, 0, 1);
    Def(kQuest, 0, 9);
    g_bZoneActive = 1;
    // Drops any chat line left from before or written during the set-up, so that the first click's
    // lines can be counted exactly.
    TakeSystemChatLines();
    ASSERT_EQ(m_conn.Open(), 1);
    PublishPlayerUnitName("Ann");
  }
  void TearDown() override {
    // The stage hook is a global that a test may replace with its own function; without this the
    // replacement would stay in force for the tests that follow.
    g_pfnConsignCreatureStage = m_savedStage;
    g_bZoneActive = 0;
    PublishPlayerUnitName(nullptr);
    m_conn.Close();
    // Detached here because m_me dies with the fixture right after, and the global would then
    // point at a destroyed unit.
    g_bcMyUnit.Reset();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    UIManagerTest::TearDown();
  }
  // Edition the whole fixture is built for, used both for the global code and for the UI manager's
  // start.
  virtual int Nation() const { return 0; }

  // Each item takes one cell, which lets Fill use the same number for an item's cell and its
  // anchor.
  static void Def(int id, int stackable, int itemClass, int tradeValue = 0) {
    auto* def = new ValueDef(id, tradeValue);
    def->m_iDefId = id;
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
    def->m_iStackable = stackable;
    def->m_iItemClass = itemClass;
    def->m_byFlagT = 1;
    def->m_byInventory = 1;
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }
  // One item for Fill. The cell counts from 0 along the rows, so INV_BAG_COLUMNS + 2 is column 2
  // of row 1; an expiry of 0 means the record carries no time limit.
  struct Put {
    int cell, id, count;
    int32_t expiry = 0;
  };
  // Builds the bag through its record format and not by setting cells, so the items pass through
  // the bag's own loader. A caller that reuses a bag runs Init on it first, to start from empty
  // cells. A failed ASSERT ends this helper, not the calling test.
  static void Fill(BCInvBag* bag, const std::vector<Put>& items) {
    std::vector<BagRecordFixtureEntry> entries;
    for (const Put& p : items) {
      BagRecordFixtureEntry e;
      // The record counts cells from 1 while the anchor below counts from 0: cell 0 is written as
      // 1 with anchor 0.
      e.cellPlusOne = uint8_t(p.cell + 1);
      e.flags = BAG_REC_COUNT;
      e.defId = uint16_t(p.id);
      e.anchor = uint16_t(p.cell);
      e.count = p.count;
      if (p.expiry) {
        // The flag announces the two expiry fields, so flag and fields have to be set together.
        e.flags |= BAG_REC_EXPIRY;
        e.expiryKind = 1;
        e.expiryTime = p.expiry;
      }
      entries.push_back(e);
    }
    const std::string bytes = WriteBagRecordList(entries);
    ASSERT_GT(bag->LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
  }
  BCInvBag* MainBag() { return &m_me.m_unitPD->m_mainBag; }
  BCInvBag* SecondBag() { return &m_me.m_unitPD->m_bag2; }
  // Waits up to the timeout for one packet; a message id of -1 means that none came.
  SentPacket Next(int timeoutMs = 300) { return m_conn.Next(timeoutMs); }
  // What was sent before a marker request that always goes out: the
  // packets in order, the marker dropped.
  std::vector<SentPacket> SentBeforeMarker() {
    // Cursor 1 with category 99 is a request that no window action in these tests produces, so it
    // cannot be taken for a real one. Packets arrive in the order they were sent, so whatever the
    // test caused lies ahead of it, and an empty result is proof and not merely a timeout.
    RequestMarketPage(1, 99);
    std::vector<SentPacket> sent;
    for (;;) {
      SentPacket p = Next(1000);
      // Gives up after a second without a packet; without this exit a lost marker would loop for
      // ever.
      if (p.iMsgId == -1) {
        ADD_FAILURE() << "the marker did not arrive";
        break;
      }
      // The id alone would not do, since opening the market sends the same message with the
      // first-page cursor and category 0. Name, cursor and category must match too.
      if (p.iMsgId == MSG_REQ_CONSIGN_MARKET_PAGE && p.body == Name17("Ann") + Le(1, 8) + Le(99, 1)) break;
      sent.push_back(p);
    }
    return sent;
  }
  // An empty text stands for no open box, which lets one comparison cover both "asked or refused
  // with this text" and "said nothing".
  static std::string BoxText() {
    BCMessageMenu* box = g_bcUI.GetMsgBox(0);
    if (box == nullptr || box->m_iState != MENU_STATE_OPEN) return "";
    return box->m_aszLines[0];
  }
  // Presses the open message box's yes (its first button).
  static void PressYes() {
    BCMessageMenu* box = g_bcUI.GetMsgBox(0);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->m_iState, MENU_STATE_OPEN);
    ASSERT_NE(box->m_apButtons[0], nullptr);
    BCButton* yes = box->m_apButtons[0];
    ASSERT_NE(yes->m_pfnLCallback, nullptr);
    // Runs the callback with the button's own stored arguments, as a click would, but without
    // depending on where the box lies on the screen.
    yes->m_pfnLCallback(yes->m_iLArg1, yes->m_iLArg2, yes);
  }
  // Takes the opening's list request off the connection, so that a later SentBeforeMarker holds
  // just what the test itself caused.
  void OpenOwn() {
    m_own->Open();
    ASSERT_EQ(m_own->m_bVisible, 1);
    const SentPacket p = Next();
    EXPECT_EQ(p.iMsgId, MSG_REQ_CONSIGN_MY_LIST);
    EXPECT_EQ(p.body, Name17("Ann"));
  }
  // The main bag's cells are measured from the window's corner; the 5 pixels move the point off
  // the cell's edge to its inside.
  int MainX(int c) const { return m_own->X1() + g_uiLayout.grid13.aiColumns[c] + 5; }
  int MainY(int r) const { return m_own->Y1() + g_uiLayout.grid13.aiRows[r] + 5; }
  // The second bag is measured from the bag grid's rectangle, not from the consignment window, so
  // the two pairs of helpers cannot be swapped.
  int BagX(int c) const { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[c] + 5; }
  int BagY(int r) const { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[r] + 5; }
  // Field 1 is the price and field 2 the count. SetText replaces the whole text and skips the key
  // handling. The register box must be open already.
  void TypeRegister(const char* price, const char* count) {
    ASSERT_NE(m_own->m_registerBox.m_pInput1, nullptr);
    ASSERT_NE(m_own->m_registerBox.m_pInput2, nullptr);
    m_own->m_registerBox.m_pInput1->SetText(price);
    m_own->m_registerBox.m_pInput2->SetText(count);
  }

  BCMyConsignmentPanel* m_own = nullptr;
  BCTradeConsignmentPanel* m_market = nullptr;
  BCVoUnit m_me;
  GameConnCapture m_conn;
  // Read when the fixture is constructed, before SetUp or a test can replace the hook, so it holds
  // the function that was in force before the test.
  ConsignCreatureStageFn m_savedStage = g_pfnConsignCreatureStage;
};

// Same world under nation code 1, where the windows ask a lower level of the player.
class ConsignmentWindowsQuarvTest : public ConsignmentWindowsTest {
 protected:
  int Nation() const override { return 1; }
};

// ---- the own listings: picking from the bags ----

struct PickCase {
  const char* what;
  int level;
  int bag;  // 0 main, 1 second
  int id;
  int32_t expiry;
  // The number of the chat line expected.
  int refusal;  // 0: the register box opens
};

// Shared loop of the pick tests: the caller says how to fill the bags and where to click, and the
// loop checks the outcome. Each case has to put its item at column 2, row 1, since the values
// expected in the box are fixed to that cell.
void RunPickCases(ConsignmentWindowsTest& t, BCMyConsignmentPanel* own, BCVoUnit& me, const PickCase* cases, size_t n,
                  std::function<void(const PickCase&)> fill, std::function<std::pair<int, int>(int bag)> point) {
  for (size_t i = 0; i < n; ++i) {
    const PickCase& c = cases[i];
    SCOPED_TRACE(c.what);
    // An open register box takes clicks for itself, so one left by the previous case would keep
    // this click from reaching the bag.
    own->HideRegisterBox();
    me.m_wLevel = uint16_t(c.level);
    fill(c);
    const auto [x, y] = point(c.bag);
    const int result = own->OnLButtonUp(x, y);
    // Taken in each case, accepted or refused, so that no line is carried over into the next
    // case's count.
    const std::vector<std::string> lines = TakeSystemChatLines();
    if (c.refusal) {
      // A refusal returns 0, adds exactly one chat line and leaves the box closed; a pick returns
      // 1 and says nothing.
      EXPECT_EQ(result, 0);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], "text " + std::to_string(c.refusal));
      EXPECT_EQ(own->IsRegisterBoxOpen(), 0);
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_TRUE(lines.empty());
      ASSERT_EQ(own->IsRegisterBoxOpen(), 1);
      // The box remembers where the item lies, not the item: column, row and bag. Registering
      // later sends these three.
      EXPECT_EQ(own->m_registerBox.m_iValue1, 2);
      EXPECT_EQ(own->m_registerBox.m_iValue2, 1);
      EXPECT_EQ(own->m_registerBox.m_iValue3, c.bag);
    }
  }
  (void)t;
}

TEST_F(ConsignmentWindowsTest, APickFromTheBagsRefusesWithItsLineOrOpensTheRegisterBox) {
  OpenOwn();
  // Each refusal changes one thing from an accepted pick, so its line can come from one rule only.
  // Levels 99 and 100 sit on either side of the limit, and the last two rows show that the second
  // bag accepts and refuses by level as well.
  const PickCase cases[] = {
      {"level 99 is too low", 99, 0, kSword, 0, 1278},
      {"level 100 picks", 100, 0, kSword, 0, 0},
      {"not tradable", 120, 0, kBound, 0, 405},
      {"item class 9", 120, 0, kQuest, 0, 447},
      {"time limited", 120, 0, kSword, 2000000000, 735},
      {"the second bag", 120, 1, kArrow, 0, 0},
      {"the second bag refuses too", 99, 1, kArrow, 0, 1278},
  };
  // Column 2, row 1 of either bag.
  RunPickCases(
      *this, m_own, m_me, cases, std::size(cases),
      [this](const PickCase& c) {
        // Both bags are emptied and just one is filled, so a click looked up in the wrong bag
        // would find nothing and fail the case.
        MainBag()->Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
        SecondBag()->Init(INV_BAG_COLUMNS, 3);
        Fill(c.bag == 0 ? MainBag() : SecondBag(), {{INV_BAG_COLUMNS + 2, c.id, 1, c.expiry}});
      },
      [this](int bag) { return bag == 0 ? std::make_pair(MainX(2), MainY(1)) : std::make_pair(BagX(2), BagY(1)); });
}

TEST_F(ConsignmentWindowsQuarvTest, LevelThirtySufficesInTheQuarvEdition) {
  OpenOwn();
  // Either side of this edition's limit. Level 30 opens the box here, although 99 is refused under
  // nation 0.
  const PickCase cases[] = {
      {"level 29", 29, 0, kSword, 0, 1278},
      {"level 30", 30, 0, kSword, 0, 0},
  };
  RunPickCases(
      *this, m_own, m_me, cases, std::size(cases),
      [this](const PickCase& c) {
        MainBag()->Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
        Fill(MainBag(), {{INV_BAG_COLUMNS + 2, c.id, 1}});
      },
      [this](int) { return std::make_pair(MainX(2), MainY(1)); });
}

TEST_F(ConsignmentWindowsTest, AClickOnAnEmptyCellOpensNothingAndSaysNothing) {
  OpenOwn();
  // The result is 1, the same as for a successful pick, so the return value cannot tell the two
  // apart; the box's state does.
  EXPECT_EQ(m_own->OnLButtonUp(MainX(5), MainY(7)), 1);
  EXPECT_EQ(m_own->IsRegisterBoxOpen(), 0);
  EXPECT_TRUE(TakeSystemChatLines().empty());
}

// By default a creature's stage is its unit definition's stage word; a
// creature whose definition cannot be had is not refused by the window.
TEST_F(ConsignmentWindowsTest, TheDefaultStageIsTheCreatureDefinitionsStageWord) {
  constexpr int kCreature = 14271;
  auto* def = new BCVoUnitDef(&g_bcVoDefMgr, kCreature);
  def->m_iDefId = kCreature;
  // The word the default hook reads as the stage, set to 3 so that it differs from the fallback of
  // 1 below.
  def->m_wValue2 = 3;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(kCreature)), 1);
  EXPECT_EQ(g_pfnConsignCreatureStage(kCreature), 3);
  // No definition is registered under this id, and 0 stands for no creature; both fall back to
  // stage 1.
  EXPECT_EQ(g_pfnConsignCreatureStage(14272), 1);
  EXPECT_EQ(g_pfnConsignCreatureStage(0), 1);
}

// An item carrying a creature below its stage's level is refused from the
// main bag only.
TEST_F(ConsignmentWindowsTest, ACreatureBelowItsStageIsRefusedFromTheMainBagOnly) {
  constexpr int kCreature = 14270;
  // Registered as an item only, with no unit definition, so the stage in this test comes from the
  // replaced hook alone.
  Def(kCreature, 0, 0);
  // Works as a plain function pointer because the lambda captures nothing; a constexpr id can be
  // used without a capture. TearDown puts the saved hook back.
  g_pfnConsignCreatureStage = [](int defId) { return defId == kCreature ? 3 : 1; };  // stage 3: level 50
  OpenOwn();
  struct Case {
    const char* what;
    int bag;
    uint16_t level;
    bool refused;
  };
  // 49 and 50 are either side of the level for stage 3. The third case repeats the refused level
  // in the second bag, where the stage is not checked.
  const Case cases[] = {
      {"main bag, level 49", 0, 49, true},
      {"main bag, level 50", 0, 50, false},
      {"second bag, level 49", 1, 49, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_own->HideRegisterBox();
    MainBag()->Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    SecondBag()->Init(INV_BAG_COLUMNS, 3);
    // Written out by hand because Put has no creature fields. The creature flag has to be set
    // together with the id and level, or the record would not carry them.
    BagRecordFixtureEntry e;
    e.cellPlusOne = uint8_t(INV_BAG_COLUMNS + 2 + 1);
    e.flags = BAG_REC_COUNT | BAG_REC_CREATURE;
    e.defId = uint16_t(kSword);
    e.anchor = uint16_t(INV_BAG_COLUMNS + 2);
    e.count = 1;
    e.creatureDefId = kCreature;
    e.level = c.level;
    const std::string bytes = WriteBagRecordList({e});
    BCInvBag* bag = c.bag == 0 ? MainBag() : SecondBag();
    ASSERT_GT(bag->LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
    const int x = c.bag == 0 ? MainX(2) : BagX(2), y = c.bag == 0 ? MainY(1) : BagY(1);
    // The outcome is read from the chat lines and the box, so the result is not checked here.
    m_own->OnLButtonUp(x, y);
    const std::vector<std::string> lines = TakeSystemChatLines();
    EXPECT_EQ(lines, c.refused ? std::vector<std::string>{"text 1813"} : std::vector<std::string>{});
    EXPECT_EQ(m_own->IsRegisterBoxOpen(), c.refused ? 0 : 1);
  }
}

// ---- the register box ----

// Through the UI manager: the price typed into the focused price field, the
// count set, then Enter registers without the question.
TEST_F(ConsignmentWindowsTest, TypedPriceAndEnterThroughTheUIManagerRegister) {
  OpenOwn();
  MainBag()->Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
  Fill(MainBag(), {{INV_BAG_COLUMNS + 2, kArrow, 3}});
  // Opened directly for column 2, row 1 of the main bag (0), the cell filled above.
  m_own->ShowRegisterBox(2, 1, 0);
  ASSERT_EQ(m_own->IsRegisterBoxOpen(), 1);
  // No click comes before the typing: the price field must have the focus as soon as the box
  // opens.
  for (char ch : std::string("250")) EXPECT_EQ(g_bcUI.OnChar(ch), 1);
  ASSERT_NE(m_own->m_registerBox.m_pInput2, nullptr);
  m_own->m_registerBox.m_pInput2->SetText("2");
  EXPECT_EQ(g_bcUI.OnKeyDown(INPUT_BOX_KEY_ENTER), 1);
  EXPECT_EQ(BoxText(), "");
  const std::vector<SentPacket> sent = SentBeforeMarker();
  ASSERT_EQ(sent.size(), 1u);
  // The first parameter packs the place in the bag, column in the lowest byte, row in the next and
  // bag in the third: 2 | 1 << 8 is 0x0102. The second is the count and the 64-bit value the
  // price.
  EXPECT_EQ(sent[0].body, Cmd64(UNIT_CMD_CONSIGN_REGISTER, 2u | 1u << 8, 2, 0, 250));
  EXPECT_EQ(m_own->IsRegisterBoxOpen(), 0);
}

TEST_F(ConsignmentWindowsTest, EnterInTheRegisterBoxSendsOrRefusesAsItsTextsAndItemSay) {
  struct Case {
    const char* what;
    int id;
    int owned;
    const char* price;
    const char* count;
    int box;    // the OK box's text, 0 none
    bool sent;  // 11017 went out
  };
  // A refusal shows its text in a box and sends nothing. The single item and the stack differ in
  // the count rule: a sword counted 2 is refused outright, while arrows are refused only above the
  // 3 owned.
  const Case cases[] = {
      {"the highest price", kSword, 1, "99999999999999", "1", 0, true},
      // The price field holds 14 digits, so one more than the highest price
      // cannot be typed: the fifteenth digit is not taken.
      {"a fifteenth digit is not taken", kSword, 1, "100000000000000", "1", 0, true},
      {"no count", kSword, 1, "5", "", 265, false},
      {"no price", kSword, 1, "", "1", 266, false},
      {"price 0", kSword, 1, "0", "1", 429, false},
      {"a single item counted 2", kSword, 1, "5", "2", 1231, false},
      {"a stack counted 0 is sent", kArrow, 3, "5", "0", 0, true},
      {"more than owned", kArrow, 3, "5", "4", 268, false},
      {"all owned", kArrow, 3, "7", "3", 0, true},
  };
  OpenOwn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A refusal leaves its message box open; closed here, the text read below belongs to this
    // case.
    g_bcUI.CloseMsgBox();
    MainBag()->Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    Fill(MainBag(), {{INV_BAG_COLUMNS + 2, c.id, c.owned}});
    m_own->ShowRegisterBox(2, 1, 0);
    // A price longer than the field is typed into the focused first field
    // (the field takes 14 digits); the others are set whole.
    const bool typed = std::strlen(c.price) > 14;
    TypeRegister(typed ? "" : c.price, c.count);
    if (typed)
      for (const char* p = c.price; *p; ++p) m_own->OnChar(*p);
    // Enter registers at once, without the question the box's button asks.
    m_own->OnKeyDown(INPUT_BOX_KEY_ENTER);
    EXPECT_EQ(BoxText(), c.box ? "text " + std::to_string(c.box) : "");
    const std::vector<SentPacket> sent = SentBeforeMarker();
    if (c.sent) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].iMsgId, 201);
      // Mirrors the field's limit of 14 digits: "100000000000000" has 15, so the price sent is
      // 10000000000000. The highest price has exactly 14 and goes through unchanged.
      const int64_t price = std::strtoll(std::string(c.price).substr(0, 14).c_str(), nullptr, 10);
      const uint32_t count = uint32_t(std::strtol(c.count, nullptr, 10));
      EXPECT_EQ(sent[0].body, Cmd64(UNIT_CMD_CONSIGN_REGISTER, 2u | 1u << 8 | 0u << 16, count, 0, price));
      EXPECT_EQ(m_own->IsRegisterBoxOpen(), 0);
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(m_own->IsRegisterBoxOpen(), 1) << "a refusal leaves the register box open";
    }
  }
}

TEST_F(ConsignmentWindowsTest, TheRegisterButtonAsksFirstAndItsYesSendsFromTheSecondBag) {
  OpenOwn();
  Fill(SecondBag(), {{INV_BAG_COLUMNS + 2, kSword, 1}});
  ASSERT_EQ(m_own->OnLButtonUp(BagX(2), BagY(1)), 1);
  ASSERT_EQ(m_own->IsRegisterBoxOpen(), 1);
  TypeRegister("250", "1");
  BCButton* registerButton = m_own->m_registerBox.m_apButtons[0];
  ASSERT_NE(registerButton, nullptr);
  // Pressing the box's button opens the question and leaves the register box as it is; sending is
  // left to the question's yes.
  registerButton->m_pfnLCallback(registerButton->m_iLArg1, registerButton->m_iLArg2, registerButton);
  EXPECT_EQ(BoxText(), "text 1276");
  EXPECT_TRUE(SentBeforeMarker().empty()) << "the button only asks";
  PressYes();
  const std::vector<SentPacket> sent = SentBeforeMarker();
  ASSERT_EQ(sent.size(), 1u);
  // The same cell as in the main bag tests, but with bag 1 in the third byte: 2 | 1 << 8 | 1 << 16
  // is 0x010102.
  EXPECT_EQ(sent[0].body, Cmd64(UNIT_CMD_CONSIGN_REGISTER, 2u | 1u << 8 | 1u << 16, 1, 0, 250));
  EXPECT_EQ(m_own->IsRegisterBoxOpen(), 0);
  EXPECT_EQ(BoxText(), "");
}

TEST_F(ConsignmentWindowsTest, EscapeClosesTheRegisterBoxFirstThenTheWindow) {
  OpenOwn();
  // The cell is empty, yet the box opens: ShowRegisterBox does not look for an item, and no item
  // is needed to test the closing order.
  m_own->ShowRegisterBox(0, 0, 0);
  m_own->CloseTopmost();
  EXPECT_EQ(m_own->IsRegisterBoxOpen(), 0);
  EXPECT_EQ(m_own->m_bVisible, 1);
  m_own->CloseTopmost();
  EXPECT_EQ(m_own->m_bVisible, 0);
}

// ---- the own list: hand-off and withdraw ----

TEST_F(ConsignmentWindowsTest, TheOwnListShowsOnlyWhileTheWindowIsShownAndHoldsTenAtMost) {
  // Two more than the window keeps, so the case with a count of twelve hands over twelve real
  // records and what gets cut is the window's doing.
  MarketItemRecord batch[12];
  for (int i = 0; i < 12; ++i) batch[i] = Listing(500 + i, kSword, 10);
  struct Case {
    const char* what;
    bool shownFirst;
    int count;
    int shown;
  };
  const Case cases[] = {
      {"three while shown", true, 3, 3},
      {"ten while shown", true, 10, 10},
      {"a count of twelve is clamped", true, 12, 10},
      {"a negative count is none", true, -4, 0},
      {"a list while hidden is dropped by the next opening", false, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a hidden window, so that OpenOwn is a real opening and sends its
    // request.
    m_own->Close();
    if (c.shownFirst) OpenOwn();
    // The hand-off only leaves the list for the window; Poll is what takes it over into
    // m_listings. While hidden, the list is posted and polled before the opening, and must not
    // show afterwards.
    PostOwnListings(m_own, batch, c.count);
    m_own->Poll();
    if (!c.shownFirst) OpenOwn();
    m_own->Poll();
    EXPECT_EQ(m_own->m_iListingCount, c.shown);
    EXPECT_EQ(m_own->m_listScroll.m_iTotal, c.shown);
    // Five rows are visible, so the last visible index is 2 for three listings, 4 for ten and -1
    // for none.
    EXPECT_EQ(m_own->m_listScroll.m_iLast, std::min(c.shown, 5) - 1);
    for (int i = 0; i < c.shown; ++i) EXPECT_EQ(+m_own->m_listings[i].listingId, 500 + i) << i;
  }
}

TEST_F(ConsignmentWindowsTest, WithdrawButtonsAskThenSendTheirRowsListingOrNothing) {
  OpenOwn();
  // Available is listed minus sold: 8 - 3 and 6 - 1 both give 5. The third record has item id 0, a
  // row in the list that names no item.
  MarketItemRecord batch[3] = {Listing(700, kSword, 10, 8, 3), Listing(701, kArrow, 4, 6, 1), Listing(702, 0, 4)};
  PostOwnListings(m_own, batch, 3);
  m_own->Poll();
  struct Case {
    int row;
    bool sent;
    uint32_t item, available;
    int64_t listing;
  };
  const Case cases[] = {
      {0, true, kSword, 5, 700}, {1, true, kArrow, 5, 701}, {2, false, 0, 0, 0},  // no item
      {3, false, 0, 0, 0},                                                        // past the list
      {4, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The first two entries are other buttons of the window; the rows' withdraw buttons start at
    // index 2.
    BCButton* button = m_own->m_apButtons[2 + c.row];
    ASSERT_NE(button, nullptr);
    button->m_pfnLCallback(button->m_iLArg1, button->m_iLArg2, button);
    // The question does not depend on the row. Whether the row holds a listing with an item shows
    // only after the yes, by what is sent.
    EXPECT_EQ(BoxText(), "text 1274") << "every row asks";
    PressYes();
    const std::vector<SentPacket> sent = SentBeforeMarker();
    if (c.sent) {
      ASSERT_EQ(sent.size(), 1u);
      // Item, available count and 0, with the listing's id as the 64-bit value; row 0 sends the
      // sword, 5 and 700.
      EXPECT_EQ(sent[0].body, Cmd64(UNIT_CMD_CONSIGN_WITHDRAW, c.item, c.available, 0, c.listing));
    } else {
      EXPECT_TRUE(sent.empty());
    }
    g_bcUI.CloseMsgBox();
  }
}

// While the register box is open a click on the bags goes to the box (the
// chosen cell stays), but the scroll thumb still drags the list.
TEST_F(ConsignmentWindowsTest, WithTheRegisterBoxOpenClicksGoToItButTheThumbStillDrags) {
  OpenOwn();
  MarketItemRecord batch[OWN_LISTINGS_MAX];
  for (int i = 0; i < OWN_LISTINGS_MAX; ++i) batch[i] = Listing(900 + i, kSword, 10);
  PostOwnListings(m_own, batch, OWN_LISTINGS_MAX);
  m_own->Poll();
  // The second item lies under the later click: if that click reached the bag, the box would
  // change to column 2, row 1 and not keep 0, 0.
  Fill(MainBag(), {{0, kSword, 1}, {INV_BAG_COLUMNS + 2, kSword, 1}});
  ASSERT_EQ(m_own->OnLButtonUp(MainX(0), MainY(0)), 1);
  ASSERT_EQ(m_own->IsRegisterBoxOpen(), 1);
  m_own->OnLButtonUp(MainX(2), MainY(1));
  EXPECT_EQ(m_own->m_registerBox.m_iValue1, 0) << "the click went to the box, not to the bag";
  EXPECT_EQ(m_own->m_registerBox.m_iValue2, 0);
  BCScrollBar& bar = m_own->m_listScroll;
  ASSERT_EQ(bar.m_iFirst, 0);
  ASSERT_EQ(m_own->OnLButtonDown(bar.m_iTrackX + 2, bar.m_iTrackTop + 2), 1);
  EXPECT_EQ(m_own->m_bThumbDrag, 1);
  // Fifty pixels beyond the end of the track; the list has to stop at its last page and not scroll
  // past it.
  m_own->OnMouseMove(bar.m_iTrackX + 2, bar.m_iTrackTop + bar.m_iTrackLength + 50);
  // With ten listings and five visible rows the first visible index ends at 5 and the last at 9.
  EXPECT_EQ(bar.m_iFirst, OWN_LISTINGS_MAX - 5) << "dragged to the last five rows";
  EXPECT_EQ(bar.m_iLast, OWN_LISTINGS_MAX - 1);
  m_own->OnLButtonUp(bar.m_iTrackX + 2, bar.m_iTrackTop + bar.m_iTrackLength);
  EXPECT_EQ(m_own->m_bThumbDrag, 0);
  EXPECT_EQ(m_own->IsRegisterBoxOpen(), 1);
  // The withdraw of visible row 0 is now listing 905's.
  int item = 0, available = 0;
  // A visible row counts from the scrolled position: row 0 plus a first index of 5 is entry 5,
  // whose id is 900 + 5.
  EXPECT_EQ(m_own->GetOwnListingAt(0, &item, &available), 905);
  // A new list of the same length shows from its first row again.
  PostOwnListings(m_own, batch, OWN_LISTINGS_MAX);
  m_own->Poll();
  // The length has not changed, so the reset comes from the new list's arrival and not from a
  // changed total.
  EXPECT_EQ(bar.m_iFirst, 0);
}

TEST_F(ConsignmentWindowsTest, TheTradeWindowClosesTheOwnListingsAtTheNextFrameAndTheBoxShowsAgain) {
  OpenOwn();
  m_own->ShowRegisterBox(1, 1, 0);
  BCPanel* trade = g_bcUI.GetPanel(11);
  ASSERT_NE(trade, nullptr);
  // The flag is set directly, which is enough because the consignment window looks at it during
  // its own Poll.
  trade->m_bVisible = 1;
  m_own->Poll();
  EXPECT_EQ(m_own->m_bVisible, 0);
  // Hidden again before reopening, since a visible trade window would close the own listings at
  // the next Poll.
  trade->m_bVisible = 0;
  OpenOwn();
  EXPECT_EQ(m_own->IsRegisterBoxOpen(), 1) << "the register box keeps its state";
}

// A second thread hands lists over while the main thread polls: every copy
// is one whole batch (all its ids from one hand-off), never a mix.
class OwnListingsThreadTest : public ConsignmentWindowsTest {};

TEST_F(OwnListingsThreadTest, OwnListHandOffFromAWorkerWhilePollCopies) {
  OpenOwn();
  std::atomic<bool> stop{false};
  // No ASSERT may stand between here and the join: it would return from the test, and destroying a
  // thread that is still joinable ends the whole program.
  std::thread worker([&] {
    // Refilled each round while the window may still be reading the last hand-off, so the test
    // holds only if the list is copied when it is handed over.
    MarketItemRecord batch[OWN_LISTINGS_MAX];
    for (int round = 1; !stop.load(); ++round) {
      // Rounds are 100 apart and a batch has at most ten ids, so neighbours differ by exactly one
      // only within a round. A list with 100 from round 1 followed by 201 from round 2 would be
      // counted as mixed.
      for (int i = 0; i < OWN_LISTINGS_MAX; ++i) batch[i] = Listing(int64_t(round) * 100 + i, kSword, 1);
      // The length runs through 1 to 10 as well (round 9 gives ten, round 10 gives one), so a
      // count that does not belong to its rows would show too.
      PostOwnListings(m_own, batch, 1 + round % OWN_LISTINGS_MAX);
    }
  });
  int mixed = 0;
  for (int i = 0; i < 3000; ++i) {
    m_own->Poll();
    const int n = m_own->m_iListingCount;
    for (int k = 1; k < n; ++k)
      if (m_own->m_listings[k].listingId != m_own->m_listings[0].listingId + k) ++mixed;
  }
  // Set before the join, because the worker loops until it sees the flag.
  stop = true;
  worker.join();
  EXPECT_EQ(mixed, 0);
}

// ---- the market ----

class MarketWindowTest : public ConsignmentWindowsTest {
 protected:
  // Takes the first page's request off the connection, as OpenOwn does for its window. An opening
  // asks for category 0 from the first-page cursor.
  void OpenMarket() {
    m_market->Open();
    ASSERT_EQ(m_market->m_bVisible, 1);
    const SentPacket p = Next();
    EXPECT_EQ(p.iMsgId, MSG_REQ_CONSIGN_MARKET_PAGE);
    EXPECT_EQ(p.body, Name17("Ann") + Le(uint64_t(MARKET_FIRST_PAGE_CURSOR), 8) + Le(0, 1));
  }
  // Appended under the category now selected, because the window drops a row that comes for
  // another one and returns 0.
  void Add(const MarketItemRecord& r, const char* seller) {
    ASSERT_EQ(m_market->AppendListRow(m_market->GetSelectedCategory(), &r, seller), 1);
  }
  // The row is the visible one, counted from the scroll position and not from the start of the
  // list. As in the other window, two other buttons come first.
  void PressBuy(int row) {
    BCButton* b = m_market->m_apButtons[2 + row];
    ASSERT_NE(b, nullptr);
    b->m_pfnLCallback(b->m_iLArg1, b->m_iLArg2, b);
  }
  // The box keeps the listing as raw bytes, a copy of its own; memcpy into a record reads them
  // without any demand on their alignment.
  MarketItemRecord BoxListing() {
    MarketItemRecord r;
    std::memcpy(&r, m_market->m_buyBox.m_abyMarketItem, sizeof r);
    return r;
  }
};

TEST_F(MarketWindowTest, BuyButtonsOfEmptyRowsOpenNothing) {
  OpenMarket();
  Add(Listing(30, kSword, 10), "Bob");
  Add(Listing(31, kArrow, 5), "Cid");
  Add(Listing(32, kArrow, 6), "Dan");
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    // Closed before each press, or the box opened for row 2 would still be open when the empty
    // rows 3 and 4 are tried.
    m_market->CloseBuyBox();
    PressBuy(row);
    EXPECT_EQ(m_market->IsBuyBoxOpen(), row < 3 ? 1 : 0);
    if (row < 3) {
      // The prices are 10, 5 and 6, so this also fixes the order: appended rows stay as they
      // arrived until something sorts them.
      EXPECT_EQ(+BoxListing().listingId, 30 + row);
    }
  }
}

TEST_F(MarketWindowTest, EnterBuysWithoutTheQuestionAndTheBoxButtonAsksFirst) {
  OpenMarket();
  // 10 listed and 2 sold leave 8, and 3 at 100 cost 300 of the player's 1000, so the purchase
  // passes the checks.
  Add(Listing(40, kArrow, 100, 10, 2), "Bob");
  PressBuy(0);
  ASSERT_EQ(m_market->IsBuyBoxOpen(), 1);
  ASSERT_NE(m_market->m_buyBox.m_pInput1, nullptr);
  m_market->m_buyBox.m_pInput1->SetText("3");
  BCButton* buy = m_market->m_buyBox.m_apButtons[0];
  ASSERT_NE(buy, nullptr);
  buy->m_pfnLCallback(buy->m_iLArg1, buy->m_iLArg2, buy);
  EXPECT_EQ(BoxText(), "text 1277");
  EXPECT_TRUE(SentBeforeMarker().empty()) << "the box's button only asks";
  // Closes the question without a yes. The buy box behind it stays open with its count, which the
  // Enter below then uses.
  g_bcUI.CloseMsgBox();
  m_market->OnKeyDown(INPUT_BOX_KEY_ENTER);
  const std::vector<SentPacket> sent = SentBeforeMarker();
  ASSERT_EQ(sent.size(), 1u);
  // The first parameter holds the item id in its low half and the count in its high half: 40200 is
  // 0x9D08, so 3 of them give 0x00039D08. The next two are the low and high halves of the unit
  // price, and the 64-bit value is the listing.
  EXPECT_EQ(sent[0].body, Cmd64(UNIT_CMD_CONSIGN_BUY, uint32_t(kArrow & 0xFFFF) | 3u << 16, 100, 0, 40));
  EXPECT_EQ(m_market->IsBuyBoxOpen(), 0);
  EXPECT_EQ(BoxText(), "");
}

// The UI manager's routers deliver the typed count and Enter to the open
// buy box, so the purchase goes out without the question.
TEST_F(MarketWindowTest, TypedCountAndEnterThroughTheUIManagerBuy) {
  OpenMarket();
  Add(Listing(43, kArrow, 100, 10, 2), "Bob");
  PressBuy(0);
  ASSERT_EQ(m_market->IsBuyBoxOpen(), 1);
  // The count field has the focus as soon as the box opens, so the digit needs no click first.
  EXPECT_EQ(g_bcUI.OnChar('3'), 1);
  EXPECT_EQ(g_bcUI.OnKeyDown(INPUT_BOX_KEY_ENTER), 1);
  const std::vector<SentPacket> sent = SentBeforeMarker();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, Cmd64(UNIT_CMD_CONSIGN_BUY, uint32_t(kArrow & 0xFFFF) | 3u << 16, 100, 0, 43));
  EXPECT_EQ(m_market->IsBuyBoxOpen(), 0);
  EXPECT_EQ(BoxText(), "");
  // With the box closed the shown window still takes Enter, and buys
  // nothing more.
  EXPECT_EQ(g_bcUI.OnKeyDown(INPUT_BOX_KEY_ENTER), 1);
  EXPECT_TRUE(SentBeforeMarker().empty());
}

TEST_F(MarketWindowTest, EnterThatFailsACheckSaysNothingAndKeepsTheBox) {
  OpenMarket();
  // Written in capitals although the player is "Ann": a listing counts as the player's own
  // whatever the case of the letters.
  Add(Listing(41, kArrow, 100, 10, 2), "ANN");  // the player's own listing
  // 2 at 600 cost 1200, more than the 1000 the player has; one alone would be affordable.
  Add(Listing(42, kArrow, 600, 10, 2), "Bob");  // 2 of them cost more than the money
  struct Case {
    int row;
    const char* count;
  };
  // In order: the player's own listing, too little money, more than the 8 available, and no count
  // at all.
  const Case cases[] = {{0, "1"}, {1, "2"}, {1, "9"}, {1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " " + c.count);
    PressBuy(c.row);
    ASSERT_EQ(m_market->IsBuyBoxOpen(), 1);
    m_market->m_buyBox.m_pInput1->SetText(c.count);
    m_market->OnKeyDown(INPUT_BOX_KEY_ENTER);
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(m_market->IsBuyBoxOpen(), 1);
    EXPECT_TRUE(SentBeforeMarker().empty());
  }
}

TEST_F(MarketWindowTest, ARowRemovedAfterTheClickLeavesTheBoxsCopyAndTheViewAtTheFirstRow) {
  OpenMarket();
  // All at the same price, so sorting by price gives no reason to move them and entry i has the id
  // 60 + i.
  for (int i = 0; i < 8; ++i) Add(Listing(60 + i, kArrow, 10), "Bob");
  m_market->ListUp();
  m_market->ListUp();
  ASSERT_EQ(m_market->m_listScroll.m_iFirst, 2);
  // Visible row 1 with the view starting at entry 2 is entry 3, and so listing 63.
  PressBuy(1);  // listing 63
  ASSERT_EQ(m_market->IsBuyBoxOpen(), 1);
  // Nothing remaining after a successful purchase takes the row out of the list, here while the
  // box is open on it.
  EXPECT_EQ(m_market->ApplyPurchaseResult(63, 0, MARKET_BUY_OK), 1);
  EXPECT_EQ(m_market->GetRowCount(), 7);
  EXPECT_EQ(m_market->m_listScroll.m_iFirst, 0);
  // The row is gone but the box still knows its listing and seller, because it copied both when
  // the button was pressed.
  EXPECT_EQ(+BoxListing().listingId, 63);
  EXPECT_EQ(std::string(m_market->m_buyBox.m_szMarketName), "Bob");
  // A buy button past the shortened list opens nothing.
  m_market->CloseBuyBox();
  // Removes 60, 61, 62, 64, 65 and 66, stepping over 63, which has gone already. Only 67 is left,
  // in visible row 0.
  for (int i = 0; i < 6; ++i) m_market->ApplyPurchaseResult(uint64_t(60 + i + (i >= 3 ? 1 : 0)), 0, MARKET_BUY_OK);
  ASSERT_EQ(m_market->GetRowCount(), 1);
  PressBuy(1);
  EXPECT_EQ(m_market->IsBuyBoxOpen(), 0);
}

TEST_F(MarketWindowTest, TheCountFieldTakesFourDigitsOnly) {
  OpenMarket();
  Add(Listing(50, kArrow, 1), "Bob");
  PressBuy(0);
  ASSERT_EQ(m_market->IsBuyBoxOpen(), 1);
  // The letter and the minus sign are not taken, and the 5 comes after the field has its four
  // digits.
  for (const char ch : std::string("12a3-45")) m_market->OnChar(ch);
  ASSERT_NE(m_market->m_buyBox.m_pInput1, nullptr);
  EXPECT_STREQ(m_market->m_buyBox.m_pInput1->GetText(), "1234");
}

TEST_F(MarketWindowTest, EscapeClosesTheBuyBoxFirstThenTheWindow) {
  OpenMarket();
  Add(Listing(50, kArrow, 1), "Bob");
  PressBuy(0);
  m_market->CloseTopmost();
  EXPECT_EQ(m_market->IsBuyBoxOpen(), 0);
  EXPECT_EQ(m_market->m_bVisible, 1);
  m_market->CloseTopmost();
  EXPECT_EQ(m_market->m_bVisible, 0);
}

TEST_F(MarketWindowTest, ARelayoutResetsBothListsWhileTheRowsStay) {
  OpenMarket();
  m_market->m_kindList.SelectByValue(2);
  // SelectByValue changes the drop-down list alone; this call makes its value the window's
  // category, which Add then uses.
  m_market->SyncSelectedCategory();
  m_market->m_sortList.SelectByValue(3);
  Add(Listing(70, kArrow, 1), "Bob");
  m_market->Relayout(1, nullptr);
  EXPECT_EQ(m_market->m_kindList.GetSelectedValue(), 0);
  EXPECT_EQ(m_market->m_sortList.GetSelectedValue(), 0);
  EXPECT_EQ(m_market->GetRowCount(), 1);
  // A further batch of the old category is dropped.
  const MarketItemRecord late = Listing(71, kArrow, 1);
  // Category 2 was the selected one before the re-layout. The refusal shows that the window's
  // category went back with the drop-down list, not just the value on display.
  EXPECT_EQ(m_market->AppendListRow(2, &late, "Bob"), 0);
}

TEST_F(MarketWindowTest, ThumbDragReleasedOverAnOpenListPicksNoRow) {
  OpenMarket();
  m_market->m_kindList.SelectByValue(4);
  m_market->SyncSelectedCategory();
  m_market->ToggleCategoryList();
  ASSERT_EQ(m_market->m_kindList.IsOpen(), 1);
  // Puts the window in mid-drag without moving the mouse, so that the release below is the only
  // event tested.
  m_market->m_bThumbDrag = 1;
  // The point lies over the open category list. The release has to end the drag and go no further,
  // or it would pick the row beneath it in place of 4.
  EXPECT_EQ(m_market->OnLButtonUp(m_market->X3() + 30, m_market->Y3() + 120), 1);
  EXPECT_EQ(m_market->m_bThumbDrag, 0);
  EXPECT_EQ(m_market->m_kindList.GetSelectedValue(), 4);
}

// A row's item description shows under the pointer on its icon box; not
// off the box, not for an empty row, not while the buy box is open.
TEST_F(MarketWindowTest, ARowsTooltipShowsOnItsIconBoxOnly) {
  OpenMarket();
  Add(Listing(80, kSword, 10), "Bob");
  // Left, top, right and bottom. The right and bottom edges belong to the box: the corner itself
  // shows the tooltip and one pixel further right does not.
  const int32_t* box = m_market->m_aRows[0].icon;
  const int32_t* empty = m_market->m_aRows[1].icon;
  struct Case {
    const char* what;
    int x, y;
    bool buyBox;
    bool shown;
  };
  const Case cases[] = {
      {"on row 0's icon", box[0] + 10, box[1] + 10, false, true},
      {"its corner", box[2], box[3], false, true},
      {"right of it", box[2] + 1, box[1] + 10, false, false},
      {"on the empty row 1", empty[0] + 10, empty[1] + 10, false, false},
      {"with the buy box open", box[0] + 10, box[1] + 10, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_market->CloseBuyBox();
    if (c.buyBox) PressBuy(0);
    // The tooltip box is shared and keeps its state, so what the previous case showed must be
    // cleared before this one is judged.
    g_tooltipBox.Clear();
    g_wMouseX = uint16_t(c.x);
    g_wMouseY = uint16_t(c.y);
    m_market->DrawTooltip();
    EXPECT_EQ(g_tooltipBox.m_bVisible != 0, c.shown);
  }
  g_tooltipBox.Clear();
}

TEST_F(MarketWindowTest, TheTradeWindowClosesTheMarketAtTheNextFrame) {
  OpenMarket();
  BCPanel* trade = g_bcUI.GetPanel(11);
  ASSERT_NE(trade, nullptr);
  trade->m_bVisible = 1;
  m_market->Poll();
  EXPECT_EQ(m_market->m_bVisible, 0);
  // The panel belongs to the UI manager and not to this test, so its flag is put back.
  trade->m_bVisible = 0;
}

// Both windows' picked items (what the page inputs fill) start empty at
// every opening, whatever an earlier opening picked.
TEST_F(MarketWindowTest, OpeningEitherWindowClearsItsPickedItem) {
  for (BCPanel* window : {static_cast<BCPanel*>(m_own), static_cast<BCPanel*>(m_market)}) {
    auto* picked = static_cast<PShopItem*>(window->GetItemList());
    ASSERT_NE(picked, nullptr);
    // Fills the picked item with bytes that are not zero, so that any part an opening fails to
    // clear shows in the comparison.
    std::memset(static_cast<void*>(picked), 0x5A, sizeof *picked);
  }
  OpenOwn();
  OpenMarket();
  // Compared byte for byte below, so an opening has to clear the whole item and not just some of
  // its fields.
  const PShopItem empty{};
  for (BCPanel* window : {static_cast<BCPanel*>(m_own), static_cast<BCPanel*>(m_market)})
    EXPECT_EQ(std::memcmp(window->GetItemList(), &empty, sizeof empty), 0) << window->m_iPanelId;
}

}  // namespace

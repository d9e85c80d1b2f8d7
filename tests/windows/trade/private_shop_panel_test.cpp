// The private shop on the null device with a fake clock: the level rule,
// registering items (the price and count checks, a second registration
// moving the item), the open request (89) byte for byte at a loopback
// server, the end (91), visit (93), purchase (99) and leave (95) requests,
// the answers' handling in Poll with the 30,000 ms give-ups, the row counts
// of message 97, the visitor list's cap and the visited shop's rows that are
// looked up, never trusted.
#include "windows/trade/private_shop_panel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "net/msg_ids.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_format_writer.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/numbered_texts.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "ui/tooltip_box.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/social/emoticons.h"
#include "windows/trade/own_listings_panel.h"
#include "windows/trade/private_shop_visit.h"

namespace {

constexpr int kSword = 40100;    // a plain item
constexpr int kArrow = 40200;    // a counted item (item class 8)
constexpr int kUnknown = 49999;  // no definition
// The clock starts above zero because a sent time of 0 in the mailbox means that no request is
// pending.
constexpr uint32_t kStart = 1000000;

// Brings up the whole UI with one player unit, a fake clock and a loopback connection. Tests reach
// a state through OpenSetup or Visit, act on m_win, and then read the results from the message
// box, the chat lines and the captured packets.
class PrivateShopTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    // The test text for number N reads "text N", so an expectation names the message by its number
    // instead of its wording.
    const int texts[] = {264, 265, 266, 267, 268, 271, 272, 273, 274, 275, 276,  278,  279,  280,  281,  282,
                         283, 284, 285, 289, 290, 405, 429, 447, 729, 735, 1702, 1784, 1785, 1814, 1841, 1161};
    InsertNumberedTexts(texts);
    // The pictures are written before InitAs makes the panels, so they are on disk by the time a
    // panel can ask for them.
    for (const char* p :
         {"img/inter/pshop/pshop_name.tga", "img/inter/pshop/pshop_reg.tga", "img/inter/pshop/pshop_buy.tga"})
      WriteFile(p, WriteTga(200, 120, std::vector<uint32_t>(200 * 120, 0xFF101010u)));
    g_iNationCode = 0;
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    m_win = GetPrivateShopPanel();
    ASSERT_NE(m_win, nullptr);
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 12000;
    m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    // Level 60 is well above the limit of 10, so the level rule stays out of the way in the tests
    // that do not lower it.
    m_me.m_wLevel = 60;
    std::strcpy(m_me.m_szNickName, "Me");
    // A unit data block is made only if InitFromDef left none, since the bags initialised next
    // live inside it.
    if (!m_me.m_unitPD) m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    g_bcMyUnit.Set(&m_me);
    Def(kSword, 0);
    Def(kArrow, 8);
    // Zone 1 permits a shop; the refusal tests switch to 18 or 26.
    g_iCurrentZone = 1;
    g_bZoneActive = 1;
    PlatSetFakeClock(kStart);
    // Shop counts and chat lines are kept outside the fixture, so leftovers of an earlier test are
    // taken and dropped here. Otherwise the first Poll or the first text check could pick them up.
    uint16_t stale[SHOP_PRICE_COUNT];
    TakeShopPrices(stale);
    TakeSystemChatLines();
    m_conn = new GameConnCapture;
    ASSERT_EQ(m_conn->Open(), 1);
  }
  void TearDown() override {
    m_conn->Close();
    delete m_conn;
    PlatClearFakeClock();
    g_bZoneActive = 0;
    g_iCurrentZone = 0;
    // The handle to the player is reset before the instance manager is emptied and released, and
    // the base fixture goes last, mirroring the order in SetUp.
    g_bcMyUnit.Reset();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    UIManagerTest::TearDown();
  }
  static void Def(int id, int itemClass) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
    def->m_iItemClass = itemClass;
    // Class 8 is the only one marked stackable here, so the arrows carry a real count while the
    // sword of class 0 does not.
    def->m_iStackable = itemClass == 8;
    def->m_byFlagT = 1;
    def->m_byInventory = 1;
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }
  void PutInBag(int cell, int id, int count) {
    BagRecordFixtureEntry e;
    e.cellPlusOne = uint8_t(cell + 1);
    e.flags = BAG_REC_COUNT;
    e.defId = uint16_t(id);
    e.anchor = uint16_t(cell);
    e.count = count;
    // Every call adds to the list and loads the whole of it again, so PutInBag(0, ...) followed by
    // PutInBag(9, ...) leaves both items in the bag. The cells need not be given in rising order.
    m_entries.push_back(e);
    const std::string bytes = WriteBagRecordList(m_entries);
    ASSERT_GT(
        m_me.m_unitPD->m_mainBag.LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
  }
  // The window in SETUP with the title "Stall".
  void OpenSetup() {
    // Goes through the real opening: TITLE first, then SETUP once the title is accepted. A failing
    // ASSERT returns only from this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(TryOpenPrivateShop(), 1);
    ASSERT_EQ(m_win->m_iState, PSHOP_STATE_TITLE);
    ASSERT_EQ(ApplyPShopTitle("Stall"), 1);
    ASSERT_EQ(m_win->m_iState, PSHOP_STATE_SETUP);
    ASSERT_EQ(m_win->m_bVisible, 1);
  }
  // Picks the item at a main-bag cell and registers it into a row.
  int Register(int cell, int row, const char* count, const char* price) {
    // The cell number is split into column and row of an eight-column bag, so cell 9 is column 1,
    // row 1. The result -1 means that nothing could be picked, which keeps it apart from 0, a
    // registration that was refused.
    if (!m_win->PickFromBag(PSHOP_SOURCE_MAIN_BAG, cell % 8, cell / 8)) return -1;
    // RegisterWith places the picked item into the selected row, so the row has to be chosen
    // before the call.
    m_win->m_iSelectedRow = row;
    return m_win->RegisterWith(count, price);
  }
  // The window visiting a shop whose rows the test gives.
  void Visit(const std::vector<PShopItem>& rows) {
    SetShopVisitOwner(77, "Owner");
    ASSERT_EQ(OnPShopEnterConfirm(0, 0, nullptr), 1);
    // Taking the enter request off the capture here means that the next packet a test reads is one
    // it caused itself.
    ASSERT_EQ(Next().iMsgId, 93);
    ASSERT_EQ(m_win->m_iState, PSHOP_STATE_WAITING);
    PShopEnterReply& reply = g_pshopMailbox.enterReply;
    std::memset(reply.szTitle, 0, sizeof reply.szTitle);
    std::strcpy(reply.szTitle, "Their stall");
    // Rows beyond the given ones stay zero, which is how an empty row looks. The vector must not
    // hold more than PSHOP_ROWS entries, since the copy below uses its size as it is.
    std::memset(reply.abyItems, 0, sizeof reply.abyItems);
    std::memcpy(reply.abyItems, rows.data(), rows.size() * sizeof(PShopItem));
    // The result is stored after the title and the rows because Poll takes it as the sign that an
    // answer has come. Stored earlier, it could announce an answer whose contents are not yet
    // written.
    StorePShopResult(reply.result, 0);
    m_win->Poll();
    ASSERT_EQ(m_win->m_iState, PSHOP_STATE_VISITING);
    // The successful entry writes its own chat line; dropping it lets the tests check only for
    // lines that follow.
    TakeSystemChatLines();
  }
  static PShopItem Row(int id, int count, int64_t price) {
    // The braces zero the anchor, the bag number and the creature data too, so rows built this way
    // can be compared or sent without stray bytes.
    PShopItem r{};
    r.iItemId = id;
    r.iCount = count;
    r.llUnitPrice = price;
    return r;
  }
  std::string BoxLine() { return g_bcUI.GetMsgBox(0)->m_aszLines[0]; }
  // Closing the box does not have to wipe its lines, so they are zeroed as well. Without that,
  // BoxLine could return the refusal of the previous case and hide a missing one.
  void ClearBox() {
    g_bcUI.CloseMsgBox();
    std::memset(g_bcUI.GetMsgBox(0)->m_aszLines, 0, sizeof g_bcUI.GetMsgBox(0)->m_aszLines);
  }
  // When nothing arrives within the time, the packet's iMsgId is -1. Tests for silence pass a
  // short wait of 100 ms, since they spend all of it.
  SentPacket Next(int timeoutMs = 300) { return m_conn->Next(timeoutMs); }

  // The panel belongs to the UI manager and is only borrowed here.
  BCMakePrivateShopPanel* m_win = nullptr;
  BCVoUnit m_me;
  std::vector<BagRecordFixtureEntry> m_entries;
  GameConnCapture* m_conn = nullptr;
};

TEST_F(PrivateShopTest, LevelNineIsRefusedWithTheNumberTenLevelTenOpensTheTitleBox) {
  m_me.m_wLevel = 9;
  EXPECT_EQ(TryOpenPrivateShop(), 0);
  EXPECT_EQ(m_win->m_bVisible, 0);
  // The required level is put directly in front of text 290, hence "10text 290" with no space
  // between.
  EXPECT_EQ(BoxLine(), "10text 290");
  m_me.m_wLevel = 10;
  EXPECT_EQ(TryOpenPrivateShop(), 1);
  EXPECT_EQ(m_win->m_bVisible, 1);
  EXPECT_EQ(m_win->m_iState, PSHOP_STATE_TITLE);
  // The shop counts as open from the title box on, not only once it is selling.
  EXPECT_EQ(m_win->IsShopOpen(), 1);
}

// The emoticon bar's shop row is the same opening, with its refusals.
TEST_F(PrivateShopTest, TheEmoticonShopRowOpensTheTitleBox) {
  // The emoticon table is shared by the whole process, so it is saved here and put back at the
  // end.
  const auto saved = g_emoticonTable;
  g_emoticonTable = EditionEmoticonTable();
  const EmoticonRow* row = FindEmoticonRow(8);
  ASSERT_NE(row, nullptr);
  // The zone check is reached through the table's action as well: zone 18 refuses with the same
  // text as zone 26 does in a direct call.
  g_iCurrentZone = 18;
  row->pfnAction(0, 0, 0);
  EXPECT_EQ(m_win->m_bVisible, 0);
  EXPECT_EQ(BoxLine(), "text 729");
  ClearBox();
  g_iCurrentZone = 1;
  row->pfnAction(0, 0, 0);
  EXPECT_EQ(m_win->m_bVisible, 1);
  EXPECT_EQ(m_win->m_iState, PSHOP_STATE_TITLE);
  g_emoticonTable = saved;
}

TEST_F(PrivateShopTest, NoShopZonesAndAHeldWarehouseRefuseTheOpening) {
  g_iCurrentZone = 26;
  EXPECT_EQ(TryOpenPrivateShop(), 0);
  EXPECT_EQ(BoxLine(), "text 729");
  g_iCurrentZone = 1;
  // Showing panel 15 is what makes the warehouse count as held. The zone was put back to 1 first,
  // so this refusal cannot come from the zone rule.
  g_bcUI.GetPanel(15)->StoreVisible(1);
  EXPECT_EQ(TryOpenPrivateShop(), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(1784));
  EXPECT_EQ(m_win->m_bVisible, 0);
}

TEST_F(PrivateShopTest, RegisterChecksPriceAndCount) {
  ASSERT_NO_FATAL_FAILURE(PutInBag(0, kSword, 1));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  // Each row gives the typed count and price, whether the item is placed, and the box expected.
  // The price limit lies at fourteen nines: 99999999999999 is placed, while 100000000000000, one
  // more, is refused without any box.
  struct Case {
    const char* count;
    const char* price;
    int placed;
    const char* box;  // "" no box
  } cases[] = {
      {"", "5", 0, "text 265"},   {"1", "", 0, "text 266"},        {"1", "0", 0, "text 429"},
      {"0", "5", 0, "text 1702"}, {"1", "100000000000000", 0, ""}, {"1", "99999999999999", 1, ""},
  };
  for (const Case& c : cases) {
    ClearBox();
    // The rows are emptied for each case, so an item found in row 1 afterwards was put there by
    // this case.
    for (PShopItem& r : m_win->m_rows) r.Clear();
    EXPECT_EQ(Register(0, 1, c.count, c.price), c.placed) << c.count << "/" << c.price;
    EXPECT_EQ(BoxLine(), c.box) << c.count << "/" << c.price;
    // The unary plus makes a plain copy of the field. EXPECT_EQ takes its arguments by reference,
    // and a field of a tightly packed record may not be aligned for that.
    EXPECT_EQ(+m_win->m_rows[1].iItemId, c.placed ? kSword : 0) << c.price;
  }
  EXPECT_EQ(+m_win->m_rows[1].llUnitPrice, 99999999999999LL);
  // The last case succeeded, and a successful registration lets go of the picked item.
  EXPECT_EQ(+m_win->m_picked.iItemId, 0);
}

TEST_F(PrivateShopTest, ACountAboveWhatTheBagsHoldIsRefused) {
  ASSERT_NO_FATAL_FAILURE(PutInBag(9, kArrow, 20));
  ASSERT_NO_FATAL_FAILURE(PutInBag(0, kSword, 1));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  // With 20 arrows in the bag, 21 is one too many and 20 is the highest count accepted. The single
  // sword below shows the same limit for an item that does not stack.
  EXPECT_EQ(Register(9, 0, "21", "5"), 0);
  EXPECT_EQ(BoxLine(), "text 268");
  ClearBox();
  EXPECT_EQ(Register(9, 0, "20", "5"), 1);
  EXPECT_EQ(Register(0, 1, "2", "5"), 0);
  EXPECT_EQ(BoxLine(), "text 268");
  EXPECT_EQ(+m_win->m_rows[1].iItemId, 0);
}

// The owned count reaches worn equipment and the companion's worn items
// besides both bags.
TEST_F(PrivateShopTest, TheOwnedCountReachesWornItemsAndTheCompanion) {
  ASSERT_NO_FATAL_FAILURE(PutInBag(0, kSword, 1));
  // Makes a worn sword: the new instance is added to the instance manager first and then set in
  // the unit's slot, so the handle refers to a registered object.
  auto wear = [](BCVoUnit* unit, int slot) {
    auto* item = new BCEquipment;
    item->m_pDef = g_bcVoDefMgr.GetDef(uint32_t(kSword))->AsEquipmentDef();
    item->m_iDefId = kSword;
    EXPECT_NE(g_bcInstMgr.Add(item), 0);
    unit->m_hEquip[slot].Set(item);
  };
  auto* companion = new BCVoUnit;
  companion->InitFromDef(nullptr);
  companion->m_iDefId = 14100;
  ASSERT_NE(g_bcInstMgr.Add(companion), 0);
  // The companion wears its sword through all cases. Whether that sword counts is decided per case
  // by attaching or detaching the companion.
  wear(companion, 2);
  struct Case {
    const char* what;
    bool worn, companionOut;
    const char* count;
    int result;
  };
  // Bag, worn and companion hold one sword each. The counts go to both sides of every sum: 1
  // allows no 2, 1 + 1 allows 2 but no 3, and 1 + 1 + 1 allows 3 but no 4.
  const Case cases[] = {
      {"the bag alone holds one", false, false, "2", 0},     {"bag and worn make two", true, false, "2", 1},
      {"bag and worn are not three", true, false, "3", 0},   {"bag, worn and companion make three", true, true, "3", 1},
      {"four is more than all of them", true, true, "4", 0},
  };
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearBox();
    // The slot is emptied before each case, so a sword worn in the case before does not add to the
    // sum.
    m_me.m_hEquip[1].Set(nullptr);
    if (c.worn) wear(&m_me, 1);
    // The companion's handle and its flag bit are set and cleared together, so the unit is never
    // left half attached.
    m_me.m_unitPD->m_hCompanion.Set(c.companionOut ? companion : nullptr);
    m_me.m_dwCompanionFlags = c.companionOut ? 0x1u : 0u;
    EXPECT_EQ(Register(0, 0, c.count, "10"), c.result);
    EXPECT_EQ(BoxLine(), c.result ? "" : "text 268");
    EXPECT_EQ(+m_win->m_rows[0].iCount, c.result ? std::atoi(c.count) : 0);
    m_win->m_rows[0].Clear();
  }
  // The unit is a fixture member and is destroyed after TearDown has cleared the instance manager.
  // Emptying its handles now keeps it from referring to instances that are gone by then.
  m_me.m_hEquip[1].Set(nullptr);
  m_me.m_unitPD->m_hCompanion.Set(nullptr);
  m_me.m_dwCompanionFlags = 0;
}

// An item carrying a creature below its stage's level is not picked from
// the main bag; from the second bag it is.
TEST_F(PrivateShopTest, ACreatureBelowItsStageIsRefusedFromTheMainBagOnly) {
  constexpr int kCreature = 14270;
  Def(kCreature, 0);
  const ConsignCreatureStageFn saved = g_pfnConsignCreatureStage;
  // A lambda without captures converts to the plain function pointer the hook needs, and kCreature
  // can be used inside it because it is a constant expression. Other ids get stage 1.
  g_pfnConsignCreatureStage = [](int defId) { return defId == kCreature ? 3 : 1; };  // stage 3: level 50
  struct Case {
    const char* what;
    int source;
    uint32_t creatureDefId;
    uint16_t level;
    bool refused;
  };
  // Level 49 and 50 lie on both sides of the stage 3 limit. The third row repeats level 49 from
  // the second bag, where it passes, and the last uses creature 14271, for which no definition was
  // added, at level 1.
  const Case cases[] = {
      {"main bag, level 49", PSHOP_SOURCE_MAIN_BAG, kCreature, 49, true},
      {"main bag, level 50", PSHOP_SOURCE_MAIN_BAG, kCreature, 50, false},
      {"second bag, level 49", PSHOP_SOURCE_SECOND_BAG, kCreature, 49, false},
      {"main bag, a creature without a definition", PSHOP_SOURCE_MAIN_BAG, 14271, 1, false},
  };
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_win->m_picked.Clear();
    // Both bags are initialised again for each case, so the only item to pick is the one loaded
    // below into the bag under test.
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3);
    BagRecordFixtureEntry e;
    // The item lies in column 2 of row 1, the place that PickFromBag(c.source, 2, 1) asks for. The
    // record's cell number is one higher than the anchor.
    e.cellPlusOne = uint8_t(INV_BAG_COLUMNS + 2 + 1);
    e.flags = BAG_REC_COUNT | BAG_REC_CREATURE;
    e.defId = uint16_t(kSword);
    e.anchor = uint16_t(INV_BAG_COLUMNS + 2);
    e.count = 1;
    e.creatureDefId = c.creatureDefId;
    e.level = c.level;
    const std::string bytes = WriteBagRecordList({e});
    BCInvBag& bag = c.source == PSHOP_SOURCE_MAIN_BAG ? m_me.m_unitPD->m_mainBag : m_me.m_unitPD->m_bag2;
    ASSERT_GT(bag.LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
    TakeSystemChatLines();
    EXPECT_EQ(m_win->PickFromBag(c.source, 2, 1), c.refused ? 0 : 1);
    // This refusal goes to the chat as text 1814, not to the message box, and an accepted pick
    // must write no line.
    EXPECT_EQ(TakeSystemChatLines(), c.refused ? std::vector<std::string>{"text 1814"} : std::vector<std::string>{});
    EXPECT_EQ(+m_win->m_picked.iItemId, c.refused ? 0 : kSword);
    // The creature's id travels with the picked item, so the row it is registered into can carry
    // it on.
    EXPECT_EQ(+m_win->m_picked.creature.creatureDefId, c.refused ? 0u : c.creatureDefId);
  }
  g_pfnConsignCreatureStage = saved;
}

TEST_F(PrivateShopTest, ACreatureItemRegistersOnlyWithCountOne) {
  ASSERT_NO_FATAL_FAILURE(PutInBag(0, kSword, 1));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  ASSERT_EQ(m_win->PickFromBag(PSHOP_SOURCE_MAIN_BAG, 0, 0), 1);
  // The creature is written straight into the picked item, so the count rule is tested without the
  // stage check made while picking.
  m_win->m_picked.creature.creatureDefId = 5000;
  m_win->m_iSelectedRow = 0;
  EXPECT_EQ(m_win->RegisterWith("2", "10"), 0);
  EXPECT_EQ(BoxLine(), "text 267");
  // The refusal before this kept the item picked and the row selected, so a second try with count
  // 1 works without picking again.
  EXPECT_EQ(m_win->RegisterWith("1", "10"), 1);
  EXPECT_EQ(+m_win->m_rows[0].creature.creatureDefId, 5000u);
}

TEST_F(PrivateShopTest, ASecondRegistrationMovesTheItem) {
  ASSERT_NO_FATAL_FAILURE(PutInBag(0, kSword, 1));
  ASSERT_NO_FATAL_FAILURE(PutInBag(9, kArrow, 20));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  ASSERT_EQ(Register(0, 0, "1", "100"), 1);
  ASSERT_EQ(Register(9, 1, "5", "7"), 1);
  // The sword from cell 0 is already in row 0. Registering it into row 3 empties row 0 and takes
  // the new price of 200, while the arrows in row 1 stay untouched.
  ASSERT_EQ(Register(0, 3, "1", "200"), 1);
  EXPECT_EQ(+m_win->m_rows[0].iItemId, 0);
  EXPECT_EQ(+m_win->m_rows[1].iItemId, kArrow);
  EXPECT_EQ(+m_win->m_rows[3].iItemId, kSword);
  EXPECT_EQ(+m_win->m_rows[3].llUnitPrice, 200);
}

TEST_F(PrivateShopTest, StartSendsTheTitleAndTenRowsByteForByte) {
  ASSERT_NO_FATAL_FAILURE(PutInBag(0, kSword, 1));
  ASSERT_NO_FATAL_FAILURE(PutInBag(9, kArrow, 20));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  ASSERT_EQ(Register(0, 0, "1", "1500"), 1);
  // Row 1 is left free between two filled rows, so the test can tell that the message keeps row
  // positions and does not close the gap.
  ASSERT_EQ(Register(9, 2, "12", "30"), 1);
  EXPECT_EQ(OnPShopStart(0, 0, nullptr), 1);
  const SentPacket p = Next();
  ASSERT_EQ(p.iMsgId, 89);
  // The title field takes 41 bytes and the ten rows take 87 each, 911 bytes in all.
  ASSERT_EQ(p.body.size(), 41u + 870u);
  std::string title("Stall", 5);
  // The comparison covers the zero padding as well as the five letters, so stray bytes behind the
  // title would fail it.
  title.resize(41, '\0');
  EXPECT_EQ(p.body.substr(0, 41), title);
  // The values are copied out with memcpy because the row offsets are odd, 41 for the first row,
  // and a direct read through an int pointer would be misaligned.
  auto i32 = [&](int at) {
    int32_t v;
    std::memcpy(&v, p.body.data() + at, 4);
    return v;
  };
  auto i64 = [&](int at) {
    int64_t v;
    std::memcpy(&v, p.body.data() + at, 8);
    return v;
  };
  // Row 2 begins at 41 + 2 * 87 = 215. Inside a row the item id is at 0, the anchor cell at 4, the
  // bag at 8, the count at 30 and the price at 34, so the arrows' price starts at byte 249.
  const int row0 = 41, row2 = 41 + 2 * 87;
  EXPECT_EQ(i32(row0 + 0), kSword);
  EXPECT_EQ(i32(row0 + 4), 0);                      // the anchor cell
  EXPECT_EQ(uint8_t(p.body[size_t(row0 + 8)]), 0);  // the main bag
  EXPECT_EQ(i32(row0 + 30), 1);
  EXPECT_EQ(i64(row0 + 34), 1500);
  EXPECT_EQ(i32(row2 + 0), kArrow);
  EXPECT_EQ(i32(row2 + 4), 9);
  EXPECT_EQ(i32(row2 + 30), 12);
  EXPECT_EQ(i64(row2 + 34), 30);
  EXPECT_EQ(p.body.substr(41 + 87, 87), std::string(87, '\0'));
  // Rows 3 to 9 are the last seven, from byte 302 to the end, and must be zero throughout.
  EXPECT_EQ(p.body.substr(41 + 3 * 87), std::string(7 * 87, '\0'));
  EXPECT_EQ(m_win->m_iState, PSHOP_STATE_OPENING);
  // The time of sending is what Poll later measures the 30,000 ms from.
  EXPECT_EQ(g_pshopMailbox.dwOpenSentTime, kStart);
}

TEST_F(PrivateShopTest, StartRefusesAnEmptyShopAndAZeroCountRow) {
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  // The handler returns 1 for a refusal too, so only the box, the missing packet and the unchanged
  // state show that nothing was started.
  EXPECT_EQ(OnPShopStart(0, 0, nullptr), 1);
  EXPECT_EQ(BoxLine(), "text 289");
  // The row is written directly because registering refuses a count of 0 by itself and would not
  // let such a row come about.
  m_win->m_rows[4] = Row(kSword, 0, 5);
  ClearBox();
  EXPECT_EQ(OnPShopStart(0, 0, nullptr), 1);
  EXPECT_EQ(BoxLine(), "text 1841");
  EXPECT_EQ(Next(100).iMsgId, -1);
  EXPECT_EQ(m_win->m_iState, PSHOP_STATE_SETUP);
}

TEST_F(PrivateShopTest, OpenAnswersAndTheirGiveUp) {
  // A result from 0 up is stored as the server's answer. With -1 nothing is stored and only time
  // passes: at 29,999 ms the window still waits silently, at 30,000 ms it gives up with text 272,
  // the text of answer 1.
  struct Case {
    int result;  // -1: no answer, the clock runs out
    uint32_t wait;
    int state;
    int text;
  } cases[] = {
      {0, 0, PSHOP_STATE_SELLING, 273},    {1, 0, PSHOP_STATE_OPENING, 272},      {2, 0, PSHOP_STATE_OPENING, 285},
      {-1, 29999, PSHOP_STATE_OPENING, 0}, {-1, 30000, PSHOP_STATE_OPENING, 272},
  };
  for (const Case& c : cases) {
    // Each case starts from a closed window and the starting time, since the case before may have
    // moved the clock by up to 30,000 ms.
    m_win->Close();
    PlatSetFakeClock(kStart);
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    m_win->m_rows[0] = Row(kSword, 1, 5);
    ASSERT_EQ(OnPShopStart(0, 0, nullptr), 1);
    ASSERT_EQ(Next().iMsgId, 89);
    PShopItem answer[PSHOP_ROWS] = {};
    answer[0] = Row(kSword, 1, 5);
    // Row 5 was not in the request. Finding the arrows there afterwards proves that the window
    // takes its rows from the answer and does not keep its own.
    answer[5] = Row(kArrow, 3, 9);
    std::memcpy(g_pshopMailbox.abyOpenItems, answer, sizeof answer);
    // The rows are in the mailbox before the result is stored, the order Poll relies on.
    if (c.result >= 0) StorePShopResult(g_pshopMailbox.byOpenResult, uint8_t(c.result));
    PlatAdvanceFakeClock(c.wait);
    TakeSystemChatLines();
    m_win->Poll();
    EXPECT_EQ(m_win->m_iState, c.state) << c.result << "/" << c.wait;
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(c.text));
    if (c.result == 0) {
      EXPECT_EQ(+m_win->m_rows[5].iItemId, kArrow);
      EXPECT_EQ(m_win->m_bChatFocus, 1);
    }
    // Once an answer or the give-up has been handled, the sent time and the result are reset, so
    // the next Poll does not report it again. The 29,999 ms case has text 0 and is still pending,
    // so it is left out.
    if (c.text) {
      EXPECT_EQ(g_pshopMailbox.dwOpenSentTime, 0u);
      EXPECT_EQ(LoadPShopResult(g_pshopMailbox.byOpenResult), PSHOP_NO_ANSWER);
    }
  }
}

TEST_F(PrivateShopTest, EndingSendsNinetyOneAndItsAnswersBringSetupBack) {
  // Answer 0 leads back to SETUP with text 275. Answer 1 and the give-up both report text 276 and
  // leave the state at WAITING.
  struct Case {
    int result;
    uint32_t wait;
    int state;
    int text;
  } cases[] = {
      {0, 0, PSHOP_STATE_SETUP, 275},
      {1, 0, PSHOP_STATE_WAITING, 276},
      {-1, 30000, PSHOP_STATE_WAITING, 276},
  };
  for (const Case& c : cases) {
    m_win->Close();
    PlatSetFakeClock(kStart);
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    // The state is set by hand to skip the opening exchange, so the end request is the first
    // packet captured.
    m_win->m_iState = PSHOP_STATE_SELLING;
    EXPECT_EQ(OnPShopClose(0, 0, nullptr), 1);  // the close button while selling ends the shop
    const SentPacket p = Next();
    EXPECT_EQ(p.iMsgId, 91);
    EXPECT_EQ(p.body, "");
    EXPECT_EQ(m_win->m_iState, PSHOP_STATE_WAITING);
    if (c.result >= 0) StorePShopResult(g_pshopMailbox.byCloseResult, uint8_t(c.result));
    PlatAdvanceFakeClock(c.wait);
    TakeSystemChatLines();
    m_win->Poll();
    EXPECT_EQ(m_win->m_iState, c.state) << c.result;
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(c.text));
    // Ending the shop does not close the window, whatever the answer was.
    EXPECT_EQ(m_win->m_bVisible, 1);
  }
}

TEST_F(PrivateShopTest, VisitAnswersAndTheirGiveUp) {
  // Answer 0 keeps the window and reports 279, answers 1 and 2 hide it with their own texts, and
  // 30,000 ms without an answer act like answer 1. One millisecond earlier nothing has happened
  // yet.
  struct Case {
    int result;
    uint32_t wait;
    int visible;
    int text;
  } cases[] = {
      {0, 0, 1, 279}, {1, 0, 0, 280}, {2, 0, 0, 281}, {-1, 29999, 1, 0}, {-1, 30000, 0, 280},
  };
  for (const Case& c : cases) {
    PlatSetFakeClock(kStart);
    SetShopVisitOwner(77, "Owner");
    ASSERT_EQ(OnPShopEnterConfirm(0, 0, nullptr), 1);
    const SentPacket p = Next();
    ASSERT_EQ(p.iMsgId, 93);
    // The body is the owner's id 77 as four bytes, low byte first, then the name filled with zeros
    // to 17 bytes. The length 21 is given because the string would otherwise end at the first
    // zero.
    EXPECT_EQ(p.body, std::string("\x4D\0\0\0Owner\0\0\0\0\0\0\0\0\0\0\0\0", 21));
    EXPECT_EQ(m_win->m_iState, PSHOP_STATE_WAITING);
    if (c.result >= 0) StorePShopResult(g_pshopMailbox.enterReply.result, uint8_t(c.result));
    PlatAdvanceFakeClock(c.wait);
    TakeSystemChatLines();
    m_win->Poll();
    EXPECT_EQ(m_win->m_bVisible, c.visible) << c.result << "/" << c.wait;
    const std::vector<std::string> lines = TakeSystemChatLines();
    if (c.text) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], "text " + std::to_string(c.text));
    } else {
      EXPECT_TRUE(lines.empty());
    }
    if (c.result >= 1) {
      EXPECT_EQ(BoxLine(), "text " + std::to_string(c.text));  // the chat line and the box
    }
    if (c.result == 0) {
      EXPECT_EQ(m_win->m_iState, PSHOP_STATE_VISITING);
    }
    // Closing here lets the next case enter again from a closed window, also after the cases that
    // left it visible.
    m_win->Close();
  }
}

TEST_F(PrivateShopTest, AVisitedTitleIsCutToFortyBytesAndUnknownRowsCannotBeBought) {
  SetShopVisitOwner(77, "Owner");
  ASSERT_EQ(OnPShopEnterConfirm(0, 0, nullptr), 1);
  ASSERT_EQ(Next().iMsgId, 93);
  PShopEnterReply& reply = g_pshopMailbox.enterReply;
  std::memset(reply.szTitle, 'T', sizeof reply.szTitle);  // no zero at all
  PShopItem rows[PSHOP_ROWS] = {};
  rows[0] = Row(kUnknown, 5, 10);
  rows[1] = Row(kSword, 2, 10);
  std::memcpy(reply.abyItems, rows, sizeof rows);
  StorePShopResult(reply.result, 0);
  m_win->Poll();
  ASSERT_EQ(m_win->m_iState, PSHOP_STATE_VISITING);
  // The title field was filled without a terminating zero, so the length shows that the window
  // stops at 40 bytes and adds the zero itself.
  EXPECT_EQ(std::strlen(m_win->GetShopTitle()), 40u);
  EXPECT_EQ(m_win->RowDef(0), nullptr);
  m_win->ClickRow(0);
  EXPECT_EQ(m_win->m_buyBox.m_bOpen, 0);
  // The row is selected by hand to get past the click that refused it. BuyWith has to check the
  // item's definition again, and no packet may leave.
  m_win->m_iSelectedRow = 0;
  EXPECT_EQ(m_win->BuyWith("1"), 0);
  EXPECT_EQ(Next(100).iMsgId, -1);
  m_win->ClickRow(1);
  EXPECT_EQ(m_win->m_iSelectedRow, 1);
  EXPECT_EQ(m_win->m_buyBox.m_bOpen, 1);
}

TEST_F(PrivateShopTest, BuyingChecksTheRowsCountAndSendsNinetyNine) {
  ASSERT_NO_FATAL_FAILURE(Visit({Row(kSword, 3, 10), Row(kArrow, 2, 4)}));
  struct Case {
    int row;
    const char* count;
    int sent;
    const char* box;
  } cases[] = {
      {1, "", 0, "text 283"},
      {1, "3", 0, "text 284"},
      {1, "2", 1, ""},
      {0, "1", 1, ""},
  };
  for (const Case& c : cases) {
    ClearBox();
    m_win->m_iSelectedRow = c.row;
    EXPECT_EQ(m_win->BuyWith(c.count), c.sent) << c.row << "/" << c.count;
    EXPECT_EQ(BoxLine(), c.box);
    // A packet that must come gets up to 2000 ms, so a slow machine does not fail the test, while
    // the check for silence waits only 100 ms.
    const SentPacket p = Next(c.sent ? 2000 : 100);
    if (c.sent) {
      ASSERT_EQ(p.iMsgId, 99);
      const int n = std::atoi(c.count);
      // The body is three bytes, the row and then the count as 16 bits with the low byte first:
      // two arrows from row 1 give 1, 2, 0.
      EXPECT_EQ(p.body, std::string({char(c.row), char(n & 0xFF), char(n >> 8)}));
    } else {
      EXPECT_EQ(p.iMsgId, -1);
    }
  }
}

TEST_F(PrivateShopTest, StockCountsReachOnlyRowsWithItems) {
  ASSERT_NO_FATAL_FAILURE(Visit({Row(kSword, 3, 10), Row(kArrow, 2, 4)}));
  // One count per row: row 0 is sold out, row 1 rises from 2 to 3, and row 2 gets a 9 although it
  // has no item.
  uint16_t counts[SHOP_PRICE_COUNT] = {0, 3, 9, 0, 0, 0, 0, 0, 0, 0};
  // The call speaks of prices, but the values it hands over end up in the rows' iCount.
  SetShopPrices(counts);
  m_win->Poll();
  EXPECT_EQ(+m_win->m_rows[0].iCount, 0);
  EXPECT_EQ(+m_win->m_rows[0].iItemId, kSword);  // the row still shows its item
  EXPECT_EQ(+m_win->m_rows[1].iCount, 3);
  EXPECT_EQ(+m_win->m_rows[2].iCount, 0);  // an empty row keeps no count
  m_win->m_iSelectedRow = 0;
  // Asking for one piece exceeds the 0 that is left, so the refusal is the same as for any count
  // too high.
  EXPECT_EQ(m_win->BuyWith("1"), 0);
  EXPECT_EQ(BoxLine(), "text 284");
  EXPECT_EQ(Next(100).iMsgId, -1);
}

TEST_F(PrivateShopTest, TheOwnerEndingClosesTheVisitorsWindowAndLeavingSendsNinetyFive) {
  ASSERT_NO_FATAL_FAILURE(Visit({Row(kSword, 3, 10)}));
  // The field that answers a seller's end request also tells a visitor that the shop has ended.
  // Which of the two applies depends on the window's state.
  StorePShopResult(g_pshopMailbox.byCloseResult, 0);
  m_win->Poll();
  EXPECT_EQ(m_win->m_bVisible, 0);
  EXPECT_EQ(m_win->m_iState, PSHOP_STATE_CLOSED);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(282));
  // Visit expects message 93 as the very next packet, so it also proves that the window sent no
  // leave request when the owner ended the shop.
  ASSERT_NO_FATAL_FAILURE(Visit({Row(kSword, 3, 10)}));
  ClosePrivateShopWindow();  // the trade window's opening: the visit is left
  const SentPacket p = Next();
  EXPECT_EQ(p.iMsgId, 95);
  EXPECT_EQ(p.body, "");
  EXPECT_EQ(m_win->m_bVisible, 0);
}

TEST_F(PrivateShopTest, TheVisitorListReadsAtMostTwentyOneIdsAndOnlyPlayersInSight) {
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  m_win->m_iState = PSHOP_STATE_SELLING;
  // Players 500 to 523 are in sight except 501; the mailbox names all 24.
  for (int i = 0; i < PSHOP_VISITOR_MAX; ++i) {
    // Player 501 gets no unit, so its id cannot be turned into a name and must be passed over
    // without leaving a gap in the list.
    if (i == 1) continue;
    BCVoUnit* u = new BCVoUnit;
    u->m_iDefId = 10000;
    u->SetNickName(("P" + std::to_string(i)).c_str());
    ASSERT_NE(g_bcInstMgr.AddWithServerId(u, 500 + i), 0);
  }
  {
    // The mailbox is shared with the network thread, so ids, count and dirty mark are changed
    // together under its lock.
    std::lock_guard<std::recursive_mutex> lock(*g_csPrivateShop);
    for (int i = 0; i < PSHOP_VISITOR_MAX; ++i) g_pshopMailbox.adwVisitorIds[i] = uint32_t(500 + i);
    g_pshopMailbox.iVisitorCount = PSHOP_VISITOR_MAX;
    g_pshopMailbox.bVisitorsDirty = 1;
  }
  m_win->Poll();
  // Poll clears the mark when it takes the list, so the same list is not read again each frame.
  EXPECT_EQ(g_pshopMailbox.bVisitorsDirty, 0);
  // Ids 0 to 20 are read; 501 is out of sight.
  ASSERT_EQ(m_win->m_visitors.count, 20);
  EXPECT_STREQ(m_win->m_visitors.lines[0].szText, "P0");
  // The second line is P2, not an empty one, because 501 was passed over. 21 ids less that one
  // make 20 lines, the last being P20.
  EXPECT_STREQ(m_win->m_visitors.lines[1].szText, "P2");
  EXPECT_STREQ(m_win->m_visitors.lines[19].szText, "P20");
  // A count the worker never writes (negative or past the ids) is clipped.
  {
    std::lock_guard<std::recursive_mutex> lock(*g_csPrivateShop);
    g_pshopMailbox.iVisitorCount = -3;
    g_pshopMailbox.bVisitorsDirty = 1;
  }
  m_win->Poll();
  // The negative count is taken as 0, and the list of 20 names from before is replaced by an empty
  // one.
  EXPECT_EQ(m_win->m_visitors.count, 0);
  // Outside SELLING and VISITING the names are dropped.
  m_win->m_iState = PSHOP_STATE_SETUP;
  {
    std::lock_guard<std::recursive_mutex> lock(*g_csPrivateShop);
    g_pshopMailbox.iVisitorCount = 1;
    g_pshopMailbox.bVisitorsDirty = 1;
  }
  m_win->Poll();
  EXPECT_EQ(m_win->m_visitors.count, 0);
}

// The worker writes the answers, the counts and the visitors while the main
// thread polls and draws: the window only ever sees whole answers (run under
// ThreadSanitizer in the tsan preset).
TEST_F(PrivateShopTest, EnterIsTakenBySetupPassedOnWithoutFocusAndSendsTheShopChatLine) {
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  // A result of 1 means that the window has used the key, 0 that others may still handle it.
  EXPECT_EQ(m_win->OnKeyDown(13), 1);  // SETUP: the window keeps it, nothing happens
  m_win->m_iState = PSHOP_STATE_SELLING;
  m_win->m_bChatFocus = 0;
  EXPECT_EQ(m_win->OnKeyDown(13), 0);  // passed on to the main chat
  EXPECT_EQ(m_win->ToggleShopDetail(), 1);
  EXPECT_EQ(m_win->IsShopDetailShown(), 1);
  ASSERT_NE(m_win->m_pChatLine, nullptr);
  // The line is filled and activated by hand, as if the player had typed into it. Enter then sends
  // the text, empties the line and deactivates it.
  m_win->m_pChatLine->m_bActive = 1;
  m_win->m_pChatLine->SetText("hello");
  EXPECT_EQ(m_win->OnKeyDown(13), 1);
  const SentPacket p = Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_CHAT);
  // Only the presence of the text is checked, so the rest of the chat message may be laid out in
  // any way.
  EXPECT_NE(p.body.find("hello"), std::string::npos);
  EXPECT_EQ(m_win->m_pChatLine->m_bActive, 0);
  EXPECT_STREQ(m_win->m_pChatLine->GetText(), "");
  EXPECT_EQ(m_win->OnKeyDown(13), 1);  // Enter on the inactive line activates it
  EXPECT_EQ(m_win->m_pChatLine->m_bActive, 1);
  // An empty text is not sent.
  EXPECT_EQ(OnPShopChatEnter("", nullptr), 0);
  EXPECT_EQ(Next(100).iMsgId, -1);
}

TEST_F(PrivateShopTest, ShopChatLinesDropControlCharactersAndStopAtThirtyLines) {
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  // Shop chat is only kept once the shop is running; in SETUP the message leaves no line.
  m_win->OnShopMessage("ignored in setup");
  EXPECT_EQ(m_win->m_chat.count, 0);
  m_win->m_iState = PSHOP_STATE_SELLING;
  // The literal is cut into pieces because a hex escape takes all hex digits that follow: "\x01b"
  // would be one character. The bytes 0x01, 0x1F and 0x7F are dropped and the four letters remain.
  m_win->OnShopMessage(
      "a\x01"
      "b\x1f"
      "c\x7f"
      "d");
  ASSERT_EQ(m_win->m_chat.count, 1);
  EXPECT_STREQ(m_win->m_chat.lines[0].szText, "abcd");
  m_win->m_chat.Clear();
  // A text far longer than 30 lines of the window's width.
  m_win->OnShopMessage(std::string(40 * 110, 'w').c_str());
  EXPECT_EQ(m_win->m_chat.count, PSHOP_MAX_LINES);
  // A double-byte character is never split.
  m_win->m_chat.Clear();
  std::string dbcs;
  for (int i = 0; i < 120; ++i) dbcs += "\xB0\xA1";
  m_win->OnShopMessage(dbcs.c_str());
  // The 240 bytes must wrap at least once, or the check below would prove nothing. A line with an
  // odd length would mean that a two-byte character was cut in half.
  ASSERT_GE(m_win->m_chat.count, 2);
  for (int i = 0; i < m_win->m_chat.count; ++i) EXPECT_EQ(std::strlen(m_win->m_chat.lines[i].szText) % 2, 0u) << i;
}

TEST_F(PrivateShopTest, AClickOnARowWithNothingLeftOpensNoBuyBox) {
  ASSERT_NO_FATAL_FAILURE(Visit({Row(kSword, 0, 10), Row(kArrow, 2, 4)}));
  m_win->ClickRow(0);
  EXPECT_EQ(m_win->m_buyBox.m_bOpen, 0);
  m_win->ClickRow(2);  // an empty row
  EXPECT_EQ(m_win->m_buyBox.m_bOpen, 0);
  m_win->ShopListDown();
  EXPECT_EQ(m_win->m_iFirstRow, 1);
  m_win->ClickRow(0);  // row 1 now stands first
  // ClickRow takes the position on screen and adds the first row shown, 0 + 1 = 1, while
  // m_iSelectedRow counts from the top of the whole shop.
  EXPECT_EQ(m_win->m_iSelectedRow, 1);
  EXPECT_EQ(m_win->m_buyBox.m_bOpen, 1);
}

TEST_F(PrivateShopTest, ARowsTooltipShowsOnlyForAKnownItem) {
  ASSERT_NO_FATAL_FAILURE(Visit({Row(kUnknown, 1, 10), Row(kSword, 2, 4)}));
  // The row boxes lie in the part placed by image offset 2, so the pointer positions start from
  // the window's corner plus that offset.
  const int ox = m_win->m_iLeft + m_win->m_imageOffset[2].x, oy = m_win->m_iTop + m_win->m_imageOffset[2].y;
  struct Case {
    int rowY;
    int shown;
  } cases[] = {{86, 0}, {174, 1}, {260, 0}};
  for (const Case& c : cases) {
    g_tooltipBox.Clear();
    g_wMouseX = uint16_t(ox + 17 + 30);
    g_wMouseY = uint16_t(oy + c.rowY + 30);
    // Making sure that the point hits the intended row keeps a hidden tooltip from passing only
    // because the pointer missed. Row 0 has an unknown item and row 2 none, so only row 1 may show
    // one.
    ASSERT_EQ(m_win->RowAt(g_wMouseX, g_wMouseY), (c.rowY == 86 ? 0 : c.rowY == 174 ? 1 : 2));
    m_win->DrawTooltip();
    EXPECT_EQ(g_tooltipBox.m_bVisible, c.shown) << c.rowY;
  }
}

TEST_F(PrivateShopTest, OnNationFourTheShopOpensOnlyInAShopArea) {
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  m_win->m_rows[0] = Row(kSword, 1, 5);
  g_iNationCode = 4;
  TakeSystemChatLines();
  EXPECT_EQ(OnPShopStart(0, 0, nullptr), 1);
  // The nation is put back before the first check that could end the test, so a failure does not
  // carry it into other tests.
  g_iNationCode = 0;
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(1161));
  EXPECT_EQ(Next(100).iMsgId, -1);
  EXPECT_EQ(m_win->m_iState, PSHOP_STATE_SETUP);
}

// Adds nothing to the fixture, but gives the thread test a suite name of its own, by which it can
// be run separately.
class PrivateShopThreadTest : public PrivateShopTest {};

TEST_F(PrivateShopThreadTest, AnswersWrittenFromASecondThreadWhilePollAndDrawRun) {
  ASSERT_NO_FATAL_FAILURE(Visit({Row(kSword, 3, 10)}));
  std::atomic<int> stop{0};
  // The worker captures the locals by reference, so it must be joined before the test body ends.
  std::thread worker([&] {
    uint16_t counts[SHOP_PRICE_COUNT] = {};
    for (int n = 0; !stop.load(); ++n) {
      {
        std::lock_guard<std::recursive_mutex> lock(*g_csPrivateShop);
        g_pshopMailbox.adwVisitorIds[n % PSHOP_VISITOR_MAX] = uint32_t(n);
        // The count runs through 0 to PSHOP_VISITOR_MAX, both the empty and the full list
        // included, and the ids change from round to round.
        g_pshopMailbox.iVisitorCount = n % (PSHOP_VISITOR_MAX + 1);
        g_pshopMailbox.bVisitorsDirty = 1;
      }
      counts[0] = uint16_t(n);
      SetShopPrices(counts);
    }
  });
  // Polling and drawing stay on the main thread, as the drawing code uses the one global device.
  for (int i = 0; i < 200; ++i) {
    m_win->Poll();
    m_win->Draw();
  }
  // The worker is stopped and joined before the window is checked, so the results no longer
  // change.
  stop = 1;
  worker.join();
  EXPECT_EQ(m_win->m_iState, PSHOP_STATE_VISITING);
  // How many names are in the list depends on timing, so only its upper bound can be tested.
  EXPECT_LE(m_win->m_visitors.count, PSHOP_VISITORS_SHOWN);
}

}  // namespace

namespace {

// A definition whose icon is a picture of the test's.
class IconItemDef : public BCVoObjectDef {
 public:
  IconItemDef(int id, BCImage* icon) : BCVoObjectDef(&g_bcVoDefMgr, id), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return 1; }
  uint8_t GetCellHeight() override { return 1; }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

// Draws through a device that records its quads. Each picture a test installs has a texture of its
// own, so the texture alone tells which quads belong to it.
class PrivateShopDrawTest : public PrivateShopTest {
 protected:
  static BCImage* Blank() {
    auto* image = new BCImage;
    EXPECT_EQ(image->CreateBlank(8, 8, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    return image;
  }
  std::vector<RecordedQuad> DrawnQuadsOf(const BCImage* picture) {
    auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
    device->ClearRecord();
    // Draws and vertices are matched by index, so both are cleared before the frame; an old entry
    // left in one of them would shift the pairs.
    device->m_vertices.clear();
    m_win->Draw();
    std::vector<RecordedQuad> out;
    GfxTexture* t = picture->GetFrameTexture(0);
    const auto& draws = device->Draws();
    // Quads come back in drawing order, on which the tests rely when they read quads[0] and
    // quads[1]. A picture without a texture matches nothing and gives an empty list.
    for (size_t i = 0; i < draws.size(); ++i)
      if (t && draws[i].textures[0] == t) out.push_back(QuadBounds(device->m_vertices[i]));
    return out;
  }
  // A point inside a main-bag cell of the window.
  bool PointOverMainCell(int column, int row, int* x, int* y) {
    // Searches the screen from the top left, line by line, so the first pixel found is the cell's
    // top left corner and 5 pixels are added to stand inside it. The window itself decides what
    // belongs to a cell, which keeps its layout numbers out of the helper.
    for (int py = 0; py < 768; ++py)
      for (int px = 0; px < 1024; ++px) {
        int c = -1, r = -1;
        if (m_win->IsInInvGrid(px, py) && m_win->GetInvCellAt(px, py, &c, &r) && c == column && r == row) {
          *x = px + 5;
          *y = py + 5;
          return true;
        }
      }
    return false;
  }
  // This is the corner of the shop part. The bag lies in another part, at image offset 0, so bag
  // positions are not measured from here.
  int OriginX() const { return m_win->m_iLeft + m_win->m_imageOffset[2].x; }
  int OriginY() const { return m_win->m_iTop + m_win->m_imageOffset[2].y; }
};

}  // namespace

// The bag's item is drawn in its cell; once picked, its icon also follows
// the pointer, but not while the register box is open.
TEST_F(PrivateShopDrawTest, ThePickedItemFollowsThePointerWhileTheRegisterBoxIsClosed) {
  constexpr int kIconItem = 40900;
  // The definition only borrows its picture, so the test holds it and frees it at the end.
  std::unique_ptr<BCImage> icon(Blank());
  ASSERT_EQ(g_bcVoDefMgr.AddDef(new IconItemDef(kIconItem, icon.get()), kIconItem), 1);
  ASSERT_NO_FATAL_FAILURE(PutInBag(0, kIconItem, 1));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  g_wMouseX = 600;
  g_wMouseY = 30;
  std::vector<RecordedQuad> quads = DrawnQuadsOf(icon.get());
  ASSERT_EQ(quads.size(), 1u) << "the bag's cell only";
  const RecordedQuad inBag = quads[0];
  // Quads are recorded half a pixel up and to the left of the whole pixel, so 0.5 is added before
  // a comparison: a corner at 599.5 stands for pixel 600.
  EXPECT_GE(inBag.x0 + 0.5f, float(m_win->m_iLeft + m_win->m_imageOffset[0].x));
  EXPECT_LT(inBag.x0 + 0.5f, float(m_win->m_iLeft + m_win->m_imageOffset[0].x + 30));

  ASSERT_EQ(m_win->PickFromBag(PSHOP_SOURCE_MAIN_BAG, 0, 0), 1);
  quads = DrawnQuadsOf(icon.get());
  // The bag still draws the item, as picking does not take it out. The second quad is the one at
  // the pointer, drawn after the bag.
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].x0 + 0.5f, 600.0f);
  EXPECT_EQ(quads[1].y0 + 0.5f, 30.0f);

  m_win->m_iSelectedRow = 0;
  m_win->OpenRegisterBox();
  EXPECT_EQ(DrawnQuadsOf(icon.get()).size(), 1u) << "the box shows the item instead";
  m_win->CloseRegisterBox();
  m_win->Close();
  EXPECT_TRUE(DrawnQuadsOf(icon.get()).empty()) << "hidden";
}

// The item-list thumb sits at its track by the rows shown; the chat-list
// thumb appears only while selling, once more lines than the six shown are
// in the list.
TEST_F(PrivateShopDrawTest, TheThumbsFollowTheirLists) {
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  BCImage* thumb = Blank();
  delete m_win->m_pThumb;
  m_win->m_pThumb = thumb;  // the window owns it
  struct Case {
    int downs;
    float y;
  };
  // The track is 301 pixels long for six steps. Two steps give 602 / 6 = 100 in whole numbers, so
  // y is 199. Nine steps stop at the sixth, the end of the track at 400.
  const Case cases[] = {{0, 99.0f}, {2, 99.0f + 2 * 301 / 6}, {9, 99.0f + 301.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downs);
    // One step up with the list already at its top, as in the first case, must change nothing. The
    // loop then brings the later cases back to row 0.
    m_win->ShopListUp();
    while (m_win->m_iFirstRow > 0) m_win->ShopListUp();
    for (int i = 0; i < c.downs; ++i) m_win->ShopListDown();
    const std::vector<RecordedQuad> quads = DrawnQuadsOf(thumb);
    ASSERT_EQ(quads.size(), 1u) << "no chat thumb while setting up";
    EXPECT_EQ(quads[0].x0 + 0.5f, float(OriginX() + 489));
    EXPECT_EQ(quads[0].y0 + 0.5f, float(OriginY()) + c.y);
  }
  m_win->m_iState = PSHOP_STATE_SELLING;
  for (int i = 0; i < 6; ++i) m_win->OnShopMessage("hello");
  EXPECT_EQ(DrawnQuadsOf(thumb).size(), 1u) << "six lines fit";
  // Eight lines are two more than fit, so the chat thumb appears. It is drawn before the item-list
  // thumb and is therefore quads[0].
  for (int i = 0; i < 2; ++i) m_win->OnShopMessage("hello");
  std::vector<RecordedQuad> quads = DrawnQuadsOf(thumb);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].x0 + 0.5f, float(OriginX() + 342));
  EXPECT_EQ(quads[0].y0 + 0.5f, float(OriginY() + 460 + 49)) << "the newest lines shown: the track's end";
  // Two steps up use up the two hidden lines, so the thumb moves the full 49 pixels to the start
  // of its track.
  m_win->ShopLogUp();
  m_win->ShopLogUp();
  quads = DrawnQuadsOf(thumb);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].y0 + 0.5f, float(OriginY() + 460));
}

// A held item over the main bag tints the cell under the pointer: blue
// when it is free, red when it is taken; away from the bag nothing.
TEST_F(PrivateShopDrawTest, AHeldItemTintsTheBagCellUnderThePointer) {
  ASSERT_NO_FATAL_FAILURE(PutInBag(0, kArrow, 5));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  g_pBlueTex = Blank();
  g_pRedTex = Blank();
  // Setting the definition id is enough to make the main bag count as holding an item in the hand;
  // no real item is moved.
  m_me.m_unitPD->m_mainBag.m_wHandDefId = uint16_t(kSword);
  struct Case {
    const char* what;
    int column;
    size_t blue, red;
  };
  const Case cases[] = {{"over the arrows", 0, 0, 1}, {"over a free cell", 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int x = 0, y = 0;
    ASSERT_TRUE(PointOverMainCell(c.column, 0, &x, &y));
    g_wMouseX = uint16_t(x);
    g_wMouseY = uint16_t(y);
    EXPECT_EQ(DrawnQuadsOf(g_pBlueTex).size(), c.blue);
    const std::vector<RecordedQuad> red = DrawnQuadsOf(g_pRedTex);
    EXPECT_EQ(red.size(), c.red);
    // Exactly one of the two colours is drawn in each case, so this takes that one for the
    // position check.
    const std::vector<RecordedQuad> all = c.blue ? DrawnQuadsOf(g_pBlueTex) : red;
    ASSERT_EQ(all.size(), 1u);
    // Cells are 26 pixels apart and the first begins 5 pixels inside the bag part, so column 1
    // starts at 5 + 26 = 31.
    EXPECT_EQ(all[0].x0 + 0.5f, float(m_win->m_iLeft + m_win->m_imageOffset[0].x + 5 + 26 * c.column));
  }
  g_wMouseX = 1000;
  g_wMouseY = 760;
  EXPECT_TRUE(DrawnQuadsOf(g_pBlueTex).empty());
  EXPECT_TRUE(DrawnQuadsOf(g_pRedTex).empty());
  m_me.m_unitPD->m_mainBag.m_wHandDefId = 0;
  // The tint pictures are global, so they are freed and set to null here; a pointer left behind
  // would be used by the next window that draws a tint.
  for (BCImage** tint : {&g_pRedTex, &g_pBlueTex}) {
    delete *tint;
    *tint = nullptr;
  }
}

// A release over the main bag's cell picks the item lying there; over an
// empty cell nothing is picked.
TEST_F(PrivateShopDrawTest, AReleaseOverAMainBagCellPicksItsItem) {
  ASSERT_NO_FATAL_FAILURE(PutInBag(9, kArrow, 5));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  int x = 0, y = 0;
  ASSERT_TRUE(PointOverMainCell(0, 0, &x, &y));
  m_win->OnLButtonUp(x, y);
  EXPECT_EQ(+m_win->m_picked.iItemId, 0) << "an empty cell";
  ASSERT_TRUE(PointOverMainCell(1, 1, &x, &y));
  // Checks the helper against the layout table: the point found is the left edge of column 1 plus
  // the 5 pixels it adds.
  EXPECT_EQ(x, int(m_win->m_iLeft + m_win->m_imageOffset[0].x + g_uiLayout.grid13.aiColumns[1] + 5));
  m_win->OnLButtonUp(x, y);
  EXPECT_EQ(+m_win->m_picked.iItemId, kArrow);
  // The anchor is the cell number in the bag, row 1 * 8 + column 1 = 9, the same value that the
  // open request later carries.
  EXPECT_EQ(+m_win->m_picked.iAnchor, 9);
}

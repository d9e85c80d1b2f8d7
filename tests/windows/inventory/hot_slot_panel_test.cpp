// The quick-slot bar (5): its buttons from the block, the drop rules of a
// drag from the bar and of an item held on the cursor, the keys, the pages,
// the use rules with their four throttles, and the emoticon numbers that
// name no row. Every request is read at the loopback peer byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Share/unit_server_blocks/player_block_values.h"
#include "core/defs/boss_mob_list.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "inv_input_fixture.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/clock.h"
#include "rules/boss_list_item.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/le_bytes.h"
#include "support/numbered_texts.h"
#include "support/server_test_helpers.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/shared_button_images.h"
#include "ui/tooltip_box.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/ui.h"
#include "windows/inventory/hot_slot_panel.h"
#include "windows/inventory/skill_row_tooltip.h"
#include "windows/social/emoticons.h"

namespace {
constexpr int kUsable = 40215;       // item class 15: used at once
constexpr int kUsable2 = 40216;      // item class 16
constexpr int kPlain = 46500;        // item class 5: no use rule
constexpr int kPotion = 48001;       // in the special set
constexpr int kSkillItem = 49295;    // a right-click skill item
constexpr int kMainGroup = 49164;    // the main group's throttle
constexpr int kPartyItem = 49277;    // a party item of class 5
constexpr int kOtherPageId = 48002;  // on page 1 in every case: the block goes out whole
const int kTexts[] = {691, 695, 696, 698, 730, 917, 918, 919, 921, 1083, 1084, 1089, 1279, 1568, 1569, 1729};

using Slots = std::map<int, int>;  // slot of page 0 -> id

class HotSlotBarTest : public InvInputTest {
 protected:
  void SetUp() override {
    InvInputTest::SetUp();
    InsertNumberedTexts(kTexts);
    m_bar = dynamic_cast<BCHotSlotPanel*>(g_bcUI.GetPanel(HOT_SLOT_PANEL_INDEX));
    ASSERT_NE(m_bar, nullptr);
    // The bar body's picture gives the bar its area (the null device loads
    // no picture).
    m_body.m_iWidth = 490;
    m_body.m_iHeight = 91;
    g_pSharedButtonImages[6] = &m_body;
    ItemDef(kUsable, 15);
    ItemDef(kUsable2, 16);
    ItemDef(kPlain, 5);
    ItemDef(kPartyItem, 5);
    ItemDef(kPotion, 1);
    for (int id : {kMainGroup, 49778, 48048, 49984, 49996, 47954, BOSS_LIST_ITEM_ID}) ItemDef(id, 5);
    PlatSetFakeClock(1000000);
  }
  void TearDown() override {
    PlatClearFakeClock();
    g_pSharedButtonImages[6] = nullptr;
    g_emoticonTable = EmoticonTable{};
    g_iHotSlotPage = 0;
    InvInputTest::TearDown();
  }
  // The block of the slots of page 0, with the marker on page 1.
  static std::string Block(const Slots& slots, int page = 0) {
    uint8_t block[HOT_SLOT_BLOCK_BYTES] = {};
    for (const auto& [slot, id] : slots) PutHotSlotId(block, page, slot, id);
    PutHotSlotId(block, page == 1 ? 2 : 1, 3, kOtherPageId);
    return std::string(reinterpret_cast<const char*>(block), sizeof block);
  }
  // The server's block: the bar opens on it.
  void Give(const Slots& slots, int page = 0) {
    const std::string block = Block(slots, page);
    SetPlayerHotSlotBlock(reinterpret_cast<const uint8_t*>(block.data()));
    if (!m_bar->m_bVisible) m_bar->Open();
    ASSERT_EQ(m_bar->m_bVisible, 1);
  }
  int SlotX(int slot) const {
    int dx = 0, dy = 0;
    GetHotSlotOffset(slot, &dx, &dy);
    return m_bar->m_iLeft + dx + 10;
  }
  int SlotY(int slot) const {
    int dx = 0, dy = 0;
    GetHotSlotOffset(slot, &dx, &dy);
    return m_bar->m_iTop + dy + 10;
  }
  BCButton* SlotButton(int slot) const { return m_bar->m_apButtons[HOT_SLOT_FIRST_SLOT_CONTROL + slot]; }
  void Hold(int id) { m_me.m_unitPD->m_mainBag.m_wHandDefId = uint16_t(id); }
  // The bodies of the packets sent since the last call; every one must be
  // message msgId.
  std::vector<std::string> Bodies(int msgId) {
    std::vector<std::string> out;
    for (const SentPacket& p : Sent()) {
      EXPECT_EQ(p.iMsgId, msgId);
      out.push_back(p.body);
    }
    return out;
  }
  std::vector<std::string> Blocks(const std::vector<Slots>& steps) {
    std::vector<std::string> out;
    for (const Slots& s : steps) out.push_back(Block(s));
    return out;
  }
  static std::string Use(int id, int cell = -1, int third = 0) {
    return Cmd(8005, uint32_t(id), uint32_t(cell), uint32_t(third));
  }

  // The packets the scripted test server must log, in order.
  void Expect(int id, const std::string& body) { m_expected.emplace_back(std::to_string(id), Hex(body)); }
  // The use rules' table: at the peer each case's unit commands are read
  // at once; at the test server they are expected in order.
  void UseRuleCases();

  BCHotSlotPanel* m_bar = nullptr;
  BCImage m_body;
  std::vector<std::pair<std::string, std::string>> m_expected;
};

TEST_F(HotSlotBarTest, OpenMakesAButtonPerOccupiedSlotOfTheCurrentPageWithTheIdsAsArguments) {
  Give({{0, kPlain}, {4, kUsable}, {10, kPotion}});
  for (int slot = 0; slot < HOT_SLOT_SLOTS_PER_PAGE; ++slot) {
    BCButton* b = SlotButton(slot);
    const bool occupied = slot == 0 || slot == 4 || slot == 10;
    ASSERT_EQ(b != nullptr, occupied) << slot;
    if (!b) continue;
    EXPECT_EQ(b->m_iLArg2, slot);
    EXPECT_EQ(b->m_iRArg2, slot);
    EXPECT_EQ(b->HitTest(SlotX(slot), SlotY(slot)), 1) << slot;
    // Slot 0 is only the right-click action: no callbacks.
    EXPECT_EQ(b->m_pfnLCallback != nullptr, slot != 0);
    EXPECT_EQ(b->m_bFireOnPress, 1);
  }
  EXPECT_EQ(SlotButton(4)->m_iLArg1, kUsable);
  EXPECT_EQ(SlotButton(4)->m_iIconShift, 0);
  EXPECT_EQ(SlotButton(10)->m_iIconShift, 1) << "potions are in the marked set";
  // The page buttons stay when the bar closes; the slot buttons go.
  m_bar->Close();
  EXPECT_NE(m_bar->m_apButtons[0], nullptr);
  EXPECT_NE(m_bar->m_apButtons[1], nullptr);
  for (int slot = 0; slot < HOT_SLOT_SLOTS_PER_PAGE; ++slot) EXPECT_EQ(SlotButton(slot), nullptr);
  EXPECT_TRUE(Sent().empty()) << "a block from the server is not sent back";
  // Without the player's unit the bar neither opens nor sends.
  g_bcMyUnit.Reset();
  m_bar->Open();
  EXPECT_EQ(m_bar->m_bVisible, 0);
  m_bar->SetHotSlot(kUsable, 3);
  g_bcMyUnit.Set(&m_me);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(GetHotSlotId(g_hotSlotBlock, 0, 3), 0);
}

TEST_F(HotSlotBarTest, SlotSquaresFollowTheEditionsTableWithInclusiveEdges) {
  struct Case {
    int nation, slot, dx, dy;
  } cases[] = {{0, 0, 239, 23}, {0, 1, 21, 44}, {0, 5, 179, 44}, {0, 6, 300, 44}, {0, 10, 458, 44},
               {4, 3, 100, 44}, {3, 0, 9, 7},   {3, 1, 72, 7},   {3, 4, 186, 7},  {3, 10, 414, 7}};
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    int dx = 0, dy = 0;
    GetHotSlotOffset(c.slot, &dx, &dy);
    EXPECT_EQ(dx, c.dx) << c.nation << " " << c.slot;
    EXPECT_EQ(dy, c.dy) << c.nation << " " << c.slot;
    const int x = m_bar->m_iLeft + c.dx, y = m_bar->m_iTop + c.dy;
    EXPECT_EQ(m_bar->GetHotSlotAt(x, y), c.slot);
    EXPECT_EQ(m_bar->GetHotSlotAt(x + 31, y + 31), c.slot);
    EXPECT_NE(m_bar->GetHotSlotAt(x + 32, y + 10), c.slot);
    EXPECT_NE(m_bar->GetHotSlotAt(x + 10, y + 32), c.slot);
  }
  g_iNationCode = 0;
  EXPECT_EQ(m_bar->GetHotSlotAt(m_bar->m_iLeft + 5, m_bar->m_iTop + 5), -1);
}

TEST_F(HotSlotBarTest, ABlockReceivedWhileTheBarIsOpenRebuildsItsButtons) {
  Give({{2, kUsable}});
  ASSERT_NE(SlotButton(2), nullptr);
  const std::string next = Block({{5, kUsable2}});
  SetPlayerHotSlotBlock(reinterpret_cast<const uint8_t*>(next.data()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_hotSlotBlock), HOT_SLOT_BLOCK_BYTES), next);
  EXPECT_EQ(m_bar->m_bVisible, 1);
  EXPECT_EQ(SlotButton(2), nullptr);
  ASSERT_NE(SlotButton(5), nullptr);
  EXPECT_EQ(SlotButton(5)->m_iLArg1, kUsable2);
  // A hidden bar only keeps the block.
  m_bar->Close();
  SetPlayerHotSlotBlock(reinterpret_cast<const uint8_t*>(Block({{6, kUsable}}).data()));
  EXPECT_EQ(m_bar->m_bVisible, 0);
  EXPECT_EQ(GetHotSlotId(g_hotSlotBlock, 0, 6), kUsable);
}

TEST_F(HotSlotBarTest, DropCases) {
  constexpr int kOutside = -2, kBodyOnly = -3, kHeldOnly = -1;
  struct Case {
    const char* what;
    Slots before;
    int from;  // the slot dragged from, or kHeldOnly
    int held;  // the id on the cursor
    int to;    // a slot, kOutside or kBodyOnly
    std::vector<Slots> sent;
  } cases[] = {
      {"a drag onto slot 0 copies", {{4, kUsable}}, 4, 0, 0, {{{0, kUsable}, {4, kUsable}}}},
      {"a drag onto slot 7 moves", {{4, kUsable}}, 4, 0, 7, {{{4, kUsable}, {7, kUsable}}, {{7, kUsable}}}},
      {"a drag onto an occupied slot replaces it",
       {{4, kUsable}, {7, kPlain}},
       4,
       0,
       7,
       {{{4, kUsable}, {7, kUsable}}, {{7, kUsable}}}},
      {"a drag off the bar empties the slot", {{4, kUsable}}, 4, 0, kOutside, {{}}},
      {"a drag onto itself changes nothing", {{4, kUsable}}, 4, 0, 4, {}},
      {"a drag onto the bar's body between slots changes nothing", {{4, kUsable}}, 4, 0, kBodyOnly, {}},
      {"a potion is kept out of slot 0", {{4, kPotion}}, 4, 0, 0, {}},
      {"a potion moves between slots 1 to 10", {{4, kPotion}}, 4, 0, 9, {{{4, kPotion}, {9, kPotion}}, {{9, kPotion}}}},
      {"a right-click skill item over an empty slot 0 stays", {{4, kSkillItem}}, 4, 0, 0, {}},
      {"a right-click skill item over an empty slot 7 stays", {{4, kSkillItem}}, 4, 0, 7, {}},
      {"a right-click skill item over an occupied slot 0 replaces it",
       {{0, kUsable}, {4, kSkillItem}},
       4,
       0,
       0,
       {{{0, kSkillItem}, {4, kSkillItem}}}},
      {"a held usable item onto slot 3", {}, kHeldOnly, kUsable, 3, {{{3, kUsable}}}},
      {"a held usable item is refused by slot 0", {}, kHeldOnly, kUsable, 0, {}},
      {"a held item of another class is refused", {}, kHeldOnly, kPlain, 3, {}},
      {"a held potion is refused by slot 0", {}, kHeldOnly, kPotion, 0, {}},
      {"a held potion onto slot 2", {}, kHeldOnly, kPotion, 2, {{{2, kPotion}}}},
      {"a held right-click skill item over an empty slot 0 is refused", {}, kHeldOnly, kSkillItem, 0, {}},
      {"a held right-click skill item over an occupied slot 0",
       {{0, kUsable}},
       kHeldOnly,
       kSkillItem,
       0,
       {{{0, kSkillItem}}}},
      {"a held item outside the bar", {}, kHeldOnly, kUsable, kOutside, {}},
  };
  for (const Case& c : cases) {
    Hold(0);
    m_bar->Close();
    Give(c.before);
    ASSERT_TRUE(Sent().empty()) << c.what;
    if (c.from != kHeldOnly) {
      ASSERT_EQ(m_bar->OnLButtonDown(SlotX(c.from), SlotY(c.from)), 1) << c.what;
      ASSERT_EQ(m_bar->GetSelectedId(), c.before.at(c.from)) << c.what;
    }
    Hold(c.held);
    int x = 5, y = 5;
    if (c.to >= 0) {
      x = SlotX(c.to);
      y = SlotY(c.to);
    } else if (c.to == kBodyOnly) {
      x = m_bar->m_iLeft + 5;
      y = m_bar->m_iTop + 5;
    }
    m_bar->OnLButtonUp(x, y);
    EXPECT_EQ(Bodies(208), Blocks(c.sent)) << c.what;
    // A release with nothing held keeps a drag that stayed on the bar.
    EXPECT_EQ(m_bar->GetSelectedId() != 0, c.held == 0 && c.from != kHeldOnly && c.to != kOutside) << c.what;
    // The buttons follow the block.
    for (int slot = 0; slot < HOT_SLOT_SLOTS_PER_PAGE; ++slot)
      EXPECT_EQ(SlotButton(slot) != nullptr, GetHotSlotId(g_hotSlotBlock, 0, slot) != 0) << c.what << " " << slot;
  }
}

TEST_F(HotSlotBarTest, ARightButtonOrAMoveWithTheLeftButtonUpDropsTheDrag) {
  Give({{4, kUsable}});
  m_bar->OnLButtonDown(SlotX(4), SlotY(4));
  ASSERT_EQ(m_bar->GetSelectedId(), kUsable);
  m_bar->OnMouseMove(SlotX(7), SlotY(7));  // g_dwMouseButtons holds no left button
  EXPECT_EQ(m_bar->GetSelectedId(), 0);
  m_bar->OnLButtonUp(5, 5);
  EXPECT_TRUE(Sent().empty()) << "without a drag a release off the bar empties nothing";
  // A press that no button takes drops the drag too.
  m_bar->OnLButtonDown(SlotX(4), SlotY(4));
  m_bar->OnLButtonDown(SlotX(6), SlotY(6));
  EXPECT_EQ(m_bar->GetSelectedId(), 0);
}

TEST_F(HotSlotBarTest, KeysUseSlotsOneToTenAndNeverSlotZero) {
  struct Case {
    const char* what;
    Slots slots;
    int key;
    std::vector<std::string> sent;
  } cases[] = {
      {"key 1 uses slot 1", {{1, kUsable}}, 1, {Use(kUsable)}},
      {"key 9 uses slot 9", {{9, kUsable2}}, 9, {Use(kUsable2)}},
      {"key 0 uses slot 10", {{10, kUsable}}, 0, {Use(kUsable)}},
      {"key 10 uses slot 10", {{10, kUsable}}, 10, {Use(kUsable)}},
      {"an empty slot does nothing", {{2, kUsable}}, 1, {}},
      {"a negative key does nothing", {{10, kUsable}, {9, kUsable}}, -1, {}},
      {"no key reaches slot 0", {{0, kUsable}}, 0, {}},
  };
  for (const Case& c : cases) {
    m_bar->Close();
    Give(c.slots);
    m_bar->UseHotSlot(c.key);
    EXPECT_EQ(Bodies(201), c.sent) << c.what;
  }
  // The right click on a slot button uses it the same way.
  Give({{3, kUsable2}});
  ASSERT_NE(SlotButton(3), nullptr);
  SlotButton(3)->m_pfnRCallback(SlotButton(3)->m_iRArg1, SlotButton(3)->m_iRArg2, SlotButton(3));
  EXPECT_EQ(Bodies(201), std::vector<std::string>{Use(kUsable2)});
}

TEST_F(HotSlotBarTest, PagesWrapAndTheBarShowsThePageItSteppedTo) {
  uint8_t block[HOT_SLOT_BLOCK_BYTES] = {};
  for (int page = 0; page < HOT_SLOT_PAGE_COUNT; ++page) PutHotSlotId(block, page, page + 1, kUsable + page);
  SetPlayerHotSlotBlock(block);
  m_bar->Open();
  const int forward[] = {1, 2, 3, 0};
  for (int expected : forward) {
    m_bar->m_apButtons[0]->m_pfnLCallback(0, 0, m_bar->m_apButtons[0]);
    EXPECT_EQ(g_iHotSlotPage, expected);
    ASSERT_NE(SlotButton(expected + 1), nullptr) << expected;
    EXPECT_EQ(SlotButton(expected + 1)->m_iLArg1, kUsable + expected);
  }
  m_bar->m_apButtons[1]->m_pfnLCallback(0, 0, m_bar->m_apButtons[1]);
  EXPECT_EQ(g_iHotSlotPage, 3) << "before page 0 comes page 3";
  // A change on page 3 writes page 3 of the whole block.
  m_bar->SetHotSlot(kPlain, 6);
  PutHotSlotId(block, 3, 6, kPlain);
  EXPECT_EQ(Bodies(208), std::vector<std::string>{std::string(reinterpret_cast<const char*>(block), sizeof block)});
  EXPECT_EQ(GetRightClickHotSlotId(), 0);
  m_bar->SetHotSlot(kUsable, 0);
  EXPECT_EQ(GetRightClickHotSlotId(), kUsable);
  Sent();
  // The minus key's ClearDragSource empties slot 0 and sends the block.
  m_bar->ClearDragSource();
  EXPECT_EQ(GetRightClickHotSlotId(), 0);
  EXPECT_EQ(Bodies(208).size(), 1u);
}

void HotSlotBarTest::UseRuleCases() {
  struct Case {
    const char* what;
    int id;
    std::function<void()> setUp;
    std::vector<std::string> sent;
    std::vector<std::string> lines = {};
    std::string box = {};
  } cases[] = {
      {"an unlisted item of class 14 to 22 goes at once", kUsable, [] {}, {Use(kUsable)}},
      {"a potion in a bag", kPotion, [&] { PutInBag(5, kPotion, 1); }, {Cmd(5015, kPotion)}},
      {"a potion in no bag does nothing", kPotion, [] {}, {}},
      {"the main group", kMainGroup, [] {}, {Use(kMainGroup)}},
      {"49778 without a siege side", 49778, [] {}, {}, {"text 1729"}},
      {"a bag-cell item from its cell", 48048, [&] { PutInBag(12, 48048, 5); }, {Use(48048, 12, 1)}},
      {"a bag-cell item not carried", 48048, [] {}, {}},
      {"49984 outside the siege zone", 49984, [] {}, {}, {}, "text 1083"},
      {"49984 without a siege side", 49984, [] { g_iCurrentZone = 31; }, {}, {}, "text 1084"},
      {"49984 before the siege state",
       49984,
       [&] {
         g_iCurrentZone = 31;
         m_me.m_iSiegeSide = 3;
       },
       {},
       {"text 1089"}},
      {"49984 in the siege",
       49984,
       [&] {
         g_iCurrentZone = 31;
         m_me.m_iSiegeSide = 1;
         m_me.m_iZone31MoveFlag = 1;
       },
       {Use(49984)}},
      {"group 49996 outside the siege zone", 49996, [] {}, {}, {"text 730"}},
      {"a party item without a party", kPartyItem, [] {}, {}, {}, "text 691"},
      {"a party item in the arenas", kPartyItem, [] { g_iCurrentZone = 24; }, {}, {}, "text 695"},
      {"a party item while the party's quest runs",
       kPartyItem,
       [&] {
         LeadAPartyOfTwo();
         g_iPartyQuest = 394;
       },
       {},
       {},
       "text 696"},
      {"a party item by the leader of two", kPartyItem, [&] { LeadAPartyOfTwo(); }, {Use(kPartyItem)}},
      {"the fishing rod not carried", 47954, [] {}, {}, {"text 918"}},
      {"the fishing rod without water", 47954, [&] { PutInBag(3, 47954, 5); }, {}, {"text 921"}},
      {"the boss-list item in a zone without bosses", BOSS_LIST_ITEM_ID, [] {}, {}, {}, "text 1569"},
      {"the boss-list item carried where bosses live asks first",
       BOSS_LIST_ITEM_ID,
       [&] {
         g_bossMobList.Add(18414, 1);
         PutInBag(7, BOSS_LIST_ITEM_ID, 1);
       },
       {},
       {},
       "text 1568"},
      {"an unlisted item of another class becomes the right-click action",
       kPlain,
       [] {},
       {}},  // its 208 is checked below
  };
  for (const Case& c : cases) {
    ClearPartyInfo();
    g_iPartyQuest = 0;
    g_bossMobList.Clear();
    g_iBossListItemSlot = -1;
    g_iCurrentZone = 1;
    m_me.m_iSiegeSide = 0;
    m_me.m_iZone31MoveFlag = 0;
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    for (auto& t : m_bar->m_aThrottles) t.Reset();
    g_bcUI.CloseMsgBox();
    Chat();
    c.setUp();
    m_bar->Close();
    Give({{1, c.id}});
    m_bar->UseHotSlot(1);
    if (UseTestServer()) {
      for (const std::string& body : c.sent) Expect(201, body);
      if (c.id == kPlain) Expect(208, Block({{0, kPlain}, {1, kPlain}}));
    } else {
      std::vector<std::string> units;
      for (const SentPacket& p : Sent())
        if (p.iMsgId == 201) units.push_back(p.body);
      EXPECT_EQ(units, c.sent) << c.what;
    }
    EXPECT_EQ(Chat(), c.lines) << c.what;
    EXPECT_EQ(BoxText(), c.box) << c.what;
    // The boss-list item keeps the cell it found for the window's request.
    if (c.id == BOSS_LIST_ITEM_ID) {
      EXPECT_EQ(g_iBossListItemSlot, c.box == "text 1568" ? 7 : -1) << c.what;
    }
  }
  g_bossMobList.Clear();
  EXPECT_EQ(GetRightClickHotSlotId(), kPlain);
  ClearPartyInfo();
  g_iPartyQuest = 0;
}

TEST_F(HotSlotBarTest, UseRules) { UseRuleCases(); }

TEST_F(HotSlotBarTest, TheFourTimersAreApart) {
  PutInBag(5, kPotion, 1);
  Give({{1, kPotion}, {2, kMainGroup}, {3, kUsable}});
  struct Step {
    uint32_t advance;
    int key;
    bool sends;
  } steps[] = {
      {0, 1, true},   {100, 1, false},  // 100 ms after the last send: dropped
      {1, 1, true},                     // 101 ms after it
      {10, 2, true},                    // the main group has its own timer
      {10, 2, false}, {0, 3, true},     // an unlisted usable item has none
      {0, 3, true},
  };
  std::vector<std::string> expected;
  for (const Step& s : steps) {
    PlatAdvanceFakeClock(s.advance);
    m_bar->UseHotSlot(s.key);
    if (s.sends) expected.push_back(s.key == 1 ? Cmd(5015, kPotion) : Use(s.key == 2 ? kMainGroup : kUsable));
  }
  EXPECT_EQ(Bodies(201), expected);
}

TEST_F(HotSlotBarTest, TheTooltipNamesTheSlotUnderThePointer) {
  dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(kUsable))->m_pszName = "Scroll";
  ItemDef(47403, 5)->m_pszName = "Book";
  static EmoticonRow rows[6];
  rows[5].iId = 5;
  rows[5].iTextId = 730;
  g_emoticonTable = EmoticonTable{rows, 5};
  Give({{1, kUsable}, {2, 47403}, {3, 5}, {4, 6}});
  struct Case {
    int slot;
    const char* first;  // the box's first line, or null: no box
  } cases[] = {{1, "Scroll"}, {2, "Book, text 22:0 "}, {3, "text 730"}, {4, nullptr}, {5, nullptr}};
  const int texts[] = {22, 730};
  InsertNumberedTexts(texts);
  for (const Case& c : cases) {
    g_tooltipBox.Clear();
    g_wMouseX = uint16_t(SlotX(c.slot));
    g_wMouseY = uint16_t(SlotY(c.slot));
    m_bar->DrawTooltip();
    EXPECT_EQ(g_tooltipBox.m_bVisible != 0, c.first != nullptr) << c.slot;
    if (c.first) {
      EXPECT_STREQ(g_tooltipBox.m_aszText[0][0], c.first) << c.slot;
    }
  }
}

TEST(SkillRowMpTest, TheMpFollowsTheLearnedLevelAndTheGradesStep) {
  SkillRowFields f;
  f.mana.iBase = 10;
  f.mana.iPerLevelStep = 3;
  f.mana.aiGradeSteps[0] = 5;
  f.mana.aiGradeSteps[1] = 100;
  f.mana.aiGradeSteps[2] = 7;
  auto entry = [](int level, int grade) {
    static uint8_t e[6];
    e[4] = uint8_t(level);
    e[5] = uint8_t(grade);
    return e;
  };
  EXPECT_EQ(GetSkillRowMp(f, entry(4, 1)), 10) << "a skill that takes no points costs its base";
  f.bGrows = 1;
  struct Case {
    int level, grade, mp;
  } cases[] = {{4, 0, 22}, {4, 1, 22}, {4, 2, 30}, {4, 5, 30}, {4, 6, 38}, {2, 11, 24}, {0, 3, 10}};
  for (const Case& c : cases) EXPECT_EQ(GetSkillRowMp(f, entry(c.level, c.grade)), c.mp) << c.level << " " << c.grade;
  EXPECT_EQ(GetSkillRowMp(f, nullptr), 13) << "without the player's entry: base plus one level";
}

TEST_F(HotSlotBarTest, EmoticonNumbersThatNameNoRowAreInert) {
  // A table with no rows.
  g_emoticonTable = EmoticonTable{};
  Give({{1, 5}, {2, 1000}});
  ASSERT_NE(SlotButton(1), nullptr);
  EXPECT_EQ(SlotButton(1)->m_pIconImage, nullptr);
  m_bar->UseHotSlot(1);
  m_bar->UseHotSlot(2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(GetRightClickHotSlotId(), 0) << "an emoticon never becomes the right-click action";
  // A table of sixteen rows: row 5 acts and shows its picture; 17 to 1000
  // lie past its end.
  static int s_iCalls = 0;
  static EmoticonRow rows[17];
  BCImage picture;
  for (int i = 1; i <= 16; ++i) {
    rows[i].iId = i;
    rows[i].pfnAction = [](int a, int b, int c) { s_iCalls += 1 + a + b + c; };
    rows[i].pImage = &picture;
  }
  g_emoticonTable = EmoticonTable{rows, 16};
  s_iCalls = 0;
  m_bar->Close();
  Give({{1, 5}, {2, 17}, {3, 1000}});
  EXPECT_EQ(SlotButton(1)->m_pIconImage, &picture);
  EXPECT_EQ(SlotButton(2)->m_pIconImage, nullptr);
  m_bar->UseHotSlot(1);
  EXPECT_EQ(s_iCalls, 1);
  m_bar->UseHotSlot(2);
  m_bar->UseHotSlot(3);
  EXPECT_EQ(s_iCalls, 1);
  EXPECT_TRUE(Sent().empty());
  m_bar->DrawTooltip();
  m_bar->Draw();
}
}  // namespace

namespace {
// The same bar over the real connection: what the scripted test server logs.
class HotSlotServerTest : public HotSlotBarTest {
 protected:
  bool UseTestServer() const override { return true; }
  void Drag(int from, int to) {
    m_bar->OnLButtonDown(SlotX(from), SlotY(from));
    m_bar->OnLButtonUp(to >= 0 ? SlotX(to) : 5, to >= 0 ? SlotY(to) : 5);
  }
  void ExpectServerPackets() {
    const std::vector<std::pair<std::string, std::string>> got = ServerPackets(m_expected.size());
    ASSERT_EQ(got.size(), m_expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, m_expected[i].first) << i;
      EXPECT_EQ(got[i].second, m_expected[i].second) << i;
    }
  }
};

TEST_F(HotSlotServerTest, EveryChangeAndEveryUseArriveByteForByte) {
  PutInBag(5, kPotion, 1);
  Give({{4, kUsable}, {10, kUsable2}, {1, kPotion}, {2, kMainGroup}, {3, 49984}, {5, kPartyItem}, {6, kPlain}});
  const Slots base = {{10, kUsable2}, {1, kPotion}, {2, kMainGroup}, {3, 49984}, {5, kPartyItem}, {6, kPlain}};
  auto with = [&](Slots extra) {
    Slots s = base;
    for (const auto& [slot, id] : extra) {
      if (id)
        s[slot] = id;
      else
        s.erase(slot);
    }
    return s;
  };
  // The drops: a copy onto slot 0, a move from 4 to 7, a drop off the bar,
  // a potion refused by slot 0, a held item onto slot 8.
  Drag(4, 0);
  Expect(208, Block(with({{0, kUsable}, {4, kUsable}})));
  Drag(4, 7);
  Expect(208, Block(with({{0, kUsable}, {4, kUsable}, {7, kUsable}})));
  Expect(208, Block(with({{0, kUsable}, {7, kUsable}})));
  Drag(7, -1);
  Expect(208, Block(with({{0, kUsable}})));
  Drag(1, 0);
  // The refused drag ends with the next move of the released button.
  m_bar->OnMouseMove(SlotX(1), SlotY(1));
  Hold(kUsable);
  m_bar->OnLButtonUp(SlotX(8), SlotY(8));
  Hold(0);
  Expect(208, Block(with({{0, kUsable}, {8, kUsable}})));
  // The keys and the rules: key 0 uses slot 10 at once; potions 100 ms
  // apart go once, 101 ms apart twice; the main group's timer is its own.
  m_bar->UseHotSlot(0);
  Expect(201, Use(kUsable2));
  m_bar->UseHotSlot(1);
  Expect(201, Cmd(5015, kPotion));
  PlatAdvanceFakeClock(100);
  m_bar->UseHotSlot(1);
  PlatAdvanceFakeClock(1);
  m_bar->UseHotSlot(1);
  Expect(201, Cmd(5015, kPotion));
  PlatAdvanceFakeClock(10);
  m_bar->UseHotSlot(2);
  Expect(201, Use(kMainGroup));
  // The siege and party items are refused outside their places.
  m_bar->UseHotSlot(3);
  m_bar->UseHotSlot(5);
  // An item no rule names becomes the right-click action.
  m_bar->UseHotSlot(6);
  Expect(208, Block(with({{0, kPlain}, {8, kUsable}})));
  ExpectServerPackets();
}

TEST_F(HotSlotServerTest, TheUseRulesRequestsArriveByteForByte) {
  UseRuleCases();
  ExpectServerPackets();
}
}  // namespace

// Picking items from the trading windows' equipment and companion pages:
// what the picked entry holds after each of the six operations, which
// refusal text reaches the system chat, and which rows and pages are
// scanned.
#include "windows/trade/equip_page_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/util/item_id_family.h"
#include "rules/tables/item_def_id_lists.h"
#include "support/numbered_texts.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/equip_page_world.h"
#include "windows/trade/pshop_item.h"

namespace {
using namespace equip_page_world;

const UILayoutBlock kKelBlock = g_uiLayout;

constexpr int kTimeLimitedText = 735, kNoTradeText = 405;
constexpr int kCompanionY = kPageY + 300;

enum Op { OP_CHAR1, OP_CHAR2, OP_CHAR3, OP_CHAR4, OP_COMPANION1, OP_COMPANION2 };

class EquipPageInputTest : public ::testing::Test, public EquipPageWorld {
 protected:
  void SetUp() override {
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    InitUILayout();
    InsertNumberedTexts({kTimeLimitedText, kNoTradeText});
    InitChatQueues();
    g_bZoneActive = 1;
    StartWorld(12000);
    Prefill();
  }
  void TearDown() override {
    StopWorld();
    g_bZoneActive = 0;
    g_iNationCode = m_savedNation;
  }
  // An entry whose every byte is set apart, so a pick shows what it wrote.
  void Prefill() {
    std::memset(static_cast<void*>(&m_entry), 0x5A, sizeof m_entry);
    m_entry.iCount = 8;
    m_entry.llUnitPrice = 9000000000LL;
    m_entry.creature.creatureDefId = 15020;
    m_entry.creature.experience = 77;
    m_before = m_entry;
  }
  int Pick(Op op, int x, int y, int nation1Exempt = 0) {
    BCEquipPageInput input(&m_window, &m_entry, nation1Exempt);
    switch (op) {
      case OP_CHAR1: return input.OnCharPageInput1(x, y, &m_me, 0);
      case OP_CHAR2: return input.OnCharPageInput2(x, y, &m_me, 0);
      case OP_CHAR3: return input.OnCharPageInput3(x, y, &m_me, 0);
      case OP_CHAR4: return input.OnCharPageInput4(x, y, &m_me, 0);
      case OP_COMPANION1: return input.OnCompanionPageInput1(x, y, &m_me, m_pCompanion, 0);
      case OP_COMPANION2: return input.OnCompanionPageInput2(x, y, &m_me, m_pCompanion, 0);
    }
    return -1;
  }
  bool Unchanged() const { return std::memcmp(&m_entry, &m_before, sizeof m_entry) == 0; }
  // The sale fields a pick never writes.
  void ExpectSaleFieldsKept() const {
    EXPECT_EQ(+m_entry.iCount, 8);
    EXPECT_EQ(+m_entry.llUnitPrice, 9000000000LL);
    EXPECT_EQ(std::memcmp(&m_entry.creature, &m_before.creature, sizeof m_entry.creature), 0);
  }
  void Restart(int playerKind) {
    StopWorld();
    StartWorld(playerKind);
    Prefill();
    TakeSystemChatLines();
  }

  int m_savedNation = 0;
  PShopItem m_entry{};
  PShopItem m_before{};
};

// A pick copies the worn item's identity and values, and no more.
TEST_F(EquipPageInputTest, APickCopiesTheWornItemsIdentity) {
  BCEquipment* hood = Wear(m_me, 7, 40107, nullptr);
  hood->SetItemValue1(11);
  hood->SetItemValue2(22);
  hood->SetItemValue3(3);
  hood->SetItemValue4(40);
  hood->SetItemValue5(5);
  hood->SetGrade(6);
  hood->SetDurability(77);
  hood->m_abyOptions[0] = 9;
  hood->m_abyOptions[22] = 1;
  EXPECT_EQ(Pick(OP_CHAR1, kPageX + 130, kPageY + 80), 1);
  EXPECT_EQ(+m_entry.iItemId, 40107);
  EXPECT_EQ(+m_entry.iAnchor, 7);
  EXPECT_EQ(m_entry.bySource, PSHOP_SOURCE_EQUIPMENT);
  EXPECT_EQ(+m_entry.iValueA, 11);
  EXPECT_EQ(+m_entry.iValueB, 22);
  EXPECT_EQ(+m_entry.iValueC, 3);
  EXPECT_EQ(m_entry.byValueG, 6);
  EXPECT_EQ(+m_entry.iValueMO, 45);
  EXPECT_EQ(+m_entry.iValueE, 77);
  EXPECT_EQ(std::memcmp(m_entry.abyOptions, hood->m_abyOptions, ITEM_OPTION_COUNT), 0);
  ExpectSaleFieldsKept();
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));

  // A body part of the horse's page: source 2, its slot as the anchor.
  BringCompanion(12103);
  WearPart(*m_pCompanion, 0, 30100, nullptr);
  EXPECT_EQ(Pick(OP_CHAR1, kPageX + 90, kCompanionY + 50), 1);
  EXPECT_EQ(+m_entry.iItemId, 30100);
  EXPECT_EQ(+m_entry.iAnchor, 0);
  EXPECT_EQ(m_entry.bySource, PSHOP_SOURCE_COMPANION);
  EXPECT_EQ(+m_entry.iValueMO, 0);
  ExpectSaleFieldsKept();
}

// A point inside no rectangle changes nothing and answers 1, in every
// operation; without a player the character operations answer 0.
TEST_F(EquipPageInputTest, APointOutsideEverySlotChangesNothing) {
  Restart(10000);
  BringCompanion(10007);
  for (Op op : {OP_CHAR1, OP_CHAR2, OP_CHAR3, OP_CHAR4, OP_COMPANION1, OP_COMPANION2}) {
    SCOPED_TRACE(int(op));
    EXPECT_EQ(Pick(op, kPageX + 2, kPageY + 2), 1);
    EXPECT_TRUE(Unchanged());
  }
  BCEquipPageInput input(&m_window, &m_entry, 0);
  EXPECT_EQ(input.OnCharPageInput1(kPageX + 2, kPageY + 2, nullptr, 0), 0);
  EXPECT_EQ(input.OnCompanionPageInput1(kPageX + 2, kPageY + 2, &m_me, nullptr, 0), 1);
  EXPECT_TRUE(Unchanged());
}

// An empty slot 1 beside a two-handed item in slot 0 picks that item with
// slot 0; beside a one-handed item it picks nothing. On every kind's page.
TEST_F(EquipPageInputTest, AnEmptySecondHandPicksTheTwoHandedItem) {
  struct Case {
    Op op;
    int kind;
    int x, y;  // inside the page's row 1 (slot 1)
  } cases[] = {{OP_CHAR1, 12000, 200, 120},
               {OP_CHAR2, 13000, 200, 120},
               {OP_CHAR3, 14000, 200, 150},
               {OP_CHAR4, 10000, 200, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Restart(c.kind);
    BCEquipment* sword = Wear(m_me, 0, 40100, nullptr, WornSpec{.twoHanded = 1});
    EXPECT_EQ(Pick(c.op, kPageX + c.x, kPageY + c.y), 1);
    EXPECT_EQ(+m_entry.iItemId, 40100);
    EXPECT_EQ(+m_entry.iAnchor, 0);
    EXPECT_EQ(m_entry.bySource, PSHOP_SOURCE_EQUIPMENT);
    Prefill();
    sword->m_pDef->m_bTwoHanded = 0;
    EXPECT_EQ(Pick(c.op, kPageX + c.x, kPageY + c.y), 1);
    EXPECT_TRUE(Unchanged());
  }
}

// The meca page's shared rectangle: with items in slots 5 and 7 the entry
// ends with slot 7's; when slot 7's is refused the text shows and the entry
// keeps slot 5's. OnCharPageInput4 hands the page to the operation of the
// companion's kind and answers 1 whatever it answered.
TEST_F(EquipPageInputTest, TheLastAcceptedRowUnderThePointDecides) {
  Restart(10000);
  BringCompanion(10003);
  Wear(*m_pCompanion, 5, 40105, nullptr);
  BCEquipment* seven = Wear(*m_pCompanion, 7, 40107, nullptr);
  const int x = kPageX + 180, y = kCompanionY + 50;
  EXPECT_EQ(Pick(OP_COMPANION1, x, y), 1);
  EXPECT_EQ(+m_entry.iItemId, 40107);
  EXPECT_EQ(+m_entry.iAnchor, 7);
  EXPECT_EQ(m_entry.bySource, PSHOP_SOURCE_COMPANION);

  Prefill();
  seven->SetItemValueH(1);  // time-limited
  EXPECT_EQ(Pick(OP_COMPANION1, x, y), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(kTimeLimitedText));
  EXPECT_EQ(+m_entry.iItemId, 40105);
  EXPECT_EQ(+m_entry.iAnchor, 5);

  Prefill();
  EXPECT_EQ(Pick(OP_CHAR4, x, y), 1) << "the companion operation's 0 is not passed on";
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(kTimeLimitedText));
  EXPECT_EQ(+m_entry.iItemId, 40105);

  // 10006 to 10009 take the second operation, which lets the time-limited
  // item through and writes source 2.
  Restart(10010);
  BringCompanion(10008);
  Wear(*m_pCompanion, 5, 40105, nullptr);
  Wear(*m_pCompanion, 7, 40107, nullptr, WornSpec{.expiryKind = 2});
  EXPECT_EQ(Pick(OP_CHAR4, x, y), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
  EXPECT_EQ(+m_entry.iItemId, 40107);
  EXPECT_EQ(m_entry.bySource, PSHOP_SOURCE_COMPANION);
}

// Which companion page an operation scans: only the family of its player
// kinds, only while the companion is out, none for 13000.
TEST_F(EquipPageInputTest, EachOperationScansOnlyItsCompanionFamily) {
  struct Case {
    const char* name;
    Op op;
    int player, companion, out;
    int x, y;  // a companion-page point with a body part 0 there
    bool picked;
  } cases[] = {
      {"12000 with a horse", OP_CHAR1, 12000, 12100, 1, 90, 50, true},
      {"12000 with a tiger", OP_CHAR1, 12001, 12103, 1, 90, 50, true},
      {"12000 with a companion of no page", OP_CHAR1, 12000, 12107, 1, 90, 50, false},
      {"12000 with its horse not out", OP_CHAR1, 12000, 12100, 0, 90, 50, false},
      {"12000 with a kemu", OP_CHAR1, 12000, 14176, 1, 90, 50, false},
      {"13000 with a horse", OP_CHAR2, 13000, 12100, 1, 90, 50, false},
      {"14000 with a kemu", OP_CHAR3, 14000, 14300, 1, 90, 50, true},
      {"14000 with a horse", OP_CHAR3, 14000, 12100, 1, 90, 50, false},
      {"10000 with a meca", OP_CHAR4, 10000, 10001, 1, 100, 120, true},
      {"10000 with a kemu", OP_CHAR4, 10000, 14176, 1, 100, 120, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.player);
    BringCompanion(c.companion, c.out);
    // Body part 0 at the horse and kemu pages' point; the meca page's body
    // part 2 at its own.
    WearPart(*m_pCompanion, c.op == OP_CHAR4 ? 2 : 0, 30100, nullptr);
    EXPECT_EQ(Pick(c.op, kPageX + c.x, kCompanionY + c.y), 1);
    EXPECT_EQ(+m_entry.iItemId, c.picked ? 30100 : m_before.iItemId);
    if (c.picked) {
      EXPECT_EQ(m_entry.bySource, PSHOP_SOURCE_COMPANION);
    }
  }
  // The horse page has no row for its equipment slot 18.
  Restart(12000);
  BringCompanion(12100);
  Wear(*m_pCompanion, 18, 40118, nullptr);
  EXPECT_EQ(Pick(OP_CHAR1, kPageX + 40, kCompanionY + 60), 1);
  EXPECT_TRUE(Unchanged());
}

// The refusals: a time-limited item (735) and an item that may not be
// traded (405) unless its id is exempt; the Quarv edition's own exemption
// counts only in the own-listings window's first operation, on both its
// pages.
TEST_F(EquipPageInputTest, RefusalsAndTheirExemptions) {
  const int kExempt = 47700, kQuarvOnly = 47949, kPlain = 40100;
  struct Case {
    const char* name;
    int nation;
    Op op;
    int player;
    bool companionPage;
    int itemId, tradeValue, expiryKind, describable, nation1Exempt;
    int text;  // 0 picked (or passed over when not described)
    bool picked;
  } cases[] = {
      {"tradeable", 0, OP_CHAR1, 12000, false, kPlain, 0, 0, 1, 0, 0, true},
      {"not tradeable", 0, OP_CHAR1, 12000, false, kPlain, 2, 0, 1, 0, kNoTradeText, false},
      {"not tradeable, exempt", 0, OP_CHAR2, 13000, false, kExempt, 2, 0, 1, 0, 0, true},
      {"time-limited", 0, OP_CHAR3, 14000, false, kPlain, 0, 1, 1, 0, kTimeLimitedText, false},
      {"time-limited and not tradeable", 0, OP_CHAR4, 10000, false, kPlain, 3, 2, 1, 0, kTimeLimitedText, false},
      {"Quarv item, own listings", 1, OP_CHAR1, 12000, false, kQuarvOnly, 2, 0, 1, 1, 0, true},
      {"Quarv item, own listings, horse page", 1, OP_CHAR1, 12000, true, kQuarvOnly, 2, 0, 1, 1, 0, true},
      {"Quarv item, another window", 1, OP_CHAR1, 12000, false, kQuarvOnly, 2, 0, 1, 0, kNoTradeText, false},
      {"Quarv item, second operation", 1, OP_CHAR2, 13000, false, kQuarvOnly, 2, 0, 1, 1, kNoTradeText, false},
      {"Quarv item, kemu page", 1, OP_CHAR3, 14000, true, kQuarvOnly, 2, 0, 1, 1, kNoTradeText, false},
      {"Quarv item, meca page", 1, OP_COMPANION1, 10000, true, kQuarvOnly, 2, 0, 1, 1, kNoTradeText, false},
      {"Quarv item, second meca page", 1, OP_COMPANION2, 10000, true, kQuarvOnly, 2, 0, 1, 1, kNoTradeText, false},
      {"Quarv item in another edition", 0, OP_CHAR1, 12000, false, kQuarvOnly, 2, 0, 1, 1, kNoTradeText, false},
      {"time-limited, first meca page", 0, OP_COMPANION1, 10000, true, kPlain, 0, 1, 1, 0, kTimeLimitedText, false},
      {"time-limited, second meca page", 0, OP_COMPANION2, 10000, true, kPlain, 0, 1, 1, 0, 0, true},
      {"not described, second meca page", 0, OP_COMPANION2, 10000, true, kPlain, 0, 1, 0, 0, 0, false},
      {"not described, first meca page", 0, OP_COMPANION1, 10000, true, kPlain, 0, 0, 0, 0, 0, true},
      {"not tradeable, second meca page", 0, OP_COMPANION2, 10000, true, kPlain, 4, 0, 1, 0, kNoTradeText, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_iNationCode = c.nation;
    Restart(c.player);
    BCVoUnit* wearer = &m_me;
    int x = kPageX + 40, y = kPageY + 150;  // slot 0 on every character page
    int slot = 0;
    if (c.companionPage) {
      const bool meca = c.op == OP_COMPANION1 || c.op == OP_COMPANION2;
      wearer = BringCompanion(c.player == 12000 ? 12100 : meca ? 10002 : 14176);
      slot = meca ? 11 : 18;
      x = kPageX + (meca ? 190 : 30);  // meca slot 11; kemu slot 18
      y = kCompanionY + (meca ? 100 : 50);
      if (c.player == 12000) {  // the horse page picks only body parts
        WearPart(*wearer, 0, c.itemId, nullptr,
                 WornSpec{.describable = c.describable, .tradeValue = c.tradeValue, .expiryKind = c.expiryKind});
        x = kPageX + 90;
        slot = 0;
      }
    }
    if (!(c.companionPage && c.player == 12000))
      Wear(*wearer, slot, c.itemId, nullptr,
           WornSpec{.describable = c.describable, .tradeValue = c.tradeValue, .expiryKind = c.expiryKind});
    ASSERT_EQ(IsNoTradeExemptItemId(c.itemId), c.itemId == kExempt);
    EXPECT_EQ(Pick(c.op, x, y, c.nation1Exempt), c.text ? 0 : 1);
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(c.text));
    if (c.picked) {
      EXPECT_EQ(+m_entry.iItemId, c.itemId);
      EXPECT_EQ(+m_entry.iAnchor, slot);
      ExpectSaleFieldsKept();
    } else {
      EXPECT_TRUE(Unchanged());
    }
  }
}

// The Kel edition's rectangles are the ones hit.
TEST_F(EquipPageInputTest, TheKelEditionPicksFromItsOwnRectangles) {
  Wear(m_me, 7, 40107, nullptr);
  g_iNationCode = 3;
  g_uiLayout = kKelBlock;
  EXPECT_EQ(Pick(OP_CHAR1, kPageX + 95, kPageY + 45), 1);
  EXPECT_EQ(+m_entry.iItemId, 40107);
  BringCompanion(12100);
  WearPart(*m_pCompanion, 2, 30102, nullptr);
  EXPECT_EQ(Pick(OP_CHAR1, kPageX + 131, kPageY + 263 + 95), 1);
  EXPECT_EQ(+m_entry.iItemId, 30102);
  Prefill();
  g_iNationCode = 0;
  InitUILayout();
  EXPECT_EQ(Pick(OP_CHAR1, kPageX + 95, kPageY + 45), 1);
  EXPECT_TRUE(Unchanged());
}

// The record is the 87 bytes of the wire: Set leaves the sale fields and
// the creature, Clear zeroes all.
TEST_F(EquipPageInputTest, TheShopRowSetsItsIdentityAndClearsWhole) {
  const uint8_t options[ITEM_OPTION_COUNT] = {1, 2, 3};
  m_entry.Set(40100, 12, 3, -1, 2, 3, 200, 5, 6, options);
  EXPECT_EQ(m_entry.bySource, 3);
  EXPECT_EQ(+m_entry.iValueA, -1);
  EXPECT_EQ(m_entry.byValueG, 200);
  EXPECT_EQ(m_entry.abyOptions[2], 3);
  EXPECT_EQ(m_entry.abyOptions[3], 0);
  ExpectSaleFieldsKept();
  m_entry.Set(40100, 12, 3, 1, 2, 3, 4, 5, 6, nullptr);
  EXPECT_EQ(m_entry.abyOptions[0], 0);
  m_entry.Clear();
  const PShopItem zero{};
  EXPECT_EQ(std::memcmp(&m_entry, &zero, sizeof zero), 0);
}

}  // namespace

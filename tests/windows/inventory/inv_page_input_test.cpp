// The equipment page's left and right clicks, read at the peer byte for
// byte: the player's rows, the modes, the refusals, the carrier pages and the
// meca page's shared rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/price_fee_tables.h"
#include "core/state/current_zone.h"
#include "core/util/id_predicates.h"
#include "inv_input_fixture.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "uimgr/ui.h"
#include "windows/inventory/targeting_modes.h"

namespace {
// Page-relative points inside the rows of the tables.
struct Point {
  int dx, dy;
};
constexpr Point k12000E0 = {40, 150};
constexpr Point k12000E1 = {200, 150};
constexpr Point k12000E7 = {120, 80};
constexpr Point k12000B2 = {150, 140};
constexpr Point kHorseE18 = {40, 60};
constexpr Point kHorseB0 = {80, 50};
constexpr Point kMecaE5E7 = {180, 50};
constexpr Point kMecaE11 = {190, 100};
constexpr Point k13000E16 = {40, 210};
constexpr Point k14000E16 = {110, 230};

class InvPageInputTest : public InvInputTest {
 protected:
  int Left(Point p) { return m_inv->OnCharPageInput1(PageX(p.dx), PageY(p.dy), &m_me, Hand()); }
  int LeftCarrier(Point p) { return m_inv->OnCharPageInput1(PageX(p.dx), CarrierPageY(p.dy), &m_me, Hand()); }
  int Hand() const { return m_me.m_unitPD->m_mainBag.m_wHandDefId; }
  void Hold(int id) { m_me.m_unitPD->m_mainBag.m_wHandDefId = uint16_t(id); }
  // One packet of message 201 with this body, and nothing else.
  void ExpectOnly(const std::string& body) {
    std::vector<SentPacket> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].iMsgId, 201);
    EXPECT_EQ(sent[0].body, body);
  }
  void ExpectNone() { EXPECT_TRUE(Sent().empty()); }
  void ExpectChat(std::vector<std::string> lines) { EXPECT_EQ(Chat(), lines); }
};

// The player's rows without a mode: take, wear, the refusals and the two-slot
// fallback, each from a fresh state.
TEST_F(InvPageInputTest, PlayerRowsWithoutAMode) {
  WearItem(&m_me, 7, 40007, 1);
  WearBody(&m_me, 2, 30002, 1);
  BCEquipmentDef* wearable = ItemDef(40107, 1);
  wearable->m_aiPartSlots[0] = 7;

  EXPECT_EQ(Left(k12000E7), 1);
  ExpectOnly(Cmd(5005, 7));
  EXPECT_EQ(Left(k12000B2), 1);
  ExpectOnly(Cmd(5006, 2));

  // A body part in the hand over an equipment slot, and an item over a body
  // slot: text 1400, nothing sent, and the loop goes on.
  Hold(30050);
  EXPECT_EQ(Left(k12000E7), 1);
  ExpectNone();
  ExpectChat({"text 1400"});
  Hold(40107);
  EXPECT_EQ(Left(k12000B2), 1);
  ExpectNone();
  ExpectChat({"text 1400"});
  EXPECT_EQ(Left(k12000E7), 1);
  ExpectOnly(Cmd(5008, 7));
  Hold(0);

  // Nothing at all while mounting.
  for (int cmd : {4001, 4004, 4005, 4006, 5060, 5063}) {
    m_me.m_cmd.m_iCmdCode = uint32_t(cmd);
    EXPECT_EQ(Left(k12000E7), 0) << cmd;
  }
  m_me.m_cmd.m_iCmdCode = 0;
  ExpectNone();
  ExpectChat({});
}

TEST_F(InvPageInputTest, EmptySlotOneBesideATwoSlotItemActsOnSlotZeroForBothButtons) {
  BCEquipment* weapon = WearItem(&m_me, 0, 40010, 2);
  weapon->m_pDef->m_bTwoHanded = 1;
  EXPECT_EQ(Left(k12000E1), 1);
  ExpectOnly(Cmd(5005, 0));
  EXPECT_EQ(m_inv->OnCharPageRightClick1(PageX(k12000E1.dx), PageY(k12000E1.dy), &m_me), 1);
  ExpectOnly(Cmd(8023, 40010, 0));
  // A one-slot item leaves slot 1 empty for both buttons.
  weapon->m_pDef->m_bTwoHanded = 0;
  EXPECT_EQ(Left(k12000E1), 1);
  EXPECT_EQ(m_inv->OnCharPageRightClick1(PageX(k12000E1.dx), PageY(k12000E1.dy), &m_me), 1);
  ExpectNone();
}

// Zones 37 and 38 refuse every take and wear with text 1565, while Shift
// links and the target modes still send.
TEST_F(InvPageInputTest, ZonesThirtySevenAndThirtyEightRefuseTakesAndWearsButNotModes) {
  WearItem(&m_me, 7, 40007, 2, 1);
  WearBody(&m_me, 2, 30002, 1);
  for (int zone : {37, 38}) {
    SCOPED_TRACE(zone);
    g_iCurrentZone = zone;
    EXPECT_EQ(Left(k12000E7), 0);
    EXPECT_EQ(Left(k12000B2), 0);
    Hold(30002);
    EXPECT_EQ(Left(k12000B2), 0);
    Hold(0);
    EXPECT_EQ(m_inv->OnCharPageRightClick1(PageX(k12000E7.dx), PageY(k12000E7.dy), &m_me), 0);
    ExpectNone();
    ExpectChat({"text 1565", "text 1565", "text 1565", "text 1565"});
    g_bRepairMode = 1;
    EXPECT_EQ(Left(k12000E7), 1);
    ExpectOnly(Cmd(8007, 40007, 1, 7));
    g_bItemTargetMode2 = 1;
    EXPECT_EQ(Left(k12000E7), 1);
    ExpectOnly(Cmd(8013, 40007, 7, 1));
  }
}

TEST_F(InvPageInputTest, FishingAndSkillRefusals) {
  WearItem(&m_me, 7, 40012, 12);
  WearItem(&m_me, 0, 40002, 2);
  m_me.m_cmd.m_iCmdCode = 3011;
  EXPECT_EQ(Left(k12000E7), 0);
  ExpectChat({"text 883"});
  m_me.m_cmd.m_iCmdCode = 9001;
  EXPECT_EQ(Left(k12000E0), 0);
  EXPECT_EQ(m_inv->OnCharPageRightClick1(PageX(k12000E0.dx), PageY(k12000E0.dy), &m_me), 0);
  ExpectChat({"text 1003", "text 1003"});
  ExpectNone();
}

// Which modes stay after their request, and what each sends.
TEST_F(InvPageInputTest, ModesOnPlayerRowsAndWhichStay) {
  WearItem(&m_me, 7, 40007, 2, 1);
  WearBody(&m_me, 2, 30002, 3, 2);
  WearItem(&m_me, 0, 40024, 24);
  ItemDef(47907, 1);

  g_bRepairMode = 1;
  EXPECT_EQ(Left(k12000E0), 1);  // class 24 is no target
  ExpectNone();
  EXPECT_EQ(g_bRepairMode, 1);
  EXPECT_EQ(Left(k12000B2), 1);
  ExpectOnly(Cmd(8007, 30002, 1, 2));
  EXPECT_EQ(g_bRepairMode, 0);

  g_bItemTargetMode = 1;
  g_iItemTargetId = 47907;
  EXPECT_EQ(Left(k12000E7), 1);
  std::vector<SentPacket> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].iMsgId, 244);
  EXPECT_EQ(sent[0].body, Service(47907, 40007, 7, 1));
  EXPECT_EQ(g_bItemTargetMode, 0);

  g_bItemTargetMode2 = 1;
  EXPECT_EQ(Left(k12000B2), 1);
  ExpectOnly(Cmd(8013, 30002, 2, 2));
  EXPECT_EQ(g_bItemTargetMode2, 0);
  g_bItemTargetMode2 = 1;
  EXPECT_EQ(Left(k12000E0), 0);  // class 24 and no time limit: silent
  ExpectNone();
  ExpectChat({});
  EXPECT_EQ(g_bItemTargetMode2, 1);
  g_bItemTargetMode2 = 0;

  // The 49018 mode counts only for kind 14000: here the click takes.
  g_bCreatureRepairMode = 1;
  EXPECT_EQ(Left(k12000E7), 1);
  ExpectOnly(Cmd(5005, 7));
  EXPECT_EQ(g_bCreatureRepairMode, 1);
}

TEST_F(InvPageInputTest, CreatureModeOnKind14000SendsFortyNineAndStays) {
  m_me.m_iDefId = 14000;
  BCEquipment* creatureItem = WearItem(&m_me, 16, 44201, 1);
  creatureItem->m_iCreatureDefId = 7011;
  creatureItem->m_iCreatureHp = 0;
  g_bCreatureRepairMode = 1;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m_inv->OnCharPageInput3(PageX(k14000E16.dx), PageY(k14000E16.dy), &m_me, 0), 1);
    std::vector<SentPacket> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].iMsgId, 49);
    EXPECT_EQ(sent[0].body, Service(0, 7011, 16, 1));
    EXPECT_EQ(g_bCreatureRepairMode, 1);
  }
  creatureItem->m_iCreatureHp = 1;
  EXPECT_EQ(m_inv->OnCharPageInput3(PageX(k14000E16.dx), PageY(k14000E16.dy), &m_me, 0), 1);
  ExpectNone();
}

// The service tool's class, group, time-limit kind and money tests.
TEST_F(InvPageInputTest, ServiceToolRefusalsCostAndTheCostBox) {
  BCEquipmentDef* paid = ItemDef(49300, 1);
  paid->m_aiTable1[1] = 7;
  ItemDef(47907, 1);
  ItemDef(47917, 1);
  BCEquipment* item = WearItem(&m_me, 7, 40007, 2);
  item->m_pDef->m_iRequiredLevel = 650;
  WearItem(&m_me, 0, 49652, 2);
  struct Case {
    int tool, slotClass, expiryKind;
    Point at;
    const char* text;
  } refusals[] = {
      {47907, 1, 0, k12000E7, "text 727"},  // class 1 takes no service
      {47907, 2, 0, k12000E0, "text 727"},  // group 49652 on the 12000 page
      {47907, 2, 2, k12000E7, "text 772"},  // kind 2 needs a tool of 47917
      {47917, 2, 1, k12000E7, "text 771"},  // kind 1 needs a tool of 47907B
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.text);
    item->m_pDef->m_iItemClass = c.slotClass;
    item->m_iValueH = c.expiryKind;
    g_bItemTargetMode = 1;
    g_iItemTargetId = c.tool;
    EXPECT_EQ(Left(c.at), 0);
    ExpectNone();
    ExpectChat({c.text});
    EXPECT_EQ(g_bItemTargetMode, 1);
  }
  item->m_pDef->m_iItemClass = 3;
  item->m_iValueH = 0;
  // A tool of 49300 costs the table's amount at the item's level and the
  // tool's mask; one short shows the box and keeps the mode.
  const uint32_t cost = GetItemServiceCost(650, 7);
  ASSERT_GT(cost, 0u);
  g_iItemTargetId = 49300;
  m_me.m_i64Money = int64_t(cost) - 1;
  EXPECT_EQ(Left(k12000E7), 0);
  ExpectNone();
  EXPECT_EQ(BoxText(), std::to_string(cost) + "text 309");
  EXPECT_EQ(g_bItemTargetMode, 1);
  g_bcUI.CloseMsgBox();
  m_me.m_i64Money = int64_t(cost);
  EXPECT_EQ(Left(k12000E7), 1);
  std::vector<SentPacket> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, Service(49300, 40007, 7, 1));
  EXPECT_EQ(g_bItemTargetMode, 0);
  // Group 47907 costs nothing whatever the level.
  m_me.m_i64Money = 0;
  g_bItemTargetMode = 1;
  g_iItemTargetId = 47907;
  EXPECT_EQ(Left(k12000E7), 1);
  ASSERT_EQ(Sent().size(), 1u);
}

// A tool whose definition is gone would be read through a null pointer: the
// click refuses without sending and the mode stays.
TEST_F(InvPageInputTest, AServiceToolWithoutDefinitionSendsNothing) {
  WearItem(&m_me, 7, 40007, 2);
  g_bItemTargetMode = 1;
  g_iItemTargetId = 49301;  // no definition
  EXPECT_EQ(Left(k12000E7), 0);
  ExpectNone();
  EXPECT_EQ(g_bItemTargetMode, 1);
  EXPECT_EQ(BoxText(), "");
}

TEST_F(InvPageInputTest, HorseCarrierPageTakesWearsAndAppliesWithCarrierCodes) {
  BCVoUnit* horse = Ride(12100);
  WearItem(horse, 18, 40018, 2, 1);
  WearBody(horse, 0, 30100, 2, 1);
  EXPECT_EQ(LeftCarrier(kHorseE18), 1);
  ExpectOnly(Cmd(5018, 18));
  EXPECT_EQ(LeftCarrier(kHorseB0), 1);
  ExpectOnly(Cmd(5037, 0));
  Hold(40050);
  EXPECT_EQ(LeftCarrier(kHorseE18), 1);
  ExpectOnly(Cmd(5017, 18));
  Hold(0);
  g_bRepairMode = 1;
  EXPECT_EQ(LeftCarrier(kHorseE18), 1);
  ExpectOnly(Cmd(8007, 40018, 2, 18));
  g_bItemTargetMode2 = 1;
  EXPECT_EQ(LeftCarrier(kHorseB0), 1);
  ExpectOnly(Cmd(8013, 30100, 0, 4));
  ItemDef(47907, 1);
  g_bItemTargetMode = 1;
  g_iItemTargetId = 47907;
  EXPECT_EQ(LeftCarrier(kHorseE18), 1);
  std::vector<SentPacket> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, Service(47907, 40018, 18, 3));
  EXPECT_EQ(m_inv->OnCharPageRightClick1(PageX(kHorseE18.dx), CarrierPageY(kHorseE18.dy), &m_me), 1);
  ExpectOnly(Cmd(8024, 40018, 18));
}

// A kemu carrier under a player of kind 12000 gets no carrier page.
TEST_F(InvPageInputTest, ACarrierOfAnotherFamilyGetsNoInput) {
  BCVoUnit* kemu = Ride(14176);
  ASSERT_TRUE(IsKemuCarrierKind(14176));
  WearItem(kemu, 18, 40018, 2);
  EXPECT_EQ(LeftCarrier(kHorseE18), 1);
  EXPECT_EQ(m_inv->OnCharPageRightClick1(PageX(kHorseE18.dx), CarrierPageY(kHorseE18.dy), &m_me), 1);
  ExpectNone();
}

// The meca page's shared rectangle of slots 5 and 7: one request for each
// of them that holds an item, for both buttons.
TEST_F(InvPageInputTest, MecaSharedRectangleSendsOneRequestPerOccupiedSlot) {
  m_me.m_iDefId = 10000;
  BCVoUnit* meca = Ride(10003);
  const int x = PageX(kMecaE5E7.dx), y = CarrierPageY(kMecaE5E7.dy);
  WearItem(meca, 7, 40070, 1);
  EXPECT_EQ(m_inv->OnCharPageInput4(x, y, &m_me, 0), 1);
  ExpectOnly(Cmd(5018, 7));
  EXPECT_EQ(m_inv->OnCompanionPageRightClick1(x, y, &m_me, meca), 1);
  ExpectOnly(Cmd(8024, 40070, 7));
  WearItem(meca, 5, 40050, 1);
  EXPECT_EQ(m_inv->OnCharPageInput4(x, y, &m_me, 0), 1);
  std::vector<SentPacket> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, Cmd(5018, 5));
  EXPECT_EQ(sent[1].body, Cmd(5018, 7));
  EXPECT_EQ(m_inv->OnCompanionPageRightClick2(x, y, &m_me, meca), 1);
  sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, Cmd(8024, 40050, 5));
  EXPECT_EQ(sent[1].body, Cmd(8024, 40070, 7));
  // The 49007 mode is cleared by the first row: the second sees it clear
  // and takes its item.
  g_bRepairMode = 1;
  EXPECT_EQ(m_inv->OnCharPageInput4(x, y, &m_me, 0), 1);
  sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, Cmd(8007, 40050, 2, 5));
  EXPECT_EQ(sent[1].body, Cmd(5018, 7));
}

TEST_F(InvPageInputTest, MecaWeaponSlotsRefuseDuringASkill) {
  m_me.m_iDefId = 10000;
  BCVoUnit* meca = Ride(10007);
  WearItem(meca, 11, 40011, 2);
  const int x = PageX(kMecaE11.dx), y = CarrierPageY(kMecaE11.dy);
  meca->m_cmd.m_iCmdCode = 9002;
  EXPECT_EQ(m_inv->OnCharPageInput4(x, y, &m_me, 0), 1);  // the caller answers 1 whatever
  EXPECT_EQ(m_inv->OnCompanionPageInput2(x, y, &m_me, meca, 0), 0);
  EXPECT_EQ(m_inv->OnCompanionPageRightClick2(x, y, &m_me, meca), 0);
  ExpectNone();
  ExpectChat({"text 1003", "text 1003", "text 1003"});
  meca->m_cmd.m_iCmdCode = 0;
  EXPECT_EQ(m_inv->OnCompanionPageInput2(x, y, &m_me, meca, 0), 1);
  ExpectOnly(Cmd(5018, 11));
}

// The slot-16 rule of kinds 13000 and 14000 while the stance is set: the left
// click refuses both, the right click only the 13000 kinds.
TEST_F(InvPageInputTest, SlotSixteenRuleForEachButton) {
  struct Case {
    int kind;
    Point at;
    int rightResult;
    const char* rightText;
  } cases[] = {{13000, k13000E16, 0, "text 225"}, {14000, k14000E16, 1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    m_me.m_iDefId = c.kind;
    WearItem(&m_me, 16, 40016, 1);
    m_me.m_bStance = 1;
    const int x = PageX(c.at.dx), y = PageY(c.at.dy);
    const int left =
        c.kind == 13000 ? m_inv->OnCharPageInput2(x, y, &m_me, 0) : m_inv->OnCharPageInput3(x, y, &m_me, 0);
    EXPECT_EQ(left, 0);
    ExpectNone();
    ExpectChat({"text 225"});
    const int right =
        c.kind == 13000 ? m_inv->OnCharPageRightClick2(x, y, &m_me) : m_inv->OnCharPageRightClick3(x, y, &m_me);
    EXPECT_EQ(right, c.rightResult);
    if (c.rightText) {
      ExpectNone();
      ExpectChat({c.rightText});
    } else {
      ExpectOnly(Cmd(8023, 40016, 16));
    }
    m_me.m_bStance = 0;
    EXPECT_EQ(c.kind == 13000 ? m_inv->OnCharPageInput2(x, y, &m_me, 0) : m_inv->OnCharPageInput3(x, y, &m_me, 0), 1);
    ExpectOnly(Cmd(5005, 16));
  }
}

// Kind 10000's own rule is on slot 3 with text 224.
TEST_F(InvPageInputTest, SlotThreeRuleOfKind10000) {
  m_me.m_iDefId = 10000;
  WearItem(&m_me, 3, 40003, 1);
  m_me.m_bStance = 1;
  EXPECT_EQ(m_inv->OnCharPageInput4(PageX(40), PageY(210), &m_me, 0), 0);
  ExpectNone();
  ExpectChat({"text 224"});
}
}  // namespace

// The attribute window (1): the count rule of the point buttons, the
// settings' clamps, OK's unit actions 8001 and 5055 read at the peer byte
// for byte, Cancel, the rank and class tables' bounds; the sheet's derived
// values: the weapon and its value, the power with the defence, the stat-2
// rating and the summoned creature shown through its item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/my_unit_holder.h"
#include "rules/play_control_state.h"
#include "support/numbered_texts.h"
#include "ui/button.h"
#include "uimgr/ui.h"
#include "windows/character/char_attr_panel.h"
#include "windows/inventory/inv_input_fixture.h"

namespace {
// Drives the attribute window from the player unit's values to the packets a peer receives, and
// checks the formulas behind the figures it shows. Open puts the free points and both settings
// into the unit before it toggles the window, Press runs the callback stored in a button, and
// Bodies reads back what was sent. Changes stay pending inside the window until OK sends them or
// Cancel drops them. The count, table and formula tests call free functions and need no window.
// Zone, nation, mouse state and display options are globals, so tests that alter them put them
// back for the next one.
class CharAttrPanelTest : public InvInputTest {
 protected:
  // The base set-up has to come first, since the panel is then looked up in g_bcUI. A failed
  // ASSERT here keeps gtest from running the test body, so no test goes through a null or wrongly
  // typed m_panel.
  void SetUp() override {
    InvInputTest::SetUp();
    m_panel = dynamic_cast<BCCharAttrPanel*>(g_bcUI.GetPanel(CHAR_ATTR_PANEL_INDEX));
    ASSERT_NE(m_panel, nullptr);
  }
  // The unit is filled before Toggle because the window takes its starting values from it on
  // opening. A failed ASSERT leaves only this helper, not the test that called it.
  void Open(int points, int extra1, int extra2) {
    m_me.m_wStatPoints = uint16_t(points);
    m_me.m_byStatAttr1 = uint8_t(extra1);
    m_me.m_byStatAttr2 = uint8_t(extra2);
    ASSERT_EQ(m_panel->Toggle(), 1);
    ASSERT_EQ(m_panel->m_bVisible, 1);
  }
  // A press on a button through the action its row gives (the null device
  // loads no pictures, so the buttons have no area).
  static void Press(BCButton* b, bool right) {
    ASSERT_NE(b, nullptr);
    // Each side of a button has its own callback and its own pair of arguments, so both are chosen
    // by the same flag. A button without a right action fails the check below instead of calling
    // null.
    UIButtonCallback action = right ? b->m_pfnRCallback : b->m_pfnLCallback;
    ASSERT_NE(action, nullptr);
    action(right ? b->m_iRArg1 : b->m_iLArg1, right ? b->m_iRArg2 : b->m_iLArg2, b);
  }
  std::vector<std::string> Bodies() {
    std::vector<std::string> out;
    for (const SentPacket& p : Sent()) {
      // EXPECT and not ASSERT, because gtest's fatal checks can only be used in functions that
      // return void.
      EXPECT_EQ(p.iMsgId, 201);
      out.push_back(p.body);
    }
    return out;
  }
  // Borrowed from g_bcUI and not deleted here.
  BCCharAttrPanel* m_panel = nullptr;
};

// The rows with both keys held fix the order of the tests: 10 with Alt and Ctrl gives 100, where
// checking Ctrl first would give 1000. A count of 1 comes back unchanged under the modifier
// combinations tried.
TEST(CharAttrCountRule, AltWinsOverCtrlAndALeftClickStaysOne) {
  struct Case {
    int count, alt, ctrl, expect;
  } cases[] = {{10, 0, 0, 10}, {10, 1, 0, 100}, {10, 0, 1, 1000}, {10, 1, 1, 100},
               {1, 1, 1, 1},   {1, 0, 1, 1},    {1, 1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " alt " << c.alt << " ctrl " << c.ctrl);
    EXPECT_EQ(CharAttrClickCount(c.count, c.alt, c.ctrl), c.expect);
  }
}

// 0 means there is no text. Rank ids fit 317 plus the rank at both 0 and 22 (317 + 22 = 339), but
// rank 23 leaves that run with 461. Class 4 is a hole inside the range, so an upper bound alone is
// not enough for classes. The values -1 and 255 cover a negative index and the largest byte.
TEST(CharAttrTables, RankAndClassOutsideTheTablesHaveNoText) {
  EXPECT_EQ(CharAttrRankTextId(0), 317);
  EXPECT_EQ(CharAttrRankTextId(22), 339);
  EXPECT_EQ(CharAttrRankTextId(23), 461);
  EXPECT_EQ(CharAttrRankTextId(24), 0);
  EXPECT_EQ(CharAttrRankTextId(255), 0);
  EXPECT_EQ(CharAttrRankTextId(-1), 0);
  EXPECT_EQ(CharAttrClassTextId(0), 17);
  EXPECT_EQ(CharAttrClassTextId(3), 20);
  EXPECT_EQ(CharAttrClassTextId(4), 0);
  EXPECT_EQ(CharAttrClassTextId(5), 138);
  EXPECT_EQ(CharAttrClassTextId(6), 0);
  EXPECT_EQ(CharAttrClassTextId(-1), 0);
}

TEST(CharAttrFormulas, SetGradeRankAndWeaponGradeBonuses) {
  struct Case {
    int grade, percent;
  } grades[] = {{9, 0}, {10, 1}, {35, 3}, {45, 5}, {65, 15}, {79, 25}, {80, 0}, {255, 0}, {-5, 0}};
  // The percentage starts at grade 10 and ends at grade 79. Grade 80 and above fall back to 0
  // instead of keeping the highest step.
  for (const Case& c : grades) EXPECT_EQ(CharAttrSetGradePercent(c.grade), c.percent) << c.grade;
  EXPECT_EQ(CharAttrShownPower(200, 65), 230) << "grade 65 multiplies by 115 / 100";
  // 199 * 115 is 22885, and dividing by 100 leaves 228 where rounding would give 229. The
  // multiplication has to come first, as 199 / 100 in whole numbers would already be 1.
  EXPECT_EQ(CharAttrShownPower(199, 65), 228) << "truncating";
  EXPECT_EQ(CharAttrShownPower(200, 80), 200);
  EXPECT_EQ(CharAttrShownPower(200, 9), 200);
  // The bonus exists for ranks 14 to 23, and the neighbours 13 and 24 mark both ends.
  EXPECT_EQ(CharAttrRankWeaponBonus(23), 50);
  EXPECT_EQ(CharAttrRankWeaponBonus(14), 3);
  EXPECT_EQ(CharAttrRankWeaponBonus(13), 0);
  EXPECT_EQ(CharAttrRankWeaponBonus(24), 0);
  // This scale is separate from the percentage above: 59 to 60 is a step here, and the figures are
  // added to the weapon's value, not multiplied.
  EXPECT_EQ(CharAttrWeaponGradeBonus(59), 5);
  EXPECT_EQ(CharAttrWeaponGradeBonus(60), 10);
  EXPECT_EQ(CharAttrWeaponGradeBonus(75), 20);
  EXPECT_EQ(CharAttrWeaponGradeBonus(80), 0);
}

TEST(CharAttrFormulas, TheDateDropsTheCenturyAndZeroReads751) {
  const int texts[] = {417, 418, 419, 420, 421, 422, 751};
  // The formatter joins numbered texts, so they must be in place before the first call. Each one
  // reads "text" and its number.
  InsertNumberedTexts(texts);
  char out[256];
  // Zero means no date and gives a text of its own, not the first day of 1970.
  FormatCharAttrDate(0, out, sizeof out);
  EXPECT_STREQ(out, "text 751");
  // 14 June 2009, midday UTC: the same date in every time zone.
  FormatCharAttrDate(1244980800u, out, sizeof out);
  // rfind from position 0 can match only at the start. The time of day that follows depends on the
  // local time zone and is left unchecked. The year keeps its leading zero while the month does
  // not.
  EXPECT_EQ(std::string(out).rfind("09text 417 6text 418 14text 419 ", 0), 0u) << out;
  // Room for three characters and the terminator: longer output must be cut at the buffer's size,
  // still terminated.
  char tiny[4];
  FormatCharAttrDate(1244980800u, tiny, sizeof tiny);
  EXPECT_STREQ(tiny, "09t");
}

TEST_F(CharAttrPanelTest, SevenPointsRightClickPlacesAllThenOkSendsBothInOrder) {
  Open(7, 10, 20);
  BCButton* stat1Plus = m_panel->m_apPointButtons[0];
  BCButton* stat1Minus = m_panel->m_apPointButtons[1];
  // The right press takes all seven points and no more, so the amount is limited by what is free.
  Press(stat1Plus, true);
  EXPECT_EQ(m_panel->m_iStatAdd[0], 7);
  EXPECT_EQ(m_panel->m_iStatPointsLeft, 0);
  // Taking back is limited in the same way by what was placed on this stat.
  Press(stat1Minus, true);
  EXPECT_EQ(m_panel->m_iStatAdd[0], 0);
  EXPECT_EQ(m_panel->m_iStatPointsLeft, 7);
  Press(stat1Plus, true);
  // The pairs run in the order of stats 1, 4, 2, 3, 5.
  Press(m_panel->m_apPointButtons[3], false);  // stat 4's minus: nothing placed there
  EXPECT_EQ(m_panel->m_iStatAdd[3], 0);
  Press(m_panel->m_apButtons[3], false);  // setting 1 plus
  // Nothing goes out while values are pending, although points are placed and a setting has moved.
  EXPECT_TRUE(Bodies().empty());
  Press(m_panel->m_apButtons[0], false);  // OK
  // The first packet carries the 7 points of stat 1. The second packs both settings into one
  // number: 10 + 1 = 11 in the low 16 bits and the unchanged 20 in the high 16 bits. The order of
  // the two packets is part of the check.
  EXPECT_EQ(Bodies(), (std::vector<std::string>{Cmd(8001, 7, 0, 0), Cmd(5055, 11 | 20 << 16)}));
  EXPECT_EQ(m_panel->m_bVisible, 0);
  EXPECT_EQ(m_panel->m_iStatPointsAtOpen, 0);
  EXPECT_EQ(m_panel->m_byExtra1, 0);
}

TEST_F(CharAttrPanelTest, PointsSpreadOverTheFiveStatsGoOutInStatOrder) {
  Open(50, 0, 0);
  // Pairs in table order: stats 1, 4, 2, 3, 5.
  const int placed[5] = {1, 4, 2, 3, 5};
  // Even indexes are the plus buttons and the following odd ones their minus. Each stat gets as
  // many points as its own number, so two swapped stats show up in the packet.
  for (int pair = 0; pair < 5; ++pair)
    for (int i = 0; i < placed[pair]; ++i) Press(m_panel->m_apPointButtons[2 * pair], false);
  EXPECT_EQ(m_panel->m_iStatPointsLeft, 50 - 15);
  m_panel->ConfirmStats();
  // Stats 1 and 2 share the first number, 3 and 4 the second, and 5 stands alone, whatever the
  // order of the buttons. No 5055 follows, as the settings were not touched.
  EXPECT_EQ(Bodies(), std::vector<std::string>{Cmd(8001, 1 | 2 << 16, 3 | 4 << 16, 5)});
}

TEST_F(CharAttrPanelTest, NoFreePointsMeansNoPlacingAndOnlyTheSettings) {
  Open(0, 5, 5);
  m_panel->AddStatPoint1(10);
  EXPECT_EQ(m_panel->m_iStatAdd[0], 0);
  EXPECT_EQ(m_panel->m_iStatPointsLeft, 0);
  m_panel->SubStatExtra2(1);
  m_panel->ConfirmStats();
  // Both settings travel together even when one changed: 5 as it was and 4 after the step down.
  // The 8001 packet is left out because no points were placed.
  EXPECT_EQ(Bodies(), std::vector<std::string>{Cmd(5055, 5 | 4 << 16)});
}

TEST_F(CharAttrPanelTest, SettingsClampToZeroAndNinetyNine) {
  Open(0, 95, 3);
  // 95 + 10 would be 105 and 3 - 10 would be -7, which a byte would store as 249. The limits must
  // therefore apply before the value goes into the field.
  m_panel->AddStatExtra1(10);
  m_panel->SubStatExtra2(10);
  EXPECT_EQ(m_panel->m_byExtra1, 99);
  EXPECT_EQ(m_panel->m_byExtra2, 0);
  m_panel->AddStatExtra1(1);
  m_panel->SubStatExtra2(1);
  EXPECT_EQ(m_panel->m_byExtra1, 99);
  EXPECT_EQ(m_panel->m_byExtra2, 0);
}

TEST_F(CharAttrPanelTest, OkWithNothingChangedSendsNothingAndCloses) {
  Open(4, 30, 40);
  // Each change is undone again, so OK must compare values with those at opening and not remember
  // that a button was used.
  m_panel->AddStatPoint2(1);
  m_panel->RemoveStatPoint2(1);
  m_panel->AddStatExtra1(1);
  m_panel->SubStatExtra1(1);
  m_panel->ConfirmStats();
  EXPECT_TRUE(Bodies().empty());
  EXPECT_EQ(m_panel->m_bVisible, 0);
}

TEST_F(CharAttrPanelTest, CancelDropsTheChangesAndReopeningReadsTheUnit) {
  Open(9, 1, 2);
  m_panel->AddStatPoint5(10);
  m_panel->AddStatExtra2(10);
  Press(m_panel->m_apButtons[1], false);  // Cancel
  EXPECT_EQ(m_panel->m_bVisible, 0);
  EXPECT_TRUE(Bodies().empty());
  Open(9, 1, 2);
  // m_iStatAdd is indexed by stat number minus one, so 4 is stat 5. The button pairs follow
  // another order.
  EXPECT_EQ(m_panel->m_iStatAdd[4], 0);
  EXPECT_EQ(m_panel->m_iStatPointsLeft, 9);
  EXPECT_EQ(m_panel->m_byExtra2, 2);
  Press(m_panel->m_apButtons[2], false);  // the close cross
  EXPECT_EQ(m_panel->m_bVisible, 0);
}

TEST_F(CharAttrPanelTest, ArenaZonesRefuseTheStatButtons) {
  const int texts[] = {1571};
  InsertNumberedTexts(texts);
  Open(5, 0, 0);
  // Set only after opening, so the refusal comes from the button press and not from the window
  // failing to open.
  g_iCurrentZone = 37;
  Press(m_panel->m_apPointButtons[0], true);
  // Put back before the checks, as later tests read the same global.
  g_iCurrentZone = 1;
  EXPECT_EQ(m_panel->m_iStatAdd[0], 0);
  EXPECT_EQ(Chat(), std::vector<std::string>{"text 1571"});
}

TEST_F(CharAttrPanelTest, WithoutThePlayerUnitOpeningFailsAndOkSendsNothing) {
  // With the holder empty, both opening and confirming have to do without a unit. The holder gets
  // the fixture's unit back before the test ends.
  g_bcMyUnit.Reset();
  EXPECT_EQ(m_panel->Toggle(), 0);
  m_panel->ConfirmStats();
  g_bcMyUnit.Set(&m_me);
  EXPECT_TRUE(Bodies().empty());
}
}  // namespace

namespace {
TEST_F(CharAttrPanelTest, TheTitleStripDragsTheWindowAndBothButtonLists) {
  Open(3, 0, 0);
  const int left = m_panel->m_iLeft, top = m_panel->m_iTop;
  const int okX = m_panel->m_apButtons[0]->m_iLeft, plusY = m_panel->m_apPointButtons[0]->m_iTop;
  g_dwMouseButtons = MOUSE_BUTTON_LEFT;
  // (233, 24) is the last pixel of the strip in both directions. The move that follows goes 10
  // left and 10 down.
  m_panel->OnLButtonDown(left + 233, top + 24);
  ASSERT_EQ(m_panel->m_bDragging, 1);
  m_panel->OnMouseMove(left + 223, top + 34);
  EXPECT_EQ(m_panel->m_iLeft, left - 10);
  EXPECT_EQ(m_panel->m_iTop, top + 10);
  // Buttons keep screen positions of their own, so a drag has to shift both button lists along
  // with the window.
  EXPECT_EQ(m_panel->m_apButtons[0]->m_iLeft, okX - 10);
  EXPECT_EQ(m_panel->m_apPointButtons[0]->m_iTop, plusY + 10);
  m_panel->OnLButtonUp(left + 223, top + 34);
  EXPECT_EQ(m_panel->m_bDragging, 0);
  m_panel->OnLButtonDown(m_panel->m_iLeft + 234, m_panel->m_iTop + 5);
  EXPECT_EQ(m_panel->m_bDragging, 0) << "one pixel right of the strip";
  g_dwMouseButtons = 0;
}
}  // namespace

namespace {
constexpr int kWeapon = 46901;

TEST_F(CharAttrPanelTest, TheWeaponValueIsOption10WithTheGradeBonusAndTheRankBonus) {
  BCEquipment* weapon = WearItem(&m_me, 0, kWeapon, 0);
  ASSERT_NE(weapon, nullptr);
  weapon->SetOption(10, 7);
  struct Case {
    int grade, rank;
    bool armed;
    int expect;
  } cases[] = {
      {0, 23, false, 50},  // rank 23 adds 50 without a weapon
      {0, 13, false, 0},           {0, 14, false, 3}, {65, 0, true, 7 + 10},
      {79, 20, true, 7 + 20 + 30}, {80, 0, true, 7},  {9, 0, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "grade " << c.grade << " rank " << c.rank << " armed " << c.armed);
    // The same weapon serves each row, so its grade is set anew. At grade 79 and rank 20 the sum
    // is 7 + 20 + 30 = 57. With a null weapon only the rank's share is left.
    weapon->SetGrade(c.grade);
    EXPECT_EQ(CharAttrWeaponValue(c.armed ? weapon : nullptr, c.rank), c.expect);
  }
}

TEST_F(CharAttrPanelTest, AMecaDriverInItsCarrierShowsTheCarriersWeapon) {
  m_me.m_iDefId = 10000;
  EXPECT_EQ(CharAttrWeapon(&m_me), nullptr) << "nothing selected and no carrier";
  BCVoUnit* carrier = Ride(10001);
  m_me.SetHasCompanion(1);
  BCEquipment* slot11 = WearItem(carrier, 11, kWeapon, 0);
  EXPECT_EQ(CharAttrWeapon(&m_me), slot11) << "the carrier's slot 11 without a selected ammunition";
  // Another kind in a carrier keeps its own (none here).
  m_me.m_iDefId = 12000;
  // The carrier and the item in its slot 11 are still there, so only the changed kind can turn the
  // answer into null.
  EXPECT_EQ(CharAttrWeapon(&m_me), nullptr);
}

TEST_F(CharAttrPanelTest, ThePowerStartsFromTheDefence) {
  // Nothing worn: the power is the defence alone, the stats' share of it.
  const int64_t bare = CharAttrPower(&m_me, &m_me, nullptr);
  EXPECT_EQ(bare, m_me.GetWornBaseValue(nullptr));
  m_me.SetStat4(uint16_t(m_me.GetStat4() + 40));
  const int64_t stronger = CharAttrPower(&m_me, &m_me, nullptr);
  EXPECT_EQ(stronger, m_me.GetWornBaseValue(nullptr));
  // The two equalities would also hold if stat 4 had no effect at all. This strict comparison
  // rules that out.
  EXPECT_GT(stronger, bare) << "stat 4 raises the defence of a class with a divisor";
}

TEST_F(CharAttrPanelTest, TheStat2RatingIsAFortiethOfStat2PlusHalfOption11) {
  m_me.SetStat2(85);
  // Taken from GetStat2 and not worked out from 85, so that whatever the getter returns stands on
  // both sides. For exactly 85 it is 2.
  const int base = m_me.GetStat2() / 40;
  EXPECT_EQ(m_me.GetStat2Rating(), base);
  BCEquipment* a = WearItem(&m_me, 2, kWeapon, 0);
  BCEquipment* b = WearItem(&m_me, 3, kWeapon + 1, 0);
  a->SetOption(11, 3);
  b->SetOption(11, 4);
  EXPECT_EQ(m_me.GetStat2Rating(), base + 3);  // (3 + 4) / 2
}

TEST_F(CharAttrPanelTest, Kind14000ShowsItsControlledCreatureThroughItsItem) {
  BCEquipment* item = nullptr;
  // Another kind always shows itself.
  EXPECT_EQ(CharAttrShownUnit(&m_me, &item), &m_me);
  EXPECT_EQ(item, nullptr);
  m_me.m_iDefId = 14000;
  BCVoUnit creature;
  creature.InitFromDef(nullptr);
  creature.m_iServerId = 4321;
  BCEquipment* carried = WearItem(&m_me, 2, kWeapon, 0);
  // The item and the creature are matched by this value, which equals the creature's server id.
  carried->SetItemValueG(4321);
  carried->m_iCreatureLevel = 7;
  const BCControlUnitSel saved = g_bcControlUnitSel;
  g_bcControlUnitSel.m_iCount = 1;
  // The global now points at a local object, so the saved selection must be restored before this
  // test returns.
  g_bcControlUnitSel.m_apUnits[0] = &creature;
  const int self = g_clientOptions.m_iAttrPanelSelf;
  g_clientOptions.m_iAttrPanelSelf = 0;
  EXPECT_EQ(CharAttrShownUnit(&m_me, &item), &creature);
  EXPECT_EQ(item, carried);
  // The option to show oneself wins; so does the player among the entries.
  g_clientOptions.m_iAttrPanelSelf = 1;
  EXPECT_EQ(CharAttrShownUnit(&m_me, &item), &m_me);
  // item still held the earlier match, so the function has to write null and not just leave it
  // alone.
  EXPECT_EQ(item, nullptr);
  g_clientOptions.m_iAttrPanelSelf = 0;
  g_bcControlUnitSel.m_iCount = 2;
  g_bcControlUnitSel.m_apUnits[1] = &m_me;
  EXPECT_EQ(CharAttrShownUnit(&m_me, &item), &m_me);
  g_bcControlUnitSel.m_iCount = 1;
  // A creature whose item is not worn: the player.
  carried->SetItemValueG(99);
  EXPECT_EQ(CharAttrShownUnit(&m_me, &item), &m_me);
  EXPECT_EQ(item, nullptr);
  g_clientOptions.m_iAttrPanelSelf = self;
  g_bcControlUnitSel = saved;
}

}  // namespace

namespace {
// The last button row: OK, Cancel, the cross, and the settings' plus and
// minus with 1 for a left click and 10 for a right one.
TEST_F(CharAttrPanelTest, TheLastButtonRowCarriesItsCallbacksAndCounts) {
  struct Row {
    int id, dx, dy;
    UIButtonCallback left, right;
    intptr_t leftArg, rightArg;
  } rows[] = {
      {0, 58, 656, OnCharAttrConfirmButton, nullptr, 0, 0},
      {1, 201, 656, OnCharAttrCancelButton, nullptr, 0, 0},
      {2, 315, 26, OnCharAttrCancelButton, nullptr, 0, 0},
      {3, 285, 599, OnCharAttrExtra1PlusButton, OnCharAttrExtra1PlusButton, 1, 10},
      {4, 304, 599, OnCharAttrExtra1MinusButton, OnCharAttrExtra1MinusButton, 1, 10},
      {5, 285, 624, OnCharAttrExtra2PlusButton, OnCharAttrExtra2PlusButton, 1, 10},
      {6, 304, 624, OnCharAttrExtra2MinusButton, OnCharAttrExtra2MinusButton, 1, 10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    BCButton* b = m_panel->m_apButtons[r.id];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_iLeft, m_panel->m_iLeft + r.dx);
    EXPECT_EQ(b->m_iTop, m_panel->m_iTop + r.dy);
    EXPECT_EQ(b->m_pfnLCallback, r.left);
    EXPECT_EQ(b->m_pfnRCallback, r.right);
    // Arguments are compared only for the four setting buttons. The zeros in the first three rows
    // are not checked.
    if (r.right) {
      EXPECT_EQ(b->m_iLArg1, r.leftArg);
      EXPECT_EQ(b->m_iRArg1, r.rightArg);
    }
  }
}

TEST_F(CharAttrPanelTest, SettingButtonsMoveByOneOrTenWithinTheirRange) {
  struct Case {
    int button;
    bool right;
    int start, want;
  } cases[] = {
      {3, true, 95, 99}, {3, false, 95, 96}, {4, true, 5, 0},    {4, false, 5, 4},
      {5, true, 0, 10},  {6, true, 9, 0},    {5, false, 99, 99}, {6, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.button) + (c.right ? " right " : " left ") + std::to_string(c.start));
    // Both settings start at the same value, so the one that should not move can be compared with
    // c.start as well.
    Open(0, c.start, c.start);
    Press(m_panel->m_apButtons[c.button], c.right);
    const uint8_t changed = c.button <= 4 ? m_panel->m_byExtra1 : m_panel->m_byExtra2;
    const uint8_t other = c.button <= 4 ? m_panel->m_byExtra2 : m_panel->m_byExtra1;
    EXPECT_EQ(changed, c.want);
    EXPECT_EQ(other, c.start);
    // Closes the window so that the next Toggle opens it, and drops the pending value so that no
    // packet is sent.
    m_panel->CancelStats();
  }
  EXPECT_TRUE(Bodies().empty());
}

// The close cross drops the pending values exactly as Cancel does.
TEST_F(CharAttrPanelTest, TheCrossDiscardsLikeCancel) {
  Open(6, 10, 20);
  m_panel->AddStatPoint3(10);
  Press(m_panel->m_apButtons[3], true);
  Press(m_panel->m_apButtons[2], false);
  EXPECT_EQ(m_panel->m_bVisible, 0);
  EXPECT_EQ(m_panel->m_iStatAdd[2], 0);
  // Not 10 again: cancelling clears the window's copy, and the unit's value is read at the next
  // opening.
  EXPECT_EQ(m_panel->m_byExtra1, 0);
  EXPECT_TRUE(Bodies().empty());
}

TEST_F(CharAttrPanelTest, TheDragBarsRightEdgeByEdition) {
  struct Case {
    int nation, dx, dy, inside;
  } cases[] = {
      {0, 0, 0, 1},    {0, 233, 24, 1}, {0, 234, 5, 0}, {0, 100, 25, 0}, {0, -1, 5, 0},
      {4, 287, 24, 1}, {4, 288, 5, 0},  {3, 233, 5, 1}, {3, 234, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nation) + ": " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    g_iNationCode = c.nation;
    // Run again after the nation changes so that the window is laid out for it. The test point is
    // worked out afterwards from the position this leaves.
    ASSERT_EQ(m_panel->Init(m_panel->m_pDef, 0), 1);
    const int x = m_panel->m_iLeft + c.dx, y = m_panel->m_iTop + c.dy;
    EXPECT_EQ(m_panel->IsInDragBar(x, y), c.inside);
    Open(0, 0, 0);
    m_panel->OnLButtonDown(x, y);
    EXPECT_EQ(m_panel->m_bDragging, c.inside) << "a press starts a drag only inside";
    // The release must clear the drag in each row, or the next one would start with it still on.
    m_panel->OnLButtonUp(x, y);
    EXPECT_EQ(m_panel->m_bDragging, 0);
    m_panel->CancelStats();
  }
  g_iNationCode = 0;
}
}  // namespace

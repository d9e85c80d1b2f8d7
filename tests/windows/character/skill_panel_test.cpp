// The skill window (4): rows sorted by id, point reservations against the
// grade table and the free points, message 108 read at the peer byte for
// byte, the zone rule, deletion costs and unit action 8025, scrolling of 40
// skills and the thumb, the point buttons' visibility, the inventory lying
// over the window, the delete mode, and a skill dropped on the bar.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/current_zone.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "rules/play_control_state.h"
#include "support/numbered_texts.h"
#include "support/player_block_cases.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/character/skill_panel.h"
#include "windows/inventory/hot_slot_panel.h"
#include "windows/inventory/hot_slot_state.h"
#include "windows/inventory/inv_input_fixture.h"

namespace {
// Drives the skill window from learned skills and free points to the messages a peer receives.
// Open encodes the skills as the unit expects them, sets the free points and opens the window,
// which builds its sorted rows from both. Points are only reserved in the rows until the confirm
// button sends them as message 108. Other tests cover deletion and its cost, scrolling, the
// inventory lying over the window, the delete and upgrade modes, dropping a skill on the bar and
// dragging. The modes, the zone and the mouse state are globals shared with the window, so they
// are reset around or within the tests.
constexpr int kFirstSkill = 42001;

// Lowest byte first: 42100 is 0xA474 and becomes 74 A4 00 00. The string is made with its length,
// so the zero bytes stay part of it.
std::string U32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return s;
}

class SkillPanelTest : public InvInputTest {
 protected:
  // The numbered texts must exist before any message or question is built, because the tests
  // compare against "text" and the number. The mode flags are globals, so they are cleared for the
  // start of each test.
  void SetUp() override {
    InvInputTest::SetUp();
    m_panel = dynamic_cast<BCSkillPanel*>(g_bcUI.GetPanel(SKILL_PANEL_INDEX));
    ASSERT_NE(m_panel, nullptr);
    const int texts[] = {12, 478, 802, 924, 1460, 1493, 1496, 1572};
    InsertNumberedTexts(texts);
    g_bSkillDeleteMode = g_bSkillUpgradeMode = 0;
  }
  // Runs even when a test stops at a failed ASSERT, so a mode or held mouse button cannot leak
  // into the next test.
  void TearDown() override {
    g_bSkillDeleteMode = g_bSkillUpgradeMode = 0;
    g_dwMouseButtons = 0;
    InvInputTest::TearDown();
  }
  // A skill definition; grows 0 makes a skill that takes no points.
  void SkillDef(int id, int grows = 1) {
    BCEquipmentDef* def = ItemDef(id, 0);
    // The first stat decides whether the skill takes points; with 0 both ways of adding are
    // refused.
    def->m_aiStats[0] = grows;
  }
  struct Learned {
    int id, level, grade;
  };
  // Learns the skills (definitions made for each) and opens the window.
  void Open(const std::vector<Learned>& skills, int freePoints) {
    // Six bytes for each skill: the id in four, then level and grade in one each. {42001, 28, 1}
    // becomes 11 A4 00 00 1C 01.
    std::vector<uint8_t> entries;
    for (const Learned& s : skills) {
      // Only missing definitions are made. A test can therefore prepare its own first, with a
      // required level or without growth, and it is kept.
      if (g_bcVoDefMgr.FindDef(uint32_t(s.id)) == nullptr) SkillDef(s.id);
      const std::string id = U32(uint32_t(s.id));
      entries.insert(entries.end(), id.begin(), id.end());
      entries.push_back(uint8_t(s.level));
      entries.push_back(uint8_t(s.grade));
    }
    ASSERT_EQ(m_me.SetSkills(int(skills.size()), entries.data()), 1);
    // Set before opening, as the window takes its own count of free points from the unit at that
    // moment.
    m_me.m_wAux4988 = uint16_t(freePoints);
    m_panel->Open();
    ASSERT_EQ(m_panel->m_bVisible, 1);
  }
  // The ids rise one by one, so after sorting row i holds kFirstSkill + i and scroll positions can
  // be checked by id.
  std::vector<Learned> Many(int n) {
    std::vector<Learned> out;
    for (int i = 0; i < n; ++i) out.push_back({kFirstSkill + i, 1, 1});
    return out;
  }
  // Packets with other ids in the same read are dropped. Tests that call this repeatedly rely on
  // Sent() giving only what arrived since the last read.
  std::vector<std::string> Bodies(int id) {
    std::vector<std::string> out;
    for (const SentPacket& p : Sent())
      if (p.iMsgId == id) out.push_back(p.body);
    return out;
  }
  // Plus and minus alternate, so slot 3 has its plus 6 places after the first point button and its
  // minus 7 places after it.
  BCButton* Plus(int slot) { return m_panel->m_apButtons[SKILL_PANEL_FIRST_POINT_BUTTON + 2 * slot]; }
  BCButton* Minus(int slot) { return m_panel->m_apButtons[SKILL_PANEL_FIRST_POINT_BUTTON + 2 * slot + 1]; }
  BCButton* Icon(int slot) { return m_panel->m_apButtons[SKILL_PANEL_FIRST_ICON + slot]; }
  // Gives a button an area so the mouse handlers find it.
  static void Area(BCButton* b, int w = 16, int h = 16) {
    // Keeps the top left corner where it is, so a button must be moved before it gets its area.
    b->SetRect(b->m_iLeft, b->m_iTop, b->m_iLeft + w, b->m_iTop + h);
  }
  BCSkillPanel* m_panel = nullptr;
};

// The higher rate applies to the whole level and not only to the part above 700: 701 costs 701 *
// 100000 = 70100000, ten times the rate of the level before.
TEST(SkillDeleteCost, TenThousandAPerLevelUpTo700ThenAHundredThousand) {
  EXPECT_EQ(GetSkillDeleteCost(1), 10000);
  EXPECT_EQ(GetSkillDeleteCost(700), 7000000);
  EXPECT_EQ(GetSkillDeleteCost(701), 70100000);
  EXPECT_EQ(GetSkillDeleteCost(1000), 100000000);
}

TEST(SkillPickUp, TheReservedIdsCannotBePickedUp) {
  for (int id : {42187, 42616, 42937, 42940, 42943}) EXPECT_EQ(CanPickUpSkill(id), 0) << id;
  // Direct neighbours of reserved ids are allowed, so the rule has to name single ids and not a
  // range.
  for (int id : {42186, 42617, 42936, 42944, 42001}) EXPECT_EQ(CanPickUpSkill(id), 1) << id;
}

TEST_F(SkillPanelTest, RowsAreSortedByIdWhenTheSortValuesTie) {
  Open({{42300, 1, 1}, {42100, 2, 1}, {42200, 3, 1}}, 0);
  ASSERT_EQ(m_panel->RowCount(), 3);
  EXPECT_EQ(m_panel->RowAt(0)->iSkillId, 42100);
  EXPECT_EQ(m_panel->RowAt(1)->iSkillId, 42200);
  EXPECT_EQ(m_panel->RowAt(2)->iSkillId, 42300);
  // The level must move with its id when rows are sorted: 42200 was given last and is now in the
  // middle, still at level 3.
  EXPECT_EQ(m_panel->RowAt(1)->byLevel, 3);
}

// The sort value is the skill's required level; equal levels sort by id.
TEST_F(SkillPanelTest, RowsAreSortedByTheRequiredLevelThenById) {
  // Made before Open, which keeps existing definitions, so the levels set below are the ones the
  // sort sees.
  for (int id : {42300, 42100, 42200, 42400}) SkillDef(id);
  static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(42100))->m_iRequiredLevel = 30;
  static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(42400))->m_iRequiredLevel = 5;
  static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(42200))->m_iRequiredLevel = 5;
  Open({{42300, 1, 1}, {42100, 1, 1}, {42200, 1, 1}, {42400, 1, 1}}, 0);
  ASSERT_EQ(m_panel->RowCount(), 4);
  // 42300 keeps its starting level, which has to be below 5 to put it first. 42200 and 42400 tie
  // at 5 and go by id. 42100 has the smallest id but comes last with level 30.
  const int want[] = {42300, 42200, 42400, 42100};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m_panel->RowAt(i)->iSkillId, want[i]) << i;
}

// The free points the server's player block gave (section 43, as the test
// server writes it) show the plus buttons; one point spent on the first
// row goes out as message 108.
TEST_F(SkillPanelTest, TheFreePointsOfThePlayerBlockAreSpentAndSent) {
  SkillDef(42100);
  Open({{42100, 1, 1}}, 0);
  EXPECT_EQ(Plus(0)->m_bShown, 0) << "no free points: no plus";
  // Closed and opened again around the block, because the window works on the copy of the points
  // it took on opening.
  m_panel->Close();
  ResetPlayerBlockValues();
  const std::vector<uint8_t> block = PlayerBlockCase("skill_points");
  ASSERT_EQ(m_me.ApplyServerBlockC(block.data()), 1);
  m_panel->Open();
  EXPECT_EQ(m_panel->m_iFreePoints, 5);
  ASSERT_EQ(Plus(0)->m_bShown, 1);
  // Calls the stored callback with the button's own arguments, which also checks that they point
  // at the first row.
  Plus(0)->m_pfnLCallback(Plus(0)->m_iLArg1, Plus(0)->m_iLArg2, Plus(0));
  EXPECT_EQ(m_panel->m_iFreePoints, 4);
  BCButton* confirm = m_panel->m_apButtons[3];
  confirm->m_pfnLCallback(confirm->m_iLArg1, confirm->m_iLArg2, confirm);
  // The body is the number of skills, then an id and its points for each, four bytes apiece.
  EXPECT_EQ(Bodies(108), std::vector<std::string>{U32(1) + U32(42100) + U32(1)});
}

TEST_F(SkillPanelTest, ReservationsStopAtTheGradeMaximumAndTheFreePoints) {
  Open({{42001, 28, 1}, {42002, 1, 2}, {42003, 5, 1}}, 5);
  // Grade 1 at level 28 with 5 free: +10 reserves 2 (to 30).
  m_panel->AddSkillPoints10(0);
  // Level 28 plus 2 reaches 30, the maximum for grade 1, so the other 3 of the 5 points stay free.
  EXPECT_EQ(m_panel->RowAt(0)->iPending, 2);
  EXPECT_EQ(m_panel->m_iFreePoints, 3);
  // At the maximum a single step answers with a message, although points are still free.
  m_panel->AddSkillPoint(0);
  EXPECT_EQ(Chat(), std::vector<std::string>{"text 802"});
  m_panel->AddSkillPoints10(0);
  EXPECT_TRUE(Chat().empty()) << "+10 at the maximum shows nothing";
  // 3 free and a skill far below its maximum: +10 reserves 3.
  m_panel->AddSkillPoints10(1);
  EXPECT_EQ(m_panel->RowAt(1)->iPending, 3);
  EXPECT_EQ(m_panel->m_iFreePoints, 0);
  // With no free points left the step is refused silently, even though this row is far from its
  // maximum. Only reaching the maximum prints a text.
  m_panel->AddSkillPoint(2);
  EXPECT_EQ(m_panel->RowAt(2)->iPending, 0);
  EXPECT_TRUE(Chat().empty());
  // Taking back: -10 with 3 pending returns 3; -1 at 0 does nothing.
  m_panel->RemoveSkillPoints10(1);
  // Fewer than ten were pending, so all three come back and the free count rises from 0 to 3.
  EXPECT_EQ(m_panel->RowAt(1)->iPending, 0);
  EXPECT_EQ(m_panel->m_iFreePoints, 3);
  m_panel->RemoveSkillPoint(1);
  EXPECT_EQ(m_panel->m_iFreePoints, 3);
  // A slot without a row does nothing.
  m_panel->AddSkillPoint(5);
  EXPECT_EQ(m_panel->m_iFreePoints, 3);
}

TEST_F(SkillPanelTest, PendingTenAndMoreGoBackTenAtATime) {
  Open({{42001, 0, 11}}, 30);
  for (int i = 0; i < 17; ++i) m_panel->AddSkillPoint(0);
  EXPECT_EQ(m_panel->RowAt(0)->iPending, 17);
  m_panel->RemoveSkillPoints10(0);
  // 17 pending lose ten and leave 7, while the free points go from 13 to 23. The next call finds
  // fewer than ten and returns the remaining 7.
  EXPECT_EQ(m_panel->RowAt(0)->iPending, 7);
  EXPECT_EQ(m_panel->m_iFreePoints, 23);
  m_panel->RemoveSkillPoints10(0);
  EXPECT_EQ(m_panel->RowAt(0)->iPending, 0);
  EXPECT_EQ(m_panel->m_iFreePoints, 30);
}

TEST_F(SkillPanelTest, ASkillThatTakesNoPointsAnswers802) {
  // Defined before Open so that the skill without growth is kept.
  SkillDef(42050, 0);
  Open({{42050, 1, 1}}, 5);
  m_panel->AddSkillPoint(0);
  m_panel->AddSkillPoints10(0);
  // Here the step of ten answers as well, unlike at the grade maximum, where it stays silent.
  EXPECT_EQ(Chat(), (std::vector<std::string>{"text 802", "text 802"}));
  EXPECT_EQ(m_panel->m_iFreePoints, 5);
}

TEST_F(SkillPanelTest, ConfirmSendsTheRowsWithPointsInDisplayOrder) {
  Open({{42300, 1, 1}, {42100, 1, 1}, {42200, 1, 1}}, 10);
  m_panel->ConfirmSkillPoints();
  EXPECT_TRUE(Bodies(108).empty());
  EXPECT_EQ(m_panel->m_bVisible, 1) << "nothing pending keeps the window";
  // Slots count sorted rows, so 2 is 42300, although that skill was given first.
  for (int i = 0; i < 4; ++i) m_panel->AddSkillPoint(2);  // 42300
  m_panel->AddSkillPoint(0);                              // 42100
  // The confirm button.
  BCButton* confirm = m_panel->m_apButtons[3];
  confirm->m_pfnLCallback(confirm->m_iLArg1, confirm->m_iLArg2, confirm);
  // 42100 leads although its point was added last: the order is that of the rows, not of the
  // clicks. 42200 has no points and is left out of both the list and the count.
  EXPECT_EQ(Bodies(108), std::vector<std::string>{U32(2) + U32(42100) + U32(1) + U32(42300) + U32(4)});
  EXPECT_EQ(m_panel->m_bVisible, 0);
}

TEST_F(SkillPanelTest, ArenaZonesOnlyPrint1572) {
  Open({{42001, 1, 1}}, 5);
  g_iCurrentZone = 37;
  m_panel->AddSkillPoint(0);
  m_panel->AddSkillPoints10(0);
  m_panel->RemoveSkillPoint(0);
  m_panel->RemoveSkillPoints10(0);
  g_iCurrentZone = 1;
  // One message for each of the four calls, so taking points back is refused in these zones just
  // like adding.
  EXPECT_EQ(Chat(), std::vector<std::string>(4, "text 1572"));
  EXPECT_EQ(m_panel->RowAt(0)->iPending, 0);
  EXPECT_EQ(m_panel->m_iFreePoints, 5);
}

TEST_F(SkillPanelTest, DeletingChecksTheMoneyBySend8025) {
  Open({{42001, 1, 1}}, 0);
  // Each level is tried one unit short of the cost and with exactly the cost, which is enough.
  struct Case {
    int level;
    int64_t money;
    bool sent;
  } cases[] = {{700, 6999999, false}, {700, 7000000, true}, {701, 70099999, false}, {701, 70100000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " money " << c.money);
    // The price depends on the player's level, not on the level of the skill.
    m_me.m_wLevel = uint16_t(c.level);
    m_me.m_i64Money = c.money;
    EXPECT_EQ(OnSkillDeleteYes(42001, 0, nullptr), c.sent ? 1 : 0);
    if (c.sent) {
      // Sending the request does not block another one: 42001 is accepted again in the last row
      // after it was already sent at level 700.
      EXPECT_EQ(Bodies(201), std::vector<std::string>{Cmd(UNIT_CMD_SKILL_DELETE, 42001, 0, 0)});
      EXPECT_TRUE(Chat().empty());
    } else {
      EXPECT_TRUE(Bodies(201).empty());
      EXPECT_EQ(Chat(), std::vector<std::string>{"text 12"});
    }
  }
  EXPECT_EQ(OnSkillDeleteYes(42999, 0, nullptr), 0) << "not learned, no definition";
}

TEST_F(SkillPanelTest, FortySkillsScrollOneRowAtATimeAndTheThumbReaches345) {
  Open(Many(40), 0);
  EXPECT_EQ(m_panel->m_iFirst, 0);
  EXPECT_EQ(m_panel->m_iLast, 31);
  EXPECT_EQ(m_panel->GetThumbOffset(), 0);
  // The names run against the arrows: ListDown lowers m_iFirst towards the start of the list, and
  // ListUp raises it towards the end.
  m_panel->ListDown();
  EXPECT_EQ(m_panel->m_iFirst, 0) << "the up arrow stops at the top";
  for (int i = 0; i < 8; ++i) m_panel->ListUp();
  // 40 skills with 32 places leave 8 steps, and the last index shown is then 8 + 31 = 39.
  EXPECT_EQ(m_panel->m_iFirst, 8);
  EXPECT_EQ(m_panel->m_iLast, 39);
  EXPECT_EQ(m_panel->GetThumbOffset(), 345);
  m_panel->ListUp();
  EXPECT_EQ(m_panel->m_iFirst, 8) << "the down arrow stops at the end";
  // The icon buttons stay in place while scrolling; each gets the id of the skill now shown in its
  // slot as its argument.
  EXPECT_EQ(Icon(0)->m_iLArg1, kFirstSkill + 8);
  EXPECT_EQ(Icon(31)->m_iLArg1, kFirstSkill + 39);
  m_panel->ScrollTo(9);
  // A position out of range is ignored and not moved to the nearest valid one: 9 + 31 would be 40,
  // one past the last index.
  EXPECT_EQ(m_panel->m_iFirst, 8) << "32 rows from 9 do not fit";
  m_panel->ScrollTo(-1);
  EXPECT_EQ(m_panel->m_iFirst, 8);
}

TEST_F(SkillPanelTest, ThirtyTwoOrFewerNeverScroll) {
  Open(Many(32), 0);
  // With exactly 32 skills there is nothing to scroll, and the thumb's offset must still come out
  // as 0.
  m_panel->ListUp();
  EXPECT_EQ(m_panel->m_iFirst, 0);
  EXPECT_EQ(m_panel->m_iLast, 31);
  EXPECT_EQ(m_panel->GetThumbOffset(), 0);
  Open(Many(3), 0);
  m_panel->ListDown();
  // With fewer skills than places the last index follows the list, and the icon after it is
  // hidden.
  EXPECT_EQ(m_panel->m_iLast, 2);
  EXPECT_EQ(Icon(2)->m_bShown, 1);
  EXPECT_EQ(Icon(3)->m_bShown, 0);
}

TEST_F(SkillPanelTest, DraggingTheThumbScrollsWithTheClamps) {
  Open(Many(40), 0);
  const int x = m_panel->m_iThumbX + 4, y = m_panel->m_iThumbY + 4;
  ASSERT_EQ(m_panel->HitThumb(x, y), 1);
  EXPECT_EQ(m_panel->HitThumb(m_panel->m_iThumbX + 16, y), 0);
  g_dwMouseButtons = MOUSE_BUTTON_LEFT;
  EXPECT_EQ(m_panel->OnLButtonDown(x, y), 1);
  ASSERT_EQ(m_panel->m_bThumbDrag, 1);
  const int top = m_panel->m_iTop + 44;
  // The results within the range fit the distance from top times 8 divided by 315 in whole
  // numbers: 158 gives 1264 / 315 = 4, and 20 gives 0. Positions beyond either end stay at 0 or 8.
  // All moves belong to one drag, so the place depends on the pointer and not on the previous row.
  struct Case {
    int y, first;
  } cases[] = {{top + 315, 8}, {top + 1000, 8}, {top - 50, 0}, {top + 158, 4}, {top + 20, 0}, {top + 40, 1}};
  for (const Case& c : cases) {
    m_panel->OnMouseMove(x, c.y);
    EXPECT_EQ(m_panel->m_iFirst, c.first) << c.y - top;
  }
  m_panel->OnLButtonUp(x, top);
  EXPECT_EQ(m_panel->m_bThumbDrag, 0);
}

TEST_F(SkillPanelTest, PointButtonsGoOnceThePointsAreSpentAndTheListMoves) {
  Open(Many(40), 2);
  EXPECT_EQ(Plus(0)->m_bShown, 1);
  EXPECT_EQ(Minus(31)->m_bShown, 1);
  m_panel->AddSkillPoint(0);
  m_panel->AddSkillPoint(1);
  EXPECT_EQ(m_panel->m_iFreePoints, 0);
  // One step there and back makes the window set up its slots again and ends at the same rows.
  m_panel->ListUp();
  m_panel->ListDown();
  for (int k = 0; k < SKILL_PANEL_SLOTS; ++k) {
    EXPECT_EQ(Plus(k)->m_bShown, 0) << k;
    // The minus buttons go too, even on rows 0 and 1, which still hold a pending point each.
    EXPECT_EQ(Minus(k)->m_bShown, 0) << k;
    EXPECT_EQ(Icon(k)->m_bShown, 1) << k;
  }
}

TEST_F(SkillPanelTest, TheInventoryOverTheWindowTakesTheClick) {
  Open({{42001, 1, 1}}, 5);
  // The skill's plus button put under the inventory's bag grid.
  ASSERT_EQ(m_inv->m_bVisible, 1);
  const int x = g_rcBagGrid.left + 5, y = g_rcBagGrid.top + 5;
  ASSERT_EQ(m_inv->HitTest(x, y), 1);
  BCButton* plus = Plus(0);
  // Places the button so that the point lies 4 pixels inside it. Its area is given afterwards, as
  // Area starts from the current corner.
  plus->MoveTo(x - 4, y - 4);
  Area(plus);
  // Adds the results of press and release: 2 means the window took both, 0 that it took neither.
  auto click = [&] {
    const int down = m_panel->OnLButtonDown(x, y);
    const int up = m_panel->OnLButtonUp(x, y);
    return down + up;
  };
  // The inventory in front: the event is not the window's.
  m_inv->SetDepth(m_panel->GetDepth() - 1);
  // A smaller depth lies in front.
  EXPECT_EQ(m_panel->IsCoveredByInventory(x, y), 1);
  EXPECT_EQ(click(), 0);
  EXPECT_EQ(m_panel->OnRButtonDown(x, y), 0);
  EXPECT_EQ(m_panel->RowAt(0)->iPending, 0);
  // At the same depth it still covers the window.
  m_inv->SetDepth(m_panel->GetDepth());
  // Equal depth counts for the inventory, so only a strictly greater depth lets the click through.
  EXPECT_EQ(click(), 0);
  // Behind the window, the click reaches the plus button.
  m_inv->SetDepth(m_panel->GetDepth() + 1);
  EXPECT_EQ(m_panel->IsCoveredByInventory(x, y), 0);
  EXPECT_EQ(click(), 2);
  EXPECT_EQ(m_panel->RowAt(0)->iPending, 1);
  m_inv->StoreVisible(0);
}

TEST_F(SkillPanelTest, InTheDeleteModeAPlusDoesNothingAndAnIconAsks) {
  Open({{42001, 1, 1}}, 5);
  BCButton* plus = Plus(0);
  BCButton* icon = Icon(0);
  Area(plus);
  Area(icon, 32, 32);
  BCButton* del = m_panel->m_apButtons[SKILL_PANEL_DELETE_BUTTON];
  // Goes through the button's own callback, which turns the global mode on.
  del->m_pfnLCallback(del->m_iLArg1, del->m_iLArg2, del);
  ASSERT_EQ(g_bSkillDeleteMode, 1);
  // The plus now has an area and there are free points, so only the mode can keep the click from
  // reserving one.
  m_panel->OnLButtonDown(plus->m_iLeft + 2, plus->m_iTop + 2);
  m_panel->OnLButtonUp(plus->m_iLeft + 2, plus->m_iTop + 2);
  EXPECT_EQ(m_panel->RowAt(0)->iPending, 0);
  EXPECT_EQ(BoxText(), "");
  m_panel->OnLButtonUp(icon->m_iLeft + 2, icon->m_iTop + 2);
  // The definition may have no name, and a null pointer must not go into a std::string.
  const std::string name = g_bcVoDefMgr.FindDef(42001u)->GetName() ? g_bcVoDefMgr.FindDef(42001u)->GetName() : "";
  EXPECT_EQ(BoxText(), "text 1496" + name + "text 1493-text 1460");
  m_panel->Close();
  EXPECT_EQ(g_bSkillDeleteMode, 0) << "closing ends the delete mode";
}

TEST_F(SkillPanelTest, TheUpgradeModeAsksTheUpgradeQuestion) {
  Open({{42001, 1, 1}}, 0);
  BCButton* icon = Icon(0);
  Area(icon, 32, 32);
  g_bSkillUpgradeMode = 1;
  // Both modes are on at once to show which one wins: the question ends with 924, the upgrade, and
  // not with 1460.
  g_bSkillDeleteMode = 1;
  m_panel->OnLButtonUp(icon->m_iLeft + 2, icon->m_iTop + 2);
  const std::string name = g_bcVoDefMgr.FindDef(42001u)->GetName() ? g_bcVoDefMgr.FindDef(42001u)->GetName() : "";
  EXPECT_EQ(BoxText(), "text 1496" + name + "text 1493-text 924");
}

TEST_F(SkillPanelTest, ASelectedSkillDroppedOnTheBarFillsThatSlot) {
  auto* bar = dynamic_cast<BCHotSlotPanel*>(g_bcUI.GetPanel(HOT_SLOT_PANEL_INDEX));
  ASSERT_NE(bar, nullptr);
  bar->Open();
  ASSERT_EQ(bar->m_bVisible, 1);
  Open({{42001, 1, 1}}, 0);
  m_panel->SetSelectedId(42187);
  // A refused id leaves nothing selected, so a later release has nothing to drop.
  EXPECT_EQ(m_panel->GetSelectedId(), 0) << "42187 cannot be picked up";
  m_panel->SetSelectedId(42001);
  ASSERT_EQ(m_panel->GetSelectedId(), 42001);
  int dx = 0, dy = 0;
  GetHotSlotOffset(3, &dx, &dy);
  const int x = bar->m_iLeft + dx + 2, y = bar->m_iTop + dy + 2;
  // Makes sure that the point really lies in slot 3; otherwise the drop below would test another
  // slot or none.
  ASSERT_EQ(bar->GetHotSlotAt(x, y), 3);
  // The release goes to the skill window although the pointer is over the bar, so it is this
  // window that has to find the slot.
  m_panel->OnLButtonUp(x, y);
  const std::vector<std::string> sent = Bodies(208);
  ASSERT_EQ(sent.size(), 1u);
  // The slot is read out of the sent body for the current page, so the check does not depend on
  // the other slots.
  EXPECT_EQ(GetHotSlotId(reinterpret_cast<const uint8_t*>(sent[0].data()), g_iHotSlotPage, 3), 42001);
  EXPECT_EQ(m_panel->GetSelectedId(), 0) << "the drop ends the pick";
}
}  // namespace

namespace {
TEST_F(SkillPanelTest, TheTitleStripDragsTheWindowWithItsControlsAndThumb) {
  Open(Many(40), 0);
  const int left = m_panel->m_iLeft, top = m_panel->m_iTop;
  const int thumbX = m_panel->m_iThumbX, closeX = m_panel->m_apButtons[0]->m_iLeft;
  g_dwMouseButtons = MOUSE_BUTTON_LEFT;
  m_panel->OnLButtonDown(left + 138, top + 24);
  ASSERT_EQ(m_panel->m_bWindowDrag, 1);
  m_panel->OnMouseMove(left + 148, top + 19);
  // The two moves add up to 20 right and 5 down. Each must count from the last pointer position;
  // counting both from the press would go too far.
  m_panel->OnMouseMove(left + 158, top + 29);
  EXPECT_EQ(m_panel->m_iLeft, left + 20);
  EXPECT_EQ(m_panel->m_iTop, top + 5);
  // The thumb has its own screen position and has to be shifted together with the buttons.
  EXPECT_EQ(m_panel->m_iThumbX, thumbX + 20);
  EXPECT_EQ(m_panel->m_apButtons[0]->m_iLeft, closeX + 20);
  m_panel->OnLButtonUp(left + 158, top + 29);
  m_panel->OnMouseMove(left + 200, top + 60);
  // g_dwMouseButtons still says the left button is held, so it must be the release event that
  // ended the drag.
  EXPECT_EQ(m_panel->m_iLeft, left + 20) << "the drag ends with the button";
  // Outside the strip (one pixel right of it) nothing drags.
  m_panel->OnLButtonDown(m_panel->m_iLeft + 139, m_panel->m_iTop + 5);
  EXPECT_EQ(m_panel->m_bWindowDrag, 0);
}
}  // namespace

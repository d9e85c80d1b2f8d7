/*
 * Exercises the shared selection g_bcControlUnitSel, a list of at most three units that is paired
 * with a mark on each unit and with the camera target. The fixture registers a player and two
 * creatures, links the creatures to the player, and then names the player's unit, which selects
 * it. From there the tests replace, shrink or cycle the selection and read back the list, the
 * marks and the camera. List and marks are separate state: Clear empties the list but leaves the
 * marks, and the focus unit depends on the player's mark while the focus position depends on the
 * player being an entry.
 */
#include "objects/control_unit_sel.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/text/text_list.h"
#include "engine/scene/camera.h"
#include "net/chat_msg_queue.h"
#include "registry_fixture.h"
#include "rules/unit_selection.h"

namespace {
// The player with two summoned creatures, all registered.
class ControlSelTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    m_pMine = AddUnit(10001, 1000, 1000);
    m_pA = AddUnit(12001, 1100, 1000);
    m_pB = AddUnit(12002, 1200, 1000);
    m_pA->m_iClass = m_pB->m_iClass = UNIT_CLASS_SOHWANSU;
    m_pMine->m_hSohwanSlave[0].Set(m_pA);
    m_pMine->m_hSohwanSlave[1].Set(m_pB);
    // The count has to match the handles: at 0 the creatures are no longer recognised, even with
    // both handles still set.
    m_pMine->m_iSohwanSlaveCount = 2;
    // This call also makes the player the only selected entry, the state from which every test
    // here starts.
    g_bcMyUnit.SetUnit(m_pMine);
  }
  void TearDown() override {
    // One test turns this on and has an ASSERT that can end it early, so the flag is put back here
    // and not in the test body.
    g_bZoneActive = 0;
    RegistryTest::TearDown();
  }
  TestUnit* m_pMine = nullptr;
  TestUnit* m_pA = nullptr;
  TestUnit* m_pB = nullptr;
};
}  // namespace

TEST_F(ControlSelTest, SetUnitMakesThePlayerTheSoleMarkedEntry) {
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 1);
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pMine);
  EXPECT_EQ(m_pMine->IsControlSelected(), 1);
  EXPECT_EQ(g_bcControlUnitSel.IsMyUnitAlone(), 1);
  EXPECT_EQ(g_bcControlUnitSel.GetFocusUnit(), m_pMine);
  // The camera follows the unit's position raised on the vertical axis only.
  EXPECT_EQ(g_bcCamera.m_vTarget.x, 1000.0f);
  EXPECT_EQ(g_bcCamera.m_vTarget.z, 1000.0f);
  EXPECT_EQ(g_bcCamera.m_vTarget.y, GetCameraTargetHeight(10001, 0, 0));
}

TEST_F(ControlSelTest, SelectMovesTheMark) {
  g_bcControlUnitSel.Select(m_pA);
  EXPECT_EQ(m_pMine->IsControlSelected(), 0);
  EXPECT_EQ(m_pA->IsControlSelected(), 1);
  EXPECT_EQ(g_bcControlUnitSel.HasMyUnit(), 0);
  EXPECT_EQ(g_bcControlUnitSel.AllAreCreatures(), 1);
  EXPECT_EQ(g_bcCamera.m_vTarget.x, 1100.0f);
  // Selecting null really empties the list; the player does not come back, as it does when
  // RemoveUnit takes out the last entry.
  g_bcControlUnitSel.Select(nullptr);
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 0);
  EXPECT_EQ(m_pA->IsControlSelected(), 0);
}

TEST_F(ControlSelTest, SelectManyKeepsAtMostThreeAndOneIsSelect) {
  BCVoUnit* extra = AddUnit(10001);
  BCVoUnit* four[] = {m_pA, m_pB, m_pMine, extra};
  g_bcControlUnitSel.SelectMany(four, 4);
  // The first three of the array are kept in a mixed selection, and the fourth never gets a mark.
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 3);
  EXPECT_EQ(extra->IsControlSelected(), 0);
  EXPECT_EQ(m_pMine->IsControlSelected() + m_pA->IsControlSelected() + m_pB->IsControlSelected(), 3);
  EXPECT_EQ(g_bcControlUnitSel.AllAreCreatures(), 0);

  // With a count of 1 only four[0], m_pA, is taken, and the units selected before lose their
  // marks.
  g_bcControlUnitSel.SelectMany(four, 1);
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 1);
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pA);
  EXPECT_EQ(m_pB->IsControlSelected(), 0);
  EXPECT_EQ(g_bcControlUnitSel.AllAreCreatures(), 1);

  // A count of 0 is ignored: m_pA stays selected and the list is not emptied.
  g_bcControlUnitSel.SelectMany(four, 0);
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pA);
}

TEST_F(ControlSelTest, FocusFollowsThePlayersMark) {
  BCVoUnit* two[] = {m_pA, m_pMine};
  // The player is put second on purpose, so that the focus on it comes from its mark and not from
  // being entry 0.
  g_bcControlUnitSel.SelectMany(two, 2);
  EXPECT_EQ(g_bcControlUnitSel.GetFocusUnit(), m_pMine);
  // Only the mark goes; the player remains an entry. The focus unit therefore falls to entry 0,
  // m_pA at x 1100, while the focus position below is still the player's 1000.
  m_pMine->ClearControlSelected();
  EXPECT_EQ(g_bcControlUnitSel.GetFocusUnit(), m_pA);
  float x, y, z;
  g_bcControlUnitSel.GetFocusPos(&x, &y, &z);
  EXPECT_EQ(x, 1000.0f);  // the player is an entry: its position
  g_bcControlUnitSel.Select(m_pB);
  g_bcControlUnitSel.GetFocusPos(&x, &y, &z);
  EXPECT_EQ(x, 1200.0f);
  // m_pB is still selected here, yet without a player's unit there is no focus unit and the
  // position is all zeros.
  g_bcMyUnit.Reset();
  EXPECT_EQ(g_bcControlUnitSel.GetFocusUnit(), nullptr);
  g_bcControlUnitSel.GetFocusPos(&x, &y, &z);
  EXPECT_EQ(x + y + z, 0.0f);
}

TEST_F(ControlSelTest, RemovingTheLastEntrySelectsThePlayerAgain) {
  g_bcControlUnitSel.Select(m_pA);
  // This would leave the list empty, so the player is selected in its place and gets its mark
  // back.
  g_bcControlUnitSel.RemoveUnit(m_pA);
  EXPECT_EQ(m_pA->IsControlSelected(), 0);
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 1);
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pMine);
  EXPECT_EQ(m_pMine->IsControlSelected(), 1);
}

TEST_F(ControlSelTest, RemovingANonEntryOnlyRefocusesTheCamera) {
  BCVoUnit* two[] = {m_pMine, m_pA};
  g_bcControlUnitSel.SelectMany(two, 2);
  // The target is zeroed first, so that 1000 at the end proves the call aimed the camera again
  // although m_pB was no entry.
  g_bcCamera.m_vTarget = Vec3{};
  g_bcControlUnitSel.RemoveUnit(m_pB);
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 2);
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pMine);
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[1], m_pA);
  EXPECT_EQ(g_bcCamera.m_vTarget.x, 1000.0f);
}

TEST_F(ControlSelTest, LeavingTheWorldTakesTheUnitOut) {
  BCVoUnit* two[] = {m_pMine, m_pA};
  g_bcControlUnitSel.SelectMany(two, 2);
  // RemoveUnit is not called here: leaving the world has to drop the entry by itself, and the
  // player stays as the one left.
  m_pA->LeaveWorld();
  EXPECT_EQ(g_bcControlUnitSel.Contains(m_pA), 0);
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 1);
  EXPECT_EQ(m_pA->m_byState, VO_STATE_GONE);
}

TEST_F(ControlSelTest, MyUnitOrCreature) {
  // The stranger is made with the player's own number, 10001, so a match by that number instead of
  // by unit would wrongly accept it.
  BCVoUnit* stranger = AddUnit(10001);
  EXPECT_EQ(g_bcControlUnitSel.IsMyUnitOrCreature(m_pMine), 1);
  EXPECT_EQ(g_bcControlUnitSel.IsMyUnitOrCreature(m_pB), 1);
  EXPECT_EQ(g_bcControlUnitSel.IsMyUnitOrCreature(stranger), 0);
  m_pMine->m_iSohwanSlaveCount = 0;  // the handles count only while it has creatures
  EXPECT_EQ(g_bcControlUnitSel.IsMyUnitOrCreature(m_pB), 0);
}

TEST_F(ControlSelTest, SelectNextCyclesThroughTheCreatures) {
  g_bcControlUnitSel.SelectNext();  // alone: the first creature
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pA);
  g_bcControlUnitSel.SelectNext();  // the creature after entry 0
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pB);
  g_bcControlUnitSel.SelectNext();  // none after the last: unchanged
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pB);
  // m_pB is the last creature, so continuing from it would find nothing; with several entries the
  // cycle starts over at m_pA.
  BCVoUnit* two[] = {m_pMine, m_pB};
  g_bcControlUnitSel.SelectMany(two, 2);
  g_bcControlUnitSel.SelectNext();  // several: the first creature
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 1);
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pA);
}

TEST_F(ControlSelTest, SelectGroupAllTakesTheNearCreatures) {
  // The creatures stand 100 and 200 units from the player, well within reach, so all three are
  // taken.
  g_bcControlUnitSel.SelectGroup(1);
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 3);
  EXPECT_EQ(g_bcControlUnitSel.HasMyUnit(), 1);
  EXPECT_EQ(g_bcControlUnitSel.GetFocusUnit(), m_pMine);
  g_bcControlUnitSel.SelectGroup(1);  // two or more: back to the player
  EXPECT_EQ(g_bcControlUnitSel.IsMyUnitAlone(), 1);
  EXPECT_EQ(m_pA->IsControlSelected(), 0);
}

TEST_F(ControlSelTest, SelectGroupAllRefusesAFarCreatureWithText1724) {
  g_bZoneActive = 1;
  g_bcTextList.Init(2000);
  g_bcTextList.Insert(TEXT_CONTROL_SEL_TOO_FAR, "too far");
  // Only m_pA is moved away. m_pB is still 200 units off, yet it is not taken either: one creature
  // out of reach refuses the whole group.
  m_pA->SetPosF(1000 + 1800, 0, 1000);  // 1,800 units: beyond 1,792
  // The count is taken beforehand, so the test holds whatever the queue already contains and
  // demands exactly one new line.
  const int lines = g_bcSystemChatQueue.GetCount();
  g_bcControlUnitSel.SelectGroup(1);
  EXPECT_EQ(g_bcControlUnitSel.IsMyUnitAlone(), 1);
  EXPECT_EQ(m_pA->IsControlSelected(), 0);
  ASSERT_EQ(g_bcSystemChatQueue.GetCount(), lines + 1);
  EXPECT_STREQ(g_bcSystemChatQueue.GetNewest()->szText, "too far");

  m_pA->SetPosF(1000 + 1792, 0, 1000);  // exactly at the limit: taken
  g_bcControlUnitSel.SelectGroup(1);
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 3);
}

TEST_F(ControlSelTest, SelectGroupClearCyclesAndNeedsACreature) {
  g_bcControlUnitSel.SelectGroup(0);  // alone: the first creature
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pA);
  g_bcControlUnitSel.SelectGroup(0);  // the creature after entry 0
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pB);
  // Here the cycle differs from SelectNext, which stays on the last creature; this one goes back
  // to the player.
  g_bcControlUnitSel.SelectGroup(0);  // none after it: the player
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pMine);

  // The handles stay set and only the count is 0, which is enough to make both modes leave the
  // selection as it is.
  m_pMine->m_iSohwanSlaveCount = 0;
  g_bcControlUnitSel.Select(m_pA);
  g_bcControlUnitSel.SelectGroup(1);
  g_bcControlUnitSel.SelectGroup(0);
  EXPECT_EQ(g_bcControlUnitSel.m_apUnits[0], m_pA);  // no creatures: nothing
}

TEST_F(ControlSelTest, ClearEmptiesButLeavesTheMarks) {
  g_bcControlUnitSel.Clear();
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 0);
  EXPECT_EQ(g_bcControlUnitSel.GetFirstEntryUnit(), nullptr);
  // The mark outlives the entry, so after Clear a marked unit is not necessarily a selected one.
  EXPECT_EQ(m_pMine->IsControlSelected(), 1);
  EXPECT_EQ(g_bcControlUnitSel.IsSingle(), 0);
}

TEST_F(ControlSelTest, PlayControlResetLeavesThePlayerAlone) {
  BCVoUnit* two[] = {m_pMine, m_pA};
  g_bcMyUnit.Set(m_pMine);
  g_bcControlUnitSel.SelectMany(two, 2);
  ResetUnitSelection();
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 1);
  EXPECT_EQ(g_bcControlUnitSel.Contains(m_pMine), 1);
  EXPECT_EQ(g_bcControlUnitSel.Contains(m_pA), 0);
  // Before the world names the player's unit the selection is empty.
  g_bcMyUnit.Reset();
  // The list is filled again first, so the 0 below is the work of the reset and not left over from
  // before.
  g_bcControlUnitSel.SelectMany(two, 2);
  ResetUnitSelection();
  EXPECT_EQ(g_bcControlUnitSel.m_iCount, 0);
}

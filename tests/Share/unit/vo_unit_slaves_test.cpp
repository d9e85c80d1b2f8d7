// The summoned-creature slaves: adding up to two with the console line of
// a stale slot, removing them (the dead one keeps its master handle and
// leaves its creature item), and walking through them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/unit_fixture.h"
#include "world/debug_console_hooks.h"

namespace {
// The print hook is a plain function pointer and can carry no state, so the lines are collected in
// a variable outside the class. SetUp empties it for each test.
std::vector<std::string> g_lines;
void RecordLine(const char* line) { g_lines.push_back(line); }

class UnitSlavesTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    g_lines.clear();
    g_debugConsoleHooks.pfnPrint = RecordLine;
    UnitRecordSpec player;
    AddUnit(10000, player);
    UnitRecordSpec creature;
    creature.kind = 5;
    AddUnit(14100, creature);
    ASSERT_EQ(OpenDefs(), 1);
  }
  void TearDown() override {
    // The hook is taken out before the base class tears down, so whatever is printed then or in
    // later tests no longer lands in g_lines.
    g_debugConsoleHooks.pfnPrint = nullptr;
    UnitWorldTest::TearDown();
  }
};
}  // namespace

TEST_F(UnitSlavesTest, AtMostTwoAndAThirdIsRefusedSilently) {
  BCVoUnit* master = MakeUnit(10000);
  // The tag is set before the slaves are added, because adding hands the master's tag on to them.
  master->SetTag(77);
  BCVoUnit* a = MakeUnit(14100);
  BCVoUnit* b = MakeUnit(14100);
  BCVoUnit* c = MakeUnit(14100);
  // Cleared so that the bit checked below can only come from the two adds.
  master->m_dwDirty1 = 0;
  EXPECT_EQ(master->AddSohwansuSlave(a), 1);
  EXPECT_EQ(master->AddSohwansuSlave(b), 1);
  EXPECT_EQ(master->m_iSohwanSlaveCount, 2);
  EXPECT_NE(master->m_dwDirty1 & 0x4000000u, 0u);
  EXPECT_EQ(a->m_hSohwanMaster.GetUnit(), master);
  EXPECT_EQ(a->GetTag(), 77);
  // The full count refuses the third creature before any slot is searched, which is why no line
  // appears. Its master handle must stay empty too.
  EXPECT_EQ(master->AddSohwansuSlave(c), 0);
  EXPECT_TRUE(g_lines.empty());
  EXPECT_EQ(c->m_hSohwanMaster.GetUnit(), nullptr);
}

TEST_F(UnitSlavesTest, AStaleSlotPrintsTheLine) {
  BCVoUnit* master = MakeUnit(10000);
  BCVoUnit* a = MakeUnit(14100);
  ASSERT_EQ(master->AddSohwansuSlave(a), 1);
  // The count says one while both slots hold an index.
  master->m_hSohwanSlave[1].m_iIndex = 12345;
  // The count of 1 passes the limit of two, but the search then finds no free slot. This is the
  // refusal that prints, unlike the one for a full count.
  EXPECT_EQ(master->AddSohwansuSlave(MakeUnit(14100)), 0);
  EXPECT_EQ(g_lines, (std::vector<std::string>{"Non Exist Empty Slot in AddSohwansuSlave\n"}));
}

TEST_F(UnitSlavesTest, SubSohwansuSlaveClearsTheMaster) {
  BCVoUnit* master = MakeUnit(10000);
  BCVoUnit* a = MakeUnit(14100);
  // With no slaves the call gives 0 and prints its "Empty" line. The later call with a unit that
  // is no slave also gives 0 but prints the other line, so the order of these calls fixes the
  // order in the expected list.
  EXPECT_EQ(master->SubSohwansuSlave(a), 0);
  ASSERT_EQ(master->AddSohwansuSlave(a), 1);
  EXPECT_EQ(master->SubSohwansuSlave(MakeUnit(14100)), 0);
  // Values other than 0 are planted so that the removal has something to clear.
  a->m_aiMasterLink[0] = a->m_aiMasterLink[1] = 9;
  EXPECT_EQ(master->SubSohwansuSlave(a), 1);
  EXPECT_EQ(master->m_iSohwanSlaveCount, 0);
  EXPECT_EQ(a->m_hSohwanMaster.m_iIndex, 0);
  EXPECT_EQ(a->m_aiMasterLink[0], 0);
  EXPECT_EQ(g_lines,
            (std::vector<std::string>{"Empty!!!! in SubSohwansuSlave\n", "Not Matched Unit in SubSohwansuSlave\n"}));
}

TEST_F(UnitSlavesTest, ADeadSlaveKeepsItsMasterAndLeavesItsItem) {
  BCVoUnit* master = MakeUnit(10000);
  BCVoUnit* a = MakeUnit(14100);
  BCVoUnit* b = MakeUnit(14100);
  EXPECT_EQ(master->SubDeadSohwansuSlave(a), 0);
  ASSERT_EQ(master->AddSohwansuSlave(a), 1);
  ASSERT_EQ(master->AddSohwansuSlave(b), 1);
  // The worn item points at b through its handle and creature id. That link is how the removal
  // finds which item to empty.
  BCEquipment* item = Wear(master, 4, 44200);
  item->m_creature.Set(b);
  item->m_iCreatureDefId = 14100;
  // Here a unit that is no slave is refused without a line, unlike in SubSohwansuSlave. The list
  // therefore still holds just the line from the first call.
  EXPECT_EQ(master->SubDeadSohwansuSlave(MakeUnit(14100)), 0) << "not a slave: silent";
  ASSERT_EQ(g_lines.size(), 1u);
  EXPECT_EQ(g_lines[0], "Empty!!!! in SubDeadSohwansuSlave\n");
  // Both marks are cleared first, so what is read below comes from removing b.
  master->m_dwDirty1 = 0;
  master->m_bCreatureItemsChanged = 0;
  b->m_aiMasterLink[1] = 3;
  EXPECT_EQ(master->SubDeadSohwansuSlave(b), 1);
  // A living slave loses its master on removal, but a dead one can still be traced back to it.
  // Only the link values, the master's slot and the item are cleared.
  EXPECT_EQ(b->m_hSohwanMaster.GetUnit(), master);
  EXPECT_EQ(b->m_aiMasterLink[1], 0);
  EXPECT_EQ(master->m_iSohwanSlaveCount, 1);
  EXPECT_EQ(item->m_creature.m_iIndex, 0);
  EXPECT_EQ(item->m_iCreatureDefId, 0);
  EXPECT_NE(master->m_dwDirty1 & 0x4000000u, 0u);
  EXPECT_EQ(master->m_bCreatureItemsChanged, 1);
  // Without a creature item the dead slave still leaves, without the bits.
  master->m_dwDirty1 = 0;
  master->m_bCreatureItemsChanged = 0;
  // No item names a, so the removal succeeds without touching an item, and neither mark is set.
  // They report a changed creature item, not a lost slave.
  EXPECT_EQ(master->SubDeadSohwansuSlave(a), 1);
  EXPECT_EQ(master->m_dwDirty1, 0u);
  EXPECT_EQ(master->m_bCreatureItemsChanged, 0);
}

TEST_F(UnitSlavesTest, WalkingThroughTheSlaves) {
  BCVoUnit* master = MakeUnit(10000);
  BCVoUnit* a = MakeUnit(14100);
  BCVoUnit* b = MakeUnit(14100);
  BCVoUnit* stranger = MakeUnit(14100);
  // Two places are enough because a master takes at most two slaves. A caller of GetSlaves has to
  // provide that many.
  BCVoUnit* out[2] = {};
  EXPECT_EQ(master->GetFirstSlave(), nullptr);
  EXPECT_EQ(master->GetSlaves(out), 0);
  ASSERT_EQ(master->AddSohwansuSlave(a), 1);
  EXPECT_EQ(master->GetOtherSlave(a), nullptr) << "the only slave";
  EXPECT_EQ(master->GetOtherSlave(stranger), a);
  // GetOtherSlave gives the first slave that is not the argument. A stranger or null excludes
  // nobody, so the answer is a; asking with a itself leaves none.
  EXPECT_EQ(master->GetOtherSlave(nullptr), a);
  EXPECT_EQ(master->GetNextSlave(a), nullptr);
  ASSERT_EQ(master->AddSohwansuSlave(b), 1);
  EXPECT_EQ(master->GetFirstSlave(), a);
  EXPECT_EQ(master->GetNextSlave(a), b);
  EXPECT_EQ(master->GetNextSlave(b), nullptr) << "the last slot";
  // A unit that is no slave gives null, so a loop started from it ends at once.
  EXPECT_EQ(master->GetNextSlave(stranger), nullptr);
  EXPECT_EQ(master->GetOtherSlave(b), a);
  EXPECT_EQ(master->GetSlaves(out), 2);
  EXPECT_EQ(out[0], a);
  EXPECT_EQ(out[1], b);
  EXPECT_EQ(master->IsMySohwansuSlave(b), 1);
  EXPECT_EQ(master->IsMySohwansuSlave(stranger), 0);
  ASSERT_EQ(master->SubSohwansuSlave(a), 1);
  // With a gone, the walk must still find b and not stop at the place a held.
  EXPECT_EQ(master->GetFirstSlave(), b);
}

// The two area-effect lists: linking and unlinking, and the range queries
// with their guild rule.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_updates/unit_pool.h"
#include "objects/unit_area_list.h"

namespace {

class UnitAreaListTest : public ::testing::Test {
 protected:
  void TearDown() override {
    g_areaEffectListA.ClearAreaEffectList();
    g_areaEffectListB.ClearAreaEffectList();
  }
  // A unit at (x, 0, z) with the effect radius and guild (none: "").
  static void Make(BCVoUnit& unit, float x, float z, int radius, const char* guild) {
    unit.SetPosF(x, 0.0f, z);
    unit.m_iAreaEffectRadius = radius;
    std::strncpy(unit.m_szGuildName, guild, UNIT_GUILD_NAME_SIZE - 1);
  }
  // The list from its head along the next links, and checked back along
  // the previous links.
  static std::vector<BCVoUnit*> Walk(const BCUnitAreaList& list, int link) {
    std::vector<BCVoUnit*> order;
    BCVoUnit* last = nullptr;
    for (BCVoUnit* u = list.GetHead(); u && order.size() < 10; u = u->m_apAreaEffectNext[link]) {
      EXPECT_EQ(u->m_apAreaEffectPrev[link], last);
      order.push_back(u);
      last = u;
    }
    return order;
  }
  BCVoUnit m_a, m_b, m_c, m_asker;
};

TEST_F(UnitAreaListTest, UnitsAreLinkedNewestFirstAndUnlinkedFromAnyPlace) {
  EXPECT_EQ(g_areaEffectListA.PushAreaEffectUnit(&m_a), &m_a);
  g_areaEffectListA.PushAreaEffectUnit(&m_b);
  g_areaEffectListA.PushAreaEffectUnit(&m_c);
  EXPECT_EQ(Walk(g_areaEffectListA, 0), (std::vector<BCVoUnit*>{&m_c, &m_b, &m_a}));
  // List B uses the other link pair: the same unit stays on both.
  g_areaEffectListB.PushAreaEffectUnit(&m_b);
  EXPECT_EQ(Walk(g_areaEffectListB, 1), (std::vector<BCVoUnit*>{&m_b}));

  // The head goes: its successor is the head.
  EXPECT_EQ(g_areaEffectListA.RemoveAreaEffectUnit(&m_c), &m_c);
  EXPECT_EQ(g_areaEffectListA.GetHead(), &m_b);
  EXPECT_EQ(m_c.m_apAreaEffectNext[0], nullptr);
  EXPECT_EQ(m_c.m_apAreaEffectPrev[0], nullptr);
  EXPECT_EQ(Walk(g_areaEffectListA, 0), (std::vector<BCVoUnit*>{&m_b, &m_a}));
  // The tail goes.
  g_areaEffectListA.RemoveAreaEffectUnit(&m_a);
  EXPECT_EQ(Walk(g_areaEffectListA, 0), (std::vector<BCVoUnit*>{&m_b}));
  // A middle unit goes.
  g_areaEffectListA.PushAreaEffectUnit(&m_a);
  g_areaEffectListA.PushAreaEffectUnit(&m_c);
  g_areaEffectListA.RemoveAreaEffectUnit(&m_a);
  EXPECT_EQ(Walk(g_areaEffectListA, 0), (std::vector<BCVoUnit*>{&m_c, &m_b}));
  EXPECT_EQ(Walk(g_areaEffectListB, 1), (std::vector<BCVoUnit*>{&m_b}));

  EXPECT_EQ(g_areaEffectListA.ClearAreaEffectList(), 1);
  EXPECT_EQ(g_areaEffectListA.GetHead(), nullptr);
}

TEST_F(UnitAreaListTest, PushingAListedUnitAgainChangesNothing) {
  Make(m_a, 0, 0, 10, "");
  Make(m_b, 0, 0, 10, "");
  g_areaEffectListA.PushAreaEffectUnit(&m_a);
  g_areaEffectListA.PushAreaEffectUnit(&m_b);
  // The head again (it would name itself as its next), then the tail, then
  // the only unit of a one-unit list.
  g_areaEffectListA.PushAreaEffectUnit(&m_b);
  g_areaEffectListA.PushAreaEffectUnit(&m_a);
  EXPECT_EQ(Walk(g_areaEffectListA, 0), (std::vector<BCVoUnit*>{&m_b, &m_a}));
  g_areaEffectListB.PushAreaEffectUnit(&m_c);
  g_areaEffectListB.PushAreaEffectUnit(&m_c);
  EXPECT_EQ(Walk(g_areaEffectListB, 1), (std::vector<BCVoUnit*>{&m_c}));
  // The query ends: nothing covers a unit far away.
  Make(m_asker, 5000, 5000, 0, "");
  BCVoUnit* found = &m_c;
  EXPECT_EQ(g_areaEffectListA.FindCoveringUnit(&m_asker, &found), 0);
  EXPECT_EQ(found, nullptr);
}

TEST_F(UnitAreaListTest, ARadiusCoversUpToItsEdgeForTheUnitItselfAndItsGuild) {
  Make(m_a, 100, 200, 50, "Lions");
  g_areaEffectListA.PushAreaEffectUnit(&m_a);
  struct Case {
    float x, z;
    const char* guild;
    int covered;
  } cases[] = {
      {130, 240, "Lions", 1},   // 30, 40: on the edge
      {130, 241, "Lions", 0},   // just outside
      {100, 150, "lIONS", 1},   // the case of the name does not count
      {100, 200, "Tigers", 0},  // another guild
      {100, 200, "", 0},        // no guild
  };
  for (const Case& c : cases) {
    Make(m_asker, c.x, c.z, 0, c.guild);
    BCVoUnit* found = nullptr;
    EXPECT_EQ(g_areaEffectListA.FindCoveringUnit(&m_asker, &found), c.covered) << c.x << ", " << c.z << " " << c.guild;
    EXPECT_EQ(found, c.covered ? &m_a : nullptr);
  }
  // A unit without a guild covers no one but itself.
  Make(m_b, 0, 0, 1000, "");
  g_areaEffectListB.PushAreaEffectUnit(&m_b);
  Make(m_asker, 10, 10, 0, "");
  BCVoUnit* found = nullptr;
  EXPECT_EQ(g_areaEffectListB.FindCoveringUnit(&m_asker, &found), 0);
  EXPECT_EQ(g_areaEffectListB.FindCoveringUnit(&m_b, &found), 1);
  EXPECT_EQ(found, &m_b);
  EXPECT_EQ(g_areaEffectListB.FindCoveringUnit(nullptr, &found), 0);
  EXPECT_EQ(found, nullptr);
}

TEST_F(UnitAreaListTest, RadiusZeroCoversOnlyTheExactPoint) {
  Make(m_a, 300, 400, 0, "Owls");
  g_areaEffectListA.PushAreaEffectUnit(&m_a);
  BCVoUnit* found = nullptr;
  Make(m_asker, 300, 400, 0, "owls");
  EXPECT_EQ(g_areaEffectListA.FindCoveringUnit(&m_asker, &found), 1);
  Make(m_asker, 300.01f, 400, 0, "owls");
  EXPECT_EQ(g_areaEffectListA.FindCoveringUnit(&m_asker, &found), 0);
}

TEST_F(UnitAreaListTest, TheFirstCoveringUnitFromTheHeadAnswers) {
  Make(m_a, 0, 0, 100, "Owls");
  Make(m_b, 0, 0, 100, "Owls");
  g_areaEffectListA.PushAreaEffectUnit(&m_a);
  g_areaEffectListA.PushAreaEffectUnit(&m_b);
  Make(m_asker, 10, 0, 0, "Owls");
  BCVoUnit* found = nullptr;
  EXPECT_EQ(g_areaEffectListA.FindCoveringUnit(&m_asker, &found), 1);
  EXPECT_EQ(found, &m_b);
}

TEST_F(UnitAreaListTest, FindCoveringUnitAtTakesThePointAndTheGivenUnitsGuild) {
  Make(m_a, 0, 0, 100, "Owls");
  Make(m_asker, 5000, 5000, 0, "Owls");  // far from the point: its own place does not count
  BCVoObject point;
  point.m_vPos = Vec3{60.0f, 999.0f, 80.0f};
  BCVoUnit* found = &m_b;
  // An empty list answers at once.
  EXPECT_EQ(g_areaEffectListA.FindCoveringUnitAt(&point, &m_asker, &found), 0);
  EXPECT_EQ(found, nullptr);
  g_areaEffectListA.PushAreaEffectUnit(&m_a);
  EXPECT_EQ(g_areaEffectListA.FindCoveringUnitAt(&point, &m_asker, &found), 1);
  EXPECT_EQ(found, &m_a);
  point.m_vPos = Vec3{60.0f, 0.0f, 81.0f};
  EXPECT_EQ(g_areaEffectListA.FindCoveringUnitAt(&point, &m_asker, &found), 0);
  EXPECT_EQ(g_areaEffectListA.FindCoveringUnitAt(nullptr, &m_asker, &found), 0);
  EXPECT_EQ(g_areaEffectListA.FindCoveringUnitAt(&point, nullptr, &found), 0);
}

TEST_F(UnitAreaListTest, StaleLinksOfAnEarlierZoneNeitherBlockAPushNorCutTheList) {
  g_areaEffectListA.PushAreaEffectUnit(&m_a);
  g_areaEffectListA.PushAreaEffectUnit(&m_b);
  // The zone changes: the list is emptied, the units keep their links.
  g_areaEffectListA.ClearAreaEffectList();
  ASSERT_EQ(m_b.m_apAreaEffectNext[0], &m_a);
  g_areaEffectListA.PushAreaEffectUnit(&m_c);
  // m_b is not listed: its removal leaves m_c's list alone.
  g_areaEffectListA.RemoveAreaEffectUnit(&m_b);
  EXPECT_EQ(Walk(g_areaEffectListA, 0), (std::vector<BCVoUnit*>{&m_c}));
  EXPECT_EQ(m_b.m_apAreaEffectNext[0], nullptr);
  // m_a, with its stale previous link, is pushed like any unit.
  g_areaEffectListA.PushAreaEffectUnit(&m_a);
  EXPECT_EQ(Walk(g_areaEffectListA, 0), (std::vector<BCVoUnit*>{&m_a, &m_c}));
  EXPECT_EQ(g_areaEffectListA.Contains(&m_b), 0);
  EXPECT_EQ(g_areaEffectListA.Contains(&m_c), 1);
}

// A listed unit leaves both lists before it goes back to the pool (which
// hands the same memory out as the next unit) or is freed (the asan build
// sees the walk reach freed memory).
TEST_F(UnitAreaListTest, AUnitLeavesItsListsBeforeItIsGivenBackOrFreed) {
  ASSERT_EQ(InitUnitPool(2, 0), 1);
  BCVoUnit* pooled = NewUnitFromPool();
  ASSERT_NE(pooled, nullptr);
  BCVoUnit* heap = new BCVoUnit;
  g_areaEffectListA.PushAreaEffectUnit(&m_a);
  g_areaEffectListA.PushAreaEffectUnit(pooled);
  g_areaEffectListA.PushAreaEffectUnit(heap);
  g_areaEffectListA.PushAreaEffectUnit(&m_b);
  g_areaEffectListB.PushAreaEffectUnit(pooled);
  g_areaEffectListB.PushAreaEffectUnit(&m_c);

  EXPECT_EQ(pooled->ReleaseToPool(), 1);
  EXPECT_EQ(Walk(g_areaEffectListA, 0), (std::vector<BCVoUnit*>{&m_b, heap, &m_a}));
  EXPECT_EQ(Walk(g_areaEffectListB, 1), (std::vector<BCVoUnit*>{&m_c}));
  EXPECT_EQ(NewUnitFromPool(), pooled) << "the pool hands the memory out again";
  EXPECT_EQ(g_areaEffectListA.Contains(pooled), 0);

  delete heap;
  EXPECT_EQ(Walk(g_areaEffectListA, 0), (std::vector<BCVoUnit*>{&m_b, &m_a}));
  FreeUnitPool();
}
}  // namespace

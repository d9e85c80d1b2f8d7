#include "core/pool/delayed_call_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_object.h"
#include "support/temp_dir.h"

namespace {
// What the callbacks saw: "<value>@<tick>" per call, in call order.
std::vector<std::string> g_calls;
// The answer each callback gives, by its value.
int g_keepValue = -1;

int Record(BCDelayedCall* e) {
  g_calls.push_back(std::to_string(e->m_iValue) + "@" + std::to_string(g_iClientTick));
  return e->m_iValue == g_keepValue ? 1 : 0;
}

// Schedules value + 1 with the delay held in the entry's data.
int Spawner(BCDelayedCall* e) {
  Record(e);
  uint32_t delay = *static_cast<uint32_t*>(e->m_pData);
  g_bcDelayedCallList.Add(Record, nullptr, e->m_iValue + 1, delay, nullptr);
  return 0;
}

class DelayedCallListTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_calls.clear();
    g_keepValue = -1;
    g_iClientTick = 100;
    g_bcDelayedCallList.Init();
  }
  void TearDown() override {
    g_bcDelayedCallList.Clear();
    TempDirTest::TearDown();
  }
  // Runs the list once per tick from..to (inclusive).
  static void RunTicks(uint32_t from, uint32_t to) {
    for (uint32_t t = from; t <= to; ++t) {
      g_iClientTick = t;
      g_bcDelayedCallList.Run();
    }
  }
};
}  // namespace

TEST_F(DelayedCallListTest, RunsAtItsDueTickNotBefore) {
  struct Case {
    uint32_t delay;
    std::vector<std::string> want;  // running ticks 100..106
  } cases[] = {
      {0, {"1@100"}},
      {3, {"1@103"}},
      {6, {"1@106"}},
      {7, {}},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    g_iClientTick = 100;
    ASSERT_NE(g_bcDelayedCallList.Add(Record, nullptr, 1, c.delay, nullptr), nullptr);
    RunTicks(100, 106);
    EXPECT_EQ(g_calls, c.want) << "delay " << c.delay;
    g_bcDelayedCallList.Clear();
    g_bcDelayedCallList.Init();
  }
}

TEST_F(DelayedCallListTest, AKeptCallRunsEveryTickAndARemovedOneLeavesTheList) {
  g_keepValue = 1;
  BCDelayedCall* kept = g_bcDelayedCallList.Add(Record, nullptr, 1, 2, nullptr);
  BCDelayedCall* once = g_bcDelayedCallList.Add(Record, nullptr, 2, 2, nullptr);
  int onceSerial = once->m_iSerial;
  RunTicks(100, 104);
  // Newer entries sit closer to the front, so 2 runs before 1 on tick 102.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"2@102", "1@102", "1@103", "1@104"}));
  EXPECT_EQ(g_bcDelayedCallList.HasSerial(onceSerial), 0);
  EXPECT_EQ(g_bcDelayedCallList.HasSerial(kept->m_iSerial), 1);
  EXPECT_NE(onceSerial, kept->m_iSerial);
}

TEST_F(DelayedCallListTest, ACallScheduledDuringARunRunsAtItsOwnTick) {
  struct Case {
    uint32_t delay;
    std::vector<std::string> want;
  } cases[] = {
      {0, {"1@100", "2@100"}},  // visited later in the same run
      {2, {"1@100", "2@102"}},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    g_iClientTick = 100;
    uint32_t delay = c.delay;
    g_bcDelayedCallList.Add(Spawner, &delay, 1, 0, nullptr);
    RunTicks(100, 104);
    EXPECT_EQ(g_calls, c.want) << "delay " << c.delay;
    g_bcDelayedCallList.Clear();
    g_bcDelayedCallList.Init();
  }
}

TEST_F(DelayedCallListTest, KeepsTheUnitAsAHandle) {
  InstallObjHandleHooks();
  BCVoObject unit;
  unit.m_iRegIndex = 20005;
  unit.m_uSerial = 77;
  BCDelayedCall* withUnit = g_bcDelayedCallList.Add(Record, nullptr, 1, 0, &unit);
  BCDelayedCall* without = AddDelayedCall(Record, nullptr, 9);
  ASSERT_NE(withUnit, nullptr);
  ASSERT_NE(without, nullptr);
  EXPECT_EQ(withUnit->m_unit.m_iIndex, 20005);
  EXPECT_EQ(withUnit->m_unit.m_uSerial, 77u);
  EXPECT_EQ(without->m_unit.m_iIndex, 0);
  EXPECT_EQ(without->m_unit.m_uSerial, 0u);
  EXPECT_EQ(without->m_iExtraValue, 9);
  EXPECT_EQ(without->m_uDueTick, g_iClientTick);
}

TEST_F(DelayedCallListTest, RefusesANullCallbackAndAListNeverSetUp) {
  EXPECT_EQ(g_bcDelayedCallList.Add(nullptr, nullptr, 0, 0, nullptr), nullptr);
  EXPECT_FALSE(Exists("ORUN_ERR000.TXT"));
  // A list whose Init never ran has no pool block and no growth.
  BCDelayedCallList fresh;
  EXPECT_EQ(fresh.Add(Record, nullptr, 1, 0, nullptr), nullptr);
  EXPECT_EQ(fresh.Run(), 1);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(ReadFile("ORUN_ERR000.TXT"), "BCFreeListMgr::NewInstance Error #2[0,0]");
}

// The pool grows past its first 1000 entries and every call still runs.
TEST_F(DelayedCallListTest, GrowsPastTheFirstBlock) {
  for (int i = 0; i < 1200; ++i) ASSERT_NE(g_bcDelayedCallList.Add(Record, nullptr, i, 1, nullptr), nullptr) << i;
  RunTicks(100, 101);
  EXPECT_EQ(g_calls.size(), 1200u);
  EXPECT_EQ(g_calls.front(), "1199@101");
  RunTicks(102, 102);  // unlinks them all and gives the entries back
  EXPECT_EQ(g_bcDelayedCallList.GetFirst()->m_pNext, nullptr);
  EXPECT_FALSE(Exists("ORUN_ERR000.TXT"));
}

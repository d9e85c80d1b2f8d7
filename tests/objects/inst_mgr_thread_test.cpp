// The registry shared between a registering thread (the loader or the
// network side) and the main thread, which looks objects up, walks the
// tables and removes them. Run under ThreadSanitizer this shows no race.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "registry_fixture.h"

namespace {
class Counted : public BCVoObject {
 public:
  int ApplyServerBlockE() override { return ++m_iRefreshes, 1; }
  int m_iRefreshes = 0;
};

using InstMgrThreadTest = RegistryTest;
constexpr int kObjects = 5000;
constexpr int kFirstId = 200000;
}  // namespace

TEST_F(InstMgrThreadTest, RegisteringThreadAndMainThreadShareTheTables) {
  std::atomic<int> registered{0};
  std::thread loader([&] {
    for (int i = 0; i < kObjects; ++i) {
      Counted* o = new Counted;
      o->SetPosF(float(i), 0, 0);
      // A full table cannot happen here: the main thread keeps removing.
      while (g_bcInstMgr.AddWithServerId(o, kFirstId + i) == 0) std::this_thread::yield();
      registered.store(i + 1);
    }
  });
  int removed = 0;
  int next = 0;
  while (removed < kObjects) {
    g_bcInstMgr.RefreshAll();
    g_bcInstMgr.PickObject(Vec3{0, 100, 0}, Vec3{0, -1, 0});
    const int ready = registered.load();
    for (; next < ready; ++next) {
      BCVoObject* o = g_bcInstMgr.FindByServerId(kFirstId + next);
      ASSERT_NE(o, nullptr) << next;
      ASSERT_EQ(o->m_vPos.x, float(next));
      ASSERT_EQ(g_bcInstMgr.Get(o->m_iRegIndex), o);
      g_bcInstMgr.Remove(o->m_iRegIndex);
      ++removed;
    }
  }
  loader.join();
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(kFirstId), nullptr);
}

// The main thread looks up and removes under Holds while the other thread
// registers and looks its own objects up: the other thread's lookups take
// the lock (the Hold's shortcut is the holder's only) and never see an
// object half registered or already freed.
TEST_F(InstMgrThreadTest, LookupsUnderAHoldShareTheTablesWithAnotherThread) {
  std::atomic<int> registered{0};
  std::thread loader([&] {
    for (int i = 0; i < kObjects; ++i) {
      Counted* o = new Counted;
      o->SetPosF(float(i), 0, 0);
      while (g_bcInstMgr.AddWithServerId(o, kFirstId + i) == 0) std::this_thread::yield();
      registered.store(i + 1);
      // Its own object, unless the main thread removed it already (only the
      // pointers are compared: the object may be freed meanwhile).
      BCVoObject* mine = g_bcInstMgr.FindByServerId(kFirstId + i);
      EXPECT_TRUE(mine == o || mine == nullptr) << i;
    }
  });
  int removed = 0;
  int next = 0;
  while (removed < kObjects) {
    BCInstMgr::Hold hold(g_bcInstMgr);
    const int ready = registered.load();
    for (; next < ready; ++next) {
      BCVoObject* o = g_bcInstMgr.FindByServerId(kFirstId + next);
      ASSERT_NE(o, nullptr) << next;
      ASSERT_EQ(o->m_vPos.x, float(next));
      ASSERT_EQ(g_bcInstMgr.FindByServerId(kFirstId + next), o);
      g_bcInstMgr.Remove(o->m_iRegIndex);
      ASSERT_EQ(g_bcInstMgr.FindByServerId(kFirstId + next), nullptr);
      ++removed;
    }
  }
  loader.join();
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
}

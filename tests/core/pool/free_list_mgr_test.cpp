#include "core/pool/free_list_mgr.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/error_logs.h"
#include "support/temp_dir.h"

namespace {
struct Elem {
  int value = 7;
  char pad[12];
};

class FreeListMgrTest : public TempDirTest {};
}  // namespace

TEST_F(FreeListMgrTest, HandsOutInAddressOrderAndGrowsWhenEveryBlockIsTaken) {
  BCFreeListMgr<Elem> pool;
  ASSERT_EQ(pool.Init(2, 3, 0), 1);
  Elem* a = pool.NewInstance();
  Elem* b = pool.NewInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(a->value, 7);  // constructed by the element's constructor
  EXPECT_EQ(pool.GetUsedBlockCount(), 1);

  Elem* c = pool.NewInstance();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(pool.GetUsedBlockCount(), 2);
  EXPECT_EQ(pool.GetBlock(1).GetCount(), 3);
  EXPECT_TRUE(pool.GetBlock(1).Contains(c));
  EXPECT_EQ(pool.GetBlock(1).GetFreeCount(), 2);
  EXPECT_FALSE(pool.GetBlock(0).Contains(c));

  // A freed element is handed out again before any new block is made.
  EXPECT_EQ(pool.FreeInstance(a), 1);
  EXPECT_EQ(pool.NewInstance(), a);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

// Blocks: 0 holds one element (kept taken), 1 and 2 two each. A block is
// given back only when a second block besides block 0 is wholly free, and
// then it is the second one found in index order.
TEST_F(FreeListMgrTest, GivesBackTheSecondWhollyFreeBlockOnly) {
  struct Case {
    const char* what;
    std::vector<int> order;  // indices into {b1a, b1b, b2a, b2b} in free order
    int keptBlock;           // the block (1 or 2) that stays
  } cases[] = {
      {"block 1 free first, block 2 flushed", {0, 1, 2, 3}, 1},
      {"block 2 free first, block 2 flushed", {2, 3, 0, 1}, 1},
      {"interleaved", {0, 2, 1, 3}, 1},
  };
  for (const Case& c : cases) {
    BCFreeListMgr<Elem> pool;
    ASSERT_EQ(pool.Init(1, 2, 0), 1);
    Elem* held = pool.NewInstance();
    Elem* e[4];
    for (Elem*& p : e) p = pool.NewInstance();
    ASSERT_EQ(pool.GetUsedBlockCount(), 3) << c.what;
    for (size_t i = 0; i < c.order.size(); ++i) {
      ASSERT_EQ(pool.FreeInstance(e[c.order[i]]), 1) << c.what;
      int want = i + 1 < c.order.size() ? 3 : 2;  // only the last free gives a block back
      EXPECT_EQ(pool.GetUsedBlockCount(), want) << c.what << " after free " << i;
    }
    EXPECT_TRUE(pool.GetBlock(c.keptBlock).IsUsed()) << c.what;
    EXPECT_FALSE(pool.GetBlock(3 - c.keptBlock).IsUsed()) << c.what;
    EXPECT_TRUE(pool.GetBlock(0).Contains(held)) << c.what;
  }
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(FreeListMgrTest, NeverGivesBackBlockZeroAndReusesTheEmptySlot) {
  BCFreeListMgr<Elem> pool;
  ASSERT_EQ(pool.Init(1, 1, 0), 1);
  Elem* a = pool.NewInstance();  // block 0
  Elem* b = pool.NewInstance();  // block 1
  Elem* c = pool.NewInstance();  // block 2
  ASSERT_EQ(pool.GetUsedBlockCount(), 3);
  pool.FreeInstance(a);  // block 0 wholly free: block 0 never counts
  pool.FreeInstance(b);  // block 1 wholly free: the only one besides block 0
  EXPECT_EQ(pool.GetUsedBlockCount(), 3);
  pool.FreeInstance(c);  // block 2 is the second: given back
  EXPECT_EQ(pool.GetUsedBlockCount(), 2);
  EXPECT_TRUE(pool.GetBlock(0).IsUsed());
  EXPECT_TRUE(pool.GetBlock(1).IsUsed());
  EXPECT_FALSE(pool.GetBlock(2).IsUsed());

  // Blocks 0 and 1 serve first; then the lowest empty slot (2) is refilled.
  pool.NewInstance();
  pool.NewInstance();
  Elem* d = pool.NewInstance();
  EXPECT_EQ(pool.GetUsedBlockCount(), 3);
  EXPECT_TRUE(pool.GetBlock(2).Contains(d));
}

TEST_F(FreeListMgrTest, RefusesForeignPointersAndReportsSecondFrees) {
  BCFreeListMgr<Elem> pool, other;
  ASSERT_EQ(pool.Init(2, 2, 0), 1);
  ASSERT_EQ(other.Init(2, 2, 0), 1);
  Elem* mine = pool.NewInstance();
  Elem* foreign = other.NewInstance();
  Elem onStack;

  EXPECT_EQ(pool.FreeInstance(foreign), 0);
  EXPECT_EQ(pool.FreeInstance(&onStack), 0);
  EXPECT_EQ(pool.FreeInstance(nullptr), 0);
  EXPECT_EQ(pool.FreeInstance(mine), 1);
  // The block is now wholly free: the second free is reported, nothing is
  // pushed, and the pointer still counts as the pool's own.
  EXPECT_EQ(pool.FreeInstance(mine), 1);
  EXPECT_EQ(pool.GetBlock(0).GetFreeCount(), 2);

  std::vector<std::string> want = {"BCFreeListMgr::FreeInstance Error #1", "BCFreeListMgr::FreeInstance Error #1",
                                   "BCFreeListMgr::FreeInstance Error #1", "BCFreeList::FreeInstance Error #1"};
  EXPECT_EQ(ReadErrorLogs(), want);
  // Handed out twice in a row would mean the second free was pushed.
  Elem* x = pool.NewInstance();
  Elem* y = pool.NewInstance();
  EXPECT_NE(x, y);
}

TEST_F(FreeListMgrTest, StopsAtTwoHundredBlocks) {
  BCFreeListMgr<Elem> pool;
  ASSERT_EQ(pool.Init(1, 1, 0), 1);
  std::set<Elem*> seen;
  for (int i = 0; i < MAX_FREE_LIST_BLOCKS; ++i) {
    Elem* e = pool.NewInstance();
    ASSERT_NE(e, nullptr) << i;
    seen.insert(e);
  }
  EXPECT_EQ(seen.size(), size_t(MAX_FREE_LIST_BLOCKS));
  EXPECT_EQ(pool.NewInstance(), nullptr);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"BCFreeListMgr::NewInstance Error #1"});
}

TEST_F(FreeListMgrTest, FailedSetUpIsLoggedAndLeavesNoBlock) {
  struct Case {
    int first, growth;
    std::vector<std::string> log;  // after Init and one NewInstance
  } cases[] = {
      {0, 5, {"BCFreeListMgr::Init #1"}},  // NewInstance then makes a block of 5
      {-3, 0, {"BCFreeListMgr::Init #1", "BCFreeListMgr::NewInstance Error #2[0,0]"}},
  };
  for (const Case& c : cases) {
    RemoveErrorLogs();
    BCFreeListMgr<Elem> pool;
    EXPECT_EQ(pool.Init(c.first, c.growth, 1), 0);
    EXPECT_EQ(pool.GetUsedBlockCount(), 0);
    Elem* e = pool.NewInstance();
    EXPECT_EQ(e != nullptr, c.growth > 0);
    EXPECT_EQ(ReadErrorLogs(), c.log) << c.first << "," << c.growth;
  }
}

TEST_F(FreeListMgrTest, ResetAllFreesEverythingAndReleaseRunsDestructors) {
  static int s_live = 0;
  struct Counted {
    Counted() { ++s_live; }
    ~Counted() { --s_live; }
  };
  BCFreeListMgr<Counted> pool;
  ASSERT_EQ(pool.Init(2, 2, 1), 1);
  Counted* first = pool.NewInstance();
  for (int i = 0; i < 4; ++i) pool.NewInstance();
  EXPECT_EQ(s_live, 5);  // the five taken, from blocks 0, 1 and 2
  pool.ResetAll();
  EXPECT_EQ(s_live, 5);  // no memory released
  EXPECT_EQ(pool.NewInstance(), first);
  EXPECT_EQ(pool.GetBlock(1).GetFreeCount(), 2);
  pool.Release();
  EXPECT_EQ(s_live, 0);
  EXPECT_EQ(pool.GetUsedBlockCount(), 0);
}

// An element is constructed when first taken (or looked at), once, in the
// block's order; a freed one comes back as it was, and Release destroys
// exactly the ones made.
TEST_F(FreeListMgrTest, ElementsAreMadeWhenFirstTaken) {
  static int s_made = 0, s_live = 0;
  struct Counted {
    int serial = ++s_made;
    Counted() { ++s_live; }
    ~Counted() { --s_live; }
  };
  s_made = s_live = 0;
  BCFreeListMgr<Counted> pool;
  ASSERT_EQ(pool.Init(1000, 10, 0), 1);
  EXPECT_EQ(s_made, 0);
  EXPECT_EQ(pool.GetBlock(0).GetMadeCount(), 0);
  Counted* a = pool.NewInstance();
  Counted* b = pool.NewInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(a->serial, 1);
  EXPECT_EQ(b->serial, 2);
  EXPECT_EQ(s_made, 2);
  // Freed and taken again: the same element, not made again.
  a->serial = 50;
  EXPECT_EQ(pool.FreeInstance(a), 1);
  EXPECT_EQ(pool.NewInstance(), a);
  EXPECT_EQ(a->serial, 50);
  EXPECT_EQ(s_made, 2);
  // Looking at element 5 makes it and those before it.
  EXPECT_EQ(pool.GetBlock(0).GetElement(5)->serial, 6);
  EXPECT_EQ(pool.GetBlock(0).GetMadeCount(), 6);
  EXPECT_EQ(pool.NewInstance(), a + 2);
  EXPECT_EQ(s_made, 6);
  // After a reset the order starts again at element 0.
  pool.ResetAll();
  EXPECT_EQ(pool.NewInstance(), a);
  EXPECT_EQ(s_live, 6);
  pool.Release();
  EXPECT_EQ(s_live, 0);
}

// Threads sharing a locked pool never get the same element at once.
TEST_F(FreeListMgrTest, LockedPoolServesThreadsDistinctElements) {
  BCFreeListMgr<Elem> pool;
  ASSERT_EQ(pool.Init(16, 16, 1), 1);
  constexpr int kThreads = 4, kEach = 400;
  std::vector<std::vector<Elem*>> held(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kEach; ++i) held[t].push_back(pool.NewInstance());
        if (round < 2) {
          for (Elem* e : held[t]) pool.FreeInstance(e);
          held[t].clear();
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  std::set<Elem*> all;
  for (auto& v : held)
    for (Elem* e : v) all.insert(e);
  EXPECT_EQ(all.count(nullptr), 0u);
  EXPECT_EQ(all.size(), size_t(kThreads * kEach));
  EXPECT_TRUE(ReadErrorLogs().empty());
}

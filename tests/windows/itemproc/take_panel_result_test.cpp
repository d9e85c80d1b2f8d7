// Taking an answer out of a mailbox: a pending record comes out whole and
// leaves the mailbox empty, an empty mailbox gives nothing and keeps the
// caller's record, with the lock given or without one, and the lock is free
// again afterwards.
#include <gtest/gtest.h>

#include <future>
#include <mutex>

#include "uimgr/panel_results.h"
#include "windows/itemproc/item_proc_panel.h"

namespace {

enum LockForm { LOCK_REFERENCE, LOCK_POINTER, LOCK_NONE };

struct TakeCase {
  const char* name;
  LockForm form;
  int32_t pendingValue;  // PANEL_RESULT_NONE: nothing pending
};

class TakePanelResultTest : public ::testing::TestWithParam<TakeCase> {};

bool LockIsFree(std::recursive_mutex& lock) {
  // Another thread asks: a recursive mutex would let its holder in again.
  return std::async(std::launch::async,
                    [&lock] {
                      if (!lock.try_lock()) return false;
                      lock.unlock();
                      return true;
                    })
      .get();
}

TEST_P(TakePanelResultTest, TakesAPendingRecordOnceAndFreesTheLock) {
  const TakeCase& c = GetParam();
  std::recursive_mutex lock;
  PanelResult mailbox;
  mailbox.byCode = 3;
  mailbox.iValue = c.pendingValue;
  mailbox.wBefore = 310;
  mailbox.wAfter = 320;
  PanelResult taken;
  taken.byCode = 9;
  taken.iValue = 77;
  const auto take = [&] {
    switch (c.form) {
      case LOCK_REFERENCE: return TakePanelResult(mailbox, lock, &taken);
      case LOCK_POINTER: return TakePanelResult(mailbox, &lock, &taken);
      case LOCK_NONE: return TakePanelResult(mailbox, static_cast<std::recursive_mutex*>(nullptr), &taken);
    }
    return false;
  };
  const bool pending = c.pendingValue != PANEL_RESULT_NONE;
  EXPECT_EQ(take(), pending);
  if (pending) {
    EXPECT_EQ(taken.byCode, 3);
    EXPECT_EQ(taken.iValue, c.pendingValue);
    EXPECT_EQ(taken.wBefore, 310);
    EXPECT_EQ(taken.wAfter, 320);
  } else {
    EXPECT_EQ(taken.byCode, 9);
    EXPECT_EQ(taken.iValue, 77);
  }
  // The mailbox is empty now; the other fields stay for the next writer.
  EXPECT_EQ(mailbox.iValue, PANEL_RESULT_NONE);
  EXPECT_EQ(mailbox.byCode, 3);
  EXPECT_FALSE(take());
  EXPECT_TRUE(LockIsFree(lock));
}

INSTANTIATE_TEST_SUITE_P(Forms, TakePanelResultTest,
                         ::testing::Values(TakeCase{"LockedPending", LOCK_REFERENCE, 0},
                                           TakeCase{"LockedEmpty", LOCK_REFERENCE, PANEL_RESULT_NONE},
                                           TakeCase{"PointerPending", LOCK_POINTER, 12},
                                           TakeCase{"PointerEmpty", LOCK_POINTER, PANEL_RESULT_NONE},
                                           TakeCase{"NoLockPending", LOCK_NONE, 999},
                                           TakeCase{"NoLockEmpty", LOCK_NONE, PANEL_RESULT_NONE}),
                         [](const ::testing::TestParamInfo<TakeCase>& info) { return info.param.name; });

}  // namespace

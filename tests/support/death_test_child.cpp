/*
 * Reports the failed checks of the running test and ends the process with a matching exit code;
 * with no running test it ends with 0.
 */
#include "support/death_test_child.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

void EndDeathTestChild() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const ::testing::TestResult* result = test ? test->result() : nullptr;
  bool failed = false;
  for (int i = 0; result && i < result->total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result->GetTestPartResult(i);
    if (!part.failed()) continue;
    failed = true;
    std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?", part.line_number(), part.message());
  }
  // _Exit need not flush stdio buffers, so buffered messages could be lost without these calls.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(failed ? 1 : 0);
}

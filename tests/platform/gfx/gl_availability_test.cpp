// The GL tests' rule for a missing display or context: a skip on a
// developer's machine, a failure in CI.
#include "support/gl_availability.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
void NoDisplay() { ORUN_GL_UNAVAILABLE(std::string("no display")); }

TEST(GlAvailabilityTest, InCiAMissingDisplayFails) {
  for (const char* ci : {"true", "1"}) {
    setenv("CI", ci, 1);
    EXPECT_TRUE(GlRequiredByCi());
    EXPECT_FATAL_FAILURE(NoDisplay(), "no display (CI)");
  }
  for (const char* ci : {"false", "", "0"}) {
    setenv("CI", ci, 1);
    EXPECT_FALSE(GlRequiredByCi()) << ci;
  }
  unsetenv("CI");
  EXPECT_FALSE(GlRequiredByCi());
}
}  // namespace

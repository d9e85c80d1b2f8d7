// What a GL test does when it finds no display, window or OpenGL context:
// it skips on a developer's machine, and fails in CI (CI=true), where the
// test command always runs under Xvfb, so a broken display cannot pass as a
// green run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

inline bool GlRequiredByCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0);
}

// Ends the test (or its SetUp): a fatal failure in CI, else a skip.
#define ORUN_GL_UNAVAILABLE(why)                            \
  do {                                                      \
    if (GlRequiredByCi()) GTEST_FAIL() << (why) << " (CI)"; \
    GTEST_SKIP() << (why);                                  \
  } while (0)

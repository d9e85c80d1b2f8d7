/*
 * Takes the window layer through its rules: a class is registered, a window is made from it, and
 * the window is asked for its properties and destroyed. The cursor test at the end covers the
 * selection and the show switch, which together decide visibility.
 */
#include <gtest/gtest.h>

#include "platform/window/cursor.h"
#include "platform/window/window.h"
#include "support/sdl_event_push.h"

namespace {
LRESULT NoProc(HWND, uint32_t, WPARAM, LPARAM) { return 0; }

TEST(PlatWindowTest, ClassNeedsNameAndProcedureAndIsRegisteredOnce) {
  PlatWindowClass c;
  c.className = "";
  c.proc = NoProc;
  EXPECT_EQ(PlatRegisterClass(c), 0);
  c.className = "Game";
  c.proc = nullptr;
  EXPECT_EQ(PlatRegisterClass(c), 0);
  c.proc = NoProc;
  EXPECT_EQ(PlatRegisterClass(c), 1);
  EXPECT_EQ(PlatRegisterClass(c), 0);
}

TEST(PlatWindowTest, WindowOfUnknownClassOrEmptySizeIsRefused) {
  UseDummyVideoDriver();
  PlatWindowClass c;
  c.className = "Game";
  c.proc = NoProc;
  // Has to succeed for the refusals below to mean anything, so "Game" must not be registered yet
  // at this point.
  ASSERT_EQ(PlatRegisterClass(c), 1);
  PlatWindowDesc d;
  d.className = "Other";
  d.width = 640;
  d.height = 480;
  EXPECT_EQ(PlatCreateWindow(d), nullptr);
  // The class name is made valid first, so the second refusal can come only from the height of 0.
  d.className = "Game";
  d.height = 0;
  EXPECT_EQ(PlatCreateWindow(d), nullptr);
}

TEST(PlatWindowTest, WindowHasItsSizeTitleAndNativeWindow) {
  HWND w = CreateTestWindow(NoProc, 800, 600);
  ASSERT_NE(w, nullptr);
  int cw = 0, ch = 0;
  ASSERT_EQ(PlatGetClientSize(w, &cw, &ch), 1);
  EXPECT_EQ(cw, 800);
  EXPECT_EQ(ch, 600);
  EXPECT_NE(PlatGetNativeWindow(w), nullptr);
  EXPECT_EQ(PlatGetWindowProc(w), &NoProc);
  // Titles are code-page text: 0xC7 0xD1 is U+D55C in code page 949.
  ASSERT_EQ(PlatSetWindowTitle(w, "\xC7\xD1 orun"), 1);
  EXPECT_STREQ(PlatGetWindowTitleUtf8(w), "\xED\x95\x9C orun");
  PlatWindowDesc second;
  second.className = "TestClass";
  second.width = 10;
  second.height = 10;
  EXPECT_EQ(PlatCreateWindow(second), nullptr) << "the client has one window";
  PlatDestroyWindow(w);
  // The old handle may still be asked about after the destroy: it is no longer a window and has no
  // native one.
  EXPECT_EQ(PlatIsWindow(w), 0);
  EXPECT_EQ(PlatGetNativeWindow(w), nullptr);
}

TEST(PlatCursorTest, SelectedCursorShowsUnlessHiddenOrNone) {
  PlatCursor* arrow = PlatLoadSystemCursor(IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(PlatLoadSystemCursor(IDC_ARROW), arrow);
  EXPECT_EQ(PlatLoadSystemCursor(12345), nullptr);
  EXPECT_EQ(PlatGetCursorId(arrow), IDC_ARROW);
  PlatSetCursor(arrow);
  EXPECT_EQ(PlatIsCursorVisible(), 1);
  EXPECT_EQ(PlatShowCursor(0), 0);
  EXPECT_EQ(PlatShowCursor(1), 1);
  // Setting a cursor returns the one selected before. With none selected nothing is visible,
  // although showing was switched back on.
  EXPECT_EQ(PlatSetCursor(nullptr), arrow);
  EXPECT_EQ(PlatIsCursorVisible(), 0);
}
}  // namespace

/*
 * Checks copying and pasting against SDL's own clipboard, which holds UTF-8 while the caller's
 * side holds code page 949 bytes. The fixture opens a window first, and each test then sets or
 * reads the SDL side directly to see what the conversion did.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/text/code_page.h"
#include "platform/window/clipboard.h"
#include "support/sdl_event_push.h"

namespace {

LRESULT Proc(HWND, uint32_t, WPARAM, LPARAM) { return 0; }

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(CreateTestWindow(Proc), nullptr) << SDL_GetError(); }
};

TEST_F(ClipboardTest, CodePageTextTravelsAsUtf8) {
  ASSERT_EQ(CopyTextToClipboard("a\xC7\xD1\xB1\xDB"), 1);
  char* utf8 = SDL_GetClipboardText();
  EXPECT_STREQ(utf8, "a\xED\x95\x9C\xEA\xB8\x80");
  SDL_free(utf8);
  SDL_SetClipboardText("\xEA\xB8\x80x");
  char buffer[16];
  ASSERT_EQ(PasteTextFromClipboard(buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "\xB1\xDBx");
}

// One byte is kept for the terminator, so size 4 leaves 3 bytes: the first two-byte character fits
// and half of the second is dropped. Size 2 leaves one byte, which holds no character, yet the
// paste still returns 1.
TEST_F(ClipboardTest, APasteLongerThanTheBufferStopsAtAWholeCharacter) {
  SDL_SetClipboardText("\xED\x95\x9C\xEA\xB8\x80");  // 4 bytes in code page 949
  struct {
    int size;
    std::string kept;
  } cases[] = {{5, "\xC7\xD1\xB1\xDB"}, {4, "\xC7\xD1"}, {3, "\xC7\xD1"}, {2, ""}};
  for (const auto& c : cases) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_EQ(PasteTextFromClipboard(buffer, c.size), 1) << c.size;
    EXPECT_EQ(std::string(buffer), c.kept) << c.size;
  }
}

TEST_F(ClipboardTest, ATooSmallBufferGetsNothingAndAnEmptyClipboardLeavesItAlone) {
  SDL_SetClipboardText("abc");
  char buffer[4] = {'#', '#', '#', 0};
  EXPECT_EQ(PasteTextFromClipboard(buffer, 1), 0);
  EXPECT_STREQ(buffer, "###");
  SDL_SetClipboardText("");
  EXPECT_EQ(PasteTextFromClipboard(buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "###");
  EXPECT_EQ(CopyTextToClipboard(nullptr), 0);
}

}  // namespace

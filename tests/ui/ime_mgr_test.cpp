/*
 * Checks the input method state that the text inputs consult. The active code page decides the
 * language flags once UpdateState or UpdateLayout has run, and the composition and candidate calls
 * then decide whether CanUseIme answers 1. The code page belongs to the whole process, so it is
 * set before each update and put back to Korean after each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/text/code_page.h"
#include "ui/ime_mgr.h"

namespace {

class ImeMgrTest : public ::testing::Test {
 protected:
  void TearDown() override { PlatSetActiveCodePage(CODE_PAGE_KOREAN); }
};

TEST_F(ImeMgrTest, TheLanguageFollowsTheEditionsCodePage) {
  struct {
    int codePage;
    int korean;
    int vertical;
    int chinese;
  } cases[] = {
      {CODE_PAGE_KOREAN, 1, 0, 0},
      {CODE_PAGE_SIMPLIFIED_CHINESE, 0, 1, 1},
      {CODE_PAGE_TRADITIONAL_CHINESE, 0, 1, 1},
      {CODE_PAGE_JAPANESE, 0, 1, 0},
  };
  for (const auto& c : cases) {
    BCImeMgr ime;
    PlatSetActiveCodePage(c.codePage);
    ime.UpdateState();
    EXPECT_EQ(ime.m_bKorean, c.korean) << c.codePage;
    EXPECT_EQ(ime.m_bVerticalCandidates, c.vertical) << c.codePage;
    EXPECT_EQ(ime.m_bChineseIme, c.chinese) << c.codePage;
  }
  // The low ten bits of a Windows language id are the primary language; the bits above hold the
  // sublanguage.
  EXPECT_EQ(ImeLayoutForCodePage(CODE_PAGE_KOREAN) & 0x3FF, unsigned(IME_LANG_KOREAN));
  EXPECT_EQ(ImeLayoutForCodePage(CODE_PAGE_JAPANESE) & 0x3FF, unsigned(IME_LANG_JAPANESE));
}

TEST_F(ImeMgrTest, KoreanCanAlwaysUseTheImeOthersOnlyWhenNothingIsOpen) {
  BCImeMgr korean;
  PlatSetActiveCodePage(CODE_PAGE_KOREAN);
  korean.UpdateLayout();
  korean.StartComposition();
  EXPECT_EQ(korean.CanUseIme(), 1);
  // Starts at 7 so that the 0 written by the call can be seen.
  int offset = 7;
  korean.SetCompositionText(2, "\xC7\xD1");
  korean.DrawComposition(nullptr, 0, 0, nullptr, &offset, nullptr);
  EXPECT_EQ(offset, 0) << "Korean composes in the text, not in a box";

  BCImeMgr japanese;
  PlatSetActiveCodePage(CODE_PAGE_JAPANESE);
  japanese.UpdateLayout();
  EXPECT_EQ(japanese.CanUseIme(), 1);
  japanese.StartComposition();
  // An open composition blocks the input method, and so does an open candidate list; it is free
  // again only after both have ended.
  EXPECT_EQ(japanese.CanUseIme(), 0);
  japanese.EndComposition();
  japanese.UpdateCandidates();
  EXPECT_EQ(japanese.CanUseIme(), 0);
  japanese.CloseCandidates();
  EXPECT_EQ(japanese.CanUseIme(), 1);
}

TEST_F(ImeMgrTest, TheCompositionKeepsAtMost80BytesAndClears) {
  BCImeMgr ime;
  char big[100];
  std::memset(big, 'x', sizeof big);
  ime.SetCompositionText(100, big);
  EXPECT_EQ(std::strlen(ime.m_szComposition), 80u);
  // The cursor and attribute are made non-zero, so that the clearing by StartComposition is
  // visible.
  ime.m_iCompositionCursor = 5;
  ime.m_abCompositionAttributes[0] = 1;
  ime.StartComposition();
  EXPECT_EQ(ime.m_bComposing, 1);
  EXPECT_EQ(ime.m_szComposition[0], 0);
  EXPECT_EQ(ime.m_iCompositionCursor, 0);
  EXPECT_EQ(ime.m_abCompositionAttributes[0], 0);
}

TEST_F(ImeMgrTest, NoInputMethodHereHasAReadingWindowOrSwallowsNotifications) {
  BCImeMgr ime;
  ime.Init();
  EXPECT_EQ(ime.GetImeVersionId(0), 0);
  EXPECT_EQ(ime.GetImeVersionId(1), 0);
  for (intptr_t lParam : {1, 2, 16, 17, 26, 27, 28}) EXPECT_EQ(ime.TrapPrivateNotify(lParam), 0) << lParam;
  EXPECT_EQ(ime.m_bReadingWindowShown, 0);
}

}  // namespace

// The notice ticker: its queue of 100, the 256-byte limit and the steps of
// its scroll on the fake clock.
#include "ui/notice_ticker.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/ui_fonts.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "support/ui_font_set.h"
#include "ui/ui_device_test.h"

namespace {

// SetUp runs base device, fonts, clock, and TearDown undoes them in reverse, so the fonts are let
// go while the device still exists. The fake clock holds time still until a test advances it.
class NoticeTickerTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    UiDeviceTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    PlatSetFakeClock(10000);
  }
  void TearDown() override {
    PlatClearFakeClock();
    m_fonts.Release();
    UiDeviceTest::TearDown();
  }
  UiFontSet m_fonts;
};

TEST_F(NoticeTickerTest, TheQueueHoldsAHundredAndGivesThemBackInOrder) {
  BCNoticeTicker ticker;
  for (int i = 0; i < TICKER_QUEUE_SIZE; ++i)
    EXPECT_EQ(ticker.Push(("notice " + std::to_string(i)).c_str(), 0xFF000000u + uint32_t(i)), 1) << i;
  // A full ring refuses the push and keeps its count. The oldest notice is not overwritten, as the
  // Pop below still returns "notice 0".
  EXPECT_EQ(ticker.Push("one too many", 1), 0);
  EXPECT_EQ(ticker.m_iCount, TICKER_QUEUE_SIZE);
  TickerNotice* first = ticker.Pop();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->szText, "notice 0");
  EXPECT_EQ(first->dwColor, 0xFF000000u);
  // A popped notice belongs to the caller, who must delete it.
  delete first;
  // One place is free again, at the start of the ring.
  EXPECT_EQ(ticker.Push("wrapped", 2), 1);
  // A hundred pushes brought the write index back to 0, so this one filled slot 0 and moved it to
  // 1.
  EXPECT_EQ(ticker.m_iWrite, 1);
  for (int i = 1; i < TICKER_QUEUE_SIZE; ++i) delete ticker.Pop();
  TickerNotice* last = ticker.Pop();
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->szText, "wrapped");
  delete last;
  EXPECT_EQ(ticker.Pop(), nullptr);
}

TEST_F(NoticeTickerTest, ANoticeKeeps256BytesCutOnACharacter) {
  const std::string hangul = PlatUtf8ToCodePage("가나다라마바사아자차", CODE_PAGE_KOREAN);
  // The one-byte "a" puts the two-byte characters at odd offsets. One starts at offset 255 and
  // would need byte 256 too, past the limit, so it is dropped whole and 255 bytes remain.
  std::string text = "a";
  while (text.size() < 400) text += hangul;
  BCNoticeTicker ticker;
  ticker.Push(text.c_str(), 1);
  TickerNotice* n = ticker.Pop();
  EXPECT_EQ(std::string(n->szText), text.substr(0, 255));
  delete n;
  ticker.Push(std::string(300, 'x').c_str(), 1);
  n = ticker.Pop();
  // With single-byte text all 256 bytes are kept, so the terminating zero is not counted in the
  // limit.
  EXPECT_EQ(std::string(n->szText), std::string(256, 'x'));
  delete n;
}

TEST_F(NoticeTickerTest, TheTextStepsTwoPixelsAfterMoreThan32MsAndLeavesOnTheLeft) {
  BCNoticeTicker ticker;
  ticker.Setup(100, 20, 500, 40, g_pDxFonts[5]);
  EXPECT_EQ(ticker.Draw(), 0) << "idle";
  ticker.Push("moving notice", 0xFFF8E85Fu);
  ticker.Push("second", 0xFFF8E85Fu);
  GfxRect before;
  before.left = 1, before.top = 2, before.right = 3, before.bottom = 4;
  Device()->SetScissorRect(&before);
  EXPECT_EQ(ticker.Draw(), 1);
  // The first Draw takes the notice from the queue and places it at the strip's right edge without
  // moving it.
  EXPECT_EQ(ticker.m_iX, 500);
  PlatAdvanceFakeClock(32);
  ticker.Draw();
  EXPECT_EQ(ticker.m_iX, 500) << "32 ms are not more than 32";
  PlatAdvanceFakeClock(1);
  ticker.Draw();
  EXPECT_EQ(ticker.m_iX, 498);
  PlatAdvanceFakeClock(100);
  ticker.Draw();
  EXPECT_EQ(ticker.m_iX, 496) << "one step however long the wait";
  // The text is drawn with the scissor test on, and it is off again after.
  ASSERT_FALSE(Device()->Draws().empty());
  EXPECT_EQ(Device()->Draws().back().renderStates[GFX_RS_SCISSORTESTENABLE], 1u);
  uint32_t scissor = 1;
  Device()->GetRenderState(GFX_RS_SCISSORTESTENABLE, &scissor);
  EXPECT_EQ(scissor, 0u);
  GfxRect rect;
  Device()->GetScissorRect(&rect);
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.bottom, 4) << "the earlier scissor rectangle is back";

  // Until its right end passes the strip's left edge: (400 + width) / 2 steps.
  const int width = TextWidthIn(g_pDxFonts[5], "moving notice");
  // Two steps were already made above. After k steps the text's right end is at 500 - 2k + width,
  // and the notice goes once that is below 100. With a width of 80, step 240 puts it exactly at
  // 100, still current, and step 241 removes it. The limit of 2000 ends the loop if the notice
  // never leaves.
  int steps = 2;
  while (ticker.m_pCurrent && steps < 2000) {
    PlatAdvanceFakeClock(33);
    ticker.Draw();
    ++steps;
  }
  EXPECT_EQ(steps, (400 + width) / 2 + 1);
  // The next notice starts at the right edge.
  EXPECT_EQ(ticker.Draw(), 1);
  EXPECT_STREQ(ticker.m_pCurrent->szText, "second");
  EXPECT_EQ(ticker.m_iX, 500);
}

}  // namespace

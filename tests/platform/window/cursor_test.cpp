/*
 * Follows a colour cursor from creation through selection to its freeing, then sets it against a
 * system cursor, which has an id but no pixels.
 */
#include "platform/window/cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ColorCursorTest, KeepsItsPictureAndIsDeselectedWhenFreed) {
  std::vector<uint32_t> argb = {0xFF112233, 0x00000000, 0x80FFFFFF, 0xFF000000, 0xFFFFFFFF, 0x12345678};
  PlatCursor* cursor = PlatCreateColorCursor(argb.data(), 3, 2, 2, 1);
  ASSERT_NE(cursor, nullptr);
  argb[0] = 0;  // the cursor holds its own copy
  int w = 0, h = 0, hx = 0, hy = 0;
  const uint32_t* px = PlatGetCursorPixels(cursor, &w, &h, &hx, &hy);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(hx, 2);
  EXPECT_EQ(hy, 1);
  EXPECT_EQ(px[0], 0xFF112233u);
  // Pixels are stored row by row: index 5 is x 2, y 1 in a picture 3 wide (1 * 3 + 2), and its
  // partial alpha comes back unchanged.
  EXPECT_EQ(px[5], 0x12345678u);
  EXPECT_EQ(PlatGetCursorId(cursor), 0);

  PlatSetCursor(cursor);
  EXPECT_EQ(PlatGetCursor(), cursor);
  EXPECT_EQ(PlatIsCursorVisible(), 1);
  // Freed while still selected, so the selection has to be dropped too, or PlatGetCursor would
  // return a dangling pointer.
  PlatDestroyCursor(cursor);
  EXPECT_EQ(PlatGetCursor(), nullptr);

  // System cursors have no picture and are not freed.
  PlatCursor* arrow = PlatLoadSystemCursor(IDC_ARROW);
  EXPECT_EQ(PlatGetCursorPixels(arrow, &w, &h, nullptr, nullptr), nullptr);
  PlatDestroyCursor(arrow);
  EXPECT_EQ(PlatLoadSystemCursor(IDC_ARROW), arrow);
  EXPECT_EQ(PlatCreateColorCursor(argb.data(), 0, 2, 0, 0), nullptr);
  EXPECT_EQ(PlatCreateColorCursor(nullptr, 2, 2, 0, 0), nullptr);
}

}  // namespace

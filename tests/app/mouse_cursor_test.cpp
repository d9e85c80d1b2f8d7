#include "app/mouse_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/text_device_fixture.h"
#include "frontend/option_file.h"
#include "platform/file/file_system.h"
#include "platform/window/cursor.h"
#include "support/error_logs.h"

namespace {

// Pictures of the fixture: a file that exists reads as a 4 by 3 picture
// filled with a colour made from its frame number.
int ReadFixturePicture(const char* path, int* w, int* h, std::vector<uint32_t>* argb) {
  // Returning 0 leaves the outputs untouched and reports a missing picture, which is how the tests
  // produce frames without one.
  if (!PlatPathExists(path)) return 0;
  std::string p(path);
  size_t dot = p.rfind('.');
  size_t digits = dot;
  while (digits > 0 && isdigit(static_cast<unsigned char>(p[digits - 1]))) --digits;
  // Takes the digits just before the last dot: TALK12.tga gives frame 12 and so the colour
  // 0xFF00000D. A name without digits there would make std::stoi throw, so each picture path needs
  // a frame number.
  uint32_t frame = uint32_t(std::stoi(p.substr(digits, dot - digits)));
  *w = 4;
  *h = 3;
  // The added 1 keeps frame 0 distinct from plain opaque black.
  argb->assign(12, 0xFF000000u | (frame + 1));
  return 1;
}

class MouseCursorTest : public TextDeviceTest {
 protected:
  // The reader has to be in place before a test body calls LoadMouseCursors, which asks it for the
  // frames.
  void SetUp() override {
    TextDeviceTest::SetUp();
    SetCursorPictureReader(ReadFixturePicture);
  }
  void ReleaseTextObjects() override {
    FreeMouseCursors();
    SetCursorPictureReader(nullptr);
  }
  // The content "x" is no picture; the fixture's reader looks only at whether the file exists.
  void WritePictures(const std::string& base, int count) {
    for (int i = 0; i < count; ++i) WriteFile(base + std::to_string(i) + ".tga", "x");
  }
  // Answers 0 when the current cursor has no pixels; no fixture picture has that colour, as their
  // alpha is 0xFF.
  uint32_t ShownColor() {
    int w = 0, h = 0;
    const uint32_t* px = PlatGetCursorPixels(PlatGetCursor(), &w, &h, nullptr, nullptr);
    return px ? px[0] : 0;
  }
};

TEST_F(MouseCursorTest, SystemRowsCycleThroughTheirFrames) {
  g_clientOptions.m_iHardwareCursor = 1;
  WritePictures("IMG/CURSOR/TALK/TALK", 13);
  ASSERT_EQ(LoadMouseCursors(), 1);
  EXPECT_EQ(GetCursorRow(), 0);
  EXPECT_EQ(g_cursorRows[2].frameCount, 13);
  // No pictures were written for rows 3 and 10, so the frame counts of system rows do not depend
  // on the files found.
  EXPECT_EQ(g_cursorRows[3].frameCount, 11);
  EXPECT_EQ(g_cursorRows[10].frameCount, 11);

  // Row 0 has one frame and never changes.
  PlatCursor* first = PlatGetCursor();
  ASSERT_NE(first, nullptr);
  AnimateMouseCursor();
  EXPECT_EQ(PlatGetCursor(), first);

  ASSERT_EQ(SetCursorRow(2), 1);
  std::vector<uint32_t> seen;
  // The colour is taken before each step, so the 13 ticks see frames 0 to 12 and the thirteenth
  // step wraps to frame 0.
  for (int tick = 0; tick < 13; ++tick) {
    seen.push_back(ShownColor());
    AnimateMouseCursor();
  }
  std::vector<uint32_t> expected;
  for (uint32_t f = 0; f < 13; ++f) expected.push_back(0xFF000000u | (f + 1));
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(ShownColor(), expected[0]);  // back to the first after the last
  int hotX = 0, hotY = 0;
  PlatGetCursorPixels(PlatGetCursor(), nullptr, nullptr, &hotX, &hotY);
  EXPECT_EQ(hotX, 15);
  EXPECT_EQ(hotY, 15);
}

TEST_F(MouseCursorTest, ReselectingKeepsTheFrameAndAnotherRowStartsAtZero) {
  g_clientOptions.m_iHardwareCursor = 1;
  ASSERT_EQ(LoadMouseCursors(), 1);
  SetCursorRow(3);
  AnimateMouseCursor();
  AnimateMouseCursor();
  EXPECT_EQ(g_cursorRows[3].currentFrame, 2);
  SetCursorRow(3);
  EXPECT_EQ(g_cursorRows[3].currentFrame, 2);
  // Going to row 10 and back makes row 3 a new selection, which resets its frame from 2 to 0;
  // selecting it while it was current did not.
  SetCursorRow(10);
  SetCursorRow(3);
  EXPECT_EQ(g_cursorRows[3].currentFrame, 0);
  EXPECT_EQ(PlatGetCursor(), g_cursorRows[3].cursors[0]);
  // Row 12 is one past the last row; it is refused with 0 and the selection stays at 3.
  EXPECT_EQ(SetCursorRow(12), 0);
  EXPECT_EQ(GetCursorRow(), 3);
}

TEST_F(MouseCursorTest, FramesWithoutAPictureGetAPlainArrowAtTheHotSpot) {
  g_clientOptions.m_iHardwareCursor = 1;
  ASSERT_EQ(LoadMouseCursors(), 1);
  for (int row : {2, 7}) {
    int w = 0, h = 0, hx = 0, hy = 0;
    const uint32_t* px = PlatGetCursorPixels(g_cursorRows[row].cursors[0], &w, &h, &hx, &hy);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 32);
    // The tip sits on the hot spot; the arrow's inside is white.
    EXPECT_EQ(px[size_t(hy) * size_t(w) + size_t(hx)], 0xFF000000u) << row;
    // The point 2 right of and 8 below the tip lies inside the arrow's outline.
    EXPECT_EQ(px[size_t(hy + 8) * size_t(w) + size_t(hx + 2)], 0xFFFFFFFFu) << row;
    // With a hot spot at the left edge, the first pixel may belong to the arrow itself, so
    // transparency there is checked only when the tip lies further in.
    if (hx > 0) {
      EXPECT_EQ(px[0], 0u);
    }
  }
}

TEST_F(MouseCursorTest, DeviceRowsWithoutFramesAnswerZeroAndLog) {
  g_clientOptions.m_iHardwareCursor = 0;
  WritePictures("IMG/CURSOR/DEFAULT/DEFAULT_CURSOR", 2);
  ASSERT_EQ(LoadMouseCursors(), 1);
  EXPECT_EQ(g_cursorRows[0].frameCount, 2);
  EXPECT_EQ(g_cursorRows[0].width, 4);
  EXPECT_EQ(g_cursorRows[0].height, 3);
  std::vector<std::string> logs = ReadErrorLogs();
  // Row 0 loads and the other 11 rows each log one line, in row order, so logs[i] belongs to row i
  // + 1.
  ASSERT_EQ(logs.size(), 11u);
  EXPECT_EQ(logs[0], "Cannot Load Mouse Image[.\\IMG\\CURSOR\\ATTACK\\ATTACK]");
  EXPECT_EQ(logs[5], "Cannot Load Mouse Image[]");  // row 6 has no picture
  EXPECT_EQ(GetCursorRow(), 0);
  // A device row without frames cannot be selected, and each refused call must leave row 0
  // current.
  for (int row = 1; row < CURSOR_ROW_COUNT; ++row) EXPECT_EQ(SetCursorRow(row), 0) << row;
  EXPECT_EQ(GetCursorRow(), 0);
  AnimateMouseCursor();
  // Row 0 has two frames here, so one step moves it from 0 to 1.
  EXPECT_EQ(g_cursorRows[0].currentFrame, 1);
  EXPECT_EQ(SetCursorRow(0), 1);
  EXPECT_EQ(g_cursorRows[0].currentFrame, 1);  // the current row keeps its frame
}

}  // namespace

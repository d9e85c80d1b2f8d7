/*
 * Checks the base window: how a table row becomes a rectangle, how pictures load, draw and take
 * hits, and who owns the pictures and buttons in its slots. A test usually fills a PanelDef,
 * passes it to Init, which lays the window out and loads its pictures, then sets m_bVisible by
 * hand, since a new window is hidden. Tests that need pictures use the device fixture and read
 * back the recorded quads; the others need no device. Small subclasses make base helpers callable
 * or log the virtual calls they make. The bag grid rectangle and the destruction counter are
 * globals, so the tests using them set them first.
 */
#include "ui/panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/image/image.h"
#include "platform/gfx/gfx_types.h"
#include "support/image_file_writer.h"
#include "ui/button.h"
#include "ui/ui_device_test.h"
#include "uimgr/screen_layout.h"

namespace {

// The right and bottom edges are inclusive: with x from 10 to 30, 30 is inside and 31 is outside.
// A rectangle therefore covers right - left + 1 pixels across.
TEST(IsPointInRectTest, AllFourEdgesBelongToTheRectangle) {
  struct Case {
    int x, y, want;
  } cases[] = {
      {10, 20, 1}, {30, 40, 1}, {30, 20, 1}, {10, 40, 1}, {20, 30, 1},
      {9, 30, 0},  {31, 30, 0}, {20, 19, 0}, {20, 41, 0}, {31, 41, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(IsPointInRect(10, 20, 30, 40, c.x, c.y), c.want);
  }
}

TEST(UIObjectTest, StartsFrontMostAndKeepsItsDepth) {
  BCUIObject object;
  EXPECT_EQ(object.GetDepth(), 0);
  // The depth is compared with a written-out 10000, so changing the constant's value fails here.
  object.SetDepth(UI_DEPTH_HIDDEN);
  EXPECT_EQ(object.GetDepth(), 10000);
}

// Fields not set here keep PanelDef's defaults. Tests that name no picture rely on this, because
// Init then has nothing to load.
PanelDef Row(int id, int x, int y, int w, int h) {
  PanelDef def;
  def.iPanelId = id;
  def.x = x;
  def.y = y;
  def.iWidth = w;
  def.iHeight = h;
  return def;
}

// The right edge is left plus width, 0 + 100, and the bottom is 50 + 40 = 90. As the point test
// includes both edges, the window takes clicks on 101 by 41 pixels.
TEST(PanelTest, ARowCountsOnePixelMoreThanItsSize) {
  PanelDef def = Row(7, 0, 50, 100, 40);
  def.imageOffset[1] = {3, 4};
  def.imageOffset[2] = {5, 6};
  BCPanel panel;
  ASSERT_EQ(panel.Init(&def, 0), 1);  // no pictures named: nothing to fail
  EXPECT_EQ(panel.m_iPanelId, 7);
  // The window keeps a pointer to the row, not only its values, so the row must live as long as
  // the window uses it.
  EXPECT_EQ(panel.m_pDef, &def);
  EXPECT_EQ(panel.m_iRight, 100);
  EXPECT_EQ(panel.m_iBottom, 90);
  EXPECT_EQ(IsPointInRect(panel.m_iLeft, panel.m_iTop, panel.m_iRight, panel.m_iBottom, 100, 90), 1);
  EXPECT_EQ(panel.m_imageOffset[1].x, 3);
  EXPECT_EQ(panel.m_imageOffset[2].y, 6);
}

// The window's id is the index into the table; row 5 is there to show up a wrong index. Row 4
// gives right 11 + 30 = 41 and bottom 12 + 20 = 32. A null table leaves the last layout in place,
// and an id of -1 picks no row, so that window stays at 0.
TEST(PanelTest, RelayoutTakesTheRowOfItsOwnIdAndIgnoresAMissingTable) {
  PanelDef table[PANEL_TABLE_SIZE];
  table[4] = Row(4, 11, 12, 30, 20);
  table[5] = Row(5, 900, 900, 1, 1);
  BCPanel panel(4);
  panel.Relayout(1, table);
  EXPECT_EQ(panel.m_iLeft, 11);
  EXPECT_EQ(panel.m_iRight, 41);
  EXPECT_EQ(panel.m_iBottom, 32);
  panel.Relayout(1, nullptr);
  EXPECT_EQ(panel.m_iLeft, 11);
  BCPanel outside(-1);
  outside.Relayout(1, table);
  EXPECT_EQ(outside.m_iLeft, 0);
}

// Toggle returns the state it has just set, not the one before.
TEST(PanelTest, ToggleTwiceRestoresTheFirstState) {
  BCPanel panel;
  EXPECT_EQ(panel.Toggle(), 1);
  EXPECT_EQ(panel.m_bVisible, 1);
  EXPECT_EQ(panel.Toggle(), 0);
  EXPECT_EQ(panel.m_bVisible, 0);
}

// A window with its own Open, Close and Layout that records what the base's
// helpers call.
class RecordingPanel : public BCPanel {
 public:
  explicit RecordingPanel(int id) : BCPanel(id) {}
  using BCPanel::OpenOrClose;
  using BCPanel::RelayoutWithButtons;
  // Open and Close must store the visible state themselves. OpenOrClose chooses by that state, so
  // without this the second call would open again instead of closing.
  void Open() override {
    m_calls += "open ";
    StoreVisible(1);
  }
  void Close() override {
    m_calls += "close ";
    StoreVisible(0);
  }
  // The left edge is written down at the moment of the call, which lets the test tell whether the
  // window had already moved.
  void Layout(int moveOnly) override {
    m_calls += "layout" + std::to_string(moveOnly) + "@" + std::to_string(m_iLeft) + " ";
  }
  std::string m_calls;
};

TEST(PanelTest, OpenOrCloseRunsTheWindowsOwnStepForItsState) {
  RecordingPanel panel(0);
  panel.OpenOrClose();
  EXPECT_EQ(panel.m_calls, "open ");
  EXPECT_EQ(panel.m_bVisible, 1);
  panel.OpenOrClose();
  EXPECT_EQ(panel.m_calls, "open close ");
  EXPECT_EQ(panel.m_bVisible, 0);
}

TEST(PanelTest, RelayoutWithButtonsMovesTheWindowBeforeItsButtons) {
  PanelDef table[PANEL_TABLE_SIZE];
  table[4] = Row(4, 11, 12, 30, 20);
  RecordingPanel panel(4);
  // The table is applied first and the virtual Layout called second. In the other order the log
  // would show the left edge from before the move instead of 11.
  panel.RelayoutWithButtons(0, table);
  EXPECT_EQ(panel.m_iLeft, 11);
  EXPECT_EQ(panel.m_iBottom, 32);
  // Layout runs once, moving only, after the window took its new place.
  EXPECT_EQ(panel.m_calls, "layout1@11 ");
}

// A button that writes its name when the mouse moves, and may empty a slot
// of its window's table as a callback that closes a box would.
class NamedButton : public BCButton {
 public:
  NamedButton(std::string* log, char name) : m_pLog(log), m_cName(name) {}
  int OnMouseMove(int, int) override {
    *m_pLog += m_cName;
    // Only the slot is cleared; the button it pointed to is not deleted and still needs an owner.
    if (m_pEmpty) *m_pEmpty = nullptr;
    return 1;
  }
  std::string* m_pLog;
  char m_cName;
  // Address of the slot to clear, or null for a button that only logs.
  BCButton** m_pEmpty = nullptr;
};

class EveryButtonPanel : public BCPanel {
 public:
  using BCPanel::ToEveryButton;
};

// The buttons go into slots 0, 5, 3 and the last, so creation order differs from slot order. Had
// the loop copied the slots before starting, "b" would appear in the log as well.
TEST(PanelTest, ToEveryButtonGoesInSlotOrderAndReadsEachSlotInItsTurn) {
  std::string log;
  EveryButtonPanel panel;
  auto* first = new NamedButton(&log, 'a');
  auto* emptied = new NamedButton(&log, 'b');
  panel.m_apButtons[0] = first;
  panel.m_apButtons[5] = emptied;
  panel.m_apButtons[3] = new NamedButton(&log, 'c');
  panel.m_apButtons[PANEL_BUTTON_COUNT - 1] = new NamedButton(&log, 'd');
  first->m_pEmpty = &panel.m_apButtons[5];
  // Calling through the base's member pointer still reaches NamedButton's override, because
  // OnMouseMove is virtual.
  panel.ToEveryButton(&BCButton::OnMouseMove, 1, 2);
  // Slot 5 was emptied by slot 0's call before its turn; the last slot has its turn.
  EXPECT_EQ(log, "acd");
  // Its slot is null now, so the window can no longer reach this button and the test frees it.
  delete emptied;
}

// Cells are 26 pixels apart. Columns start 5 pixels from the left, so 31 opens column 1 and the
// eighth ends before 5 + 8 * 26 = 213. Rows start 4 pixels from the top, so 30 opens row 1 and the
// third ends before 4 + 3 * 26 = 82. Each axis is worked out separately: a miss gives -1 on that
// axis only, and the result is 1 only when both hit.
TEST(PanelTest, BagCellBoundaries) {
  g_rcBagGrid = LayoutRect{600, 300, 831, 400};
  struct Case {
    int dx, dy, column, row, result;
  } cases[] = {
      {4, 10, -1, 0, 0},  {5, 10, 0, 0, 1},    {30, 10, 0, 0, 1},  {31, 10, 1, 0, 1},
      {212, 10, 7, 0, 1}, {213, 10, -1, 0, 0}, {10, 3, 0, -1, 0},  {10, 4, 0, 0, 1},
      {10, 30, 0, 1, 1},  {10, 81, 0, 2, 1},   {10, 82, 0, -1, 0}, {213, 82, -1, -1, 0},
  };
  BCPanel panel;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "left + " << c.dx << ", top + " << c.dy);
    // Starting at 99 shows that both outputs are written even when the result is 0.
    int column = 99, row = 99;
    EXPECT_EQ(panel.GetBagCellAt(600 + c.dx, 300 + c.dy, &column, &row), c.result);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
  // The grid test uses the whole rectangle with its edges included. It is wider than the cells:
  // 831 is 231 pixels from the left, inside the grid but past the last column.
  EXPECT_EQ(panel.IsInBagGrid(831, 400), 1);
  EXPECT_EQ(panel.IsInBagGrid(832, 400), 0);
  EXPECT_EQ(panel.IsInBagGrid(600, 299), 0);
}

// A button that counts its destruction.
int g_iButtonsDestroyed = 0;
class CountedButton : public BCButton {
 public:
  // Deleting through a BCButton pointer reaches this destructor because the base's is virtual. The
  // counter only goes up, so a test sets it to 0 before counting.
  ~CountedButton() override { ++g_iButtonsDestroyed; }
};

class PanelPictureTest : public UiDeviceTest {
 protected:
  // As a fixture member the row outlives the windows made in a test body, which keep pointing to
  // it. Each test starts with a fresh copy.
  PanelDef m_def = Row(3, 100, 50, 200, 150);
};

TEST_F(PanelPictureTest, PicturesLoadFromTheirNamesAndDrawAtTheirPlaces) {
  WriteSolidTga("img/a.tga", 32, 16, 0xFF112233u);
  WriteSolidTga("img/b.tga", 8, 8, 0xFF445566u);
  WriteSolidTga("img/c.tga", 4, 4, 0xFF778899u);
  m_def.pszImage[0] = ".\\img\\a.tga";
  m_def.pszImage[1] = ".\\img\\b.tga";
  m_def.pszImage[2] = ".\\img\\c.tga";
  m_def.imageOffset[1] = {400, 500};
  m_def.imageOffset[2] = {7, 9};
  BCPanel panel;
  ASSERT_EQ(panel.Init(&m_def, 0), 1);
  ASSERT_NE(panel.m_apImages[2], nullptr);
  EXPECT_EQ(panel.m_apImages[0]->m_iWidth, 32);
  // Clears what was recorded so far, so the empty list below speaks only for the hidden window's
  // Draw.
  ClearRecord();
  panel.Draw();
  EXPECT_TRUE(Device()->Draws().empty());  // hidden
  panel.m_bVisible = 1;
  panel.Draw();
  // The base takes the offsets as screen positions.
  const struct {
    int slot;
    float x, y;
  } want[] = {{0, 100, 50}, {1, 400, 500}, {2, 7, 9}};
  for (const auto& w : want) {
    SCOPED_TRACE(w.slot);
    auto quads = QuadsOf(panel.m_apImages[w.slot], 0);
    ASSERT_EQ(quads.size(), 1u);
    // Quads are placed half a pixel up and to the left, so a picture at x 100 starts at 99.5.
    EXPECT_FLOAT_EQ(quads[0].x0, w.x - 0.5f);
    EXPECT_FLOAT_EQ(quads[0].y0, w.y - 0.5f);
  }
}

// The hit area comes from the picture's size, not the row's 200 by 150. Across it runs from 4 + 6
// = 10 through 41, which is 32 pixels; down it runs from 50 + 2 = 52 through 59, which is 8.
// Unlike the window's own rectangle, it has no extra pixel at the far edges.
TEST_F(PanelPictureTest, HitTestCoversEachPictureAtItsOffsetFromTheCorner) {
  WriteSolidTga("img/a.tga", 32, 8, 0xFF112233u);
  m_def.x = 4;
  m_def.pszImage[0] = "img/a.tga";
  m_def.imageOffset[0] = {6, 2};  // left + offset = 10
  BCPanel panel;
  ASSERT_EQ(panel.Init(&m_def, 0), 1);
  EXPECT_EQ(panel.HitTest(41, 52), 0);  // hidden: nothing hits
  panel.m_bVisible = 1;
  EXPECT_EQ(panel.HitTest(41, 52), 1);
  EXPECT_EQ(panel.HitTest(42, 52), 0);
  EXPECT_EQ(panel.HitTest(10, 52), 1);
  EXPECT_EQ(panel.HitTest(9, 52), 0);
  EXPECT_EQ(panel.HitTest(20, 59), 1);
  EXPECT_EQ(panel.HitTest(20, 60), 0);
  EXPECT_EQ(panel.HitTest(20, 51), 0);
}

TEST_F(PanelPictureTest, AMissingPictureFailsInitAndKeepsTheWindow) {
  WriteSolidTga("img/a.tga", 8, 8, 0xFF112233u);
  m_def.pszImage[0] = "img/a.tga";
  m_def.pszImage[1] = "img/missing.tga";
  BCPanel panel;
  // A result of 0 does not mean an empty window: the layout is done and the pictures that did load
  // stay in their slots.
  EXPECT_EQ(panel.Init(&m_def, 0), 0);
  EXPECT_EQ(panel.m_iLeft, 100);  // laid out all the same
  ASSERT_NE(panel.m_apImages[0], nullptr);
  EXPECT_NE(panel.m_apImages[0]->GetFrameTexture(0), nullptr);
}

// The loader's answers by name.
uint8_t* TestLoader(const char* name, uint32_t* size) {
  std::string bytes;
  if (std::strcmp(name, "none") == 0) return nullptr;
  if (std::strcmp(name, "good") == 0)
    bytes = WriteTga(4, 2, std::vector<uint32_t>(8, 0xFF00FF00u));
  else
    bytes = "these bytes are no picture";
  // The bytes are copied to the heap because the local string is gone once the function returns.
  auto* out = new uint8_t[bytes.size()];
  std::memcpy(out, bytes.data(), bytes.size());
  *size = uint32_t(bytes.size());
  return out;
}

// A null answer from the loader counts as success and leaves an image without a texture in the
// slot. Undecodable bytes fail Init in either slot, and a good picture after them does not turn
// the result back to 1.
TEST_F(PanelPictureTest, ALoaderWithoutDataIsNoFailureButBytesThatAreNoPictureAre) {
  struct Case {
    const char* first;
    const char* second;
    int result;
  } cases[] = {{"none", "good", 1}, {"good", "garbage", 0}, {"garbage", "good", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    m_def.pszImage[0] = c.first;
    m_def.pszImage[1] = c.second;
    BCPanel panel;
    // Must come before Init, which is where the pictures are loaded.
    panel.SetImageLoader(&TestLoader);
    EXPECT_EQ(panel.Init(&m_def, 0), c.result);
    if (c.result) {
      // The first slot keeps an empty picture; the second decoded.
      ASSERT_NE(panel.m_apImages[0], nullptr);
      EXPECT_EQ(panel.m_apImages[0]->GetFrameTexture(0), nullptr);
      ASSERT_NE(panel.m_apImages[1], nullptr);
      EXPECT_EQ(panel.m_apImages[1]->m_iWidth, 4);
    }
  }
}

TEST_F(PanelPictureTest, ThePrefixIsJoinedAndAJoinedPathPast255BytesFailsWithItsLine) {
  WriteSolidTga("img/inter/help/page.tga", 8, 8, 0xFF112233u);
  m_def.pszImage[0] = "page.tga";
  BCPanel panel;
  // The prefix ends in its own separator, as it is put directly before the name.
  panel.SetImagePathPrefix(".\\img\\inter\\help\\");
  ASSERT_EQ(panel.Init(&m_def, 0), 1);
  EXPECT_EQ(panel.m_apImages[0]->m_iWidth, 8);

  // 255 bytes still load (the file exists under that name), 256 do not.
  const std::string folder = std::string(".\\") + std::string(240, 'd') + "\\";
  // The folder takes 2 + 240 + 1 = 243 bytes, so the names are 12 and 13 bytes long and the joined
  // paths 255 and 256. The fitting length goes first, so its search of the log cannot find the
  // longer one's line.
  for (int nameLength : {255 - int(folder.size()), 256 - int(folder.size())}) {
    SCOPED_TRACE(nameLength);
    std::string name = std::string(size_t(nameLength) - 4, 'n') + ".tga";
    WriteSolidTga(std::string(240, 'd') + "/" + name, 4, 4, 0xFF112233u);
    PanelDef def = m_def;
    def.pszImage[0] = name.c_str();
    BCPanel other;
    other.SetImagePathPrefix(folder.c_str());
    const bool fits = folder.size() + name.size() <= 255;
    EXPECT_EQ(other.Init(&def, 0), fits ? 1 : 0);
    const std::string log = ErrorLog();
    EXPECT_EQ(log.find("BCPanel::LoadImages Too Long Path[") != std::string::npos, !fits);
  }
}

// The not-owned flag decides what Release does with a picture. Slot 0 is owned, so it is freed and
// set to null; slot 1 is flagged, so both the picture and the pointer stay. Buttons have no such
// flag and are all deleted. Emptying their slots is what makes a second Release harmless.
TEST_F(PanelPictureTest, ReleaseFreesOwnedPicturesAndButtonsOnceAndSparesSharedOnes) {
  WriteSolidTga("img/a.tga", 8, 8, 0xFF112233u);
  m_def.pszImage[0] = "img/a.tga";
  BCPanel panel;
  ASSERT_EQ(panel.Init(&m_def, 0), 1);
  BCImage shared;
  ASSERT_EQ(shared.Load("img/a.tga", GFX_POOL_MANAGED), 1);
  panel.m_apImages[1] = &shared;
  panel.m_abImageNotOwned[1] = 1;
  g_iButtonsDestroyed = 0;
  panel.m_apButtons[0] = new CountedButton;
  panel.m_apButtons[102] = new CountedButton;
  panel.Release();
  EXPECT_EQ(g_iButtonsDestroyed, 2);
  EXPECT_EQ(panel.m_apImages[0], nullptr);
  EXPECT_EQ(panel.m_apImages[1], &shared);  // the skin picture survives
  EXPECT_NE(shared.GetFrameTexture(0), nullptr);
  for (BCButton* b : panel.m_apButtons) EXPECT_EQ(b, nullptr);
  panel.Release();  // nothing left to do
  EXPECT_EQ(g_iButtonsDestroyed, 2);
  EXPECT_EQ(panel.m_apImages[1], &shared);
  // The shared picture was declared after the window and so is destroyed before it. Clearing the
  // slot keeps the window from holding a dead pointer.
  panel.m_apImages[1] = nullptr;
}

TEST_F(PanelPictureTest, InitAgainLetsGoOfASharedPictureWithoutFreeingIt) {
  BCImage shared;
  BCPanel panel;
  panel.m_apImages[0] = &shared;
  panel.m_abImageNotOwned[0] = 1;
  ASSERT_EQ(panel.Init(&m_def, 0), 1);
  EXPECT_EQ(panel.m_apImages[0], nullptr);
  // The flag has to be cleared along with the slot. If it stayed set, a picture loaded there later
  // would count as shared and Release would not free it.
  EXPECT_EQ(panel.m_abImageNotOwned[0], 0);
}

}  // namespace

namespace {
// The protected steps the trading windows share, opened for the test.
class FramePanel : public BCPanel {
 public:
  using BCPanel::DrawPicturesBlended;
  using BCPanel::MoveWithButtons;
};

// Here the offsets are added to the window's corner, unlike in Draw: 100 + 3 and 50 + 4 give 103,
// 54. The empty slot 1 is skipped, so slot 2 is the second draw. The window was never made
// visible, so this step draws without checking that.
TEST_F(PanelPictureTest, TheFramePicturesDrawBlendedAtTheCornerPlusTheirOffsets) {
  WriteSolidTga("img/a.tga", 32, 16, 0xFF112233u);
  WriteSolidTga("img/c.tga", 4, 4, 0xFF778899u);
  m_def.pszImage[0] = ".\\img\\a.tga";
  m_def.pszImage[2] = ".\\img\\c.tga";  // slot 1 has no picture
  m_def.imageOffset[0] = {3, 4};
  m_def.imageOffset[2] = {7, 9};
  FramePanel panel;
  ASSERT_EQ(panel.Init(&m_def, 0), 1);
  ASSERT_EQ(panel.m_apImages[1], nullptr);
  // A flag set beforehand shows that the step puts back each picture's earlier flags instead of
  // clearing them to 0.
  panel.m_apImages[2]->m_dwDrawFlags = IMAGE_DRAW_MODULATE;
  ClearRecord();
  panel.DrawPicturesBlended();
  ASSERT_EQ(Device()->Draws().size(), 2u);
  const struct {
    int slot;
    size_t draw;
    float x, y;
  } want[] = {{0, 0, 103, 54}, {2, 1, 107, 59}};
  for (const auto& w : want) {
    SCOPED_TRACE(w.slot);
    auto quads = QuadsOf(panel.m_apImages[w.slot], 0);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].x0, w.x - 0.5f);
    EXPECT_FLOAT_EQ(quads[0].y0, w.y - 0.5f);
    EXPECT_NE(Device()->Draws()[w.draw].renderStates[GFX_RS_ALPHABLENDENABLE], 0u);
  }
  EXPECT_EQ(panel.m_apImages[0]->m_dwDrawFlags, 0u);
  EXPECT_EQ(panel.m_apImages[2]->m_dwDrawFlags, IMAGE_DRAW_MODULATE) << "the owner's flag stays";
}

// The same step is added to all four sides, so sizes are kept: the window stays 100 by 200. Button
// positions are not clamped, as the one in slot 0 goes from 0 to -3.
TEST_F(PanelPictureTest, ADragStepMovesTheRectangleAndEveryButton) {
  FramePanel panel;
  panel.m_iLeft = 10, panel.m_iTop = 20, panel.m_iRight = 110, panel.m_iBottom = 220;
  panel.m_apButtons[0] = new BCButton;
  panel.m_apButtons[102] = new BCButton;
  panel.m_apButtons[102]->m_iLeft = 50, panel.m_apButtons[102]->m_iTop = 60;
  panel.m_apButtons[102]->m_iRight = 70, panel.m_apButtons[102]->m_iBottom = 80;
  panel.MoveWithButtons(5, -3);
  EXPECT_EQ(panel.m_iLeft, 15);
  EXPECT_EQ(panel.m_iTop, 17);
  EXPECT_EQ(panel.m_iRight, 115);
  EXPECT_EQ(panel.m_iBottom, 217);
  EXPECT_EQ(panel.m_apButtons[0]->m_iLeft, 5);
  EXPECT_EQ(panel.m_apButtons[0]->m_iTop, -3);
  EXPECT_EQ(panel.m_apButtons[102]->m_iLeft, 55);
  EXPECT_EQ(panel.m_apButtons[102]->m_iTop, 57);
  EXPECT_EQ(panel.m_apButtons[102]->m_iRight, 75);
  EXPECT_EQ(panel.m_apButtons[102]->m_iBottom, 77);
  panel.Release();
}
}  // namespace

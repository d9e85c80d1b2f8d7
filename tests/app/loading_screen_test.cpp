/*
 * Draws the loading screen on a recording device and checks the quads that come out: their
 * position, texture cut and blending, and which of them are missing. The fixture writes one-colour
 * pictures into a temporary directory, LoadLoadingScreen turns them into global picture objects,
 * and a draw is then traced back to its picture by comparing textures. A second fixture draws
 * through OpenGL and reads the bar back from a saved screenshot. Progress, edition number and
 * pictures are all globals, so a test sets them first, clears the record and then draws.
 */
#include "app/loading_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/loading_progress.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "engine/image/screen_vertex.h"
#include "engine/text/dx_font.h"
#include "engine/text/text_sprite.h"
#include "engine/text/ui_fonts.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/window/message_queue.h"
#include "support/error_logs.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/start_up_release.h"
#include "support/temp_dir.h"

namespace {

constexpr int kW = 1024, kH = 768;

// Gives the bytes of a TGA file in one colour. The start picture's .dds file is filled with them
// too, so the tests rely on the loader accepting TGA data under that name.
std::string Solid(int w, int h, uint32_t argb) {
  return WriteTga(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), argb));
}

// Builds the graphics set-up on a device that stores the vertices of each draw, and takes it down
// again after each test.
class LoadingScreenTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // SDL's dummy video driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    g_iNationCode = 0;
    // The factory has to be in place before the Direct3D object is created, because Device() casts
    // the resulting device without a check.
    GfxSetApiFactory(&MakeQuadRecordingApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(kW, kH, kW, kH, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    g_iScreenWidth = kW;
    g_iScreenHeight = kH;
  }
  void TearDown() override {
    FreeLoadingScreenPictures();  // while the device still exists
    // The version test is the one that creates font 14; for the others this deletes null, which
    // does nothing.
    delete g_pDxFonts[14];
    g_pDxFonts[14] = nullptr;
    ReleaseTextSprite();
    if (g_pD3DDevice) {
      // Textures and the vertex stream are unbound before the buffers and the device are released,
      // so that nothing released is still bound.
      for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) GfxSetTexture(s, nullptr, 1);
      g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    }
    GfxReleaseSharedQuadBuffers();
    // The device goes before the Direct3D object, the reverse of the order in SetUp.
    GfxSafeRelease(g_pD3DDevice);
    GfxSafeRelease(g_pDirect3D);
    TempDirTest::TearDown();
  }

  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  // Empties the vertex lists together with the draw record. QuadsOf pairs draw i with vertex list
  // i, so the two must start from zero at the same moment.
  void ClearRecord() {
    Device()->ClearRecord();
    Device()->m_vertices.clear();
  }

  // Every picture of the loader: the screen's own at the sample sizes (a
  // 400-pixel bar), the shared ones small.
  void WriteScreenPictures() {
    // The list holds paths such as .\img\inter\help\h_begin10_title2.tga. Turning the separators
    // round and dropping the first two characters gives img/inter/help/h_begin10_title2.tga, a
    // path below the temporary directory.
    for (std::string path : ListLoadingScreenFiles()) {
      for (char& c : path)
        if (c == '\\') c = '/';
      WriteFile(path.substr(2), Solid(8, 8, 0xFF336699u));
    }
    // These writes come after the loop so that their sizes win for a path that is in the list as
    // well.
    WriteFile("img/loading/start1024_1.dds", Solid(64, 48, 0xFF2040A0u));
    // At 400 pixels wide, one percent of progress is exactly four pixels, which keeps the expected
    // widths whole.
    WriteFile("img/loading/loadingbar0.tga", Solid(400, 16, 0xFF404040u));
    WriteFile("img/loading/loadingbar1.tga", Solid(400, 16, 0xFF40E040u));
    WriteFile("img/loading/game_grade.tga", Solid(89, 103, 0xFFE0E0E0u));
    WriteFile("img/loading/game_grade1.tga", Solid(300, 40, 0xFFE0E000u));
    WriteFile("img/loading/game_grade2.tga", Solid(89, 103, 0xFFE000E0u));
  }

  // The quads drawn with a picture's texture, in draw order.
  std::vector<RecordedQuad> QuadsOf(const BCImage* picture) {
    std::vector<RecordedQuad> out;
    GfxTexture* t = picture ? picture->GetFrameTexture(0) : nullptr;
    // A picture without a texture must leave here: its null would otherwise match draws made with
    // no texture on stage 0.
    if (!t) return out;
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
    return out;
  }
};

TEST_F(LoadingScreenTest, TheFillShowsTheProgressShareOfTheBar) {
  WriteScreenPictures();
  LoadLoadingScreen();
  ASSERT_EQ(g_pLoadingBarFill->m_iWidth, 400);
  // The bar is centred, with its top 85 pixels above the lower screen edge. The half pixel is the
  // Direct3D 9 shift that lines texels up with pixels, so x is 312 - 0.5 = 311.5 and y is 683 -
  // 0.5 = 682.5.
  const float x = (kW - 400) * 0.5f - 0.5f, y = kH - 85 - 0.5f;
  struct Row {
    int progress;
    float width;
  };
  // Progress goes down as well as up between rows, so a fill that kept an earlier width would be
  // noticed. At 33 the fill is 132 pixels wide and ends at 311.5 + 132 = 443.5.
  for (Row row : {Row{50, 200}, Row{0, 0}, Row{33, 132}, Row{100, 400}}) {
    SCOPED_TRACE(row.progress);
    g_iLoadingProgress = row.progress;
    ClearRecord();
    DrawLoadingScreen();
    std::vector<RecordedQuad> fill = QuadsOf(g_pLoadingBarFill);
    // This holds for progress 0 too: the fill is then still drawn, as a quad of no width.
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_FLOAT_EQ(fill[0].x0, x);
    EXPECT_FLOAT_EQ(fill[0].x1, x + row.width);
    EXPECT_FLOAT_EQ(fill[0].y0, y);
    EXPECT_FLOAT_EQ(fill[0].y1, y + 16);
    // The texture is cut at the same share of the picture's extent.
    EXPECT_FLOAT_EQ(fill[0].u0, 0.0f);
    // m_fUScale is the part of the texture that the picture takes up. Were the 400 pixels held in
    // a texture 512 wide, it would be 0.78125, and progress 50 would cut at 0.390625, not at 0.5.
    EXPECT_FLOAT_EQ(fill[0].u1, g_pLoadingBarFill->m_fUScale * float(row.progress) / 100.0f);
    // The height is not cut, whatever the progress.
    EXPECT_FLOAT_EQ(fill[0].v1, g_pLoadingBarFill->m_fVScale);
    // The background bar is whole, under the fill.
    std::vector<RecordedQuad> back = QuadsOf(g_pLoadingBarBack);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FLOAT_EQ(back[0].x0, x);
    EXPECT_FLOAT_EQ(back[0].x1, x + 400);
  }
  // The start picture covers the screen with its used extent.
  std::vector<RecordedQuad> start = QuadsOf(g_pLoadingImage);
  // The record still holds the frame of the last row, the one at progress 100.
  ASSERT_EQ(start.size(), 1u);
  EXPECT_FLOAT_EQ(start[0].x0, -0.5f);
  EXPECT_FLOAT_EQ(start[0].y0, -0.5f);
  // The file is 64 by 48, so these edges show that it is stretched to the screen and not drawn at
  // its own size.
  EXPECT_FLOAT_EQ(start[0].x1, kW - 0.5f);
  EXPECT_FLOAT_EQ(start[0].y1, kH - 0.5f);
  EXPECT_FLOAT_EQ(start[0].u1, g_pLoadingImage->m_fUScale);
  EXPECT_EQ(Device()->Counts().beginScene, Device()->Counts().endScene);
  EXPECT_GE(Device()->Counts().present, 1u);
  // An empty log also shows that WriteScreenPictures covers the files the loader asks for; a new
  // picture has to be added to one of its two parts.
  EXPECT_EQ(JoinedErrorLogs(), "");
}

TEST_F(LoadingScreenTest, GradePicturesSitAtTheirCornersBlended) {
  WriteScreenPictures();
  LoadLoadingScreen();
  ClearRecord();
  DrawLoadingScreen();
  struct Row {
    BCImage* picture;
    float x, y;
  };
  // Picture 0 is 89 wide and starts at 917, which leaves 18 pixels on the right, the same as above
  // it. Picture 2 stands another 107 to the left, at 810. Picture 1 is centred at 362, and its
  // lower edge is 90 above the bottom, so its y is 638.
  for (Row row : {Row{g_pGradeImages[0], kW - 107, 18}, Row{g_pGradeImages[1], (kW - 300) / 2, kH - 40 - 90},
                  Row{g_pGradeImages[2], kW - 214, 18}}) {
    std::vector<RecordedQuad> q = QuadsOf(row.picture);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].x0, row.x - 0.5f);
    EXPECT_FLOAT_EQ(q[0].y0, row.y - 0.5f);
    EXPECT_NE(row.picture->m_dwDrawFlags & IMAGE_DRAW_ALPHA_BLEND, 0u);
  }
  // Every picture of the screen is drawn blended.
  for (const auto& d : Device()->Draws()) EXPECT_EQ(d.renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
}

TEST_F(LoadingScreenTest, WithoutTheBarOnlyTheBarIsLeftOut) {
  WriteScreenPictures();
  LoadLoadingScreen();
  // Well above zero, so that a missing fill cannot be put down to a share of nothing.
  g_iLoadingProgress = 50;
  ClearRecord();
  DrawLoadingScreenNoBar();
  EXPECT_TRUE(QuadsOf(g_pLoadingBarBack).empty());
  EXPECT_TRUE(QuadsOf(g_pLoadingBarFill).empty());
  EXPECT_EQ(QuadsOf(g_pLoadingImage).size(), 1u);
  EXPECT_EQ(QuadsOf(g_pGradeImages[0]).size(), 1u);
  // The fill carries its blend flag although this frame left it out.
  EXPECT_NE(g_pLoadingBarFill->m_dwDrawFlags & IMAGE_DRAW_ALPHA_BLEND, 0u);
  EXPECT_EQ(Device()->Counts().present, 1u);
}

TEST_F(LoadingScreenTest, AMissingPictureIsLoggedAndTheBarStillDrawn) {
  WriteScreenPictures();
  // The files are removed after the whole set was written, so these two are the difference from a
  // complete load.
  ASSERT_EQ(std::remove((m_dir + "/img/loading/start1024_1.dds").c_str()), 0);
  ASSERT_EQ(std::remove((m_dir + "/img/loading/game_grade1.tga").c_str()), 0);
  LoadLoadingScreen();
  std::string log = JoinedErrorLogs();
  EXPECT_NE(log.find("Cannot Load[.\\img\\loading\\start1024_1.dds]"), std::string::npos) << log;
  EXPECT_NE(log.find("Cannot Load[.\\img\\loading\\game_grade1.tga]"), std::string::npos) << log;
  // The failed start picture stays, empty: the screen is still drawn.
  ASSERT_NE(g_pLoadingImage, nullptr);
  EXPECT_EQ(g_pLoadingImage->GetFrameTexture(0), nullptr);
  g_iLoadingProgress = 50;
  ClearRecord();
  DrawLoadingScreen();
  std::vector<RecordedQuad> fill = QuadsOf(g_pLoadingBarFill);
  ASSERT_EQ(fill.size(), 1u);
  // Half of 400, the same width as with all pictures present.
  EXPECT_FLOAT_EQ(fill[0].x1 - fill[0].x0, 200.0f);
  EXPECT_EQ(QuadsOf(g_pLoadingBarBack).size(), 1u);
  EXPECT_EQ(QuadsOf(g_pGradeImages[0]).size(), 1u);
  // Bar back and fill, grade pictures 0 and 2: nothing for the two missing.
  EXPECT_EQ(Device()->Draws().size(), 4u);
  EXPECT_EQ(Device()->Counts().present, 1u);
}

TEST_F(LoadingScreenTest, TheSharedPicturesOfTheEditionAreLoadedOrLeftNull) {
  WriteScreenPictures();
  ASSERT_EQ(std::remove((m_dir + "/img/inter/inv/iven2.tga").c_str()), 0);
  ASSERT_EQ(std::remove((m_dir + "/img/inter/inv/n_iven2.tga").c_str()), 0);
  LoadLoadingScreen();
  ASSERT_NE(g_pBagGridImage, nullptr);
  EXPECT_NE(g_pBagGridImage->GetFrameTexture(0), nullptr);
  EXPECT_NE(g_pTipImage, nullptr);
  // These pointers are null, whereas a start picture that failed to load stays as an empty object.
  // Code that uses them has to test for null first.
  EXPECT_EQ(g_pPanelSkinFrame, nullptr);
  EXPECT_EQ(g_pPanelSkinCashFrames[3], nullptr);
  EXPECT_NE(g_pPanelSkinCashFrames[2], nullptr);
  EXPECT_NE(JoinedErrorLogs().find("Cannot Load[.\\img\\inter\\inv\\n_iven2.tga]"), std::string::npos);

  // Edition 1 shows no grade pictures and loads none.
  g_iNationCode = 1;
  // The list is worked out from g_iNationCode at the moment of the call, so switching the edition
  // here needs no new load.
  std::vector<std::string> files = ListLoadingScreenFiles();
  for (const std::string& f : files) EXPECT_EQ(f.find("game_grade"), std::string::npos) << f;
  EXPECT_EQ(std::count(files.begin(), files.end(), ".\\img\\invimg\\bi_nplay.tga"), 0);
  g_iNationCode = 4;
  files = ListLoadingScreenFiles();
  EXPECT_EQ(files.back(), ".\\img\\inter\\help\\h_begin10_title2.tga");
}

TEST_F(LoadingScreenTest, TheVersionIsDrawnRightAlignedNearTheBottom) {
  WriteScreenPictures();
  LoadLoadingScreen();
  // SetUp makes neither the text sprite nor the font, but TearDown releases both.
  ASSERT_EQ(CreateTextSprite(g_pD3DDevice), 1);
  g_pDxFonts[14] = new BCDxFont();
  ASSERT_EQ(g_pDxFonts[14]->Create(12, 700, "Malgun Gothic", 1), 1);
  const char* version = "1.2.345";
  // The global keeps pointing at a string literal, which stays valid after the test has ended.
  g_pszClientVersion = version;
  PlatTextSize extent;
  ASSERT_EQ(g_pDxFonts[14]->GetTextExtent(version, &extent), 1);
  ASSERT_GT(extent.cx, 10);

  // The same text drawn at the origin, as a reference.
  ClearRecord();
  // Glyph positions depend on the font, so the expected vertices are taken from a real draw and
  // not written down as numbers.
  g_pDxFonts[14]->DrawText(0, 0, 0xFF00FF00u, version, 0);
  ASSERT_EQ(Device()->m_vertices.size(), 1u);
  std::vector<ScreenVertex> reference = Device()->m_vertices[0];

  ClearRecord();
  DrawLoadingScreen();
  // Points into the device's own record, so nothing may be drawn or cleared until the comparison
  // below is done.
  const std::vector<ScreenVertex>* text = nullptr;
  // The version is recognised by the green of its first vertex, a colour that none of the written
  // pictures' files has to match because vertex colours are compared, not texels.
  for (size_t i = 0; i < Device()->Draws().size(); ++i)
    if (!Device()->m_vertices[i].empty() && Device()->m_vertices[i][0].color == 0xFF00FF00u)
      text = &Device()->m_vertices[i];
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->size(), reference.size());
  // The text ends 4 pixels short of the right edge. A version 50 pixels wide would start at 1024 -
  // 50 - 4 = 970 and end at 1020, with its top at 748.
  const float dx = float(kW - extent.cx - 4), dy = float(kH - 20);
  for (size_t i = 0; i < reference.size(); ++i) {
    EXPECT_FLOAT_EQ((*text)[i].x, reference[i].x + dx);
    EXPECT_FLOAT_EQ((*text)[i].y, reference[i].y + dy);
  }
}

TEST_F(LoadingScreenTest, TheDrainKeepsAQuitForTheNextPump) {
  WriteScreenPictures();
  LoadLoadingScreen();
  // Drops whatever setting up and loading may have queued, so that the final count covers the
  // posted messages alone.
  PlatClearMessageQueue();
  // Ordinary messages are posted on both sides of the quit. A drain that stopped at the quit would
  // leave the button message behind, and the second peek would find it.
  PlatPostMessage(nullptr, WM_MOUSEMOVE, 0, 0);
  PlatPostQuitMessage(0);
  PlatPostMessage(nullptr, WM_LBUTTONDOWN, 0, 0);
  DrawLoadingScreen();
  // The other messages were handled; the quit waits, alone, for start-up's
  // pump after this step.
  PlatMsg msg;
  ASSERT_EQ(PlatPeekMessage(&msg, PM_REMOVE), 1);
  EXPECT_EQ(msg.message, uint32_t(WM_QUIT));
  EXPECT_EQ(PlatPeekMessage(&msg, PM_REMOVE), 0);
}

TEST_F(LoadingScreenTest, ResetStartsAtZeroAndNothingIsDrawnBeforeTheLoad) {
  WriteScreenPictures();
  ClearRecord();
  DrawLoadingScreen();  // no start picture object yet
  EXPECT_EQ(Device()->Counts().present, 0u);
  EXPECT_TRUE(Device()->Draws().empty());
  g_iLoadingProgress = 70;
  // One call does the whole start: it sets the progress to zero, makes the pictures and presents a
  // frame, with no separate draw call from the test.
  ResetLoadingScreen();
  EXPECT_EQ(g_iLoadingProgress, 0);
  ASSERT_NE(g_pLoadingImage, nullptr);
  std::vector<RecordedQuad> fill = QuadsOf(g_pLoadingBarFill);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_FLOAT_EQ(fill[0].x1, fill[0].x0);
  // The record was not cleared after the first draw, so this count of one covers both calls.
  EXPECT_EQ(Device()->Counts().present, 1u);
  EXPECT_EQ(AlwaysTrue(0), 1);
}

// ---- OpenGL: the bar as pixels in the client's screenshot.

// A 24-bit bottom-up BMP as the screenshot writes it, as ARGB rows top
// first.
bool ReadBmp(const std::string& path, int* w, int* h, std::vector<uint32_t>* px) {
  // Width and height may already be written when the function returns false, because the length of
  // the pixel data can be checked only once they are known.
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The two BMP headers take 14 + 40 = 54 bytes, and byte 28 is the low byte of the bit depth. The
  // size test stands first so that the fixed header reads after it stay inside the buffer.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24) return false;
  // Header fields are little-endian; putting them together byte by byte works for any byte order
  // and alignment of the host.
  auto u32 = [&](size_t o) {
    return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24;
  };
  uint32_t offset = u32(10);
  *w = int(u32(18));
  *h = int(u32(22));
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16,
  // while 320 pixels fill 960 exactly.
  size_t row = (size_t(*w) * 3 + 3) & ~size_t(3);
  if (b.size() < offset + row * size_t(*h)) return false;
  px->assign(size_t(*w) * size_t(*h), 0);
  for (int y = 0; y < *h; ++y)
    for (int x = 0; x < *w; ++x) {
      // The file stores the lowest row first and each pixel as blue, green, red. The top byte of
      // the result stays 0, so colours are compared as 0x0000FF, without an alpha part.
      const uint8_t* p = &b[offset + row * size_t(*h - 1 - y) + size_t(x) * 3];
      (*px)[size_t(y) * size_t(*w) + size_t(x)] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
  return true;
}

// Repeats the bar check on a device that really rasterises, which the recorded quads cannot show.
class LoadingScreenGLTest : public GlEngineDeviceTest {
 protected:
  void TearDown() override {
    FreeLoadingScreenPictures();  // while the device still exists
    g_iNationCode = 0;
    GlEngineDeviceTest::TearDown();
  }
};

TEST_F(LoadingScreenGLTest, HalfTheBarIsFilledAtProgressFifty) {
  constexpr int w = 320, h = 240;
  StartDevice(w, h);
  // Without a started device there are no pixels to read, and the test ends here without a
  // failure.
  if (!Started()) return;
  WriteFile("img/loading/start1024_1.dds", Solid(32, 32, 0xFF0000FFu));
  WriteFile("img/loading/loadingbar0.tga", Solid(200, 10, 0xFF808080u));
  WriteFile("img/loading/loadingbar1.tga", Solid(200, 10, 0xFF00FF00u));
  g_iNationCode = 1;  // no grade pictures over the picture
  LoadLoadingScreen();
  g_iLoadingProgress = 50;
  DrawLoadingScreen();
  ASSERT_EQ(GfxSaveScreenshot("shot.bmp"), 1);
  int sw = 0, sh = 0;
  std::vector<uint32_t> px;
  ASSERT_TRUE(ReadBmp(m_dir + "/shot.bmp", &sw, &sh, &px));
  ASSERT_EQ(sw, w);
  ASSERT_EQ(sh, h);
  auto at = [&](int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; };
  // The bar begins at x 60 and y 155. At progress 50 the fill covers columns 60 to 159, and the
  // grey background shows from 160 to 259.
  const int x0 = (w - 200) / 2, y0 = h - 85;
  EXPECT_EQ(at(5, 5), 0x0000FFu);  // the start picture, stretched
  EXPECT_EQ(at(w - 5, 20), 0x0000FFu);
  int green = 0, grey = 0;
  for (int x = x0; x < x0 + 200; ++x) {
    uint32_t c = at(x, y0 + 5);
    if (x < x0 + 100)
      green += c == 0x00FF00u;
    else
      grey += c == 0x808080u;
  }
  // Each half must have its full 100 columns in the exact colour, so a bar that is one pixel off
  // or blurred at an edge fails.
  EXPECT_EQ(green, 100);
  EXPECT_EQ(grey, 100);
  // The pixels just left of, above and below the bar still belong to the start picture, which pins
  // its edges.
  EXPECT_EQ(at(x0 - 1, y0 + 5), 0x0000FFu);
  EXPECT_EQ(at(x0 + 5, y0 - 1), 0x0000FFu);
  EXPECT_EQ(at(x0 + 5, y0 + 10), 0x0000FFu);
}

}  // namespace

// BCImage on the recording null device: loaders and the sizes they keep,
// the states of every draw flag, the quads written to the shared buffer,
// sprites, the shared solid pictures and the failure lines.
#include "engine/image/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image_fixture.h"
#include "engine/image/imx_format.h"
#include "engine/model/model_settings.h"
#include "platform/gfx/gfx_sprite.h"
#include "support/error_logs.h"
#include "support/image_file_writer.h"
#include "support/imx_writer.h"

namespace {

// A w x h true-colour TGA: left half red, right half blue.
std::string HalvesTga(int w, int h) {
  // The product is formed in size_t so that it cannot overflow int. Pixels are stored row by row,
  // and w / 2 rounds down: a width of 13 gives 6 red columns and 7 blue.
  std::vector<uint32_t> px(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = x < w / 2 ? 0xFFFF0000u : 0xFF0000FFu;
  return WriteTga(w, h, px, TgaOptions{32});
}

// Reads the state stored with the recorded draw, so a state changed after the draw does not
// disturb the check.
uint32_t Rs(const GfxRecordedDraw& d, GfxRenderState s) { return d.renderStates[s]; }
// Looks at stage 0 only, the stage the pictures are drawn with here.
uint32_t Tss(const GfxRecordedDraw& d, GfxTextureStageState s) { return d.stageStates[0][s]; }

TEST_F(ImageTest, HundredByFiftyTgaPadsToPowersOfTwoAndDrawsOnPixelEdges) {
  WriteFile("img/pic.tga", HalvesTga(100, 50));
  BCImage pic;
  ASSERT_EQ(pic.Load(".\\img\\pic.tga", GFX_POOL_MANAGED), 1);
  EXPECT_EQ(pic.m_iWidth, 100);
  EXPECT_EQ(pic.m_iHeight, 50);
  // The texture is padded up to the next powers of two, and the scales say how much of it is
  // picture: 100 / 128 and 50 / 64 are both 0.78125.
  EXPECT_EQ(pic.m_iSurfaceWidth, 128);
  EXPECT_EQ(pic.m_iSurfaceHeight, 64);
  EXPECT_FLOAT_EQ(pic.m_fUScale, 0.78125f);
  EXPECT_FLOAT_EQ(pic.m_fVScale, 0.78125f);
  EXPECT_EQ(pic.m_iFrameCount, 1);
  ASSERT_NE(pic.GetFrameTexture(0), nullptr);
  EXPECT_EQ(pic.GetFrameTexture(0)->GetLevelCount(), 1u);

  // Cleared just before the draw, so that the count and index 0 below refer to this draw alone.
  Device()->ClearRecord();
  pic.Draw(10, 20, 0, 1.0f, 1.0f);
  ASSERT_EQ(Device()->Draws().size(), 1u);
  const GfxRecordedDraw& d = Device()->Draws()[0];
  EXPECT_EQ(d.type, GFX_PT_TRIANGLELIST);
  EXPECT_EQ(d.primitiveCount, 2u);
  EXPECT_EQ(d.fvf, QUAD_VB_FVF);
  // Four floats of position, a 32-bit colour and two floats of texture coordinates: 16 + 4 + 8 =
  // 28 bytes. ScreenVertex has to keep this layout.
  EXPECT_EQ(d.stride, 28u);
  EXPECT_EQ(d.textures[0], pic.GetFrameTexture(0));
  EXPECT_EQ(Rs(d, GFX_RS_ZENABLE), 0u);
  EXPECT_EQ(Rs(d, GFX_RS_CULLMODE), uint32_t(GFX_CULL_NONE));
  // Two triangles: top left, top right, bottom left, then top right, bottom right, bottom left.
  // Index 4 is therefore the bottom right corner, which later tests use to read a quad's size.
  // Half a pixel is taken off so that texels fall on pixel centres: 10 becomes 9.5, and 10 + 100
  // becomes 109.5.
  const struct {
    float x, y, u, v;
  } corners[6] = {{9.5f, 19.5f, 0, 0},          {109.5f, 19.5f, 0.78125f, 0},        {9.5f, 69.5f, 0, 0.78125f},
                  {109.5f, 19.5f, 0.78125f, 0}, {109.5f, 69.5f, 0.78125f, 0.78125f}, {9.5f, 69.5f, 0, 0.78125f}};
  std::vector<ScreenVertex> v = QuadVertices();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(v[i].x, corners[i].x);
    EXPECT_FLOAT_EQ(v[i].y, corners[i].y);
    EXPECT_FLOAT_EQ(v[i].u, corners[i].u);
    EXPECT_FLOAT_EQ(v[i].v, corners[i].v);
    EXPECT_FLOAT_EQ(v[i].z, 0.5f);
    EXPECT_FLOAT_EQ(v[i].rhw, 1.0f);
    EXPECT_EQ(v[i].color, 0xFFFFFFFFu);
  }
}

TEST_F(ImageTest, SingleFileLoadersKeepTheSizesTheySay) {
  WriteFile("img/pic.tga", HalvesTga(100, 50));
  // 8 x 4 pixels of 4 bytes fill the 128 bytes of data. The size differs from the .tga beside it,
  // so the width shows which file was read.
  WriteFile("img/pic.dds", WriteDds(8, 4, {0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {std::string(128, '\x7F')}));
  {
    BCImage pic;
    ASSERT_EQ(pic.LoadFile(".\\img\\pic.tga", 0, 0), 1);
    EXPECT_EQ(pic.m_iWidth, 128);  // the texture's level 0
    EXPECT_EQ(pic.m_iHeight, 64);
    EXPECT_EQ(pic.m_iSurfaceWidth, 0);  // untouched
    EXPECT_FLOAT_EQ(pic.m_fUScale, 1.0f);
    // Halving 128 down to 1 gives 128, 64, 32, 16, 8, 4, 2, 1: eight levels, where Load makes one.
    EXPECT_EQ(pic.GetFrameTexture(0)->GetLevelCount(), 8u);  // 128 x 64 down to 1 x 1
  }
  {
    BCImage pic;
    ASSERT_EQ(pic.LoadFileWithScale(".\\img\\pic.tga", 0, 0), 1);
    EXPECT_EQ(pic.m_iWidth, 100);
    EXPECT_EQ(pic.m_iSurfaceWidth, 128);
    EXPECT_FLOAT_EQ(pic.m_fVScale, 0.78125f);
  }
  {
    BCImage pic;  // force-dds reads the .dds beside the named file
    ASSERT_EQ(pic.LoadFileWithScale(".\\img\\pic.tga", 0, 1), 1);
    EXPECT_EQ(pic.m_iWidth, 8);
    EXPECT_EQ(pic.m_iHeight, 4);
  }
  {
    BCImage pic;
    std::string bytes = HalvesTga(100, 50);
    // The Ex form keeps the picture's own size as Load does; the plain form below takes the padded
    // size as LoadFile does. The second load goes into the same picture and replaces the first
    // one's sizes.
    ASSERT_EQ(pic.LoadFromMemoryEx(bytes.data(), uint32_t(bytes.size())), 1);
    EXPECT_EQ(pic.m_iWidth, 100);
    EXPECT_EQ(pic.m_iSurfaceHeight, 64);
    ASSERT_EQ(pic.LoadFromMemory(bytes.data(), uint32_t(bytes.size())), 1);
    EXPECT_EQ(pic.m_iWidth, 128);
  }
}

TEST_F(ImageTest, TruncatedOrMissingFilesFailWithTheirLine) {
  std::string tga = HalvesTga(100, 50);
  WriteFile("img/cut.tga", tga.substr(0, tga.size() - 1));
  // Each file case needs a name of its own, because a name already reported prints nothing the
  // second time. The forced .dds is reported under the .dds name, not the one passed in. The last
  // memory case gives 17 bytes, less than the 18 of a TGA header.
  const struct {
    const char* name;
    std::function<int(BCImage&)> load;
    const char* line;
  } cases[] = {
      {"Load cut", [](BCImage& p) { return p.Load(".\\img\\cut.tga", GFX_POOL_MANAGED); },
       "D3DXCreateTextureFromFile D3DXERR_INVALIDDATA[.\\img\\cut.tga]\n"},
      {"LoadFile missing", [](BCImage& p) { return p.LoadFile(".\\img\\none.tga", 0, 0); },
       "D3DXCreateTextureFromFile D3DXERR_INVALIDDATA[.\\img\\none.tga]\n"},
      {"LoadFileWithScale forced dds", [](BCImage& p) { return p.LoadFileWithScale(".\\img\\cut.tga", 0, 1); },
       "D3DXCreateTextureFromFile D3DXERR_INVALIDDATA[.\\img\\cut.dds]\n"},
      {"LoadFromMemory", [&](BCImage& p) { return p.LoadFromMemory(tga.data(), uint32_t(tga.size() - 1)); },
       "D3DXCreateTextureFromFile D3DXERR_INVALIDDATA\n"},
      {"LoadFromMemoryEx", [&](BCImage& p) { return p.LoadFromMemoryEx(tga.data(), 17); },
       "D3DXCreateTextureFromFileInMemoryEx D3DXERR_INVALIDDATA\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BCImage pic;
    // Capture starts right before the load, and the whole output is compared, so an extra line
    // fails the case as surely as an absent one.
    testing::internal::CaptureStdout();
    EXPECT_EQ(c.load(pic), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    // A failed load leaves no texture array, and GetFrameTexture answers null for it.
    EXPECT_EQ(pic.m_ppTextures, nullptr);
    EXPECT_EQ(pic.GetFrameTexture(0), nullptr);
  }
}

TEST_F(ImageTest, AMissingPictureIsReportedOncePerName) {
  const std::string line = "D3DXCreateTextureFromFile D3DXERR_INVALIDDATA[.\\img\\inter\\repair\\repair.tga]\n";
  testing::internal::CaptureStdout();
  // Ten windows asking for the same missing picture, through the loaders
  // that name it alike.
  for (int i = 0; i < 5; ++i) {
    // New pictures on every pass: the list of reported names is kept outside the picture, and both
    // loaders consult the same one.
    BCImage a, b;
    EXPECT_EQ(a.Load(".\\img\\inter\\repair\\repair.tga", GFX_POOL_MANAGED), 0);
    EXPECT_EQ(b.LoadFile(".\\img\\inter\\repair\\repair.tga", 0, 0), 0);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line);

  // Another name has a report of its own, also once; a frame prefix is one
  // name however often its frames are asked for.
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; ++i) {
    BCImage a, frames;
    EXPECT_EQ(a.LoadFile(".\\img\\inter\\pshop\\pshop.tga", 0, 0), 0);
    // Frame loads are remembered and reported by prefix, without the frame number or extension.
    EXPECT_EQ(frames.LoadFrames(".\\img\\inter\\common\\mark_ok", 0, 0, 3), 0);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "D3DXCreateTextureFromFile D3DXERR_INVALIDDATA[.\\img\\inter\\pshop\\pshop.tga]\n"
            "D3DXCreateTextureFromFile D3DXERR_INVALIDDATA[.\\img\\inter\\common\\mark_ok]\n");

  // A picture that is there loads with no line, and once the names are
  // forgotten the missing one is reported again.
  WriteFile("img/inter/repair/repair.tga", HalvesTga(8, 8));
  testing::internal::CaptureStdout();
  BCImage there;
  EXPECT_EQ(there.Load(".\\img\\inter\\repair\\repair.tga", GFX_POOL_MANAGED), 1);
  // The pshop name was reported above, so without this call the load below would fail silently.
  // The fixture makes the same call before each test.
  ForgetPictureFailures();
  BCImage again;
  EXPECT_EQ(again.Load(".\\img\\inter\\pshop\\pshop.tga", GFX_POOL_MANAGED), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "D3DXCreateTextureFromFile D3DXERR_INVALIDDATA[.\\img\\inter\\pshop\\pshop.tga]\n");

  // The memory loaders have no name: each failure is printed.
  testing::internal::CaptureStdout();
  // Ten bytes, too few even for the file's header.
  std::string cut = HalvesTga(8, 8).substr(0, 10);
  for (int i = 0; i < 2; ++i) {
    BCImage m;
    EXPECT_EQ(m.LoadFromMemory(cut.data(), uint32_t(cut.size())), 0);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "D3DXCreateTextureFromFile D3DXERR_INVALIDDATA\nD3DXCreateTextureFromFile D3DXERR_INVALIDDATA\n");
}

TEST_F(ImageTest, NumberedFramesAndAMissingFrame) {
  // Frame sizes differ so the kept sizes show which frame gave them.
  for (int i = 0; i < 4; ++i)
    WriteFile("img/inter/pshop/gamble_box_number" + std::to_string(i) + ".tga", HalvesTga(10 + i, 6));
  BCImage pic;
  // The prefix is followed by the frame number and an extension, counting from 0 up to one below
  // the count.
  ASSERT_EQ(pic.LoadNumberedFrames(".\\img\\inter\\pshop\\gamble_box_number", 4, 0), 1);
  EXPECT_EQ(pic.m_iFrameCount, 4);
  for (int i = 0; i < 4; ++i) EXPECT_NE(pic.GetFrameTexture(i), nullptr) << i;
  EXPECT_EQ(pic.GetFrameTexture(4), nullptr);
  EXPECT_EQ(pic.m_iWidth, 13);         // the last frame's file
  EXPECT_EQ(pic.m_iSurfaceWidth, 16);  // frame 0's texture
  // The scale mixes two sources, the last file's width and frame 0's texture. It works out here
  // because widths 10 to 13 all pad to 16.
  EXPECT_FLOAT_EQ(pic.m_fUScale, 13.0f / 16.0f);
  pic.Release();
  EXPECT_EQ(pic.GetFrameTexture(0), nullptr);

  // Without frame 2 the load fails, naming the prefix, and the picture
  // draws nothing.
  ASSERT_TRUE(std::filesystem::remove(m_dir + "/img/inter/pshop/gamble_box_number2.tga"));
  testing::internal::CaptureStdout();
  // One absent frame fails the whole load, and the frames that were found are not kept.
  EXPECT_EQ(pic.LoadFrames(".\\img\\inter\\pshop\\gamble_box_number", 0, 0, 4), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "D3DXCreateTextureFromFile D3DXERR_INVALIDDATA[.\\img\\inter\\pshop\\gamble_box_number]\n");
  EXPECT_EQ(pic.m_ppTextures, nullptr);
  // The count still says 4 after the failure, so a frame count above 0 does not prove that there
  // are textures; ask for the frame's texture instead.
  EXPECT_EQ(pic.m_iFrameCount, 4);
  // Both draw calls must cope with a picture that has no textures, as they do here by recording
  // nothing.
  Device()->ClearRecord();
  pic.Draw(0, 0, 0, 1.0f, 1.0f);
  pic.DrawStretched(0, 0, 5, 5, 0, 0, 1, 1, 0, 1.0f, 0xFFFFFFFF);
  EXPECT_TRUE(Device()->Draws().empty());

  // Frames by extension keep their names as formed.
  WriteFile("img/a0.png.bmp", WriteBmp(4, 2, std::vector<uint32_t>(8, 0xFF123456u)));
  testing::internal::CaptureStdout();
  // The name is prefix, number, a dot and the extension as given, even one with a dot inside.
  // Frame 0 exists and frame 1 does not, and the report names the exact file where LoadFrames
  // names the prefix.
  EXPECT_EQ(pic.LoadFramesExt(".\\img\\a", "png.bmp", 2, GFX_POOL_DEFAULT), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "D3DXCreateTextureFromFile D3DXERR_INVALIDDATA[.\\img\\a1.png.bmp]\n");
  // A null extension is refused with 0.
  EXPECT_EQ(pic.LoadFramesExt(".\\img\\a", nullptr, 1, GFX_POOL_DEFAULT), 0);
  ASSERT_EQ(pic.LoadFramesExt(".\\img\\a", "png.bmp", 1, GFX_POOL_DEFAULT), 1);
  GfxSurfaceDesc desc;
  pic.GetFrameTexture(0)->GetLevelDesc(0, &desc);
  // The pool passed to the loader reaches the texture itself, which matters at a device reset,
  // when default-pool textures have to be released.
  EXPECT_EQ(desc.Pool, GFX_POOL_DEFAULT);
}

TEST_F(ImageTest, DrawFlagStates) {
  const struct {
    uint32_t flags;
    float alpha;
    int globalAlpha;
    bool colorDraw;  // DrawStretched with a colour, else Draw
    // An opacity of 0.5 becomes 127, cut from 127.5, and is repeated in all four bytes:
    // 0x7F7F7F7F. Flag 0x80 puts the global alpha in the top byte instead: 200 gives 0xC8FFFFFF.
    // With a colour the factor is that colour unchanged, and 0 means that the draw left the factor
    // alone.
    uint32_t factor, blendOn, src, dest, alphaOp, colorOp;
  } cases[] = {
      {0x40, 0.5f, 127, false, 0x7F7F7F7F, 1, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, GFX_TOP_BLENDFACTORALPHA,
       GFX_TOP_SELECTARG1},
      {0x40, 1.0f, 127, false, 0xFFFFFFFF, 1, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, GFX_TOP_BLENDFACTORALPHA,
       GFX_TOP_SELECTARG1},
      {0x80, 1.0f, 200, false, 0xC8FFFFFF, 0, GFX_BLEND_ONE, GFX_BLEND_ZERO, GFX_TOP_SELECTARG1, GFX_TOP_SELECTARG1},
      {0x8 | 0x40, 0.5f, 127, false, 0x7F7F7F7F, 1, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, GFX_TOP_SELECTARG1,
       GFX_TOP_SELECTARG1},
      {0x1000, 1.0f, 127, false, 0, 1, GFX_BLEND_DESTCOLOR, GFX_BLEND_SRCCOLOR, GFX_TOP_SELECTARG1, GFX_TOP_SELECTARG1},
      {0x10, 1.0f, 127, true, 0x80FF2040, 0, GFX_BLEND_ONE, GFX_BLEND_ZERO, GFX_TOP_SELECTARG1, GFX_TOP_MODULATE},
      {0x10, 1.0f, 127, false, 0, 0, GFX_BLEND_ONE, GFX_BLEND_ZERO, GFX_TOP_SELECTARG1, GFX_TOP_SELECTARG1},
  };
  WriteFile("img/pic.tga", HalvesTga(8, 8));
  BCImage pic;
  ASSERT_EQ(pic.Load(".\\img\\pic.tga", GFX_POOL_MANAGED), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    // A factor no case sets, so a case that leaves it alone shows.
    g_pD3DDevice->SetRenderState(GFX_RS_TEXTUREFACTOR, 0);
    // The device was just written directly, so the cache is given the same value; if the two
    // disagreed, the cache could skip a write the case depends on.
    GfxSetTextureFactor(0, 1);
    // The cache starts from its own values: sync what is checked with
    // values no case sets.
    GfxSetColorOp(0, GFX_TOP_DISABLE, 1);
    GfxSetAlphaOp(0, GFX_TOP_DISABLE, 1);
    // 2 is neither on nor off, so a draw that wants 0 has to write it just as one that wants 1.
    GfxSetAlphaBlendEnable(2, 1);
    GfxSetSrcBlend(GFX_BLEND_INVDESTCOLOR, 1);
    GfxSetDestBlend(GFX_BLEND_INVDESTCOLOR, 1);
    GfxSetAlphaTestEnable(2, 1);
    // The global alpha belongs to no picture and stays until set again, so each case sets its own.
    SetGlobalAlpha(c.globalAlpha);
    pic.m_dwDrawFlags = c.flags;
    Device()->ClearRecord();
    if (c.colorDraw)
      pic.DrawStretched(0, 0, 8, 8, 0, 0, 1, 1, 0, c.alpha, 0x80FF2040);
    else
      pic.Draw(0, 0, 0, c.alpha, 1.0f);
    ASSERT_EQ(Device()->Draws().size(), 1u);
    const GfxRecordedDraw& d = Device()->Draws()[0];
    EXPECT_EQ(Rs(d, GFX_RS_TEXTUREFACTOR), c.factor);
    EXPECT_EQ(Rs(d, GFX_RS_ALPHABLENDENABLE), c.blendOn);
    EXPECT_EQ(Rs(d, GFX_RS_SRCBLEND), c.src);
    EXPECT_EQ(Rs(d, GFX_RS_DESTBLEND), c.dest);
    EXPECT_EQ(Tss(d, GFX_TSS_ALPHAOP), c.alphaOp);
    EXPECT_EQ(Tss(d, GFX_TSS_COLOROP), c.colorOp);
    // The second colour argument matters when the operation uses it: the picture's colour is
    // multiplied by the factor.
    if (c.colorOp == GFX_TOP_MODULATE) {
      EXPECT_EQ(Tss(d, GFX_TSS_COLORARG2), uint32_t(GFX_TA_TFACTOR));
    }
    // None of the flags in the table turns the alpha test on, so every draw must have switched it
    // off from the 2 set above.
    EXPECT_EQ(Rs(d, GFX_RS_ALPHATESTENABLE), 0u);
  }
  // With the comparison greater or equal, a pixel of alpha 9 is drawn and one of alpha 8 is
  // dropped.
  SetAlphaTestRef(9);
  pic.m_dwDrawFlags = IMAGE_DRAW_ALPHA_TEST;
  Device()->ClearRecord();
  pic.Draw(0, 0, 0, 1.0f, 1.0f);
  ASSERT_EQ(Device()->Draws().size(), 1u);
  EXPECT_EQ(Rs(Device()->Draws()[0], GFX_RS_ALPHATESTENABLE), 1u);
  EXPECT_EQ(Rs(Device()->Draws()[0], GFX_RS_ALPHAREF), 9u);
  EXPECT_EQ(Rs(Device()->Draws()[0], GFX_RS_ALPHAFUNC), uint32_t(GFX_CMP_GREATEREQUAL));
}

// A tint over a cell: the picture stretched over the rectangle, blended at
// the opacity; its own flags other than the two stay, and the two are
// cleared after the draw. A null tint draws nothing.
TEST_F(ImageTest, ATintIsStretchedOverItsRectangleBlendedAtItsOpacity) {
  WriteFile("img/tint.tga", HalvesTga(8, 8));
  BCImage tint;
  ASSERT_EQ(tint.Load(".\\img\\tint.tga", GFX_POOL_MANAGED), 1);
  // A flag of the picture's own, set so that the check after the draw can tell a kept flag from a
  // wiped one.
  tint.m_dwDrawFlags = IMAGE_DRAW_MODULATE;
  Device()->ClearRecord();
  // The picture is 8 x 8, so a rectangle of 25 x 26 proves the stretch, and unequal sides would
  // show width and height swapped.
  DrawTintRect(&tint, 30, 40, 25, 26, 0.5f);
  ASSERT_EQ(Device()->Draws().size(), 1u);
  const GfxRecordedDraw& d = Device()->Draws()[0];
  EXPECT_EQ(d.textures[0], tint.GetFrameTexture(0));
  EXPECT_EQ(Rs(d, GFX_RS_ALPHABLENDENABLE), 1u);
  EXPECT_EQ(Rs(d, GFX_RS_SRCBLEND), uint32_t(GFX_BLEND_SRCALPHA));
  EXPECT_EQ(Rs(d, GFX_RS_DESTBLEND), uint32_t(GFX_BLEND_INVSRCALPHA));
  EXPECT_EQ(Rs(d, GFX_RS_TEXTUREFACTOR), 0x7F7F7F7Fu) << "the opacity";
  const std::vector<ScreenVertex> v = QuadVertices();
  // The bounds start inverted so that the first vertex sets all four, and taking extremes makes
  // the check independent of vertex order.
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const ScreenVertex& p : v) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  EXPECT_FLOAT_EQ(left, 29.5f);
  EXPECT_FLOAT_EQ(top, 39.5f);
  // 30 + 25 less the half pixel is 54.5, and 40 + 26 less the half pixel is 65.5.
  EXPECT_FLOAT_EQ(right, 54.5f) << "25 wide";
  EXPECT_FLOAT_EQ(bottom, 65.5f) << "26 high";
  EXPECT_EQ(tint.m_dwDrawFlags, IMAGE_DRAW_MODULATE);
  Device()->ClearRecord();
  DrawTintRect(nullptr, 30, 40, 25, 25, 0.5f);
  EXPECT_TRUE(Device()->Draws().empty());
}

TEST_F(ImageTest, SameFlagsTwiceCostNoStateCalls) {
  WriteFile("img/pic.tga", HalvesTga(8, 8));
  BCImage pic;
  ASSERT_EQ(pic.Load(".\\img\\pic.tga", GFX_POOL_MANAGED), 1);
  pic.m_dwDrawFlags = IMAGE_DRAW_ALPHA_BLEND;
  // The first draw puts the blend states in force, so the second, with the same flags at another
  // place, finds nothing to change.
  pic.Draw(0, 0, 0, 1.0f, 1.0f);
  // The sum is copied before the second draw because the counters keep running. A state written
  // past the cache on every draw would show up here.
  uint32_t before = Device()->Counts().setRenderState + Device()->Counts().setTextureStageState;
  pic.Draw(5, 5, 0, 1.0f, 1.0f);
  EXPECT_EQ(Device()->Counts().setRenderState + Device()->Counts().setTextureStageState, before);
}

TEST_F(ImageTest, SolidQuadsAndTheColorRect) {
  // Makes both shared pictures used below: the solid quad for plain rectangles and the 256 x 32
  // white one for sprites.
  ASSERT_EQ(CreateSolidQuadImages(), 1);
  EXPECT_EQ(g_pSolidQuad->m_iSurfaceWidth, 8);
  EXPECT_EQ(g_pWhiteSpriteTex->m_iWidth, 256);
  EXPECT_EQ(g_pWhiteSpriteTex->m_iSurfaceHeight, 32);
  g_pSolidQuad->m_dwDrawFlags = IMAGE_DRAW_MULTIPLY | IMAGE_DRAW_ALPHA_TEST;
  Device()->ClearRecord();
  DrawColorRect(4, 6, 20, 10, 0xFF336699, 0.5f);
  // The flags are cleared, not put back, after the draw. Whoever wants special flags must set them
  // again before each DrawColorRect, unlike DrawTintRect, which keeps the picture's other flags.
  EXPECT_EQ(g_pSolidQuad->m_dwDrawFlags, 0u);
  ASSERT_EQ(Device()->Draws().size(), 1u);
  // The flags in force were the owner's plus constant alpha.
  EXPECT_EQ(Rs(Device()->Draws()[0], GFX_RS_TEXTUREFACTOR), 0x7F7F7F7Fu);
  EXPECT_EQ(Rs(Device()->Draws()[0], GFX_RS_ALPHATESTENABLE), 1u);
  std::vector<ScreenVertex> v = QuadVertices();
  // The bottom right corner: 4 + 20 - 0.5 and 6 + 10 - 0.5.
  EXPECT_FLOAT_EQ(v[4].x, 23.5f);
  EXPECT_FLOAT_EQ(v[4].y, 15.5f);
  EXPECT_FLOAT_EQ(v[4].u, 1.0f);
  GfxLockedRect lk;
  // The colour is written into the shared texture itself, so it is read back from there. Pitch is
  // in bytes, hence the division by 4 for 32-bit pixels, and the texel at row 7, column 7 shows
  // that the fill reached the far corner.
  ASSERT_EQ(g_pSolidQuad->GetFrameTexture(0)->LockRect(0, &lk, nullptr, GFX_LOCK_READONLY), GFX_OK);
  EXPECT_EQ(static_cast<uint32_t*>(lk.pBits)[7 * (lk.Pitch / 4) + 7], 0xFF336699u);
  g_pSolidQuad->GetFrameTexture(0)->UnlockRect(0);
}

TEST_F(ImageTest, SpriteDrawsAndTheFrameGuard) {
  WriteFile("img/pic.tga", HalvesTga(12, 6));
  BCImage pic;
  ASSERT_EQ(pic.Load(".\\img\\pic.tga", GFX_POOL_MANAGED), 1);
  ASSERT_EQ(CreateSolidQuadImages(), 1);
  GfxSprite* sprite = nullptr;
  ASSERT_EQ(GfxCreateSprite(g_pD3DDevice, &sprite), GFX_OK);
  Device()->ClearRecord();
  ASSERT_EQ(sprite->Begin(GFX_SPRITE_ALPHABLEND), GFX_OK);
  // One frame is loaded, so index 1 is the first invalid one; together with -1 it covers both
  // sides of the valid range.
  pic.DrawWithSprite(sprite, 3, 4, 0, pic.m_iFrameCount);  // past the last frame: nothing
  pic.DrawWithSprite(sprite, 3, 4, 0, -1);
  ASSERT_EQ(sprite->End(), GFX_OK);
  EXPECT_TRUE(Device()->Draws().empty());

  // Sprite draws belong between Begin and End, and the records are read after End.
  ASSERT_EQ(sprite->Begin(GFX_SPRITE_ALPHABLEND), GFX_OK);
  pic.DrawWithSprite(sprite, 3, 4, 0, 0);
  DrawColorRectWithSprite(sprite, 0, 0, 1000, 1000, 0x80FFFFFF);
  ASSERT_EQ(sprite->End(), GFX_OK);
  ASSERT_EQ(Device()->Draws().size(), 2u);
  const GfxRecordedDraw& d = Device()->Draws()[0];
  // Sprite vertices travel with the draw call and not through the shared quad buffer, so they are
  // copied from the record; QuadVertices would return an older quad.
  ASSERT_TRUE(d.userPointer);
  ScreenVertex v[6];
  std::memcpy(v, d.vertices.data(), sizeof v);
  EXPECT_FLOAT_EQ(v[0].x, 2.5f);
  // 3 + 12 - 0.5: the file's width counts, not the 16 of the padded texture, and u stops at 12 /
  // 16 to match.
  EXPECT_FLOAT_EQ(v[4].x, 14.5f);  // the picture's own width from 3
  EXPECT_FLOAT_EQ(v[4].u, 12.0f / 16.0f);
  EXPECT_EQ(Tss(d, GFX_TSS_COLOROP), uint32_t(GFX_TOP_MODULATE));
  std::memcpy(v, Device()->Draws()[1].vertices.data(), sizeof v);
  // The white texture is 256 x 32, and the rectangle is cut to that instead of being stretched to
  // 1000 x 1000.
  EXPECT_FLOAT_EQ(v[4].x, 255.5f);  // cut to 256 x 32
  EXPECT_FLOAT_EQ(v[4].y, 31.5f);
  EXPECT_EQ(v[0].color, 0x80FFFFFFu);
  // End put the device's states back.
  uint32_t blend = 1;
  // The variable starts at 1, so the 0 below has to come from the device.
  g_pD3DDevice->GetRenderState(GFX_RS_ALPHABLENDENABLE, &blend);
  EXPECT_EQ(blend, 0u);
  sprite->Release();
}

TEST_F(ImageTest, TrianglesRotationAndForeignTextures) {
  WriteFile("img/pic.tga", HalvesTga(4, 2));
  BCImage pic;
  ASSERT_EQ(pic.Load(".\\img\\pic.tga", GFX_POOL_MANAGED), 1);
  // Depth, rhw and colour are left 0 in the input because DrawTriangles fills them in: the checks
  // find depth 0.5 and the colour passed as argument, while texture coordinates go through
  // unchanged.
  const ScreenVertex tri[3] = {
      {10, 10, 0, 0, 0, 0.1f, 0.2f}, {20, 10, 0, 0, 0, 0.3f, 0.4f}, {10, 20, 0, 0, 0, 0.5f, 0.6f}};
  Device()->ClearRecord();
  pic.DrawTriangles(tri, 1, 0, 1.0f, 0xFFFFFFFF);
  ASSERT_EQ(Device()->Draws().size(), 1u);
  EXPECT_EQ(Device()->Draws()[0].primitiveCount, 1u);
  std::vector<ScreenVertex> v = QuadVertices(3);
  EXPECT_FLOAT_EQ(v[1].x, 19.5f);
  EXPECT_FLOAT_EQ(v[2].v, 0.6f);
  EXPECT_FLOAT_EQ(v[2].z, 0.5f);
  EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
  // The refusal leaves the record at one draw; the list is not shortened to what fits.
  pic.DrawTriangles(tri, 1001, 0, 1.0f, 0xFFFFFFFF);  // more than the buffer holds: refused
  EXPECT_EQ(Device()->Draws().size(), 1u);

  // A quarter turn about the centre of a 4 x 2 picture drawn at (10, 10).
  pic.DrawRotated(10, 10, 1.5707964f, 0);
  // The centre is 10 + 4 / 2 and 10 + 2 / 2, less half a pixel, which gives 11.5 and 10.5.
  v = QuadVertices();
  EXPECT_NEAR(v[0].x, 12.5f, 1e-4);  // top-left (-2, -1) turns to (1, -2), then moves by (11.5, 10.5)
  EXPECT_NEAR(v[0].y, 8.5f, 1e-4);

  GfxTexture* foreign = nullptr;
  ASSERT_EQ(GfxCreateTexture(32, 16, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &foreign), GFX_OK);
  Device()->ClearRecord();
  // The factor 2 stretches both sides: 1 + 32 * 2 - 0.5 = 64.5 and 2 + 16 * 2 - 0.5 = 33.5.
  DrawTextureQuad(foreign, 1, 2, 1.0f, 2.0f, IMAGE_DRAW_ALPHA_BLEND);
  ASSERT_EQ(Device()->Draws().size(), 1u);
  EXPECT_EQ(Device()->Draws()[0].textures[0], foreign);
  EXPECT_EQ(Rs(Device()->Draws()[0], GFX_RS_ALPHABLENDENABLE), 1u);
  v = QuadVertices();
  EXPECT_FLOAT_EQ(v[4].x, 64.5f);
  EXPECT_FLOAT_EQ(v[4].y, 33.5f);
  // The temporary picture gave back nothing of the caller's texture.
  GfxSetTexture(0, nullptr, 1);
  // The stage holds a reference while the texture is bound, so it is emptied first; what remains
  // is the creator's one, released next.
  EXPECT_EQ(foreign->GetRefCount(), 1u);
  foreign->Release();
}

TEST_F(ImageTest, SpriteSheetFramesBecomeTextures) {
  // 3 x 2 cells in a 1 x 2 grid of A4R4G4B4 frames.
  std::vector<ImxFrameRecord> frames(2);
  // Position, size, then one entry per row. The second row skips a pixel, which must stay 0 in the
  // texture.
  frames[0] = {0, 0, 3, 2, {ImxLiteral({0xF111, 0xF222, 0xF333}), ImxSkip(1) + ImxLiteral({0xF444, 0xF555})}};
  // A single pixel at column 1, row 1. In a texture 4 wide that is index 1 * 4 + 1 = 5 of the
  // expected values.
  frames[1] = {1, 1, 1, 1, {ImxLiteral({0x8ABC})}};
  WriteFile("img/button.IMX", WriteImx(3, 2, 0, 1, IMX_FLAG_ALPHA4 | IMX_FLAG_COLOR_LAYER, frames));
  BCImage pic;
  // The file on disk is button.IMX; the loader replaces the extension it is given.
  ASSERT_EQ(pic.LoadSpriteFile(".\\img\\button.tga", 0), 1);
  EXPECT_EQ(pic.m_iFrameCount, 2);
  EXPECT_EQ(pic.m_iWidth, 3);
  EXPECT_EQ(pic.m_iSurfaceWidth, 4);
  EXPECT_EQ(pic.m_iSurfaceHeight, 2);
  EXPECT_FLOAT_EQ(pic.m_fUScale, 0.75f);
  // Cells 3 wide sit in textures 4 wide, so the fourth value of each row is padding and stays 0.
  const uint16_t want[2][8] = {{0xF111, 0xF222, 0xF333, 0, 0, 0xF444, 0xF555, 0}, {0, 0, 0, 0, 0, 0x8ABC, 0, 0}};
  for (int f = 0; f < 2; ++f) {
    GfxTexture* t = pic.GetFrameTexture(f);
    ASSERT_NE(t, nullptr);
    GfxSurfaceDesc desc;
    t->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, GFX_FMT_A4R4G4B4);
    GfxLockedRect lk;
    ASSERT_EQ(t->LockRect(0, &lk, nullptr, GFX_LOCK_READONLY), GFX_OK);
    // Rows are stepped in bytes by Pitch before the 16-bit index is applied, since a row may be
    // longer than its pixels.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(lk.pBits) + y * lk.Pitch)[x], want[f][y * 4 + x])
            << f << ":" << x << "," << y;
    t->UnlockRect(0);
  }
  EXPECT_EQ(pic.LoadSpriteFile(".\\img\\missing.IMX", 0), 0);
}

TEST_F(ImageTest, ASheetWhoseRunWouldLeaveTheFrameLoadsWithOneLineNamingIt) {
  // Frame 1's second row runs two pixels past the 3 x 2 cell.
  std::vector<ImxFrameRecord> frames(2);
  frames[0] = {0, 0, 3, 1, {ImxLiteral({1, 2, 3})}};
  frames[1] = {1, 0, 2, 2, {ImxLiteral({4, 5, 6}), ImxLiteral({7, 8, 9})}};
  WriteFile("img/over.IMX", WriteImx(3, 2, 0, 1, IMX_FLAG_COLOR_LAYER, frames));
  // Old logs are removed first, so that TakeErrorLogs returns what this load wrote and nothing
  // else.
  RemoveErrorLogs();
  BCImage pic;
  // A run that is too long does not fail the load: both frames exist, and the line gives the
  // frame, the pixels past its end and the name as the caller spelled it.
  ASSERT_EQ(pic.LoadSpriteFile(".\\img\\over.tga", 0), 1);
  EXPECT_EQ(pic.m_iFrameCount, 2);
  EXPECT_EQ(TakeErrorLogs(), std::vector<std::string>{
                                 "BCImage::LoadSpriteFile Run Past The Frame[.\\img\\over.tga] frame[1] pixels[2]"});
}

// A sheet holding only layers that are never drawn loads as a picture of
// no frames, with one line naming it; a colour layer beside them draws.
TEST_F(ImageTest, ASheetWithoutAColourLayerLoadsWithNoFramesAndOneLine) {
  const ImxFrameRecord frame{0, 0, 2, 1, {ImxLiteral({1, 2})}};
  const struct {
    uint8_t flags;
    int frames;
    bool line;
  } cases[] = {
      {IMX_FLAG_LAYER3, 0, true},
      {IMX_FLAG_ALPHA4 | IMX_FLAG_LAYER3, 0, true},
      {IMX_FLAG_COLOR_LAYER | IMX_FLAG_LAYER3, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.flags));
    // The colour layer and layer 3 each store a full set of frames, two per layer in this grid.
    // The alpha flag describes the pixels and adds no layer.
    const int layers = (c.flags & IMX_FLAG_COLOR_LAYER) ? 2 : 1;
    WriteFile("img/layers.IMX", WriteImx(2, 1, 0, 1, c.flags, std::vector<ImxFrameRecord>(size_t(2 * layers), frame)));
    RemoveErrorLogs();
    BCImage pic;
    // The load returns 1 even when no frame results, so success alone does not promise a texture.
    ASSERT_EQ(pic.LoadSpriteFile(".\\img\\layers.tga", 0), 1);
    EXPECT_EQ(pic.m_iFrameCount, c.frames);
    EXPECT_EQ(pic.GetFrameTexture(0) != nullptr, c.frames > 0);
    const std::vector<std::string> want =
        c.line ? std::vector<std::string>{"BCImage::LoadSpriteFile No Colour Layer[.\\img\\layers.tga]"}
               : std::vector<std::string>{};
    EXPECT_EQ(TakeErrorLogs(), want);
  }
}

// A sheet whose cells have no width (or no height) loads with a texture
// per frame and copies no pixel (found by the sprite picture fuzz target:
// the copy took the address of a pixel of an empty buffer).
TEST_F(ImageTest, ASheetOfCellsWithoutPixelsLoadsWithoutCopying) {
  const struct { uint16_t w, h; } cells[] = {{0, 7}, {7, 0}};
  for (const auto& c : cells) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Two frames without rows, in a grid of two cells.
    WriteFile("img/none.IMX", WriteImx(c.w, c.h, 0, 1, IMX_FLAG_COLOR_LAYER, {{0, 0, 0, 0, {}}, {0, 0, 0, 0, {}}}));
    BCImage pic;
    ASSERT_EQ(pic.LoadSpriteFile(".\\img\\none.tga", 0), 1);
    EXPECT_EQ(pic.m_iFrameCount, 2);
    EXPECT_EQ(pic.m_iWidth, c.w);
    EXPECT_EQ(pic.m_iHeight, c.h);
    // Frame 1 is asked for, the last one, to show that the load went through the whole sheet.
    EXPECT_NE(pic.GetFrameTexture(1), nullptr);
  }
}

TEST_F(ImageTest, ModelSubsetsGetTheirOwnPicture) {
  WriteFile("tex/mark.tga", HalvesTga(4, 4));
  BCImage* pic = LoadModelPicture(".\\tex\\mark.tga", 0);
  ASSERT_NE(pic, nullptr);
  EXPECT_NE(pic->GetFrameTexture(0), nullptr);
  // A picture from LoadModelPicture is handed back through ReleaseModelPicture, also when its file
  // could not be loaded.
  ReleaseModelPicture(pic);
  testing::internal::CaptureStdout();
  pic = LoadModelPicture(".\\tex\\none.tga", 0);  // an empty picture, not null
  testing::internal::GetCapturedStdout();
  // The pointer is set even after a failed load, so callers must look at the frame's texture to
  // learn whether there is anything to draw.
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->GetFrameTexture(0), nullptr);
  ReleaseModelPicture(pic);
}

}  // namespace

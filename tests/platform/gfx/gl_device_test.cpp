// The OpenGL back end drawn into and read back under a real display (Xvfb
// with Mesa's software renderer in CI). Skipped when no display or GL
// context can be had.
#include "platform/gfx/gfx_gl_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gfx/gfx_resources.h"
#include "platform/gfx/gl_read_back.h"
#include "support/gl_availability.h"
#include "support/gl_test_device.h"

namespace {

// Sent to the device as raw bytes with sizeof(ScreenVertex) as the stride, so field order and size
// must agree with the format code DrawQuad sets. Positions are already in pixels; rhw is 1 in
// every quad drawn here.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};

struct ColorVertex {
  float x, y, z;
  uint32_t color;
};

// Position, normal and texture coordinates with no colour: the lighting test uses it so that what
// reaches the screen comes from the light and the material.
struct ModelVertex {
  float x, y, z, nx, ny, nz, u, v;
};

// Pixel indexes below are written as row * kW + column, so the sample points and the clip-space
// sums depend on this 64 x 48 size.
constexpr uint32_t kW = 64, kH = 48;

class GlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reason text is tested before m_dev is taken, so the rest of the set-up runs only with a
    // device that opened.
    if (std::string why = m_gl.Open(kW, kH, "gfx test"); !why.empty()) ORUN_GL_UNAVAILABLE(why);
    m_dev = m_gl.m_dev;
    // Most vertices here carry their own colour or none at all, and no normal. The directional
    // light test turns lighting back on for itself.
    m_dev->SetRenderState(GFX_RS_LIGHTING, 0);
  }

  // The back buffer's pixels as A8R8G8B8, top row first.
  std::vector<uint32_t> ReadBack() { return ReadBackPixels(m_dev, kW, kH); }

  // Makes a one-level texture from w * h packed pixels, top row first. The caller owns the result
  // and must release it. The checks are EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  GfxTexture* MakeTexture(uint32_t w, uint32_t h, const std::vector<uint32_t>& argb) {
    GfxTexture* t = nullptr;
    EXPECT_EQ(m_dev->CreateTexture(w, h, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_OK);
    GfxLockedRect r;
    EXPECT_EQ(t->LockRect(0, &r, nullptr, 0), GFX_OK);
    // Rows are copied one by one because the locked surface's Pitch may be larger than w * 4.
    for (uint32_t y = 0; y < h; ++y) std::memcpy(static_cast<uint8_t*>(r.pBits) + y * r.Pitch, &argb[y * w], w * 4);
    t->UnlockRect(0);
    return t;
  }

  // A screen quad over pixels [x0, x1) x [y0, y1), corners moved by -0.5,
  // in clockwise strip order.
  void DrawQuad(float x0, float y0, float x1, float y1, uint32_t color, bool clockwise = true) {
    // The device puts pixel centres on whole coordinates, so the half-pixel shift makes a quad
    // cover exactly the pixels named. For x0 = 8 and x1 = 16 the edges lie at 7.5 and 15.5, which
    // takes in centres 8 to 15. Pixel 8 then samples u = 0.5 / 8, well inside the first texel and
    // not on its border.
    ScreenVertex tl{x0 - 0.5f, y0 - 0.5f, 0, 1, color, 0, 0}, tr{x1 - 0.5f, y0 - 0.5f, 0, 1, color, 1, 0},
        bl{x0 - 0.5f, y1 - 0.5f, 0, 1, color, 0, 1}, br{x1 - 0.5f, y1 - 0.5f, 0, 1, color, 1, 1};
    // Swapping the two middle corners reverses the winding of both strip triangles while the
    // covered area stays the same, so the cull test changes one thing at a time.
    ScreenVertex cw[4] = {tl, tr, bl, br}, ccw[4] = {tl, bl, tr, br};
    m_dev->SetFVF(0x144);
    // A failed ASSERT leaves only this helper; the calling test carries on and then fails on its
    // pixels as well.
    ASSERT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, clockwise ? cw : ccw, sizeof(ScreenVertex)), GFX_OK);
  }

  // Colour becomes texel times vertex colour, and alpha comes from the texel alone, so a white
  // quad shows the texels unchanged. Point filtering keeps neighbouring texels from mixing, which
  // the exact colour checks need. The texture stays bound afterwards; callers unbind it before
  // releasing it.
  void UseTextureStage(GfxTexture* t) {
    m_dev->SetTexture(0, t);
    m_dev->SetTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
    m_dev->SetTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
    m_dev->SetTextureStageState(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
    m_dev->SetTextureStageState(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
    m_dev->SetTextureStageState(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
    m_dev->SetSamplerState(0, GFX_SAMP_MAGFILTER, GFX_TEXF_POINT);
    m_dev->SetSamplerState(0, GFX_SAMP_MINFILTER, GFX_TEXF_POINT);
  }

  GlTestDevice m_gl;
  // Borrowed from m_gl, which must outlive it; nothing in the fixture releases it.
  GfxDevice* m_dev = nullptr;
};

// Compares blue, green and red, each within 1 to allow for rounding: 0x80 passes against 0x7F,
// 0x81 does not. The loop stops before the top byte, so alpha is never compared.
void ExpectNear(uint32_t got, uint32_t want, const char* where) {
  for (int shift = 0; shift < 24; shift += 8) {
    int g = int((got >> shift) & 0xFF), w = int((want >> shift) & 0xFF);
    EXPECT_LE(std::abs(g - w), 1) << where << std::hex << ": got 0x" << got << " want 0x" << want;
  }
}

TEST_F(GlDeviceTest, ClearFillsTheViewportOnly) {
  ASSERT_EQ(m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF336699, 1.0f, 0), GFX_OK);
  std::vector<uint32_t> px = ReadBack();
  ExpectNear(px[0], 0xFF336699, "corner");
  ExpectNear(px[kW * kH - 1], 0xFF336699, "far corner");

  // Starts at column 10, row 5 and is 20 x 10 in size, so it covers columns 10 to 29 and rows 5 to
  // 14. The clear below passes no rectangle, yet must stop at these edges.
  GfxViewport vp{10, 5, 20, 10, 0.0f, 1.0f};
  ASSERT_EQ(m_dev->SetViewport(&vp), GFX_OK);
  ASSERT_EQ(m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFFFF0000, 1.0f, 0), GFX_OK);
  px = ReadBack();
  ExpectNear(px[5 * kW + 10], 0xFFFF0000, "viewport top-left");
  ExpectNear(px[14 * kW + 29], 0xFFFF0000, "viewport bottom-right");
  // One pixel beyond each edge must keep the first clear's colour. The rows also catch a vertical
  // flip: counted from the bottom, as OpenGL does, the same viewport would land on rows 33 to 42.
  ExpectNear(px[5 * kW + 9], 0xFF336699, "left of the viewport");
  ExpectNear(px[4 * kW + 10], 0xFF336699, "above the viewport");
  ExpectNear(px[15 * kW + 29], 0xFF336699, "below the viewport");
  ExpectNear(px[14 * kW + 30], 0xFF336699, "right of the viewport");
}

TEST_F(GlDeviceTest, TexturedBlendedScreenQuadHitsItsPixels) {
  // Top half: left texels opaque red, right texels half-transparent green;
  // bottom half opaque white. Each texel covers 2 x 2 pixels.
  std::vector<uint32_t> tex(16);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex[y * 4 + x] = y < 2 ? (x < 2 ? 0xFFFF0000 : 0x8000FF00) : 0xFFFFFFFF;
  GfxTexture* t = MakeTexture(4, 4, tex);
  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
  UseTextureStage(t);
  m_dev->SetRenderState(GFX_RS_ZENABLE, 0);
  m_dev->SetRenderState(GFX_RS_ALPHABLENDENABLE, 1);
  m_dev->SetRenderState(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
  m_dev->SetRenderState(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
  ASSERT_EQ(m_dev->BeginScene(), GFX_OK);
  DrawQuad(8, 4, 16, 12, 0xFFFFFFFF);
  ASSERT_EQ(m_dev->EndScene(), GFX_OK);
  std::vector<uint32_t> px = ReadBack();
  auto at = [&](int x, int y) { return px[size_t(y) * kW + size_t(x)]; };
  // The texel's alpha is 0x80, or 128/255. Green gives 255 x 128/255 = 128 (0x80), and the blue
  // behind keeps 255 x 127/255 = 127 (0x7F).
  const uint32_t mixed = 0xFF008000 | 0x7F;  // half green over blue
  const struct {
    int x, y;
    uint32_t want;
    const char* what;
  } cases[] = {
      {8, 4, 0xFFFF0000, "first pixel"},      {11, 7, 0xFFFF0000, "red texels"},
      {12, 4, mixed, "blended texels"},       {15, 7, mixed, "last blended pixel"},
      {8, 8, 0xFFFFFFFF, "lower texels"},     {15, 11, 0xFFFFFFFF, "last pixel"},
      {7, 4, 0xFF0000FF, "left of the quad"}, {16, 7, 0xFF0000FF, "right of the quad"},
      {8, 3, 0xFF0000FF, "above the quad"},   {15, 12, 0xFF0000FF, "below the quad"},
  };
  // The quad covers columns 8 to 15 and rows 4 to 11. The samples sit on its edges and just
  // outside them, so a shift of one pixel either way fails at least one case.
  for (const auto& c : cases) ExpectNear(at(c.x, c.y), c.want, c.what);
  // Unbound first, so the stage no longer refers to the texture when the test gives up its
  // reference.
  m_dev->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(GlDeviceTest, CullModeFollowsTheDeviceWinding) {
  m_dev->SetRenderState(GFX_RS_ZENABLE, 0);
  // Takes the colour straight from the vertices, so no texture is needed.
  m_dev->SetTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
  m_dev->SetTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
  // Each cull mode names the winding that is dropped. Both windings are tried under both modes, so
  // a back end with front and back swapped fails, as does one that culls everything or nothing.
  const struct {
    uint32_t cull;
    bool clockwise, drawn;
  } cases[] = {{GFX_CULL_CCW, true, true},
               {GFX_CULL_CCW, false, false},
               {GFX_CULL_CW, true, false},
               {GFX_CULL_CW, false, true},
               {GFX_CULL_NONE, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "cull " << c.cull << " clockwise " << c.clockwise);
    // Cleared on every round; otherwise a culled quad would leave the green of an earlier round in
    // place and look as if it had been drawn.
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    m_dev->SetRenderState(GFX_RS_CULLMODE, c.cull);
    DrawQuad(4, 4, 12, 12, 0xFF00FF00, c.clockwise);
    ExpectNear(ReadBack()[8 * kW + 8], c.drawn ? 0xFF00FF00 : 0xFF000000, "quad centre");
  }
}

TEST_F(GlDeviceTest, TransformedGeometryUsesTopLeftOriginAndDepthRange) {
  Mat4 identity;
  // With these three matrices the vertex positions are clip-space positions, so the expected
  // pixels can be worked out by hand.
  m_dev->SetTransform(GFX_TS_WORLD, &identity);
  m_dev->SetTransform(GFX_TS_VIEW, &identity);
  m_dev->SetTransform(GFX_TS_PROJECTION, &identity);
  m_dev->SetRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
  m_dev->SetTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
  m_dev->SetTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
  m_dev->SetFVF(GFX_FVF_XYZ | GFX_FVF_DIFFUSE);
  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  // The upper-left quarter of clip space at depth z.
  auto quarter = [&](float z, uint32_t color) {
    // x from -1 to 0 and y from 0 to 1 map to columns 0 to 31 and rows 0 to 23 of the 64 x 48
    // target, since +1 in y is the top.
    ColorVertex v[4] = {{-1, 1, z, color}, {0, 1, z, color}, {-1, 0, z, color}, {0, 0, z, color}};
    ASSERT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, v, sizeof(ColorVertex)), GFX_OK);
  };
  // Drawn over a depth buffer cleared to 1.0, so it passes and leaves 0.5 for the next two quads
  // to be tested against.
  quarter(0.5f, 0xFFFF0000);
  quarter(0.9f, 0xFF00FF00);  // behind: fails the default less-or-equal test
  std::vector<uint32_t> px = ReadBack();
  ExpectNear(px[2 * kW + 2], 0xFFFF0000, "top-left");
  ExpectNear(px[22 * kW + 30], 0xFFFF0000, "inside the quarter");
  // Two pixels beyond the quarter's inner corner in both directions. With the sample at column 30,
  // row 22, it brackets that corner.
  ExpectNear(px[26 * kW + 34], 0xFF000000, "outside the quarter");
  // A picture turned upside down would show red here instead of at the top.
  ExpectNear(px[40 * kW + 4], 0xFF000000, "bottom-left");
  // There is no clear in between: 0.2 is tested against the stored 0.5 and must win.
  quarter(0.2f, 0xFF0000FF);  // in front
  ExpectNear(ReadBack()[10 * kW + 10], 0xFF0000FF, "nearer quarter");
}

TEST_F(GlDeviceTest, RenderTargetTextureKeepsItsTopRowOnTop) {
  GfxTexture* rt = nullptr;
  ASSERT_EQ(m_dev->CreateTexture(16, 16, 1, GFX_USAGE_RENDERTARGET, GFX_FMT_A8R8G8B8, GFX_POOL_DEFAULT, &rt), GFX_OK);
  GfxSurface* rtSurface = nullptr;
  GfxSurface* back = nullptr;
  ASSERT_EQ(rt->GetSurfaceLevel(0, &rtSurface), GFX_OK);
  // Kept so that the back buffer can be put back as the target; the reference is released at the
  // end.
  ASSERT_EQ(m_dev->GetRenderTarget(0, &back), GFX_OK);
  ASSERT_EQ(m_dev->SetRenderTarget(0, rtSurface), GFX_OK);
  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
  // Left, top, right, bottom: rows 0 to 7 turn red, while rows 8 to 15 keep the black of the full
  // clear.
  GfxRect top{0, 0, 16, 8};
  m_dev->Clear(1, &top, GFX_CLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
  // The texture must stop being the render target before it is sampled.
  ASSERT_EQ(m_dev->SetRenderTarget(0, back), GFX_OK);
  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0);
  UseTextureStage(rt);
  m_dev->SetRenderState(GFX_RS_ZENABLE, 0);
  // The quad is as large as the texture, so each texel lands on one pixel. Row 2 must be red and
  // row 12 black; a flipped target would swap them, and blue would mean that the quad was not
  // drawn.
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  std::vector<uint32_t> px = ReadBack();
  ExpectNear(px[2 * kW + 2], 0xFFFF0000, "upper half of the target");
  ExpectNear(px[12 * kW + 2], 0xFF000000, "lower half of the target");
  m_dev->SetTexture(0, nullptr);
  rtSurface->Release();
  back->Release();
  rt->Release();
}

TEST_F(GlDeviceTest, CompressedTextureIsSampled) {
  GfxTexture* t = nullptr;
  ASSERT_EQ(m_dev->CreateTexture(4, 4, 1, 0, GFX_FMT_DXT1, GFX_POOL_MANAGED, &t), GFX_OK);
  GfxLockedRect r;
  ASSERT_EQ(t->LockRect(0, &r, nullptr, 0), GFX_OK);
  // One block: both end colours pure red (5:6:5), every index 0.
  const uint8_t block[8] = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
  // A 4 x 4 DXT1 level is a single 8-byte block, so there is one row of blocks and Pitch is not
  // needed.
  std::memcpy(r.pBits, block, 8);
  t->UnlockRect(0);
  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
  UseTextureStage(t);
  m_dev->SetRenderState(GFX_RS_ZENABLE, 0);
  DrawQuad(0, 0, 8, 8, 0xFFFFFFFF);
  ExpectNear(ReadBack()[4 * kW + 4], 0xFFFF0000, "block colour");
  m_dev->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(GlDeviceTest, DirectionalLightLitsTheFacingSide) {
  Mat4 identity;
  m_dev->SetTransform(GFX_TS_WORLD, &identity);
  m_dev->SetTransform(GFX_TS_VIEW, &identity);
  m_dev->SetTransform(GFX_TS_PROJECTION, &identity);
  m_dev->SetRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
  m_dev->SetRenderState(GFX_RS_LIGHTING, 1);
  m_dev->SetRenderState(GFX_RS_ZENABLE, 0);
  // With lighting on, the diffuse argument is the lit colour, which the stage passes through
  // untouched.
  m_dev->SetTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
  m_dev->SetTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
  GfxMaterial mat;
  mat.Diffuse = {1, 1, 1, 1};
  m_dev->SetMaterial(&mat);
  m_dev->SetFVF(0x112);
  // The diffuse factor is the normal dotted with the reversed light direction. Light going towards
  // +z meets the normal (0, 0, -1) head on: factor 1, giving 255, 128, 0, or 0xFF8000. Light going
  // towards -z gives -1, which is clamped to 0, so the quad is black.
  const struct {
    float dirZ;
    uint32_t want;
  } cases[] = {{1.0f, 0xFFFF8000}, {-1.0f, 0xFF000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dirZ);
    GfxLight light;
    light.Type = GFX_LIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 128.0f / 255.0f, 0.0f, 1.0f};
    light.Direction = {0, 0, c.dirZ};
    m_dev->SetLight(0, &light);
    m_dev->LightEnable(0, 1);
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // A quad facing the viewer (normal towards -z, the viewer's side).
    ModelVertex v[4] = {{-1, 1, 0.5f, 0, 0, -1, 0, 0},
                        {1, 1, 0.5f, 0, 0, -1, 1, 0},
                        {-1, -1, 0.5f, 0, 0, -1, 0, 1},
                        {1, -1, 0.5f, 0, 0, -1, 1, 1}};
    ASSERT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, v, sizeof(ModelVertex)), GFX_OK);
    ExpectNear(ReadBack()[24 * kW + 32], c.want, "lit colour");
  }
}

TEST_F(GlDeviceTest, AlphaTestUsesTheReferenceByte) {
  // Every texel has alpha 0x7F. The stage takes alpha from the texture alone, so the quad's opaque
  // vertex colour has no effect on the test.
  std::vector<uint32_t> tex(4, 0x7FFFFFFF);
  GfxTexture* t = MakeTexture(2, 2, tex);
  UseTextureStage(t);
  m_dev->SetRenderState(GFX_RS_ZENABLE, 0);
  m_dev->SetRenderState(GFX_RS_ALPHATESTENABLE, 1);
  m_dev->SetRenderState(GFX_RS_ALPHAFUNC, GFX_CMP_GREATEREQUAL);
  // The two references lie on either side of the boundary: 0x7F >= 0x7F passes and 0x7F >= 0x80
  // fails. An error of one step in converting the byte shows up in one of the cases.
  const struct {
    uint32_t ref;
    bool drawn;
  } cases[] = {{0x7F, true}, {0x80, false}};
  for (const auto& c : cases) {
    m_dev->SetRenderState(GFX_RS_ALPHAREF, c.ref);
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    DrawQuad(0, 0, 8, 8, 0xFFFFFFFF);
    ExpectNear(ReadBack()[4 * kW + 4], c.drawn ? 0xFFFFFFFF : 0xFF000000, "alpha-tested texel");
  }
  m_dev->SetTexture(0, nullptr);
  t->Release();
}

// A two-component texture transform that moves u by half the texture
// (the device's (u, v, 1) convention: the third row is the offset) moves
// world geometry's texels, while screen vertices, which skip the vertex
// processing, draw their texture as it stands: the UI layer sets count-2
// transforms over the matrix the world pass left behind.
TEST_F(GlDeviceTest, TextureTransformLeavesScreenVerticesAlone) {
  struct WorldVertex {
    float x, y, z, u, v;
  };
  // Left half red, right half green.
  std::vector<uint32_t> tex(16);
  for (int i = 0; i < 16; ++i) tex[size_t(i)] = i % 4 < 2 ? 0xFFFF0000 : 0xFF00FF00;
  GfxTexture* t = MakeTexture(4, 4, tex);
  m_dev->SetTexture(0, t);
  m_dev->SetTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
  m_dev->SetTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
  m_dev->SetTextureStageState(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
  m_dev->SetTextureStageState(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
  m_dev->SetSamplerState(0, GFX_SAMP_MAGFILTER, GFX_TEXF_POINT);
  m_dev->SetSamplerState(0, GFX_SAMP_MINFILTER, GFX_TEXF_POINT);
  m_dev->SetRenderState(GFX_RS_ZENABLE, 0);
  m_dev->SetRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
  Mat4 identity;
  m_dev->SetTransform(GFX_TS_WORLD, &identity);
  m_dev->SetTransform(GFX_TS_VIEW, &identity);
  m_dev->SetTransform(GFX_TS_PROJECTION, &identity);
  Mat4 slide;
  // A row vector (u, v, 1) picks up the third row as an offset, so u becomes u + 0.5. Coordinates
  // then run from 0.5 to 1.5, and the part above 1 counts on the sampler repeating the texture, a
  // mode this test does not set.
  slide.m[2][0] = 0.5f;
  m_dev->SetTransform(GFX_TS_TEXTURE0, &slide);
  m_dev->SetTextureStageState(0, GFX_TSS_TEXCOORDINDEX, 0);
  m_dev->SetTextureStageState(0, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_COUNT2);

  // The left half of clip space, over pixels [0, 32) x [0, 48).
  auto worldQuad = [&] {
    WorldVertex v[4] = {{-1, 1, 0.5f, 0, 0}, {0, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {0, -1, 0.5f, 1, 1}};
    // Set on every call because DrawQuad switches to its own vertex format between the world
    // draws.
    m_dev->SetFVF(GFX_FVF_XYZ | GFX_FVF_TEX1);
    ASSERT_EQ(m_dev->DrawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, v, sizeof(WorldVertex)), GFX_OK);
  };
  const uint32_t red = 0xFFFF0000, green = 0xFF00FF00;
  // The transform stays on for all three cases. On the world quad, column 4 has u of about 0.14,
  // moved to 0.64: green. Column 27 goes from about 0.86 to 1.36, which repeats as 0.36: red. The
  // last case repeats the first, to show that a world draw leaves nothing behind that moves screen
  // texels.
  const struct {
    const char* what;
    bool screen;
    uint32_t left, right;
  } cases[] = {
      {"screen quad", true, red, green},
      {"world quad", false, green, red},
      {"screen quad after world geometry", true, red, green},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(m_dev->BeginScene(), GFX_OK);
    if (c.screen)
      DrawQuad(0, 0, 32, 48, 0xFFFFFFFF);
    else
      worldQuad();
    ASSERT_EQ(m_dev->EndScene(), GFX_OK);
    std::vector<uint32_t> px = ReadBack();
    ExpectNear(px[20 * kW + 4], c.left, "left half");
    ExpectNear(px[20 * kW + 27], c.right, "right half");
  }
  m_dev->SetTextureStageState(0, GFX_TSS_TEXTURETRANSFORMFLAGS, GFX_TTFF_DISABLE);
  m_dev->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(GlDeviceTest, PresentKeepsThePictureForFrontBufferReads) {
  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF112233, 1.0f, 0);
  ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), GFX_OK);
  // Overwrites the back buffer after the present, so a front buffer read that really took the back
  // buffer would return black.
  m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
  GfxSurface* shot = nullptr;
  // Made the same size as the back buffer, to take the whole presented picture.
  ASSERT_EQ(m_dev->CreateOffscreenPlainSurface(kW, kH, GFX_FMT_A8R8G8B8, GFX_POOL_SCRATCH, &shot), GFX_OK);
  ASSERT_EQ(m_dev->GetFrontBufferData(0, shot), GFX_OK);
  // The cast relies on an offscreen plain surface being a GfxMemSurface. The pixel is column 3,
  // row 40.
  ExpectNear(GfxReadPixelArgb(*static_cast<GfxMemSurface*>(shot), 3, 40), 0xFF112233, "presented colour");
  shot->Release();
  EXPECT_EQ(m_dev->TestCooperativeLevel(), GFX_OK);
}

}  // namespace

/*
 * Runs the graphics interface on a device that keeps its pixels in memory and records its draws,
 * so results can be checked without a display. The tests make a device from an adapter
 * description, drive it through the general interface, and then cast down to the null device or
 * memory surface to see recorded draws, raw bytes and simulated loss. Refused calls are checked
 * beside accepted ones, mostly with values just past a limit. Objects are reference counted: a
 * test unbinds what it bound, releases what it created, and releases the device last.
 */
#include "platform/gfx/gfx_null_device.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Returns a windowed device whose reference the caller must release. The check is an EXPECT
// because ASSERT can only be used in a function returning void, so a failed creation is reported
// but the test still goes on with the pointer it got.
GfxDevice* MakeDevice(GfxNullApi& api, uint32_t w = 64, uint32_t h = 32) {
  GfxPresentParams p;
  p.BackBufferWidth = w;
  p.BackBufferHeight = h;
  p.BackBufferFormat = GFX_FMT_X8R8G8B8;
  p.Windowed = 1;
  p.EnableAutoDepthStencil = 1;
  p.AutoDepthStencilFormat = GFX_FMT_D24S8;
  GfxDevice* d = nullptr;
  EXPECT_EQ(api.CreateDevice(0, GFX_DEVTYPE_HAL, nullptr, GFX_CREATE_HARDWARE_VERTEXPROCESSING, &p, &d), GFX_OK);
  return d;
}

// The memory layout of vertex format 0x144: position and rhw fill bytes 0 to 15, the colour sits
// at 16 and the texture coordinates at 20. The order of the fields must stay in step with that
// format code.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
// The buffer tests write the stride as a plain 28, and the recorded vertices are compared with
// memcmp, so the struct must have neither padding nor extra fields.
static_assert(sizeof(ScreenVertex) == 28);

// Offsets are in bytes from the start of a vertex, and 0xFFFFFFFF means the format has no diffuse
// colour. For 0x112, three position floats and three normal floats put the texture coordinates at
// 24, and two more floats make the stride 32.
TEST(GfxFvfTest, LayoutsOfTheEngineFormats) {
  const struct {
    uint32_t fvf, stride, diffuse, tex0;
    bool rhw;
  } cases[] = {
      {0x144, 28, 16, 20, true},           // screen vertex
      {0x112, 32, 0xFFFFFFFF, 24, false},  // model vertex
      {0x102, 20, 0xFFFFFFFF, 12, false},  // billboard vertex
      {0x42, 16, 12, 0, false},            // coloured line vertex
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fvf);
    GfxVertexLayout l = GfxDescribeFvf(c.fvf);
    EXPECT_EQ(l.stride, c.stride);
    EXPECT_EQ(l.rhw, c.rhw);
    EXPECT_EQ(l.diffuseOffset, c.diffuse);
    // The tex0 column counts only for formats with a texture set; the 0 given for 0x42 is never
    // compared.
    if (c.fvf & GFX_FVF_TEXCOUNT_MASK) {
      EXPECT_EQ(l.texCount, 1u);
      EXPECT_EQ(l.texOffset[0], c.tex0);
      EXPECT_EQ(l.texFloats[0], 2u);
    } else {
      EXPECT_EQ(l.texCount, 0u);
    }
  }
  EXPECT_EQ(GfxDescribeFvf(0x112).normalOffset, 12u);
}

TEST(GfxTextureTest, LevelSizesAndPitchesPerFormat) {
  GfxNullApi api(GfxNullAdapter::Typical());
  GfxDevice* d = MakeDevice(api);
  // The pitch of a DXT format is the size of one row of 4 x 4 blocks: 16 pixels make four blocks,
  // so DXT1 at 8 bytes a block gives 32. The 1 x 1 level still needs a whole block, hence 8 and
  // not a fraction of it.
  const struct {
    GfxFormat format;
    uint32_t pitch0, pitchLast, levels;
  } cases[] = {
      {GFX_FMT_A8R8G8B8, 64, 4, 5}, {GFX_FMT_X8R8G8B8, 64, 4, 5}, {GFX_FMT_A1R5G5B5, 32, 2, 5},
      {GFX_FMT_A4R4G4B4, 32, 2, 5}, {GFX_FMT_R32F, 64, 4, 5},     {GFX_FMT_DXT1, 32, 8, 5},
      {GFX_FMT_DXT3, 64, 16, 5},    {GFX_FMT_DXT5, 64, 16, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    GfxTexture* t = nullptr;
    // A level count of 0 asks for the full chain, which for 16 x 16 is 16, 8, 4, 2 and 1: five
    // levels.
    ASSERT_EQ(d->CreateTexture(16, 16, 0, 0, c.format, GFX_POOL_MANAGED, &t), GFX_OK);
    ASSERT_EQ(t->GetLevelCount(), c.levels);
    GfxLockedRect r;
    ASSERT_EQ(t->LockRect(0, &r, nullptr, 0), GFX_OK);
    EXPECT_EQ(r.Pitch, int32_t(c.pitch0));
    t->UnlockRect(0);
    ASSERT_EQ(t->LockRect(c.levels - 1, &r, nullptr, 0), GFX_OK);
    EXPECT_EQ(r.Pitch, int32_t(c.pitchLast));
    t->UnlockRect(c.levels - 1);
    GfxSurfaceDesc desc;
    t->GetLevelDesc(c.levels - 1, &desc);
    EXPECT_EQ(desc.Width, 1u);
    t->Release();
  }
  d->Release();
}

TEST(GfxTextureTest, LocksOutsideTheLevelAreRefused) {
  GfxNullApi api(GfxNullAdapter::Typical());
  GfxDevice* d = MakeDevice(api);
  GfxTexture* t = nullptr;
  ASSERT_EQ(d->CreateTexture(16, 16, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_OK);
  GfxLockedRect r;
  // Rectangles are left, top, right, bottom with the last two exclusive. The second reaches column
  // 17 of a 16-wide level, and the third has left equal to right, so it holds no pixels.
  GfxRect inside{4, 2, 8, 6}, outside{8, 8, 17, 12}, empty{3, 3, 3, 5};
  ASSERT_EQ(t->LockRect(0, &r, &inside, 0), GFX_OK);
  GfxLockedRect whole;
  t->UnlockRect(0);
  t->LockRect(0, &whole, nullptr, 0);
  // A partial lock points at the rectangle's first pixel but keeps the pitch of the level: two
  // rows of 64 bytes plus four pixels of 4 bytes is 144. The pointer from the earlier lock is used
  // here only as an address.
  EXPECT_EQ(static_cast<uint8_t*>(r.pBits) - static_cast<uint8_t*>(whole.pBits), 2 * 64 + 4 * 4);
  t->UnlockRect(0);
  EXPECT_EQ(t->LockRect(0, &r, &outside, 0), GFX_ERR_INVALIDCALL);
  EXPECT_EQ(t->LockRect(0, &r, &empty, 0), GFX_ERR_INVALIDCALL);
  // The texture was made with a single level, so level 1 does not exist.
  EXPECT_EQ(t->LockRect(1, &r, nullptr, 0), GFX_ERR_INVALIDCALL);
  EXPECT_EQ(t->UnlockRect(0), GFX_ERR_INVALIDCALL);  // nothing is locked
  t->Release();
  // Creation fails for a depth format in a managed texture, and for a width of 8192 on this
  // adapter.
  EXPECT_EQ(d->CreateTexture(16, 16, 1, 0, GFX_FMT_D24S8, GFX_POOL_MANAGED, &t), GFX_ERR_INVALIDCALL);
  EXPECT_EQ(d->CreateTexture(8192, 16, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_ERR_INVALIDCALL);
  d->Release();
}

TEST(GfxNullDeviceTest, UserPointerDrawRecordsVerticesAndStates) {
  GfxNullApi api(GfxNullAdapter::Typical());
  GfxDevice* d = MakeDevice(api);
  GfxTexture* t = nullptr;
  ASSERT_EQ(d->CreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &t), GFX_OK);
  d->SetTexture(0, t);
  d->SetRenderState(GFX_RS_ALPHABLENDENABLE, 1);
  d->SetTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
  d->SetSamplerState(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
  d->SetFVF(0x144);
  ScreenVertex v[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0},
                       {9.5f, -0.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                       {-0.5f, 9.5f, 0, 1, 0xFFFFFFFF, 0, 1},
                       {9.5f, 9.5f, 0, 1, 0xFF00FF00, 1, 1}};
  // A strip of two triangles reads 2 + 2 = 4 vertices, which is the vertex count expected in the
  // record. The record must hold the states as they stood at this call.
  ASSERT_EQ(d->DrawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex)), GFX_OK);
  d->SetRenderState(GFX_RS_ALPHABLENDENABLE, 0);  // after the draw: not in the record

  auto* nd = static_cast<GfxNullDevice*>(d);
  ASSERT_EQ(nd->Draws().size(), 1u);
  const GfxRecordedDraw& r = nd->Draws()[0];
  EXPECT_EQ(r.type, GFX_PT_TRIANGLESTRIP);
  EXPECT_EQ(r.primitiveCount, 2u);
  EXPECT_EQ(r.vertexCount, 4u);
  EXPECT_EQ(r.fvf, 0x144u);
  EXPECT_TRUE(r.userPointer);
  EXPECT_EQ(r.textures[0], t);
  EXPECT_EQ(r.renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
  EXPECT_EQ(r.stageStates[0][GFX_TSS_COLOROP], uint32_t(GFX_TOP_MODULATE));
  EXPECT_EQ(r.samplerStates[0][GFX_SAMP_MAGFILTER], uint32_t(GFX_TEXF_LINEAR));
  ASSERT_EQ(r.vertices.size(), sizeof v);
  EXPECT_EQ(std::memcmp(r.vertices.data(), v, sizeof v), 0);
  EXPECT_EQ(nd->Counts().drawPrimitiveUP, 1u);
  // The stage lets go of the texture before the test gives up its own reference.
  d->SetTexture(0, nullptr);
  t->Release();
  d->Release();
}

TEST(GfxNullDeviceTest, DrawsReadingPastTheirBuffersAreRefused) {
  GfxNullApi api(GfxNullAdapter::Typical());
  GfxDevice* d = MakeDevice(api);
  auto* nd = static_cast<GfxNullDevice*>(d);
  GfxVertexBuffer* vb = nullptr;
  GfxIndexBuffer* ib = nullptr;
  // Room for exactly four vertices of 28 bytes, 112 in all, so vertex 4 is the first one out of
  // range.
  ASSERT_EQ(d->CreateVertexBuffer(28 * 4, 0, 0x144, GFX_POOL_SYSTEMMEM, &vb), GFX_OK);
  ASSERT_EQ(d->CreateIndexBuffer(6 * 2, 0, GFX_FMT_INDEX16, GFX_POOL_SYSTEMMEM, &ib), GFX_OK);
  void* p = nullptr;
  ASSERT_EQ(ib->Lock(0, 0, &p, 0), GFX_OK);
  const uint16_t idx[6] = {0, 1, 2, 2, 1, 4};  // 4 is past the four vertices
  std::memcpy(p, idx, sizeof idx);
  ib->Unlock();
  d->SetFVF(0x144);
  d->SetStreamSource(0, vb, 0, 28);
  d->SetIndices(ib);
  EXPECT_EQ(d->DrawPrimitive(GFX_PT_TRIANGLESTRIP, 0, 2), GFX_OK);
  // Starting at vertex 1, the strip needs vertices 1 to 4, one more than the buffer holds.
  EXPECT_EQ(d->DrawPrimitive(GFX_PT_TRIANGLESTRIP, 1, 2), GFX_ERR_INVALIDCALL);
  EXPECT_EQ(d->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 4, 0, 1), GFX_OK);
  // The first triangle uses indices 0, 1, 2 and passes; the second brings in index 4. The index
  // values themselves have to be checked, since the six indices all lie inside the index buffer.
  EXPECT_EQ(d->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 4, 0, 2), GFX_ERR_INVALIDCALL);
  // The base vertex 2 is added to each index, so 0, 1, 2 become 2, 3, 4 and the last is out of
  // range.
  EXPECT_EQ(d->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 2, 0, 4, 0, 1), GFX_ERR_INVALIDCALL);
  // Two triangles from index 3 need indices 3 to 8, but the buffer holds only six.
  EXPECT_EQ(d->DrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, 4, 3, 2), GFX_ERR_INVALIDCALL);
  // Offset 100 plus 20 bytes ends at 120, past the 112 bytes of the buffer.
  EXPECT_EQ(vb->Lock(100, 20, &p, 0), GFX_ERR_INVALIDCALL);
  // Only the two accepted draws are recorded; a refused one leaves no entry.
  EXPECT_EQ(nd->Draws().size(), 2u);
  d->SetStreamSource(0, nullptr, 0, 0);
  d->SetIndices(nullptr);
  vb->Release();
  ib->Release();
  d->Release();
}

TEST(GfxNullDeviceTest, ClearCoversOnlyTheViewport) {
  GfxNullApi api(GfxNullAdapter::Typical());
  GfxDevice* d = MakeDevice(api, 16, 16);
  d->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
  // Covers columns 4 to 11 and rows 2 to 7. The probes below take its first and last pixel and
  // then neighbours just outside its left, right and bottom edges.
  GfxViewport vp{4, 2, 8, 6, 0.0f, 1.0f};
  ASSERT_EQ(d->SetViewport(&vp), GFX_OK);
  d->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFFFF0000, 1.0f, 0);
  GfxSurface* back = nullptr;
  ASSERT_EQ(d->GetBackBuffer(0, 0, 0, &back), GFX_OK);
  auto* s = static_cast<GfxMemSurface*>(back);
  EXPECT_EQ(GfxReadPixelArgb(*s, 4, 2), 0xFFFF0000u);
  EXPECT_EQ(GfxReadPixelArgb(*s, 11, 7), 0xFFFF0000u);
  EXPECT_EQ(GfxReadPixelArgb(*s, 3, 2), 0xFF000000u);
  EXPECT_EQ(GfxReadPixelArgb(*s, 12, 7), 0xFF000000u);
  EXPECT_EQ(GfxReadPixelArgb(*s, 4, 8), 0xFF000000u);
  // Columns 10 to 17 would run past the 16-wide target.
  GfxViewport tooBig{10, 0, 8, 8, 0.0f, 1.0f};
  EXPECT_EQ(d->SetViewport(&tooBig), GFX_ERR_INVALIDCALL);
  back->Release();
  d->Release();
}

// A clear of a target in a 16-bit, 8-bit or float format leaves every
// pixel of the rectangle as the pixel write makes it and every other pixel
// as it was: the target is filled with a pattern first, and the result is
// compared byte for byte with a surface written pixel by pixel.
TEST(GfxNullDeviceTest, ClearOfEachFormatWritesThePixelsOfTheRectangleOnly) {
  const GfxFormat formats[] = {GFX_FMT_A1R5G5B5, GFX_FMT_X1R5G5B5, GFX_FMT_A4R4G4B4,
                               GFX_FMT_R5G6B5,   GFX_FMT_A8,       GFX_FMT_R32F};
  // A rectangle inside the target, the whole target, and a single pixel. Right and bottom are
  // exclusive, so the first covers columns 1 to 11 and rows 2 to 6.
  const GfxRect rects[] = {{1, 2, 12, 7}, {0, 0, 13, 9}, {5, 3, 6, 4}};
  const uint32_t colour = 0xC08040F0u;
  GfxNullApi api(GfxNullAdapter::Typical());
  GfxDevice* d = MakeDevice(api, 13, 9);
  for (GfxFormat format : formats) {
    for (const GfxRect& rect : rects) {
      SCOPED_TRACE(testing::Message() << "format " << int(format) << " rect " << rect.left << "," << rect.top);
      GfxSurface* target = nullptr;
      ASSERT_EQ(d->CreateRenderTarget(13, 9, format, &target), GFX_OK);
      auto* s = static_cast<GfxMemSurface*>(target);
      GfxSurfaceDesc desc = s->Desc();
      GfxMemSurface expected(desc, nullptr);
      // Whole rows by pitch, so any bytes between the end of a row and the next are compared too.
      const size_t bytes = size_t(s->Pitch()) * desc.Height;
      // Both surfaces start from the same pattern, so a byte wrongly touched outside the rectangle
      // shows up as a difference.
      for (size_t i = 0; i < bytes; ++i) s->Bits()[i] = expected.Bits()[i] = uint8_t(i * 7 + 3);
      for (int32_t y = rect.top; y < rect.bottom; ++y)
        for (int32_t x = rect.left; x < rect.right; ++x) GfxWritePixelArgb(expected, uint32_t(x), uint32_t(y), colour);
      ASSERT_EQ(d->SetRenderTarget(0, target), GFX_OK);
      GfxViewport vp{0, 0, 13, 9, 0.0f, 1.0f};
      // A clear is also limited by the viewport, so it is opened to the whole target to leave the
      // rectangle as the only bound.
      ASSERT_EQ(d->SetViewport(&vp), GFX_OK);
      d->Clear(1, &rect, GFX_CLEAR_TARGET, colour, 1.0f, 0);
      EXPECT_EQ(std::memcmp(s->Bits(), expected.Bits(), bytes), 0);
      EXPECT_TRUE(s->m_bDirty);
      d->SetRenderTarget(0, nullptr);
      target->Release();
    }
  }
  d->Release();
}

// Present flips the buffers (the swap discards the back buffer): the front
// shows each frame as it was drawn, including a part cleared over a whole
// clear, and drawing after a present does not reach the front until the
// next one; a back buffer locked during a present is copied instead.
TEST(GfxNullDeviceTest, PresentShowsEachFrameAsDrawnAndNoLaterDrawing) {
  GfxNullApi api(GfxNullAdapter::Typical());
  GfxDevice* d = MakeDevice(api, 16, 8);
  GfxSurfaceDesc shotDesc;
  shotDesc.Format = GFX_FMT_A8R8G8B8;
  shotDesc.Width = 16;
  shotDesc.Height = 8;
  GfxMemSurface shot(shotDesc, nullptr);
  // The alpha is forced to opaque because the back buffer format has no alpha channel, and the
  // expected colours are written with 0xFF.
  auto front = [&](uint32_t x, uint32_t y) {
    EXPECT_EQ(d->GetFrontBufferData(0, &shot), GFX_OK);
    return GfxReadPixelArgb(shot, x, y) | 0xFF000000u;
  };
  const GfxViewport whole{0, 0, 16, 8, 0.0f, 1.0f}, part{4, 2, 8, 4, 0.0f, 1.0f};
  // Three frames in a row take the flip past a single exchange of two buffers, and each frame has
  // colours of its own, so a stale one is noticed.
  const uint32_t frames[][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFF00u}, {0xFF808080u, 0xFF102030u}};
  for (int locked = 0; locked < 2; ++locked) {
    for (const auto& colours : frames) {
      SCOPED_TRACE(testing::Message() << "locked " << locked << " colour " << colours[0]);
      ASSERT_EQ(d->SetViewport(&whole), GFX_OK);
      d->Clear(0, nullptr, GFX_CLEAR_TARGET, colours[0], 1.0f, 0);
      ASSERT_EQ(d->SetViewport(&part), GFX_OK);
      d->Clear(0, nullptr, GFX_CLEAR_TARGET, colours[1], 1.0f, 0);
      GfxSurface* back = nullptr;
      ASSERT_EQ(d->GetBackBuffer(0, 0, 0, &back), GFX_OK);
      GfxLockedRect rect{};
      if (locked) {
        // The lock is held across the present on purpose and released only after it.
        ASSERT_EQ(back->LockRect(&rect, nullptr, GFX_LOCK_READONLY), GFX_OK);
      }
      ASSERT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), GFX_OK);
      if (locked) back->UnlockRect();
      back->Release();
      EXPECT_EQ(front(0, 0), colours[0]);
      EXPECT_EQ(front(15, 7), colours[0]);
      EXPECT_EQ(front(4, 2), colours[1]);
      // The part covers columns 4 to 11 and rows 2 to 5, so this is its last pixel and (12, 5) is
      // just outside.
      EXPECT_EQ(front(11, 5), colours[1]);
      EXPECT_EQ(front(12, 5), colours[0]);
      // The next frame's drawing waits for its present.
      ASSERT_EQ(d->SetViewport(&whole), GFX_OK);
      // White appears in none of the frames, so it would be seen at once if this clear reached the
      // front.
      d->Clear(0, nullptr, GFX_CLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
      EXPECT_EQ(front(0, 0), colours[0]);
      EXPECT_EQ(front(4, 2), colours[1]);
    }
  }
  d->Release();
}

// Only two stand-alone surfaces of one size and format trade memory.
TEST(GfxMemSurfaceTest, SwapBitsTradesOnlyWithASurfaceOfTheSameShape) {
  auto desc = [](GfxFormat format, uint32_t w, uint32_t h) {
    GfxSurfaceDesc d;
    d.Format = format;
    d.Width = w;
    d.Height = h;
    return d;
  };
  GfxMemSurface a(desc(GFX_FMT_A8R8G8B8, 8, 4), nullptr), b(desc(GFX_FMT_A8R8G8B8, 8, 4), nullptr);
  GfxWritePixelArgb(a, 1, 1, 0xFF112233u);
  GfxWritePixelArgb(b, 1, 1, 0xFF445566u);
  ASSERT_TRUE(a.SwapBits(b));
  EXPECT_EQ(GfxReadPixelArgb(a, 1, 1), 0xFF445566u);
  EXPECT_EQ(GfxReadPixelArgb(b, 1, 1), 0xFF112233u);
  // A surface does not trade with itself.
  EXPECT_FALSE(a.SwapBits(a));
  // Each differs from a in one respect: width, height or format. X8R8G8B8 takes as many bytes per
  // pixel as A8R8G8B8, so equal memory size alone must not be enough.
  const GfxSurfaceDesc others[] = {desc(GFX_FMT_A8R8G8B8, 4, 4), desc(GFX_FMT_A8R8G8B8, 8, 5),
                                   desc(GFX_FMT_X8R8G8B8, 8, 4), desc(GFX_FMT_R5G6B5, 8, 4)};
  for (const GfxSurfaceDesc& o : others) {
    SCOPED_TRACE(testing::Message() << o.Width << "x" << o.Height << " format " << int(o.Format));
    GfxMemSurface c(o, nullptr);
    // The address is compared, not just the pixels, to show that a refused swap leaves the memory
    // where it was.
    const uint8_t* before = a.Bits();
    EXPECT_FALSE(a.SwapBits(c));
    EXPECT_EQ(a.Bits(), before);
  }
}

// Walks the states in order: working, lost, ready for reset, and working again after a successful
// reset.
TEST(GfxNullDeviceTest, LostDeviceCycle) {
  GfxNullApi api(GfxNullAdapter::Typical());
  GfxDevice* d = MakeDevice(api);
  auto* nd = static_cast<GfxNullDevice*>(d);
  GfxPresentParams p;
  d->GetCreationParameters(&p);
  EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), GFX_OK);
  // Lost and not yet resettable: even Reset answers with the lost error until SetResettable is
  // called.
  nd->LoseDevice(false);
  EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), GFX_ERR_DEVICELOST);
  EXPECT_EQ(d->TestCooperativeLevel(), GFX_ERR_DEVICELOST);
  EXPECT_EQ(d->Reset(&p), GFX_ERR_DEVICELOST);
  nd->SetResettable();
  EXPECT_EQ(d->TestCooperativeLevel(), GFX_ERR_DEVICENOTRESET);
  // Makes just the next reset fail. The device then stays in the not-reset state, and a second
  // attempt with the same parameters succeeds.
  nd->FailResets(1, GFX_ERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(d->Reset(&p), GFX_ERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(d->TestCooperativeLevel(), GFX_ERR_DEVICENOTRESET);
  EXPECT_EQ(d->Reset(&p), GFX_OK);
  EXPECT_EQ(d->TestCooperativeLevel(), GFX_OK);
  EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), GFX_OK);
  d->Release();
}

TEST(GfxNullDeviceTest, ResetPutsStatesBackToDefaults) {
  GfxNullApi api(GfxNullAdapter::Typical());
  GfxDevice* d = MakeDevice(api);
  // Both values set here differ from the defaults checked below, so the reset has something to
  // undo.
  d->SetRenderState(GFX_RS_LIGHTING, 0);
  d->SetTextureStageState(1, GFX_TSS_COLOROP, GFX_TOP_ADD);
  GfxPresentParams p;
  d->GetCreationParameters(&p);
  ASSERT_EQ(d->Reset(&p), GFX_OK);
  uint32_t v = 0;
  d->GetRenderState(GFX_RS_LIGHTING, &v);
  EXPECT_EQ(v, 1u);
  d->GetTextureStageState(1, GFX_TSS_COLOROP, &v);
  EXPECT_EQ(v, uint32_t(GFX_TOP_DISABLE));
  // Stage 0 starts as modulate while stage 1 starts disabled, so one default for every stage would
  // be wrong.
  d->GetTextureStageState(0, GFX_TSS_COLOROP, &v);
  EXPECT_EQ(v, uint32_t(GFX_TOP_MODULATE));
  d->Release();
}

TEST(GfxNullDeviceTest, UpdateSurfaceCopiesIntoATextureLevel) {
  GfxNullApi api(GfxNullAdapter::Typical());
  GfxDevice* d = MakeDevice(api);
  GfxSurface* src = nullptr;
  ASSERT_EQ(d->CreateOffscreenPlainSurface(4, 4, GFX_FMT_A4R4G4B4, GFX_POOL_SYSTEMMEM, &src), GFX_OK);
  // Four bits a channel keep only the F of each F0, and reading widens F back to FF, hence the
  // 0xFFFFFFFF expected after the copy.
  GfxWritePixelArgb(*static_cast<GfxMemSurface*>(src), 1, 1, 0xF0F0F0F0);
  GfxTexture* t = nullptr;
  ASSERT_EQ(d->CreateTexture(8, 8, 1, 0, GFX_FMT_A4R4G4B4, GFX_POOL_DEFAULT, &t), GFX_OK);
  GfxSurface* level = nullptr;
  ASSERT_EQ(t->GetSurfaceLevel(0, &level), GFX_OK);
  // The null source rectangle takes all 4 x 4 pixels, which land on columns 4 to 7 and rows 2 to
  // 5. Source pixel (1, 1) arrives at (5, 3), while (3, 3) lies left of the copy and still reads
  // zero.
  GfxPoint at{4, 2};
  EXPECT_EQ(d->UpdateSurface(src, nullptr, level, &at), GFX_OK);
  EXPECT_EQ(GfxReadPixelArgb(*static_cast<GfxMemSurface*>(level), 5, 3), 0xFFFFFFFFu);
  EXPECT_EQ(GfxReadPixelArgb(*static_cast<GfxMemSurface*>(level), 3, 3), 0u);
  // From (6, 6) the four pixels would end at 10 in an 8 x 8 level; the copy is refused, not
  // clipped.
  GfxPoint outside{6, 6};
  EXPECT_EQ(d->UpdateSurface(src, nullptr, level, &outside), GFX_ERR_INVALIDCALL);
  level->Release();
  t->Release();
  src->Release();
  d->Release();
}

}  // namespace

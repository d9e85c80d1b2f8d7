/*
 * Loads pictures into device textures, one per frame, and draws them as screen quads or
 * billboards. Loaders pass through ReadTexture, which takes named files to the shared texture
 * table and memory bytes straight to the decoder; most then set a picture size and a surface size,
 * whose ratio gives the UV scales. A screen quad's state is fixed in a PictureState when the draw
 * is made, offered to the screen batch, and applied and drawn at once if the batch does not take
 * it. Code that frees or rewrites pixels flushes the batch first, because waiting quads still name
 * the textures.
 */
#include "engine/image/image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "engine/batch/screen_batch.h"
#include "engine/device/engine_math.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/file_textures.h"
#include "engine/image/rle_sprite.h"
#include "platform/gfx/gfx_sprite.h"
#include "platform/gfx/texture_loader.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

namespace {

// Text for the failure message only. LoadFromMemory reports under this name too; LoadFromMemoryEx
// uses the other.
constexpr const char* kFileApi = "D3DXCreateTextureFromFile";
constexpr const char* kMemoryExApi = "D3DXCreateTextureFromFileInMemoryEx";

// Allocated once and never deleted, so a picture that fails to load while static objects are being
// destroyed can still lock it.
std::mutex& FailureMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

// Touch this set only with FailureMutex held, as FirstPictureFailureOf and ForgetPictureFailures
// do.
std::unordered_set<std::string>& ReportedFailures() {
  static auto* names = new std::unordered_set<std::string>;
  return *names;
}

// Prints the texture reader's failure by result code, once per file name;
// other codes fail silently. name is null for the memory loaders (each of
// their failures is printed).
void PrintReadFailure(const char* api, GfxResult r, const char* name) {
  const char* code = nullptr;
  switch (r) {
    case GFX_E_OUTOFMEMORY: code = "E_OUTOFMEMORY"; break;
    case GFX_ERR_OUTOFVIDEOMEMORY: code = "D3DERR_OUTOFVIDEOMEMORY"; break;
    case GFX_ERR_NOTAVAILABLE: code = "D3DERR_NOTAVAILABLE"; break;
    case GFX_ERR_INVALIDCALL: code = "D3DERR_INVALIDCALL"; break;
    case GFX_XERR_INVALIDDATA: code = "D3DXERR_INVALIDDATA"; break;
    // Leaves before the name is recorded, so a silent code does not use up the one message a file
    // gets for a later, printable failure.
    default: return;
  }
  if (name && !FirstPictureFailureOf(name)) return;
  if (name)
    std::printf("%s %s[%s]\n", api, code, name);
  else
    std::printf("%s %s\n", api, code);
  std::fflush(nullptr);
}

// Declared ahead because ReadTexture hands it to the texture table as the callback for a file not
// held yet.
GfxResult MakeFileTexture(const char* name, const GfxTextureLoadParams& params, GfxImageInfo* info,
                          GfxTexture** texture);

// Reads a file (through the file layer) or takes bytes in memory, and makes
// the texture; a file's texture is shared with every picture that loaded it
// the same way. A file that cannot be read is reported as invalid data.
GfxResult ReadTexture(const char* name, const void* data, uint32_t size, const GfxTextureLoadParams& params,
                      GfxImageInfo* info, GfxTexture** texture) {
  *texture = nullptr;
  GfxDevice* device = GfxGetDevice();
  if (!device) return GFX_ERR_INVALIDCALL;
  // Bytes in memory have no file identity to share by, so each such load makes a texture of its
  // own.
  if (!name) return GfxCreateTextureFromFileInMemoryEx(device, data, size, params, info, texture);
  return AcquireFileTexture(name, params, info, texture, MakeFileTexture);
}

// Reads the file and makes its texture: the texture manager's miss. The
// file is read whole into memory of its own, which the texture may keep
// (a texture that holds the file's pixels as it would hold them is made
// from there when first read, and an atlas page shares them instead of
// taking them); a file changed or cut short later changes nothing loaded.
GfxResult MakeFileTexture(const char* name, const GfxTextureLoadParams& params, GfxImageInfo* info,
                          GfxTexture** texture) {
  GfxDevice* device = GfxGetDevice();
  if (!device) return GFX_ERR_INVALIDCALL;
  const HANDLE h = FileOpenRead(name, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GFX_XERR_INVALIDDATA;
  const uint32_t fileSize = FileGetSize(h);
  // The size call's failure value, which must not reach the allocation below as a length.
  if (fileSize == 0xFFFFFFFFu) {
    FileClose(h);
    return GFX_XERR_INVALIDDATA;
  }
  // At least one byte is asked for, so an empty file still gets a valid pointer. A failed
  // allocation gives null instead of throwing and is answered below like a short read, after the
  // handle is closed.
  std::shared_ptr<uint8_t[]> read(new (std::nothrow) uint8_t[std::max<uint32_t>(fileSize, 1)]);
  const bool whole = read && FileReadBytes(h, read.get(), fileSize);
  FileClose(h);
  if (!whole) return GFX_XERR_INVALIDDATA;
  // Taken before the call because std::move(read) is an argument of the same call, and the order
  // in which arguments are evaluated is not fixed.
  const uint8_t* bytes = read.get();
  return GfxCreateTextureFromKeptFile(device, std::move(read), bytes, fileSize, params, info, texture);
}

// Leaves the size and the number of mip levels to the reader's defaults, so the texture may differ
// in size from the file; LoadSingle can keep the two sizes apart.
GfxTextureLoadParams DefaultParams() {
  GfxTextureLoadParams p;
  p.Width = p.Height = p.MipLevels = GFX_TEX_DEFAULT;
  p.Pool = GFX_POOL_MANAGED;
  p.Filter = GFX_FILTER_NONE;
  p.MipFilter = GFX_FILTER_BOX;
  return p;
}

// Keeps the file's own size and a single level. The mip filter is still part of the sharing key:
// one file loaded through Load (box filter) and through LoadFrameList (no filter) gives two
// textures.
GfxTextureLoadParams ExactParams(GfxPool pool, uint32_t mipFilter) {
  GfxTextureLoadParams p;
  p.Width = p.Height = GFX_TEX_DEFAULT_NONPOW2;
  p.MipLevels = 1;
  p.Pool = pool;
  p.Filter = GFX_FILTER_NONE;
  p.MipFilter = mipFilter;
  return p;
}

// Room for a path and the ".dds" that may replace its extension.
constexpr size_t kNameSize = MAX_FILE_NAME_LEN + 8;

// Copies path into out with its extension cut and ".dds" appended.
void MakeDdsName(const char* path, char (&out)[kNameSize]) {
  // Works on a copy because the extension is cut in place. A path longer than the buffer is
  // shortened, not overrun.
  char base[MAX_FILE_NAME_LEN];
  std::snprintf(base, sizeof base, "%s", path);
  StripFileExtension(base);
  std::snprintf(out, sizeof out, "%s.dds", base);
}

// The name a file load reads: path's .dds form when forced, else path.
void FileLoadName(const char* path, int forceDds, char (&out)[kNameSize]) {
  if (forceDds)
    MakeDdsName(path, out);
  else
    std::snprintf(out, sizeof out, "%s", path);
}

// Leaves both outputs as they were when the texture is null or its description cannot be read, so
// callers keep their earlier size.
void LevelSize(GfxTexture* t, int* w, int* h) {
  GfxSurfaceDesc d;
  if (t && t->GetLevelDesc(0, &d) == GFX_OK) {
    *w = int(d.Width);
    *h = int(d.Height);
  }
}

// Texture factor for the draw: b x 0x01010101 from the draw's alpha
// (truncated toward zero, low byte).
uint32_t AlphaFactor(float alpha) {
  // An alpha of 0.5 gives 127.5, cut to 127, so the factor is 0x7F7F7F7F. Values above 1 wrap
  // instead of clamping: 2.0 gives 510, whose low byte is 254. The range check comes first because
  // casting a NaN or an oversized float to an integer is undefined; those give 0.
  float v = alpha * 255.0f;
  int64_t b = (v > -2147483648.0f && v < 2147483648.0f) ? int64_t(v) : 0;
  return (uint32_t(b) & 0xFF) * 0x01010101u;
}

// Alpha goes in the top byte over white, so a stage that multiplies by the factor leaves colours
// unchanged: 128 gives 0x80FFFFFF.
uint32_t GlobalAlphaFactor() { return uint32_t(GetGlobalAlpha()) << 24 | 0x00FFFFFFu; }

void SetOpaqueBlend() {
  GfxSetNoBlending();
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
}

// What a screen quad's draw state depends on, taken when the draw is made:
// its flags, whether the draw's colour modulates the texture, and the
// texture factor and alpha reference it uses.
struct PictureState {
  uint32_t flags = 0;
  bool modulate = false;
  // When false, the device's present texture factor is left alone.
  bool setFactor = false;
  uint32_t factor = 0;
  uint32_t alphaRef = 0;
};

// hasColor: the draw takes a colour argument.
PictureState MakePictureState(uint32_t flags, float alpha, bool hasColor, uint32_t color) {
  PictureState p;
  p.flags = flags;
  p.modulate = (flags & IMAGE_DRAW_MODULATE) && hasColor;
  // Read now and not when the batch is drawn, so a change of the reference between the two does
  // not reach quads already waiting.
  if (flags & IMAGE_DRAW_ALPHA_TEST) p.alphaRef = uint32_t(GetAlphaTestRef());
  // There is one texture factor for three uses, so they are ranked: constant alpha, then global
  // alpha, then the draw's colour. A modulated draw that also has an alpha flag is therefore
  // multiplied by the alpha factor, and its colour argument is not used.
  p.setFactor = true;
  if (flags & IMAGE_DRAW_CONSTANT_ALPHA)
    p.factor = AlphaFactor(alpha);
  else if (flags & IMAGE_DRAW_GLOBAL_ALPHA)
    p.factor = GlobalAlphaFactor();
  else if (p.modulate)
    p.factor = color;
  else
    p.setFactor = false;
  return p;
}

// The alpha test, the texture factor and the blending by the flags, in that
// order; the multiply blend only in the variants that have it.
void ApplyAlphaAndBlend(const PictureState& p, bool withMultiply) {
  const uint32_t flags = p.flags;
  if (flags & IMAGE_DRAW_ALPHA_TEST) {
    GfxSetAlphaTestEnable(1, 0);
    GfxSetAlphaRef(p.alphaRef, 0);
    GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  } else {
    // Switched off explicitly, since device state outlives a draw and the one before may have left
    // the test on.
    GfxSetAlphaTestEnable(0, 0);
  }
  if (p.setFactor) GfxSetTextureFactor(p.factor, 0);
  // The order of these cases is the precedence: with both alpha flags set the texture's own alpha
  // decides, and the multiply blend is reached only when neither is set.
  if (flags & IMAGE_DRAW_ALPHA_BLEND) {
    GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
    GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  } else if (flags & IMAGE_DRAW_CONSTANT_ALPHA) {
    GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
    // Weights the texture's alpha by the factor's alpha. DrawColorRect does the same sum by hand
    // for its batched rectangles, so the two must stay in step.
    GfxSetAlphaStage(0, GFX_TOP_BLENDFACTORALPHA, GFX_TA_TEXTURE, GFX_TA_TEMP);
  } else if (withMultiply && (flags & IMAGE_DRAW_MULTIPLY)) {
    // Source times destination is added twice, giving 2 x source x destination: a mid grey of 0.5
    // leaves the screen as it was, darker texels darken it and lighter ones brighten it.
    GfxSetBlending(GFX_BLEND_DESTCOLOR, GFX_BLEND_SRCCOLOR);
    GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  } else {
    SetOpaqueBlend();
  }
}

// The state of a screen quad by the draw flags.
void ApplyPictureValues(const PictureState& p) {
  GfxSetZEnable(0, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  if (p.modulate) {
    GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_TFACTOR);
  } else {
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  }
  ApplyAlphaAndBlend(p, true);
}

// For draws that never enter the batch and so need no stored state; DrawTriangles uses it.
void ApplyPictureState(uint32_t flags, float alpha, bool hasColor, uint32_t color) {
  ApplyPictureValues(MakePictureState(flags, alpha, hasColor, color));
}

// The rotated and billboard variant: Z test untouched, colour from the
// texture, both alpha flags take the global alpha, no multiply case.
PictureState MakeTurnedPictureState(uint32_t flags) {
  PictureState p;
  p.flags = flags;
  if (flags & IMAGE_DRAW_ALPHA_TEST) p.alphaRef = uint32_t(GetAlphaTestRef());
  // The modulate field stays false here, so the factor can only carry the global alpha.
  p.setFactor = (flags & (IMAGE_DRAW_CONSTANT_ALPHA | IMAGE_DRAW_GLOBAL_ALPHA)) != 0;
  if (p.setFactor) p.factor = GlobalAlphaFactor();
  return p;
}

void ApplyTurnedPictureValues(const PictureState& p) {
  GfxSetZWriteEnable(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  ApplyAlphaAndBlend(p, false);
}

void ApplyTurnedPictureState(uint32_t flags) { ApplyTurnedPictureValues(MakeTurnedPictureState(flags)); }

// ---- the screen batch's side

PictureState FromBatch(const ScreenQuadState& s) {
  // Undoes the packing in BatchQuad: bit 0 of the options is modulate, bit 1 is the texture
  // factor. Change both together.
  PictureState p;
  p.flags = s.dwFlags;
  p.modulate = (s.dwOptions & 1) != 0;
  p.setFactor = (s.dwOptions & 2) != 0;
  p.factor = s.dwFactor;
  p.alphaRef = s.dwAlphaRef;
  return p;
}

// A null texture keeps whatever is bound, the same rule DrawScreenVertices follows for single
// draws.
void BindBatchTexture(const ScreenQuadState& s) {
  if (s.pTexture) GfxSetTexture(0, s.pTexture, 0);
}

void ApplyBatchedPicture(const ScreenQuadState& s) {
  ApplyPictureValues(FromBatch(s));
  BindBatchTexture(s);
}

void ApplyBatchedTurnedPicture(const ScreenQuadState& s) {
  ApplyTurnedPictureValues(FromBatch(s));
  BindBatchTexture(s);
}

// A solid rectangle batched takes its colour and alpha from the vertices:
// the single draw fills the shared square's texels instead, which a batch
// cannot do for quads still waiting to be drawn.
void ApplyBatchedSolid(const ScreenQuadState&) {
  // Colour and alpha are both selected from the vertex, so no texture needs binding.
  GfxSetZEnable(0, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_DIFFUSE);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_DIFFUSE);
}

// Puts the quad into the screen batch when a pass collects; true when it
// did.
bool BatchQuad(const ScreenVertex* v, GfxTexture* texture, const PictureState& p, ScreenQuadStateFn apply) {
  // A false answer, here or when the batch does not accept the quad, obliges the caller to apply
  // the state and draw the quad itself.
  if (!g_screenBatch.IsActive()) return false;
  ScreenQuadState s;
  s.pfnApply = apply;
  s.pTexture = texture;
  s.dwFlags = p.flags;
  s.dwFactor = p.factor;
  s.dwAlphaRef = p.alphaRef;
  s.dwOptions = (p.modulate ? 1u : 0u) | (p.setFactor ? 2u : 0u);
  // The scissor is part of the quad's state and is read at this moment, since it may be different
  // by the time the batch is drawn.
  ReadScreenScissor(&s);
  return g_screenBatch.Add(v, 6, s) == 1;
}

// Six corners of a quad: top-left, top-right, bottom-left, top-right,
// bottom-right, bottom-left.
void MakeQuad(ScreenVertex* v, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
  const float xs[6] = {x0, x1, x0, x1, x1, x0}, ys[6] = {y0, y0, y1, y0, y1, y1};
  const float us[6] = {u0, u1, u0, u1, u1, u0}, vs[6] = {v0, v0, v1, v0, v1, v1};
  // Every corner gets the same depth and opaque white; DrawColorRect overwrites the white with its
  // own colour.
  for (int i = 0; i < 6; ++i) v[i] = {xs[i], ys[i], 0.5f, 1.0f, 0xFFFFFFFFu, us[i], vs[i]};
}

// Copies the triangles to the start of the shared buffer and draws them at once. The caller must
// have applied its render state already, and the count must fit the buffer. If the lock fails
// nothing is drawn.
void DrawScreenVertices(const ScreenVertex* vertices, uint32_t triangles, GfxTexture* texture) {
  void* data = nullptr;
  if (!GfxLockSharedVertices(g_pQuadVB, triangles * 3, sizeof(ScreenVertex), 0, &data, "BCImage::Draw")) return;
  std::memcpy(data, vertices, size_t(triangles) * 3 * sizeof(ScreenVertex));
  // The buffer has to be unlocked before the device draws from it.
  g_pQuadVB->Unlock();
  if (texture) GfxSetTexture(0, texture, 0);
  GfxSetStreamSource(0, g_pQuadVB, 0, sizeof(ScreenVertex));
  GfxSetVertexShader(nullptr);
  GfxSetFVF(QUAD_VB_FVF);
  GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, triangles);
}

}  // namespace

// Both are owned here and filled in by CreateSolidQuadImages; until then they are null, and the
// helpers that use them draw nothing.
BCImage* g_pSolidQuad = nullptr;
BCImage* g_pWhiteSpriteTex = nullptr;

namespace {

// Every picture holding a page place, so the pages can be let go without
// leaving a picture pointing at a released texture.
// Never destroyed: pictures that are themselves process-wide objects leave
// it while the program ends.
std::unordered_set<BCImage*>& PlacedImages() {
  // Unlike the failure list this set has no lock, so placing frames and clearing places must not
  // run on two threads at once.
  static auto* placed = new std::unordered_set<BCImage*>;
  return *placed;
}

// Coordinates past the limits, such as those of a tiled draw, would read a neighbouring picture on
// the page.
bool InPlace(const ImagePagePlace& p, float u, float v) { return u >= 0.0f && u <= p.uMax && v >= 0.0f && v <= p.vMax; }

}  // namespace

// Records where a frame's pixels lie on an atlas page. The frame must be loaded already; a bad
// index or a place without a page answers 0 and changes nothing.
int BCImage::PlaceFrame(int frame, const ImagePagePlace& place) {
  if (!HasFrame(frame) || !place.pPage) return 0;
  if (!m_pPagePlaces) {
    // The trailing parentheses zero the array, so frames not placed yet have a null page and
    // GetPagePlace refuses them.
    m_pPagePlaces = new ImagePagePlace[size_t(m_iFrameCount)]();
    m_iPagePlaceCount = m_iFrameCount;
  }
  if (frame >= m_iPagePlaceCount) return 0;
  m_pPagePlaces[frame] = place;
  PlacedImages().insert(this);
  return 1;
}

const ImagePagePlace* BCImage::GetPagePlace(int frame) const {
  if (!m_pPagePlaces || !HasFrame(frame) || frame >= m_iPagePlaceCount || !m_pPagePlaces[frame].pPage) return nullptr;
  return &m_pPagePlaces[frame];
}

void BCImage::ClearPagePlaces() {
  if (!m_pPagePlaces) return;
  // Quads waiting in the batch may still name the page.
  FlushScreenBatch();
  // Safe to drop only after the flush above; the set entry goes last, so the picture is listed for
  // as long as it has places.
  delete[] m_pPagePlaces;
  m_pPagePlaces = nullptr;
  m_iPagePlaceCount = 0;
  PlacedImages().erase(this);
}

// Chooses the page or the frame's own texture for a batched quad. With the page it rewrites the
// quad's coordinates in place, so callers pass a copy and keep the original for a single draw.
GfxTexture* BCImage::BatchTexture(int frame, ScreenVertex* quad) const {
  GfxTexture* own = m_ppTextures[frame];
  const ImagePagePlace* place = g_screenBatch.IsActive() ? GetPagePlace(frame) : nullptr;
  if (!place) return own;
  for (int i = 0; i < 6; ++i)
    if (!InPlace(*place, quad[i].u, quad[i].v)) return own;
  // Runs only after all six corners have passed, so a refused quad is never half converted. On a
  // page strip from u0 = 0.25 to u1 = 0.5, a u of 0.5 becomes 0.25 + 0.5 x 0.25 = 0.375.
  for (int i = 0; i < 6; ++i) {
    quad[i].u = place->u0 + quad[i].u * (place->u1 - place->u0);
    quad[i].v = place->v0 + quad[i].v * (place->v1 - place->v0);
  }
  return place->pPage;
}

void ClearAllImagePagePlaces() {
  // Clearing erases from the set: take a copy first.
  const std::vector<BCImage*> placed(PlacedImages().begin(), PlacedImages().end());
  for (BCImage* image : placed) image->ClearPagePlaces();
}

int CountPlacedImages() { return int(PlacedImages().size()); }

BCImage::BCImage() = default;

BCImage::~BCImage() { Release(); }

// Gives back every texture and can be called repeatedly. The frame count, sizes and draw flags
// keep their old values, so code must ask HasFrame or GetFrameTexture, which test the array first,
// and not rely on the count.
void BCImage::Release() {
  ClearPagePlaces();
  if (!m_ppTextures) return;
  // Quads still waiting in the screen batch may use these textures.
  FlushScreenBatch();
  // Entries may be null, for frames that never loaded, and may be shared or not;
  // ReleasePictureTexture handles each case.
  for (int i = 0; i < m_iFrameCount; ++i) ReleasePictureTexture(m_ppTextures[i]);
  delete[] m_ppTextures;
  m_ppTextures = nullptr;
}

GfxTexture* BCImage::GetFrameTexture(int frame) const {
  if (!m_ppTextures || frame < 0 || frame >= m_iFrameCount) return nullptr;
  return m_ppTextures[frame];
}

// True also for a frame whose texture could not be made; only GetFrameTexture tells that case
// apart.
bool BCImage::HasFrame(int frame) const { return m_ppTextures && frame >= 0 && frame < m_iFrameCount; }

// The part of the texture the picture covers: 100 pixels on a surface 128 wide give 0.78125, which
// the draws use as their right-hand u. A surface size of 0 gives 1 and avoids the division.
void BCImage::ComputeScales() {
  m_fUScale = m_iSurfaceWidth ? float(m_iWidth) / float(m_iSurfaceWidth) : 1.0f;
  m_fVScale = m_iSurfaceHeight ? float(m_iHeight) / float(m_iSurfaceHeight) : 1.0f;
}

// ---- loaders

bool FirstPictureFailureOf(const char* name) {
  std::lock_guard<std::mutex> lock(FailureMutex());
  // Insertion reports whether the name was new, so the check and the record are one step under the
  // lock.
  return ReportedFailures().insert(name ? name : "").second;
}

void ForgetPictureFailures() {
  std::lock_guard<std::mutex> lock(FailureMutex());
  // After this every file may report its failure once more.
  ReportedFailures().clear();
}

// Reads into a local pointer first, so a failed load leaves the present picture as it was.
// LoadSingle and LoadFrameList release the old picture before reading.
int BCImage::Load(const char* path, GfxPool pool) {
  if (!path) return 0;
  GfxImageInfo info;
  GfxTexture* tex = nullptr;
  GfxResult r = ReadTexture(path, nullptr, 0, ExactParams(pool, GFX_FILTER_BOX), &info, &tex);
  if (GfxFailed(r)) {
    PrintReadFailure(kFileApi, r, path);
    return 0;
  }
  // Comes after the read, so reloading the same managed file finds its shared texture still held
  // instead of decoding it again.
  Release();
  m_ppTextures = new GfxTexture* [1] { tex };
  m_iFrameCount = 1;
  m_iWidth = int(info.Width);
  m_iHeight = int(info.Height);
  LevelSize(tex, &m_iSurfaceWidth, &m_iSurfaceHeight);
  ComputeScales();
  return 1;
}

// Common path of the one-frame loaders. A null name selects the bytes in memory, and also makes
// every failure print, since there is no name to remember. On failure the picture is left without
// frames.
int BCImage::LoadSingle(const char* name, const void* data, uint32_t size, int keepFileSize, const char* api) {
  Release();
  m_ppTextures = new GfxTexture* [1] { nullptr };
  m_iFrameCount = 1;
  GfxImageInfo info;
  GfxResult r = ReadTexture(name, data, size, DefaultParams(), &info, &m_ppTextures[0]);
  if (GfxFailed(r)) {
    PrintReadFailure(api, r, name);
    delete[] m_ppTextures;
    m_ppTextures = nullptr;
    return 0;
  }
  // With the flag, a 100 x 60 file held in a 128 x 64 texture draws as 100 x 60 with scales
  // 0.78125 and 0.9375. Without it the picture takes the texture's size, 128 x 64, and the scales
  // are not recomputed.
  if (keepFileSize) {
    m_iWidth = int(info.Width);
    m_iHeight = int(info.Height);
    LevelSize(m_ppTextures[0], &m_iSurfaceWidth, &m_iSurfaceHeight);
    ComputeScales();
  } else {
    LevelSize(m_ppTextures[0], &m_iWidth, &m_iHeight);
  }
  return 1;
}

// The unnamed argument is ignored. The picture's size is the texture's, not the file's.
int BCImage::LoadFile(const char* path, int, int forceDds) {
  if (!path) return 0;
  char name[kNameSize];
  FileLoadName(path, forceDds, name);
  return LoadSingle(name, nullptr, 0, 0, kFileApi);
}

// Differs from LoadFile only in keeping the file's size apart from the texture's, with UV scales
// between them.
int BCImage::LoadFileWithScale(const char* path, int, int forceDds) {
  if (!path) return 0;
  char name[kNameSize];
  FileLoadName(path, forceDds, name);
  return LoadSingle(name, nullptr, 0, 1, kFileApi);
}

int BCImage::LoadFromMemory(const void* data, uint32_t size) {
  if (!data) return 0;
  return LoadSingle(nullptr, data, size, 0, kFileApi);
}

int BCImage::LoadFromMemoryEx(const void* data, uint32_t size) {
  if (!data) return 0;
  return LoadSingle(nullptr, data, size, 1, kMemoryExApi);
}

int BCImage::LoadFrameList(const char* prefix, const char* extension, int count, int dds, GfxPool pool) {
  // Refused before Release, so a bad call does not cost the picture its present frames.
  if (!prefix || count <= 0) return 0;
  char base[MAX_FILE_NAME_LEN];
  std::snprintf(base, sizeof base, "%s", prefix);
  // Without an extension argument the prefix may be a file name: "fire.tga" is cut to "fire" and
  // frame 0 reads "fire0.tga", or "fire0.dds" with dds set. With the extension "png" the prefix
  // "fire" is used as given and reads "fire0.png".
  if (!extension) StripFileExtension(base);
  Release();
  // Zeroed, so a Release halfway through the loop meets null for the frames not reached yet.
  m_ppTextures = new GfxTexture*[size_t(count)]();
  m_iFrameCount = count;
  const GfxTextureLoadParams params = ExactParams(pool, GFX_FILTER_NONE);
  GfxImageInfo info;
  for (int i = 0; i < count; ++i) {
    char name[MAX_FILE_NAME_LEN + 16];
    if (extension)
      std::snprintf(name, sizeof name, "%s%d.%s", base, i, extension);
    else
      std::snprintf(name, sizeof name, dds ? "%s%d.dds" : "%s%d.tga", base, i);
    GfxResult r = ReadTexture(name, nullptr, 0, params, &info, &m_ppTextures[i]);
    // All frames or none: one that cannot be read gives up those already loaded.
    if (GfxFailed(r)) {
      // The .tga frames are reported by their prefix.
      PrintReadFailure(kFileApi, r, extension || dds ? name : prefix);
      Release();
      return 0;
    }
  }
  // Each read overwrites info, so this is the last frame's size, while the surface size below is
  // frame 0's. The frames of one list must therefore share a size.
  m_iWidth = int(info.Width);
  m_iHeight = int(info.Height);
  LevelSize(m_ppTextures[0], &m_iSurfaceWidth, &m_iSurfaceHeight);
  ComputeScales();
  return 1;
}

int BCImage::LoadNumberedFrames(const char* prefix, int count, int dds) {
  return LoadFrameList(prefix, nullptr, count, dds, GFX_POOL_MANAGED);
}

// Takes dds before count, the reverse of LoadNumberedFrames, and ignores the unnamed argument.
int BCImage::LoadFrames(const char* prefix, int, int dds, int count) { return LoadNumberedFrames(prefix, count, dds); }

int BCImage::LoadFramesExt(const char* prefix, const char* extension, int count, GfxPool pool) {
  // LoadFrameList takes a null extension to mean the numbered .tga or .dds form, so null is
  // stopped here.
  if (!extension) return 0;
  return LoadFrameList(prefix, extension, count, 0, pool);
}

// Makes one frame with a single level; the pixels are not set here, so callers fill them before
// they show. On failure the sizes are already changed but the picture has no frame.
int BCImage::CreateBlank(int width, int height, GfxFormat format, GfxPool pool) {
  Release();
  m_ppTextures = new GfxTexture* [1] { nullptr };
  m_iFrameCount = 1;
  m_iWidth = width;
  m_iHeight = height;
  m_iSurfaceWidth = NextPowerOfTwo(width);
  m_iSurfaceHeight = NextPowerOfTwo(height);
  ComputeScales();
  // The size test comes first, so a width or height of 0 or less never reaches the device.
  if (width <= 0 || height <= 0 ||
      GfxFailed(GfxCreateTexture(uint32_t(m_iSurfaceWidth), uint32_t(m_iSurfaceHeight), 1, 0, format, pool,
                                 &m_ppTextures[0]))) {
    delete[] m_ppTextures;
    m_ppTextures = nullptr;
    return 0;
  }
  return 1;
}

// Writes the texture itself, so it is for pictures that own their pixels, such as those from
// CreateBlank. A texture loaded from a file may be shared with other pictures and must not be
// written.
int BCImage::Fill(uint32_t color) {
  GfxTexture* tex = GetFrameTexture(0);
  if (!tex) return 0;
  // Quads already waiting were drawn with the old pixels in mind and must reach the screen before
  // these change.
  FlushScreenBatch();
  // The page holds the old pixels.
  ClearPagePlaces();
  GfxSurfaceDesc desc;
  // The loop below writes four bytes per pixel, so only the two 32-bit formats are accepted.
  if (GfxFailed(tex->GetLevelDesc(0, &desc)) || (desc.Format != GFX_FMT_A8R8G8B8 && desc.Format != GFX_FMT_X8R8G8B8))
    return 0;
  GfxLockedRect lk;
  if (GfxFailed(tex->LockRect(0, &lk, nullptr, 0))) return 0;
  // Fills the picture's area only, not the padding beyond it, and never more than the level holds.
  // A negative size counts as 0.
  const uint32_t w = std::min<uint32_t>(uint32_t(std::max(m_iWidth, 0)), desc.Width);
  const uint32_t h = std::min<uint32_t>(uint32_t(std::max(m_iHeight, 0)), desc.Height);
  for (uint32_t y = 0; y < h; ++y) {
    // Rows are stepped by the pitch, which can be larger than the width times four.
    uint8_t* row = static_cast<uint8_t*>(lk.pBits) + size_t(y) * uint32_t(lk.Pitch);
    for (uint32_t x = 0; x < w; ++x) std::memcpy(row + x * 4, &color, 4);
  }
  tex->UnlockRect(0);
  return 1;
}

// Decodes a run-length sprite sheet into one texture per frame. The sheet is loaded into a
// temporary object, so if that fails the present picture stays.
int BCImage::LoadSpriteFile(const char* path, int) {
  BCRleSprite* sprite = new BCRleSprite;
  if (!sprite->Load(path)) {
    delete sprite;
    return 0;
  }
  Release();
  const int frames = sprite->FrameCount();
  // Only the colour layer is drawn: a sheet without one loads as a picture
  // of no frames, which draws nothing; no tool writes such a sheet.
  if (frames == 0) WriteErrorLog("BCImage::LoadSpriteFile No Colour Layer[%s]", path);
  m_iFrameCount = frames;
  m_iWidth = sprite->m_iWidth;
  m_iHeight = sprite->m_iHeight;
  m_iSurfaceWidth = NextPowerOfTwo(m_iWidth);
  m_iSurfaceHeight = NextPowerOfTwo(m_iHeight);
  ComputeScales();
  // With no frames this is still a non-null array, so the picture counts as loaded but HasFrame
  // refuses every index.
  m_ppTextures = new GfxTexture*[size_t(frames)]();
  // Both formats take two bytes per pixel, which the 16-bit buffer and the row size below rely on.
  const GfxFormat format = (sprite->m_byFlags & IMX_FLAG_ALPHA4) ? GFX_FMT_A4R4G4B4 : GFX_FMT_A1R5G5B5;
  // Each decode clears the buffer itself, so it is not cleared here, and a
  // sheet of no frames needs none.
  std::unique_ptr<uint16_t[]> pixels;
  if (frames > 0) pixels = std::make_unique_for_overwrite<uint16_t[]>(size_t(m_iWidth) * m_iHeight);
  // A frame wider or taller than the largest texture is cut to it.
  const uint32_t rows = std::min<uint32_t>(uint32_t(m_iHeight), uint32_t(m_iSurfaceHeight));
  const uint32_t rowBytes = std::min<uint32_t>(uint32_t(m_iWidth), uint32_t(m_iSurfaceWidth)) * 2;
  for (int i = 0; i < frames; ++i) {
    int escaped = 0;
    // One buffer serves all frames, so each must be copied to its texture before the next decode.
    sprite->DecodeFrame(pixels.get(), i, &escaped);
    if (escaped) WriteErrorLog("BCImage::LoadSpriteFile Run Past The Frame[%s] frame[%d] pixels[%d]", path, i, escaped);
    GfxTexture* tex = nullptr;
    // A frame that gets no texture stays null and the rest go on loading; the result is still 1.
    if (GfxFailed(GfxCreateTexture(uint32_t(m_iSurfaceWidth), uint32_t(m_iSurfaceHeight), 1, 0, format,
                                   GFX_POOL_MANAGED, &tex)))
      continue;
    // Stored before the lock, so that if locking fails the texture still belongs to the picture
    // and Release returns it.
    m_ppTextures[i] = tex;
    GfxLockedRect lk;
    if (GfxFailed(tex->LockRect(0, &lk, nullptr, 0))) continue;
    // A cell of no width or height has no pixels to copy.
    for (uint32_t y = 0; y < rows && rowBytes != 0; ++y)
      std::memcpy(static_cast<uint8_t*>(lk.pBits) + size_t(y) * uint32_t(lk.Pitch), &pixels[size_t(y) * m_iWidth],
                  rowBytes);
    tex->UnlockRect(0);
  }
  sprite->Release();
  delete sprite;
  return 1;
}

// ---- drawing

void BCImage::SubmitQuad(const ScreenVertex* corners, GfxTexture* texture) { DrawScreenVertices(corners, 2, texture); }

// Draws the whole picture at its own size times scale. It has no colour argument, so the modulate
// flag has no effect here.
void BCImage::Draw(float x, float y, int frame, float alpha, float scale) {
  if (!HasFrame(frame)) return;
  const PictureState state = MakePictureState(m_dwDrawFlags, alpha, false, 0);
  ScreenVertex v[6];
  // Direct3D 9 puts pixel centres on whole coordinates; the half-pixel shift lines texels up with
  // pixels.
  const float x0 = x - 0.5f, y0 = y - 0.5f;
  MakeQuad(v, x0, y0, x0 + float(m_iWidth) * scale, y0 + float(m_iHeight) * scale, 0.0f, 0.0f, m_fUScale, m_fVScale);
  if (g_screenBatch.IsActive()) {
    // The copy may have its coordinates moved onto an atlas page. If the batch then declines the
    // quad, v still fits the frame's own texture used below.
    ScreenVertex paged[6];
    std::memcpy(paged, v, sizeof paged);
    if (BatchQuad(paged, BatchTexture(frame, paged), state, ApplyBatchedPicture)) return;
  }
  ApplyPictureValues(state);
  SubmitQuad(v, m_ppTextures[frame]);
}

// Draws any part of the texture at any size. The coordinates are used as given, without the UV
// scales, so for a padded texture the caller must allow for the unused part.
void BCImage::DrawStretched(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                            int frame, float alpha, uint32_t color) {
  if (!HasFrame(frame)) return;
  const PictureState state = MakePictureState(m_dwDrawFlags, alpha, true, color);
  ScreenVertex v[6];
  const float x0 = x - 0.5f, y0 = y - 0.5f;
  MakeQuad(v, x0, y0, x0 + width, y0 + height, u0, v0, u1, v1);
  if (g_screenBatch.IsActive()) {
    ScreenVertex paged[6];
    std::memcpy(paged, v, sizeof paged);
    if (BatchQuad(paged, BatchTexture(frame, paged), state, ApplyBatchedPicture)) return;
  }
  ApplyPictureValues(state);
  SubmitQuad(v, m_ppTextures[frame]);
}

void DrawTintRect(BCImage* tint, int left, int top, int width, int height, float alpha) {
  if (tint == nullptr) return;
  tint->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND | IMAGE_DRAW_CONSTANT_ALPHA;
  tint->DrawStretched(float(left), float(top), float(width), float(height), 0.0f, 0.0f, 1.0f, 1.0f, 0, alpha,
                      0xFFFFFFFFu);
  // Both flags are off afterwards, even if the picture had them set before the call.
  tint->m_dwDrawFlags &= ~(IMAGE_DRAW_ALPHA_BLEND | IMAGE_DRAW_CONSTANT_ALPHA);
}

void BCImage::DrawSolidRect(float x, float y, float width, float height, uint32_t color, float alpha) {
  if (!GetFrameTexture(0)) return;
  // Recolours the one texture at every call, and the flush inside Fill lets an earlier rectangle
  // still waiting keep its colour. The 0 to 1 coordinates below cover the whole texture, so the
  // picture has to fill its surface, as the 8 x 8 solid quad does.
  Fill(color);
  DrawStretched(x, y, width, height, 0.0f, 0.0f, 1.0f, 1.0f, 0, alpha, 0xFFFFFFFFu);
}

void BCImage::DrawTriangles(const ScreenVertex* vertices, int triangleCount, int frame, float alpha, uint32_t color) {
  if (!HasFrame(frame) || !vertices || triangleCount <= 0) return;
  // These triangles are drawn at once, so quads submitted earlier must go out first to stay
  // beneath them.
  FlushScreenBatch();
  // The shared buffer holds 1000 triangles; GfxLockSharedVertices refuses
  // more (and logs it).
  if (triangleCount > int(QUAD_VB_VERTICES / 3)) {
    void* unused = nullptr;
    GfxLockSharedVertices(g_pQuadVB, uint32_t(triangleCount) * 3, sizeof(ScreenVertex), 0, &unused,
                          "BCImage::DrawTriangles");
    return;
  }
  ApplyPictureState(m_dwDrawFlags, alpha, true, color);
  // Only position and texture coordinates are taken from the caller; depth and colour are replaced
  // by the values MakeQuad uses.
  std::vector<ScreenVertex> v(size_t(triangleCount) * 3);
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = {vertices[i].x - 0.5f, vertices[i].y - 0.5f, 0.5f, 1.0f, 0xFFFFFFFFu, vertices[i].u, vertices[i].v};
  DrawScreenVertices(v.data(), uint32_t(triangleCount), m_ppTextures[frame]);
}

void BCImage::DrawRotated(float x, float y, float angle, int frame) {
  if (!HasFrame(frame)) return;
  const PictureState state = MakeTurnedPictureState(m_dwDrawFlags);
  // Halves are whole numbers, and the far corners take the remainder: a width of 5 runs from -2 to
  // 3, so no pixel is lost.
  const int hw = m_iWidth / 2, hh = m_iHeight / 2;
  ScreenVertex v[6];
  MakeQuad(v, float(-hw), float(-hh), float(m_iWidth - hw), float(m_iHeight - hh), 0.0f, 0.0f, m_fUScale, m_fVScale);
  const Mat4 rot = MatrixRotationZ(angle);
  // Moves the turned quad back so that x, y remain the top-left corner of the unturned picture. At
  // angle 0 the first corner lands on x - 0.5, y - 0.5, exactly as in Draw.
  const float dx = x - 0.5f + float(hw), dy = y - 0.5f + float(hh);
  for (ScreenVertex& c : v) {
    Vec3 p = Vec3TransformCoord(Vec3{c.x, c.y, 0.0f}, rot);
    c.x = p.x + dx;
    c.y = p.y + dy;
  }
  if (g_screenBatch.IsActive()) {
    ScreenVertex paged[6];
    std::memcpy(paged, v, sizeof paged);
    if (BatchQuad(paged, BatchTexture(frame, paged), state, ApplyBatchedTurnedPicture)) return;
  }
  ApplyTurnedPictureValues(state);
  SubmitQuad(v, m_ppTextures[frame]);
}

void BCImage::DrawTexture(GfxTexture* texture, float x, float y, float alpha, float scale) {
  if (!texture) return;
  // Overwrites this picture's size with the texture's; the UV scales stay as they are.
  LevelSize(texture, &m_iWidth, &m_iHeight);
  const PictureState state = MakePictureState(m_dwDrawFlags, alpha, false, 0);
  ScreenVertex v[6];
  const float x0 = x - 0.5f, y0 = y - 0.5f;
  MakeQuad(v, x0, y0, x0 + float(m_iWidth) * scale, y0 + float(m_iHeight) * scale, 0.0f, 0.0f, m_fUScale, m_fVScale);
  // Goes to the batch without BatchTexture, because page places belong to the picture's frames and
  // this texture is the caller's.
  if (BatchQuad(v, texture, state, ApplyBatchedPicture)) return;
  ApplyPictureValues(state);
  GfxSetTexture(0, texture, 0);
  SubmitQuad(v, texture);
}

void BCImage::DrawBillboard(float upX, float upY, float upZ, float eyeX, float eyeY, float eyeZ, float posX, float posY,
                            float posZ, float width, float height) {
  if (!HasFrame(0) || !g_pBillboardVB) return;
  FlushScreenBatch();
  const Vec3 up{upX, upY, upZ}, pos{posX, posY, posZ};
  const Vec3 toEye = Vec3Normalize(Vec3Subtract(Vec3{eyeX, eyeY, eyeZ}, pos));
  // The quad turns about the given up axis to face the eye. Up is used as it comes, so it should
  // have unit length, and it must not point straight at the eye, where the cross product is zero
  // and there is no right axis.
  const Vec3 right = Vec3Normalize(Vec3Cross(up, toEye));
  const Vec3 back = Vec3Cross(right, up);
  Mat4 rot;
  const Vec3 rows[3] = {right, up, back};
  for (int r = 0; r < 3; ++r) {
    rot.m[r][0] = rows[r].x;
    rot.m[r][1] = rows[r].y;
    rot.m[r][2] = rows[r].z;
    rot.m[r][3] = 0.0f;
  }
  // Vectors are rows here, so the axes fill the matrix rows and the rotation is applied before the
  // move to the position. The world transform stays set after the draw.
  const Mat4 world = MatrixMultiply(rot, MatrixTranslation(posX, posY, posZ));
  GfxSetTransform(GFX_TS_WORLD, &world);

  struct BillboardVertex {
    float x, y, z, u, v;
  };
  const float hw = width / 2, hh = height / 2;
  // Corners go in MakeQuad's order but with y pointing up, so the top edge has the positive half
  // height and v = 0.
  const BillboardVertex quad[6] = {
      {-hw, hh, 0, 0, 0},        {hw, hh, 0, m_fUScale, 0},          {-hw, -hh, 0, 0, m_fVScale},
      {hw, hh, 0, m_fUScale, 0}, {hw, -hh, 0, m_fUScale, m_fVScale}, {-hw, -hh, 0, 0, m_fVScale}};
  void* data = nullptr;
  if (!GfxLockSharedVertices(g_pBillboardVB, 6, sizeof(BillboardVertex), 0, &data, "BCImage::DrawBillboard")) return;
  std::memcpy(data, quad, sizeof quad);
  g_pBillboardVB->Unlock();
  GfxSetTexture(0, m_ppTextures[0], 0);
  ApplyTurnedPictureState(m_dwDrawFlags);
  GfxSetStreamSource(0, g_pBillboardVB, 0, sizeof(BillboardVertex));
  GfxSetVertexShader(nullptr);
  GfxSetFVF(BILLBOARD_FILL_FVF);
  GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, 2);
}

void BCImage::DrawWithSprite(GfxSprite* sprite, float x, float y, float z, int frame) {
  if (!sprite || !HasFrame(frame) || !m_ppTextures[frame]) return;
  FlushScreenBatch();
  // Limits the sprite to the picture's area and leaves out the padding of the surface.
  const GfxRect src{0, 0, m_iWidth, m_iHeight};
  const Vec3 pos{x, y, z};
  sprite->Draw(m_ppTextures[frame], &src, nullptr, &pos, 0xFFFFFFFFu);
}

void BCImage::DrawWithSpriteAt(GfxSprite* sprite, float x, float y, float width, float height, uint32_t color) {
  GfxTexture* tex = GetFrameTexture(0);
  if (!sprite || !tex) return;
  FlushScreenBatch();
  // Width and height choose how much of the texture is shown, not a size to stretch it to.
  const GfxRect src{0, 0, int32_t(width), int32_t(height)};
  const Vec3 pos{x, y, 0.0f};
  sprite->Draw(tex, &src, nullptr, &pos, color);
}

// ---- shared pictures and free helpers

int CreateSolidQuadImages() {
  // Can be called again: the objects are kept, so pointers to them stay valid, and only their
  // textures are made anew.
  if (!g_pSolidQuad) g_pSolidQuad = new BCImage;
  if (!g_pWhiteSpriteTex) g_pWhiteSpriteTex = new BCImage;
  g_pSolidQuad->Release();
  g_pWhiteSpriteTex->Release();
  // The 8 x 8 picture is not filled because DrawSolidRect does so before each use; the white one
  // is filled once and coloured by the sprite. Either failing makes the result 0.
  int ok = g_pSolidQuad->CreateBlank(8, 8, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED);
  if (g_pWhiteSpriteTex->CreateBlank(256, 32, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED))
    g_pWhiteSpriteTex->Fill(0xFFFFFFFFu);
  else
    ok = 0;
  return ok;
}

void DrawColorRect(float x, float y, float width, float height, uint32_t color, float alpha) {
  if (!g_pSolidQuad) return;
  // The texture is not used by a batched rectangle; testing for it means that with or without a
  // batch nothing is drawn until the solid picture exists.
  if (g_screenBatch.IsActive() && g_pSolidQuad->GetFrameTexture(0)) {
    // The colour's alpha scaled by the draw's, as the single draw blends it.
    const uint32_t a = ((color >> 24) * (AlphaFactor(alpha) & 0xFFu) + 127u) / 255u;
    ScreenVertex v[6];
    const float x0 = x - 0.5f, y0 = y - 0.5f;
    MakeQuad(v, x0, y0, x0 + width, y0 + height, 0.0f, 0.0f, 1.0f, 1.0f);
    // The combined alpha replaces the colour's own: 0x80 drawn at alpha 0.5 gives (128 x 127 +
    // 127) / 255 = 64.
    for (ScreenVertex& c : v) c.color = (a << 24) | (color & 0x00FFFFFFu);
    ScreenQuadState s;
    s.pfnApply = ApplyBatchedSolid;
    ReadScreenScissor(&s);
    g_screenBatch.Add(v, 6, s);
    return;
  }
  g_pSolidQuad->m_dwDrawFlags |= IMAGE_DRAW_CONSTANT_ALPHA;
  g_pSolidQuad->DrawSolidRect(x, y, width, height, color, alpha);
  // Clears every flag, not just the one set above, so flags put on the solid picture elsewhere do
  // not last past this call.
  g_pSolidQuad->m_dwDrawFlags = 0;
}

void DrawColorRectWithSprite(GfxSprite* sprite, float x, float y, float width, float height, uint32_t color) {
  if (!g_pWhiteSpriteTex) return;
  // The white texture is 256 x 32 and is not stretched, so a larger rectangle is cut: 300 x 10
  // draws as 256 x 10.
  g_pWhiteSpriteTex->DrawWithSpriteAt(sprite, x, y, std::min(width, 256.0f), std::min(height, 32.0f), color);
}

void DrawTextureQuad(GfxTexture* texture, float x, float y, float alpha, float scale, uint32_t flags) {
  // A throwaway picture that lends its drawing code. It never takes the texture into its frames,
  // so the Release below leaves the caller's reference alone.
  BCImage picture;
  picture.m_dwDrawFlags = flags;
  picture.DrawTexture(texture, x, y, alpha, scale);
  picture.Release();
}

BCImage* LoadModelSubsetPicture(const char* path, int forceDds) {
  BCImage* picture = new BCImage;
  // The result is not checked: the caller gets a picture even when the file cannot be read, and
  // one without frames draws nothing. It is owned by the caller and goes back through
  // ReleaseModelSubsetPicture.
  picture->LoadFile(path, 0, forceDds);
  return picture;
}

// Deleting runs Release, which flushes waiting quads before the textures go; null is allowed.
void ReleaseModelSubsetPicture(BCImage* picture) { delete picture; }

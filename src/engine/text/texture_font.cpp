/*
 * Rasterises a whole string into m_bitmap as coverage bytes, turns those into opaque or clear
 * texels and draws them as a single quad from the shared buffer. CreateDeviceObjects must succeed
 * before DrawText can draw. DrawText then either takes the string's own texture from a cache, kept
 * as a list in order of use plus a map from text to list node, or renders into the one m_pTexture
 * on each draw. A cache hit skips both the rasterising and the upload.
 */
#include "engine/text/texture_font.h"

#include "engine/batch/screen_batch.h"

#include <algorithm>
#include <cstring>

#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/text/text_units.h"

namespace {

int g_bStringCache = 1;

static_assert(sizeof(ScreenVertex) == QUAD_VB_VERTEX_SIZE);

// The smallest power of two holding size texels.
uint32_t TextureSide(int size) {
  // Sizes 0 and 1 give 1, 100 gives 128, and 128 stays 128.
  uint32_t side = 1;
  while (side < uint32_t(size)) side <<= 1;
  return side;
}

}  // namespace

// Switching the cache off does not free strings already kept; they stay until ClearCache and are
// found again once it is back on.
void BCTextureFont::SetStringCacheEnabled(int on) { g_bStringCache = on ? 1 : 0; }
int BCTextureFont::IsStringCacheEnabled() { return g_bStringCache; }

BCTextureFont::BCTextureFont(const char* faceName, uint32_t pointSize, uint32_t flags)
    : m_uiPointSize(pointSize), m_uiFlags(flags) {
  // Copies at most 79 bytes into a zeroed array, so the name is always terminated; a null name
  // leaves it empty.
  if (faceName) std::strncpy(m_szFaceName, faceName, sizeof m_szFaceName - 1);
}

BCTextureFont::~BCTextureFont() { ReleaseDeviceObjects(); }

// Releases first, so a repeated call rebuilds everything. A failure can leave some of the objects
// made; DrawText tests the device, the texture and the font for that reason.
GfxResult BCTextureFont::CreateDeviceObjects(GfxDevice* device, uint32_t width, uint32_t height) {
  ReleaseDeviceObjects();
  m_fTextScale = 1.0f;
  m_pDevice = device;
  m_uiTexWidth = width;
  m_uiTexHeight = height;
  if (!device) return GFX_E_FAIL;
  GfxCaps caps;
  if (device->GetDeviceCaps(&caps) == GFX_OK && caps.MaxTextureWidth > 0 && width > caps.MaxTextureWidth) {
    // Only the width is compared; the texture becomes square at the limit.
    m_uiTexWidth = m_uiTexHeight = caps.MaxTextureWidth;
    // A width of 1024 on a device limited to 512 gives a 512 by 512 texture and a scale of 0.5.
    m_fTextScale = float(caps.MaxTextureWidth) / float(width);
  }
  GfxResult r =
      GfxCreateTexture(m_uiTexWidth, m_uiTexHeight, 1, 0, GFX_FMT_A4R4G4B4, GFX_POOL_MANAGED, &m_pTexture, device);
  if (r != GFX_OK) {
    m_pTexture = nullptr;
    return r;
  }
  // The scale is applied to the density, so the point size itself stays as given. At 96 units per
  // inch, 12 points give a height of -16 at scale 1 and -8 at scale 0.5.
  int dpi = int(float(TEXT_LOGPIXELSY) * m_fTextScale);
  int height96 = -TextMulDiv(int(m_uiPointSize), dpi, 72);
  m_pFont = PlatCreateFont(m_szFaceName, height96, (m_uiFlags & TEXTURE_FONT_BOLD) ? PLAT_FW_BOLD : PLAT_FW_NORMAL,
                           (m_uiFlags & TEXTURE_FONT_ITALIC) ? 1 : 0, 1);
  if (!m_pFont) return GFX_E_FAIL;
  m_bitmap.assign(size_t(m_uiTexWidth) * m_uiTexHeight, 0);
  return GFX_OK;
}

// Entries do not release their textures themselves, so it is done here before they go. The index
// holds iterators into the list, so both must be emptied together.
void BCTextureFont::ClearCache() {
  for (CachedString& s : m_cache) GfxSafeRelease(s.texture);
  m_cache.clear();
  m_cacheIndex.clear();
}

// Also runs before anything was made and again from the destructor after Release, so each step has
// to cope with null pointers.
GfxResult BCTextureFont::ReleaseDeviceObjects() {
  ClearCache();
  m_bitmap.clear();
  m_bitmap.shrink_to_fit();
  PlatDeleteFont(m_pFont);
  m_pFont = nullptr;
  GfxSafeRelease(m_pTexture);
  m_pDevice = nullptr;
  return GFX_OK;
}

void BCTextureFont::Release() {
  OnLostDevice();
  ReleaseDeviceObjects();
}

// The size is zeroed before the font is checked, so a caller never reads stale values. Unlike the
// size DrawText uses, the result is not cut at the texture's edge.
int BCTextureFont::GetTextExtent(const char* text, PlatTextSize* size) {
  if (!size) return 0;
  *size = PlatTextSize{};
  if (!m_pFont) return 0;
  return PlatGetTextExtent(m_pFont, text ? text : "", -1, size);
}

void BCTextureFont::RenderToBitmap(const char* text, int* cx, int* cy) {
  // Without the clear, covered texels of the previous string would show through between the new
  // letters.
  std::fill(m_bitmap.begin(), m_bitmap.end(), uint8_t(0));
  PlatTextSize size;
  if (text[0] == 0) {
    // An empty text is measured as a space, for the line height.
    PlatGetTextExtent(m_pFont, " ", -1, &size);
    // Width 0 with a real line height makes both drawing paths skip the quad for an empty text.
    size.cx = 0;
  } else {
    PlatGetTextExtent(m_pFont, text, -1, &size);
    PlatDrawTextCoverage(m_pFont, text, -1, 0, 0, m_bitmap.data(), int(m_uiTexWidth), int(m_uiTexHeight),
                         int(m_uiTexWidth));
  }
  // The bitmap and the texture hold only the texture's size: what passes
  // it is cut at the edge.
  *cx = std::clamp(size.cx, 0, int(m_uiTexWidth));
  *cy = std::clamp(size.cy, 0, int(m_uiTexHeight));
}

// Source rows step by the font texture's width whatever the target is, target rows by its own
// Pitch in bytes. cx and cy must fit both, which the clamping in RenderToBitmap and the rounding
// up in TextureSide ensure.
int BCTextureFont::CopyCoverage(GfxTexture* texture, int cx, int cy) {
  GfxLockedRect locked;
  if (texture->LockRect(0, &locked, nullptr, 0) != GFX_OK || !locked.pBits) return 0;
  for (int row = 0; row < cy; ++row) {
    const uint8_t* src = m_bitmap.data() + size_t(row) * m_uiTexWidth;
    auto* dst = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.pBits) + ptrdiff_t(row) * locked.Pitch);
    // Coverage 16 becomes 0xFFFF, opaque white in this format; coverage 15 becomes 0, fully
    // transparent.
    for (int col = 0; col < cx; ++col) dst[col] = src[col] >= TEXTURE_FONT_COVERAGE_THRESHOLD ? 0xFFFF : 0x0000;
  }
  texture->UnlockRect(0);
  return 1;
}

const BCTextureFont::CachedString* BCTextureFont::FindOrRender(const char* text) {
  std::string key(text);
  auto found = m_cacheIndex.find(key);
  if (found != m_cacheIndex.end()) {
    // Splicing moves the node to the front without copying it, so the iterator kept in
    // m_cacheIndex stays valid.
    m_cache.splice(m_cache.begin(), m_cache, found->second);
    return &*found->second;
  }
  CachedString entry;
  entry.text = key;
  RenderToBitmap(text, &entry.cx, &entry.cy);
  // A string without size is cached with a null texture, so it is not measured again on the next
  // draw. Strings whose texture fails are not cached and are tried again.
  if (entry.cx > 0 && entry.cy > 0) {
    entry.width = TextureSide(entry.cx);
    entry.height = TextureSide(entry.cy);
    if (GfxCreateTexture(entry.width, entry.height, 1, 0, GFX_FMT_A4R4G4B4, GFX_POOL_MANAGED, &entry.texture,
                         m_pDevice) != GFX_OK) {
      entry.texture = nullptr;
      return nullptr;
    }
    if (!CopyCoverage(entry.texture, entry.cx, entry.cy)) {
      GfxSafeRelease(entry.texture);
      return nullptr;
    }
  }
  // Eviction waits until the new entry is complete, so a failed render costs no cached string. The
  // index entry must go first, because its key is read from the node that pop_back destroys.
  if (m_cache.size() >= TEXTURE_FONT_CACHE_STRINGS) {
    CachedString& oldest = m_cache.back();
    m_cacheIndex.erase(oldest.text);
    GfxSafeRelease(oldest.texture);
    m_cache.pop_back();
  }
  m_cache.push_front(std::move(entry));
  m_cacheIndex[key] = m_cache.begin();
  return &m_cache.front();
}

GfxResult BCTextureFont::DrawQuad(GfxTexture* texture, float x, float y, uint32_t color, int cx, int cy, float u,
                                  float v) {
  void* data = nullptr;
  if (!GfxLockSharedVertices(g_pQuadVB, 6, QUAD_VB_VERTEX_SIZE, GFX_LOCK_DISCARD, &data, "BCTextureFont::DrawText"))
    return GFX_OK;
  float left = x - 0.5f, top = y - 0.5f, right = left + float(cx), bottom = top + float(cy);
  auto* out = static_cast<ScreenVertex*>(data);
  out[0] = {left, top, 0.5f, 1.0f, color, 0.0f, 0.0f};
  out[1] = {right, top, 0.5f, 1.0f, color, u, 0.0f};
  out[2] = {right, bottom, 0.5f, 1.0f, color, u, v};
  out[3] = {left, top, 0.5f, 1.0f, color, 0.0f, 0.0f};
  out[4] = {right, bottom, 0.5f, 1.0f, color, u, v};
  out[5] = {left, bottom, 0.5f, 1.0f, color, 0.0f, v};
  g_pQuadVB->Unlock();
  GfxSetTexture(0, texture, 1);
  GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, 2);
  // Ends the point filtering that DrawText set, so later draws get linear filtering.
  GfxSetMagFilter(0, GFX_TEXF_LINEAR, 0);
  GfxSetMinFilter(0, GFX_TEXF_LINEAR, 0);
  GfxSetMipFilter(0, GFX_TEXF_LINEAR, 0);
  return GFX_OK;
}

GfxResult BCTextureFont::DrawText(float x, float y, uint32_t color, const char* text) {
  if (!m_pDevice || !m_pTexture || !m_pFont) return GFX_E_FAIL;
  if (!text) text = "";
  // This text is drawn at once, so quads collected earlier have to reach the device first or they
  // would land on top of it.
  FlushScreenBatch();
  GfxSetLighting(0, 0);
  GfxSetZEnable(0, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetAlphaTestEnable(1, 0);
  // Covered texels have full alpha, so the test in effect looks at the colour's alpha: text with
  // an alpha below 8 is not drawn at all.
  GfxSetAlphaRef(8, 0);
  GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
  GfxSetAlphaStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
  GfxSetFogEnable(0, 0);
  GfxSetMagFilter(0, GFX_TEXF_POINT, 0);
  GfxSetMinFilter(0, GFX_TEXF_POINT, 0);
  GfxSetMipFilter(0, GFX_TEXF_NONE, 0);
  GfxSetVertexShader(nullptr, m_pDevice);
  GfxSetFVF(QUAD_VB_FVF, m_pDevice);
  GfxSetStreamSource(0, g_pQuadVB, 0, QUAD_VB_VERTEX_SIZE, m_pDevice);

  if (g_bStringCache) {
    const CachedString* s = FindOrRender(text);
    // An empty text is a quad of no width: nothing to draw.
    if (!s || !s->texture) return GFX_OK;
    // The string fills only part of its rounded-up texture: 100 texels in a width of 128 end at u
    // = 0.78125.
    return DrawQuad(s->texture, x, y, color, s->cx, s->cy, float(s->cx) / float(s->width),
                    float(s->cy) / float(s->height));
  }
  int cx = 0, cy = 0;
  RenderToBitmap(text, &cx, &cy);
  if (!CopyCoverage(m_pTexture, cx, cy)) return GFX_OK;  // nothing written, nothing drawn
  if (cx == 0 || cy == 0) return GFX_OK;
  return DrawQuad(m_pTexture, x, y, color, cx, cy, float(cx) / float(m_uiTexWidth), float(cy) / float(m_uiTexHeight));
}

// The shadow goes first so the coloured text covers it, and its alpha is full even when the colour
// is translucent. With the cache on, the second draw reuses the texture of the first.
GfxResult BCTextureFont::DrawShadowText(float x, float y, uint32_t color, const char* text) {
  DrawText(x + 1.0f, y + 1.0f, 0xFF000000u, text);
  DrawText(x, y, color, text);
  return GFX_OK;
}

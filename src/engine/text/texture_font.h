// A font that renders a whole string into its texture and draws that
// texture as one screen quad. The texture only says which texels the text
// covers (opaque white or transparent, no antialiasing); the colour comes
// from the quad's vertices, and the alpha test drops the uncovered texels.
//
// Rendering a string is the expensive part, so strings already rendered are
// kept in textures of their own (least recently drawn ones go first):
// drawing an unchanged string again binds its texture instead of
// rasterising and uploading it. What reaches the screen is the same either
// way; the cache can be switched off to draw as the single texture does.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/font/font_face.h"
#include "platform/gfx/gfx_device.h"

inline constexpr uint32_t TEXTURE_FONT_BOLD = 1;
inline constexpr uint32_t TEXTURE_FONT_ITALIC = 2;

// A texel counts as covered when its coverage reaches this (the upper half
// of an 8-bit value is not zero).
inline constexpr uint8_t TEXTURE_FONT_COVERAGE_THRESHOLD = 16;
// Strings kept per font.
inline constexpr size_t TEXTURE_FONT_CACHE_STRINGS = 256;

class BCTextureFont {
 public:
  BCTextureFont(const char* faceName, uint32_t pointSize, uint32_t flags);
  ~BCTextureFont();
  BCTextureFont(const BCTextureFont&) = delete;
  BCTextureFont& operator=(const BCTextureFont&) = delete;

  // Creates the texture (square at the device's maximum, with the font
  // scaled down to match, when the width is more than the device holds), the
  // bitmap and the font. 0, or the device's failure code; E_FAIL without a
  // font.
  GfxResult CreateDeviceObjects(GfxDevice* device, uint32_t width, uint32_t height);
  // The texture is managed: nothing to restore or give up around a reset.
  GfxResult OnResetDevice() { return GFX_OK; }
  void OnLostDevice() {}
  GfxResult ReleaseDeviceObjects();
  void Release();

  // Draws the text with its top-left corner at (x, y) in the colour. 0;
  // E_FAIL without device objects; 0 without drawing when the quad buffer
  // cannot be locked. Text wider or taller than the texture is cut at its
  // edge.
  GfxResult DrawText(float x, float y, uint32_t color, const char* text);
  // Black one pixel down and right, then the colour. 0.
  GfxResult DrawShadowText(float x, float y, uint32_t color, const char* text);
  // Width and height in pixels of the text in this font; 1, or 0 without a
  // font.
  int GetTextExtent(const char* text, PlatTextSize* size);

  GfxTexture* GetTexture() const { return m_pTexture; }
  uint32_t GetTextureWidth() const { return m_uiTexWidth; }
  uint32_t GetTextureHeight() const { return m_uiTexHeight; }
  float GetTextScale() const { return m_fTextScale; }
  PlatFont* GetPlatFont() const { return m_pFont; }

  // Rendered strings are kept (1, the default) or every draw renders anew
  // into the one texture (0). Applies to every texture font.
  static void SetStringCacheEnabled(int on);
  static int IsStringCacheEnabled();
  size_t GetCachedStringCount() const { return m_cache.size(); }

 private:
  struct CachedString {
    std::string text;
    GfxTexture* texture = nullptr;   // null for a string that covers nothing
    uint32_t width = 0, height = 0;  // of the texture
    int cx = 0, cy = 0;              // drawn size
  };

  // Renders the text into the bitmap and answers the size to draw (cut at
  // the texture's edge).
  void RenderToBitmap(const char* text, int* cx, int* cy);
  // Writes the bitmap's covered texels into a texture's level 0; 1 when the
  // texture could be locked.
  int CopyCoverage(GfxTexture* texture, int cx, int cy);
  const CachedString* FindOrRender(const char* text);
  GfxResult DrawQuad(GfxTexture* texture, float x, float y, uint32_t color, int cx, int cy, float u, float v);
  void ClearCache();

  char m_szFaceName[80] = {};
  uint32_t m_uiPointSize = 0;
  uint32_t m_uiFlags = 0;
  GfxDevice* m_pDevice = nullptr;
  GfxTexture* m_pTexture = nullptr;
  uint32_t m_uiTexWidth = 0;
  uint32_t m_uiTexHeight = 0;
  float m_fTextScale = 1.0f;
  PlatFont* m_pFont = nullptr;
  // The text's coverage, one byte per texel of the texture, rows top first.
  std::vector<uint8_t> m_bitmap;

  std::list<CachedString> m_cache;  // most recently drawn first
  std::unordered_map<std::string, std::list<CachedString>::iterator> m_cacheIndex;
};

// A sprite font: glyphs rasterised once into glyph pages (textures of white
// texels whose alpha is the glyph's coverage) and drawn as quads through
// the shared text sprite, in the colour of the call, plain, with a shadow
// or with an outline.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/font/font_face.h"
#include "platform/gfx/gfx_device.h"

enum : int {
  DX_FONT_STYLE_PLAIN = 0,
  DX_FONT_STYLE_SHADOW = 1,
  DX_FONT_STYLE_OUTLINE = 2,
};

// Glyph pages: their side in texels and how many a font fills before it
// starts over.
inline constexpr uint32_t DX_FONT_PAGE_SIZE = 256;
inline constexpr size_t DX_FONT_MAX_PAGES = 8;

class BCDxFont {
 public:
  BCDxFont() = default;
  ~BCDxFont();
  BCDxFont(const BCDxFont&) = delete;
  BCDxFont& operator=(const BCDxFont&) = delete;

  // Makes the font on the text sprite's device; 1 on success, 0 without a
  // device or font.
  int Create(int pointSize, int weight, const char* faceName, int antialiased);
  // Draws the text with its top-left corner at (x, y); style 1 adds a black
  // copy one pixel down and right, style 2 eight black copies around it.
  // Outside a BeginTextSprite bracket the sprite is begun and ended here.
  // 1.
  int DrawText(int x, int y, uint32_t color, const char* text, int style);
  // 1, or 0 without a font.
  int GetTextExtent(const char* text, PlatTextSize* size);
  // The glyph pages are managed: nothing to give up or restore.
  GfxResult OnLostDevice() { return GFX_OK; }
  GfxResult OnResetDevice() { return GFX_OK; }
  void Release();

  PlatFont* GetPlatFont() const { return m_pFont; }
  size_t GetPageCount() const { return m_pages.size(); }

 private:
  struct GlyphSlot {
    GfxTexture* page = nullptr;  // null for a glyph without ink
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int left = 0, top = 0, width = 0, height = 0, advance = 0;
  };
  struct Page {
    GfxTexture* texture = nullptr;
    uint32_t x = 0, y = 0, rowHeight = 0;  // the shelf being filled
  };

  const GlyphSlot& Slot(uint32_t codePoint);
  // Room for a w by h glyph: its page and corner; false when every page is
  // full.
  bool Place(uint32_t w, uint32_t h, Page** page, uint32_t* x, uint32_t* y);
  void QueueText(int x, int y, uint32_t color);

  PlatFont* m_pFont = nullptr;
  GfxDevice* m_pDevice = nullptr;
  std::vector<Page> m_pages;
  std::unordered_map<uint32_t, GlyphSlot> m_slots;
  std::vector<uint32_t> m_decoded;  // the text being drawn
};

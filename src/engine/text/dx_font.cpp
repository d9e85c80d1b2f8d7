/*
 * Draws text as coloured quads cut from texture pages that hold the glyphs. DrawText decodes the
 * string, has Slot prepare each code point, then lets QueueText queue the quads, with shadow or
 * outline copies before the text itself. Slot gets page space from Place and remembers the result
 * in m_slots. Those entries point at textures owned by m_pages, so pages and slots must be cleared
 * together.
 */
#include "engine/text/dx_font.h"

#include "engine/batch/screen_batch.h"

#include <algorithm>

#include "engine/device/render_state_cache.h"
#include "engine/text/text_sprite.h"
#include "engine/text/text_units.h"
#include "platform/font/code_page_chars.h"
#include "platform/text/code_page.h"

namespace {

// Black copies of the outline style, in drawing order.
constexpr int kOutline[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
constexpr uint32_t kBlack = 0xFF000000u;

}  // namespace

BCDxFont::~BCDxFont() { Release(); }

int BCDxFont::Create(int pointSize, int weight, const char* faceName, int antialiased) {
  Release();
  m_pDevice = g_pTextSpriteDevice;
  if (!m_pDevice) return 0;
  int height = -TextMulDiv(pointSize, TEXT_LOGPIXELSY, 72);
  // A face name holds at most 31 characters.
  char face[32] = {};
  if (faceName)
    for (int i = 0; i < 31 && faceName[i]; ++i) face[i] = faceName[i];
  m_pFont = PlatCreateFont(face, height, weight, 0, antialiased);
  return m_pFont ? 1 : 0;
}

void BCDxFont::Release() {
  for (Page& p : m_pages) GfxSafeRelease(p.texture);
  m_pages.clear();
  m_slots.clear();
  PlatDeleteFont(m_pFont);
  m_pFont = nullptr;
}

int BCDxFont::GetTextExtent(const char* text, PlatTextSize* size) {
  if (!size) return 0;
  *size = PlatTextSize{};
  if (!m_pFont) return 0;
  return PlatGetTextExtent(m_pFont, text ? text : "", -1, size);
}

// Packs glyphs in shelves on the last page, each shelf as tall as its tallest glyph plus one
// texel. On an empty page a 10 by 12 glyph sits at x 0 and moves x to 11; the next shelf would
// start at y 13. The page pointer leads into m_pages, so use it before the next call.
bool BCDxFont::Place(uint32_t w, uint32_t h, Page** page, uint32_t* x, uint32_t* y) {
  // A glyph too big for an empty page is refused here; otherwise the recursion below would add
  // pages up to the limit in vain.
  if (w + 1 > DX_FONT_PAGE_SIZE || h + 1 > DX_FONT_PAGE_SIZE) return false;
  if (!m_pages.empty()) {
    Page& p = m_pages.back();
    if (p.x + w + 1 > DX_FONT_PAGE_SIZE) {  // next shelf
      p.y += p.rowHeight;
      p.x = 0;
      p.rowHeight = 0;
    }
    if (p.y + h + 1 <= DX_FONT_PAGE_SIZE) {
      *page = &p;
      *x = p.x;
      *y = p.y;
      p.x += w + 1;  // a texel of space keeps neighbours apart
      p.rowHeight = std::max(p.rowHeight, h + 1);
      return true;
    }
  }
  if (m_pages.size() >= DX_FONT_MAX_PAGES) return false;
  Page fresh;
  if (GfxCreateTexture(DX_FONT_PAGE_SIZE, DX_FONT_PAGE_SIZE, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &fresh.texture,
                       m_pDevice) != GFX_OK)
    return false;
  GfxLockedRect locked;
  if (fresh.texture->LockRect(0, &locked, nullptr, 0) == GFX_OK) {
    for (uint32_t row = 0; row < DX_FONT_PAGE_SIZE; ++row) {
      // Rows lie Pitch bytes apart, which can be more than their texels take up.
      auto* texels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + ptrdiff_t(row) * locked.Pitch);
      for (uint32_t col = 0; col < DX_FONT_PAGE_SIZE; ++col) texels[col] = 0x00FFFFFFu;
    }
    fresh.texture->UnlockRect(0);
  }
  m_pages.push_back(fresh);
  return Place(w, h, page, x, y);
}

// The reference leads into m_slots, which a restart of the pages clears, so it must be used before
// the next call.
const BCDxFont::GlyphSlot& BCDxFont::Slot(uint32_t codePoint) {
  auto found = m_slots.find(codePoint);
  if (found != m_slots.end()) return found->second;
  const PlatGlyph* g = PlatGetGlyph(m_pFont, codePoint);
  GlyphSlot slot;
  slot.left = g->left;
  slot.top = g->top;
  slot.width = g->width;
  slot.height = g->height;
  slot.advance = g->advance;
  // A glyph without pixels, such as a space, takes no page room and counts only for its advance.
  if (g->width > 0 && g->height > 0) {
    Page* page = nullptr;
    uint32_t px = 0, py = 0;
    if (!Place(uint32_t(g->width), uint32_t(g->height), &page, &px, &py)) {
      // Every page is full: draw what is queued, then start the pages over.
      if (g_pTextSprite) g_pTextSprite->Flush();
      FlushScreenBatch();
      // The first page is kept for refilling and the others are released. The slots go too,
      // because their coordinates would show whatever glyph lands there next.
      for (size_t i = 1; i < m_pages.size(); ++i) GfxSafeRelease(m_pages[i].texture);
      m_pages.resize(1);
      m_pages[0].x = m_pages[0].y = m_pages[0].rowHeight = 0;
      m_slots.clear();
      if (!Place(uint32_t(g->width), uint32_t(g->height), &page, &px, &py)) page = nullptr;
    }
    GfxLockedRect locked;
    if (page && page->texture->LockRect(0, &locked, nullptr, 0) == GFX_OK) {
      for (int row = 0; row < g->height; ++row) {
        auto* texels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) +
                                                   ptrdiff_t(py + uint32_t(row)) * locked.Pitch) +
                       px;
        const uint8_t* cover = g->coverage + size_t(row) * size_t(g->width);
        // Coverage becomes the alpha of a white texel, so the quad's colour decides the text
        // colour; coverage 128 gives 0x80FFFFFF.
        for (int col = 0; col < g->width; ++col) texels[col] = uint32_t(cover[col]) << 24 | 0x00FFFFFFu;
      }
      page->texture->UnlockRect(0);
      const float side = float(DX_FONT_PAGE_SIZE);
      slot.page = page->texture;
      slot.u0 = float(px) / side;
      slot.v0 = float(py) / side;
      slot.u1 = float(px + uint32_t(g->width)) / side;
      slot.v1 = float(py + uint32_t(g->height)) / side;
    }
  }
  return m_slots[codePoint] = slot;
}

// Walks m_decoded, which DrawText must have filled. The glyph's left and top shift only its quad,
// while the pen moves by the advance even when there is nothing to draw.
void BCDxFont::QueueText(int x, int y, uint32_t color) {
  int pen = x;
  for (uint32_t cp : m_decoded) {
    const GlyphSlot& s = Slot(cp);
    if (s.page) {
      float gx = float(pen + s.left), gy = float(y + s.top);
      g_pTextSprite->DrawQuad(s.page, gx, gy, gx + float(s.width), gy + float(s.height), s.u0, s.v0, s.u1, s.v1, color);
    }
    pen += s.advance;
  }
}

int BCDxFont::DrawText(int x, int y, uint32_t color, const char* text, int style) {
  if (!m_pFont || !g_pTextSprite || !text) return 1;
  PlatDecodeCodePageText(PlatGetActiveCodePage(), text, -1, &m_decoded);
  // Rasterise every glyph first, so a page starting over cannot strand
  // quads of this text.
  for (uint32_t cp : m_decoded) Slot(cp);
  // Only the call that began the sprite batch ends it, so a caller can put several texts inside
  // one Begin and End.
  bool beganHere = !g_bTextSpriteBegun;
  if (beganHere) g_pTextSprite->Begin(TEXT_SPRITE_ALPHABLEND | TEXT_SPRITE_SORT_TEXTURE);
  if (style == DX_FONT_STYLE_SHADOW) {
    QueueText(x + 1, y + 1, kBlack);
  } else if (style == DX_FONT_STYLE_OUTLINE) {
    for (const auto& offset : kOutline) QueueText(x + offset[0], y + offset[1], kBlack);
  }
  QueueText(x, y, color);
  if (beganHere) g_pTextSprite->End();
  return 1;
}

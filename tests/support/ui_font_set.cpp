/*
 * Fills and frees slots of the global font tables and measures text with the fonts in them. The
 * makers delete what a slot held before, and the freeing functions leave nullptr behind, so either
 * can be repeated. UiFontSet also holds the text sprite, which it makes before its fonts and
 * releases after them.
 */
#include "support/ui_font_set.h"

#include "engine/device/graphics_device.h"
#include "engine/text/dx_font.h"
#include "engine/text/text_sprite.h"
#include "engine/text/ui_fonts.h"
#include "ui/text_services.h"

namespace {

struct FontRow {
  int index, points, weight;
};
// As start-up makes them.
constexpr FontRow kRows[] = {{3, 10, 700}, {5, 10, 400}, {6, 9, 400}, {13, 10, 800}};

}  // namespace

bool UiFontSet::Create() {
  if (CreateTextSprite(GfxGetDevice()) != 1) return false;
  // Set before the fonts are made, so that Release also cleans up after a Create that failed
  // halfway.
  m_bCreated = true;
  for (const FontRow& row : kRows) {
    delete g_pDxFonts[row.index];
    g_pDxFonts[row.index] = new BCDxFont;
    if (g_pDxFonts[row.index]->Create(row.points, row.weight, "Malgun Gothic", 1) != 1) return false;
  }
  return true;
}

void UiFontSet::Release() {
  if (!m_bCreated) return;
  for (const FontRow& row : kRows) {
    delete g_pDxFonts[row.index];
    g_pDxFonts[row.index] = nullptr;
  }
  ReleaseTextSprite();
  m_bCreated = false;
}

bool MakeDxFont(int index, int points) {
  FreeDxFont(index);
  g_pDxFonts[index] = new BCDxFont;
  return g_pDxFonts[index]->Create(points, 400, "Malgun Gothic", 1) == 1;
}

void FreeDxFont(int index) {
  delete g_pDxFonts[index];
  g_pDxFonts[index] = nullptr;
}

bool MakeWrapFont(int points) {
  static const char kGulim[] = "\xB1\xBC\xB8\xB2";
  FreeWrapFont();
  g_pTextureFonts[WRAP_TEXT_FONT] = new BCTextureFont(kGulim, uint32_t(points), 0);
  return g_pTextureFonts[WRAP_TEXT_FONT]->CreateDeviceObjects(GfxGetDevice(), 1024, 64) == GFX_OK;
}

void FreeWrapFont() {
  delete g_pTextureFonts[WRAP_TEXT_FONT];
  g_pTextureFonts[WRAP_TEXT_FONT] = nullptr;
}

int TextWidthIn(BCDxFont* font, const std::string& text) {
  PlatTextSize size;
  if (font) font->GetTextExtent(text.c_str(), &size);
  return size.cx;
}

int TextHeightIn(BCDxFont* font, const std::string& text) {
  PlatTextSize size;
  if (font) font->GetTextExtent(text.c_str(), &size);
  return size.cy;
}

std::string TextOfWidth(BCDxFont* font, int width) {
  // a copies of one character and b of another.
  const std::string chars = "il1.:!|tfjrI-0aeoWMmn ";
  for (char c1 : chars)
    for (char c2 : chars) {
      const int w1 = TextWidthIn(font, std::string(1, c1)), w2 = TextWidthIn(font, std::string(1, c2));
      // A zero w1 would keep the loop below from ending, and a zero w2 would divide by zero.
      if (w1 <= 0 || w2 <= 0) continue;
      for (int a = 0; a * w1 <= width; ++a) {
        const int rest = width - a * w1;
        // For width 17 with characters 5 and 4 wide, a = 0 leaves 17, which 4 does not divide; a =
        // 1 leaves 12, giving one of the first and three of the second.
        if (rest % w2) continue;
        std::string text = std::string(size_t(a), c1) + std::string(size_t(rest / w2), c2);
        // The mix is measured as a whole, since its width need not equal the sum of its single
        // characters. A width of 0 yields only the empty text and is passed over.
        if (!text.empty() && TextWidthIn(font, text) == width) return text;
      }
    }
  return {};
}

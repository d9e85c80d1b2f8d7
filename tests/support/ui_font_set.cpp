#include "support/ui_font_set.h"

#include "engine/device/graphics_device.h"
#include "engine/text/dx_font.h"
#include "engine/text/text_sprite.h"
#include "engine/text/ui_fonts.h"

namespace {

struct FontRow {
  int index, points, weight;
};
// As start-up makes them.
constexpr FontRow kRows[] = {{3, 10, 700}, {5, 10, 400}, {6, 9, 400}, {13, 10, 800}};

}  // namespace

bool UiFontSet::Create() {
  if (CreateTextSprite(GfxGetDevice()) != 1) return false;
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
      if (w1 <= 0 || w2 <= 0) continue;
      for (int a = 0; a * w1 <= width; ++a) {
        const int rest = width - a * w1;
        if (rest % w2) continue;
        std::string text = std::string(size_t(a), c1) + std::string(size_t(rest / w2), c2);
        if (!text.empty() && TextWidthIn(font, text) == width) return text;
      }
    }
  return {};
}

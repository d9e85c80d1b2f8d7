/*
 * Turns an amount into grouped digits and a colour, then draws it through one of two font kinds.
 * The draw functions format into a local buffer and hand it to Draw, after Measure when the right
 * end is fixed. Both helpers prefer the dx font, so the width comes from the font that draws.
 */
#include "uimgr/hud/money_text.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/state/app_globals.h"
#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "uimgr/ui_layout.h"

namespace {
struct MoneyBand {
  int64_t iBelow;
  uint32_t dwColour;
};
// Limits must ascend, because the scan stops at the first one above the amount: exactly 1,000,000
// takes the second colour.
const MoneyBand kBands[] = {
    {1000000LL, 0xFFFFFFFF},       {10000000LL, 0xFF5DEA5D},       {100000000LL, 0xFF6CB0F6},
    {1000000000LL, 0xFFF6EE6C},    {10000000000LL, 0xFFF66C6C},    {100000000000LL, 0xFFD48FFF},
    {1000000000000LL, 0xFFFF9018}, {10000000000000LL, 0xFFA1FF45},
};
constexpr uint32_t kColourTop = 0xFFFE0101;

int Measure(BCTextureFont* font, BCDxFont* dxFont, const char* text) {
  PlatTextSize size;
  if (dxFont)
    dxFont->GetTextExtent(text, &size);
  else if (font)
    font->GetTextExtent(text, &size);
  return size.cx;
}

void Draw(BCTextureFont* font, BCDxFont* dxFont, float x, float y, uint32_t colour, const char* text) {
  if (dxFont)
    dxFont->DrawText(int(x), int(y), colour, text, 0);
  else if (font)
    font->DrawText(x, y, colour, text);
}
}  // namespace

uint32_t GetMoneyTextColor(int64_t amount) {
  for (const MoneyBand& band : kBands)
    if (amount < band.iBelow) return band.dwColour;
  return kColourTop;
}

int FormatMoneyText(char out[MONEY_TEXT_SIZE], int64_t amount, int withCaret) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%" PRId64, amount);
  const char* d = digits;
  int n = 0;
  // The sign is copied before grouping, so -123 gets no comma, and the lowest int64 never needs
  // negating.
  if (*d == '-') out[n++] = *d++;
  // left counts the digits from this one on. For 1234567 commas follow 1 (left 7) and 4 (left 4);
  // the last digit, left 1, gets none.
  for (int left = int(std::strlen(d)); *d; ++d, --left) {
    out[n++] = *d;
    if (left > 1 && left % 3 == 1) out[n++] = ',';
  }
  if (withCaret) out[n++] = '_';
  out[n] = 0;
  return n;
}

void DrawMoneyText(BCTextureFont* font, float x, float y, int64_t amount, int withCaret, BCDxFont* dxFont) {
  char text[MONEY_TEXT_SIZE];
  FormatMoneyText(text, amount, withCaret);
  Draw(font, dxFont, x, y, GetMoneyTextColor(amount), text);
}

float DrawMoneyTextAligned(BCTextureFont* font, float right, float y, int64_t amount, BCDxFont* dxFont) {
  char text[MONEY_TEXT_SIZE];
  FormatMoneyText(text, amount, 0);
  const float x = right - float(Measure(font, dxFont, text));
  Draw(font, dxFont, x, y, GetMoneyTextColor(amount), text);
  return x;
}

void DrawPlayerMoney(float right, float y, int64_t amount) {
  constexpr int kKelEdition = 3, kMoneyFont = 8, kMoneyDxFont = 6;
  // A null dx font makes measuring and drawing both fall back to the texture font.
  DrawMoneyTextAligned(g_pTextureFonts[kMoneyFont], right, y, amount,
                       g_iNationCode == kKelEdition ? nullptr : g_pDxFonts[kMoneyDxFont]);
}

void DrawInvPageMoney(int x, int y, int64_t amount) {
  DrawPlayerMoney(float(x + g_uiLayout.iValue214), float(y + g_uiLayout.aiPair[0]), amount);
}

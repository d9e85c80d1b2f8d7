/*
 * Measures and draws text with one of two fonts, the D3D font taking precedence when both are
 * given.
 */
#include "ui/ui_text_draw.h"

#include <cstring>
#include <string>

#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"

int UiTextWidth(BCDxFont* dxFont, BCTextureFont* textureFont, const char* text, int* outHeight) {
  PlatTextSize size;
  if (text && dxFont)
    dxFont->GetTextExtent(text, &size);
  else if (text && textureFont)
    textureFont->GetTextExtent(text, &size);
  if (outHeight) *outHeight = size.cy;
  return size.cx;
}

int UiTextWidthN(BCDxFont* dxFont, BCTextureFont* textureFont, const char* text, int count, int* outHeight) {
  // The fonts take a NUL-terminated string, so the part is copied. strnlen stops at the text's
  // end: count 10 on "abc" measures 3 bytes, and a negative count measures an empty string.
  std::string part(text ? text : "", text && count > 0 ? strnlen(text, size_t(count)) : 0);
  return UiTextWidth(dxFont, textureFont, part.c_str(), outHeight);
}

void UiDrawText(BCDxFont* dxFont, BCTextureFont* textureFont, int x, int y, uint32_t color, const char* text) {
  if (!text) return;
  if (dxFont)
    dxFont->DrawText(x, y, color, text, DX_FONT_STYLE_PLAIN);
  else if (textureFont)
    textureFont->DrawText(float(x), float(y), color, text);
}

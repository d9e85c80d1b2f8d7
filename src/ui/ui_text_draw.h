// Text measured and drawn with whichever of a field's two fonts it uses:
// the D3D font when one is given, else the texture font. Without either
// font nothing is drawn and every size is 0.
#pragma once

#include <cstdint>

class BCTextureFont;
class BCDxFont;

// Width in pixels of the text; its height into outHeight when given.
int UiTextWidth(BCDxFont* dxFont, BCTextureFont* textureFont, const char* text, int* outHeight = nullptr);
// The same for the first count bytes of text.
int UiTextWidthN(BCDxFont* dxFont, BCTextureFont* textureFont, const char* text, int count, int* outHeight = nullptr);
void UiDrawText(BCDxFont* dxFont, BCTextureFont* textureFont, int x, int y, uint32_t color, const char* text);

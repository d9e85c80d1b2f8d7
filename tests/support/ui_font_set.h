// The UI fonts the toolkit's boxes and lists measure and draw in (table
// entries 3, 5, 6 and 13 of g_pDxFonts, as start-up makes them), made on the
// engine's current device for a test and freed again; and a search for a
// text of an exact pixel width, for cases given in pixels.
#pragma once

#include <string>

class BCDxFont;

class UiFontSet {
 public:
  // Makes the text sprite and the fonts; false when a font could not be
  // made.
  bool Create();
  // Frees the fonts and the sprite (call while the device exists).
  void Release();
  ~UiFontSet() { Release(); }

 private:
  bool m_bCreated = false;
};

// Font slots a test makes beside the set (on the engine's current device)
// and frees itself: a 9-point style D3DX font at g_pDxFonts[index], and the
// wrap font (g_pTextureFonts[6], the one the line wrapper measures with) at
// a point size. false when the font could not be made.
bool MakeDxFont(int index, int points);
void FreeDxFont(int index);
bool MakeWrapFont(int points);
void FreeWrapFont();

int TextWidthIn(BCDxFont* font, const std::string& text);
int TextHeightIn(BCDxFont* font, const std::string& text);
// A text of printable ASCII whose width in the font is exactly width
// pixels, or empty when none of the tried mixes gives it.
std::string TextOfWidth(BCDxFont* font, int width);

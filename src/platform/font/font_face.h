// Fonts for the game's text: a face named as the game names it (code-page
// bytes, such as "Arial" or the Korean Gulim face), resolved through
// fontconfig to an installed font and rasterised with FreeType at 96 dpi.
// fontconfig does not know the Windows face names; when the font it matches
// lacks the characters of the active code page's language, the best font
// for that language is taken instead.
//
// Text is code-page bytes (the active code page). Glyphs are kept once
// rasterised, so measuring and drawing a string again costs no FreeType
// work. The fonts made from one installed font file share one face (each
// is a size of it), so the file is opened once. Main thread only per font;
// fonts may be made on any thread.
#pragma once

#include <cstdint>

// The pixel density the game's point sizes are converted with.
inline constexpr int PLAT_FONT_DPI = 96;

enum : int {
  PLAT_FW_NORMAL = 400,
  PLAT_FW_BOLD = 700,
};

struct PlatFont;

struct PlatFontMetrics {
  int height = 0;    // cell height: ascent + descent, the height of a line
  int ascent = 0;    // from the top of the cell to the baseline
  int descent = 0;   // from the baseline to the bottom of the cell
  int emHeight = 0;  // character height in pixels
};

struct PlatTextSize {
  int cx = 0;
  int cy = 0;
};

// One rasterised glyph: coverage 0..255, left and top relative to the pen
// position at the top of the cell.
struct PlatGlyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  const uint8_t* coverage = nullptr;  // width * height bytes, rows top first
};

// Creates a font. height follows the usual font-mapper rule: negative is
// the character (em) height in pixels, positive the cell height, 0 a
// 12-pixel character height. weight 100..900 (700 bold); a weight the
// matched font lacks is made by emboldening. Answers null when no font at
// all can be had.
PlatFont* PlatCreateFont(const char* faceName, int height, int weight, int italic, int antialiased);
void PlatDeleteFont(PlatFont* font);

int PlatGetFontMetrics(const PlatFont* font, PlatFontMetrics* metrics);
// The installed font the face resolved to: its file and family (UTF-8).
const char* PlatGetFontFile(const PlatFont* font);
const char* PlatGetFontFamily(const PlatFont* font);

// Width (sum of the glyphs' advances) and cell height of length bytes of
// text (length < 0: up to the zero). Answers 1, or 0 without a font or
// size.
int PlatGetTextExtent(PlatFont* font, const char* text, int length, PlatTextSize* size);

// Writes the text's coverage into an 8-bit buffer with the cell's top-left
// corner at (x, y); each pixel keeps the larger of its value and the
// glyph's. Nothing is written outside width by height. Answers the text's
// width in pixels.
int PlatDrawTextCoverage(PlatFont* font, const char* text, int length, int x, int y, uint8_t* pixels, int width,
                         int height, int pitch);

// The glyph of a code point (rasterised on first use, then kept); never
// null for a live font (a missing character gives the font's empty glyph).
const PlatGlyph* PlatGetGlyph(PlatFont* font, uint32_t codePoint);

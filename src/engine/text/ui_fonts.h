// The UI's two font tables, filled once at start-up with the faces of the
// edition. Every window names its font by an index into one of them; a
// null entry has no font and is not drawn with.
#pragma once

#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"

inline constexpr int UI_FONT_TABLE_SIZE = 21;
// The texture every texture font renders into.
inline constexpr uint32_t UI_TEXTURE_FONT_WIDTH = 1024;
inline constexpr uint32_t UI_TEXTURE_FONT_HEIGHT = 64;

extern BCTextureFont* g_pTextureFonts[UI_FONT_TABLE_SIZE];
extern BCDxFont* g_pDxFonts[UI_FONT_TABLE_SIZE];

// Face names (code-page bytes) chosen by InitUIFonts.
extern const char* g_pszUiFaceLatin;
extern const char* g_pszUiFaceGulim;
extern const char* g_pszUiFaceNation;

// Sets the faces for g_iNationCode, then fills both tables on the device.
void InitUIFonts();
void InitTextureFonts();
void InitDxFonts();
// Frees every font of both tables and the text sprite (tests and tools;
// the client keeps them until it exits).
void FreeUIFonts();

/*
 * Fills two tables of font objects from fixed rows giving slot, size, weight and face, and frees
 * them again. InitUIFonts must choose the face names before the two fillers run, because they read
 * them through globals. Dx fonts are made on the text sprite's device, so InitDxFonts creates the
 * sprite before the first of them, and FreeUIFonts releases it after the last.
 */
#include "engine/text/ui_fonts.h"

#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/text/text_sprite.h"

BCTextureFont* g_pTextureFonts[UI_FONT_TABLE_SIZE] = {};
BCDxFont* g_pDxFonts[UI_FONT_TABLE_SIZE] = {};

const char* g_pszUiFaceLatin = nullptr;
const char* g_pszUiFaceGulim = nullptr;
const char* g_pszUiFaceNation = nullptr;

namespace {

// The Korean Gulim face, in the Korean code page.
constexpr const char kGulim[] = "\xB1\xBC\xB8\xB2";

// The index is the slot in g_pTextureFonts, so rows can change places but each index must be
// unique and below UI_FONT_TABLE_SIZE. Slots 13 to 20 have no row and stay null.
struct TextureFontRow {
  int index;
  bool gulim;
  uint32_t points;
  bool bold;
};

constexpr TextureFontRow kTextureFonts[] = {
    {0, false, 12, false}, {1, false, 8, false}, {2, false, 10, true}, {3, true, 10, true}, {4, true, 8, true},
    {5, true, 10, false},  {6, true, 9, false},  {7, true, 12, false}, {8, true, 8, false}, {9, true, 16, false},
    {10, true, 9, true},   {11, true, 16, true}, {12, true, 7, false},
};

// Same rules for g_pDxFonts; slots 0, 1, 2, 7 and 9 have no row here.
struct DxFontRow {
  int index;
  int points;
  // On the usual scale, where 400 is regular and 700 is bold.
  int weight;
  bool antialiased;
  bool gulim;  // else the edition's face
};

// In the order they are created.
constexpr DxFontRow kDxFonts[] = {
    {8, 8, 400, true, false},   {4, 8, 800, true, false},   {6, 9, 400, true, false},   {10, 9, 800, true, false},
    {11, 16, 700, true, false}, {5, 10, 400, true, false},  {3, 10, 700, true, false},  {13, 10, 800, true, false},
    {14, 12, 700, true, false}, {15, 13, 700, true, false}, {16, 11, 700, true, false}, {17, 11, 400, true, false},
    {12, 7, 400, true, false},  {18, 6, 400, false, false}, {19, 5, 400, false, false}, {20, 8, 400, false, true},
};

// Codes outside 0 to 3 get Arial, so the result is never null; the literals live as long as the
// program, so the global can keep the pointer.
const char* NationFace(int nation) {
  switch (nation) {
    case 0: return "Malgun Gothic";
    case 1: return "Microsoft YaHei";
    case 2: return "Meiryo";
    case 3: return "Microsoft JhengHei";
    default: return "Arial";
  }
}

}  // namespace

// Expects an empty table, since old pointers are overwritten, not deleted. A font whose device
// objects fail stays in its slot, and its DrawText returns GFX_E_FAIL.
void InitTextureFonts() {
  for (const TextureFontRow& row : kTextureFonts) {
    auto* font = new BCTextureFont(row.gulim ? g_pszUiFaceGulim : g_pszUiFaceLatin, row.points,
                                   row.bold ? TEXTURE_FONT_BOLD : 0);
    g_pTextureFonts[row.index] = font;
    font->CreateDeviceObjects(GfxGetDevice(), UI_TEXTURE_FONT_WIDTH, UI_TEXTURE_FONT_HEIGHT);
    font->OnResetDevice();
  }
}

void InitDxFonts() {
  CreateTextSprite(GfxGetDevice());
  for (const DxFontRow& row : kDxFonts) {
    auto* font = new BCDxFont;
    g_pDxFonts[row.index] = font;
    font->Create(row.points, row.weight, row.gulim ? g_pszUiFaceGulim : g_pszUiFaceNation, row.antialiased ? 1 : 0);
  }
}

void InitUIFonts() {
  g_pszUiFaceLatin = "Arial";
  g_pszUiFaceGulim = kGulim;
  g_pszUiFaceNation = NationFace(g_iNationCode);
  InitTextureFonts();
  InitDxFonts();
}

// Resetting the slots to null makes a second call harmless and lets InitUIFonts fill the tables
// again.
void FreeUIFonts() {
  for (int i = 0; i < UI_FONT_TABLE_SIZE; ++i) {
    delete g_pTextureFonts[i];
    g_pTextureFonts[i] = nullptr;
    delete g_pDxFonts[i];
    g_pDxFonts[i] = nullptr;
  }
  ReleaseTextSprite();
}

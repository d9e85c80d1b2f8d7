#include "platform/font/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/font/code_page_chars.h"
#include "platform/text/code_page.h"

namespace {

struct GlyphEntry {
  PlatGlyph glyph;
  std::vector<uint8_t> bits;
};

std::mutex g_libraryLock;
FT_Library g_library = nullptr;

FT_Library Library() {
  std::lock_guard<std::mutex> hold(g_libraryLock);
  if (!g_library && FT_Init_FreeType(&g_library) != 0) g_library = nullptr;
  return g_library;
}

// The fontconfig language whose characters a code page's text needs.
const char* LanguageOf(int codePage) {
  switch (codePage) {
    case CODE_PAGE_KOREAN: return "ko";
    case CODE_PAGE_SIMPLIFIED_CHINESE: return "zh-cn";
    case CODE_PAGE_TRADITIONAL_CHINESE: return "zh-tw";
    case CODE_PAGE_JAPANESE: return "ja";
    default: return "en";
  }
}

bool HasLanguage(FcPattern* match, const char* lang) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) != FcResultMatch || !langs) return false;
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) != FcLangDifferentLang;
}

// Matches a pattern (family or language already in it) with the weight and
// slant; the caller destroys the result.
FcPattern* Match(FcPattern* pattern, int weight, int italic) {
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  return match;
}

// Font selection runs under one lock: fontconfig's configuration is shared.
std::mutex g_matchLock;

// The match by language alone, which names no family: the same for every
// face asked for with the weight and slant, so each is matched once. Kept
// by language, weight and slant; called with g_matchLock held. The caller
// destroys the result (a reference to the kept pattern).
std::unordered_map<std::string, FcPattern*> g_languageMatches;

FcPattern* MatchLanguage(const char* lang, int weight, int italic) {
  std::string byLanguage = std::string(":lang=") + lang;
  const std::string key = byLanguage + '|' + std::to_string(weight) + '|' + std::to_string(italic);
  auto found = g_languageMatches.find(key);
  if (found == g_languageMatches.end()) {
    FcPattern* fallback = FcNameParse(reinterpret_cast<const FcChar8*>(byLanguage.c_str()));
    found = g_languageMatches.emplace(key, fallback ? Match(fallback, weight, italic) : nullptr).first;
  }
  if (found->second) FcPatternReference(found->second);
  return found->second;
}

FcPattern* Resolve(const char* faceName, int weight, int italic) {
  std::lock_guard<std::mutex> hold(g_matchLock);
  if (!FcInit()) return nullptr;
  std::string family = faceName ? PlatCodePageToUtf8(faceName, PlatGetActiveCodePage()) : std::string();
  const char* lang = LanguageOf(PlatGetActiveCodePage());
  FcPattern* named = FcPatternCreate();
  if (!family.empty()) FcPatternAddString(named, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPattern* match = Match(named, weight, italic);
  if (match && HasLanguage(match, lang)) return match;
  FcPattern* second = MatchLanguage(lang, weight, italic);
  if (second && HasLanguage(second, lang)) {
    if (match) FcPatternDestroy(match);
    return second;
  }
  if (second) FcPatternDestroy(second);
  return match;  // nothing covers the language: the named match is the best there is
}

// What a face name resolved to: the installed font's file and the values
// taken from its pattern.
struct FontChoice {
  std::string file;
  std::string family;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
};

// The choices made so far, by face name, weight, slant and code page: the
// game asks for the same faces at many sizes, and a fontconfig match costs
// more than the rest of making a font. Guarded by g_choiceLock.
std::mutex g_choiceLock;
std::unordered_map<std::string, FontChoice> g_choices;

bool Choose(const char* faceName, int weight, int italic, FontChoice* choice) {
  std::string key = faceName ? faceName : "";
  key += '|' + std::to_string(weight) + '|' + std::to_string(italic) + '|' + std::to_string(PlatGetActiveCodePage());
  {
    std::lock_guard<std::mutex> hold(g_choiceLock);
    auto found = g_choices.find(key);
    if (found != g_choices.end()) {
      *choice = found->second;
      return true;
    }
  }
  FcPattern* match = Resolve(faceName, weight, italic);
  if (!match) return false;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  FcPatternGetString(match, FC_FILE, 0, &file);
  FcPatternGetString(match, FC_FAMILY, 0, &family);
  FcPatternGetInteger(match, FC_INDEX, 0, &choice->index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &choice->weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &choice->slant);
  choice->file = file ? reinterpret_cast<const char*>(file) : "";
  choice->family = family ? reinterpret_cast<const char*>(family) : "";
  FcPatternDestroy(match);
  std::lock_guard<std::mutex> hold(g_choiceLock);
  g_choices.emplace(key, *choice);
  return true;
}

// One FreeType face per font file, shared by every font made from it: each
// font is a size of the face, so a file is opened once however many sizes
// the game asks for. The glyph slot and the active size belong to the face,
// so rasterising runs under the face's lock.
struct SharedFace {
  FT_Face face = nullptr;
  std::mutex lock;
  int refs = 0;
};

// By file and face index; guarded by g_libraryLock.
std::unordered_map<std::string, SharedFace*> g_faces;

std::string FaceKey(const std::string& file, int index) { return file + '#' + std::to_string(index); }

// Takes a reference to the face of a file, opening it on first use. Called
// with g_libraryLock held.
SharedFace* TakeFace(FT_Library library, const std::string& file, int index) {
  const std::string key = FaceKey(file, index);
  auto found = g_faces.find(key);
  if (found != g_faces.end()) {
    ++found->second->refs;
    return found->second;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), index, &face) != 0) return nullptr;
  auto* shared = new SharedFace;
  shared->face = face;
  shared->refs = 1;
  g_faces.emplace(key, shared);
  return shared;
}

// Drops a reference; the last one closes the file. Called with
// g_libraryLock held.
void DropFace(SharedFace* shared) {
  if (!shared || --shared->refs > 0) return;
  for (auto it = g_faces.begin(); it != g_faces.end(); ++it)
    if (it->second == shared) {
      g_faces.erase(it);
      break;
    }
  FT_Done_Face(shared->face);
  delete shared;
}

}  // namespace

struct PlatFont {
  SharedFace* shared = nullptr;
  FT_Face face = nullptr;
  FT_Size size = nullptr;  // this font's size of the shared face
  std::string file;
  std::string family;
  PlatFontMetrics metrics;
  bool antialiased = true;
  bool embolden = false;
  bool oblique = false;
  std::unordered_map<uint32_t, GlyphEntry> glyphs;
  std::vector<uint32_t> decoded;  // scratch for one string
};

PlatFont* PlatCreateFont(const char* faceName, int height, int weight, int italic, int antialiased) {
  FT_Library library = Library();
  if (!library) return nullptr;
  if (weight <= 0) weight = PLAT_FW_NORMAL;
  FontChoice choice;
  if (!Choose(faceName, weight, italic, &choice)) return nullptr;
  const int index = choice.index, matchedWeight = choice.weight, slant = choice.slant;
  auto* font = new PlatFont;
  font->file = choice.file;
  font->family = choice.family;

  {
    std::lock_guard<std::mutex> hold(g_libraryLock);
    font->shared = TakeFace(library, font->file, index);
    if (font->shared) {
      std::lock_guard<std::mutex> faceHold(font->shared->lock);
      if (FT_New_Size(font->shared->face, &font->size) != 0) font->size = nullptr;
    }
    if (font->shared && !font->size) DropFace(font->shared);
  }
  if (!font->shared || !font->size) {
    delete font;
    return nullptr;
  }
  font->face = font->shared->face;
  FT_Face face = font->face;
  std::lock_guard<std::mutex> faceHold(font->shared->lock);
  FT_Activate_Size(font->size);
  int units = face->units_per_EM ? face->units_per_EM : 2048;
  // The cell is the font's Windows ascent and descent when it has them, as
  // the platform the game was made for measures lines.
  int cellAscent = face->ascender, cellDescent = -face->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    cellAscent = os2->usWinAscent;
    cellDescent = os2->usWinDescent;
  }
  if (cellAscent + cellDescent <= 0) {
    cellAscent = units;
    cellDescent = 0;
  }
  int em = height < 0   ? -height
           : height > 0 ? int(std::lround(double(height) * units / (cellAscent + cellDescent)))
                        : 12;
  em = std::max(em, 1);
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(em));
  font->metrics.emHeight = em;
  font->metrics.ascent = int(std::lround(double(cellAscent) * em / units));
  font->metrics.descent = int(std::lround(double(cellDescent) * em / units));
  font->metrics.height = font->metrics.ascent + font->metrics.descent;
  font->antialiased = antialiased != 0;
  font->embolden = weight >= 600 && matchedWeight < FcWeightFromOpenType(weight) - 20;
  font->oblique = italic && slant == FC_SLANT_ROMAN;
  return font;
}

void PlatDeleteFont(PlatFont* font) {
  if (!font) return;
  if (font->shared) {
    std::lock_guard<std::mutex> hold(g_libraryLock);
    {
      std::lock_guard<std::mutex> faceHold(font->shared->lock);
      FT_Done_Size(font->size);
    }
    DropFace(font->shared);
  }
  delete font;
}

int PlatGetFontMetrics(const PlatFont* font, PlatFontMetrics* metrics) {
  if (!font || !metrics) return 0;
  *metrics = font->metrics;
  return 1;
}

const char* PlatGetFontFile(const PlatFont* font) { return font ? font->file.c_str() : ""; }
const char* PlatGetFontFamily(const PlatFont* font) { return font ? font->family.c_str() : ""; }

const PlatGlyph* PlatGetGlyph(PlatFont* font, uint32_t codePoint) {
  if (!font) return nullptr;
  auto found = font->glyphs.find(codePoint);
  if (found != font->glyphs.end()) return &found->second.glyph;
  GlyphEntry& entry = font->glyphs[codePoint];
  FT_Face face = font->face;
  std::lock_guard<std::mutex> faceHold(font->shared->lock);
  FT_Activate_Size(font->size);
  FT_Int32 flags = FT_LOAD_DEFAULT | (font->antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  if (FT_Load_Char(face, codePoint, flags) != 0) return &entry.glyph;
  FT_GlyphSlot slot = face->glyph;
  if (font->embolden) FT_GlyphSlot_Embolden(slot);
  if (font->oblique) FT_GlyphSlot_Oblique(slot);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
      FT_Render_Glyph(slot, font->antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
    return &entry.glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  PlatGlyph& g = entry.glyph;
  g.advance = int((slot->advance.x + 32) >> 6);
  g.left = slot->bitmap_left;
  g.top = font->metrics.ascent - slot->bitmap_top;
  g.width = int(bitmap.width);
  g.height = int(bitmap.rows);
  entry.bits.assign(size_t(g.width) * size_t(g.height), 0);
  for (int row = 0; row < g.height; ++row) {
    const uint8_t* src = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
    uint8_t* dst = entry.bits.data() + size_t(row) * size_t(g.width);
    for (int col = 0; col < g.width; ++col) {
      switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_MONO: dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0; break;
        case FT_PIXEL_MODE_GRAY: dst[col] = src[col]; break;
        case FT_PIXEL_MODE_BGRA: dst[col] = src[col * 4 + 3]; break;
        default: dst[col] = 0; break;
      }
    }
  }
  g.coverage = entry.bits.data();
  return &g;
}

int PlatGetTextExtent(PlatFont* font, const char* text, int length, PlatTextSize* size) {
  if (!font || !size) return 0;
  PlatDecodeCodePageText(PlatGetActiveCodePage(), text, length, &font->decoded);
  int cx = 0;
  for (uint32_t cp : font->decoded) cx += PlatGetGlyph(font, cp)->advance;
  size->cx = cx;
  size->cy = font->metrics.height;
  return 1;
}

int PlatDrawTextCoverage(PlatFont* font, const char* text, int length, int x, int y, uint8_t* pixels, int width,
                         int height, int pitch) {
  if (!font || !pixels || width <= 0 || height <= 0) return 0;
  PlatDecodeCodePageText(PlatGetActiveCodePage(), text, length, &font->decoded);
  int pen = x;
  for (uint32_t cp : font->decoded) {
    const PlatGlyph* g = PlatGetGlyph(font, cp);
    int gx = pen + g->left, gy = y + g->top;
    int c0 = std::max(0, -gx), c1 = std::min(g->width, width - gx);
    int r0 = std::max(0, -gy), r1 = std::min(g->height, height - gy);
    for (int r = r0; r < r1; ++r) {
      const uint8_t* src = g->coverage + size_t(r) * size_t(g->width);
      uint8_t* dst = pixels + ptrdiff_t(gy + r) * pitch + gx;
      for (int c = c0; c < c1; ++c) dst[c] = std::max(dst[c], src[c]);
    }
    pen += g->advance;
  }
  return pen - x;
}

#include "platform/font/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/font/code_page_chars.h"
#include "platform/text/code_page.h"
#include "support/open_counter.h"

namespace {

const std::string kHangul = PlatUtf8ToCodePage("한글", CODE_PAGE_KOREAN);  // C7 D1 B1 DB
const char kGulim[] = "\xB1\xBC\xB8\xB2";                                  // the Korean Gulim face

// 1 when the font file has a real glyph for the code point.
bool FileHasChar(const char* file, uint32_t codePoint) {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return false;
  bool has = FT_New_Face(lib, file, 0, &face) == 0 && FT_Get_Char_Index(face, codePoint) != 0;
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return has;
}

struct FontDeleter {
  void operator()(PlatFont* f) const { PlatDeleteFont(f); }
};
using FontPtr = std::unique_ptr<PlatFont, FontDeleter>;

FontPtr MakeFont(const char* face, int height, int weight = PLAT_FW_NORMAL, int antialiased = 1) {
  return FontPtr(PlatCreateFont(face, height, weight, 0, antialiased));
}

TEST(CodePageCharsTest, DecodesSingleAndDoubleByteCharacters) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"Ab1", {'A', 'b', '1'}},
      {kHangul, {0xD55C, 0xAE00}},
      {"a" + kHangul.substr(0, 1), {'a'}},          // a lead byte standing last is dropped
      {"\xC9\x41z", {PLAT_REPLACEMENT_CHAR, 'z'}},  // a pair the code page does not define
      {"?", {'?'}},
      {"\xA2\xE8!", {PLAT_REPLACEMENT_CHAR, '!'}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> out;
    PlatDecodeCodePageText(CODE_PAGE_KOREAN, c.bytes.c_str(), -1, &out);
    EXPECT_EQ(out, c.expected) << c.bytes;
  }
  std::vector<uint32_t> out;
  PlatDecodeCodePageText(CODE_PAGE_KOREAN, kHangul.c_str(), 3, &out);  // a length that cuts the second character
  EXPECT_EQ(out, std::vector<uint32_t>{0xD55C});
}

TEST(FontFaceTest, NamedFacesWithoutKoreanFallBackToAKoreanFont) {
  for (const char* face : {"Arial", kGulim, "Malgun Gothic"}) {
    FontPtr font = MakeFont(face, -12);
    ASSERT_TRUE(font) << face;
    EXPECT_TRUE(FileHasChar(PlatGetFontFile(font.get()), 0xD55C)) << face << " -> " << PlatGetFontFile(font.get());
  }
}

TEST(FontFaceTest, CharacterHeightIsThePixelHeightAsked) {
  struct Case {
    int height;
    int em;
  } cases[] = {{-12, 12}, {-16, 16}, {-9, 9}, {0, 12}};
  for (const Case& c : cases) {
    FontPtr font = MakeFont(kGulim, c.height);
    PlatFontMetrics m;
    ASSERT_EQ(PlatGetFontMetrics(font.get(), &m), 1);
    EXPECT_EQ(m.emHeight, c.em);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_GE(m.height, c.em);
    EXPECT_LE(m.height, c.em * 3 / 2) << "a line should stay close to the character height";
  }
  // A positive height is the cell height.
  FontPtr cell = MakeFont(kGulim, 20);
  PlatFontMetrics m;
  PlatGetFontMetrics(cell.get(), &m);
  EXPECT_NEAR(m.height, 20, 1);
}

TEST(FontFaceTest, ExtentIsTheSumOfTheGlyphAdvances) {
  FontPtr font = MakeFont(kGulim, -12);
  std::string text = kHangul + "Ab ";
  PlatTextSize size;
  ASSERT_EQ(PlatGetTextExtent(font.get(), text.c_str(), -1, &size), 1);
  int sum = 0;
  for (uint32_t cp : {0xD55Cu, 0xAE00u, uint32_t('A'), uint32_t('b'), uint32_t(' ')}) {
    const PlatGlyph* g = PlatGetGlyph(font.get(), cp);
    EXPECT_GT(g->advance, 0) << cp;
    sum += g->advance;
  }
  EXPECT_EQ(size.cx, sum);
  PlatFontMetrics m;
  PlatGetFontMetrics(font.get(), &m);
  EXPECT_EQ(size.cy, m.height);
  // The Hangul glyphs are real shapes of their own, not the missing-glyph box.
  const PlatGlyph* han = PlatGetGlyph(font.get(), 0xD55C);
  const PlatGlyph* geul = PlatGetGlyph(font.get(), 0xAE00);
  ASSERT_GT(han->width * han->height, 0);
  EXPECT_FALSE(han->width == geul->width && han->height == geul->height &&
               std::equal(han->coverage, han->coverage + han->width * han->height, geul->coverage));
  PlatTextSize empty;
  PlatGetTextExtent(font.get(), "", -1, &empty);
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(empty.cy, m.height);
}

int Ink(PlatFont* font, uint32_t codePoint) {
  const PlatGlyph* g = PlatGetGlyph(font, codePoint);
  int sum = 0;
  for (int i = 0; i < g->width * g->height; ++i) sum += g->coverage[i];
  return sum;
}

TEST(FontFaceTest, BoldHasMoreInkAndMonochromeHasNoPartialCoverage) {
  for (int weight : {int(PLAT_FW_BOLD), 800}) {
    FontPtr normal = MakeFont("Arial", -16);
    FontPtr bold = MakeFont("Arial", -16, weight);
    for (uint32_t cp : {uint32_t('W'), 0xD55Cu}) EXPECT_GT(Ink(bold.get(), cp), Ink(normal.get(), cp) * 11 / 10);
  }

  FontPtr mono = MakeFont(kGulim, -12, PLAT_FW_NORMAL, 0);
  const PlatGlyph* g = PlatGetGlyph(mono.get(), 0xD55C);
  ASSERT_GT(g->width * g->height, 0);
  for (int i = 0; i < g->width * g->height; ++i) ASSERT_TRUE(g->coverage[i] == 0 || g->coverage[i] == 255);
}

TEST(FontFaceTest, CoverageIsClippedToTheBuffer) {
  FontPtr font = MakeFont(kGulim, -16);
  constexpr int kW = 10, kH = 8, kGuard = 16;
  std::vector<uint8_t> buffer(kGuard + kW * kH + kGuard, 0xAB);
  uint8_t* pixels = buffer.data() + kGuard;
  for (int i = 0; i < kW * kH; ++i) pixels[i] = 0;
  std::string text = kHangul + kHangul + "WWW";
  // Starts left of and above the buffer and runs past its right and bottom.
  int width = PlatDrawTextCoverage(font.get(), text.c_str(), -1, -3, -4, pixels, kW, kH, kW);
  PlatTextSize size;
  PlatGetTextExtent(font.get(), text.c_str(), -1, &size);
  EXPECT_EQ(width, size.cx);
  for (int i = 0; i < kGuard; ++i) {
    EXPECT_EQ(buffer[i], 0xAB);
    EXPECT_EQ(buffer[buffer.size() - 1 - i], 0xAB);
  }
  int covered = 0;
  for (int i = 0; i < kW * kH; ++i) covered += pixels[i] != 0;
  EXPECT_GT(covered, 0);
}

// The glyph of a code point as bytes: its box, advance and coverage.
std::vector<int> GlyphBytes(PlatFont* font, uint32_t codePoint) {
  const PlatGlyph* g = PlatGetGlyph(font, codePoint);
  std::vector<int> bytes{g->left, g->top, g->width, g->height, g->advance};
  bytes.insert(bytes.end(), g->coverage, g->coverage + g->width * g->height);
  return bytes;
}

// Fonts of one face at many sizes open its file once and share it, each
// keeping its own size: glyphs made in turns from the three match those of
// a font made alone, and one font's end leaves the others drawing. The file
// is closed with its last font.
TEST(FontFaceTest, SizesOfOneFaceOpenItsFileOnceAndKeepTheirOwnGlyphs) {
  std::vector<std::vector<int>> alone;
  std::string file;
  for (int height : {-12, -16, -24}) {
    FontPtr font = MakeFont(kGulim, height);
    ASSERT_TRUE(font);
    file = PlatGetFontFile(font.get());
    alone.push_back(GlyphBytes(font.get(), 'W'));
    alone.push_back(GlyphBytes(font.get(), 0xD55C));
  }
  ASSERT_FALSE(file.empty());
  const std::string name = file.substr(file.find_last_of('/'));

  StartCountingOpens();
  FontPtr fonts[3] = {MakeFont(kGulim, -12), MakeFont(kGulim, -16), MakeFont(kGulim, -24)};
  FontPtr bold = MakeFont(kGulim, -16, PLAT_FW_BOLD);
  for (const FontPtr& font : fonts) ASSERT_TRUE(font);
  for (uint32_t cp : {uint32_t('W'), 0xD55Cu})  // in turns, so each glyph follows another size's
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GlyphBytes(fonts[i].get(), cp), alone[size_t(i * 2 + (cp == 'W' ? 0 : 1))]);
  fonts[1].reset();
  PlatFontMetrics m;
  ASSERT_EQ(PlatGetFontMetrics(fonts[2].get(), &m), 1);
  EXPECT_EQ(m.emHeight, 24);
  EXPECT_GT(Ink(fonts[2].get(), 'g'), Ink(fonts[0].get(), 'g'));
  const int faceOpens = CountOpensEndingWith(name);
  EXPECT_EQ(faceOpens, 1) << file;

  for (FontPtr& font : fonts) font.reset();
  bold.reset();
  FontPtr again = MakeFont(kGulim, -12);
  ASSERT_TRUE(again);
  EXPECT_EQ(GlyphBytes(again.get(), 'W'), alone[0]);
  EXPECT_EQ(CountOpensEndingWith(name), faceOpens + 1) << "the last font's end closes the file";
  StopCountingOpens();
}

}  // namespace

namespace {
// The file, family and metrics a face resolves to, as one line.
std::string FontAnswer(const char* face, int weight, int italic) {
  FontPtr font(PlatCreateFont(face, -14, weight, italic, 1));
  if (!font) return "none";
  PlatFontMetrics m;
  PlatGetFontMetrics(font.get(), &m);
  return std::string(PlatGetFontFile(font.get())) + "|" + PlatGetFontFamily(font.get()) + "|" +
         std::to_string(m.ascent) + "|" + std::to_string(m.descent) + "|" + std::to_string(m.emHeight);
}

// Each face's answer made by a process that made no font before it.
std::string FreshFontAnswer(const char* face, int weight, int italic) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const std::string answer = FontAnswer(face, weight, italic);
    const bool written = write(pipeEnds[1], answer.data(), answer.size()) == ssize_t(answer.size());
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string answer;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "child failed";
}
}  // namespace

// Faces that fall back to the font of their language share that match: each
// still resolves, after the others, to what it resolves to first of all.
TEST(FontFaceTest, FacesSharingTheLanguageMatchResolveAsEachAlone) {
  const struct {
    const char* face;
    int weight;
    int italic;
  } faces[] = {{"Arial", 400, 0},         {"Malgun Gothic", 400, 0}, {"Arial", 700, 0}, {"Malgun Gothic", 700, 0},
               {"Malgun Gothic", 800, 0}, {"Arial", 400, 1},         {kGulim, 400, 0},  {"Times New Roman", 700, 1}};
  std::vector<std::string> fresh;
  for (const auto& f : faces) fresh.push_back(FreshFontAnswer(f.face, f.weight, f.italic));
  for (size_t i = 0; i < std::size(faces); ++i) {
    SCOPED_TRACE(faces[i].face + std::string(" ") + std::to_string(faces[i].weight));
    EXPECT_NE(fresh[i], "none");
    EXPECT_EQ(FontAnswer(faces[i].face, faces[i].weight, faces[i].italic), fresh[i]);
  }
}

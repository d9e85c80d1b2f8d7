/*
 * Converts text between UTF-8 and a code page through iconv, and tells which bytes open a
 * double-byte character. The active code page is one atomic for the whole process; the conversions
 * take theirs as an argument and do not consult it.
 */
#include "platform/text/code_page.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {
std::atomic<int> g_activeCodePage{CODE_PAGE_KOREAN};

const char* IconvName(int codePage) {
  switch (codePage) {
    case CODE_PAGE_KOREAN: return "CP949";
    case CODE_PAGE_SIMPLIFIED_CHINESE: return "CP936";
    case CODE_PAGE_TRADITIONAL_CHINESE: return "CP950";
    case CODE_PAGE_JAPANESE: return "CP932";
    // Any other number is treated as Western.
    default: return "CP1252";
  }
}

std::string Convert(const char* text, const char* from, const char* to) {
  std::string out;
  if (text == nullptr || text[0] == 0) return out;
  iconv_t cd = iconv_open(to, from);
  // Without a converter for the pair the text is returned unconverted.
  if (cd == iconv_t(-1)) return text;
  size_t inLeft = std::strlen(text);
  char* in = const_cast<char*>(text);
  char buf[1024];
  // Each pass converts up to one buffer of output. E2BIG means just that buf is full, so the loop
  // goes on from where in now points.
  while (inLeft > 0) {
    char* outp = buf;
    size_t outLeft = sizeof buf;
    size_t r = iconv(cd, &in, &inLeft, &outp, &outLeft);
    out.append(buf, size_t(outp - buf));
    if (r == size_t(-1) && errno != E2BIG) {
      // An unconvertible or cut sequence: replace one byte and go on. Some
      // converters consume the bad sequence themselves (glibc's CP949 does
      // for A2 E8), so skip only what is still there.
      out.push_back('?');
      if (inLeft > 0) {
        ++in;
        --inLeft;
      }
    }
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  iconv_close(cd);
  return out;
}
}  // namespace

int PlatGetActiveCodePage() { return g_activeCodePage.load(); }
void PlatSetActiveCodePage(int codePage) { g_activeCodePage.store(codePage); }

int PlatIsLeadByteEx(int codePage, unsigned char b) {
  switch (codePage) {
    case CODE_PAGE_KOREAN:
    case CODE_PAGE_SIMPLIFIED_CHINESE:
    case CODE_PAGE_TRADITIONAL_CHINESE: return b >= 0x81 && b <= 0xFE ? 1 : 0;
    // The gap from A0 to DF holds the single-byte half-width katakana, so those bytes must not
    // swallow the next one.
    case CODE_PAGE_JAPANESE: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 1 : 0;
    default: return 0;
  }
}

int PlatIsLeadByte(unsigned char b) { return PlatIsLeadByteEx(PlatGetActiveCodePage(), b); }

std::string PlatCodePageToUtf8(const char* text, int codePage) { return Convert(text, IconvName(codePage), "UTF-8"); }

std::string PlatUtf8ToCodePage(const char* utf8, int codePage) { return Convert(utf8, "UTF-8", IconvName(codePage)); }

// The code pages of the editions' text. Game text stays bytes in the
// edition's code page; conversion happens only at the platform boundary
// (drawing, text input, clipboard, window title).
#pragma once

#include <string>

// Code pages by number, as the editions use them.
enum : int {
  CODE_PAGE_KOREAN = 949,
  CODE_PAGE_SIMPLIFIED_CHINESE = 936,
  CODE_PAGE_TRADITIONAL_CHINESE = 950,
  CODE_PAGE_JAPANESE = 932,
  CODE_PAGE_WESTERN = 1252,
};

// The active code page of the process (949 unless set).
int PlatGetActiveCodePage();
void PlatSetActiveCodePage(int codePage);

// 1 when the byte starts a double-byte character in the code page.
int PlatIsLeadByteEx(int codePage, unsigned char byte);
// The same for the active code page.
int PlatIsLeadByte(unsigned char byte);

// Conversions through iconv. Bytes that do not convert are replaced by '?'.
std::string PlatCodePageToUtf8(const char* text, int codePage);
std::string PlatUtf8ToCodePage(const char* utf8, int codePage);

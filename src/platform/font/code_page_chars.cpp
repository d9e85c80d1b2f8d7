#include "platform/font/code_page_chars.h"

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/text/code_page.h"

namespace {

// One code page's characters: single bytes, then lead * 256 + trail. The
// row of a lead byte is converted the first time a text uses it: most
// text is single bytes, and the whole table of a double-byte code page
// costs more than the rest of start-up's text.
struct CharTable {
  int codePage = 0;
  uint32_t single[256] = {};
  std::vector<uint32_t> pairs;           // 65536 entries for double-byte code pages
  std::atomic<bool> rowReady[256] = {};  // set once a lead byte's row is filled
  std::mutex rowLock;
};

// The first code point of a UTF-8 sequence that holds exactly one, else 0.
uint32_t SingleCodePoint(const std::string& s) {
  if (s.empty()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  uint32_t cp = 0;
  size_t n = 0;
  if (p[0] < 0x80) {
    cp = p[0];
    n = 1;
  } else if ((p[0] & 0xE0) == 0xC0) {
    cp = p[0] & 0x1F;
    n = 2;
  } else if ((p[0] & 0xF0) == 0xE0) {
    cp = p[0] & 0x0F;
    n = 3;
  } else if ((p[0] & 0xF8) == 0xF0) {
    cp = p[0] & 0x07;
    n = 4;
  } else {
    return 0;
  }
  if (s.size() != n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (p[i] & 0x3F);
  }
  return cp;
}

// The code point of one converted character, or the replacement.
uint32_t PieceToCodePoint(const std::string& piece, uint16_t c) {
  uint32_t cp = SingleCodePoint(piece);
  // The conversion layer writes '?' for what it cannot convert.
  if (cp == '?' && (c & 0xFF) != '?') cp = 0;
  return cp ? cp : PLAT_REPLACEMENT_CHAR;
}

std::string CharBytes(uint16_t c, bool pair) {
  std::string s;
  if (pair) s.push_back(char(c >> 8));
  s.push_back(char(c & 0xFF));
  return s;
}

// Converts many characters in one call: each is followed by a newline, so
// the output splits back into one piece per character. Where a converter
// takes the newline into a broken sequence the pieces do not add up, and
// that batch is converted a character at a time.
void ConvertBatch(int codePage, const std::vector<uint16_t>& chars, uint32_t* out, bool pairs) {
  std::string in;
  in.reserve(chars.size() * 3 + 1);
  for (uint16_t c : chars) in += CharBytes(c, pairs) + '\n';
  std::string utf8 = PlatCodePageToUtf8(in.c_str(), codePage);
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t end; (end = utf8.find('\n', start)) != std::string::npos; start = end + 1)
    pieces.push_back(utf8.substr(start, end - start));
  if (pieces.size() == chars.size()) {
    for (size_t i = 0; i < chars.size(); ++i) out[i] = PieceToCodePoint(pieces[i], chars[i]);
    return;
  }
  for (size_t i = 0; i < chars.size(); ++i)
    out[i] = PieceToCodePoint(PlatCodePageToUtf8(CharBytes(chars[i], pairs).c_str(), codePage), chars[i]);
}

std::unique_ptr<CharTable> BuildTable(int codePage) {
  auto table = std::make_unique<CharTable>();
  std::vector<uint16_t> singles;
  for (int b = 1; b < 256; ++b) {
    if (b < 0x80) {
      table->single[b] = uint32_t(b);
    } else if (!PlatIsLeadByteEx(codePage, uint8_t(b))) {
      singles.push_back(uint16_t(b));
    }
  }
  std::vector<uint32_t> converted(singles.size());
  ConvertBatch(codePage, singles, converted.data(), false);
  for (size_t i = 0; i < singles.size(); ++i) table->single[singles[i]] = converted[i];

  table->codePage = codePage;
  for (int lead = 0x80; lead < 256; ++lead)
    if (PlatIsLeadByteEx(codePage, uint8_t(lead))) {
      table->pairs.assign(65536, PLAT_REPLACEMENT_CHAR);
      break;
    }
  return table;
}

// Fills the row of a lead byte (one batch per lead byte keeps a broken
// batch small) unless it is filled already.
void FillRow(CharTable& table, uint8_t lead) {
  if (table.rowReady[lead].load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> hold(table.rowLock);
  if (table.rowReady[lead].load(std::memory_order_relaxed)) return;
  std::vector<uint16_t> pairs;
  for (int trail = 1; trail < 256; ++trail)
    if (trail != '\n') pairs.push_back(uint16_t(lead << 8 | trail));
  std::vector<uint32_t> converted(pairs.size(), 0);
  ConvertBatch(table.codePage, pairs, converted.data(), true);
  for (size_t i = 0; i < pairs.size(); ++i) table.pairs[pairs[i]] = converted[i];
  table.rowReady[lead].store(true, std::memory_order_release);
}

CharTable& TableFor(int codePage) {
  static std::mutex lock;
  static std::map<int, std::unique_ptr<CharTable>> tables;
  std::lock_guard<std::mutex> hold(lock);
  auto& slot = tables[codePage];
  if (!slot) slot = BuildTable(codePage);
  return *slot;
}

}  // namespace

void PlatDecodeCodePageText(int codePage, const char* text, int length, std::vector<uint32_t>* out) {
  out->clear();
  if (!text) return;
  size_t n = length < 0 ? std::strlen(text) : size_t(length);
  CharTable& table = TableFor(codePage);
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  for (size_t i = 0; i < n; ++i) {
    unsigned char b = p[i];
    if (b == 0) break;
    if (!table.pairs.empty() && PlatIsLeadByteEx(codePage, b)) {
      if (i + 1 >= n || p[i + 1] == 0) break;
      FillRow(table, b);
      out->push_back(table.pairs[size_t(b) << 8 | p[i + 1]]);
      ++i;
    } else {
      out->push_back(table.single[b]);
    }
  }
}

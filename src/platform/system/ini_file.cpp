/*
 * Looks settings up by reading the whole file again on each call, so a changed file takes effect
 * at the next lookup and nothing is cached. FindValue walks the lines, remembering whether it is
 * inside the wanted section, and the two public functions turn the text it finds into a number or
 * a bounded C string.
 */
#include "platform/system/ini_file.h"

#include <strings.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "platform/file/file_system.h"

namespace {
// Setting files are a few lines; anything longer than this is not one.
constexpr uint32_t kMaxIniBytes = 1u << 20;

bool ReadAll(const char* path, std::string* out) {
  HANDLE h = PlatOpenFile(path, PlatOpenMode::ReadExisting);
  if (h == INVALID_HANDLE_VALUE) return false;
  uint32_t size = PlatGetFileSize(h);
  bool ok = size != 0xFFFFFFFFu && size <= kMaxIniBytes;
  if (ok) {
    out->resize(size);
    uint32_t moved = 0;
    // A short read counts as failure, so a partly read file gives defaults and not half its
    // settings.
    ok = PlatReadFile(h, out->data(), size, &moved) && moved == size;
  }
  PlatCloseHandle(h);
  return ok;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace((unsigned char)s[b])) ++b;
  while (e > b && std::isspace((unsigned char)s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Stops at the first character that is no digit of the base: "12abc" gives 12, "-0x10" gives -16
// and "abc" gives 0.
int ParseInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace((unsigned char)text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    int c = (unsigned char)text[i], digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && std::isxdigit(c))
      digit = std::tolower(c) - 'a' + 10;
    else
      break;
    value = value * uint32_t(base) + uint32_t(digit);  // wraps like 32-bit arithmetic
  }
  // Negating as unsigned keeps the extremes defined: "-2147483648" comes out as the smallest int,
  // and "4294967295" as -1.
  return int(negative ? 0u - value : value);
}
}  // namespace

namespace {
// The trimmed value of the first matching key of the first matching
// section; false when the file, section or key is missing.
bool FindValue(const char* section, const char* key, const char* path, std::string* value) {
  if (!section || !key || !path) return false;
  std::string text;
  if (!ReadAll(path, &text)) return false;
  bool inSection = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    // Trimming also drops the carriage return of a CR LF line end.
    std::string line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      // Without a closing bracket the rest of the line is the name, so "[NET" still opens section
      // NET.
      std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      // Decided anew at each header, so a later section of the same name is searched too when the
      // earlier one lacked the key.
      inSection = strcasecmp(name.c_str(), section) == 0;
      continue;
    }
    if (!inSection) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (strcasecmp(Trim(line.substr(0, eq)).c_str(), key) != 0) continue;
    *value = Trim(line.substr(eq + 1));
    // One matching pair of quotes goes, after the trim, so blanks inside the quotes survive. The
    // size test keeps a lone quote from counting as both ends.
    if (value->size() >= 2 && ((*value)[0] == '"' || (*value)[0] == '\'') && value->back() == (*value)[0])
      *value = value->substr(1, value->size() - 2);
    return true;
  }
  return false;
}
}  // namespace

int PlatGetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* path) {
  std::string value;
  if (!FindValue(section, key, path, &value) || value.empty()) return defaultValue;
  return ParseInt(value);
}

int PlatGetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* out, int outSize,
                                const char* path) {
  if (!out || outSize <= 0) return 0;
  std::string value;
  if (!FindValue(section, key, path, &value)) value = defaultValue ? defaultValue : "";
  // One byte is kept for the terminator: with outSize 4, "hello" is stored as "hel" and 3 is
  // answered.
  const size_t n = value.size() < size_t(outSize - 1) ? value.size() : size_t(outSize - 1);
  value.copy(out, n);
  out[n] = 0;
  return int(n);
}

#include "devtools/log_tag_value.h"

#include <cstdlib>
#include <cstring>
#include <string>

int64_t ParseLogTagValue(const char* line, const char* tag) {
  if (line == nullptr || tag == nullptr) return 0;
  std::string key = ",";
  key += tag;
  key += '[';
  const char* found = std::strstr(line, key.c_str());
  if (found == nullptr) return 0;
  const char* value = found + key.size();
  const char* close = std::strchr(value, ']');
  if (close == nullptr) return 0;
  // The number is read from its own copy so the scan stops at the bracket.
  std::string digits(value, size_t(close - value));
  return std::strtoll(digits.c_str(), nullptr, 10);
}

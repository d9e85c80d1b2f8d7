/*
 * Formats in two passes, one to measure and one to write; the first uses up its argument list, so
 * it gets a copy.
 */
#include "core/text/format_string.h"

#include <cstdarg>
#include <cstdio>

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  const int n = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string out;
  if (n > 0) {
    out.resize(size_t(n));
    std::vsnprintf(out.data(), size_t(n) + 1, format, args);
  }
  va_end(args);
  return out;
}

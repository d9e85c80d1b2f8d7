/*
 * Prints the number, then copies its digits and inserts the commas.
 */
#include "core/text/number_text.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

int FormatNumberWithCommas(char* out, int64_t value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%" PRId64, value);
  const char* d = digits;
  char grouped[48];
  int n = 0;
  if (*d == '-') grouped[n++] = *d++;
  int left = int(std::strlen(d));
  for (; *d; ++d, --left) {
    grouped[n++] = *d;
    // left counts the digits from this one to the end: 1234567 gets a comma at 7 and at 4, giving
    // 1,234,567.
    if (left % 3 == 1 && left >= 4) grouped[n++] = ',';
  }
  grouped[n] = 0;
  std::memcpy(out, grouped, size_t(n) + 1);
  return 1;
}

// Numbers written for display: the text fields and the windows show
// amounts grouped by thousands.
#pragma once

#include <cstdint>

// Writes value in decimal with a "," before every group of three digits
// counted from the right (a minus sign stays in front of the digits) into
// out, a buffer of at least 256 bytes. Answers 1.
int FormatNumberWithCommas(char* out, int64_t value);

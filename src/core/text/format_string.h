// FormatString: printf into a std::string of whatever length the text
// needs, for the notices built from text-table pieces and numbers.
#pragma once

#include <string>

// The whole formatted text; empty when the format fails.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

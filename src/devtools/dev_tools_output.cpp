/*
 * Prints formatted developer output, flushing after each call, and converts labels written in
 * UTF-8 to the active code page.
 */
#include "devtools/dev_tools_output.h"

#include <cstdarg>
#include <cstdio>

#include "platform/text/code_page.h"

void DevToolPrint(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fflush(nullptr);
}

std::string DevToolLabel(const char* utf8) { return PlatUtf8ToCodePage(utf8, PlatGetActiveCodePage()); }

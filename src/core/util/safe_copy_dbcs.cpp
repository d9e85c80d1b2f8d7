#include "core/util/safe_copy_dbcs.h"

#include "platform/text/code_page.h"

int SafeCopyDbcs(char* destination, const char* source, int maxBytes) {
  if (destination == nullptr || maxBytes < 0) return 0;
  if (source == nullptr) {
    destination[0] = 0;
    return 0;
  }
  int n = 0;
  while (n < maxBytes && source[n] != 0) {
    // A lead byte and its trail byte move together; a lead byte just before
    // the terminator is copied alone, as the source holds it.
    if (PlatIsLeadByte((unsigned char)source[n]) && source[n + 1] != 0) {
      if (n + 2 > maxBytes) break;
      destination[n] = source[n];
      destination[n + 1] = source[n + 1];
      n += 2;
    } else {
      destination[n] = source[n];
      ++n;
    }
  }
  destination[n] = 0;
  return n;
}

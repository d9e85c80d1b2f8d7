/*
 * Moves text between the SDL clipboard, which holds UTF-8, and the active code page. Both ways
 * need SDL's video part started and answer 0 without it.
 */
#include "platform/window/clipboard.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/text/code_page.h"

int CopyTextToClipboard(const char* text) {
  if (!text || !SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  std::string utf8 = PlatCodePageToUtf8(text, PlatGetActiveCodePage());
  return SDL_SetClipboardText(utf8.c_str()) == 0 ? 1 : 0;
}

int PasteTextFromClipboard(char* buffer, int size) {
  if (!buffer || size < 2 || !SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  // An empty clipboard answers 1 and leaves the buffer untouched.
  if (!SDL_HasClipboardText()) return 1;
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return 1;
  std::string text = PlatUtf8ToCodePage(utf8, PlatGetActiveCodePage());
  SDL_free(utf8);
  // A cut by bytes alone could keep a lead byte without its trail byte.
  size_t limit = size_t(size - 1);
  size_t kept = 0;
  while (kept < text.size()) {
    size_t step = (PlatIsLeadByte((unsigned char)text[kept]) && kept + 1 < text.size()) ? 2 : 1;
    // With size 4 the limit is 3, so of two double-byte characters the first is kept and the
    // second dropped whole.
    if (kept + step > limit) break;
    kept += step;
  }
  std::memcpy(buffer, text.data(), kept);
  buffer[kept] = 0;
  return 1;
}

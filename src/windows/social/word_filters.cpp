#include "windows/social/word_filters.h"

#include <cstring>
#include <string>

#include "core/util/placeholder_hooks.h"

namespace {
std::string g_aszWords[3];
}

const char* FindWordFilterMatch(int kind, const char* text) {
  if (kind < 0 || kind > 2 || text == nullptr) return nullptr;
  NotePlaceholderCall("FindWordFilterMatch");
  const std::string& word = g_aszWords[kind];
  if (word.empty() || std::strstr(text, word.c_str()) == nullptr) return nullptr;
  return word.c_str();
}

void SetWordFilterWord(int kind, const char* word) {
  if (kind < 0 || kind > 2) return;
  g_aszWords[kind] = word ? word : "";
}

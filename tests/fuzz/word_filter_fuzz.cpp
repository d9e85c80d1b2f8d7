// The word-file loader and the filters under ASan and UBSan: each input is
// a settings byte (the edition, the ignore set, lower-casing, a character
// map entry), a framed RES image read as a word file, then the text the
// filters scan: every matcher, the chat filter, the name check and the
// character map run over it, and the matcher over its first suffixes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/util/dbcs_text.h"
#include "fuzz/fuzz_support.h"
#include "net/chat_msg_queue.h"
#include "platform/text/code_page.h"
#include "support/res_writer.h"
#include "windows/social/word_filters.h"

namespace {
std::vector<std::string> Seeds() {
  std::vector<std::string> s;
  ResFileWriter words;
  for (const char* w : {"ab", "abc", "evil", "\xB9\xD9\xBA\xB8", "\xA3\xC1"})
    words.Add(uint32_t(s.size() + 1), SingleTextRecord(w));
  std::string longest(WORD_FILTER_MAX_WORD, 'x');
  words.Add(90, SingleTextRecord(longest));
  words.Add(91, SingleTextRecord(longest + "y"));
  words.Add(92, Le32(40) + "bad");
  s.push_back(std::string(1, '\0') + fuzz::Framed(words.Build()) +
              "say EVIL \xB0"
              "ab abcd " +
              longest);
  s.push_back(std::string(1, '\x0C') + fuzz::Framed(words.Build()) + "a.b c (e v i l) \xB9\xD9\xBA\xB8\xB0");
  ResFileWriter damaged;
  damaged.Add(1, SingleTextRecord("ok"));
  damaged.SetStoredOffset(0, 0xFFFFFF00u);
  s.push_back(std::string(1, '\x03') + fuzz::Framed(damaged.Build()) + "ok");
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  PlatSetActiveCodePage(CODE_PAGE_KOREAN);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ResetNowAndThen();
  ClearWordFilters();
  fuzz::Parts in(data, size);
  const uint8_t settings = in.U8();
  g_iNationCode = settings & 0x03 ? 0 : 2;
  if (settings & 0x04) g_iNationCode = 4;
  if (settings & 0x08) SetFilterIgnoreChars(GLOBAL_FILTER_IGNORE_CHARS);
  const int lowerCase = (settings >> 4) & 1;
  if (settings & 0x20) g_filterCharMap[uint8_t('a')] = 0xB0A1;
  if (settings & 0x40) g_filterCharMap[0xB0A1] = 'z';
  fuzz::WriteFile("res/words.RES", in.Part());
  BCWordFilter filter;
  LoadWordFileInto(".\\res\\words", &filter, lowerCase);
  LoadWordFileInto(".\\res\\words", &g_chatWordFilter, 0);
  LoadWordFileInto(".\\res\\words", &g_invNickWordFilter, 1);
  LoadWordFileInto(".\\res\\words", &g_cfilterWordFilter, 0);
  // The text as a zero-terminated string (cut at its first zero byte), at
  // most a chat line long: no filter of the client sees a longer text.
  std::string text = in.Rest();
  text = text.c_str();
  if (text.size() > size_t(CHAT_TEXT_SIZE - 1)) text.resize(size_t(CHAT_TEXT_SIZE - 1));
  std::vector<char> lower(text.size() + 1), out(text.size() + 1), normal(2 * text.size() + 1);
  ToLowerDbcs(text.c_str(), lower.data());
  // A match at each of the first starts; the searches, which scan the whole
  // rest, from the first two (a lead byte and a trail byte): each further
  // start scanned the same text again and held the target to a hundred
  // inputs a second.
  for (size_t from = 0; from < text.size() && from < 64; ++from) {
    const char* t = text.c_str() + from;
    filter.MatchAt(t);
    if (from >= 2) continue;
    filter.Contains(t);
    char found[WORD_FILTER_MAX_WORD + 1];
    filter.CopyFirstMatch(t, found, sizeof found);
    char small[3];
    filter.CopyFirstMatch(t, small, sizeof small);
  }
  filter.ReplaceAll(out.data(), text.c_str(), lower.data());
  // A lower-cased copy of another length is read only as far as both reach.
  filter.ReplaceAll(out.data(), text.c_str(), lower.data() + (text.empty() ? 0 : 1));
  FilterChatText(out.data(), text.c_str(), lower.data());
  HasSpamWord(text.c_str());
  HasCfilterWord(text.c_str());
  NormalizeFilterText(text.c_str(), normal.data(), normal.size());
  NormalizeFilterText(text.c_str(), normal.data(), 3);
  char found[WORD_FILTER_MAX_WORD + 1];
  CheckNameWords(text.c_str(), found, sizeof found);
  return 0;
}

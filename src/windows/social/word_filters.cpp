/*
 * Finds forbidden words in chat lines and names by walking a byte trie, then stars them, copies
 * the first one out or just reports it. InitChatWordFilters picks the word files by g_iNationCode,
 * and LoadWordFileInto feeds each record to AddWord; later FilterChatText, HasSpamWord and
 * CheckNameWords query the filled filters. MatchSpan does the trie matching, while FindNext and
 * ReplaceAll move it along the text. The filters share one ignore set, which has to be in place
 * before words are added because AddWord tests against it. Matching is by exact byte, so any case
 * folding must happen before the search.
 */
#include "windows/social/word_filters.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/dbcs_text.h"
#include "platform/system/process.h"
#include "platform/text/code_page.h"

BCWordFilter g_chatWordFilter;
BCWordFilter g_spamWordFilter;
BCWordFilter g_cfilterWordFilter;
BCWordFilter g_invNickWordFilter;

std::string g_filterIgnoreChars;
uint16_t g_filterCharMap[FILTER_CHAR_MAP_SIZE];

const char* const GLOBAL_FILTER_IGNORE_CHARS = " `\"~#$%^&*()_=+\\|[{]};:',<.>/?";

namespace {
constexpr int kQuarvEdition = 1;
constexpr int kCinderValeEdition = 2;
constexpr int kGlobalEdition = 4;

// The byte test of g_filterIgnoreChars.
bool g_abIgnore[256];

// The full-width letters (lead byte 0xA3) and the two further characters
// every name is refused for.
constexpr uint8_t kFullWidthLead = 0xA3;
constexpr uint8_t kFullWidthCapitalFirst = 0xC1, kFullWidthCapitalLast = 0xDA;
constexpr uint8_t kFullWidthSmallFirst = 0xE1, kFullWidthSmallLast = 0xFA;
constexpr uint8_t kRefusedCharacters[][2] = {{0xA9, 0xAD}, {0xAC, 0xF1}};

// One step of the scan: a double-byte character stays whole.
size_t StepOver(const uint8_t* text, size_t p, size_t n) { return PlatIsLeadByte(text[p]) && p + 1 < n ? 2 : 1; }

// Builds the value byte by byte, so neither the record's alignment nor the host's byte order
// matters: 05 00 00 00 gives 5.
uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Adds 54 two-byte words: 26 capitals, 26 small letters and the two further characters. Each is a
// complete word, so a single one anywhere in a name is a match. one[2] stays 0 as the terminator.
void AddRuleCharacters(BCWordFilter* filter) {
  char one[3] = {char(kFullWidthLead), 0, 0};
  for (int t = kFullWidthCapitalFirst; t <= kFullWidthCapitalLast; ++t) {
    one[1] = char(t);
    filter->AddWord(one);
  }
  for (int t = kFullWidthSmallFirst; t <= kFullWidthSmallLast; ++t) {
    one[1] = char(t);
    filter->AddWord(one);
  }
  for (const auto& c : kRefusedCharacters) {
    one[0] = char(c[0]);
    one[1] = char(c[1]);
    filter->AddWord(one);
  }
}

// The global edition's whole-word step: every blank-separated word of the
// line that the spare text table holds is starred in place.
void StarSpareTextWords(char* line) {
  size_t p = 0;
  const size_t n = std::strlen(line);
  while (p < n) {
    while (p < n && line[p] == ' ') ++p;
    size_t end = p;
    while (end < n && line[end] != ' ') ++end;
    if (end > p) {
      std::string word(line + p, end - p);
      // Only a whole word counts, and the line keeps its length: if the table holds "foo", "a foo
      // b" becomes "a *** b" while "food" stays.
      if (g_bcSpareTextList.FindText(word.c_str())) std::memset(line + p, '*', end - p);
    }
    p = end;
  }
}
}  // namespace

const WordTrieNode* WordTrieNode::Child(uint8_t byte) const {
  // Most nodes have a handful of children: a straight scan beats a search.
  for (const auto& c : children) {
    if (c.first == byte) return c.second.get();
    // The children are sorted, so a larger byte means the wanted one is absent.
    if (c.first > byte) break;
  }
  return nullptr;
}

WordTrieNode* WordTrieNode::AddChild(uint8_t byte) {
  auto at =
      std::lower_bound(children.begin(), children.end(), byte, [](const auto& c, uint8_t b) { return c.first < b; });
  if (at != children.end() && at->first == byte) return at->second.get();
  // Inserting at the lower bound keeps the order that Child relies on. The nodes sit behind
  // unique_ptr, so pointers to them stay valid when the vector moves its elements.
  return children.emplace(at, byte, std::make_unique<WordTrieNode>())->second.get();
}

int BCWordFilter::AddWord(const char* word) {
  if (word == nullptr || word[0] == '\0') return 0;
  // The count stops one byte past the limit, which is enough to tell that a word is too long.
  const size_t length = strnlen(word, WORD_FILTER_MAX_WORD + 1);
  if (length > size_t(WORD_FILTER_MAX_WORD)) return 0;
  // MatchSpan steps over ignore characters and never looks them up, so a word holding one could
  // not match. The test runs before the first AddChild, so a refused word leaves no nodes behind.
  for (size_t i = 0; i < length; ++i)
    if (IsFilterIgnoreChar(uint8_t(word[i]))) return 0;
  WordTrieNode* node = &m_root;
  for (size_t i = 0; i < length; ++i) node = node->AddChild(uint8_t(word[i]));
  // Adding a word twice walks the same nodes and sets the same mark, so duplicates do no harm.
  node->bEnd = true;
  return 1;
}

int BCWordFilter::MatchSpan(const uint8_t* text, size_t n) const {
  // A match never starts on an ignore character, so those in front of a word are not counted or
  // starred.
  if (n == 0 || IsFilterIgnoreChar(text[0])) return 0;
  const WordTrieNode* node = &m_root;
  for (size_t i = 0; i < n; ++i) {
    if (IsFilterIgnoreChar(text[i])) continue;
    node = node->Child(text[i]);
    if (node == nullptr) return 0;
    // The first end mark wins, so with "bad" in the trie a longer "badly" is never reached. The
    // length covers skipped characters too: with '.' ignored, "b.a.d" gives 5.
    if (node->bEnd) return int(i + 1);
  }
  return 0;
}

int BCWordFilter::MatchAt(const char* text) const {
  if (text == nullptr) return 0;
  return MatchSpan(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

size_t BCWordFilter::FindNext(const uint8_t* text, size_t n, size_t from, int* outLength) const {
  size_t p = from;
  while (p < n) {
    const int m = MatchSpan(text + p, n - p);
    if (m > 0) {
      *outLength = m;
      return p;
    }
    // Stepping by whole characters keeps the trail byte of a double-byte character from being
    // taken as the start of a word.
    p += StepOver(text, p, n);
  }
  *outLength = 0;
  return n;
}

void BCWordFilter::ReplaceAll(char* out, const char* text, const char* matchText) const {
  if (out == nullptr) return;
  if (text == nullptr) {
    out[0] = '\0';
    return;
  }
  const size_t textLength = std::strlen(text);
  // memmove allows the two buffers to overlap, and the extra byte carries the terminator.
  if (out != text) std::memmove(out, text, textLength + 1);
  if (matchText == nullptr) return;
  // The match runs on matchText and the steps and stars on text; a
  // matchText of another length is read only as far as both reach.
  const size_t n = std::min(textLength, std::strlen(matchText));
  const auto* m = reinterpret_cast<const uint8_t*>(matchText);
  const auto* t = reinterpret_cast<const uint8_t*>(out);
  size_t p = 0;
  while (p < n) {
    const int length = MatchSpan(m + p, n - p);
    if (length > 0) {
      // Stars are written only behind the next p, so StepOver still reads unstarred bytes from
      // out. With "bad" in the trie, "xbadx" matches at 1 for 3 bytes and becomes "x***x".
      std::memset(out + p, '*', size_t(length));
      p += size_t(length);
    } else {
      p += StepOver(t, p, n);
    }
  }
}

int BCWordFilter::CopyFirstMatch(const char* text, char* out, size_t outSize) const {
  if (out && outSize) out[0] = '\0';
  if (text == nullptr) return 0;
  const auto* t = reinterpret_cast<const uint8_t*>(text);
  const size_t n = std::strlen(text);
  int length = 0;
  const size_t at = FindNext(t, n, 0, &length);
  // Without a match FindNext answers n as the position, so the length decides and at is not used.
  if (length == 0) return 0;
  // A null or zero-sized out is allowed; the answer is still 1 on a match.
  if (out && outSize) {
    const size_t copy = std::min(size_t(length), outSize - 1);
    std::memcpy(out, text + at, copy);
    out[copy] = '\0';
  }
  return 1;
}

bool BCWordFilter::Contains(const char* text) const {
  if (text == nullptr) return false;
  int length = 0;
  FindNext(reinterpret_cast<const uint8_t*>(text), std::strlen(text), 0, &length);
  return length > 0;
}

// The root's own bEnd needs no reset, because AddWord refuses the empty word and so never marks
// the root.
void BCWordFilter::Clear() { m_root.children.clear(); }

void SetFilterIgnoreChars(const char* chars) {
  g_filterIgnoreChars = chars ? chars : "";
  std::fill(std::begin(g_abIgnore), std::end(g_abIgnore), false);
  // The unsigned type matters: a byte above 127 held in a signed char would index before the
  // table.
  for (unsigned char c : g_filterIgnoreChars) g_abIgnore[c] = true;
}

bool IsFilterIgnoreChar(uint8_t ch) { return ch != 0 && g_abIgnore[ch]; }

void NormalizeFilterText(const char* src, char* dst, size_t dstSize) {
  if (dst == nullptr || dstSize == 0) return;
  dst[0] = '\0';
  if (src == nullptr) return;
  const auto* s = reinterpret_cast<const uint8_t*>(src);
  const size_t n = std::strlen(src);
  size_t o = 0;
  for (size_t p = 0; p < n;) {
    const size_t width = StepOver(s, p, n);
    // The index puts the lead byte high, while a two-byte entry holds its first byte low: the
    // bytes 83 41 look up 0x8341, and an entry of 0x4183 writes 83 41 again.
    const unsigned index = width == 2 ? unsigned(s[p]) << 8 | s[p + 1] : s[p];
    const uint16_t entry = g_filterCharMap[index];
    uint8_t bytes[2];
    size_t count = 0;
    if (entry == 0) {
      bytes[0] = s[p];
      if (width == 2) bytes[1] = s[p + 1];
      count = width;
    } else if (entry <= 0xFF) {
      bytes[0] = uint8_t(entry);
      count = 1;
    } else {
      bytes[0] = uint8_t(entry & 0xFF);
      bytes[1] = uint8_t(entry >> 8);
      count = 2;
    }
    // The 1 reserves the terminator. With dstSize 4 and o at 2, a two-byte result needs 5 and ends
    // the copy, so no character is written by half.
    if (o + count + 1 > dstSize) break;
    std::memcpy(dst + o, bytes, count);
    o += count;
    p += width;
  }
  dst[o] = '\0';
}

void FilterChatText(char* out, const char* text, const char* lowerText) {
  if (out == nullptr) return;
  if (text == nullptr) {
    out[0] = '\0';
    return;
  }
  if (g_iNationCode == kGlobalEdition) {
    // The starring works on a copy, so the caller's text is untouched. It does not change the
    // length, so offsets found in lowerText still fit the line.
    std::string line(text);
    StarSpareTextWords(line.data());
    g_chatWordFilter.ReplaceAll(out, line.c_str(), lowerText);
    return;
  }
  g_chatWordFilter.ReplaceAll(out, text, lowerText);
}

// The text is compared as given, so letter case counts here.
int HasSpamWord(const char* text) { return g_spamWordFilter.Contains(text) ? 1 : 0; }

int HasCfilterWord(const char* text) { return g_cfilterWordFilter.Contains(text) ? 1 : 0; }

int IsCfilterName(const char* name) {
  if (g_iNationCode != kCinderValeEdition || name == nullptr) return 0;
  // One byte can map to two, so the worst case is twice the name's length plus the terminator.
  std::string normal(2 * std::strlen(name) + 1, '\0');
  NormalizeFilterText(name, normal.data(), normal.size());
  return HasCfilterWord(normal.c_str());
}

int FindForbiddenNameWord(const char* lowerName, char* found, size_t foundSize, int withChat) {
  // The invalid-nickname filter goes first, so when both filters match, found holds its word and
  // not the chat filter's.
  if (g_invNickWordFilter.CopyFirstMatch(lowerName, found, foundSize)) return 1;
  return withChat && g_chatWordFilter.CopyFirstMatch(lowerName, found, foundSize) ? 1 : 0;
}

int CheckNameWords(const char* name, char* found, size_t foundSize) {
  if (found && foundSize) found[0] = '\0';
  if (name == nullptr) return NAME_WORDS_OK;
  // This step sees the name before lower-casing and does not write found, which stays empty for
  // NAME_WORDS_CFILTER.
  if (IsCfilterName(name)) return NAME_WORDS_CFILTER;
  std::string lower(std::strlen(name) + 1, '\0');
  ToLowerDbcs(name, lower.data());
  return FindForbiddenNameWord(lower.c_str(), found, foundSize, 1) ? NAME_WORDS_FORBIDDEN : NAME_WORDS_OK;
}

int LoadWordFileInto(const char* path, BCWordFilter* filter, int lowerCase) {
  if (path == nullptr || filter == nullptr) return 0;
  BCResFile file;
  if (!file.OpenRes(path)) return 0;
  for (uint32_t i = 0; i < file.GetCount(); ++i) {
    const uint8_t* record = file.LocateMemByIndex(i);
    const uint8_t* end = file.GetCursorEnd();
    // A record: a byte length, then that many bytes (the word and its zero).
    if (record == nullptr || end == nullptr || end - record < 4) {
      WriteErrorLog("LoadWordFile Short Record[%s][%u]", path, i);
      // Records are located by index, so skipping a bad one does not disturb the next.
      continue;
    }
    const uint32_t length = ReadLe32(record);
    // The length counts the zero, so the longest word takes one more.
    if (length > uint32_t(WORD_FILTER_MAX_WORD + 1) || length > uint32_t(end - record - 4)) {
      WriteErrorLog("LoadWordFile Bad Length[%s][%u][%u]", path, i, length);
      continue;
    }
    // The zero-filled buffer is one byte larger than the longest accepted record of 257, so the
    // word is terminated even if its record lacks the zero. A record of length 0 gives an empty
    // word, which AddWord refuses.
    char word[WORD_FILTER_MAX_WORD + 2] = {};
    std::memcpy(word, record + 4, length);
    if (lowerCase) {
      char lower[WORD_FILTER_MAX_WORD + 2] = {};
      ToLowerDbcs(word, lower);
      filter->AddWord(lower);
    } else {
      filter->AddWord(word);
    }
  }
  // The answer tells only that the file opened, even if every record was skipped.
  return 1;
}

int LoadNickFilterFile(const char* path) {
  // A null path counts as opened, so only a file that was asked for and failed gives 0.
  const int opened = path ? LoadWordFileInto(path, &g_invNickWordFilter, 1) : 1;
  // The refused characters hold whether or not the edition's file opened.
  LoadWordFileInto(NICK_BUILTIN_WORD_FILE, &g_invNickWordFilter, 0);
  AddRuleCharacters(&g_invNickWordFilter);
  return opened;
}

int LoadCfilterFile(const char* path) { return LoadWordFileInto(path, &g_cfilterWordFilter, 0); }

int LoadChatWordFile(const char* path) { return LoadWordFileInto(path, &g_chatWordFilter, 0); }

int LoadInvalidNickNameFilterList() {
  // Only the Quarv branch acts on a nickname file that fails to open; the other editions go on
  // with the words they have.
  switch (g_iNationCode) {
    case 0:
      LoadWordFileInto(SPAM_BUILTIN_WORD_FILE, &g_spamWordFilter, 0);
      LoadNickFilterFile(".\\res\\invnick_list");
      break;
    case kQuarvEdition:
      if (!LoadNickFilterFile(".\\res\\invnick_list_ch")) {
        WriteErrorLog("LoadInvalidNickNameFilterList Error");
        PlatExitProcess(WORD_FILTER_EXIT_CODE);
      }
      break;
    case kCinderValeEdition:
      // With every entry 0, NormalizeFilterText keeps each character as it is.
      std::fill(std::begin(g_filterCharMap), std::end(g_filterCharMap), uint16_t(0));
      LoadCfilterFile(".\\res\\cfilter_jp");
      break;
    case kGlobalEdition: LoadNickFilterFile(".\\res\\non3_gl"); break;
    default: break;
  }
  return 1;
}

void InitChatWordFilters() {
  if (g_iNationCode == kCinderValeEdition) LoadWordFileInto(CHAT_BUILTIN_WORD_FILE, &g_chatWordFilter, 0);
  // This has to come before the nickname files are loaded, so that AddWord refuses words the
  // matcher could never reach.
  if (g_iNationCode == kGlobalEdition) SetFilterIgnoreChars(GLOBAL_FILTER_IGNORE_CHARS);
  LoadInvalidNickNameFilterList();
}

void ClearWordFilters() {
  for (BCWordFilter* f : {&g_chatWordFilter, &g_spamWordFilter, &g_cfilterWordFilter, &g_invNickWordFilter}) f->Clear();
  // Null empties both the string and its byte table.
  SetFilterIgnoreChars(nullptr);
  std::fill(std::begin(g_filterCharMap), std::end(g_filterCharMap), uint16_t(0));
}

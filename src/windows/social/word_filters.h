// The forbidden-word dictionaries: bad words starred out of the player's
// outgoing chat, advertising lines kept off the chat, and the words a
// character, guild or alliance name may not hold.
//
// Each dictionary is a byte trie over code-page bytes (a double-byte
// character is two levels). The four filters are filled once at start-up
// from the edition's word files and read-only afterwards. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Words longer than this many bytes are never added.
inline constexpr int WORD_FILTER_MAX_WORD = 256;
// The Quarv edition ends with this code when its invalid-nickname file is
// missing.
inline constexpr int WORD_FILTER_EXIT_CODE = 10;

struct WordTrieNode {
  bool bEnd = false;
  // Sorted by byte.
  std::vector<std::pair<uint8_t, std::unique_ptr<WordTrieNode>>> children;

  const WordTrieNode* Child(uint8_t byte) const;
  WordTrieNode* AddChild(uint8_t byte);
};

class BCWordFilter {
 public:
  // Adds a word; one above WORD_FILTER_MAX_WORD bytes or holding an
  // ignore character is skipped. 1 when the word is in the trie after.
  int AddWord(const char* word);
  // Length in bytes of the shortest dictionary word that starts the text
  // (ignore characters inside it are stepped over and counted); 0 for none.
  int MatchAt(const char* text) const;
  // out := text with every dictionary word found in matchText starred, one
  // '*' per byte. matchText is text's lower-cased copy (same length); out
  // has room for text. out may be text itself.
  void ReplaceAll(char* out, const char* text, const char* matchText) const;
  // Copies the first dictionary word found in text (the text's matched
  // bytes, cut to outSize - 1) to out, terminated; 1, or 0 when none.
  int CopyFirstMatch(const char* text, char* out, size_t outSize) const;
  bool Contains(const char* text) const;
  // Empties the dictionary.
  void Clear();

  // As MatchAt over the first n bytes of text.
  int MatchSpan(const uint8_t* text, size_t n) const;

 private:
  // The first match at or after byte 0 of text[0..n): its start, and the
  // length through *outLength; n when none.
  size_t FindNext(const uint8_t* text, size_t n, size_t from, int* outLength) const;

  WordTrieNode m_root;
};

extern BCWordFilter g_chatWordFilter;
extern BCWordFilter g_spamWordFilter;
extern BCWordFilter g_cfilterWordFilter;
extern BCWordFilter g_invNickWordFilter;

// The characters the matcher steps over: empty except in the global
// edition. Set through SetFilterIgnoreChars so the byte test stays in step.
extern std::string g_filterIgnoreChars;
void SetFilterIgnoreChars(const char* chars);
bool IsFilterIgnoreChar(uint8_t ch);
// The global edition's ignore set (30 characters).
extern const char* const GLOBAL_FILTER_IGNORE_CHARS;

// The character map of NormalizeFilterText, indexed by a single byte b or
// by lead * 256 + trail: 0 keeps the character, up to 255 one byte, above
// two bytes low byte first. Nothing fills it.
inline constexpr int FILTER_CHAR_MAP_SIZE = 65536;
extern uint16_t g_filterCharMap[FILTER_CHAR_MAP_SIZE];
// dst := src through the character map, cut on a character boundary to fit
// dstSize with its terminator.
void NormalizeFilterText(const char* src, char* dst, size_t dstSize);

// The outgoing chat filter: out := text with the chat words found in
// lowerText starred; in the global edition the blank-separated words of
// the spare text table are starred first.
void FilterChatText(char* out, const char* text, const char* lowerText);
int HasSpamWord(const char* text);
int HasCfilterWord(const char* text);

// The filters' part of a name check, after the caller's character rules.
enum NameWordCheck : int {
  NAME_WORDS_OK = 0,
  // The Cinder Vale edition's name filter holds a word of the normalised
  // name (the caller refuses with its bad-character text).
  NAME_WORDS_CFILTER = 1,
  // A word of the invalid-nickname or the chat filter: found holds it.
  NAME_WORDS_FORBIDDEN = 2,
};
// The Cinder Vale step (that edition only), then the lower-cased name
// against the invalid-nickname filter and then the chat filter.
int CheckNameWords(const char* name, char* found, size_t foundSize);
// The Cinder Vale step alone: the normalised name holds a name-filter word
// (always 0 in other editions).
int IsCfilterName(const char* name);
// The lower-cased name's first word of the invalid-nickname filter, else
// (withChat) of the chat filter, copied to found; 1 on a match.
int FindForbiddenNameWord(const char* lowerName, char* found, size_t foundSize, int withChat);

// Start-up.
void InitChatWordFilters();
// Empties the four filters, the ignore set and the character map.
void ClearWordFilters();
int LoadInvalidNickNameFilterList();
// Each answers 1 when the file opened, else 0. A record whose length runs
// past it or is above WORD_FILTER_MAX_WORD and its zero is skipped with a
// log line.
int LoadNickFilterFile(const char* path);
int LoadCfilterFile(const char* path);
int LoadChatWordFile(const char* path);
// Adds the words of a word file to a filter, lower-cased when asked; 1 when
// the file opened.
int LoadWordFileInto(const char* path, BCWordFilter* filter, int lowerCase);

// Our own word files standing for the built-in lists: the Cinder Vale
// chat words, the Korean spam words, the invalid-nickname characters.
inline constexpr const char* CHAT_BUILTIN_WORD_FILE = ".\\res\\chat_builtin_jp";
inline constexpr const char* SPAM_BUILTIN_WORD_FILE = ".\\res\\spam_builtin_kr";
inline constexpr const char* NICK_BUILTIN_WORD_FILE = ".\\res\\invnick_builtin";

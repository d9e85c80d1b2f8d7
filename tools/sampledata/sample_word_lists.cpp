/*
 * Writes four word files of the sample world, each built in memory as numbered text records and
 * then saved under the res folder. The lists are kept as raw code page 949 bytes, so the Korean
 * entries are spelled as escapes and go into the records without conversion here.
 */
#include "sample_word_lists.h"

#include <fstream>

#include "support/res_writer.h"
#include "windows/social/word_filters.h"

namespace fs = std::filesystem;

namespace {
// Code page 949 bytes.
const std::vector<std::string> kChatWords = {
    SAMPLE_CHAT_WORD,           "idiot", "moron", "jerk", "dumbass",
    "\xB9\xD9\xBA\xB8",          // fool
    "\xB8\xDB\xC3\xBB\xC0\xCC",  // dimwit
};
const std::vector<std::string> kNickWords = {
    "admin",
    "gamemaster",
    "operator",
    "[gm]",
    "\xBF\xEE\xBF\xB5\xC0\xDA",  // operator
};
const std::vector<std::string> kSpamWords = {
    "buygold",
    "cheapgold",
    "powerleveling",
    "www.",
    "\xC7\xF6\xB1\xDD\xB0\xC5\xB7\xA1",          // cash trade
    "\xBE\xC6\xC0\xCC\xC5\xDB\xB8\xC5\xB8\xC5",  // item trading
};
// Full-width symbols, brackets and signs a name may not hold.
const std::vector<std::string> kNickSymbols = {
    "\xA1\xD9", "\xA1\xDA", "\xA1\xDB", "\xA1\xDC", "\xA1\xDD", "\xA1\xDE", "\xA1\xDF", "\xA1\xE0",
    "\xA1\xE1", "\xA1\xE2", "\xA1\xE3", "\xA1\xE6", "\xA1\xE7", "\xA1\xB8", "\xA1\xB9", "\xA1\xBA",
    "\xA1\xBB", "\xA1\xBC", "\xA1\xBD", "\xA1\xB6", "\xA1\xB7", "\xA3\xAB", "\xA3\xAD", "\xA1\xBF",
    "\xA1\xC0", "\xA3\xBD", "\xA1\xC1", "\xA1\xC4", "\xA1\xCE", "\xA1\xCF", "\xA1\xD8", "\xA1\xEB",
};

// The file name of a ".\res\..." word file below root.
fs::path ResPath(const fs::path& root, const char* resName) {
  std::string name(resName);
  const size_t slash = name.find_last_of('\\');
  // Only the part after the last backslash is kept: ".\res\sl1_kr" becomes res/sl1_kr.RES below
  // root. A name without a backslash is kept whole, because npos + 1 wraps to 0.
  return root / "res" / (name.substr(slash + 1) + ".RES");
}

void Write(const fs::path& path, const std::vector<std::string>& words) {
  fs::create_directories(path.parent_path());
  const std::string bytes = SampleWordFile(words);
  // Binary mode matters: the records hold lengths and zeros, and a newline translation would shift
  // everything after it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}
}  // namespace

std::string SampleWordFile(const std::vector<std::string>& words) {
  ResFileWriter w;
  // Record ids follow the list order and start at 1, so the first word is record 1. An empty list
  // gives a file without records.
  for (size_t i = 0; i < words.size(); ++i) w.Add(uint32_t(i + 1), SingleTextRecord(words[i]));
  return w.Build();
}

void WriteSampleWordLists(const fs::path& root) {
  Write(ResPath(root, ".\\res\\sl1_kr"), kChatWords);
  Write(ResPath(root, ".\\res\\invnick_list"), kNickWords);
  Write(ResPath(root, SPAM_BUILTIN_WORD_FILE), kSpamWords);
  Write(ResPath(root, NICK_BUILTIN_WORD_FILE), kNickSymbols);
}

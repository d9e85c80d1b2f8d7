/*
 * Loads the table of sample texts and answers lookups by id. The file is parsed as UTF-8 lines of
 * id, tab and text, each text is converted to code page 949, and the results go into one table
 * shared by the whole process. LoadSampleTextTable has to run before the lookups, because until
 * then SampleText answers null and Caption an empty string.
 */
#include "sample_texts.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/text/code_page.h"

namespace fs = std::filesystem;

namespace {
// Allocated once and never freed, so the table can still be read while other statics are destroyed
// at exit.
std::map<int, std::string>& Table() {
  static auto* table = new std::map<int, std::string>;
  return *table;
}

// Loading does not clear this set, so it gathers unknown ids over the whole run.
std::set<int>& Missing() {
  static auto* missing = new std::set<int>;
  return *missing;
}

std::string LineError(int line, const std::string& what) { return "texts.tsv:" + std::to_string(line) + ": " + what; }

// Undoes the escapes; answers 0 at an unknown one.
int Unescape(const std::string& raw, std::string* out) {
  out->clear();
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      out->push_back(raw[i]);
      continue;
    }
    // A backslash at the very end has no letter to name its escape.
    if (++i == raw.size()) return 0;
    switch (raw[i]) {
      case 's': out->push_back(' '); break;
      case 't': out->push_back('\t'); break;
      case 'n': out->push_back('\n'); break;
      case '\\': out->push_back('\\'); break;
      default: return 0;
    }
  }
  return 1;
}

// A '%' the client could take for a conversion: texts are arguments of the
// client's formats, never formats themselves, so none is allowed.
int HasPercent(const std::string& text) { return text.find('%') != std::string::npos; }
}  // namespace

fs::path DefaultSampleTextFile() {
#ifdef ORUN_SAMPLE_SOURCE_DIR
  return fs::path(ORUN_SAMPLE_SOURCE_DIR) / "tools" / "sampledata" / "texts.tsv";
#else
  return fs::path("texts.tsv");
#endif
}

// A faulty line is reported and parsing goes on, so one run shows the errors of many lines. The
// result is 0 only if this call added errors; those already in the list do not count.
int ParseSampleTexts(const std::string& content, std::map<int, std::string>* texts, std::vector<std::string>* errors) {
  const size_t before = errors->size();
  std::istringstream in(content);
  std::string line;
  int number = 0;
  // Below every valid id, so that a first id of 0 is accepted.
  int last = -1;
  while (std::getline(in, line)) {
    ++number;
    // The loader opens the file in binary mode, which leaves the '\r' of a CRLF line in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      errors->push_back(LineError(number, "no tab between the id and the text"));
      continue;
    }
    const std::string idText = line.substr(0, tab);
    const std::string raw = line.substr(tab + 1);
    // Seven digits at most keep std::stoi below from overflowing an int.
    bool digits = !idText.empty() && idText.size() <= 7;
    for (char c : idText) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) {
      errors->push_back(LineError(number, "the id \"" + idText + "\" is not a number"));
      continue;
    }
    const int id = std::stoi(idText);
    if (id == last) {
      errors->push_back(LineError(number, "id " + idText + " twice"));
      continue;
    }
    if (id < last) errors->push_back(LineError(number, "id " + idText + " after id " + std::to_string(last)));
    // Keeps the highest id so far: after 5, 9, 7, 8 both 7 and 8 are reported as out of order.
    // Such a text is still stored.
    last = id > last ? id : last;
    // Tests the raw text, before the escapes are undone, so a trailing space written as \s passes.
    if (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) {
      errors->push_back(LineError(number, "a plain trailing space in text " + idText + " (write it as \\s)"));
      continue;
    }
    std::string text;
    if (!Unescape(raw, &text)) {
      errors->push_back(LineError(number, "an unknown escape in text " + idText));
      continue;
    }
    if (text.empty()) {
      errors->push_back(LineError(number, "text " + idText + " is empty"));
      continue;
    }
    if (HasPercent(text)) {
      errors->push_back(LineError(number, "text " + idText + " holds a '%'"));
      continue;
    }
    (*texts)[id] = text;
  }
  return errors->size() == before ? 1 : 0;
}

int SampleTextToCodePage(const std::string& utf8, std::string* out) {
  // Converts there and back: a character the code page lacks does not survive the trip, and the
  // comparison fails. In that case out is left untouched.
  const std::string bytes = PlatUtf8ToCodePage(utf8.c_str(), CODE_PAGE_KOREAN);
  if (PlatCodePageToUtf8(bytes.c_str(), CODE_PAGE_KOREAN) != utf8) return 0;
  *out = bytes;
  return 1;
}

// Empties the old table first, so an unreadable file leaves no texts at all. With faulty lines the
// good texts are still stored, though the result is 0.
int LoadSampleTextTable(const fs::path& file, std::vector<std::string>* errors) {
  Table().clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors->push_back("cannot read the text table " + file.string());
    return 0;
  }
  std::ostringstream content;
  content << in.rdbuf();
  std::map<int, std::string> texts;
  int ok = ParseSampleTexts(content.str(), &texts, errors);
  for (const auto& [id, text] : texts) {
    std::string bytes;
    if (!SampleTextToCodePage(text, &bytes)) {
      errors->push_back("text " + std::to_string(id) + " has no code page 949 form");
      ok = 0;
      continue;
    }
    Table()[id] = bytes;
  }
  return ok;
}

const std::map<int, std::string>& SampleTexts() { return Table(); }

// The pointer leads into the table's own string and is valid only until the next load clears it.
const char* SampleText(int id) {
  auto it = Table().find(id);
  return it == Table().end() ? nullptr : it->second.c_str();
}

// An unknown id gives an empty caption and is noted once for MissingCaptions, so drawing can go on
// and the gaps be listed afterwards.
std::string Caption(int id) {
  if (const char* text = SampleText(id)) return text;
  Missing().insert(id);
  return std::string();
}

const std::set<int>& MissingCaptions() { return Missing(); }

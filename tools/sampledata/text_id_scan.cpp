/*
 * Finds text ids in C++ source by matching token patterns, without parsing the language. Blank
 * wipes comments and literals, Tokens splits what is left, and the two scans walk the tokens: one
 * collects numbers standing where a text id belongs, the other finds printf-like calls whose
 * format is itself a looked-up text. No types or scopes are known, so the name lists and the word
 * rules decide what counts. The folder forms run the same scans over the source files and sort the
 * results, so the output does not depend on directory order.
 */
#include "text_id_scan.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// The client's text look-ups and the helpers that take a text id as their
// first argument and look it up.
const std::set<std::string>& LookupNames() {
  // Names are matched whole and case-sensitively, so a new look-up helper goes unnoticed until it
  // is listed here. Both scans use this set.
  static const std::set<std::string> kNames = {
      "GetText",
      "Txt",
      "Text",
      "TextOf",
      "T",
      "TextOr",
      "TextOrEmpty",
      "IsText",
      "SystemText",
      "SystemLine",
      "ShowText",
      "ShowTextId",
      "ShowSystemLine",
      "ShowRefusal",
      "ShowMessageText",
      "ShowLineAndBox",
      "ShowInvRefusal",
      "ShowBox",
      "ShowAnswerText",
      "NoticeText",
      "LineText",
      "TextLine",
      "ChatText",
      "LineAlt",
      "LineEnd",
      "Line",
      "Box",
      "BoxEnd",
      "BoxText",
      "BracketLine",
      "Refuse",
      "RefuseWithBox",
      "ReportBox",
      "ReportLine",
      "WaitBox",
      "AskFor",
      "AskText",
      "TellText",
      "NameLine",
      "NameNotice",
      "QuotedNameLine",
      "QuotedLineAndBox",
      "ChatAndBox",
      "SplitAroundLine",
      "Ask",
      "AskGamble",
      "AskYesNo",
      "ShowConversionAnswer",
      "TimerNotice",
      "NoticeBox",
  };
  return kNames;
}

// Words of a name that mark a size, a count or a place rather than a text.
const std::set<std::string>& NotTextWords() {
  static const std::set<std::string> kWords = {
      "SIZE",  "MAX",   "MIN",   "LEN",   "LENGTH", "COUNT",  "COUNTS",  "WIDTH",    "HEIGHT", "X",
      "Y",     "DX",    "DY",    "STEP",  "FONT",   "TOP",    "LEFT",    "RIGHT",    "BOTTOM", "GAP",
      "ROWS",  "LINES", "CHARS", "BYTES", "LIMIT",  "COLOUR", "COLOR",   "TEXTURE",  "THUMB",  "TRAVEL",
      "TRACK", "AT",    "INPUT", "SHIFT", "SPAN",   "DRAG",   "SPACING", "TEXTURES", "PITCH",
  };
  return kWords;
}

struct Token {
  // NUMBER is a plain decimal integer, the only form taken for an id; hexadecimal, octal,
  // fractional and otherwise suffixed numbers become OTHER_NUMBER.
  enum Kind { IDENT, NUMBER, OTHER_NUMBER, PUNCT } kind;
  std::string text;
  int line;
};

// The source with comments, string and character literals blanked out
// (newlines kept, so lines still count).
std::string Blank(const std::string& s) {
  std::string out = s;
  size_t i = 0;
  // The text keeps its length and its newlines. The check against out.size() allows callers to
  // pass an end beyond the text, as happens with an unclosed literal.
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < out.size(); ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < s.size()) {
    if (s.compare(i, 2, "//") == 0) {
      size_t end = s.find('\n', i);
      if (end == std::string::npos) end = s.size();
      blank(i, end);
      i = end;
    } else if (s.compare(i, 2, "/*") == 0) {
      size_t end = s.find("*/", i + 2);
      // An unclosed comment runs to the end of the source.
      end = end == std::string::npos ? s.size() : end + 2;
      blank(i, end);
      i = end;
    } else if (s[i] == 'R' && i + 1 < s.size() && s[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
      const size_t open = s.find('(', i);
      // A raw string ends only at its own delimiter, so R"x(a)b)x" is searched for )x" and the
      // inner parenthesis does not end it.
      const std::string close = ")" + s.substr(i + 2, open == std::string::npos ? 0 : open - i - 2) + "\"";
      size_t end = open == std::string::npos ? std::string::npos : s.find(close, open);
      end = end == std::string::npos ? s.size() : end + close.size();
      blank(i, end);
      i = end;
    } else if (s[i] == '"' || (s[i] == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(s[i - 1]))))) {
      // A string literal keeps its opening quote, so that a call can tell a
      // literal argument; its text and a character literal go.
      const char quote = s[i];
      // A backslash skips the character after it, so an escaped quote does not end the literal.
      // Stopping at a line end keeps a stray quote from swallowing the rest of the source.
      size_t k = i + 1;
      while (k < s.size() && s[k] != quote && s[k] != '\n') k += s[k] == '\\' ? 2 : 1;
      blank(quote == '"' ? i + 1 : i, k + 1);
      i = k + 1;
    } else {
      // An apostrophe after a letter or digit also passes through here, so the separator in 1'000
      // is not mistaken for the start of a character literal.
      ++i;
    }
  }
  return out;
}

std::vector<Token> Tokens(const std::string& s) {
  std::vector<Token> out;
  int line = 1;
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(c)) {
      ++i;
    } else if (std::isalpha(c) || c == '_') {
      size_t k = i;
      while (k < s.size() && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '_')) ++k;
      out.push_back({Token::IDENT, s.substr(i, k - i), line});
      i = k;
    } else if (std::isdigit(c)) {
      size_t k = i;
      while (k < s.size() && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '.' || s[k] == '\'')) ++k;
      std::string text = s.substr(i, k - i);
      // A lone 0 is decimal, but a leading 0 with more behind it, as in 0x1F or 0.5, is not.
      bool decimal = !(text.size() > 1 && text[0] == '0');
      size_t digits = 0;
      while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
      // Only u or U may follow the digits: 1200u stays a NUMBER with the text "1200", while 1.5f
      // and 1'000 become OTHER_NUMBER.
      for (size_t d = digits; d < text.size(); ++d) decimal = decimal && (text[d] == 'u' || text[d] == 'U');
      out.push_back({decimal ? Token::NUMBER : Token::OTHER_NUMBER, text.substr(0, digits), line});
      i = k;
    } else {
      // Pairs are kept whole so that the scans can trust single signs: "::" must not pass for the
      // ":" of a conditional, nor "==" for the "=" of a definition.
      static const char* const kPairs[] = {"::", "->", "==", "!=", "<=", ">=", "&&", "||", "+=", "-="};
      std::string text(1, char(c));
      for (const char* pair : kPairs)
        if (s.compare(i, 2, pair) == 0) text = pair;
      out.push_back({Token::PUNCT, text, line});
      i += text.size();
    }
  }
  return out;
}

// The words of a name: split at underscores, lower-to-upper steps and
// letter-digit steps, upper-cased.
std::vector<std::string> Words(const std::string& name) {
  // "kShopText2" gives K, SHOP, TEXT and 2. A run of capitals is not split from the word after it,
  // so "BCText" is the single word BCTEXT.
  std::vector<std::string> words;
  std::string cur;
  auto flush = [&] {
    // Skipping an empty word lets several split reasons meet at one place, such as an underscore
    // followed by a digit.
    if (!cur.empty()) words.push_back(cur);
    cur.clear();
  };
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '_') {
      flush();
      continue;
    }
    if (i > 0) {
      const unsigned char p = static_cast<unsigned char>(name[i - 1]);
      if ((std::islower(p) && std::isupper(c)) || (std::isdigit(p) != 0) != (std::isdigit(c) != 0)) flush();
    }
    cur.push_back(char(std::toupper(c)));
  }
  flush();
  return words;
}

// A name of a text id, or of a list of them.
bool IsTextName(const std::string& name, bool list) {
  // One size or place word refuses the name wherever it stands, so the loop runs on after finding
  // TEXT: kShopText is accepted and kShopTextWidth is not.
  bool text = false;
  for (const std::string& w : Words(name)) {
    if (NotTextWords().count(w)) return false;
    text = text || w == "TEXT" || (list && w == "TEXTS");
  }
  return text;
}

// An index past the end answers false, so the scans can look ahead freely. That includes i - 1 at
// i = 0, which wraps to the largest size_t.
bool Is(const std::vector<Token>& t, size_t i, const char* text) { return i < t.size() && t[i].text == text; }

// The end of the argument that starts at i: the index of its top-level ','
// or of the call's closing ')'.
size_t ArgumentEnd(const std::vector<Token>& t, size_t i) {
  // Commas inside nested brackets do not count: for f(g(1, 2), 3) the first argument ends at the
  // comma before 3. Without any end the answer is t.size().
  int depth = 0;
  for (; i < t.size(); ++i) {
    const std::string& x = t[i].text;
    if (t[i].kind != Token::PUNCT) continue;
    if (x == "(" || x == "[" || x == "{") ++depth;
    if (x == ")" || x == "]" || x == "}") {
      if (depth == 0) return i;
      --depth;
    }
    if (x == "," && depth == 0) return i;
  }
  return t.size();
}
}  // namespace

std::vector<TextIdUse> ScanTextIdUses(const std::string& source, const std::string& name) {
  const std::vector<Token> t = Tokens(Blank(source));
  std::vector<TextIdUse> uses;
  auto use = [&](const Token& tok) { uses.push_back({std::stoi(tok.text), name + ":" + std::to_string(tok.line)}); };
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind != Token::IDENT) continue;
    // A look-up call with a literal first argument.
    if (LookupNames().count(t[i].text) && Is(t, i + 1, "(") && !(i > 0 && Is(t, i - 1, "::"))) {
      const size_t first = i + 2, end = ArgumentEnd(t, first);
      // A call whose second argument is also a bare number, such as Box(10, 20), is not taken for
      // a look-up and reports nothing.
      const bool secondLiteral = Is(t, end, ",") && end + 2 < t.size() && t[end + 1].kind != Token::IDENT &&
                                 t[end + 1].kind != Token::PUNCT && (Is(t, end + 2, ",") || Is(t, end + 2, ")"));
      if (!secondLiteral) {
        int depth = 0;
        for (size_t k = first; k < end; ++k) {
          if (t[k].kind == Token::PUNCT && (t[k].text == "(" || t[k].text == "[")) ++depth;
          if (t[k].kind == Token::PUNCT && (t[k].text == ")" || t[k].text == "]")) --depth;
          if (t[k].kind != Token::NUMBER || depth != 0) continue;
          // Only a number that opens the argument or follows a conditional's sign counts. Text(on
          // ? 120 : 121) reports both ids, while Text(base + 5) reports none, and neither does
          // Text(ids[3]), whose number is nested.
          if (k == first || Is(t, k - 1, "?") || Is(t, k - 1, ":")) use(t[k]);
        }
      }
    }
    // A named text id.
    if (Is(t, i + 1, "=") && i + 3 < t.size() && t[i + 2].kind == Token::NUMBER &&
        (Is(t, i + 3, ",") || Is(t, i + 3, ";") || Is(t, i + 3, "}")) && IsTextName(t[i].text, false))
      use(t[i + 2]);
    // A drop-down list's rows: {value, text id, ...} each.
    if (t[i].text == "BCDropDownItem" && i + 2 < t.size() && t[i + 1].kind == Token::IDENT && Is(t, i + 2, "[")) {
      // The array's size, if written, is skipped up to its closing bracket.
      size_t k = i + 3;
      while (k < t.size() && !Is(t, k, "]")) ++k;
      if (Is(t, k + 1, "=") && Is(t, k + 2, "{")) {
        // The outer brace is already passed, so a row opens at depth 2 and the list ends at 0. In
        // {{-1, 5100}, {2, 0}} the first row reports 5100 and the second nothing, since 0 stands
        // for no text.
        int depth = 1;
        for (size_t j = k + 3; j < t.size() && depth > 0; ++j) {
          if (Is(t, j, "{")) {
            ++depth;
            // The row's second field, after its value (which may be negative).
            size_t f = j + 1 + (Is(t, j + 1, "-") ? 1 : 0);
            if (depth == 2 && Is(t, f + 1, ",") && f + 2 < t.size() && t[f + 2].kind == Token::NUMBER &&
                t[f + 2].text != "0")
              use(t[f + 2]);
          } else if (Is(t, j, "}")) {
            --depth;
          }
        }
      }
    }
    // A list of text ids.
    if (Is(t, i + 1, "[") && IsTextName(t[i].text, true)) {
      size_t k = i + 2;
      while (k < t.size() && !Is(t, k, "]")) ++k;
      if (Is(t, k + 1, "=") && Is(t, k + 2, "{")) {
        // Ids are held back until the whole list is read, because one entry of another shape means
        // the array is not a plain list of ids. {5100, -1, 5102} reports 5100 and 5102; a list
        // with a nested row or a name in it reports nothing.
        std::vector<size_t> ids;
        size_t j = k + 3;
        bool flat = true;
        for (; j < t.size() && !Is(t, j, "}"); ++j) {
          if (t[j].kind == Token::NUMBER && (Is(t, j + 1, ",") || Is(t, j + 1, "}")))
            ids.push_back(j);
          else if (Is(t, j, "-") && t[j + 1].kind == Token::NUMBER)
            ++j;  // a negative entry marks "no text"
          else if (!Is(t, j, ","))
            flat = false;
        }
        if (flat)
          for (size_t id : ids) use(t[id]);
      }
    }
  }
  return uses;
}

namespace {
// Calls fn(text, name) for every .cpp and .h file under the folder.
template <typename Fn>
void ForEachSource(const fs::path& folder, Fn fn) {
  // With the error code the walk does not throw on opening or advancing: a folder that cannot be
  // read, or an error on the way, just ends it with what was found so far.
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (!it->is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
    std::ifstream in(p, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // Names are relative to the folder and use forward slashes, so places read the same on every
    // platform.
    fn(content.str(), fs::relative(p, folder).generic_string());
  }
}
}  // namespace

std::vector<TextIdUse> ScanTextIdUsesIn(const fs::path& folder) {
  std::vector<TextIdUse> uses;
  ForEachSource(folder, [&](const std::string& text, const std::string& name) {
    std::vector<TextIdUse> found = ScanTextIdUses(text, name);
    uses.insert(uses.end(), found.begin(), found.end());
  });
  std::stable_sort(uses.begin(), uses.end(), [](const TextIdUse& a, const TextIdUse& b) {
    return a.id != b.id ? a.id < b.id : a.where < b.where;
  });
  return uses;
}

std::vector<std::string> ScanTextFormats(const std::string& source, const std::string& name) {
  // The printf-like calls and where their format may stand (Append has a
  // form with a buffer size before the format and one without).
  static const std::map<std::string, std::vector<size_t>> kFormatters = {
      {"snprintf", {2}}, {"vsnprintf", {2}},     {"sprintf", {1}},          {"fprintf", {1}},
      {"printf", {0}},   {"FormatString", {0}},  {"FormatNoticeLine", {0}}, {"Format", {0}},
      {"Printf", {0}},   {"WriteErrorLog", {0}}, {"Compose", {1}},          {"Append", {1, 2}}};
  const std::vector<Token> t = Tokens(Blank(source));
  std::vector<std::string> places;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i].kind != Token::IDENT || !Is(t, i + 1, "(")) continue;
    auto it = kFormatters.find(t[i].text);
    if (it == kFormatters.end()) continue;
    // The arguments' first and end tokens.
    std::vector<std::pair<size_t, size_t>> args;
    // Each round takes one argument and goes on only if a comma ended it. A call without arguments
    // yields one empty range.
    for (size_t k = i + 2; k < t.size();) {
      const size_t end = ArgumentEnd(t, k);
      args.push_back({k, end});
      if (!Is(t, end, ",")) break;
      k = end + 1;
    }
    // Positions are tried in order, which matters for Append: Append(buf, size, Text(5)) is found
    // at position 2, but in Append(buf, "%s", Text(5)) the literal at position 1 ends the search,
    // since the text is then only a value to print.
    for (size_t index : it->second) {
      if (index >= args.size()) break;
      const auto [first, end] = args[index];
      bool literal = false;
      // This relies on Blank leaving a string's opening quote in place.
      for (size_t j = first; j < end; ++j) literal = literal || Is(t, j, "\"");
      if (literal) break;  // a literal format, or a choice of literal ones
      // The look-up must fill the whole argument and have one argument of its own: the token after
      // that inner argument is its closing parenthesis, and the next one must be the end. Text(5)
      // matches; Text(5) + 1 does not.
      const bool lookUp = end > first + 1 && t[first].kind == Token::IDENT && LookupNames().count(t[first].text) &&
                          Is(t, first + 1, "(") && ArgumentEnd(t, first + 2) + 1 == end;
      if (lookUp) {
        places.push_back(name + ":" + std::to_string(t[i].line));
        break;
      }
    }
  }
  return places;
}

std::vector<std::string> ScanTextFormatsIn(const fs::path& folder) {
  std::vector<std::string> places;
  ForEachSource(folder, [&](const std::string& text, const std::string& name) {
    std::vector<std::string> found = ScanTextFormats(text, name);
    places.insert(places.end(), found.begin(), found.end());
  });
  std::sort(places.begin(), places.end());
  return places;
}

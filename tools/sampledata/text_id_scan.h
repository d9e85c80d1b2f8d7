// The text ids the client's sources name as literals, so that the sample text
// table can be checked against them: a look-up added to src/ with an id the
// table lacks shows up as a missing id instead of a blank on screen.
//
// Three forms count, found in the sources with comments and string literals
// taken out:
//  - a call of a text look-up (GetText, Txt, Box, Refuse, the notice and line
//    helpers, ...) whose first argument is an id literal, or a conditional
//    whose results are id literals ("Txt(a ? 1755 : 1754)"); a call whose
//    second argument is a literal too is a layout helper, not a look-up;
//  - a named text id, "kTextNoMoney = 12" or "TEXT_PARTY_INVITATION = 46"
//    (a name with the word Text in it; sizes, counts and places excluded);
//  - a list of ids, "kAnswerTexts[] = {464, 465, 54}".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TextIdUse {
  int id = 0;
  std::string where;  // "path:line" relative to the scanned folder
};

// The uses in one source text (its file name for the places).
std::vector<TextIdUse> ScanTextIdUses(const std::string& source, const std::string& name);
// The uses in every .cpp and .h file under the folder, sorted by id.
std::vector<TextIdUse> ScanTextIdUsesIn(const std::filesystem::path& folder);

// The places where a text look-up is the format of a printf-like call
// (snprintf, FormatString, Format, ...): a call whose arguments hold no
// string literal but a look-up with arguments after it. The client formats
// around its texts and never with one, which keeps a '%' in a text from
// being read as a conversion; these places would break that.
std::vector<std::string> ScanTextFormats(const std::string& source, const std::string& name);
std::vector<std::string> ScanTextFormatsIn(const std::filesystem::path& folder);

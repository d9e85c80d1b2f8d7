// The words of the sample text table. They live in one data file,
// tools/sampledata/texts.tsv (its header says how it is written), so that a
// translator changes every word in one place; this reader turns that file into
// the code page 949 bytes the text records hold.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// The table file the generator reads unless told another one.
std::filesystem::path DefaultSampleTextFile();

// Parses the table's text (UTF-8, "id<TAB>text" lines sorted by id) into
// texts by id, still UTF-8. Every fault is one line of errors naming the
// file's line: a missing tab, a bad id, an id out of order or twice, an
// empty text, an unknown escape, a plain trailing space, a printf
// conversion. Answers 1 when errors stayed empty.
int ParseSampleTexts(const std::string& content, std::map<int, std::string>* texts, std::vector<std::string>* errors);

// The text in code page 949; 0 (and out untouched) when it does not convert
// both ways unchanged.
int SampleTextToCodePage(const std::string& utf8, std::string* out);

// Loads the file into the process-wide table the picture writers read, the
// texts in code page 949. Answers 1, or 0 with the faults in errors.
int LoadSampleTextTable(const std::filesystem::path& file, std::vector<std::string>* errors);

// The loaded table, by id, in code page 949.
const std::map<int, std::string>& SampleTexts();
// The loaded text of an id, or null when the table has none.
const char* SampleText(int id);

// The text of a caption drawn into a sample picture (a window's title or a
// field's label), from the same table, so that a translator changes it in
// one place. An id without a text reads "" and is remembered, and the
// generator fails naming it (MissingCaptions).
std::string Caption(int id);
const std::set<int>& MissingCaptions();

// The Korean edition's word files in the sample world: the chat words
// starred out of outgoing chat and refused in names, the invalid nicknames,
// and our own files standing for the built-in lists (the spam words and the
// refused symbols of names). The words are ours, chosen to exercise the
// filters: a few English and Korean insults, staff titles, trade spam.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A chat word the end-to-end name check types.
inline constexpr const char* SAMPLE_CHAT_WORD = "stupid";

// One word file: a record per word, its byte length (zero included), the
// word and its zero.
std::string SampleWordFile(const std::vector<std::string>& words);
void WriteSampleWordLists(const std::filesystem::path& root);

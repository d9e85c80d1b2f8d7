// The words of the sample text table: what the front end's screens and the
// zone's windows show, in English (every edition's variant alike). Ids not
// listed read "TEXT <id>".
#pragma once

#include <string>

// The sample zone's display name (text 131 + its zone number).
inline constexpr int SAMPLE_ZONE_NAME_TEXT = 135;
inline constexpr const char* SAMPLE_ZONE_NAME = "Hunting Valley";

// The sample text of an id, or null when the table has none.
const char* SampleText(int id);

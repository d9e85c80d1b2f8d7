// Loaders of the text tables and the help-text tables from keyed resource
// files. Each takes a base name (the extension is "RES") and answers 1, or 0
// when the file cannot be opened. A damaged record is logged and left out; a
// kept text over the format's limit is logged and stored empty.
#pragma once

#include "core/text/help_text_entry_mgr.h"

inline constexpr const char* TEXT_LIST_FILE_NAME = ".\\res\\textlist";
inline constexpr const char* NON1_TEXT_LIST_FILE_NAME = ".\\res\\non1_gl";
inline constexpr const char* NON2_TEXT_LIST_FILE_NAME = ".\\res\\non2_gl";

// The game-tip file of a nation code; null for an edition without tips.
const char* GetGameTipFileName(int nationCode);

// Localised records: only the variant of g_iNationCode is kept. Start-up
// then fills the text-pointer copies from the main table.
int LoadTextList(const char* baseName);
int LoadGameTipList(const char* baseName);
// Single-variant records.
int LoadNon1TextList(const char* baseName);
int LoadNon2TextList(const char* baseName);
int LoadSpareTextList(const char* baseName);

// Localised records into a help table, one entry per record in file order,
// its text in the string pool; a text "NULL" (in any case) gives an entry
// without text. An empty file answers 1 and leaves the table empty.
int LoadHelpTextEntries(const char* baseName, BCHelpTextEntryMgr* table);

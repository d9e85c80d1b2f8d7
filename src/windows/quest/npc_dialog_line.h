// What a line of an NPC dialog hands to its action: the line's button
// carries the dialog entry it belongs to and its line index, and the entry
// holds one quest row per line (the quest actions read them).
//
// PLACEHOLDER until the NPC dialogs land: only the quest rows of an entry
// are kept; the dialog's pages, texts and line records come with it.
#pragma once

#include <cstdint>

#include "ui/button.h"

inline constexpr int NPC_DIALOG_LINE_COUNT = 22;

struct NpcDialogQuestRow {
  int32_t iQuestId = 0;
  int32_t iValue = 0;
};

struct NpcDialogEntry {
  NpcDialogQuestRow aQuestRows[NPC_DIALOG_LINE_COUNT];
};

class BCNpcLineButton : public BCButton {
 public:
  const NpcDialogEntry* m_pEntry = nullptr;  // not owned
  int32_t m_iLine = 0;
};

// The quest row of the line the button stands for; null when the button is
// not a dialog line, has no entry or its line is outside the entry.
const NpcDialogQuestRow* GetLineQuestRow(const BCButton* button);

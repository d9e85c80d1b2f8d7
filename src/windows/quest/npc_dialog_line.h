// A menu line of an NPC dialog page: a text button that keeps the script
// record it was built from and its entry index, which the quest actions
// read (the entry's argument is the quest, its step the quest step).
#pragma once

#include <cstdint>

#include "ui/txt_button.h"

struct BSScriptRecord;

// Entry values a line reads: action code, argument, quest step, and the
// help text id in the last value.
inline constexpr int NPC_ENTRY_ACTION = 0;
inline constexpr int NPC_ENTRY_ARGUMENT = 1;
inline constexpr int NPC_ENTRY_QUEST_STEP = 2;
inline constexpr int NPC_ENTRY_HELP = 8;

struct NpcDialogQuestRow {
  int32_t iQuestId = 0;
  int32_t iValue = 0;  // the quest step
};

class BCNpcLineButton : public BCTxtButton {
 public:
  const BSScriptRecord* m_pScript = nullptr;  // not owned
  int32_t m_iEntry = 0;
};

// The quest and step of the line the button stands for; false when the
// button is not a dialog line, has no script or its entry is out of range.
bool GetLineQuestRow(const BCButton* button, NpcDialogQuestRow* out);

// Copies of often-used text pointers that the main text table hands to the
// windows that show them, filled once after the table is loaded. Each copy
// is what BCTextList::GetText answers for its id on g_bcTextList.
#pragma once

inline constexpr int CHAR_TYPE_NAME_COUNT = 6;

// The tooltip of the minimap's button.
extern const char* g_pszMinimapButtonTip;
// Character-type names by the character's type number (type 4 has none).
extern const char* g_pszCharTypeName[CHAR_TYPE_NAME_COUNT];

// Fills the copies above, the shortcut bar's tooltips, the names of the
// warp destinations and the NPC dialog's choice labels (g_aChoiceLabels)
// from g_bcTextList for the current nation code.
void FillTextPointerCopies();

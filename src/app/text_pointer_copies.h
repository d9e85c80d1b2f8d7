// Copies of often-used text pointers that the main text table hands to the
// windows that show them, filled once after the table is loaded. Each copy
// is what BCTextList::GetText answers for its id on g_bcTextList.
#pragma once

inline constexpr int CHAR_TYPE_NAME_COUNT = 6;
inline constexpr int WARP_MENU_ROW_COUNT = 45;
inline constexpr int WARP_MENU_CHOICE_COUNT = 5;

// The tooltip of the minimap's button.
extern const char* g_pszMinimapButtonTip;
// Character-type names by the character's type number (type 4 has none).
extern const char* g_pszCharTypeName[CHAR_TYPE_NAME_COUNT];
// The choices of the NPC dialog's warp menus, row by row; a choice equal to
// the one before it is shown once, and unlisted rows stay empty.
extern const char* g_pszWarpMenuChoice[WARP_MENU_ROW_COUNT][WARP_MENU_CHOICE_COUNT];

// Fills the copies above, the shortcut bar's tooltips and the names of the
// warp destinations from g_bcTextList for the current nation code.
void FillTextPointerCopies();

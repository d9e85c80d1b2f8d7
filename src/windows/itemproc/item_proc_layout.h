// What one item-processing window is beside the shared base
// (ItemProcPanel): a static table of its slots, grids, page clicks, buttons,
// draw and tooltip steps, open policy and answer mailbox. A later window is
// such a table plus its request function.
#pragma once

#include <cstdint>
#include <mutex>

#include "ui/button_def.h"

struct PanelResult;

inline constexpr int ITEM_PROC_MAX_INPUTS = 10;
inline constexpr int ITEM_PROC_MAX_BUTTONS = 12;
// The Kel edition has its own slot rectangles in many windows.
inline constexpr int ITEM_PROC_KEL_NATION = 3;

// A slot rectangle relative to the window's third picture, inclusive.
struct ItemProcRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Which picture origin a button row is placed from (0 the first, 1 the
// second, 2 the third).
struct ItemProcButtonRow {
  int32_t iImage = 2;
  int32_t dx = 0, dy = 0;
  const char* pszPicture = nullptr;
  UIButtonCallback pfnLeft = nullptr;
  // The left-click argument and how the picture is loaded (the Kel
  // edition's ".IMX" frame sets are kind 0).
  intptr_t iLeftArg = 0;
  int8_t byKind = BUTTON_PICTURE_TGA_3;
};

// How many rows (or other records) a table holds, in the 32-bit form a
// window's description keeps its counts in.
template <typename T, int N>
constexpr int32_t CountOf(const T (&)[N]) {
  return N;
}

// What a click on a worn item of the equipment or companion page does.
enum ItemProcPagePolicy : uint8_t {
  ITEM_PROC_PAGE_IGNORE = 0,  // answer 1 at once, test nothing
  ITEM_PROC_PAGE_PICK = 1,    // the worn item becomes the held item (source 1 or 2)
  ITEM_PROC_PAGE_REFUSE = 2,  // the refusal text as a chat line, then 0
};

// Draw and tooltip variations of the later item windows.
enum ItemProcDrawFlags : uint32_t {
  ITEM_PROC_DRAW_SECOND_GRID = 1u << 0,          // the second bag's frame and items
  ITEM_PROC_DRAW_HELD_UNDER_SLOTS = 1u << 1,     // the held icon before the slots
  ITEM_PROC_DRAW_OWN_BAG = 1u << 2,              // creature icons and every stack count in the bag copy
  ITEM_PROC_TIP_SECOND_GRID = 1u << 3,           // the second bag's tooltip
  ITEM_PROC_TIP_SLOTS = 1u << 4,                 // the input slots' tooltip
  ITEM_PROC_TIP_NONE_WHILE_COUNT_BOX = 1u << 5,  // no tooltip while the window's count box is open
  ITEM_PROC_TIP_NO_INV_GRID = 1u << 6,           // the window shows its own grid tooltip instead
  ITEM_PROC_DRAW_INPUTS_AT_POINT = 1u << 7,      // input icons at natural size, 2 pixels in (Kel: at the corner)
};

// The answer mailbox a window polls and how the code becomes a text.
struct ItemProcMailbox {
  PanelResult* pResult = nullptr;
  std::recursive_mutex** ppLock = nullptr;  // g_csPanelResult or g_csSohwansuResult
  const int32_t* aiCodeTexts = nullptr;     // text id per code 0 .. count - 1
  int32_t iCodeCount = 0;
  int32_t iDefaultText = 0;  // any other code
  uint8_t bClearSlots = 0;   // Poll empties the slots after showing
};

// The mailbox of the windows that make or split items: g_itemMakeResult
// under g_csPanelResult, a text per code, 55 for any other code, and the
// slots emptied after an answer.
ItemProcMailbox ItemMakeMailbox(const int32_t* codeTexts, int32_t codeCount);

struct ItemProcSpec {
  int32_t iPanelId = 0;
  const char* pszName = "";
  int32_t iInputCount = 1;
  // [0] every edition but Kel, [1] the Kel edition.
  ItemProcRect rcMain[2];
  ItemProcRect rcInputs[2][ITEM_PROC_MAX_INPUTS];
  // The main-bag grid: which item ids a click picks (null: every item) and
  // the text a marked cell is refused with (0: marks are not tested).
  bool (*pfnAcceptGridItem)(int itemId) = nullptr;
  int32_t iMarkedRefusalText = 0;
  ItemProcPagePolicy pagePolicy = ITEM_PROC_PAGE_IGNORE;
  int32_t iPageRefusalText = 0;
  const ItemProcButtonRow* pButtons = nullptr;
  int32_t iButtonCount = 0;
  // The Kel edition's own buttons (null: the same as the others'), and the
  // editions that take them: a bit per nation code, the Kel edition alone
  // unless the window names more.
  const ItemProcButtonRow* pKelButtons = nullptr;
  int32_t iKelButtonCount = 0;
  uint32_t uKelButtonNations = 1u << ITEM_PROC_KEL_NATION;
  uint32_t uDrawFlags = 0;
  // A companion frame that fails to load keeps the window hidden.
  uint8_t bFailedFrameKeepsHidden = 1;
  // The window keeps its open argument; Close also closes the UI manager's
  // number box.
  uint8_t bClosesNumberBox = 0;
  ItemProcMailbox mailbox;
};

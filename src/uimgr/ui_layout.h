// The process-wide block of screen coordinates that windows read for their
// item cells, slots and buttons, and the HUD for its status icons.
//
// Two more pieces of the block live with the screen-size globals
// (uimgr/screen_layout.h), since InitVideoModeDependentVariable writes them
// at every mode change: the HUD rectangle is g_rcChatInputArea and the
// right-anchored icon row is g_ptStatusIcons. The row holds whatever the
// later of the two writers left.
#pragma once

#include <cstdint>

#include "uimgr/screen_layout.h"

inline constexpr int UI_LAYOUT_GRID_COLUMN_EDGES = 9;    // eight columns
inline constexpr int UI_LAYOUT_GRID_ROW_EDGES = 19;      // eighteen rows
inline constexpr int UI_LAYOUT_SMALL_ROW_EDGES = 5;      // four rows
inline constexpr int UI_LAYOUT_SHORT_ROW_EDGES = 4;      // three rows
inline constexpr int UI_LAYOUT_STATUS_ICONS = 30;        // three rows of ten
inline constexpr int UI_LAYOUT_RIGHT_ROW_COMPUTED = 44;  // the rest of the row is (0, 0)
inline constexpr int UI_LAYOUT_SLOT_RECTS = 4;

// The eight-column grids, cells 26 pixels: the left edges of the columns and
// the top edges of the rows.
struct UILayoutGrid {
  int32_t aiColumns[UI_LAYOUT_GRID_COLUMN_EDGES];
  int32_t aiRows[UI_LAYOUT_GRID_ROW_EDGES];
};
struct UILayoutShortGrid {
  int32_t aiColumns[UI_LAYOUT_GRID_COLUMN_EDGES];
  int32_t aiRows[UI_LAYOUT_SHORT_ROW_EDGES];
};
struct UILayoutSmallGrid {
  int32_t aiColumns[UI_LAYOUT_GRID_COLUMN_EDGES];
  int32_t aiRows[UI_LAYOUT_SMALL_ROW_EDGES];
};

struct UILayoutBlock {
  // Rows from 71, 66 and 13; the short grid's rows from 14; columns from 13.
  UILayoutGrid grid71;
  UILayoutGrid grid66;
  UILayoutGrid grid13;
  UILayoutShortGrid grid14;
  // Columns from 17, rows from 51.
  UILayoutSmallGrid small[2];
  // Where the player's status-effect icons are drawn and hovered.
  LayoutPoint aptStatusIcons[UI_LAYOUT_STATUS_ICONS];
  int32_t iValue214;
  int32_t aiPair[2];
  // The item windows' first slot rectangles; each further entry comes with
  // the window that reads it.
  LayoutRect arcSlots[UI_LAYOUT_SLOT_RECTS];
};

// Holds the Kel edition's layout until InitUILayout writes another
// edition's.
extern UILayoutBlock g_uiLayout;

// On the way into a zone, after the windows exist: the Kel edition keeps
// the block as it is; every other edition gets the grids, the icon points,
// the values and the right-anchored row for the current screen width. 1.
int InitUILayout();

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
// The equipment pages' rectangles, one block per player kind and one for
// the meca carrier; the horse, tiger and kemu carrier pages take theirs
// from the end of their rider's block.
inline constexpr int UI_LAYOUT_EQUIP_12000_RECTS = 14;
inline constexpr int UI_LAYOUT_EQUIP_13000_RECTS = 14;
inline constexpr int UI_LAYOUT_EQUIP_14000_RECTS = 28;
inline constexpr int UI_LAYOUT_EQUIP_10000_RECTS = 10;
inline constexpr int UI_LAYOUT_MECA_CARRIER_RECTS = 8;
// The trading windows' equipment and companion pages: the rectangles those
// pages do not share with the blocks above, in the order of their rows.
// The horse, tiger and kemu pages share their three body-part rectangles.
inline constexpr int UI_LAYOUT_TRADE_12000_RECTS = 8;
inline constexpr int UI_LAYOUT_TRADE_13000_RECTS = 13;
inline constexpr int UI_LAYOUT_TRADE_14000_RECTS = 22;
inline constexpr int UI_LAYOUT_TRADE_10000_RECTS = 9;
inline constexpr int UI_LAYOUT_TRADE_CARRIER_PARTS_RECTS = 3;
inline constexpr int UI_LAYOUT_TRADE_KEMU_RECTS = 1;
inline constexpr int UI_LAYOUT_TRADE_MECA_RECTS = 6;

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
  // grid13 is the inventory's main bag (relative to its first frame) and
  // grid14 the second bag (relative to the second bag's rectangle); the Kel
  // edition stores both from 5 and 4.
  UILayoutGrid grid71;
  UILayoutGrid grid66;
  UILayoutGrid grid13;
  UILayoutShortGrid grid14;
  // Columns from 17, rows from 51.
  UILayoutSmallGrid small[2];
  // Where the player's status-effect icons are drawn and hovered.
  LayoutPoint aptStatusIcons[UI_LAYOUT_STATUS_ICONS];
  // The inventory's money text (x = iValue214, y = aiPair[0]) and its
  // carrier page's offset below the equipment page (aiPair[1]), relative to
  // the second frame.
  int32_t iValue214;
  int32_t aiPair[2];
  // Equipment-page rectangles relative to the page origin (the carrier
  // pages' relative to the carrier origin), read by the inventory,
  // warehouse, shop and alggagi windows, which build their slot tables from
  // them on every call.
  LayoutRect arcEquip12000[UI_LAYOUT_EQUIP_12000_RECTS];
  LayoutRect arcEquip13000[UI_LAYOUT_EQUIP_13000_RECTS];
  LayoutRect arcEquip14000[UI_LAYOUT_EQUIP_14000_RECTS];
  LayoutRect arcEquip10000[UI_LAYOUT_EQUIP_10000_RECTS];
  LayoutRect arcMecaCarrier[UI_LAYOUT_MECA_CARRIER_RECTS];
  // The trading windows' pages (windows/trade/equip_page_tables.h), relative
  // to the same origins; the Kel edition has values of its own for each.
  LayoutRect arcTrade12000[UI_LAYOUT_TRADE_12000_RECTS];
  LayoutRect arcTrade13000[UI_LAYOUT_TRADE_13000_RECTS];
  LayoutRect arcTrade14000[UI_LAYOUT_TRADE_14000_RECTS];
  LayoutRect arcTrade10000[UI_LAYOUT_TRADE_10000_RECTS];
  LayoutRect arcTradeCarrierParts[UI_LAYOUT_TRADE_CARRIER_PARTS_RECTS];
  LayoutRect arcTradeKemu[UI_LAYOUT_TRADE_KEMU_RECTS];
  LayoutRect arcTradeMeca[UI_LAYOUT_TRADE_MECA_RECTS];
};

// Holds the Kel edition's layout until InitUILayout writes another
// edition's.
extern UILayoutBlock g_uiLayout;

// On the way into a zone, after the windows exist: the Kel edition keeps
// the block as it is; every other edition gets the grids, the icon points,
// the values and the right-anchored row for the current screen width. 1.
int InitUILayout();

// Which of a grid's count cells along one axis holds v: the i with
// origin + edges[i] <= v < origin + edges[i + 1] (edges holds count + 1
// entries), or -1.
int FindGridEdge(const int32_t* edges, int count, int origin, int v);
// The cell of a grid whose edges start at (originX, originY) under the
// point: 1 when both its column and row exist, else 0; each out value is
// written either way (-1 where none holds the point) when not null.
int FindGridCell(const int32_t* columnEdges, int columns, const int32_t* rowEdges, int rows, int originX, int originY,
                 int x, int y, int* column, int* row);

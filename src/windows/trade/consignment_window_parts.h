// What the two consignment windows (own listings 78, market 79) share: the
// row geometry of their five visible rows, the drawing of one listing row
// (icon and description lines), the bag cell look-ups of their bag pages
// and the blended picture draw. Main thread only.
#pragma once

#include <cstdint>

#include "windows/trade/listing_row.h"
#include "windows/trade/market_item_record.h"

class BCImage;
class BCPanel;
class BCVoUnit;

inline constexpr int CONSIGN_ROWS_SHOWN = 5;

// One visible row: its icon box (inclusive) and its five text anchors.
struct ConsignRowGeometry {
  int32_t icon[4] = {};
  RowAnchors at;
};

// The five rows below the list picture's origin (x3, y3): the icon boxes
// start at iconTop[i], the lines at the rows' y values.
struct ConsignRowLayout {
  int iconTop[CONSIGN_ROWS_SHOWN];
  int nameY[CONSIGN_ROWS_SHOWN];
  int statY[CONSIGN_ROWS_SHOWN];
  int optionY[CONSIGN_ROWS_SHOWN];
  int priceY[CONSIGN_ROWS_SHOWN];
  int lastY[CONSIGN_ROWS_SHOWN];
};
void LayOutConsignRows(const ConsignRowLayout& layout, int x3, int y3, ConsignRowGeometry (&rows)[CONSIGN_ROWS_SHOWN]);

// Draws one row: the item's (or its creature's) icon in the box and the
// lines of the variant; nothing for an empty record or a missing
// definition.
void DrawConsignRow(ListingVariant variant, const MarketItemRecord& record, const char* seller,
                    const ConsignRowGeometry& geometry, int bodyType);

// The row's tooltip when the point is inside its icon box: the item's
// description with the record's values and, for a record carrying a
// creature, the creature's. 1 when shown.
int ShowConsignRowTooltip(const MarketItemRecord& record, const ConsignRowGeometry& geometry, int x, int y);

// The placement marks of the item in the main bag's hand slot while the
// pointer is over a main-bag cell of the window: one 25 x 25 mark at alpha
// 0.4 for each cell of the item's footprint from the cell under the
// pointer that lies inside the 8 x 18 grid, at (originX + 5 + 26c,
// originY + 4 + 26r): red when the footprint leaves the grid or the cell
// is taken, else blue.
void DrawConsignPlacementMarks(BCPanel* window, BCVoUnit* player, int originX, int originY, int mouseX, int mouseY);

// The bag cells of the bag page: the main bag's grid at its picture's
// origin and the second bag's in g_rcBagGrid. 1 with both found, else 0
// with -1 in what was not found.
int ConsignMainBagCellAt(int originX, int originY, int x, int y, int* column, int* row);
int ConsignSecondBagCellAt(int x, int y, int* column, int* row);
int IsInConsignSecondBag(int x, int y);

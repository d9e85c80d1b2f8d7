/*
 * Turns market records into visible list rows and finds which bag cell lies under the pointer.
 * LayOutConsignRows fills the row geometry from the list picture's origin, and the row drawing and
 * icon tooltip both read it, so it must be filled again after the origin moves. Definitions are
 * looked up from the record's ids at each call, and nothing is kept in between. The placement
 * marks combine the main bag's hand item with the window's own cell test, while the cell look-ups
 * read the edge tables in g_uiLayout.
 */
#include "windows/trade/consignment_window_parts.h"

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/panel.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/hud/short_tooltips.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"

namespace {
constexpr int kRowFont = 5;
constexpr int kIconSize = 78;
constexpr int kTextX = 109;
constexpr int kIconLeft = 22;
constexpr int kCellPixels = 25;
constexpr float kMarkAlpha = 0.4f;

// Lets the shared row text code draw through a BCDxFont. The font is fetched from g_pDxFonts at
// each call, so a missing font draws nothing and measures 0 wide.
class ConsignRowFont : public RowFont {
 public:
  void Draw(int x, int y, uint32_t color, const char* text, bool bold) override {
    BCDxFont* font = g_pDxFonts[kRowFont];
    if (font && text) font->DrawText(x, y, color, text, bold ? 1 : 0);
  }
  int Width(const char* text, bool) override {
    BCDxFont* font = g_pDxFonts[kRowFont];
    PlatTextSize size{};
    if (!font || !text || !font->GetTextExtent(text, &size)) return 0;
    return size.cx;
  }
};

// The cell whose edges hold the point: column c spans [origin + X[c],
// origin + X[c + 1] - 1].
int CellOf(int v, int origin, const int32_t* edges, int count) {
  // Reads edges[k + 1], so the table needs count + 1 entries. With origin 100 and edges 0, 26, 52,
  // cell 0 covers 100 to 125 and 126 already belongs to cell 1.
  for (int k = 0; k < count; ++k)
    if (v >= origin + edges[k] && v <= origin + edges[k + 1] - 1) return k;
  return -1;
}
}  // namespace

void LayOutConsignRows(const ConsignRowLayout& l, int x3, int y3, ConsignRowGeometry (&rows)[CONSIGN_ROWS_SHOWN]) {
  for (int i = 0; i < CONSIGN_ROWS_SHOWN; ++i) {
    ConsignRowGeometry& g = rows[i];
    g.icon[0] = x3 + kIconLeft;
    g.icon[1] = y3 + l.iconTop[i];
    // Right and bottom are inclusive in the tooltip's test: with x3 = 200 the box runs from 222 to
    // 300, and the text starts at 309.
    g.icon[2] = g.icon[0] + kIconSize;
    g.icon[3] = g.icon[1] + kIconSize;
    g.at.nameX = g.at.statX = g.at.optionX = g.at.priceX = g.at.lastX = x3 + kTextX;
    g.at.nameY = y3 + l.nameY[i];
    g.at.statY = y3 + l.statY[i];
    g.at.optionY = y3 + l.optionY[i];
    g.at.priceY = y3 + l.priceY[i];
    g.at.lastY = y3 + l.lastY[i];
  }
}

void DrawConsignRow(ListingVariant variant, const MarketItemRecord& record, const char* seller,
                    const ConsignRowGeometry& g, int bodyType) {
  const int32_t itemId = record.itemId;
  if (itemId <= 0) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
  RowItemFacts facts;
  // Checked before any drawing, so a row whose facts cannot be read is left blank instead of
  // showing an icon without text.
  if (!ReadRowItemFacts(def, &facts)) return;
  const int32_t creatureId = record.creatureId;
  // A creature id without a definition leaves this null, and the row is then drawn as a plain
  // item.
  BCVoObjectDef* creature = creatureId != 0 ? g_bcVoDefMgr.FindDef(uint32_t(creatureId)) : nullptr;
  DrawListingItemIcon(def, ListingIconBodyType(itemId, bodyType), g.icon[0], g.icon[1]);
  // Drawn after the item's icon at the same corner, so it lands on top of it.
  if (creature) DrawListingCreatureIcon(creature, g.icon[0], g.icon[1]);
  const ListingRowView view = ViewOfMarketRecord(record, seller);
  ConsignRowFont font;
  DrawListingRowText(variant, view, &facts, creature ? creature->GetName() : nullptr, g.at, font, g_iNationCode);
}

int ShowConsignRowTooltip(const MarketItemRecord& r, const ConsignRowGeometry& g, int x, int y) {
  if (x < g.icon[0] || x > g.icon[2] || y < g.icon[1] || y > g.icon[3]) return 0;
  const int32_t itemId = r.itemId;
  if (itemId == 0) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
  if (def == nullptr) return 0;
  uint8_t block[MARKET_OPTION_BLOCK_SIZE] = {};
  r.CopyOptions(block);
  ShowItemTooltip(x, y, def, 0, -1, nullptr, r.GetAttackBonusBase(), r.GetDefenceBonusBase(), int(r.levelReduction),
                  block, int(r.durabilityUsed), 0, int(r.grade), 0, 0, 0, r.GetAttackBonusExtra(),
                  r.GetDefenceBonusExtra());
  const int32_t creatureId = r.creatureId;
  if (creatureId != 0) {
    // The cast lets through unit definitions alone. For another kind of definition the item's
    // tooltip stands by itself, and the answer is still 1.
    if (auto* creature = dynamic_cast<BCVoUnitDef*>(g_bcVoDefMgr.FindDef(uint32_t(creatureId))))
      ShowSohwansuItemTooltip(x, y, creature, int(r.creatureHp), int(r.creatureMp), int(r.creatureLevel),
                              int64_t(r.creatureExp), 0, 0, 0);
  }
  return 1;
}

void DrawConsignPlacementMarks(BCPanel* window, BCVoUnit* player, int originX, int originY, int mouseX, int mouseY) {
  if (window == nullptr || player == nullptr || player->m_unitPD == nullptr) return;
  BCInvBag& bag = player->m_unitPD->m_mainBag;
  // Definition id 0 means the hand is empty, so there is no footprint to mark.
  if (bag.m_wHandDefId == 0) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(bag.m_wHandDefId);
  int column = -1, row = -1;
  if (def == nullptr || !window->IsInInvGrid(mouseX, mouseY) || !window->GetInvCellAt(mouseX, mouseY, &column, &row))
    return;
  const int w = def->GetCellWidth(), h = def->GetCellHeight();
  // Decided once for the whole footprint. An item 2 wide at column 7 of 8 gives 9, so it does not
  // fit: only column 7 is marked, and in red.
  const bool fits = column + w <= INV_BAG_COLUMNS && row + h <= INV_BAG_ROWS_MAIN;
  for (int r = row; r < row + h && r < INV_BAG_ROWS_MAIN; ++r)
    for (int c = column; c < column + w && c < INV_BAG_COLUMNS; ++c) {
      int anchor = -1, defId = 0;
      const bool taken = bag.GetItemAt(c, r, &anchor, &defId) != 0 && defId != 0;
      // When the footprint fits, each cell takes its own colour, so blue and red can appear
      // together. The pitch is 26 for a 25 pixel mark, which leaves a one pixel gap; column 3
      // starts at originX + 83.
      DrawTintRect(fits && !taken ? g_pBlueTex : g_pRedTex, originX + 5 + 26 * c, originY + 4 + 26 * r, kCellPixels,
                   kCellPixels, kMarkAlpha);
    }
}

// Column and row are searched separately and written even when the answer is 0, so a caller must
// test the answer before using either. Both out pointers may be null.
int ConsignMainBagCellAt(int originX, int originY, int x, int y, int* column, int* row) {
  const int c = CellOf(x, originX, g_uiLayout.grid13.aiColumns, INV_BAG_COLUMNS);
  const int r = CellOf(y, originY, g_uiLayout.grid13.aiRows, INV_BAG_ROWS_MAIN);
  if (column) *column = c;
  if (row) *row = r;
  return c >= 0 && r >= 0 ? 1 : 0;
}

int ConsignSecondBagCellAt(int x, int y, int* column, int* row) {
  const int c = CellOf(x, g_rcBagGrid.left, g_uiLayout.grid14.aiColumns, INV_BAG_COLUMNS);
  const int r = CellOf(y, g_rcBagGrid.top, g_uiLayout.grid14.aiRows, INV_BAG_ROWS_SECOND);
  if (column) *column = c;
  if (row) *row = r;
  return c >= 0 && r >= 0 ? 1 : 0;
}

// Tests the rectangle alone, edges included, and not the cell table; a 1 here does not promise
// that ConsignSecondBagCellAt finds a cell.
int IsInConsignSecondBag(int x, int y) {
  return x >= g_rcBagGrid.left && x <= g_rcBagGrid.right && y >= g_rcBagGrid.top && y <= g_rcBagGrid.bottom ? 1 : 0;
}

// The cash shop's frame: its backgrounds, the second-bag frame, the
// companion frame, the player's pages and bags, the money and the balance,
// the catalogue page with its names and prices, the page number, the
// controls and the count boxes; and its tooltips.
#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/defs/npc_trade_list.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/picture_draw.h"
#include "ui/text_services.h"
#include "ui/toggle_button.h"
#include "ui/ui_object.h"
#include "ui/ui_text_draw.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/hud/money_text.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/cash_shop_pages.h"
#include "windows/trade/cash_shop_panel.h"
#include "windows/trade/cash_shop_purchase.h"
#include "windows/trade/equip_pages.h"
#include "windows/trade/grid_tooltips.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kMoneyFont = 8;
constexpr int kMoneyDxFont = 6;
constexpr int kCatalogueFont = 8;
constexpr int kPageFont = 6;
constexpr uint32_t kMoneyColour = 0xFF00FF00u;
// Indexed by the wrapped line's number, so it needs at least kNameLines entries.
constexpr uint32_t kNameColours[3] = {0xFF4CFF3Eu, 0xFFD27632u, 0xFFBEC8D1u};
constexpr uint32_t kPriceColour = 0xFFFFCB66u;
constexpr uint32_t kPageColour = 0xFFFFFFFFu;
constexpr int kNameLines = 3;
constexpr int kPriceLineY = 40;
constexpr int kPageBoxLeft = 237;
constexpr int kPageBoxTop = 605;
constexpr int kPageBoxWidth = 51;
constexpr int kPageBoxHeight = 16;
constexpr int kTextPrice = 38;
constexpr int kMainBagCells = 144;
constexpr int kNoCountValue = 3;
constexpr int kNoCountClass = 32;

// Null for an id without a definition.
BCImage* UnitDefIcon(uint32_t id) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(id);
  return def ? def->GetIconTexture(0, 0) : nullptr;
}
}  // namespace

// Draws each filled cell of the main bag: a creature's icon where the cell carries one, otherwise
// the item's icon, with the stack count on top where the item shows one.
void BCCashTradePanel::DrawMainBag(BCVoUnit* player) {
  BCInvBag* bag = player->GetInvBag();
  if (bag == nullptr) return;
  const int bodyType = player->GetBodyType();
  BCTextureFont* font = g_pTextureFonts[kMoneyFont];
  // Bounded by both the grid's 144 cells and the bag's own cell count, so a smaller bag is not
  // read past its end.
  for (int cell = 0; cell < kMainBagCells && cell < bag->GetCellCount(); ++cell) {
    int id = 0, count = 0;
    CreatureRecord creature = {};
    if (!bag->GetCellDataByIndex(cell, &id, &count, &creature) || id == 0) continue;
    // Cells run row by row: the remainder picks the column and the quotient the row in the
    // layout's offset tables.
    const int px = A0x() + g_uiLayout.grid13.aiColumns[cell % INV_GRID_COLUMNS];
    const int py = A0y() + g_uiLayout.grid13.aiRows[cell / INV_GRID_COLUMNS];
    if (creature.creatureDefId != 0) {
      DrawFlagged(UnitDefIcon(creature.creatureDefId), px, py);
      // A creature cell ends here and never gets a count.
      continue;
    }
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    if (def == nullptr) continue;
    // The icon depends on the player's body type, except for this id group, which uses variant 0.
    DrawFlagged(def->GetIconTexture(IsItemId42624Group(id) ? 0 : bodyType, 0), px, py);
    if (!def->IsStackable() || def->GetTradeKind() == kNoCountValue || def->GetItemClass() == kNoCountClass) continue;
    if (font == nullptr) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);  // this stack's own count
    int height = 0;
    const int width = UiTextWidth(nullptr, font, text, &height);
    // A half-transparent black box the size of the measured text goes over the icon and under the
    // number, so the count stays readable.
    DrawColorRect(float(px - 1), float(py - 1), float(width), float(height), 0xFF000000u, 0.5f);
    UiDrawText(nullptr, font, px, py, kMoneyColour, text);
  }
}

void BCCashTradePanel::DrawPlayerSide(BCVoUnit* player) {
  DrawCashShopPages(this, &m_companionFrame, player);
  DrawMainBag(player);
  DrawCompanionBagItems(this, g_rcBagGrid.left, g_rcBagGrid.top);
}

// Paints from back to front: backgrounds and frames, the player's items, money, catalogue,
// controls, and the count boxes last so that they cover the rest. It needs the player's unit and
// draws nothing without it.
void BCCashTradePanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->AsUnit() == nullptr) return;
  DrawPicturesBlended();
  DrawBlended(g_pBagGridImage, g_rcBagGrid.left, g_rcBagGrid.top);
  m_companionFrame.DrawBlended();
  DrawPlayerSide(player->AsUnit());
  BCTextureFont* font = g_pTextureFonts[kMoneyFont];
  // This edition has its own money positions and passes no DX font; the other branch supplies one.
  if (g_iNationCode == kKelEdition) {
    DrawMoneyTextAligned(font, float(A1x() + 206), float(A1y() + 238), player->GetMoney(), nullptr);
    DrawMoneyTextAligned(font, float(A1x() + 89), float(A1y() + 238), int64_t(g_iCashBalance), nullptr);
  } else {
    DrawMoneyTextAligned(font, float(A1x() + 217), float(A1y() + 265), player->GetMoney(), g_pDxFonts[kMoneyDxFont]);
    DrawMoneyTextAligned(font, float(A1x() + 69), float(A1y() + 265), int64_t(g_iCashBalance),
                         g_pDxFonts[kMoneyDxFont]);
  }
  DrawCatalogue();
  for (BCButton* button : m_apButtons)
    if (button && button->m_bShown) button->Draw();
  for (BCToggleButton* tab : m_pTabButtons)
    if (tab && tab->m_bShown) tab->Draw();
  m_countBox1.Draw();
  m_countBox2.Draw();
}

void BCCashTradePanel::DrawCatalogue() {
  LayOutCatalogueText();
  DrawKeptCatalogue();
}

// Measures and places the catalogue text only when something it depends on has changed. Each cell
// keeps a key of definition, font, name text, price and label, and an equal key skips the work.
// Positions are kept relative to the background, so moving the window needs no new layout.
void BCCashTradePanel::LayOutCatalogueText() {
  BCDxFont* font = g_pDxFonts[kCatalogueFont];
  BCLayoutKey key;
  for (int k = 0; k < CASH_PAGE_SIZE; ++k) {
    CellText& cell = m_aCellText[k];
    BCVoObjectDef* def = CatalogueDefAt(k);
    key.Clear();
    key.Add(static_cast<const void*>(def)).AddFont(font);
    // The name and price enter the key only when there is a definition to read them from. An empty
    // cell still gets a key, so it is cleared once and then skipped.
    if (def != nullptr && font != nullptr)
      key.Add(def->GetItemAttrM()).Add(def->GetPriceA()).Add(TextOf(kTextPrice)).AddWrapFont();
    if (key == cell.key) continue;
    cell.key = key;
    cell.def = def;
    // Cleared before the early exit below, so a cell that became empty or lost its font keeps no
    // old text.
    cell.lineCount = 0;
    cell.price[0] = 0;
    if (def == nullptr || font == nullptr) continue;
    const CashCellBox b = CashCatalogueCell(k);
    const int n = WrapTextToLines(def->GetItemAttrM(), CASH_TEXT_COLUMN_WIDTH, kNameLines, cell.lines);
    for (int i = 0; i < n && i < kNameLines; ++i) {
      PlatTextSize size = {};
      font->GetTextExtent(cell.lines[i], &size);
      cell.lineX[i] = b.right + (CASH_TEXT_COLUMN_WIDTH - int(size.cx)) / 2;
      // Lines are one pixel apart and start 3 above the icon's top: with a top of 94 and a height
      // of 12 they stand at 91, 104 and 117.
      cell.lineY[i] = b.top + i * (int(size.cy) + 1) - 3;
      cell.lineCount = i + 1;
    }
    char number[64];
    FormatNumberWithCommas(number, def->GetPriceA());
    std::snprintf(cell.price, sizeof cell.price, "%s: %s", TextOf(kTextPrice), number);
    PlatTextSize size = {};
    font->GetTextExtent(cell.price, &size);
    cell.priceX = b.right + (CASH_TEXT_COLUMN_WIDTH - int(size.cx)) / 2;
    cell.priceY = b.top + kPriceLineY;
  }
  BCDxFont* pageFont = g_pDxFonts[kPageFont];
  key.Clear();
  key.AddFont(pageFont).Add(int64_t(m_iPage)).Add(int64_t(GetPageCount()));
  // The page text has its own key, so turning a page or a changed page count rebuilds it.
  if (key == m_pageKey) return;
  m_pageKey = key;
  m_szPageText[0] = 0;
  if (pageFont == nullptr) return;
  // m_iPage counts from 0, so the first of three pages reads 1/3.
  std::snprintf(m_szPageText, sizeof m_szPageText, "%d/%d", m_iPage + 1, GetPageCount());
  PlatTextSize size = {};
  pageFont->GetTextExtent(m_szPageText, &size);
  // Centred in the 51-pixel box: a text 21 wide starts at 237 + 15 = 252.
  m_iPageTextX = kPageBoxLeft + (kPageBoxWidth - int(size.cx)) / 2;
  m_iPageTextY = kPageBoxTop + (kPageBoxHeight - int(size.cy)) / 2;
}

// Draws from the kept cells alone, so LayOutCatalogueText has to run first in the same frame;
// otherwise a changed tab or page would still show the old items.
void BCCashTradePanel::DrawKeptCatalogue() {
  BCDxFont* font = g_pDxFonts[kCatalogueFont];
  const int x = A2x(), y = A2y();
  for (int k = 0; k < CASH_PAGE_SIZE; ++k) {
    const CellText& cell = m_aCellText[k];
    if (cell.def == nullptr) continue;
    const CashCellBox b = CashCatalogueCell(k);
    // The box edges are inclusive, hence the + 1: columns 22 to 67 make 46 pixels.
    DrawItemIcon(cell.def, x + b.left, y + b.top, b.right - b.left + 1, b.bottom - b.top + 1, 1, 1);
    // Without a font the icon is still drawn and only the text is left out.
    if (font == nullptr) continue;
    for (int i = 0; i < cell.lineCount; ++i)
      font->DrawText(x + cell.lineX[i], y + cell.lineY[i], kNameColours[i], cell.lines[i], 0);
    font->DrawText(x + cell.priceX, y + cell.priceY, kPriceColour, cell.price, 0);
  }
  // The page number stands at a fixed place of the screen.
  if (BCDxFont* pageFont = g_pDxFonts[kPageFont]; pageFont && m_szPageText[0])
    pageFont->DrawText(m_iPageTextX, m_iPageTextY, kPageColour, m_szPageText, 0);
}

// Finds the cell under the mouse and anchors the tooltip at the icon's middle instead of the
// pointer: the first cell gives (22 + 67) / 2 = 44 and (94 + 140) / 2 = 117 from the background's
// corner.
void BCCashTradePanel::ShowCatalogueTooltip(int x, int y) {
  for (int k = 0; k < CASH_PAGE_SIZE; ++k) {
    BCVoObjectDef* def = CatalogueDefAt(k);
    if (def == nullptr) continue;
    const CashCellBox b = CashCatalogueCell(k);
    if (!IsPointInRect(A2x() + b.left, A2y() + b.top, A2x() + b.right, A2y() + b.bottom, x, y)) continue;
    g_gridTooltipSinks.pfnShowItem(A2x() + (b.left + b.right) / 2, A2y() + (b.top + b.bottom) / 2, def, 3, 0, nullptr,
                                   0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
  }
}

void BCCashTradePanel::DrawTooltip() {
  // An open count box suppresses all tooltips, which could otherwise cover it.
  if (!m_bVisible || m_countBox1.m_bOpen || m_countBox2.m_bOpen) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  BCInvBag* main = player->GetInvBag();
  // No tooltips either while the main bag's hand holds an item.
  if (main && main->m_wHandDefId != 0) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  ShowEquipPageTooltipOfPlayer(this);
  // The hit rectangle is tested here for the main bag; the other calls take the mouse position as
  // it is.
  if (IsInInvGrid(mx, my)) ShowInvGridTooltip(this, A0x(), A0y(), mx, my, 0);
  ShowBagGridTooltip(this, g_rcBagGrid.left, g_rcBagGrid.top, mx, my, 0);
  ShowCatalogueTooltip(mx, my);
}

// The cash shop's frame: its backgrounds, the second-bag frame, the
// companion frame, the player's pages and bags, the money and the balance,
// the catalogue page with its names and prices, the page number, the
// controls and the count boxes; and its tooltips.
#include <cstdio>

#include "Share/vo_unit.h"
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
#include "ui/text_services.h"
#include "ui/toggle_button.h"
#include "ui/ui_object.h"
#include "ui/ui_text_draw.h"
#include "uimgr/item_description.h"
#include "uimgr/money_text.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/picture_draw.h"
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

void DrawTested(BCImage* picture, int x, int y) {
  if (picture == nullptr) return;
  picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND;
  picture->Draw(float(x), float(y), 0, 1.0f, 1.0f);
  picture->m_dwDrawFlags &= ~(IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND);
}

BCImage* UnitDefIcon(uint32_t id) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(id);
  return def ? def->GetIconTexture(0, 0) : nullptr;
}

void DrawCentred(BCDxFont* font, int left, int y, int width, uint32_t colour, const char* text) {
  if (font == nullptr) return;
  PlatTextSize size = {};
  font->GetTextExtent(text, &size);
  font->DrawText(left + (width - int(size.cx)) / 2, y, colour, text, 0);
}
}  // namespace

void BCCashTradePanel::DrawMainBag(BCVoUnit* player) {
  BCInvBag* bag = player->GetInvBag();
  if (bag == nullptr) return;
  const int bodyType = player->GetBodyType();
  BCTextureFont* font = g_pTextureFonts[kMoneyFont];
  for (int cell = 0; cell < kMainBagCells && cell < bag->GetCellCount(); ++cell) {
    int id = 0, count = 0;
    CreatureRecord creature = {};
    if (!bag->GetCellDataByIndex(cell, &id, &count, &creature) || id == 0) continue;
    const int px = A0x() + g_uiLayout.grid13.aiColumns[cell % INV_GRID_COLUMNS];
    const int py = A0y() + g_uiLayout.grid13.aiRows[cell / INV_GRID_COLUMNS];
    if (creature.creatureDefId != 0) {
      DrawTested(UnitDefIcon(creature.creatureDefId), px, py);
      continue;
    }
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    if (def == nullptr) continue;
    DrawTested(def->GetIconTexture(IsItemId42624Group(id) ? 0 : bodyType, 0), px, py);
    if (!def->IsStackable() || def->GetTradeKind() == kNoCountValue || def->GetItemClass() == kNoCountClass) continue;
    if (font == nullptr) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);  // this stack's own count
    int height = 0;
    const int width = UiTextWidth(nullptr, font, text, &height);
    DrawColorRect(float(px - 1), float(py - 1), float(width), float(height), 0xFF000000u, 0.5f);
    UiDrawText(nullptr, font, px, py, kMoneyColour, text);
  }
}

void BCCashTradePanel::DrawPlayerSide(BCVoUnit* player) {
  DrawCashShopPages(this, &m_companionFrame, player);
  DrawMainBag(player);
  DrawCompanionBagItems(this, g_rcBagGrid.left, g_rcBagGrid.top);
}

void BCCashTradePanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->AsUnit() == nullptr) return;
  DrawBlended(m_apImages[0], A0x(), A0y());
  DrawBlended(m_apImages[1], A1x(), A1y());
  DrawBlended(m_apImages[2], A2x(), A2y());
  DrawBlended(g_pBagGridImage, g_rcBagGrid.left, g_rcBagGrid.top);
  if (m_companionFrame.m_pCompanionFrame)
    DrawBlended(m_companionFrame.m_pCompanionFrame, m_companionFrame.m_rcCompanionFrame.left,
                m_companionFrame.m_rcCompanionFrame.top);
  DrawPlayerSide(player->AsUnit());
  BCTextureFont* font = g_pTextureFonts[kMoneyFont];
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
  BCDxFont* font = g_pDxFonts[kCatalogueFont];
  for (int k = 0; k < CASH_PAGE_SIZE; ++k) {
    BCVoObjectDef* def = CatalogueDefAt(k);
    if (def == nullptr) continue;
    const CashCellBox b = CashCatalogueCell(k);
    const int left = A2x() + b.left, top = A2y() + b.top, right = A2x() + b.right, bottom = A2y() + b.bottom;
    DrawItemIcon(def, left, top, right - left + 1, bottom - top + 1, 1, 1);
    if (font == nullptr) continue;
    char lines[kNameLines][WRAP_LINE_BYTES] = {};
    const int n = WrapTextToLines(def->GetItemAttrM(), CASH_TEXT_COLUMN_WIDTH, kNameLines, lines);
    for (int i = 0; i < n && i < kNameLines; ++i) {
      PlatTextSize size = {};
      font->GetTextExtent(lines[i], &size);
      font->DrawText(right + (CASH_TEXT_COLUMN_WIDTH - int(size.cx)) / 2, top + i * (int(size.cy) + 1) - 3,
                     kNameColours[i], lines[i], 0);
    }
    char number[64];
    FormatNumberWithCommas(number, def->GetPriceA());
    char price[320];
    std::snprintf(price, sizeof price, "%s: %s", TextOf(kTextPrice), number);
    DrawCentred(font, right, top + kPriceLineY, CASH_TEXT_COLUMN_WIDTH, kPriceColour, price);
  }
  if (BCDxFont* pageFont = g_pDxFonts[kPageFont]) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", m_iPage + 1, GetPageCount());
    PlatTextSize size = {};
    pageFont->GetTextExtent(text, &size);
    pageFont->DrawText(kPageBoxLeft + (kPageBoxWidth - int(size.cx)) / 2,
                       kPageBoxTop + (kPageBoxHeight - int(size.cy)) / 2, kPageColour, text, 0);
  }
}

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
  if (!m_bVisible || m_countBox1.m_bOpen || m_countBox2.m_bOpen) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  BCInvBag* main = player->GetInvBag();
  if (main && main->m_wHandDefId != 0) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  ShowEquipPageTooltipOfPlayer(this);
  if (IsInInvGrid(mx, my)) ShowInvGridTooltip(this, A0x(), A0y(), mx, my, 0);
  ShowBagGridTooltip(this, g_rcBagGrid.left, g_rcBagGrid.top, mx, my, 0);
  ShowCatalogueTooltip(mx, my);
}

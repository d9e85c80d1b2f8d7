// The shop window's frame: its three backgrounds, the second-bag frame, the
// companion picture, the equipment page, both bags, the money, the current
// page of goods in their fixed cells, the page indicator, the controls and
// the two boxes; and its tooltips.
#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/picture_draw.h"
#include "ui/toggle_button.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/hud/money_text.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/equip_tooltips.h"
#include "windows/shop/trade_panel.h"
#include "windows/trade/grid_tooltips.h"

namespace {
constexpr int kPageFont = 6;
constexpr uint32_t kPageColour = 0xFFFFFFFFu;
// The page indicator's box.
constexpr int kPageBoxLeft = 237;
constexpr int kPageBoxTop = 605;
constexpr int kPageBoxWidth = 51;
constexpr int kPageBoxHeight = 16;

// The table picks the slot layout and wearer supplies the worn items, but the body type is the
// player's in both uses, so a companion's items are drawn for its owner's body type.
void DrawRows(BCVoUnit* player, BCVoUnit* wearer, int table, int x, int y) {
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n = BuildEquipTable(EquipTableKind(table), 0, x, y, EQUIP_TABLE_FOR_PAGE, rows);
  EquipSlotRect rects[EQUIP_TABLE_MAX_ROWS];
  ToEquipSlotRects(rows, n, rects);
  for (int i = 0; i < n; ++i) DrawEquipSlotItem(rects, n, wearer, i, player->GetBodyType());
}
}  // namespace

// Entries run left to right, then down. Entry 8 is column 2, row 1: left 21 + 81 * 2 = 183, top 96
// + 81 * 1 = 177.
int TradeGoodCellLeft(int entry) { return TRADE_CELL_LEFT + TRADE_CELL_PITCH * (entry % TRADE_PAGE_COLUMNS); }
int TradeGoodCellTop(int entry) { return TRADE_CELL_TOP + TRADE_CELL_PITCH * (entry / TRADE_PAGE_COLUMNS); }

void BCTradePanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // Everything below is painted back to front: a picture drawn later covers an earlier one, so the
  // backgrounds must come before the items.
  DrawPicturesBlended();
  DrawBlended(g_pBagGridImage, g_rcBagGrid.left, g_rcBagGrid.top);
  // A companion that came after the opening brings its picture with the
  // first page drawn; one that fails is not read again this opening.
  TryCompanionFrameForDraw(player);
  m_companionFrame.DrawBlended();
  // A negative table means this kind of player has no equipment layout; both the player's and the
  // companion's slots are then skipped.
  const int table = EquipTableOfPlayerKind(player->m_iDefId);
  if (table >= 0) {
    DrawRows(player, player, table, X2(), Y2());
    BCVoUnit* companion = player->HasCompanion() ? player->GetCompanionUnit() : nullptr;
    // The companion's layout depends on both definition ids. Without a companion the table is -1
    // and its rows are not drawn.
    const int companionTable = companion ? CarrierTableOf(player->m_iDefId, companion->m_iDefId) : -1;
    if (companionTable >= 0) DrawRows(player, companion, companionTable, X2(), Y2() + g_uiLayout.aiPair[1]);
  }
  DrawInvBagItems(this, X1(), Y1());
  DrawCompanionBagItems(this, g_rcBagGrid.left, g_rcBagGrid.top);
  DrawInvPageMoney(X2(), Y2(), player->GetMoney());
  const int bodyType = player->GetBodyType();
  // GoodAt already applies the current tab and page, so i is both the place on the page and the
  // screen cell. An id of 0 or one without a definition leaves its cell empty.
  for (int i = 0; i < TRADE_PAGE_SIZE; ++i) {
    const int id = GoodAt(i);
    BCVoObjectDef* def = id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr;
    if (def)
      DrawItemIcon(def, TradeGoodCellLeft(i), TradeGoodCellTop(i), TRADE_CELL_SIZE, TRADE_CELL_SIZE, bodyType, 0);
  }
  if (BCDxFont* font = g_pDxFonts[kPageFont]) {
    char text[32];
    // m_iPage counts from 0 and the text from 1. A list of 37 goods has (37 - 1) / 36 + 1 = 2
    // pages, so its last page reads "2/2".
    std::snprintf(text, sizeof text, "%d/%d", m_iPage + 1, PageCount());
    PlatTextSize size = {};
    font->GetTextExtent(text, &size);
    // Centred in the box: a text 21 wide and 10 high starts at 237 + 30 / 2 = 252 and 605 + 6 / 2
    // = 608.
    font->DrawText(kPageBoxLeft + (kPageBoxWidth - int(size.cx)) / 2, kPageBoxTop + (kPageBoxHeight - int(size.cy)) / 2,
                   kPageColour, text, 0);
  }
  for (BCButton* button : m_apButtons)
    if (button && button->m_bShown) button->Draw();
  for (BCToggleButton* tab : m_pTabs)
    if (tab && tab->m_bShown) tab->Draw();
  // The amount boxes come last so that they lie over the goods and the buttons.
  m_buyBox.Draw();
  m_sellBox.Draw();
}

void BCTradePanel::DrawTooltip() {
  if (!m_bVisible || m_buyBox.m_bOpen || m_sellBox.m_bOpen) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  BCInvBag* main = player->GetInvBag();
  // While an item is held on the cursor no tooltip is shown.
  if (main && main->m_wHandDefId != 0) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  // The same offset as in Draw, so the companion's tooltip areas match where its slots were
  // painted.
  const int cx = X2(), cy = Y2() + g_uiLayout.aiPair[1];
  ShowEquipTooltipOfPlayerKind(player->m_iDefId, X2(), Y2(), cx, cy, 0, 0);
  ShowInvGridTooltip(this, X1(), Y1(), mx, my, 1);
  ShowBagGridTooltip(this, g_rcBagGrid.left, g_rcBagGrid.top, mx, my, 1);
  // GoodsCellAt is negative away from the cells; GoodAt takes 0 to 35 only, hence the test before
  // it is asked.
  const int entry = GoodsCellAt(mx, my);
  const int id = entry >= 0 ? GoodAt(entry) : 0;
  BCVoObjectDef* def = id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr;
  // The anchor starts from the cell's middle, 79 / 2 = 39 pixels in from its left and top, to
  // which X3 and Y3 are added.
  if (def)
    ShowItemTooltip(TradeGoodCellLeft(entry) + TRADE_CELL_SIZE / 2 + X3(),
                    TradeGoodCellTop(entry) + TRADE_CELL_SIZE / 2 + Y3(), def, 1, 0, nullptr, 0, 0, 0, nullptr, 0, 0, 0,
                    0, 0, 0, 0, 0);
}

// The warehouse window's frame: its three backgrounds, the second-bag
// frame, the companion picture, the placement tint, the equipment page, the
// three grids' items, the controls, both amounts, the boxes and the
// protection date; and its tooltips.
#include <cstdio>
#include <ctime>

#include "Share/unit/vo_unit.h"
#include "Share/unit_worn/unit_equip_rules.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/util/id_predicates.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/chango_inv.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/item_marks.h"
#include "ui/item_slot_painters.h"
#include "ui/picture_draw.h"
#include "ui/toggle_button.h"
#include "ui/ui_text_draw.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/hud/money_text.h"
#include "uimgr/hud/short_tooltips.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/equip_tooltips.h"
#include "windows/inventory/inv_panel.h"
#include "windows/inventory/slot_tint_draw.h"
#include "windows/trade/grid_tooltips.h"
#include "windows/warehouse/chango_panel.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kGlobalEdition = 4;
constexpr float kPatchAlpha = 0.6f;
constexpr int kMoneyFont = 8;
constexpr int kMoneyDxFont = 6;
constexpr int kStackFont = 8;
constexpr int kDateFont = 8;
constexpr int kDateDxFont = 6;
constexpr uint32_t kDateColour = 0xFFFFFF00u;
constexpr int kDateStrip = 158;

// The footprint of a w x h item at (col, row) over one grid: red where it
// leaves the grid or a cell is taken, blue elsewhere; cells outside the
// grid are not drawn.
template <typename Taken>
void TintFootprint(int x0, int y0, const UILayoutGrid& grid, int col, int row, int w, int h, Taken taken) {
  // The test covers the whole item, so one overhanging column turns every drawn cell red. An item
  // with w = 2 on the last column gives col + w = CHANGO_GRID_COLUMNS + 1, and its one visible
  // column is red. The CHANGO_GRID limits also serve the main bag, so they fit it only while both
  // grids have the same dimensions.
  const bool out = col + w > CHANGO_GRID_COLUMNS || row + h > CHANGO_GRID_ROWS;
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) {
      const int c = col + i, r = row + j;
      // This has to come before the tint, because c and r index the grid's column and row offsets
      // and are passed to taken.
      if (c >= CHANGO_GRID_COLUMNS || r >= CHANGO_GRID_ROWS) continue;
      DrawTint(out || taken(c, r) ? g_pRedTex : g_pBlueTex, x0 + grid.aiColumns[c], y0 + grid.aiRows[r],
               ITEM_CELL_PIXELS, ITEM_CELL_PIXELS);
    }
}

// Items of this group use icon variant 0 whatever the player's body type; others take the variant
// of that body type.
int BodyTypeFor(int itemId, int bodyType) { return IsItemId42624Group(itemId) ? 0 : bodyType; }
}  // namespace

// The cell under the mouse becomes the top left corner of the held item's footprint. An empty
// hand, an unknown definition or a mouse outside both grids draws nothing. The second bag gets no
// tint here.
void BCChangoPanel::DrawPlacementTint(BCVoUnit* player) {
  BSUnitPD* pd = player->m_unitPD;
  const int hand = pd->m_mainBag.m_wHandDefId;
  if (hand == 0) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(hand));
  if (def == nullptr) return;
  const int w = def->GetCellWidth(), h = def->GetCellHeight();
  const int mx = g_wMouseX, my = g_wMouseY;
  int col = -1, row = -1;
  if (IsInInvGrid(mx, my) && GetInvCellAt(mx, my, &col, &row)) {
    // GetItemAt wants places for the anchor and id, but only its non-zero answer counts here: the
    // cell is covered by some item.
    TintFootprint(X1(), Y1(), g_uiLayout.grid13, col, row, w, h, [&](int c, int r) {
      int anchor = -1, id = 0;
      return pd->m_mainBag.GetItemAt(c, r, &anchor, &id) != 0;
    });
  } else if (IsInChangoGrid(mx, my) && GetChangoCellAt(mx, my, &col, &row)) {
    TintFootprint(X3(), Y3(), g_uiLayout.grid71, col, row, w, h, [&](int c, int r) {
      int anchor = -1, id = 0;
      return pd->m_chango.GetItemAt(c, r, &anchor, uint32_t(m_iPage), &id) != 0;
    });
  }
}

// The character's table is drawn first, then the same rows buffer is filled again for the
// companion's table at CompanionY(). EquipPageInput builds its hit rows with the same arguments,
// so a changed origin here must be changed there too, or clicks miss the drawn slots.
void BCChangoPanel::DrawEquipPage(BCVoUnit* player) {
  const int table = EquipTableOfPlayerKind(player->m_iDefId);
  if (table < 0) return;
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  int n = BuildEquipTable(EquipTableKind(table), 0, X2(), Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  // A false answer ends the page here, so neither the companion's rows nor its picture are
  // handled.
  if (!DrawSlotRows(rows, n, player, player)) return;
  BCVoUnit* companion = nullptr;
  if (!HasCompanionPage(player, &companion)) return;
  const int companionTable = CarrierTableOf(player->m_iDefId, companion->m_iDefId);
  n = BuildEquipTable(EquipTableKind(companionTable), 0, X2(), CompanionY(), EQUIP_TABLE_FOR_PAGE, rows);
  DrawSlotRows(rows, n, player, companion);
  // A companion that came after the window opened brings its picture with
  // the first page drawn; one that fails is not read again this opening.
  if (const char* path = CompanionFramePathAtOpen(player->m_iDefId, companion->m_iDefId)) LoadCompanionFrame(path);
}

void BCChangoPanel::DrawChangoPage(BCVoUnit* player) {
  BCChangoInv* store = &player->m_unitPD->m_chango;
  BCInvBag* bag = store->GetPage(uint32_t(m_iPage));
  if (bag == nullptr) return;
  const int cells = CHANGO_GRID_COLUMNS * CHANGO_GRID_ROWS;
  const int bodyType = player->GetBodyType();
  // Both limits are needed: the first keeps the drawing inside the grid's offset tables, the
  // second keeps a page with fewer cells from being read past its end.
  for (int cell = 0; cell < cells && cell < bag->GetCellCount(); ++cell) {
    int defId = 0, count = 0, expiryKind = 0;
    CreatureRecord creature = {};
    if (!bag->GetCellDataByIndex(cell, &defId, &count, &creature, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, &expiryKind) ||
        defId == 0)
      continue;
    // Cells are numbered row by row: cell CHANGO_GRID_COLUMNS + 2 lands in column 2 of row 1.
    const int px = X3() + g_uiLayout.grid71.aiColumns[cell % CHANGO_GRID_COLUMNS];
    const int py = Y3() + g_uiLayout.grid71.aiRows[cell / CHANGO_GRID_COLUMNS];
    BCImage* icon = nullptr;
    // A cell that holds a creature shows the creature's own icon instead of the item's, and never
    // a stack count.
    if (creature.creatureDefId != 0) {
      BCVoObjectDef* unitDef = g_bcVoDefMgr.FindDef(creature.creatureDefId);
      icon = unitDef ? unitDef->GetIconTexture(0, 0) : nullptr;
      DrawFlagged(icon, px, py);
    } else {
      BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
      // Skipping here also leaves out the expiry mark.
      if (def == nullptr) continue;
      icon = def->GetIconTexture(BodyTypeFor(defId, bodyType), 0);
      DrawFlagged(icon, px, py);
      // This test is looser than IsStackMovable in the input code, which also bars trade kind 4
      // and class 8. A stackable item of kind 4 therefore shows its count but is quick-moved by
      // its anchor, without a count question.
      if (def->IsStackable() && def->GetTradeKind() != 3 && def->GetItemClass() != 32) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", count);
        BCTextureFont* font = g_pTextureFonts[kStackFont];
        int height = 0;
        const int width = UiTextWidth(nullptr, font, text, &height);
        // The dark patch takes its size from the measured digits and must be drawn before them, or
        // it would cover the number.
        DrawColorRect(float(px - 1), float(py - 1), float(width), float(height), 0xFF000000u, kPatchAlpha);
        UiDrawText(nullptr, font, px, py, GetStackCountColor(count), text);
      }
    }
    // expiryKind is also the index into the mark images, so values other than 1 and 2 must not get
    // through. The mark comes last to lie over the icon.
    if (icon && (expiryKind == 1 || expiryKind == 2)) DrawFlagged(g_pItemMarkImage[expiryKind], px, py);
  }
}

void BCChangoPanel::DrawProtectDate(uint32_t protectTime) {
  time_t when = time_t(protectTime);
  struct tm local = {};
  // The stored time is turned into the machine's local time zone; if that fails, no date is drawn.
  if (!localtime_r(&when, &local)) return;
  char text[512];
  FormatChangoProtectDate(local, g_iNationCode, text, sizeof text);
  // These two editions place the text near the top with a texture font at a fixed left offset; the
  // others centre it in a strip near the bottom.
  if (g_iNationCode == kKelEdition || g_iNationCode == kGlobalEdition) {
    const int x = m_iLeft + (g_iNationCode == kKelEdition ? 53 : 73);
    UiDrawText(nullptr, g_pTextureFonts[kDateFont], x, m_iTop + 8, kDateColour, text);
    return;
  }
  BCDxFont* font = g_pDxFonts[kDateDxFont];
  const int width = UiTextWidth(font, nullptr, text);
  // A text 100 pixels wide starts at m_iLeft + 63 + 29. One wider than the strip gets a negative
  // offset and spills over both ends evenly.
  UiDrawText(font, nullptr, m_iLeft + 63 + (kDateStrip - width) / 2, m_iTop + 590, kDateColour, text);
}

// The order of calls is the stacking order, with later pictures on top. The checks for the player
// and m_unitPD are the precondition of the helpers below, which use both without testing them
// again.
void BCChangoPanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->m_unitPD == nullptr) return;
  DrawPicturesBlended();
  DrawBlended(g_pBagGridImage, g_rcBagGrid.left, g_rcBagGrid.top);
  m_companionFrame.DrawBlended();
  // The tint goes under the items, so it has to be drawn before the grids' icons.
  DrawPlacementTint(player);
  DrawEquipPage(player);
  DrawInvBagItems(this, X1(), Y1());
  DrawCompanionBagItems(this, g_rcBagGrid.left, g_rcBagGrid.top);
  DrawChangoPage(player);
  for (BCButton* button : m_apButtons)
    if (button && button->m_bShown) button->Draw();
  for (BCToggleButton* tab : m_pPageTab)
    if (tab && tab->m_bShown) tab->Draw();
  const bool kel = g_iNationCode == kKelEdition;
  BCTextureFont* font = g_pTextureFonts[kMoneyFont];
  BCDxFont* dx = kel ? nullptr : g_pDxFonts[kMoneyDxFont];
  DrawInvPageMoney(X2(), Y2(), player->GetMoney());
  const int64_t stored = player->m_unitPD->m_chango.m_i64Money;
  if (kel)
    DrawMoneyText(font, float(X3() + 79), float(Y3() + 536), stored, 0, nullptr);
  else
    DrawMoneyTextAligned(font, float(X3() + 191), float(Y3() + 549), stored, dx);
  // The boxes follow the grids, buttons and amounts so that an open box lies over them.
  m_countBox.Draw();
  m_moneyBox.Draw();
  m_passwordBox.Draw();
  // Zero means there is no protection date to show.
  if (const uint32_t protectTime = player->m_playerBlock.record.dwP) DrawProtectDate(protectTime);
}

void BCChangoPanel::ShowChangoTooltip(BCVoUnit* player) {
  const int mx = g_wMouseX, my = g_wMouseY;
  int c = -1, r = -1;
  if (!IsInChangoGrid(mx, my) || !GetChangoCellAt(mx, my, &c, &r)) return;
  BCInvBag* bag = player->m_unitPD->m_chango.GetPage(uint32_t(m_iPage));
  if (bag == nullptr) return;
  int defId = 0, anchor = 0, count = 0;
  CreatureRecord creature = {};
  int attackPlus = 0, defencePlus = 0, levelReduction = 0, wear = 0, timeValue = 0, grade = 0, expiryTime = 0,
      expiryKind = 0, attackLevel = 0, defenceLevel = 0;
  uint8_t options[ITEM_OPTION_COUNT] = {};
  // The anchor is checked against the page's cell count before it is split into column and row,
  // since both parts index the offset tables below.
  if (!bag->GetItemDetailAt(c, r, &defId, &anchor, &count, &creature, &attackPlus, &defencePlus, &levelReduction,
                            options, &wear, &timeValue, &grade, &expiryTime, &expiryKind, &attackLevel,
                            &defenceLevel) ||
      defId == 0 || anchor < 0 || anchor >= bag->GetCellCount())
    return;
  const int ac = anchor % CHANGO_GRID_COLUMNS, ar = anchor / CHANGO_GRID_COLUMNS;
  // The tooltip is placed at the middle of the item's anchor cell, not at the mouse, so it stays
  // still while the mouse crosses an item of several cells.
  const int x = X3() + g_uiLayout.grid71.aiColumns[ac] + ITEM_GRID_PITCH / 2;
  const int y = Y3() + g_uiLayout.grid71.aiRows[ar] + ITEM_GRID_PITCH / 2;
  g_gridTooltipSinks.pfnShowItem(x, y, g_bcVoDefMgr.GetDef(uint32_t(defId)), 0, count, nullptr, attackPlus, defencePlus,
                                 levelReduction, options, wear, timeValue, grade, 0, expiryTime, expiryKind,
                                 attackLevel, defenceLevel);
  // For a creature both sinks are called at the same point, the item's first. A creature without a
  // definition is still passed on, with a null definition.
  if (creature.creatureDefId != 0) {
    BCVoObjectDef* def = g_bcVoDefMgr.FindDef(creature.creatureDefId);
    g_gridTooltipSinks.pfnShowCreature(x, y, def ? def->AsUnitDef() : nullptr, int(creature.hp), int(creature.mp),
                                       creature.level, creature.experience, 0, 0, 0);
  }
}

void BCChangoPanel::DrawTooltip() {
  // Of the three boxes only the count box holds the tooltips back. A held item does so too,
  // through the hand test below.
  if (!m_bVisible || m_countBox.m_bOpen) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->m_unitPD == nullptr || player->m_unitPD->m_mainBag.m_wHandDefId != 0) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  const int cx = X2(), cy = CompanionY();
  // All four calls are made each time, so each has to do its own hit test, as ShowChangoTooltip
  // does by returning outside its grid.
  ShowEquipTooltipOfPlayerKind(player->m_iDefId, X2(), Y2(), cx, cy, 0, 0);
  ShowInvGridTooltip(this, X1(), Y1(), mx, my, 0);
  ShowBagGridTooltip(this, g_rcBagGrid.left, g_rcBagGrid.top, mx, my, 0);
  ShowChangoTooltip(player);
}

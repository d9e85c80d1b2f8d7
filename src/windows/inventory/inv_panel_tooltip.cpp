// The inventory's tooltip pass: a button's hover text, then the equipment
// page's slot under the pointer, then the two bags' items.
#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/tooltip_box.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/inv_panel.h"
#include "windows/trade/grid_tooltips.h"

namespace {
constexpr int kAutoPickWindow = 55;
// Indexed by button id. Entry 0 stands for the close button, which the hover loop skips by
// starting at INV_BUTTON_PAGE0, so a new button id needs its text at the same index.
constexpr int kButtonTextIds[INV_PANEL_BUTTONS] = {0, 1430, 1431, 1433, 1432};

// A visible window drawn in front of the inventory that lies under the point.
bool CoveredInFront(const BCPanel* inv, int x, int y) {
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    BCPanel* panel = g_bcUI.GetPanel(i);
    if (panel == nullptr || panel == inv || !panel->m_bVisible) continue;
    // The smaller depth is in front: with the inventory at 5, a window at 3 covers the point if
    // its HitTest accepts it, while one at 5 or 7 does not.
    if (panel->GetDepth() < const_cast<BCPanel*>(inv)->GetDepth() && panel->HitTest(x, y)) return true;
  }
  return false;
}
}  // namespace

void BCInvPanel::DrawTooltip() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || g_bcUI.IsPanelVisible(kAutoPickWindow)) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  if (CoveredInFront(this, mx, my)) return;
  // An item held in the hand suppresses every tooltip here, the buttons' included; a player
  // without m_unitPD counts as empty-handed.
  if (player->m_unitPD && player->m_unitPD->m_mainBag.m_wHandDefId != 0) return;
  // A hit does not end the pass: the slot and bag tooltips below still run.
  for (int i = INV_BUTTON_PAGE0; i < INV_PANEL_BUTTONS; ++i) {
    BCButton* button = m_apButtons[i];
    if (button && button->m_bShown && button->HitTest(mx, my)) {
      g_tooltipBox.Clear();
      ShowTextTooltip(mx, my, g_bcTextList.GetText(kButtonTextIds[i]));
    }
  }
  // A kind without an equipment table gets no slot tooltip but still reaches the bag tooltips.
  switch (EquipTableOfPlayerKind(player->m_iDefId)) {
    case EQUIP_TABLE_12000: ShowEquipTooltip12000(); break;
    case EQUIP_TABLE_13000: ShowEquipTooltip13000(); break;
    case EQUIP_TABLE_14000: ShowEquipTooltip14000(); break;
    case EQUIP_TABLE_10000: ShowEquipTooltip10000(); break;
    default: break;
  }
  ShowInvGridTooltip(this, X1(), Y1(), mx, my, 0);
  ShowBagGridTooltip(this, g_rcBagGrid.left, g_rcBagGrid.top, mx, my, 0);
}

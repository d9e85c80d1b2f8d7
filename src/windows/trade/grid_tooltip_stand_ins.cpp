/*
 * Shows the description of the item under the pointer in the player's main bag or second bag. Each
 * entry point notes its call, turns the mouse position into a cell through the panel and passes
 * the matching bag to ShowCellItem, which gives up quietly on an empty cell.
 */
#include "windows/trade/grid_tooltip_stand_ins.h"

#include "Share/vo_unit.h"
#include "core/util/placeholder_hooks.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/panel.h"
#include "uimgr/item_description.h"

namespace {
void ShowCellItem(BCInvBag* bag, int column, int row, int mouseX, int mouseY, int mode) {
  int anchor = -1, id = 0;
  // An id of 0 counts as empty. The count is then asked for at the anchor that GetItemAt gives,
  // not at the hovered cell.
  if (bag == nullptr || !bag->GetItemAt(column, row, &anchor, &id) || id == 0) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  ShowItemTooltip(mouseX, mouseY, def, mode, bag->GetCountAt(anchor, id), nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0,
                  0, 0);
}

BSUnitPD* PlayerRecord() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  return unit ? unit->m_unitPD : nullptr;
}
}  // namespace

void ShowInvGridTooltip(BCPanel* panel, int, int, int mouseX, int mouseY, int mode) {
  NotePlaceholderCall("ShowInvGridTooltip");
  int column = -1, row = -1;
  BSUnitPD* record = PlayerRecord();
  // The null tests must stay first, since the later conditions call through panel.
  if (panel == nullptr || record == nullptr || !panel->IsInInvGrid(mouseX, mouseY) ||
      !panel->GetInvCellAt(mouseX, mouseY, &column, &row))
    return;
  ShowCellItem(&record->m_mainBag, column, row, mouseX, mouseY, mode);
}

void ShowBagGridTooltip(BCPanel* panel, int, int, int mouseX, int mouseY, int mode) {
  NotePlaceholderCall("ShowBagGridTooltip");
  int column = -1, row = -1;
  BSUnitPD* record = PlayerRecord();
  if (panel == nullptr || record == nullptr || !panel->IsInBagGrid(mouseX, mouseY) ||
      !panel->GetBagCellAt(mouseX, mouseY, &column, &row))
    return;
  ShowCellItem(&record->m_bag2, column, row, mouseX, mouseY, mode);
}

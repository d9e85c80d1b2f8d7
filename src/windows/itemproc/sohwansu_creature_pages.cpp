/*
 * Answers, without changing anything itself, which worn items lie under a point and which item
 * covers a bag cell. The worn lookup walks the page table row by row, so overlapping rows can
 * yield several items, while the bag lookup yields one item or none.
 */
#include "windows/itemproc/sohwansu_creature_pages.h"

#include "Share/unit/vo_unit.h"
#include "objects/vo_object.h"
#include "rules/tables/inv_bag.h"
#include "ui/ui_object.h"
#include "windows/trade/equip_page_tables.h"

int WornOnPage14000(const BCPanel* window, BCVoUnit* wearer, int x, int y, BCVoObject* items[PAGE14000_MAX_HITS],
                    int slots[PAGE14000_MAX_HITS]) {
  if (wearer == nullptr) return 0;
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  const int n = BuildEquipPageTable(EQUIP_TABLE_14000, EquipPageOriginX(window), EquipPageOriginY(window),
                                    EQUIP_PAGE_FOR_HOVER, rows);
  int found = 0;
  for (int i = 0; i < n && found < PAGE14000_MAX_HITS; ++i) {
    const EquipSlotRect& row = rows[i];
    if (row.bySource != EQUIP_PAGE_ROW_EQUIP) continue;
    if (!IsPointInRect(row.iLeft, row.iTop, row.iRight, row.iBottom, x, y)) continue;
    BCVoObject* item = GetEquipPageRowItem(wearer, row);
    if (item == nullptr) continue;
    items[found] = item;
    slots[found] = row.iSlot;
    ++found;
  }
  return found;
}

int ReadBagCell(BCInvBag* bag, int column, int row, int* defId, int* anchor, CreatureRecord* creature) {
  *defId = 0;
  *anchor = -1;
  *creature = CreatureRecord{};
  if (bag == nullptr) return 0;
  int count = 0;
  if (!bag->GetItemDetailAt(column, row, defId, anchor, &count, creature) || *defId == 0) return 0;
  // On a 0 answer defId and anchor may already hold what the bag wrote, so a caller must test the
  // result and not the outputs.
  return *anchor >= 0 && *anchor < bag->GetCellCount() ? 1 : 0;
}

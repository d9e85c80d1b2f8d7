#include "windows/itemproc/sohwansu_transfer_panel.h"

#include "Share/vo_unit.h"
#include "core/state/main_window_state.h"
#include "core/util/item_id_family.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_object.h"
#include "rules/item_slot_record.h"
#include "rules/tables/item_value_set.h"
#include "ui/button.h"
#include "windows/itemproc/sohwansu_creature_pages.h"
#include "windows/trade/equip_pages.h"
#include "windows/trade/grid_tooltips.h"

namespace {
ItemProcSpec MakeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = SOHWANSU_TRANSFER_PANEL_ID;
  spec.pszName = "BCSohwansuTransferPanel";
  spec.iInputCount = 2;
  spec.rcInputs[0][0] = {17, 15, 56, 54};
  spec.rcInputs[0][1] = {93, 15, 132, 54};
  spec.rcInputs[1][0] = {7, 6, 44, 43};
  spec.rcInputs[1][1] = {83, 6, 120, 43};
  return spec;
}

bool InRect(const ItemProcRect& r, int x, int y) { return IsPointInRect(r.left, r.top, r.right, r.bottom, x, y); }
}  // namespace

const ItemProcSpec g_sohwansuTransferSpec = MakeSpec();

void BCSohwansuTransferPanel::Layout(int moveOnly) {
  ItemProcPanel::Layout(moveOnly);
  m_rcCreatureSlotA = m_rcInputSlots[0];
  m_rcCreatureSlotB = m_rcInputSlots[1];
}

int BCSohwansuTransferPanel::IsInCreatureSlotA(int x, int y) const { return InRect(m_rcCreatureSlotA, x, y); }
int BCSohwansuTransferPanel::IsInCreatureSlotB(int x, int y) const { return InRect(m_rcCreatureSlotB, x, y); }

int BCSohwansuTransferPanel::OnCharPageInput3(int x, int y, void* unit, int) {
  BCVoObject* items[PAGE14000_MAX_HITS];
  int slots[PAGE14000_MAX_HITS];
  const int n = WornOnPage14000(this, static_cast<BCVoUnit*>(unit), x, y, items, slots);
  for (int i = 0; i < n; ++i) {
    if (!IsSohwansuItemId(items[i]->m_iDefId)) continue;
    CreatureRecord creature = {};
    GetItemCreature(items[i], &creature);
    m_heldSlot = {items[i]->m_iDefId, int32_t(creature.creatureDefId), slots[i], ITEM_SLOT_SOURCE_EQUIPMENT};
  }
  return 1;
}

int BCSohwansuTransferPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  OnCharPageInput3(x, y, player, 0);
  int column = -1, row = -1, defId = 0, anchor = -1;
  CreatureRecord creature = {};
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row) &&
      ReadBagCell(player->GetInvBag(), column, row, &defId, &anchor, &creature) && IsSohwansuItemId(defId))
    m_heldSlot = {defId, int32_t(creature.creatureDefId), anchor, ITEM_SLOT_SOURCE_BAG};
  // A carrying item goes on slot A, an empty vessel on slot B.
  if (m_heldSlot.iItemId != 0) {
    ItemSlotRecord* target = nullptr;
    if (m_heldSlot.iSecond != 0 && IsInCreatureSlotA(x, y))
      target = &m_creatureSlotA;
    else if (m_heldSlot.iSecond == 0 && IsInCreatureSlotB(x, y))
      target = &m_creatureSlotB;
    if (target) {
      CopyItemSlotRef(target, &m_heldSlot);
      m_heldSlot = {};
    }
  }
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonUp(x, y);
  return 1;
}

void BCSohwansuTransferPanel::DrawTooltip() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  ShowEquipPageTooltip14000(this);
  ShowInvGridTooltip(this, OriginX(0), OriginY(0), g_wMouseX, g_wMouseY, 0);
}

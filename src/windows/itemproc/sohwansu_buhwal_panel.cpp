#include "windows/itemproc/sohwansu_buhwal_panel.h"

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
  spec.iPanelId = SOHWANSU_BUHWAL_PANEL_ID;
  spec.pszName = "BCSohwansuBuhwalPanel";
  spec.iInputCount = 1;
  // The creature slot, as the evolution windows'.
  spec.rcInputs[0][0] = {41, 17, 79, 55};
  spec.rcInputs[1][0] = {28, 6, 65, 43};
  return spec;
}

// The hit points are a signed word: 0 and below is a dead creature.
bool IsDead(const CreatureRecord& creature) { return creature.creatureDefId != 0 && int32_t(creature.hp) <= 0; }
}  // namespace

const ItemProcSpec g_sohwansuBuhwalSpec = MakeSpec();

void BCSohwansuBuhwalPanel::Layout(int moveOnly) {
  ItemProcPanel::Layout(moveOnly);
  m_rcCreatureSlotB = m_rcInputSlots[0];
}

int BCSohwansuBuhwalPanel::IsInCreatureSlotB(int x, int y) const {
  const ItemProcRect& r = m_rcCreatureSlotB;
  return IsPointInRect(r.left, r.top, r.right, r.bottom, x, y);
}

int BCSohwansuBuhwalPanel::OnCharPageInput3(int x, int y, void* unit, int) {
  BCVoObject* items[PAGE14000_MAX_HITS];
  int slots[PAGE14000_MAX_HITS];
  const int n = WornOnPage14000(this, static_cast<BCVoUnit*>(unit), x, y, items, slots);
  for (int i = 0; i < n; ++i) {
    if (!IsSohwansuItemId(items[i]->m_iDefId)) continue;
    CreatureRecord creature = {};
    GetItemCreature(items[i], &creature);
    if (!IsDead(creature)) continue;
    m_heldSlot = {int32_t(creature.creatureDefId), m_heldSlot.iSecond, slots[i], ITEM_SLOT_SOURCE_EQUIPMENT};
  }
  return 1;
}

int BCSohwansuBuhwalPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  OnCharPageInput3(x, y, player, 0);
  int column = -1, row = -1, defId = 0, anchor = -1;
  CreatureRecord creature = {};
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row) &&
      ReadBagCell(player->GetInvBag(), column, row, &defId, &anchor, &creature) && IsDead(creature))
    m_heldSlot = {int32_t(creature.creatureDefId), m_heldSlot.iSecond, anchor, ITEM_SLOT_SOURCE_BAG};
  if (m_heldSlot.iItemId != 0 && IsInCreatureSlotB(x, y)) {
    CopyItemSlotRef(&m_creatureSlotB, &m_heldSlot);
    m_heldSlot = {};
  }
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonUp(x, y);
  return 1;
}

void BCSohwansuBuhwalPanel::DrawTooltip() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  ShowEquipPageTooltip14000(this);
  ShowInvGridTooltip(this, OriginX(0), OriginY(0), g_wMouseX, g_wMouseY, 0);
}

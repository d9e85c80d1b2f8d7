/*
 * Moves a creature between two items by letting the player lay out a carrier and an empty vessel.
 * A pick from the main bag or the equipment page goes into m_heldSlot with the carried creature as
 * its second value, and that value alone decides which slot takes it. The same value chooses the
 * icon, so a carrier appears as its creature and a vessel as the item. The opening rule, the
 * closing and the companion frame come from SohwansuPanelBase, and the move button hands over to
 * g_bcUI.
 */
#include "windows/itemproc/sohwansu_transfer_panel.h"

#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/item_slot_record.h"
#include "rules/tables/item_value_set.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/picture_draw.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"
#include "windows/itemproc/sohwansu_creature_pages.h"
#include "windows/trade/equip_pages.h"
#include "windows/trade/grid_tooltips.h"

namespace {
int32_t OnSohwansuTransferCloseClick(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseSohwansuTransferPanel();
  return 1;
}
int32_t OnSohwansuTransferClick(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestSohwansuTransfer();
  return 1;
}

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnSohwansuTransferCloseClick},
    {2, 32, 59, ".\\img\\inter\\common\\move", OnSohwansuTransferClick},
    {2, 33, 87, ".\\img\\inter\\common\\cancel", OnSohwansuTransferCloseClick},
};
const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnSohwansuTransferCloseClick, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 29, 48, ".\\img\\inter\\common\\move.imx", OnSohwansuTransferClick, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 29, 70, ".\\img\\inter\\common\\cancel.IMX", OnSohwansuTransferCloseClick, 0, BUTTON_PICTURE_SPRITE_FILE},
};

// The second index of rcInputs is the slot: 0 becomes slot A and 1 becomes slot B in
// LayoutCreatureSlots. Swapping the two rectangles would swap the carrier's and the vessel's
// places on screen.
ItemProcSpec MakeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = SOHWANSU_TRANSFER_PANEL_ID;
  spec.pszName = "BCSohwansuTransferPanel";
  spec.iInputCount = 2;
  spec.rcInputs[0][0] = {17, 15, 56, 54};
  spec.rcInputs[0][1] = {93, 15, 132, 54};
  spec.rcInputs[1][0] = {7, 6, 44, 43};
  spec.rcInputs[1][1] = {83, 6, 120, 43};
  spec.pButtons = kButtons;
  spec.iButtonCount = 3;
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = 3;
  // Init marks the shared mailbox empty; this window never reads it.
  spec.mailbox.pResult = &g_sohwansuResult;
  spec.mailbox.ppLock = &g_csSohwansuResult;
  return spec;
}

bool InRect(const ItemProcRect& r, int x, int y) { return IsPointInRect(r.left, r.top, r.right, r.bottom, x, y); }

// The icon of a carried creature, only when its definition is loaded.
BCImage* LoadedCreatureIcon(int creatureId) {
  BCVoObjectDef* def = creatureId ? g_bcVoDefMgr.FindDef(uint32_t(creatureId)) : nullptr;
  return def && def->AsUnitDef() ? def->GetIconTexture(0, 0) : nullptr;
}
// Takes the player's body type, which creature icons do without, and gives null for id 0, so an
// empty slot draws nothing.
BCImage* ItemIcon(int itemId, int bodyType) {
  BCVoObjectDef* def = itemId ? g_bcVoDefMgr.GetDef(uint32_t(itemId)) : nullptr;
  return def ? def->GetIconTexture(bodyType, 0) : nullptr;
}
void DrawInto(BCImage* icon, const ItemProcRect& r) {
  if (icon) DrawIconInCells(icon, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, 1, 1);
}
}  // namespace

const ItemProcSpec g_sohwansuTransferSpec = MakeSpec();

// Replaces the base's single shared rectangle, as the drop rule here must tell the two slots
// apart.
void BCSohwansuTransferPanel::LayoutCreatureSlots() {
  m_rcCreatureSlotA = m_rcInputSlots[0];
  m_rcCreatureSlotB = m_rcInputSlots[1];
}

// The mode is stored before OpenForNpc decides, so a character the NPC turns away still changes
// it. Without a player nothing changes at all.
void BCSohwansuTransferPanel::OpenAt(int arg, int mode) {
  if (g_bcMyUnit.GetUnit() == nullptr) return;
  m_iOpenMode = mode;
  if (OpenForNpc(arg)) StoreVisible(1);
}

// Empties the same three records as OpenForNpc but leaves the window's visibility, argument and
// mode alone.
void BCSohwansuTransferPanel::ResetSlots() {
  m_heldSlot = {};
  m_creatureSlotA = {};
  m_creatureSlotB = {};
}

int BCSohwansuTransferPanel::IsInCreatureSlotA(int x, int y) const { return InRect(m_rcCreatureSlotA, x, y); }
int BCSohwansuTransferPanel::IsInCreatureSlotB(int x, int y) const { return InRect(m_rcCreatureSlotB, x, y); }

// Stages a worn creature item, full or empty. A null unit is harmless because WornOnPage14000 then
// finds nothing. If several creature items lie under the point, the last one stays held.
int BCSohwansuTransferPanel::OnCharPageInput3(int x, int y, void* unit, int) {
  BCVoObject* items[PAGE14000_MAX_HITS];
  int slots[PAGE14000_MAX_HITS];
  const int n = WornOnPage14000(this, static_cast<BCVoUnit*>(unit), x, y, items, slots);
  for (int i = 0; i < n; ++i) {
    if (!IsSohwansuItemId(items[i]->m_iDefId)) continue;
    // Cleared for each item, so a creature read from the previous hit cannot be credited to this
    // one.
    CreatureRecord creature = {};
    GetItemCreature(items[i], &creature);
    // Unlike the evolution windows' records, the first value here is the item's id and the
    // creature comes second; a second value of 0 marks a vessel.
    m_heldSlot = {items[i]->m_iDefId, int32_t(creature.creatureDefId), slots[i], ITEM_SLOT_SOURCE_EQUIPMENT};
  }
  return 1;
}

// Picks from the main bag first, then tries to drop what is held. A cell that holds no creature
// item leaves the earlier pick in place.
int BCSohwansuTransferPanel::TakeOnLeftRelease(int x, int y, BCVoUnit* player) {
  int column = -1, row = -1, defId = 0, anchor = -1;
  CreatureRecord creature = {};
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row) &&
      ReadBagCell(player->GetInvBag(), column, row, &defId, &anchor, &creature) && IsSohwansuItemId(defId))
    m_heldSlot = {defId, int32_t(creature.creatureDefId), anchor, ITEM_SLOT_SOURCE_BAG};
  // A carrying item goes on slot A, an empty vessel on slot B.
  if (m_heldSlot.iItemId != 0) {
    ItemSlotRecord* target = nullptr;
    // A record with second value 5001 fits only slot A, and one with 0 only slot B. A release on
    // the wrong slot finds no target, and the record stays at the pointer for another try.
    if (m_heldSlot.iSecond != 0 && IsInCreatureSlotA(x, y))
      target = &m_creatureSlotA;
    else if (m_heldSlot.iSecond == 0 && IsInCreatureSlotB(x, y))
      target = &m_creatureSlotB;
    if (target) {
      CopyItemSlotRef(target, &m_heldSlot);
      m_heldSlot = {};
    }
  }
  return 1;
}

// Draws the base window, then the held record, then the two slots. A held carrier whose creature
// is not loaded draws no item icon in its stead, because the choice rests on the second value and
// not on whether an icon was found.
void BCSohwansuTransferPanel::Draw() {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (!m_bVisible || player == nullptr) return;
  // The base draws item icons at the pointer; the held record may name a
  // creature's carrier, drawn here with the creature.
  DrawWithoutHeld();
  const int bodyType = player->GetBodyType();
  if (m_heldSlot.iItemId != 0) {
    BCImage* icon =
        m_heldSlot.iSecond ? LoadedCreatureIcon(m_heldSlot.iSecond) : ItemIcon(m_heldSlot.iItemId, bodyType);
    DrawFlagged(icon, g_wMouseX, g_wMouseY);
  }
  // Slot A is drawn from the second value and slot B from the item id, matching what the drop rule
  // lets into each.
  DrawInto(LoadedCreatureIcon(m_creatureSlotA.iSecond), m_rcCreatureSlotA);
  DrawInto(ItemIcon(m_creatureSlotB.iItemId, bodyType), m_rcCreatureSlotB);
}

void BCSohwansuTransferPanel::DrawTooltip() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  // Shown for every kind of player, just as OnCharPageInput3 takes clicks on that page whatever
  // the kind.
  ShowEquipPageTooltip14000(this);
  ShowInvGridTooltip(this, OriginX(0), OriginY(0), g_wMouseX, g_wMouseY, 0);
}

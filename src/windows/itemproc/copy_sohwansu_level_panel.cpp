/*
 * Turns releases over the main grid into held records, drops them into the material slot or one of
 * two creature slots, and empties those slots after an answer. A left release first may replace
 * the held record with the item under the pointer, then tries to drop whatever is held, so picking
 * and dropping share one path. The slots carry references (item id, creature id, bag anchor,
 * source), not the items. Draw and Poll lean on the base class and put back what its pass must not
 * see or must not clear.
 */
#include "windows/itemproc/copy_sohwansu_level_panel.h"

#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/item_slot_record.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/picture_draw.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"

namespace {
constexpr int kKemuPlayer = 14000;
// Upper bound for an anchor that may be picked; the bag's own cell count is tested beside it, so
// the smaller of the two limits holds.
constexpr int kMainBagCells = 144;
constexpr int kTextDeadCreature = 578;
constexpr int kTextWornCreature = 577;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCopySohwansuLevelClose},
    {2, 22, 109, ".\\img\\inter\\card\\move", OnCopySohwansuLevelButton},
    {2, 122, 109, ".\\img\\inter\\common\\cancel", OnCopySohwansuLevelClose},
};
const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnCopySohwansuLevelClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 56, 92, ".\\img\\inter\\card\\move.IMX", OnCopySohwansuLevelButton, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 131, 92, ".\\img\\inter\\common\\cancel.IMX", OnCopySohwansuLevelClose, 0, BUTTON_PICTURE_SPRITE_FILE},
};

// The answers of message 52, by code; any other code gives 55.
const int32_t kAnswerTexts[] = {153, 154, 54, 12};

// Three inputs are declared but only 0 and 1 get rectangles, in both layouts. IsInInputSlot
// therefore has to turn index 2 away itself.
ItemProcSpec MakeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = COPY_SOHWANSU_LEVEL_PANEL_ID;
  spec.pszName = "BCCopySohwansuLevelPanel";
  spec.iInputCount = 3;
  spec.rcMain[0] = {101, 24, 127, 50};
  spec.rcInputs[0][0] = {18, 24, 96, 102};
  spec.rcInputs[0][1] = {132, 24, 210, 102};
  spec.rcMain[1] = {91, 9, 116, 34};
  spec.rcInputs[1][0] = {8, 9, 85, 86};
  spec.rcInputs[1][1] = {122, 9, 199, 86};
  spec.pagePolicy = ITEM_PROC_PAGE_PICK;  // OnPageItem refuses worn creatures
  spec.pButtons = kButtons;
  spec.iButtonCount = 3;
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = 3;
  spec.uDrawFlags = 0;
  spec.bFailedFrameKeepsHidden = 1;
  spec.mailbox.pResult = &g_itemCopyResult;
  spec.mailbox.ppLock = &g_csPanelResult;
  spec.mailbox.aiCodeTexts = kAnswerTexts;
  spec.mailbox.iCodeCount = 4;
  spec.mailbox.iDefaultText = 55;
  spec.mailbox.bClearSlots = 1;
  return spec;
}

// Id 0 stands for an empty slot and is answered here without asking the definition manager.
BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }

bool InRect(const ItemProcRect& r, int x, int y) { return IsPointInRect(r.left, r.top, r.right, r.bottom, x, y); }

// An id whose definition is missing or is not a unit gives no icon, and the draw helpers here then
// leave the slot bare.
BCImage* CreatureIcon(int creatureId) {
  if (creatureId == 0) return nullptr;
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(creatureId));
  return def && def->AsUnitDef() ? def->GetIconTexture(0, 0) : nullptr;
}

// A record's icon: the creature it carries, else the item's own.
BCImage* RecordIcon(const ItemSlotRecord& slot, int bodyType) {
  if (slot.iSecond != 0) return CreatureIcon(slot.iSecond);
  BCVoObjectDef* def = DefOf(slot.iItemId);
  return def ? def->GetIconTexture(bodyType, 0) : nullptr;
}

// Right and bottom belong to the rectangle, hence the + 1: the main slot's 101 to 127 is 27 pixels
// wide. A null icon draws nothing.
void DrawInSlot(BCImage* icon, const ItemProcRect& r) {
  if (icon) DrawIconInCells(icon, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, 1, 1);
}
}  // namespace

const ItemProcSpec g_copySohwansuLevelSpec = MakeSpec();

void BCCopySohwansuLevelPanel::OpenWith(int arg) {
  m_iMode = 0;
  ItemProcPanel::OpenWith(arg);
}

// The mode is set after OpenWith because OpenWith resets it to 0; the other order would open the
// window in NPC mode.
void BCCopySohwansuLevelPanel::OpenFromItem() {
  OpenWith(0);
  m_iMode = 1;
}

int BCCopySohwansuLevelPanel::IsInInputSlot(int x, int y, int index) {
  if (index < 0 || index > 1) return 0;
  return ItemProcPanel::IsInInputSlot(x, y, index);
}

// Returns 1 on every path and never touches the held slot, so a page click can't pick anything.
// The text appears only for an equipped carrier that really holds a creature; an empty one is
// passed over silently. The record starts zeroed, so a lookup that fills nothing reads as no
// creature.
int BCCopySohwansuLevelPanel::OnPageItem(BCVoObject* item, int, uint8_t source) {
  if (source != ITEM_SLOT_SOURCE_EQUIPMENT || !IsSohwansuItemId(item->m_iDefId)) return 1;
  CreatureRecord creature = {};
  GetItemCreature(item, &creature);
  if (creature.creatureDefId != 0) ReportLine(kTextWornCreature);
  return 1;
}

// The held kind decides which slots count: the material fits only the main slot, a creature item
// only inputs 0 and 1. A release anywhere else changes nothing and the item stays in hand.
void BCCopySohwansuLevelPanel::DropHeld(int x, int y) {
  if (m_heldSlot.iItemId == 0) return;
  if (m_heldSlot.iItemId == SOHWANSU_LEVEL_COPY_MATERIAL) {
    if (!InRect(m_rcMainSlot, x, y)) return;
    CopyItemSlotRef(&m_mainSlot, &m_heldSlot);
    m_heldSlot = {};
    return;
  }
  // A carrier without a creature can't be dropped into an input.
  if (m_heldSlot.iSecond == 0) return;
  for (int i = 0; i < 2; ++i) {
    if (!IsInInputSlot(x, y, i)) continue;
    // One creature item never sits in two slots.
    for (ItemSlotRecord& slot : m_inputSlots)
      if (IsSameItemSlotRef(&slot, &m_heldSlot)) slot = {};
    // The copy must come after the clearing loop, which would otherwise wipe the slot just filled.
    // A creature already in input 0 and released over input 1 first empties 0, then fills 1.
    CopyItemSlotRef(&m_inputSlots[i], &m_heldSlot);
    m_heldSlot = {};
    return;
  }
}

void BCCopySohwansuLevelPanel::ClickPagesOnLeftRelease(int x, int y, BCVoUnit* player) {
  if (player->m_unitPD == nullptr) return;
  const int hand = player->m_unitPD->m_mainBag.m_wHandDefId;
  if (player->m_iDefId == kKemuPlayer && HandLetsPageClick(hand)) OnCharPageInput3(x, y, player, hand);
}

// Gives 0 when the player has no unit data or the creature picked is dead, otherwise 1, even if
// nothing was picked or dropped.
int BCCopySohwansuLevelPanel::TakeOnLeftRelease(int x, int y, BCVoUnit* player) {
  if (player->m_unitPD == nullptr) return 0;
  int column = -1, row = -1;
  BCInvBag* bag = player->GetInvBag();
  if (bag && IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row)) {
    int defId = 0, anchor = -1, count = 0;
    CreatureRecord creature = {};
    if (bag->GetItemDetailAt(column, row, &defId, &anchor, &count, &creature) && defId != 0 && anchor >= 0 &&
        anchor < kMainBagCells && anchor < bag->GetCellCount()) {
      // A creature item counts only while it carries a creature. Any other item leaves the held
      // record as it was, and the release goes on as a drop.
      const bool carrier = IsSohwansuItemId(defId) && creature.creatureDefId != 0;
      if (carrier || defId == SOHWANSU_LEVEL_COPY_MATERIAL) {
        // The record's hit points are a signed word: 0 and below is dead.
        if (creature.creatureDefId != 0 && int32_t(creature.hp) <= 0) {
          // Leaving here skips both the pick and the drop, so an item held before stays in hand.
          ReportLine(kTextDeadCreature);
          return 0;
        }
        // The position stored is the anchor the bag reported, not the cell under the pointer.
        m_heldSlot = {defId, int32_t(creature.creatureDefId), anchor, ITEM_SLOT_SOURCE_BAG};
      }
    }
  }
  // Also runs right after a pick; with the pointer outside the slots the new item simply stays in
  // hand.
  DropHeld(x, y);
  return 1;
}

// The right button takes nothing.
int BCCopySohwansuLevelPanel::TakeOnRightRelease(int, int, BCVoUnit*) { return 1; }

void BCCopySohwansuLevelPanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // The base draws item icons at the slots' corners; this window draws
  // creatures, centred, itself.
  const ItemSlotRecord held = m_heldSlot, main = m_mainSlot;
  // All three inputs are set aside, although only two are drawn below, so the base pass finds no
  // item at all.
  ItemSlotRecord inputs[3];
  for (int i = 0; i < 3; ++i) {
    inputs[i] = m_inputSlots[i];
    m_inputSlots[i] = {};
  }
  m_heldSlot = {};
  m_mainSlot = {};
  ItemProcPanel::Draw();
  // Nothing may return between the clearing above and this restore, or the player's placed items
  // would be lost by drawing a frame.
  m_heldSlot = held;
  m_mainSlot = main;
  for (int i = 0; i < 3; ++i) m_inputSlots[i] = inputs[i];

  const int bodyType = player->GetBodyType();
  if (m_heldSlot.iItemId) DrawFlagged(RecordIcon(m_heldSlot, bodyType), g_wMouseX, g_wMouseY);
  // The main slot takes only the material, so its own icon is used with no creature lookup.
  if (BCVoObjectDef* def = DefOf(m_mainSlot.iItemId)) DrawInSlot(def->GetIconTexture(bodyType, 0), m_rcMainSlot);
  for (int i = 0; i < 2; ++i)
    if (m_inputSlots[i].iItemId != 0) DrawInSlot(CreatureIcon(m_inputSlots[i].iSecond), m_rcInputSlots[i]);
}

// The spec asks the base to clear slots with an answer. Saving the held record around the call
// keeps an item on the pointer from vanishing when the answer arrives.
void BCCopySohwansuLevelPanel::Poll() {
  const ItemSlotRecord held = m_heldSlot;
  ItemProcPanel::Poll();
  m_heldSlot = held;
}

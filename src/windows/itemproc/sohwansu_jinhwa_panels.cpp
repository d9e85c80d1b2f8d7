/*
 * Runs the two evolution windows on one shared body, from the click that picks a creature to the
 * server's answer. A left release first stages a creature in m_heldSlot, and a release over slot B
 * then moves it there, so a pick and a drop are normally two clicks. AcceptsCreature is asked at
 * the pick and not again at the drop. Button handlers only forward to g_bcUI, which sends the
 * request or closes the window. Both specs point at the same result mailbox and lock, and Poll
 * empties the creature slots once an answer has been shown.
 */
#include "windows/itemproc/sohwansu_jinhwa_panels.h"

#include <mutex>

#include "Share/sohwansu_evolution.h"
#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "objects/vo_unit_def.h"
#include "rules/item_slot_record.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/picture_draw.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/equip_pages.h"
#include "windows/trade/grid_tooltips.h"

namespace {
constexpr int kKemuPlayer = 14000;
// Stages the stage-level table knows.
constexpr int kFirstStage = 1, kLastStage = 15;
// Marks a record whose anchor cell counts inside the bag that GetInvBag3 returns. The cell number
// alone does not tell which bag it belongs to.
constexpr uint8_t kSourceSecondBag = 3;

int32_t OnSohwansuJinhwaCloseClick(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseSohwansuJinhwaPanel();
  return 1;
}
int32_t OnSohwansuRJinhwaCloseClick(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseSohwansuRJinhwaPanel();
  return 1;
}
int32_t OnSohwansuJinhwaClick(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestSohwansuJinhwa();
  return 1;
}
int32_t OnSohwansuRJinhwaClick(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestSohwansuRJinhwa();
  return 1;
}

const ItemProcButtonRow kJinhwaButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnSohwansuJinhwaCloseClick},
    {2, 17, 62, ".\\img\\inter\\common\\evolution", OnSohwansuJinhwaClick},
    {2, 18, 90, ".\\img\\inter\\common\\cancel", OnSohwansuJinhwaCloseClick},
};
const ItemProcButtonRow kJinhwaKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnSohwansuJinhwaCloseClick, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 12, 49, ".\\img\\inter\\common\\evolution.imx", OnSohwansuJinhwaClick, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 12, 70, ".\\img\\inter\\common\\cancel.IMX", OnSohwansuJinhwaCloseClick, 0, BUTTON_PICTURE_SPRITE_FILE},
};
const ItemProcButtonRow kRJinhwaButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnSohwansuRJinhwaCloseClick},
    {2, 17, 62, ".\\img\\inter\\common\\y_evolution", OnSohwansuRJinhwaClick},
    {2, 18, 90, ".\\img\\inter\\common\\cancel", OnSohwansuRJinhwaCloseClick},
};
const ItemProcButtonRow kRJinhwaKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnSohwansuRJinhwaCloseClick, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 12, 49, ".\\img\\inter\\common\\y_evolution.imx", OnSohwansuRJinhwaClick, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 12, 70, ".\\img\\inter\\common\\cancel.IMX", OnSohwansuRJinhwaCloseClick, 0, BUTTON_PICTURE_SPRITE_FILE},
};

// The answers of messages 159 and 549 by code; any other gives 55.
const int32_t kJinhwaAnswerTexts[] = {515, 516, 12, 55, 517};
// Differs from the table above only in its first entry, 1811 in place of 515.
const int32_t kRJinhwaAnswerTexts[] = {1811, 516, 12, 55, 517};

// Builds the spec both windows use; they differ only in id, name, buttons and answer texts. The
// counts are written as plain numbers because the arrays arrive here as pointers and have lost
// their length. The creature slots belong to SohwansuPanelBase, so clearing them after an answer
// is left to Poll.
ItemProcSpec MakeSpec(int panelId, const char* name, const ItemProcButtonRow* buttons,
                      const ItemProcButtonRow* kelButtons, const int32_t* texts) {
  ItemProcSpec spec;
  spec.iPanelId = panelId;
  spec.pszName = name;
  spec.iInputCount = 1;
  // The creature slot (both A and B lie there; only B is used).
  spec.rcInputs[0][0] = {41, 17, 79, 55};
  spec.rcInputs[1][0] = {28, 6, 65, 43};
  spec.pButtons = buttons;
  spec.iButtonCount = 3;
  spec.pKelButtons = kelButtons;
  spec.iKelButtonCount = 3;
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID;
  spec.mailbox.pResult = &g_sohwansuResult;
  spec.mailbox.ppLock = &g_csSohwansuResult;
  spec.mailbox.aiCodeTexts = texts;
  spec.mailbox.iCodeCount = 5;
  spec.mailbox.iDefaultText = 55;
  spec.mailbox.bClearSlots = 0;
  return spec;
}

// Ties the arrays to the literal 3 and 5 in MakeSpec: adding a button row or an answer text
// without changing the count there stops the build.
static_assert(CountOf(kJinhwaButtons) == 3 && CountOf(kJinhwaKelButtons) == 3 && CountOf(kRJinhwaButtons) == 3 &&
              CountOf(kRJinhwaKelButtons) == 3 && CountOf(kJinhwaAnswerTexts) == 5 &&
              CountOf(kRJinhwaAnswerTexts) == 5);

bool InRect(const ItemProcRect& r, int x, int y) { return IsPointInRect(r.left, r.top, r.right, r.bottom, x, y); }

// The creature's unit definition is made on first use: the server named
// the id, so a missing record is not this window's error to log.
BCImage* CreatureIcon(int creatureId) {
  if (creatureId == 0) return nullptr;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDefNamedByServer(uint32_t(creatureId));
  // A definition that exists but is not a unit's gives no icon either, so an item id passed here
  // by mistake draws nothing.
  return def && def->AsUnitDef() ? def->GetIconTexture(0, 0) : nullptr;
}

// The creature of a worn item on the kind-14000 page.
bool WornCreature(BCVoUnit* player, int slot, int* creatureId, int* level, int* hp) {
  // Slots 0 to 22 pass; -1 or 23 is refused before the equipment is read.
  if (slot < 0 || slot >= 23) return false;
  BCVoObject* worn = player->GetEquip(slot);
  if (worn == nullptr || !IsSohwansuItemId(worn->m_iDefId)) return false;
  CreatureRecord creature = {};
  GetItemCreature(worn, &creature);
  // An item of the right family may carry no creature, which counts as nothing to pick. The
  // outputs are written only below this line, so on false they keep the caller's values.
  if (creature.creatureDefId == 0) return false;
  *creatureId = int(creature.creatureDefId);
  *level = creature.level;
  *hp = int32_t(creature.hp);
  return true;
}
}  // namespace

const ItemProcSpec g_sohwansuJinhwaSpec =
    MakeSpec(SOHWANSU_JINHWA_PANEL_ID, "BCSohwansuJinhwaPanel", kJinhwaButtons, kJinhwaKelButtons, kJinhwaAnswerTexts);
const ItemProcSpec g_sohwansuRJinhwaSpec = MakeSpec(SOHWANSU_RJINHWA_PANEL_ID, "BCSohwansuRJinhwaPanel",
                                                    kRJinhwaButtons, kRJinhwaKelButtons, kRJinhwaAnswerTexts);

// Reads the cell's item and keeps only the creature it carries. All four outputs are reset first,
// so after a failure the creature id, level and hit points are 0, but the anchor may already be
// set by the lookup. An item without a creature also answers 0.
int ReadBagCreature(BCInvBag* bag, int column, int row, int* creatureId, int* level, int* anchor, int* hp) {
  *creatureId = 0;
  *level = 0;
  *anchor = -1;
  *hp = 0;
  if (bag == nullptr) return 0;
  int defId = 0, count = 0;
  CreatureRecord creature = {};
  if (!bag->GetItemDetailAt(column, row, &defId, anchor, &count, &creature) || defId == 0) return 0;
  // The record is the bag's own 22 bytes of that anchor cell, never a
  // neighbour's: an anchor outside the bag reads nothing.
  if (*anchor < 0 || *anchor >= bag->GetCellCount() || creature.creatureDefId == 0) return 0;
  *creatureId = int(creature.creatureDefId);
  *level = creature.level;
  *hp = int32_t(creature.hp);
  return 1;
}

// Gives 0 for id 0, for a missing definition and for one that is not a unit's. As 0 lies below
// kFirstStage, the second evolution window refuses all three.
int SohwansuStageOf(int creatureId) {
  BCVoObjectDef* def = creatureId ? g_bcVoDefMgr.GetDef(uint32_t(creatureId)) : nullptr;
  BCVoUnitDef* unit = def ? def->AsUnitDef() : nullptr;
  // The unit definition's 16-bit word after its speed is its stage.
  return unit ? unit->m_wValue2 : 0;
}

// Only the existence of a target matters here; the cost is filled in because the lookup asks for a
// place to put it, and is then dropped.
bool BCSohwansuJinhwaPanel::AcceptsCreature(int creatureId, int level, int) const {
  int64_t cost = 0;
  return GetSohwansuEvolveTarget(creatureId, level, &cost) != 0;
}

bool BCSohwansuRJinhwaPanel::AcceptsCreature(int creatureId, int level, int) const {
  if (creatureId == 0 || g_bcVoDefMgr.GetDef(uint32_t(creatureId)) == nullptr) return false;
  // A stage the table does not know is never "not reached": it accepts
  // nothing.
  const int stage = SohwansuStageOf(creatureId);
  // Stages 0 and 16 are both refused here. Without this test, a "not reached" answer for a stage
  // outside the table would be turned into an acceptance by the negation below.
  if (stage < kFirstStage || stage > kLastStage) return false;
  return !IsSohwansuStageLevelReached(stage, level);
}

// ---- the shared body

int SohwansuPanelBase::Init(const PanelDef* def, int ignored) {
  m_creatureSlotA = {};
  m_creatureSlotB = {};
  return ItemProcPanel::Init(def, ignored);
}

void SohwansuPanelBase::Layout(int moveOnly) {
  // The base runs first because the creature rectangles are copies of m_rcInputSlots as it leaves
  // them. A copy taken earlier would keep the previous position after the window moves.
  ItemProcPanel::Layout(moveOnly);
  LayoutCreatureSlots();
}

void SohwansuPanelBase::LayoutCreatureSlots() {
  // Both slots share one rectangle because these windows have a single input; a window with two
  // inputs overrides this method.
  m_rcCreatureSlotA = m_rcInputSlots[0];
  m_rcCreatureSlotB = m_rcInputSlots[0];
}

// Decides whether the window may open but does not show it; the caller does that on true. The
// argument is stored even when the NPC turns the character away, whereas a missing player leaves
// everything as it was. For example, 18302 with a character of kind 14000 empties the records and
// answers true, while any other kind gets the dialog and keeps its old records.
bool SohwansuPanelBase::OpenForNpc(int arg) {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return false;
  m_iOpenArg = arg;
  if (arg == SOHWANSU_KEMU_NPC && player->m_iDefId != kKemuPlayer) {
    g_bcUI.OpenNpcDialog(SOHWANSU_KEMU_NPC, SOHWANSU_KEMU_NPC_SCRIPT, 0);
    return false;
  }
  m_heldSlot = {};
  m_creatureSlotA = {};
  m_creatureSlotB = {};
  return true;
}

// Gives back the companion frame and hides the window. The held record and the slots are not
// emptied here but by OpenForNpc at the next opening.
void SohwansuPanelBase::Close() {
  m_companionFrame.Release();
  StoreVisible(0);
}

// Flips visibility only. It does not pass through OpenForNpc, so neither the NPC rule nor the
// emptying of the records applies.
int SohwansuPanelBase::Toggle() {
  StoreVisible(m_bVisible ? 0 : 1);
  return m_bVisible;
}

// OnCharPageInput3 is virtual, so the click ends in the derived window's own pick rule.
void SohwansuPanelBase::ClickPagesOnLeftRelease(int x, int y, BCVoUnit* player) { OnCharPageInput3(x, y, player, 0); }

int SohwansuPanelBase::TakeOnRightRelease(int, int, BCVoUnit*) { return 1; }

void SohwansuPanelBase::DrawEquipPages() {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player && player->m_iDefId == kKemuPlayer) DrawEquipPage14000(this, &m_companionFrame, player);
}

// ---- the one-creature windows

void SohwansuJinhwaPanelBase::OpenWith(int arg) {
  if (OpenForNpc(arg)) StoreVisible(1);
}

// Stages a worn creature from the page row under the point. The table is rebuilt on each click
// from the window's current origin, so it follows a moved window. The loop does not stop at the
// first hit: if accepted rows overlap, the last one stays held. With no accepted row the earlier
// held record is kept, and the answer is 1 either way.
int SohwansuJinhwaPanelBase::OnCharPageInput3(int x, int y, void* unit, int) {
  auto* player = static_cast<BCVoUnit*>(unit);
  if (player == nullptr) return 1;
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  const int n = BuildEquipPageTable(EQUIP_TABLE_14000, EquipPageOriginX(this), EquipPageOriginY(this),
                                    EQUIP_PAGE_FOR_HOVER, rows);
  for (int i = 0; i < n; ++i) {
    const EquipSlotRect& row = rows[i];
    if (row.bySource != EQUIP_PAGE_ROW_EQUIP) continue;
    if (!IsPointInRect(row.iLeft, row.iTop, row.iRight, row.iBottom, x, y)) continue;
    int creatureId = 0, level = 0, hp = 0;
    // The order matters: WornCreature fills the three values that AcceptsCreature then judges.
    if (!WornCreature(player, row.iSlot, &creatureId, &level, &hp) || !AcceptsCreature(creatureId, level, hp)) continue;
    m_heldSlot = {creatureId, creatureId, row.iSlot, ITEM_SLOT_SOURCE_EQUIPMENT};
  }
  return 1;
}

void SohwansuJinhwaPanelBase::ClickPagesOnLeftRelease(int x, int y, BCVoUnit* player) {
  if (player->m_iDefId == kKemuPlayer) SohwansuPanelBase::ClickPagesOnLeftRelease(x, y, player);
}

// Tries the main bag, then the second bag, then the drop on slot B. A click on an empty cell or a
// refused creature leaves the held record alone, so a player can miss without losing the pick. The
// stored cell is the item's anchor and not the clicked cell, so any cell of a large item gives the
// same record.
int SohwansuJinhwaPanelBase::TakeOnLeftRelease(int x, int y, BCVoUnit* player) {
  int column = -1, row = -1, creatureId = 0, level = 0, anchor = -1, hp = 0;
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row) &&
      ReadBagCreature(player->GetInvBag(), column, row, &creatureId, &level, &anchor, &hp) &&
      AcceptsCreature(creatureId, level, hp))
    m_heldSlot = {creatureId, creatureId, anchor, ITEM_SLOT_SOURCE_BAG};
  if (IsInBagGrid(x, y) && GetBagCellAt(x, y, &column, &row)) {
    BCInvBag* second = player->GetInvBag3();
    // Without a second bag the click ends here with 0, before the drop step is reached.
    if (second == nullptr) return 0;
    if (ReadBagCreature(second, column, row, &creatureId, &level, &anchor, &hp) &&
        AcceptsCreature(creatureId, level, hp))
      m_heldSlot = {creatureId, creatureId, anchor, kSourceSecondBag};
  }
  if (m_heldSlot.iItemId != 0 && InRect(m_rcCreatureSlotB, x, y)) {
    CopyItemSlotRef(&m_creatureSlotB, &m_heldSlot);
    // The held record is emptied after the copy, so the creature stops following the pointer once
    // it lies in the slot. A creature already in slot B is simply replaced.
    m_heldSlot = {};
  }
  return 1;
}

void SohwansuJinhwaPanelBase::Draw() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  // The base draws item icons; these records name creatures, drawn here.
  DrawWithoutHeld();
  // The offset moves the icon up and left: with the default 12 and the pointer at (400, 300) it is
  // drawn at (388, 288).
  DrawFlagged(CreatureIcon(m_heldSlot.iItemId), g_wMouseX - m_iHeldIconOffset, g_wMouseY - m_iHeldIconOffset);
  if (BCImage* icon = CreatureIcon(m_creatureSlotB.iItemId)) {
    const ItemProcRect& r = m_rcCreatureSlotB;
    // Right and bottom edges belong to the rectangle, hence the + 1: 41 to 79 is 39 pixels wide.
    DrawIconInCells(icon, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, 1, 1);
  }
}

void SohwansuJinhwaPanelBase::DrawTooltip() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  if (player->m_iDefId == kKemuPlayer) ShowEquipPageTooltip14000(this);
  ShowInvGridTooltip(this, OriginX(0), OriginY(0), mx, my, 0);
  ShowBagGridTooltip(this, g_rcBagGrid.left, g_rcBagGrid.top, mx, my, 0);
}

// Lets the base show an answer and then empties both creature slots. The held record is saved
// beforehand and put back, so a creature picked while the answer was on its way stays at the
// pointer.
void SohwansuJinhwaPanelBase::Poll() {
  if (!m_bVisible) return;
  const int before = m_iLastShownCode;
  const ItemSlotRecord held = m_heldSlot;
  // The base shows the answer once and marks the mailbox empty; a shown
  // answer is told by the code it leaves.
  m_iLastShownCode = -2;
  ItemProcPanel::Poll();
  if (m_iLastShownCode == -2) {
    // Nothing was shown, so the previous code is put back and the slots keep their creatures.
    m_iLastShownCode = before;
    return;
  }
  m_creatureSlotA = {};
  m_creatureSlotB = {};
  m_heldSlot = held;
}

/*
 * Stages a dead creature for revival, sends the request and closes the waiting box once an answer
 * arrives. A click on the bag or the equipment page puts the creature in m_heldSlot, and a release
 * on the creature slot moves it to m_creatureSlotB. Answers are followed in two ways: Poll
 * compares a running answer count to close the waiting box, then the base's Poll handles the
 * result mailbox. Revive and Poll share the remembered show count, which ties the box to this
 * window's own request.
 */
#include "windows/itemproc/sohwansu_buhwal_panel.h"

#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "core/util/item_id_family.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_object.h"
#include "rules/item_slot_record.h"
#include "rules/tables/item_value_set.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"
#include "windows/itemproc/sohwansu_creature_pages.h"
#include "windows/trade/equip_pages.h"
#include "windows/trade/grid_tooltips.h"

namespace {
int32_t OnSohwansuBuhwalCloseClick(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseSohwansuBuhwalPanel();
  return 1;
}
int32_t OnSohwansuBuhwalClick(intptr_t, intptr_t, BCButton*) {
  // The cast yields null when the panel is absent or of another type, and the click then does
  // nothing.
  if (auto* window = dynamic_cast<BCSohwansuBuhwalPanel*>(g_bcUI.GetPanel(SOHWANSU_BUHWAL_PANEL_ID))) window->Revive();
  return 1;
}

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnSohwansuBuhwalCloseClick},
    {2, 17, 62, ".\\img\\inter\\al\\chiryo", OnSohwansuBuhwalClick},
    {2, 18, 90, ".\\img\\inter\\common\\cancel", OnSohwansuBuhwalCloseClick},
};
const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnSohwansuBuhwalCloseClick, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 12, 49, ".\\img\\inter\\al\\chiryo", OnSohwansuBuhwalClick, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 12, 70, ".\\img\\inter\\common\\cancel.IMX", OnSohwansuBuhwalCloseClick, 0, BUTTON_PICTURE_SPRITE_FILE},
};
// The answers of message 50 by code; any other gives 55.
const int32_t kAnswerTexts[] = {143, 12, 54};

ItemProcSpec MakeSpec() {
  ItemProcSpec spec;
  spec.iPanelId = SOHWANSU_BUHWAL_PANEL_ID;
  spec.pszName = "BCSohwansuBuhwalPanel";
  spec.iInputCount = 1;
  // The creature slot, as the evolution windows'.
  spec.rcInputs[0][0] = {41, 17, 79, 55};
  spec.rcInputs[1][0] = {28, 6, 65, 43};
  spec.pButtons = kButtons;
  spec.iButtonCount = 3;
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = 3;
  // The second bag is drawn but takes no clicks and has no tooltip.
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID;
  spec.mailbox.pResult = &g_sohwansuResult;
  spec.mailbox.ppLock = &g_csSohwansuResult;
  spec.mailbox.aiCodeTexts = kAnswerTexts;
  // Must match the length of kAnswerTexts, which is indexed by the answer code.
  spec.mailbox.iCodeCount = 3;
  spec.mailbox.iDefaultText = 55;
  spec.mailbox.bClearSlots = 0;
  return spec;
}

// Reads the count under the result lock, or directly while no lock exists.
uint32_t RevivalAnswers() {
  std::recursive_mutex* lock = g_csSohwansuResult;
  if (lock == nullptr) return g_uSohwansuRevivalAnswers;
  std::lock_guard<std::recursive_mutex> guard(*lock);
  return g_uSohwansuRevivalAnswers;
}

// Box 0 is still open with the button-less message it showed at that count.
bool BoxStillShows(const BCMessageMenu* box, uint32_t show) {
  // State and type alone would also match a later notice in the same box; the show count tells the
  // two apart.
  return box && box->m_iState == MENU_STATE_OPEN && box->m_iType == MESSAGE_TYPE_NOTICE && box->m_uShowCount == show;
}
}  // namespace

const ItemProcSpec g_sohwansuBuhwalSpec = MakeSpec();

int BCSohwansuBuhwalPanel::Init(const PanelDef* def, int ignored) {
  m_bWaitBoxUp = false;
  // Answers counted before this point are taken as seen, so the first Poll does not treat them as
  // new.
  m_uSeenAnswers = RevivalAnswers();
  return SohwansuJinhwaPanelBase::Init(def, ignored);
}

int BCSohwansuBuhwalPanel::IsInCreatureSlotB(int x, int y) const {
  const ItemProcRect& r = m_rcCreatureSlotB;
  return IsPointInRect(r.left, r.top, r.right, r.bottom, x, y);
}

// The id test matters because a zeroed record has 0 hit points and would otherwise pass as a dead
// creature. The level plays no part.
bool BCSohwansuBuhwalPanel::AcceptsCreature(int creatureId, int, int hp) const { return creatureId != 0 && hp <= 0; }

int BCSohwansuBuhwalPanel::OnCharPageInput3(int x, int y, void* unit, int) {
  BCVoObject* items[PAGE14000_MAX_HITS];
  int slots[PAGE14000_MAX_HITS];
  const int n = WornOnPage14000(this, static_cast<BCVoUnit*>(unit), x, y, items, slots);
  for (int i = 0; i < n; ++i) {
    if (!IsSohwansuItemId(items[i]->m_iDefId)) continue;
    // Zeroed for each row, so nothing read from an earlier item can carry over.
    CreatureRecord creature = {};
    GetItemCreature(items[i], &creature);
    if (!AcceptsCreature(int32_t(creature.creatureDefId), creature.level, int32_t(creature.hp))) continue;
    // The loop does not stop at a match, so the last accepted row under the point wins. The id
    // stored is the creature's, not that of the item carrying it.
    m_heldSlot = {int32_t(creature.creatureDefId), m_heldSlot.iSecond, slots[i], ITEM_SLOT_SOURCE_EQUIPMENT};
  }
  return 1;
}

int BCSohwansuBuhwalPanel::TakeOnLeftRelease(int x, int y, BCVoUnit* player) {
  int column = -1, row = -1, defId = 0, anchor = -1;
  CreatureRecord creature = {};
  // The order of the tests matters: column and row are set by GetInvCellAt before ReadBagCell uses
  // them, and the creature is judged only after it was read. If any test fails, the creature
  // staged earlier stays.
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &column, &row) &&
      ReadBagCell(player->GetInvBag(), column, row, &defId, &anchor, &creature) &&
      AcceptsCreature(int32_t(creature.creatureDefId), creature.level, int32_t(creature.hp)))
    m_heldSlot = {int32_t(creature.creatureDefId), m_heldSlot.iSecond, anchor, ITEM_SLOT_SOURCE_BAG};
  // Also reached when nothing was picked by this release, which is how a creature staged by an
  // earlier click gets dropped. Released outside the slot, it stays in the hand.
  if (m_heldSlot.iItemId != 0 && IsInCreatureSlotB(x, y)) {
    CopyItemSlotRef(&m_creatureSlotB, &m_heldSlot);
    m_heldSlot = {};
  }
  return 1;
}

void BCSohwansuBuhwalPanel::DrawTooltip() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  ShowEquipPageTooltip14000(this);
  ShowInvGridTooltip(this, OriginX(0), OriginY(0), g_wMouseX, g_wMouseY, 0);
}

void BCSohwansuBuhwalPanel::Revive() {
  const BCMessageMenu* box = g_bcUI.GetMsgBox(0);
  // Taken before the request so that a new showing can be recognized. If the count goes from 4 to
  // 5 and the box is an open notice, 5 is remembered; if it stays 4, nothing changes.
  const uint32_t before = box ? box->m_uShowCount : 0;
  g_bcUI.RequestSohwansuBuhwal();
  // A request that was sent showed its waiting box; a refused one showed
  // nothing, and an earlier waiting box stays remembered.
  if (box && box->m_uShowCount != before && BoxStillShows(box, box->m_uShowCount)) {
    m_bWaitBoxUp = true;
    m_uWaitBoxShow = box->m_uShowCount;
  }
}

void BCSohwansuBuhwalPanel::Poll() {
  const uint32_t answers = RevivalAnswers();
  // Compared for inequality, so several answers between two polls count as one change and a
  // wrapped counter still registers.
  if (answers != m_uSeenAnswers) {
    m_uSeenAnswers = answers;
    // Closed only if it still is the remembered showing; a message that has since replaced it
    // stays up. The flag is dropped in both cases, so later answers leave the box alone until
    // Revive sets it again.
    if (m_bWaitBoxUp && BoxStillShows(g_bcUI.GetMsgBox(0), m_uWaitBoxShow)) g_bcUI.CloseMsgBox();
    m_bWaitBoxUp = false;
  }
  SohwansuJinhwaPanelBase::Poll();
}

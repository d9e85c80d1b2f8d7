/*
 * Shared behaviour of the merge windows that can merge once or a typed number of times. The mode
 * given at opening selects one of two callbacks for the action button, and a full layout applies
 * the same choice again from the stored mode. The extra slot's record and rectangle are kept here,
 * so emptying, hit test and drawing each add it to what the base does.
 */
#include "windows/itemproc/merge_count_box_panel.h"

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "ui/ui_object.h"
#include "windows/itemproc/kel_button_rows.h"
#include "windows/itemproc/merge_window_parts.h"
#include "windows/itemproc/slot_corner_icons.h"

void MergeCountBoxPanel::Layout(int moveOnly) {
  ItemProcPanel::Layout(moveOnly);
  // Taken after the base has placed the pictures, and on moves too, since the slot travels with
  // them.
  m_rcExtraSlot = MergeExtraSlotRect(*this);
  if (m_pKelRows && g_iNationCode == ITEM_PROC_KEL_NATION) LayoutKelButtons(this, m_pKelRows, m_iKelRowCount, moveOnly);
  if (!moveOnly) SetActionCallback(m_iOpenArg);
}

namespace {
constexpr int kActionButton = 1;
}  // namespace

void MergeCountBoxPanel::OpenWith(int mode) {
  m_extraSlot = {};
  m_countBox.Close();
  SetMergeMailbox(0, false);
  // The mode is passed directly, because the base is only told of it on the next line.
  SetActionCallback(mode);
  ItemProcPanel::OpenWith(mode);
}

void MergeCountBoxPanel::SetActionCallback(int mode) {
  // A button that was not created is skipped.
  if (m_apButtons[kActionButton])
    m_apButtons[kActionButton]->m_pfnLCallback = mode ? m_pfnCountAction : m_pfnSingleAction;
}

void MergeCountBoxPanel::ResetSlots() {
  ItemProcPanel::ResetSlots();
  m_extraSlot = {};
}

int MergeCountBoxPanel::IsInResultSlot(int x, int y) {
  return IsPointInRect(m_rcExtraSlot.left, m_rcExtraSlot.top, m_rcExtraSlot.right, m_rcExtraSlot.bottom, x, y);
}

int MergeCountBoxPanel::OnRButtonUp(int x, int y) {
  // Tested ahead of the base, so neither the open box nor the buttons see the release without a
  // player unit.
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return 0;
  return ItemProcCountBoxPanel::OnRButtonUp(x, y);
}

int MergeCountBoxPanel::TakeOnRightRelease(int, int, BCVoUnit*) { return 1; }

void MergeCountBoxPanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // The base draws pictures, pages, bags, buttons and money; the icons then
  // sit at their slots' top-left corners, the held one first.
  DrawWithCornerIcons(*this, m_extraSlot, m_rcExtraSlot, player->GetBodyType());
  m_countBox.Draw();
}

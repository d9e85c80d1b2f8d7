/*
 * Draws a merge window in two passes: the base paints it with four slots blanked, then their icons
 * and the extra slot's are painted at the corners. The window's slots hold their old contents
 * again on return.
 */
#include "windows/itemproc/slot_corner_icons.h"

#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "ui/picture_draw.h"

void DrawSlotIconAt(const ItemSlotRecord& slot, int x, int y, int bodyType) {
  BCVoObjectDef* def = slot.iItemId ? g_bcVoDefMgr.GetDef(uint32_t(slot.iItemId)) : nullptr;
  DrawBlended(def ? def->GetIconTexture(bodyType, 0) : nullptr, x, y);
}

void DrawWithCornerIcons(ItemProcPanel& window, const ItemSlotRecord& extra, const ItemProcRect& rcExtra,
                         int bodyType) {
  const ItemSlotRecord held = window.m_heldSlot, main = window.m_mainSlot, inA = window.m_inputSlots[0],
                       inB = window.m_inputSlots[1];
  window.m_heldSlot = window.m_mainSlot = window.m_inputSlots[0] = window.m_inputSlots[1] = {};
  // The qualified name bypasses virtual dispatch, so a window whose own Draw calls this function
  // does not recurse.
  window.ItemProcPanel::Draw();
  window.m_heldSlot = held;
  window.m_mainSlot = main;
  window.m_inputSlots[0] = inA;
  window.m_inputSlots[1] = inB;
  // Drawn first, so the slot icons cover the held one where they overlap. The input loop below
  // reads the window's slots, which is why they are restored before it.
  DrawSlotIconAt(held, g_wMouseX, g_wMouseY, bodyType);
  DrawSlotIconAt(main, window.m_rcMainSlot.left, window.m_rcMainSlot.top, bodyType);
  DrawSlotIconAt(extra, rcExtra.left, rcExtra.top, bodyType);
  for (int i = 0; i < 2; ++i)
    DrawSlotIconAt(window.m_inputSlots[i], window.m_rcInputSlots[i].left, window.m_rcInputSlots[i].top, bodyType);
}

// The merge-two-jewels window (37): item 49057 in the material slot, one
// mergeable Dal jewel in one of the jewel frames, and in the Kel edition a
// common process material in the extra slot. In mode 0 the action button
// runs the UI manager's one-merge request; in count mode it opens the
// window's own count box, whose OK checks stock and money for n merges and
// sends message 129. The window reads no answer: Poll does nothing.
#pragma once

#include <cstdint>

#include "ui/money_input_box.h"
#include "uimgr/requests/ui_requests.h"
#include "windows/itemproc/item_proc_count_box_panel.h"

class BCButton;

inline constexpr int MERGE_2JEWEL_PANEL_ID = 37;
inline constexpr int MERGE_2JEWEL_COUNT_BOX_KIND = 103;
inline constexpr int MERGE_2JEWEL_MATERIAL_ID = 49057;
inline constexpr uint16_t MSG_REQ_MERGE_2_JEWEL = 129;
inline constexpr uint32_t MERGE_2JEWEL_RESEND_GUARD_MS = 500;

extern const ItemProcSpec g_merge2JewelSpec;
// The count box's own resend guard (not the mode-0 request's).
extern RequestThrottle g_merge2JewelCountSendTime;

// The money n merges of a jewel of that unit price cost, in 64 bits: price
// x n, doubled from two merges.
int64_t Merge2JewelFee(int64_t price, int64_t n);

class BCMerge2JewelPanel : public ItemProcCountBoxPanel {
 public:
  BCMerge2JewelPanel() : ItemProcCountBoxPanel(g_merge2JewelSpec) {}

  int Init(const PanelDef* def, int ignored) override;
  void Layout(int moveOnly) override;
  // The records are emptied, the count box closed, the mode kept and the
  // action button given the mode's callback.
  void OpenAt(int ignored, int mode) override;
  void OpenWith(int mode) override { OpenAt(0, mode); }
  // Toggle opens in mode 0; Close and Deactivate are the base's, which
  // leave the records and the count box as they are.
  void ResetSlots() override;
  void Poll() override {}

  void* GetExtraSlot() override { return &m_extraSlot; }
  // Jewel frame 2 is never laid out.
  int IsInInputSlot(int x, int y, int index) override;
  // Only the Kel edition lays the extra slot out.
  int IsInResultSlot(int x, int y) override;

  int ShowCountBox();
  int HideCountBox();
  // The number typed while the box is open, 1 while it is closed.
  int64_t GetMergeCount();

  // The pages are not offered the left click.
  void ClickPagesOnLeftRelease(int, int, BCVoUnit*) override {}
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  // Nothing is taken from the equipment pages.
  int OnPageItem(BCVoObject*, int, uint8_t) override { return 1; }

  void Draw() override;

  ItemSlotRecord m_extraSlot;
  ItemProcRect m_rcExtraSlot;

 private:
  // The main-bag item under the point the window uses becomes the held
  // item; 1 when one was taken.
  int PickFromMainBag(int x, int y);
  void DropJewel(int frame);
};

int32_t OnMerge2JewelAction(intptr_t, intptr_t, BCButton*);
int32_t OnMerge2JewelCountOpen(intptr_t, intptr_t, BCButton*);
int32_t OnMerge2JewelCountCancel(intptr_t, intptr_t, BCButton*);
// The count box's OK: 1 when it sent or the resend guard held it back.
int32_t OnMerge2JewelCountOk(intptr_t, intptr_t, BCButton*);

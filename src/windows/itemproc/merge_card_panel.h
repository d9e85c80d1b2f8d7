// The card merge window (21): one drop of a card fills both card slots
// with the same stack, a common process material from either bag goes into
// the extra slot, and the merge button asks the UI manager's request to
// send message 55. Opened with a non-zero mode the button first opens the
// window's own count box, which takes the mouse and the keyboard while it
// is open and is drawn over the window. The answer is shown by the UI
// event of message 56; the window's mailbox is only ever reset.
#pragma once

#include <cstdint>

#include "ui/money_input_box.h"
#include "uimgr/requests/item_request_window.h"
#include "windows/itemproc/merge_count_box_panel.h"

class BCButton;

inline constexpr int MERGE_CARD_PANEL_ID = 21;
inline constexpr int MERGE_CARD_COUNT_BOX_KIND = 102;

extern const ItemProcSpec g_mergeCardSpec;

class BCMergeCardPanel : public MergeCountBoxPanel, public ItemRequestWindow {
 public:
  BCMergeCardPanel();

  int Init(const PanelDef* def, int ignored) override;
  void Poll() override;

  void* GetInputSlot(int index) override;
  int IsSameMaterial() override;
  // Ids, cells and sources of both card slots; words 6 and 7 are 0.
  void FillRequest(CraftSlotsRecord* request) override;

  void OpenCountBox(int) override { m_countBox.Open(); }
  void CloseCountBox() override { m_countBox.Close(); }
  // 1 in single mode; in count mode the typed number, 0 while the box is
  // closed or empty.
  int64_t GetCount() override;
  int HasCountInput() override { return m_iOpenArg != 0; }
  int64_t GetCountInput() override { return GetCount(); }

  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;

  void Draw() override;

 private:
  // The main-bag pick: a card or a common material.
  void PickFromMainBag(int x, int y);
};

// The merge button in count mode: the count box opens.
int32_t OnMergeCardCountButton(intptr_t, intptr_t, BCButton*);
// The count box's OK and cancel.
int32_t OnMergeCardCountOk(intptr_t, intptr_t, BCButton*);
int32_t OnMergeCardCountCancel(intptr_t, intptr_t, BCButton*);

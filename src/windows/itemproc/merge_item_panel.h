// The item merge window (17): two identical items of merge kind 1 or 3 in
// input slots 0 and 1 and a material (47788, 48089, 49099 or 49845) in the
// main slot. The merge button runs BCUI::RequestMergeItem, which sends
// request 51; the answer of message 52 in g_itemCopyResult is shown by Poll
// by its code and value, and the slots are emptied whatever it says. The
// pick, drop and right-click placement are the copy windows' (one item
// never sits in two slots, Alt chooses input 1).
#pragma once

#include "windows/itemproc/copy_item_panels.h"

inline constexpr int MERGE_ITEM_PANEL_ID = 17;

extern const ItemProcSpec g_mergeItemSpec;

// The merge kind the window and the request test (1 and 3 merge); 0 for a
// missing definition.
int MergeKindOf(int itemId);
// The text of an answer by its code and value; 0 when it shows none (code
// 1 with a value other than 0, 1 and 2).
int MergeItemAnswerText(int code, int value);

class BCMergeItemPanel : public CopyItemPanel {
 public:
  BCMergeItemPanel() : CopyItemPanel(g_mergeItemSpec) {}

  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  void Poll() override;

  bool IsMainItem(int itemId) const override;
  bool IsInputItem(int itemId) const override;
  bool SecondGridTakes(int itemId) const override { return IsMainItem(itemId); }
  int MainGridLeftMarkText() const override;
  int MainGridRightMarkText() const override { return MainGridLeftMarkText(); }
  bool ShowsMainSlotTooltip() const override { return false; }
};

// The Dal split window (49) and the magic-stone split window (92): one
// item of the window's kind goes from the main bag into the single input
// slot, the action button opens the UI manager's count box, and its OK
// runs the UI manager's split request (messages 173 and 518, a 64-bit fee
// per piece). The equipment page and the third bag are looked at only, and
// a right click neither picks nor drops. The answer arrives in
// g_itemMakeResult and empties the input slot when it is shown.
#pragma once

#include <cstdint>

#include "windows/itemproc/item_proc_panel.h"

class BCButton;

inline constexpr int SPLIT_DAL_PANEL_ID = 49;
inline constexpr int SPLIT_MAGIC_STONE_PANEL_ID = 92;

extern const ItemProcSpec g_splitDalSpec;
extern const ItemProcSpec g_splitMagicStoneSpec;

class SplitItemPanel : public ItemProcPanel {
 public:
  explicit SplitItemPanel(const ItemProcSpec& spec) : ItemProcPanel(spec) {}

  // Right clicks only reach the buttons: it takes nothing.
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  // An answer shown empties the input slot; the held item stays.
  void Poll() override;
};

class BCSplitDalPanel : public SplitItemPanel {
 public:
  BCSplitDalPanel() : SplitItemPanel(g_splitDalSpec) {}
};

class BCSplitMagicStonePanel : public SplitItemPanel {
 public:
  BCSplitMagicStonePanel() : SplitItemPanel(g_splitMagicStoneSpec) {}
};

int32_t OnOpenSplitDalCountBox(intptr_t, intptr_t, BCButton*);
int32_t OnCloseSplitDalPanel(intptr_t, intptr_t, BCButton*);
int32_t OnOpenSplitMagicStoneCountBox(intptr_t, intptr_t, BCButton*);
int32_t OnCloseSplitMagicStonePanel(intptr_t, intptr_t, BCButton*);

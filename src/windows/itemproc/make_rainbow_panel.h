// The make-rainbow window (39): a rainbow item, an item of grade 400 or
// more that may be processed (from the bag or the pages) and an optional
// common process material (from either grid). A right click on the bag
// places the item by its kind anywhere on the window. The request (134)
// checks the level band, the player's level and the taxed price; the
// answer comes from g_rainbowMakeResult and clears no slot.
#pragma once

#include <cstdint>

#include "windows/itemproc/conversion_panels.h"

inline constexpr int MAKE_RAINBOW_PANEL_ID = 39;

extern const ItemProcSpec g_makeRainbowSpec;

class BCMakeRainbowItemPanel : public ConversionPanel {
 public:
  BCMakeRainbowItemPanel() : ConversionPanel(g_makeRainbowSpec) {}

  // Nothing in this window's flow empties the slots after a request.
  void ResetSlots() override {}
  int IsInMainSlot(int x, int y) { return InRect(m_rcMainSlot, x, y) ? 1 : 0; }
  // A main-bag item of mark 2 is refused with 744.
  int JudgeGridPick(BCInvBag* bag, int column, int row, int defId) override;
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  // The pattern's right release (the conversion family's own only passes
  // it on, also without a player).
  int OnRButtonUp(int x, int y) override { return ItemProcPanel::OnRButtonUp(x, y); }
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;

  bool MainGridTakes(int defId) const override;
  bool SecondGridTakes(int defId) const override;
  void DropHeld(int x, int y) override;
  ItemProcRect ExtraRect() const override { return {141, 53, 165, 80}; }
  void Poll() override;

  // Grade 400 or more with the processing kind 1.
  static bool IsTargetItem(int defId);
};

int32_t OnCloseMakeRainbowItemButton(intptr_t, intptr_t, BCButton*);

// The crystal-to-item window (68): a crystal (class 37), one convertible
// item from the main bag and an optional common process material. The
// equipment pages only refuse (743, 807, 1789); nothing is taken from
// them. A right click on the main bag places the item straight into its
// slot. The answer from g_itemConvertResult shows the item's values before
// and after, then the crystal and the material slots empty.
#pragma once

#include <cstddef>
#include <cstdint>

#include "windows/itemproc/conversion_panels.h"

inline constexpr int CRYSTAL2ITEM_PANEL_ID = 68;
inline constexpr int CRYSTAL_ITEM_CLASS = 37;

extern const ItemProcSpec g_crystal2ItemSpec;

class BCCrystal2ItemPanel : public ConversionPanel {
 public:
  BCCrystal2ItemPanel() : ConversionPanel(g_crystal2ItemSpec) {}

  int IsInCrystalSlot(int x, int y) { return InRect(m_rcMainSlot, x, y) ? 1 : 0; }

  // A main-bag item whose cell state is not 0 is refused with 743.
  int JudgeGridPick(BCInvBag* bag, int column, int row, int defId) override;
  // The pages only refuse; nothing is ever picked.
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  int OnCharPageInput4(int x, int y, void* unit, int handItemId) override;
  // The main bag's item under the point goes into its slot by its kind.
  // The pattern's right release (the conversion family's own only passes
  // it on, also without a player).
  int OnRButtonUp(int x, int y) override { return ItemProcPanel::OnRButtonUp(x, y); }
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;

  bool MainGridTakes(int defId) const override;
  bool SecondGridTakes(int defId) const override;
  void DropHeld(int x, int y) override;
  ItemProcRect ExtraRect() const override { return {127, 54, 153, 80}; }
  void Poll() override;

 private:
  // The item the grid judged, for its cell values (the convertible rule).
  bool IsConvertibleAt(BCInvBag* bag, int column, int row, int defId) const;
  bool m_bOwnMecaRows = false;
};

// 1 while the crystal window shows (the right-click rules ask).
int UIIsCrystalPanelVisible();

int32_t OnRequestCrystal2Item(intptr_t, intptr_t, BCButton*);
int32_t OnCloseCrystal2ItemPanel(intptr_t, intptr_t, BCButton*);

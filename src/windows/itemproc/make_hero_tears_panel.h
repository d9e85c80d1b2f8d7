// The make-500-to-hero-tears window (57): one grade-chain item without a
// creature from the bag copy goes into its slot, the change button sends
// request 226 for the edition's fixed fee (no resend guard), and the answer
// comes through g_itemMakeResult. Worn items only say they cannot be taken.
#pragma once

#include <cstdint>

#include "windows/itemproc/item_proc_panel.h"

inline constexpr int MAKE_500_TO_HERO_TEARS_PANEL_ID = 57;

extern const ItemProcSpec g_make500ToHeroTearsSpec;

// A bag item the window takes by its definition: one of the grade chain.
bool HeroTearsAcceptsDef(int defId);

class BCMake500ToHeroTearsPanel : public ItemProcPanel {
 public:
  BCMake500ToHeroTearsPanel() : ItemProcPanel(g_make500ToHeroTearsSpec) {}

  // A marked cell is refused with a chat line; an item carrying a creature
  // or outside the grade chain is ignored.
  int JudgeGridPick(BCInvBag* bag, int column, int row, int defId) override;
  bool AcceptsHeld(const ItemSlotRecord& held) override { return HeroTearsAcceptsDef(held.iItemId); }
  // A worn item: the marked line ends the walk, any other gives the
  // "cannot be taken" line and the walk goes on.
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  int OnCompanionPageInput1(int, int, int, void*, int) override { return 1; }
  int OnCompanionPageInput2(int, int, int, void*, int) override { return 1; }
  // Frame 1 repeats frame 0 in the Kel edition; elsewhere it is the
  // all-zero rectangle, which holds only the screen point (0, 0).
  int IsInInputSlot(int x, int y, int index) override;
  // The answer's text; the slots are emptied, the held item stays.
  void Poll() override;
};

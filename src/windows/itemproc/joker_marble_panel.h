// The joker-lucky-marble window (56): a lucky marble and one item of class
// 2 or 3 that may be processed, picked from the main bag or from the
// character's and the companion's pages (sources 1 and 2). The second grid
// is shown but gives nothing; a right click changes no slot. The request
// (224) checks that the marble suits the item's class (635, 636). A success
// names the item of the answer; every answer empties the three slots.
#pragma once

#include <cstddef>
#include <cstdint>

#include "windows/itemproc/conversion_panels.h"

inline constexpr int JOKER_MARBLE_PANEL_ID = 56;
inline constexpr size_t JOKER_MESSAGE_SIZE = 256;

extern const ItemProcSpec g_jokerMarbleSpec;

// The success message from three texts and the item's name into out (size
// bytes): "%s %s%s%s" of 632, 1496, the name, 1493 in the global edition,
// else "%s%s%s%s" of 1496, the name, 1493, 632. A longer message is cut on
// a character boundary and always ends within the buffer.
void ComposeJokerMessage(char* out, size_t size, const char* name);

class BCJokerLuckyMarbleItemPanel : public ConversionPanel {
 public:
  BCJokerLuckyMarbleItemPanel() : ConversionPanel(g_jokerMarbleSpec) {}

  void* GetExtraSlot() override { return nullptr; }
  int IsInResultSlot(int, int) override { return 0; }
  int IsInMarbleSlot(int x, int y) { return InRect(m_rcMainSlot, x, y) ? 1 : 0; }
  // Marked bag cells are not refused here.
  int JudgeGridPick(BCInvBag* bag, int column, int row, int defId) override;
  // Without the player's unit the buttons see nothing and the answer is 0.
  int OnRButtonUp(int x, int y) override;
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;

  bool MainGridTakes(int defId) const override;
  bool SecondGridTakes(int) const override { return false; }
  void DropHeld(int x, int y) override;
  ItemProcRect ExtraRect() const override { return {}; }
  void Poll() override;

  static bool IsMarble(int defId);
  // Class 2 or 3 with the processing flag.
  static bool IsInputItem(int defId);
};

int32_t OnJokerLuckyMarbleAction(intptr_t, intptr_t, BCButton*);

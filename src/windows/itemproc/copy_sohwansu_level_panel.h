// The copy-creature-level window (52): the level of one summoned creature
// copied onto another. Material 49149 goes into the main slot, two
// creature items into input slots 0 and 1 (slot 2 exists for the family's
// three records and is never laid out), all from the main grid. A dead
// creature (578) or a worn one (577, kind-14000 page) is refused. The
// action runs the UI manager's request (198, or 431 when opened from item
// 48335, whose price is doubled); the answer arrives in g_itemCopyResult.
//
// An input record's second value is the unit id of the creature its item
// carries; the slots draw that creature's icon.
#pragma once

#include <cstdint>

#include "uimgr/requests/item_request_window.h"
#include "windows/itemproc/item_proc_panel.h"

inline constexpr int COPY_SOHWANSU_LEVEL_PANEL_ID = 52;
inline constexpr int SOHWANSU_LEVEL_COPY_MATERIAL = 49149;

extern const ItemProcSpec g_copySohwansuLevelSpec;

class BCCopySohwansuLevelPanel : public ItemProcPanel, public ItemRequestWindow {
 public:
  BCCopySohwansuLevelPanel() : ItemProcPanel(g_copySohwansuLevelSpec) {}

  // Every opening starts empty in mode 0.
  void OpenWith(int arg) override;
  // The route of item 48335: opened (or reopened, emptied) in mode 1.
  void OpenFromItem();
  int IsRemoteMode() override { return m_iMode; }

  int IsInInputSlot(int x, int y, int index) override;
  // Only a kemu player's page is offered the click; without a bag the
  // release ends with 0.
  void ClickPagesOnLeftRelease(int x, int y, BCVoUnit* player) override;
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  int OnCharPageInput1(int, int, void*, int) override { return 1; }
  int OnCharPageInput2(int, int, void*, int) override { return 1; }
  int OnCharPageInput4(int, int, void*, int) override { return 1; }
  int OnCompanionPageInput1(int, int, int, void*, int) override { return 1; }
  int OnCompanionPageInput2(int, int, int, void*, int) override { return 1; }

  void Draw() override;
  // The answer empties the material and creature slots; the held item stays.
  void Poll() override;

  // 0 opened at an NPC, 1 from item 48335.
  int32_t m_iMode = 0;

 private:
  void DropHeld(int x, int y);
};

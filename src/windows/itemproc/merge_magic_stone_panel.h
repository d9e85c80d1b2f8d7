// The magic-stone merge window (88): one stone of the four mergeable kinds
// fills both stone slots, a common process material from the second grid
// goes into the material slot, and the merge button sends message 494 with
// the stone and the number of merges. Opened with a non-zero mode the
// button first asks for the count in the UI manager's number box. The
// window reads no answer: the server's 495 becomes a chat line of the UI
// manager.
#pragma once

#include <cstdint>

#include "uimgr/requests/ui_requests.h"
#include "windows/itemproc/item_proc_panel.h"

class BCButton;

inline constexpr int MERGE_MAGIC_STONE_PANEL_ID = 88;
inline constexpr uint16_t MSG_REQ_MERGE_MAGIC_STONE = 494;
inline constexpr int MERGE_MAGIC_STONE_BODY_SIZE = 36;
inline constexpr uint32_t MERGE_MAGIC_STONE_RESEND_GUARD_MS = 200;

extern const ItemProcSpec g_mergeMagicStoneSpec;
// The time of the last request sent; process-wide like the window.
extern RequestThrottle g_mergeMagicStoneSendTime;

// The fee of count merges: one merge 1,000,000, more count x 2,000,000,
// in 64 bits (a large count must not wrap into an affordable fee).
int64_t MagicStoneMergeFee(int64_t count);

class BCMergeMagicStonePanel : public ItemProcPanel {
 public:
  BCMergeMagicStonePanel() : ItemProcPanel(g_mergeMagicStoneSpec) {}

  int Init(const PanelDef* def, int ignored) override;
  void Layout(int moveOnly) override;
  // 0 single mode, non-zero count mode; every slot is emptied.
  void OpenWith(int mode) override;
  void ResetSlots() override;
  // The window reads no answer.
  void Poll() override {}

  void* GetExtraSlot() override { return &m_extraSlot; }
  int IsInResultSlot(int x, int y) override;
  int IsSameMaterial() override;
  // Words 0 to 7 of the request: both stone slots' ids, cells and sources;
  // words 6 and 7 are 0.
  void FillRequest(CraftSlotsRecord* request) override;

  // The pages would give nothing: they are not offered the left click.
  void ClickPagesOnLeftRelease(int, int, BCVoUnit*) override {}
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  // The pages are looked at and nothing is taken from them.
  int OnPageItem(BCVoObject*, int, uint8_t) override { return 1; }

  void Draw() override;

  ItemSlotRecord m_extraSlot;
  ItemProcRect m_rcExtraSlot;

 private:
  // A stone of the main bag under the point becomes the held item.
  void PickStone(int x, int y);
  void PlaceStone();
};

// The close and cancel buttons.
int32_t OnMergeMagicStoneCloseClick(intptr_t, intptr_t, BCButton*);
// The merge button: the number box in count mode, else one merge. 0 when
// the window is missing or hidden.
int32_t OnMergeMagicStoneClick(intptr_t a, intptr_t b, BCButton*);
// Checks money and stock and sends 494 (also the number box's OK, which
// passes count 0: the count is then the typed number). 1 when it sent or
// the resend guard dropped the press, else 0.
int32_t RequestMergeMagicStone(intptr_t count, intptr_t a, BCButton*);

// BCHotSlotPanel: window 5, the quick-slot bar. Eleven slots on each of four
// pages hold an item or skill definition id or an emoticon number; slot 0 is
// the page's right-click action, slots 1 to 10 are used with the number
// keys or a right click. The player's whole block (g_hotSlotBlock) is kept
// by the server: the bar sends it as message 208 after every change and
// takes over every block the server sends. Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "uimgr/requests/ui_requests.h"
#include "windows/inventory/hot_slot_state.h"

inline constexpr int HOT_SLOT_PANEL_INDEX = 5;
// Control 0 the page-forward button, 1 the page-back button, 3 + s the
// button of slot s of the current page.
inline constexpr int HOT_SLOT_FIRST_SLOT_CONTROL = 3;
inline constexpr int HOT_SLOT_SIZE = 32;
// The throttles of UseHotSlot: a request of a group is dropped while 100 ms
// or less have passed since that group's last send.
inline constexpr uint32_t HOT_SLOT_THROTTLE_MS = 100;
enum HotSlotThrottle : int {
  HOT_SLOT_THROTTLE_POTION = 0,
  HOT_SLOT_THROTTLE_MAIN_GROUP,
  HOT_SLOT_THROTTLE_BAG_CELL,
  HOT_SLOT_THROTTLE_GAMBLE,
  HOT_SLOT_THROTTLE_COUNT,
};

// The ids the use rules treat specially; the drop rules keep them out of
// slot 0 (the three right-click skill items aside).
bool IsHotSlotSpecialId(int id);
// The ids whose icon sits 3 pixels right and down of the slot corner.
bool IsHotSlotMarkedId(int id);
// 49295, 49733 and 49657.
bool IsHotSlotRightClickSkillItem(int id);
// The slot's top-left corner from the panel origin in the current edition.
void GetHotSlotOffset(int slot, int* dx, int* dy);

// The block the server sent: copied into g_hotSlotBlock, then the bar is
// rebuilt when it is shown. The world-update queue reaches it through the
// unit-screen hooks.
void SetPlayerHotSlotBlock(const uint8_t* block);

class BCHotSlotPanel : public BCPanel {
 public:
  BCHotSlotPanel() : BCPanel(HOT_SLOT_PANEL_INDEX) {}

  int Init(const PanelDef* def, int arg) override;
  void Layout(int moveOnly) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  int Toggle() override;
  // Shows the bar with a button for every occupied slot of the current
  // page, taken from g_hotSlotBlock. Nothing without the player's unit.
  void Open() override;
  // Hides the bar and destroys the slot buttons; the page buttons stay.
  void Close() override;
  void Reopen() override;
  int HitTest(int x, int y) override;
  // The slot 0..10 whose square holds the point, -1 when none.
  int GetHotSlotAt(int x, int y) override;
  void SetDragSource(int id, int slot) override;
  int GetSelectedId() override { return m_iDragId; }
  // Empties slot 0 of the current page (the minus key).
  void ClearDragSource() override;
  void UseHotSlotAt(int id, int slot) override;
  // Stores the id in the slot of the current page, updates the slot's
  // button and sends the whole block (message 208); id 0 empties the slot.
  // Nothing without the player's unit.
  void SetHotSlot(int id, int slot) override;
  // Number key 1..9 uses slot 1..9, key 0 slot 10, by the use rules
  // (hot_slot_use.cpp); a negative key or an empty slot does nothing.
  void UseHotSlot(int key) override;
  void Draw() override;
  void DrawTooltip() override;

  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The panel's copy of the block, taken at every Open.
  uint8_t m_abyBlock[HOT_SLOT_BLOCK_BYTES] = {};
  int32_t m_iDragId = 0;
  int32_t m_iDragSlot = 0;
  int32_t m_bMoving = 0;
  int32_t m_iLastMouseX = 0, m_iLastMouseY = 0;
  RequestThrottle m_aThrottles[HOT_SLOT_THROTTLE_COUNT] = {
      RequestThrottle{HOT_SLOT_THROTTLE_MS}, RequestThrottle{HOT_SLOT_THROTTLE_MS},
      RequestThrottle{HOT_SLOT_THROTTLE_MS}, RequestThrottle{HOT_SLOT_THROTTLE_MS}};

 private:
  // The slot's button made or given the id, its icon and its shift flag.
  void PutSlotButton(int id, int slot);
  void DestroySlotButton(int slot);
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
  // The use rules of one id (hot_slot_use.cpp).
  void UseId(int id);
  int Throttled(HotSlotThrottle which);
  void DrawCounts();
};

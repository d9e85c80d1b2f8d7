// BCAlggagiPanel: an NPC's summoned-creature window, entry 13 of the UI
// manager's window table. The player picks an item of the 48050 group into
// slot 1, an empty creature item into slot 2 and, optionally, item 47859
// into slot 3; the alggagi button sends message 37 with the three slots
// (BCUI::RequestAlggagi) and Poll shows the answer from g_sohwansuResult.
//
// Contracts:
// - g_sohwansuResult is written by the network thread under
//   g_csSohwansuResult; Poll reads and resets it under the same lock on the
//   main thread. Everything else is main thread only.
// - The companion picture is owned; the first draw that needs it tries it
//   once per opening.
#pragma once

#include <cstdint>

#include "rules/item_slot_record.h"
#include "ui/panel.h"
#include "uimgr/requests/item_request_window.h"
#include "windows/trade/companion_frame.h"

class BCImage;
class BCVoUnit;

inline constexpr int ALGGAGI_PANEL_INDEX = 13;
inline constexpr int ALGGAGI_KEMU_NPC = 18302;
inline constexpr int ALGGAGI_THIRD_ITEM = 47859;
inline constexpr int ALGGAGI_PANEL_BUTTONS = 3;

// The result text of a result code: 0 -> 52, 1 -> 53, 2 -> 54, else 55.
int AlggagiResultText(int code);
// Which slot (1-3) takes an item id, 0 for none.
int AlggagiSlotOf(int itemId);

class BCAlggagiPanel : public BCPanel, public ItemRequestWindow {
 public:
  BCAlggagiPanel() : BCPanel(ALGGAGI_PANEL_INDEX) {}
  ~BCAlggagiPanel() override;

  int Init(const PanelDef* def, int ignored) override;
  void Draw() override;
  int HitTest(int x, int y) override;
  int OnCharPageInput3(int x, int y, void* charRecord, int value) override;
  void DrawTooltip() override;
  void Open() override {}
  void OpenWith(int npcId) override;
  void Close() override;
  void Poll() override;
  int GetInvCellAt(int x, int y, int* column, int* row) override;
  int IsInInvGrid(int x, int y) override;
  void* GetCreatureSlotA() override { return &m_slot[0]; }
  void* GetCreatureSlotB() override { return &m_slot[1]; }
  void* GetGameState() override { return &m_slot[2]; }
  void* GetCreatureSlotC() override { return &m_slot[2]; }
  void Relayout(int ignored, const PanelDef* table) override;
  void Layout(int relayout) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int X1() const { return m_iLeft + m_imageOffset[0].x; }
  int Y1() const { return m_iTop + m_imageOffset[0].y; }
  int X2() const { return m_iLeft + m_imageOffset[1].x; }
  int Y2() const { return m_iTop + m_imageOffset[1].y; }
  int X3() const { return m_iLeft + m_imageOffset[2].x; }
  int Y3() const { return m_iTop + m_imageOffset[2].y; }

  int32_t m_rcInvGrid[4] = {};
  int32_t m_rcSlot[3][4] = {};
  // The kemu companion's page picture, tried once per opening.
  BCCompanionFrame m_companionFrame;
  int32_t m_iNpc = 0;
  ItemSlotRecord m_picked = {};
  ItemSlotRecord m_slot[3] = {};

 private:
  void ClearSlots();
  void TryCompanionFrame(BCVoUnit* player);
};

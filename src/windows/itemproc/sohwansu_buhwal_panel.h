// The summoned-creature revival window (18): a dead creature picked from
// the main bag or the kind-14000 equipment page and dropped on its one
// creature slot (slot B). This file holds its pick, drop and tooltip on the
// item-processing base; its request and answer are the UI manager's.
//
// A record holds the creature's unit id in its item id, the anchor cell or
// equipment slot, and the source (0 main bag, 1 equipment page).
#pragma once

#include <cstdint>

#include "windows/itemproc/item_proc_panel.h"

inline constexpr int SOHWANSU_BUHWAL_PANEL_ID = 18;

extern const ItemProcSpec g_sohwansuBuhwalSpec;

class BCSohwansuBuhwalPanel : public ItemProcPanel {
 public:
  BCSohwansuBuhwalPanel() : ItemProcPanel(g_sohwansuBuhwalSpec) {}

  void Layout(int moveOnly) override;
  void* GetCreatureSlotA() override { return &m_creatureSlotA; }
  void* GetCreatureSlotB() override { return &m_creatureSlotB; }
  int IsInCreatureSlotB(int x, int y) const;

  // Every row of the kind-14000 page under the point, whatever the
  // player's kind: a worn creature item whose creature is dead is staged.
  int OnCharPageInput3(int x, int y, void* unit, int handItemId) override;
  int OnLButtonUp(int x, int y) override;
  // The kind-14000 page's and the main grid's descriptions.
  void DrawTooltip() override;

  ItemSlotRecord m_creatureSlotA;
  ItemSlotRecord m_creatureSlotB;
  ItemProcRect m_rcCreatureSlotB;
};

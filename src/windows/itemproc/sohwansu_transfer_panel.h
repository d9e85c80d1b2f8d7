// The summoned-creature transfer window (33): a creature item that carries
// a creature goes on slot A, an empty vessel on slot B, picked from the main
// bag or the kind-14000 equipment page. This file holds its pick, drop and
// tooltip on the item-processing base; its request is the UI manager's.
//
// A record holds the item's id, the creature it carries (0 none) as its
// second value, the anchor cell or equipment slot, and the source.
#pragma once

#include <cstdint>

#include "windows/itemproc/item_proc_panel.h"

inline constexpr int SOHWANSU_TRANSFER_PANEL_ID = 33;

extern const ItemProcSpec g_sohwansuTransferSpec;

class BCSohwansuTransferPanel : public ItemProcPanel {
 public:
  BCSohwansuTransferPanel() : ItemProcPanel(g_sohwansuTransferSpec) {}

  void Layout(int moveOnly) override;
  void* GetCreatureSlotA() override { return &m_creatureSlotA; }
  void* GetCreatureSlotB() override { return &m_creatureSlotB; }
  int IsInCreatureSlotA(int x, int y) const;
  int IsInCreatureSlotB(int x, int y) const;

  // Every row of the kind-14000 page under the point, whatever the
  // player's kind: a worn creature item is staged with its creature.
  int OnCharPageInput3(int x, int y, void* unit, int handItemId) override;
  int OnLButtonUp(int x, int y) override;
  void DrawTooltip() override;

  ItemSlotRecord m_creatureSlotA;
  ItemSlotRecord m_creatureSlotB;
  ItemProcRect m_rcCreatureSlotA;
  ItemProcRect m_rcCreatureSlotB;
};

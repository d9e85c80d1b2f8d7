// The summoned-creature transfer window (33): a creature item that carries
// a creature goes on slot A, an empty vessel on slot B, picked from the main
// bag or the kind-14000 equipment page. It shares the creature windows'
// body (the NPC-18302 rule, the page, the companion frame); it keeps the
// NPC line's argument as its mode (0 the ordinary rate, any other the
// premium one), which the UI manager's request reads. The request empties
// the slots as soon as it is sent; the answer (113) is a chat line of the
// network side, so Poll does nothing here.
//
// A record holds the item's id, the creature it carries (0 none) as its
// second value, the anchor cell or equipment slot, and the source.
#pragma once

#include <cstdint>

#include "windows/itemproc/sohwansu_jinhwa_panels.h"

inline constexpr int SOHWANSU_TRANSFER_PANEL_ID = 33;

extern const ItemProcSpec g_sohwansuTransferSpec;

class BCSohwansuTransferPanel : public SohwansuPanelBase {
 public:
  BCSohwansuTransferPanel() : SohwansuPanelBase(g_sohwansuTransferSpec) {}

  // Opens for the NPC of kind arg and keeps mode until the next opening.
  void OpenAt(int arg, int mode) override;
  void OpenWith(int arg) override { OpenAt(arg, 0); }
  // The held record and both slots empty.
  void ResetSlots() override;
  int IsInCreatureSlotA(int x, int y) const;
  int IsInCreatureSlotB(int x, int y) const;

  // Every row of the kind-14000 page under the point, whatever the
  // player's kind: a worn creature item is staged with its creature.
  int OnCharPageInput3(int x, int y, void* unit, int handItemId) override;
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  void Draw() override;
  void DrawTooltip() override;
  void Poll() override {}

  int32_t m_iOpenMode = 0;

 protected:
  void LayoutCreatureSlots() override;
};

// The summoned-creature revival window (18): a dead creature picked from
// the main bag or the kind-14000 equipment page and dropped on its one
// creature slot (slot B); its revival button sends message 49 through the
// UI manager, which shows the button-less waiting box of text 142. It is
// the evolution windows' body (one creature in slot B, the NPC-18302 rule,
// the creature drawn in the slot) with its own picks: no second-grid input
// although the second bag is drawn, the held creature drawn at the pointer
// itself, and the answer texts 143, 12, 54 and 55.
//
// A record holds the creature's unit id in its item id, the anchor cell or
// equipment slot, and the source (0 main bag, 1 equipment page).
//
// The waiting box closes when any answer to 49 arrives, the value-1 ones
// that the network side shows itself included: Poll, which runs whether or
// not the window is shown, watches the answer count and closes message box
// 0 while it still shows the waiting box of this window's last request.
#pragma once

#include <cstdint>

#include "windows/itemproc/sohwansu_jinhwa_panels.h"

inline constexpr int SOHWANSU_BUHWAL_PANEL_ID = 18;

extern const ItemProcSpec g_sohwansuBuhwalSpec;

class BCSohwansuBuhwalPanel : public SohwansuJinhwaPanelBase {
 public:
  BCSohwansuBuhwalPanel() : SohwansuJinhwaPanelBase(g_sohwansuBuhwalSpec, 0) {}

  int Init(const PanelDef* def, int ignored) override;
  int IsInCreatureSlotB(int x, int y) const;
  // A creature whose hit points (a signed word) are 0 or less.
  bool AcceptsCreature(int creatureId, int level, int hp) const override;

  // Every row of the kind-14000 page under the point, whatever the
  // player's kind: a worn creature item whose creature is dead is staged.
  int OnCharPageInput3(int x, int y, void* unit, int handItemId) override;
  void ClickPagesOnLeftRelease(int x, int y, BCVoUnit* player) override {
    SohwansuPanelBase::ClickPagesOnLeftRelease(x, y, player);
  }
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  // The kind-14000 page's and the main grid's descriptions.
  void DrawTooltip() override;
  void Poll() override;

  // The revival button: the request, then the waiting box it showed is
  // remembered so that its answer can close it.
  void Revive();

  // The waiting box of the last request is up: message box 0's show count
  // when it was shown.
  bool m_bWaitBoxUp = false;
  uint32_t m_uWaitBoxShow = 0;
  // The answers to 49 seen by the last Poll.
  uint32_t m_uSeenAnswers = 0;
};

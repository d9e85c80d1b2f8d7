// The quest-information panel the UI manager holds as a member.
//
// PLACEHOLDER until the quest windows land: it has no controls, and its own
// placement constants come with the window; a re-layout only repositions
// its (absent) controls.
#pragma once

#include "ui/panel.h"

inline constexpr int QUEST_INFO_PANEL_ID = -1;  // not one of the table's windows

class BCQuestInfoPanel : public BCPanel {
 public:
  BCQuestInfoPanel() : BCPanel(QUEST_INFO_PANEL_ID) {}
  // Ignores both arguments (a null table is fine).
  void Relayout(int moveOnly, const PanelDef* table) override;
  // The mouse reaches it through the UI manager's routers; until its
  // controls land each operation reports its call and takes nothing.
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int m_iRelayouts = 0;
};

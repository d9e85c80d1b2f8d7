// BCChangeGuildJobMenuPanel: the guild-rank popup menu (window 34) that the
// guild window opens on a member. Only guild masters (job 1) and job 3 see
// it; every choice asks for one job.
#pragma once

#include "ui/balloon_menu_panel.h"

inline constexpr int CHANGE_GUILD_JOB_MENU_PANEL_ID = 34;

class BCChangeGuildJobMenuPanel : public BCBalloonMenuPanel {
 public:
  BCChangeGuildJobMenuPanel() : BCBalloonMenuPanel(CHANGE_GUILD_JOB_MENU_PANEL_ID) {}
  // Nothing at all for a player without the job to give jobs.
  void OpenPopupAt(int x, int y) override;
};

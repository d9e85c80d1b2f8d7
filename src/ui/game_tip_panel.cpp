/*
 * Passes tip requests to window 71 if it exists. The answer is 1 either way, so it doesn't tell
 * whether a tip was shown.
 */
#include "ui/game_tip_panel.h"

#include "uimgr/ui.h"

namespace {
constexpr int kGameTipWindow = 71;
}

int OpenGameTipPanel(int tipId) {
  if (BCPanel* tip = g_bcUI.GetPanel(kGameTipWindow)) tip->OpenWith(tipId);
  return 1;
}

int RestartGameTipPanel() {
  if (BCPanel* tip = g_bcUI.GetPanel(kGameTipWindow)) tip->RestartTimer();
  return 1;
}

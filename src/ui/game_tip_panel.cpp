#include "ui/game_tip_panel.h"

int g_iGameTipOpenCalls = 0;
int g_iLastGameTipId = -1;

int OpenGameTipPanel(int tipId) {
  ++g_iGameTipOpenCalls;
  g_iLastGameTipId = tipId;
  return 1;
}

#include "windows/social/beginner_guild_panel.h"

int g_iBeginnerGuildOpenedMode = -1;

int OpenBeginnerGuildPanelMode0(int, int, int) {
  g_iBeginnerGuildOpenedMode = 0;
  return 1;
}

int OpenBeginnerGuildPanelMode1(int, int, int) {
  g_iBeginnerGuildOpenedMode = 1;
  return 1;
}

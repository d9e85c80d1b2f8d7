#include "ui/game_tip_panel.h"

#include "core/util/placeholder_hooks.h"

int OpenGameTipPanel(int tipId) {
  NotePlaceholderCall("OpenGameTipPanel", tipId);
  return 1;
}

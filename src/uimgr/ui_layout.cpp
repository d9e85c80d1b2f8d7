#include "uimgr/ui_layout.h"

#include "core/state/app_globals.h"
#include "uimgr/screen_layout.h"

void InitUILayout() {
  if (g_iNationCode == 3) return;
  for (int i = 0; i < STATUS_ICON_COUNT; ++i) g_ptStatusIcons[i] = LayoutPoint{g_iScreenWidth - 167 - 26 * i, 1};
}

#include "uimgr/ui.h"

void BCUI::DrawCompat() {}
void BCUI::DrawMessageMenus() {}
void BCUI::CollectTooltips() {}

#include "uimgr/ui_update.h"

#include "core/util/placeholder_hooks.h"
#include "uimgr/ui_events.h"

void BCUI::Update() { NotePlaceholderCall("BCUI::Update"); }
void BCUI::ShowHealthNotice() { NotePlaceholderCall("BCUI::ShowHealthNotice"); }

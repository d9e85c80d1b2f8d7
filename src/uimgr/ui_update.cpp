#include "uimgr/ui_update.h"

#include "uimgr/ui_events.h"

BCUIStepCalls g_bcUIStepCalls;

void BCUI::Update() { ++g_bcUIStepCalls.update; }
void BCUI::ShowHealthNotice() { ++g_bcUIStepCalls.healthNotice; }
void BCUI::ShowClosingNotice() { ++g_bcUIStepCalls.closingNotice; }

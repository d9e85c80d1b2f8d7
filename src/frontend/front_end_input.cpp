#include "frontend/front_end_input.h"

int g_bFrontEndDispatching = 0;
FrontEndInputCalls g_frontEndInputCalls;

void FrontEndOnMouseMove() { ++g_frontEndInputCalls.mouseMove; }
void FrontEndOnLButtonDown() { ++g_frontEndInputCalls.lButtonDown; }
void FrontEndOnLButtonUp() { ++g_frontEndInputCalls.lButtonUp; }
void FrontEndOnRButtonDown() { ++g_frontEndInputCalls.rButtonDown; }
void FrontEndOnRButtonUp() { ++g_frontEndInputCalls.rButtonUp; }
void OnFrontEndEnterKey() { ++g_frontEndInputCalls.enterKey; }

// The front end's share of the window's messages.
//
// PLACEHOLDER until the front end is built: the relays only count their
// calls, so the window's routing can be seen.
#pragma once

// 1 while the front end's own loop dispatches a window message.
extern int g_bFrontEndDispatching;

struct FrontEndInputCalls {
  int mouseMove = 0;
  int lButtonDown = 0;
  int lButtonUp = 0;
  int rButtonDown = 0;
  int rButtonUp = 0;
  int enterKey = 0;
};
extern FrontEndInputCalls g_frontEndInputCalls;

void FrontEndOnMouseMove();
void FrontEndOnLButtonDown();
void FrontEndOnLButtonUp();
void FrontEndOnRButtonDown();
void FrontEndOnRButtonUp();
void OnFrontEndEnterKey();

// The front end's share of the window's messages.
//
// PLACEHOLDER until the front end is built: the relays only report their
// calls (core/util/placeholder_hooks.h), so the window's routing can be
// seen.
#pragma once

// 1 while the front end's own loop dispatches a window message.
extern int g_bFrontEndDispatching;

void FrontEndOnMouseMove();
void FrontEndOnLButtonDown();
void FrontEndOnLButtonUp();
void FrontEndOnRButtonDown();
void FrontEndOnRButtonUp();
void OnFrontEndEnterKey();

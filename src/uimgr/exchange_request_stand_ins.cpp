// The seasonal exchange requests of windows 58 and 63 (message 57).
//
// PLACEHOLDER until the UI manager's card and event requests land (the
// windows' request fill and the exchange result mailbox come with them):
// each reports its call (core/util/placeholder_hooks.h) and sends nothing.
#include "core/util/placeholder_hooks.h"
#include "uimgr/ui.h"

void BCUI::RequestExchangeSanta2XMasMarble() { NotePlaceholderCall("BCUI::RequestExchangeSanta2XMasMarble"); }

void BCUI::RequestExchangeSwim2BigWaterMelon() { NotePlaceholderCall("BCUI::RequestExchangeSwim2BigWaterMelon"); }

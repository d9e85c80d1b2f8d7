// The private-shop window's close action, as the trade window's opening
// runs it.
//
// PLACEHOLDER until the private-shop window lands: it reports its call
// (core/util/placeholder_hooks.h) and closes nothing.
#pragma once

void ClosePrivateShopWindow();

/*
 * Closing only notes the call by name; no window state changes.
 */
#include "windows/trade/private_shop_window_stand_in.h"

#include "core/util/placeholder_hooks.h"

void ClosePrivateShopWindow() { NotePlaceholderCall("ClosePrivateShopWindow"); }

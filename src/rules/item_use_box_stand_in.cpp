/*
 * Passes the call's name and item id to NotePlaceholderCall; no box opens.
 */
#include "rules/item_use_box_stand_in.h"

#include "core/util/placeholder_hooks.h"

void OpenItemUseConfirmBox(int itemId) { NotePlaceholderCall("OpenItemUseConfirmBox", itemId); }

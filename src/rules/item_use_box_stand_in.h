// The item-use confirmation box, opened for an item of the hot-slot bar.
//
// PLACEHOLDER until the box lands: it reports its call and the item id
// (core/util/placeholder_hooks.h).
#pragma once

void OpenItemUseConfirmBox(int itemId);

/*
 * Adds one to a mergeable id: 49586 gives 49587, 49590 gives 0.
 */
#include "rules/magic_stone_ids.h"

#include "core/util/item_id_family.h"

int NextMagicStoneId(int itemId) { return IsMergeableMagicStoneId(itemId) ? itemId + 1 : 0; }

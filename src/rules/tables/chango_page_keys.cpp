/*
 * Grants a page by looking for its key item through HasItem on both bags.
 */
#include "rules/tables/chango_page_keys.h"

#include "rules/tables/chango_inv.h"
#include "rules/tables/inv_bag.h"

int ChangoPageUnlocked(int page, BCInvBag* bagA, BCInvBag* bagB) {
  if (page < 0 || page >= CHANGO_PAGE_COUNT || bagA == nullptr || bagB == nullptr) return 0;
  if (page < CHANGO_FREE_PAGES) return 1;
  // Page 5 reads entry 2, so it needs item 47887.
  const int key = CHANGO_PAGE_KEY_ITEMS[page - CHANGO_FREE_PAGES];
  return bagA->HasItem(key) || bagB->HasItem(key) ? 1 : 0;
}

// Which warehouse pages are open: pages 0 to 2 always, pages 3 to 8 while
// either of the player's two bags holds the page's key item.
#pragma once

class BCInvBag;

inline constexpr int CHANGO_FREE_PAGES = 3;
inline constexpr int CHANGO_PAGE_KEY_ITEMS[] = {47883, 47885, 47887, 49864, 49869, 49874};  // pages 3 .. 8

// 1 when the page is open; 0 for a page outside 0 .. 8 or a missing bag.
int ChangoPageUnlocked(int page, BCInvBag* bagA, BCInvBag* bagB);

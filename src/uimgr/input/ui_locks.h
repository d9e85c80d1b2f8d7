// The locks the UI manager's Init makes for the hand-offs from the network
// thread: the summoned-creature and window answer mailboxes, the private
// shop and the gift popups. Each is made once, before the first game-server
// connection, and stays until the manager is destroyed; null before.
#pragma once

#include <mutex>

extern std::recursive_mutex* g_csSohwansuResult;
extern std::recursive_mutex* g_csPanelResult;
extern std::recursive_mutex* g_csPrivateShop;
extern std::recursive_mutex* g_csGiftPanel;

// Makes each of the four that does not exist yet, in that order.
void CreateUILocks();
// Deletes the four in the same order and empties them.
void DeleteUILocks();

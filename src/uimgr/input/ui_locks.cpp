#include "uimgr/input/ui_locks.h"

std::recursive_mutex* g_csSohwansuResult = nullptr;
std::recursive_mutex* g_csPanelResult = nullptr;
std::recursive_mutex* g_csPrivateShop = nullptr;
std::recursive_mutex* g_csGiftPanel = nullptr;

namespace {
std::recursive_mutex** const kLocks[] = {&g_csSohwansuResult, &g_csPanelResult, &g_csPrivateShop, &g_csGiftPanel};
}

void CreateUILocks() {
  // A second pass of the login loop must not replace a lock another thread
  // may hold.
  for (std::recursive_mutex** lock : kLocks)
    if (!*lock) *lock = new std::recursive_mutex;
}

void DeleteUILocks() {
  for (std::recursive_mutex** lock : kLocks) {
    delete *lock;
    *lock = nullptr;
  }
}

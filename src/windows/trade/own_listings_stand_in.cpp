/*
 * Keeps a copy of the latest batch under a mutex, so one thread can post while another reads.
 */
#include "windows/trade/own_listings_stand_in.h"

#include <cstring>
#include <mutex>

#include "core/util/placeholder_hooks.h"

namespace {
std::mutex s_csLast;
MarketItemRecord s_aLast[OWN_LISTINGS_MAX];
// -1 means no batch has come yet and makes GetLastOwnListings return 0; an empty batch stores 0
// and returns 1.
int s_iLastCount = -1;
}  // namespace

void PostOwnListings(BCPanel*, const MarketItemRecord* rows, int count) {
  if (count < 0) count = 0;
  if (count > OWN_LISTINGS_MAX) count = OWN_LISTINGS_MAX;
  {
    std::lock_guard<std::mutex> lock(s_csLast);
    std::memset(s_aLast, 0, sizeof s_aLast);
    if (rows && count > 0) std::memcpy(s_aLast, rows, sizeof(MarketItemRecord) * size_t(count));
    s_iLastCount = count;
  }
  // Called after the lock is released.
  NotePlaceholderCall("BCMyConsignmentPanel::PostOwnListings", count);
}

int GetLastOwnListings(MarketItemRecord* outRows, int* outCount) {
  std::lock_guard<std::mutex> lock(s_csLast);
  if (outRows) std::memcpy(outRows, s_aLast, sizeof s_aLast);
  if (outCount) *outCount = s_iLastCount;
  return s_iLastCount >= 0 ? 1 : 0;
}

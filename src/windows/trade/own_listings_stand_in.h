// What the own-listings window (78) is handed from the answers to its list
// request: at most ten market records and their count.
//
// PLACEHOLDER until the own-listings window lands: it reports its call and
// the count (core/util/placeholder_hooks.h) and keeps the last batch for
// whoever asks.
#pragma once

#include "windows/trade/market_item_record.h"

class BCPanel;

inline constexpr int OWN_LISTINGS_PANEL_ID = 78;
inline constexpr int OWN_LISTINGS_MAX = 10;

void PostOwnListings(BCPanel* panel, const MarketItemRecord* rows, int count);

// The last batch handed over (any thread may hand, the test reads).
int GetLastOwnListings(MarketItemRecord* outRows, int* outCount);

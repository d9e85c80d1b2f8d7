#include "rules/item_entry_prices.h"

int64_t GetItem49593Price(int level) {
  if (level < 400) return 100000000;
  if (level < 700) return 300000000;
  if (level < 900) return 500000000;
  if (level < 1100) return 800000000;
  if (level < 1200) return 1200000000;
  return 1500000000;
}

int64_t GetItem49599Price(int rank) {
  if (rank < 3) return 500000000;
  if (rank < 5) return 1000000000;
  if (rank < 7) return 2000000000;
  if (rank <= 8) return 4000000000LL;
  return 6000000000LL;
}

int64_t GetItem49554Price(int level) { return int64_t(level) * 80000; }

int GetEntryTicketCount(int) { return 1; }

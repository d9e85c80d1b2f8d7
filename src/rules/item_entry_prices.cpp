#include "rules/item_entry_prices.h"

#include "Share/unit/unit_rule_tables.h"

// The entry prices are the unit rules' level and rank costs.
int64_t GetItem49593Price(int level) { return GetLevelCostA(level); }

int64_t GetItem49599Price(int rank) { return GetRankCost(rank); }

int64_t GetItem49554Price(int level) { return GetLevelCostB(level); }

int GetEntryTicketCount(int) { return 1; }

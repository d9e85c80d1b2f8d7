// Price, fee and level tables of the rule set shared with the server: small
// pure functions that turn a level, a count, an item id or a kind into a
// price, a fee, a band or a percentage. The edition's variant is chosen by
// g_iNationCode at every call. Amounts are game money; every value outside
// a table answers 0 unless a comment says otherwise. Apart from
// InitNationRuleTables nothing here has side effects.
#pragma once

#include <cstdint>

// Level band of the service cost rows: 0 below 400, one band per hundred
// from 400 to 1099 (1 to 7), 8 from 1100.
int GetLevelBand100(int level);
// Option-mask column: 1, 3, 7, 15 give 0 to 3; any other mask gives 4.
int GetOptionMaskColumn(int mask);

// Service costs at (band of level, column of mask); edition 4 divides each
// by 100. Alt reads the second table, which holds the first one's values.
uint32_t GetItemServiceCost(int level, int mask);
uint32_t GetItemServiceCostAlt(int level, int mask);
uint32_t GetItemServiceCost2(int level, int mask);
uint32_t GetItemServiceCost3(int level, int mask);

// count x the unit price of the kind in the edition (kinds 0 to 7 and 0 to
// 4), kept to 32 bits as the callers expect.
int32_t GetPerUnitFeeA(int count, int kind);
int32_t GetPerUnitFeeB(int count, int kind);

// 1 when the level, taken as unsigned, lies in the edition's grade band
// (bands 0 to 7; edition 3 has bands 0 to 5, band 5 open-ended).
int IsLevelInGradeBand(int level, int band);
// Group 0: the even bands; group 1: the odd bands.
int IsLevelInGradeBandGroup(int level, int group);
// Bands of a rule the client never calls: 0 100-250, 1 251-399, 2 400-799,
// 3 800-1199, 4 from 1200.
int IsLevelInBand4(int level, int band);

// The price by level: edition 3 level x its band price, edition 4 the
// level, the others level x 100.
int64_t GetLevelPriceUnit(int level);
// 0 up to level 60, 2,000 up to 999, 1,000,000 from 1000.
int64_t GetLevelServiceFee(int level);
// 30 to 100 for level steps 1 to 11.
int GetLevelRateValue(int step);

// The make-500 fees by number of steps: 5,000,000 (make-500 to 400:
// 3,000,000) for one, steps x 1,000,000,000 for more, 0 for none.
int64_t GetMake500Fee(int steps);
int64_t GetMake500To400Fee(int steps);

// Cards 48015 to 48027.
int64_t GetCardProcessFee(int cardId, int count);
// The card one step below cardId, with its unit price in *price (when
// price is not null); any id outside 48016-48024 gives 48015 at the base
// price.
int GetCardStepPrice(int cardId, int64_t* price);
// count x the unit price, doubled again for two cards or more.
int64_t GetCardSplitFee(int cardId, int count);

// 35 for each gate after the first, at most 105.
int GetSiegeWarpFee(int count);
// 0 -> 24, 1 -> 25.
int MapGroupFlag(int value);

// Writes the edition's cells of the unit stat tables (Share/unit/unit_stat_tables.h).
// It writes values rather than changing them, so calling it again leaves
// the tables as they are. Answers 1.
int InitNationRuleTables();

// The card exchange: four items handed in together give one reward item.
// The rows are compiled in, one table per edition (nations 0 and 2 share
// one; 1, 3 and 4 have their own; any other code has none). The exchange
// window asks GetNationSetReward and HasItemsForSet before it sends a
// request, so a set without a row never reaches the server.
#pragma once

class BCVoUnit;

inline constexpr int CARD_SET_SIZE = 4;
// A row: a leading 0, the four ids (0 = an empty place), -1, the reward; a
// table ends with a row whose first int is -1.
inline constexpr int CARD_ROW_INTS = 7;
using CardRow = int[CARD_ROW_INTS];

// The table of the running edition; null when it has none.
const CardRow* GetNationCardTable();
// The number of rows before the end row.
int CountCardTableRows(const CardRow* table);

// The reward of the first row whose four ids equal the set's four as a
// multiset (empty places included, order free); 0 when no row matches.
int GetNationSetReward(const int set[CARD_SET_SIZE]);
// Whether the unit's main bag holds every nonzero id of the set as often
// as the set names it. False without a unit, its persistent data, or when
// the set is empty.
bool HasItemsForSet(BCVoUnit* unit, const int set[CARD_SET_SIZE]);
// How many places of the set hold id.
int CountIdInSet(const int set[CARD_SET_SIZE], int id);
// Whether all four places are 0.
bool IsSetEmpty(const int set[CARD_SET_SIZE]);

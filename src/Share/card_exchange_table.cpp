/*
 * Turns a set of four item ids into the id of its reward, using a table of exchange rows chosen by
 * the global nation code. The tables are constant arrays closed by a row that starts with -1, and
 * every scan relies on that row to stop. A set matches a row in any order, but repeats and empty
 * places (id 0) must agree exactly. The reward lookup never looks at a bag, and the bag check
 * never looks at a table, so neither answer implies the other.
 */
#include "Share/card_exchange_table.h"

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "rules/tables/inv_bag.h"

namespace {
// Columns 1 to 4 hold the ids and column 6 the reward, the positions RowMatches and
// GetNationSetReward read. Column 0 must not be -1 in a real row, or the scans would end there.
#define CARD_ROW(a, b, c, d, reward) \
  { 0, a, b, c, d, -1, reward }
#define CARD_END \
  { -1, 0, 0, 0, 0, 0, 0 }

// The rows every table ends with: the Dal jewel and the magic-stone sets.
#define CARD_COMMON_TAIL                                                                                         \
  CARD_ROW(48046, 48046, 48046, 48046, 49556), CARD_ROW(48049, 0, 0, 0, 48049), CARD_ROW(48070, 0, 0, 0, 48070), \
      CARD_ROW(48071, 0, 0, 0, 48071), CARD_ROW(48072, 0, 0, 0, 48072), CARD_ROW(48073, 0, 0, 0, 48073),         \
      CARD_ROW(49064, 49068, 49071, 49081, 49064), CARD_ROW(49069, 49080, 49085, 49088, 49069),                  \
      CARD_ROW(49061, 49065, 49079, 49083, 49061), CARD_ROW(49060, 49073, 49078, 49082, 49060),                  \
      CARD_ROW(49067, 49072, 49074, 49091, 49067), CARD_ROW(49062, 49063, 49066, 49075, 49062),                  \
      CARD_ROW(49070, 49076, 49086, 49087, 49070), CARD_ROW(49077, 49084, 49089, 49090, 49077)

// The card rows of nations 0, 2 and 4 after the three rows 4 does not have.
#define CARD_ROWS_FROM_48024                                                                                         \
  CARD_ROW(48024, 48024, 0, 0, 49599), CARD_ROW(48023, 0, 0, 0, 49135), CARD_ROW(48022, 0, 0, 0, 49134),             \
      CARD_ROW(48021, 48021, 0, 0, 49454), CARD_ROW(48021, 0, 0, 0, 49109), CARD_ROW(48020, 48020, 0, 0, 49593),     \
      CARD_ROW(48020, 0, 0, 0, 49059), CARD_ROW(48019, 48019, 0, 0, 49099), CARD_ROW(48019, 48018, 0, 0, 49882),     \
      CARD_ROW(48019, 0, 0, 0, 49010), CARD_ROW(48018, 48018, 0, 0, 48089), CARD_ROW(48018, 48017, 0, 0, 49162),     \
      CARD_ROW(48018, 0, 0, 0, 49136), CARD_ROW(48017, 48017, 0, 0, 48088), CARD_ROW(48017, 48017, 48017, 0, 49017), \
      CARD_ROW(48017, 0, 0, 0, 49003), CARD_ROW(48016, 48017, 0, 0, 49265),                                          \
      CARD_ROW(48016, 48016, 48016, 48016, 49149), CARD_ROW(48016, 48016, 48016, 0, 49150),                          \
      CARD_ROW(48016, 48016, 0, 0, 49009), CARD_ROW(48016, 0, 0, 0, 49058), CARD_ROW(48015, 48015, 48015, 0, 49110), \
      CARD_ROW(48015, 48015, 0, 0, 49057), CARD_ROW(48015, 0, 0, 0, 48091)

// Serves nation codes 0 and 2, so a change here reaches both.
constexpr CardRow kCardTableNation0[] = {
    CARD_ROW(48027, 0, 0, 0, 48357),
    CARD_ROW(48026, 48026, 0, 0, 48356),
    CARD_ROW(48025, 48025, 48025, 0, 48355),
    CARD_ROWS_FROM_48024,
    CARD_COMMON_TAIL,
    CARD_END,
};

// Without the three leading rows, a lone 48027 gives 0 here, where nation 0 gets 48357.
constexpr CardRow kCardTableNation4[] = {CARD_ROWS_FROM_48024, CARD_COMMON_TAIL, CARD_END};

// A shorter list with gaps: three or four of 48016 have a row but two do not, so that pair gives 0
// here and 49009 for nation 0.
constexpr CardRow kCardTableNation1[] = {
    CARD_ROW(48023, 0, 0, 0, 49135),
    CARD_ROW(48022, 0, 0, 0, 49134),
    CARD_ROW(48019, 48019, 0, 0, 49099),
    CARD_ROW(48018, 48018, 0, 0, 48089),
    CARD_ROW(48018, 0, 0, 0, 49136),
    CARD_ROW(48017, 0, 0, 0, 49003),
    CARD_ROW(48016, 48017, 0, 0, 49265),
    CARD_ROW(48016, 48016, 48016, 48016, 49149),
    CARD_ROW(48016, 48016, 48016, 0, 49150),
    CARD_ROW(48016, 0, 0, 0, 49058),
    CARD_ROW(48015, 48015, 48015, 0, 49110),
    CARD_ROW(48015, 48015, 0, 0, 49057),
    CARD_ROW(48015, 0, 0, 0, 48091),
    CARD_COMMON_TAIL,
    CARD_END,
};

// The same set can pay differently here: three of 48017 give 49003, against 49017 for nation 0.
constexpr CardRow kCardTableNation3[] = {
    CARD_ROW(48023, 0, 0, 0, 49135),
    CARD_ROW(48022, 0, 0, 0, 49134),
    CARD_ROW(48021, 48021, 0, 0, 49454),
    CARD_ROW(48021, 0, 0, 0, 49059),
    CARD_ROW(48020, 0, 0, 0, 49099),
    CARD_ROW(48019, 48019, 0, 0, 49104),
    CARD_ROW(48019, 0, 0, 0, 49103),
    CARD_ROW(48018, 48018, 0, 0, 48089),
    CARD_ROW(48018, 48017, 0, 0, 48029),
    CARD_ROW(48018, 0, 0, 0, 49136),
    CARD_ROW(48017, 48017, 0, 0, 48033),
    CARD_ROW(48017, 48017, 48017, 0, 49003),
    CARD_ROW(48017, 0, 0, 0, 49162),
    CARD_ROW(48016, 48017, 0, 0, 49265),
    CARD_ROW(48016, 48016, 48016, 48016, 49149),
    CARD_ROW(48016, 48016, 48016, 0, 48031),
    CARD_ROW(48016, 48016, 0, 0, 49150),
    CARD_ROW(48016, 0, 0, 0, 49058),
    CARD_ROW(48015, 48015, 48015, 0, 49110),
    CARD_ROW(48015, 48015, 0, 0, 49057),
    CARD_ROW(48015, 0, 0, 0, 48091),
    CARD_COMMON_TAIL,
    CARD_END,
};

#undef CARD_ROWS_FROM_48024
#undef CARD_COMMON_TAIL
#undef CARD_END
#undef CARD_ROW

// Whether the row's four ids each find a free given place of the same id.
bool RowMatches(const int* row, const int set[CARD_SET_SIZE]) {
  // Each given place may serve one row id only. Without this, the set 48018, 48017, 0, 0 would
  // match the row 48018, 48018, 0, 0, as its single 48018 would be found twice.
  bool used[CARD_SET_SIZE] = {};
  for (int i = 1; i <= CARD_SET_SIZE; ++i) {
    int place = 0;
    while (place < CARD_SET_SIZE && (used[place] || set[place] != row[i])) ++place;
    if (place == CARD_SET_SIZE) return false;
    used[place] = true;
  }
  // Four ids have taken four different places, so the set holds nothing beyond the row. The set 0,
  // 48017, 0, 48018 matches the row 48018, 48017, 0, 0 through places 3, 1, 0 and 2.
  return true;
}
}  // namespace

// The nation code is read on each call, so the answer follows a change of it. The table is static
// and must not be freed; a code outside 0 to 4 gives null.
const CardRow* GetNationCardTable() {
  switch (g_iNationCode) {
    case 0:
    case 2: return kCardTableNation0;
    case 1: return kCardTableNation1;
    case 3: return kCardTableNation3;
    case 4: return kCardTableNation4;
    default: return nullptr;
  }
}

// The closing row is not counted, and a null table counts as 0.
int CountCardTableRows(const CardRow* table) {
  int n = 0;
  if (table)
    while (table[n][0] != -1) ++n;
  return n;
}

// Returns 0 when the nation has no table, the set is null or no row matches. An empty set also
// gives 0, since every row has at least one id that is not 0.
int GetNationSetReward(const int set[CARD_SET_SIZE]) {
  const CardRow* table = GetNationCardTable();
  if (table == nullptr || set == nullptr) return 0;
  for (int r = 0; table[r][0] != -1; ++r)
    if (RowMatches(table[r], set)) return table[r][6];
  return 0;
}

bool HasItemsForSet(BCVoUnit* unit, const int set[CARD_SET_SIZE]) {
  // An empty set is refused here; the loop below would skip all four places and return true.
  if (unit == nullptr || set == nullptr || IsSetEmpty(set)) return false;
  BCInvBag* bag = unit->GetInvBag();
  if (bag == nullptr) return false;
  for (int i = 0; i < CARD_SET_SIZE; ++i) {
    if (set[i] == 0) continue;
    // The bag must cover all copies of an id together: with 48016 in three places, a bag holding
    // two fails. Testing each place alone for one copy would let it pass.
    if (CountIdInSet(set, set[i]) > bag->CountItem(set[i])) return false;
  }
  return true;
}

// The set must not be null; HasItemsForSet tests that before calling. An id of 0 counts the empty
// places, which is how IsSetEmpty uses it.
int CountIdInSet(const int set[CARD_SET_SIZE], int id) {
  int n = 0;
  for (int i = 0; i < CARD_SET_SIZE; ++i)
    if (set[i] == id) ++n;
  return n;
}

bool IsSetEmpty(const int set[CARD_SET_SIZE]) { return CountIdInSet(set, 0) == CARD_SET_SIZE; }

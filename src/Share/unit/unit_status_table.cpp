/*
 * Lists, for each of five status words, which bits carry a value and where the counter behind each
 * bit is kept. GetStatusTable hands out a word's list, FindStatusRow picks one row from it by bit,
 * and GetStatusCounter turns a row into a pointer into a given unit. The lists are constant and
 * walked front to back, so the position of a row is data too. Compile-time counts tie the rows to
 * the sizes of the counter arrays.
 */
#include "Share/unit/unit_status_table.h"

#include "Share/unit/vo_unit.h"
#include "rules/tables/unit_pd.h"

namespace {

constexpr uint8_t U = STATUS_HOME_UNIT;
constexpr uint8_t X = STATUS_HOME_INDEXED;
constexpr uint8_t U2 = STATUS_HOME_UNIT2;
constexpr uint8_t P = STATUS_HOME_PD;
constexpr uint8_t V16 = STATUS_VALUE_U16;
constexpr uint8_t V32 = STATUS_VALUE_U32;
constexpr uint8_t TP = STATUS_VALUE_TIME_PARAM;
// Persistent counters the server sends, and the lookup answers, only for a
// unit that keeps them.
constexpr uint8_t PD_ONLY = STATUS_ROW_SENT_WITH_PD | STATUS_ROW_LOOKUP_WITH_PD;

// A row reads bit, home, index, value form, flags: {0x400000, U, 2, V16, 0} keeps its counter in
// m_dwEffectTime[2] and travels as 16 bits. That row stands third, and 0x200000 follows 0x1000000,
// so sorting by bit would change the walk order.
constexpr StatusRow kWord1[] = {
    {0x1, U, 0, V16, 0},
    {0x2, U, 1, V16, 0},
    {0x400000, U, 2, V16, 0},
    {0x8, U, 3, V16, 0},
    {0x10, U, 4, V16, 0},
    {0x20, U, 5, V16, 0},
    {0x40, U, 6, V16, 0},
    {0x80, U, 7, V16, 0},
    {0x100, U, 8, V16, 0},
    {0x200, U, 9, V16, 0},
    {0x400, U, 10, V16, 0},
    {0x800, U, 11, V16, 0},
    {0x1000, U, 12, V16, 0},
    {0x2000, U, 13, V16, 0},
    {0x4000, U, 14, V16, 0},
    {0x8000, U, 15, V16, 0},
    {0x10000, U, 16, V16, 0},
    {0x20000, U, 17, V16, 0},
    {0x40000, U, 18, V16, 0},
    {0x80000, U, 19, V16, 0},
    {0x100000, U, 20, V16, 0},
    {0x800000, U, 21, V16, 0},
    {0x1000000, U, 22, V16, 0},
    {0x200000, U, 23, V16, 0},
    {0x2000000, U, 24, V16, 0},
    {0x4000000, U, 25, V16, 0},
    {0x8000000, U, 26, V16, 0},
    {0x10000000, P, 0, V16, PD_ONLY},
    {0x20000000, P, 1, V16, PD_ONLY},
};

// This word draws on all four counter homes. Bit 0x20000 has none, so GetStatusCounter answers
// null for it, and 0x400 comes after 0x20000000 by list order.
constexpr StatusRow kWord2[] = {
    {0x1, U, 30, V16, 0},
    {0x2, U, 31, V16, 0},
    {0x4, U, 32, V16, 0},
    {0x8, X, 27, V16, 0},
    {0x10, U, 33, V16, 0},
    {0x20, U2, 0, V16, 0},
    {0x40, U2, 1, V16, 0},
    {0x80, P, 2, V16, PD_ONLY},
    {0x100, P, 3, V16, PD_ONLY},
    // Sent to every unit, but looked up only on one with persistent data.
    {0x200, X, 3, V32, STATUS_ROW_LOOKUP_WITH_PD},
    {0x800, U, 27, V32, 0},
    {0x1000, U, 28, V32, 0},
    {0x2000, U, 29, V32, 0},
    {0x4000, X, 29, V32, 0},
    {0x8000, X, 6, V16, 0},
    {0x10000, X, 7, V16, 0},
    {0x20000, STATUS_HOME_NONE, 0, STATUS_VALUE_FISHING, 0},
    {0x40000, X, 17, TP, 0},
    {0x80000, X, 23, TP, 0},
    {0x100000, P, 5, TP, 0},
    {0x200000, P, 6, TP, 0},
    {0x400000, P, 7, TP, 0},
    {0x800000, P, 8, TP, 0},
    {0x1000000, P, 9, TP, 0},
    {0x2000000, P, 10, TP, 0},
    {0x4000000, P, 11, TP, 0},
    {0x8000000, X, 30, V32, 0},
    {0x10000000, X, 8, V32, 0},
    {0x20000000, X, 19, V32, 0},
    {0x400, P, 4, V16, 0},
    {0x40000000, P, 12, V16, 0},
    {0x80000000, P, 13, V16, 0},
};

// The rows kept in the persistent data carry no flags, so neither the block nor the lookup passes
// them by on a unit without that data; their counter pointer is null there and has to be tested.
constexpr StatusRow kWord3[] = {
    {0x1, X, 26, V16, 0},        {0x2, P, 14, V16, 0},        {0x4, X, 28, V16, 0},        {0x8000, P, 15, V16, 0},
    {0x10000, P, 16, V16, 0},    {0x20000, P, 17, V16, 0},    {0x40000, P, 18, V16, 0},    {0x80000, P, 19, V16, 0},
    {0x100000, P, 20, V16, 0},   {0x200000, P, 21, V16, 0},   {0x400000, P, 22, V16, 0},   {0x800000, P, 23, V16, 0},
    {0x1000000, P, 24, V16, 0},  {0x2000000, P, 25, V16, 0},  {0x4000000, P, 26, V16, 0},  {0x8000000, P, 27, V16, 0},
    {0x10000000, P, 28, V16, 0}, {0x20000000, P, 29, V16, 0}, {0x40000000, P, 30, V16, 0}, {0x80000000, P, 31, V16, 0},
};

// The two split forms pack the counter into the low half of 32 bits: a counter of 5 beside a
// second value of 2 travels as 0x00020005.
constexpr StatusRow kWord4[] = {
    {0x1, X, 2, V16, 0},
    {0x2, X, 18, V16, 0},
    {0x8, X, 0, V16, 0},
    {0x10, X, 1, V16, 0},
    {0x20, X, 4, V16, 0},
    {0x40, X, 5, V16, 0},
    {0x80, X, 9, STATUS_VALUE_SPLIT_PD, 0},
    {0x100, X, 10, STATUS_VALUE_SPLIT_UNIT, 0},
    {0x200, X, 11, V16, 0},
    {0x400, X, 12, V16, 0},
    {0x800, X, 13, V16, 0},
    {0x1000, X, 14, V16, 0},
    {0x2000, X, 15, V16, 0},
    {0x4000, X, 16, V16, 0},
    {0x8000, X, 20, V16, 0},
    {0x10000, X, 21, V16, 0},
    {0x20000, X, 22, V16, 0},
    {0x100000, X, 24, V16, 0},
    {0x200000, X, 25, V16, 0},
    // Looked up on any unit (0 without persistent data), sent only to one
    // that has it.
    {0x800000, P, 32, V16, STATUS_ROW_SENT_WITH_PD},
    {0x1000000, P, 33, V16, STATUS_ROW_SENT_WITH_PD},
};

constexpr StatusRow kWord5[] = {
    {0x2, X, 31, V16, 0},  {0x4, X, 32, V16, 0},  {0x8, X, 33, V16, 0},   {0x10, X, 34, V16, 0},
    {0x20, X, 35, V16, 0}, {0x40, X, 36, V16, 0}, {0x400, X, 37, V16, 0},
};

// N is deduced from the array itself, so a row added to a list is counted without a second edit.
template <int N>
constexpr StatusTable Table(const StatusRow (&rows)[N]) {
  return StatusTable{rows, N};
}

// Every counter of the unit's arrays and of the persistent data belongs to
// exactly one row.
template <int N>
constexpr int CountHome(const StatusRow (&rows)[N], uint8_t home) {
  int n = 0;
  for (const StatusRow& row : rows) n += row.home == home;
  return n;
}
// Word 1 gives 27 rows and word 2 gives 7, together 34. Only the number of rows is compared, so a
// new row also needs an index no other row of its home uses.
static_assert(CountHome(kWord1, U) + CountHome(kWord2, U) == 34, "m_dwEffectTime has 34 counters");
// 10 rows of word 2, 2 of word 3, 19 of word 4 and 7 of word 5 make 38.
static_assert(CountHome(kWord2, X) + CountHome(kWord3, X) + CountHome(kWord4, X) + CountHome(kWord5, X) == 38,
              "m_dwIndexedEffectTime has 38 counters");
static_assert(CountHome(kWord1, P) + CountHome(kWord2, P) + CountHome(kWord3, P) + CountHome(kWord4, P) ==
                  UNIT_PD_STATUS_COUNTERS,
              "every persistent counter has a row");

}  // namespace

StatusTable GetStatusTable(int word) {
  switch (word) {
    case 1: return Table(kWord1);
    case 2: return Table(kWord2);
    case 3: return Table(kWord3);
    case 4: return Table(kWord4);
    case 5: return Table(kWord5);
    // With a count of 0 a loop over the rows takes no step, which is why FindStatusRow needs no
    // check of its own on the word.
    default: return StatusTable{nullptr, 0};
  }
}

// The pointer leads into the unit or its persistent data, so writing through it changes the
// counter, and it must not outlive either. The index is not checked; pass a row from these tables.
uint32_t* GetStatusCounter(BCVoUnit* unit, const StatusRow& row) {
  switch (row.home) {
    case STATUS_HOME_UNIT: return &unit->m_dwEffectTime[row.index];
    case STATUS_HOME_INDEXED: return &unit->m_dwIndexedEffectTime[row.index];
    case STATUS_HOME_UNIT2: return &unit->m_dwEffectTime2[row.index];
    case STATUS_HOME_PD: return unit->m_unitPD ? &unit->m_unitPD->m_adwStatusCounters[row.index] : nullptr;
    default: return nullptr;
  }
}

// The comparison is for equality, so a mask of two bits such as 0x3 finds no row even though 0x1
// and 0x2 each have one.
const StatusRow* FindStatusRow(int word, uint32_t bit) {
  const StatusTable table = GetStatusTable(word);
  for (int i = 0; i < table.count; ++i)
    if (table.rows[i].bit == bit) return &table.rows[i];
  return nullptr;
}

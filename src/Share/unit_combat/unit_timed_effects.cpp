// The timed-effect table, its thunks, the one countdown that runs every
// row and the duration tables.
#include "Share/unit_combat/unit_timed_effects.h"

#include <array>
#include <utility>

#include "Share/price_fee_tables.h"
#include "Share/unit/unit_status_table.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "objects/unit_area_list.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"

namespace {

// Runs timed status effects from one table: a row names a status word and bit, what its end
// undoes, and how summoned creatures take part. A delayed-call entry reaches its row through a
// thunk that carries the row index as a template argument, and the thunk calls TickTimedEffect on
// the entry's unit. That method lowers the counter found through the status table and answers 1,
// or undoes the effect, clears the bit and answers 0. State is shared between steps through the
// unit's status words, changed flags and counters, so clearing a bit or zeroing a counter
// elsewhere makes the next step end the effect. The functions at the end turn skill levels into
// step counts.
constexpr uint8_t S = TE_SHARED;
constexpr uint8_t N = TE_NO_STATE_TEST;

// Word 1 bits 0x40000, 0x80000 and 0x100000 (the area bullets) count down
// in routines of their own beside the attack code.
constexpr TimedEffectRow kRows[] = {
    // Word 1.
    {1, 0x1u, TE_UNDO_DEFENCE, 0, nullptr},
    {1, 0x2u, TE_UNDO_ATTACK, 0, nullptr},
    {1, 0x8u, TE_UNDO_ATTACK_DOWN, 0, nullptr},
    {1, 0x10u, TE_UNDO_CREATURE_DEF, 0, nullptr},
    {1, 0x20u, TE_UNDO_SLOW, 0, nullptr},
    {1, 0x40u, TE_UNDO_HASTE, 0, nullptr},
    {1, 0x40u, TE_UNDO_HASTE_SHARED, S, nullptr},
    {1, 0x80u, TE_UNDO_NONE, 0, nullptr},
    {1, 0x100u, TE_UNDO_VALUE1, 0, nullptr},
    {1, 0x800u, TE_UNDO_VALUE2, 0, nullptr},
    {1, 0x1000u, TE_UNDO_NONE, TE_HP_LOSS, nullptr},
    {1, 0x2000u, TE_UNDO_RECALC, 0, nullptr},
    {1, 0x4000u, TE_UNDO_VALUE0, 0, nullptr},
    {1, 0x8000u, TE_UNDO_RECALC, 0, nullptr},
    {1, 0x10000u, TE_UNDO_LIST_A, 0, nullptr},
    {1, 0x20000u, TE_UNDO_LIST_B, 0, nullptr},
    {1, 0x40000u, TE_UNDO_NONE, TE_OWN_ROUTINE, &BCVoUnit::TickAreaBullets1},
    {1, 0x80000u, TE_UNDO_NONE, TE_OWN_ROUTINE, &BCVoUnit::TickAreaBullets2},
    {1, 0x100000u, TE_UNDO_NONE, TE_OWN_ROUTINE, &BCVoUnit::TickAreaBullets3},
    {1, 0x200000u, TE_UNDO_VALUE3, 0, nullptr},
    {1, 0x800000u, TE_UNDO_DEFENCE, S, nullptr},
    {1, 0x1000000u, TE_UNDO_ATTACK, S, nullptr},
    {1, 0x2000000u, TE_UNDO_DEFENCE, 0, nullptr},
    {1, 0x4000000u, TE_UNDO_DEFENCE_OR_V6, 0, nullptr},
    {1, 0x8000000u, TE_UNDO_RECALC_ALL, S, nullptr},
    {1, 0x10000000u, TE_UNDO_LIST_A, TE_HOLD_WITHOUT_PD, nullptr},
    {1, 0x20000000u, TE_UNDO_LIST_B, TE_HOLD_WITHOUT_PD, nullptr},
    // Word 2.
    {2, 0x1u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x2u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x4u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x10u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x20u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x40u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x400u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x800u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x1000u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x2000u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x8000u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x10000u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x40000u, TE_UNDO_PARAMS2, 0, nullptr},
    {2, 0x80000u, TE_UNDO_PARAMS2, 0, nullptr},
    {2, 0x100000u, TE_UNDO_PARAMS2, 0, nullptr},
    {2, 0x200000u, TE_UNDO_PARAMS2, 0, nullptr},
    {2, 0x400000u, TE_UNDO_PARAMS2, 0, nullptr},
    {2, 0x800000u, TE_UNDO_PARAMS2, 0, nullptr},
    {2, 0x1000000u, TE_UNDO_PARAMS2, 0, nullptr},
    {2, 0x2000000u, TE_UNDO_PARAMS2, 0, nullptr},
    {2, 0x4000000u, TE_UNDO_PARAMS2, 0, nullptr},
    {2, 0x40000000u, TE_UNDO_NONE, 0, nullptr},
    {2, 0x80000000u, TE_UNDO_NONE, 0, nullptr},
    // Word 3.
    {3, 0x2u, TE_UNDO_NONE, 0, nullptr},
    {3, 0x10000u, TE_UNDO_NONE, 0, nullptr},
    {3, 0x20000u, TE_UNDO_NONE, 0, nullptr},
    {3, 0x40000u, TE_UNDO_NONE, 0, nullptr},
    {3, 0x80000u, TE_UNDO_RECALC_DIRTY3, N, nullptr},
    {3, 0x100000u, TE_UNDO_DIRTY3, N, nullptr},
    {3, 0x200000u, TE_UNDO_DIRTY3, N, nullptr},
    {3, 0x400000u, TE_UNDO_DIRTY3, N, nullptr},
    {3, 0x800000u, TE_UNDO_SPEED300, S | N, nullptr},
    {3, 0x1000000u, TE_UNDO_DIRTY3_1400, N, nullptr},
    {3, 0x2000000u, TE_UNDO_DIRTY3, N, nullptr},
    {3, 0x4000000u, TE_UNDO_DIRTY3, N, nullptr},
    {3, 0x8000000u, TE_UNDO_DIRTY3, N, nullptr},
    {3, 0x10000000u, TE_UNDO_DIRTY3, N, nullptr},
    {3, 0x20000000u, TE_UNDO_DIRTY3, N, nullptr},
    {3, 0x40000000u, TE_UNDO_DIRTY3, N, nullptr},
    {3, 0x80000000u, TE_UNDO_DIRTY3, N, nullptr},
};
// Taken from the array itself, so a new row also gets its thunk and enters the searches without
// another edit.
constexpr int kRowCount = int(sizeof kRows / sizeof kRows[0]);

// One thunk per row, made from one template.
template <int Row>
int TimedEffectThunk(BCDelayedCall* entry) {
  // The entry holds a handle rather than a pointer, so the unit is looked up at each call; a null
  // result answers 0, which tells the list that the countdown is over.
  BCVoUnit* unit = entry ? entry->m_unit.GetUnit() : nullptr;
  if (unit == nullptr) return 0;
  return unit->TickTimedEffect(entry, Row) != 0 ? 1 : 0;
}

// The callback receives only the entry, so the row number has to be built into the function.
// Expanding 0 to kRowCount - 1 in order puts the thunk of row i at index i, which
// GetTimedEffectThunk and FindTimedEffectThunkRow rely on.
template <int... Rows>
constexpr std::array<DelayedCallFn, sizeof...(Rows)> MakeThunks(std::integer_sequence<int, Rows...>) {
  return {&TimedEffectThunk<Rows>...};
}
constexpr std::array<DelayedCallFn, kRowCount> kThunks = MakeThunks(std::make_integer_sequence<int, kRowCount>{});

// Words outside 1 to 5 give null. TickTimedEffect tests this once for the owner and may then
// dereference the result for creatures, because the same word number is used for both.
uint32_t* StatusWord(BCVoUnit* unit, int word) {
  switch (word) {
    case 1: return &unit->m_dwStatus1;
    case 2: return &unit->m_dwStatus2;
    case 3: return &unit->m_dwStatus3;
    case 4: return &unit->m_dwStatus4;
    case 5: return &unit->m_dwStatus5;
    default: return nullptr;
  }
}
// Must cover the same word numbers as StatusWord, since a bit change and its changed flag are
// written as a pair.
int32_t* StatusChanged(BCVoUnit* unit, int word) {
  switch (word) {
    case 1: return &unit->m_bStatusChanged1;
    case 2: return &unit->m_bStatusChanged2;
    case 3: return &unit->m_bStatusChanged3;
    case 4: return &unit->m_bStatusChanged4;
    case 5: return &unit->m_bStatusChanged5;
    default: return nullptr;
  }
}
// The counter is looked up by word and bit alone, so the two rows of word 1 bit 0x40 count on the
// same one. Null means that the status table has no such row or that the unit has no storage for
// the counter.
uint32_t* Counter(BCVoUnit* unit, const TimedEffectRow& row) {
  const StatusRow* status = FindStatusRow(row.word, row.bit);
  return status ? GetStatusCounter(unit, *status) : nullptr;
}

void RecalcStats(BCVoUnit* unit) {
  unit->RecalcMaxHP();
  unit->RecalcMaxMP();
}

// The speed a hastened creature is lifted by: the reference definition's
// speed (unit 14176, or the companion's) less its own, in hundredths.
int HasteDifference(BCVoUnit* owner, BCVoUnit* creature) {
  // The companion's definition comes first; the fixed unit is used when there is no companion or
  // it yields no definition.
  BCVoUnitDef* reference = nullptr;
  if (owner->HasCompanion())
    if (BCVoUnit* companion = owner->GetCompanionUnit()) reference = companion->GetUnitDef();
  if (reference == nullptr) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(14176u);
    reference = def ? def->AsUnitDef() : nullptr;
  }
  const int own = creature->GetUnitDef() ? creature->GetUnitDef()->m_iSpeed : 0;
  // With neither definition the reference is 495, so a creature of speed 300 gets 195. A creature
  // faster than the reference gets a negative amount.
  return (reference ? reference->m_iSpeed : 495) - own;
}

// The two speed effects lift a creature only while it is in the world; what
// was given is kept so that the end takes back exactly that (a creature out
// of the world at the start would otherwise end below its own speed).
void GiveSharedSpeed(BCVoUnit* creature, int which, int amount) {
  // Leaving before both additions keeps the speed and the remembered amount in step: a creature
  // that got nothing has 0 to give back.
  if (!creature->m_bInWorld) return;
  creature->m_iMoveSpeedMod += amount;
  creature->m_aiSharedSpeedGiven[which] += amount;
}
void TakeBackSharedSpeed(BCVoUnit* creature, int which) {
  creature->m_iMoveSpeedMod -= creature->m_aiSharedSpeedGiven[which];
  // Zeroed so that a second end subtracts nothing.
  creature->m_aiSharedSpeedGiven[which] = 0;
  creature->m_dwDirty1 |= 0x80000000u;
}

// A summoned creature takes the bit: the table's change for creatures.
void ShareStart(BCVoUnit* owner, BCVoUnit* creature, const TimedEffectRow& row) {
  // Only three kinds change a creature's values. The other shared rows, such as the defence and
  // attack ones, give it just the bit and the counter.
  switch (row.undo) {
    case TE_UNDO_HASTE_SHARED: GiveSharedSpeed(creature, 0, HasteDifference(owner, creature)); break;
    case TE_UNDO_SPEED300: GiveSharedSpeed(creature, 1, 300); break;
    case TE_UNDO_RECALC_ALL: RecalcStats(creature); break;
    default: break;
  }
}

// The effect ends on a summoned creature.
void ShareEnd(BCVoUnit*, BCVoUnit* creature, const TimedEffectRow& row) {
  // Has to mirror ShareStart, slot for slot: 0 for the haste difference, 1 for the fixed 300.
  switch (row.undo) {
    case TE_UNDO_HASTE_SHARED: TakeBackSharedSpeed(creature, 0); break;
    case TE_UNDO_SPEED300: TakeBackSharedSpeed(creature, 1); break;
    case TE_UNDO_RECALC_ALL: RecalcStats(creature); break;
    default: break;
  }
}

// A bonus of 30 with an amount of 50 ends at 0, not -20.
void LowerNotBelowZero(int32_t& value, int amount) {
  value -= amount;
  if (value < 0) value = 0;
}

// The effect ends on the unit itself.
void UndoOwn(BCVoUnit* unit, const TimedEffectRow& row, int amount) {
  // The sign follows the effect: a bonus is subtracted, a reduction is added back. The amount must
  // therefore be the one applied at the start.
  switch (row.undo) {
    case TE_UNDO_DEFENCE: LowerNotBelowZero(unit->m_iDefenceBonus, amount); break;
    case TE_UNDO_DEFENCE_OR_V6:
      if (g_iNationCode == 4)
        LowerNotBelowZero(unit->m_iDefenceBonus, amount);
      else
        unit->m_iEffectValue6 = 0;
      break;
    case TE_UNDO_ATTACK: unit->m_iAttackBonus -= amount; break;
    case TE_UNDO_ATTACK_DOWN: unit->m_iAttackBonus += amount; break;
    case TE_UNDO_CREATURE_DEF: unit->m_iCreatureDefence += amount; break;
    case TE_UNDO_SLOW:
      unit->m_iMoveSpeedMod += amount;
      unit->m_dwDirty1 |= 0x80000000u;
      break;
    case TE_UNDO_HASTE:
      unit->m_iMoveSpeedMod -= amount;
      unit->m_dwDirty1 |= 0x80000000u;
      break;
    case TE_UNDO_VALUE1: unit->m_iEffectValue1 = 0; break;
    case TE_UNDO_VALUE2: unit->m_iEffectValue2 = 0; break;
    case TE_UNDO_VALUE3: unit->m_iEffectValue3 = 0; break;
    case TE_UNDO_VALUE0: unit->m_iEffectValue0 -= amount; break;
    // The shrinking's end leaves the HP as it is: the formula it once had
    // added the first amount times 4294967295.
    case TE_UNDO_RECALC:
    case TE_UNDO_RECALC_ALL: RecalcStats(unit); break;
    case TE_UNDO_LIST_A: g_areaEffectListA.RemoveAreaEffectUnit(unit); break;
    case TE_UNDO_LIST_B: g_areaEffectListB.RemoveAreaEffectUnit(unit); break;
    // Both parameters belong to this row's bit, so the other effects of word 2 keep theirs.
    case TE_UNDO_PARAMS2:
      unit->SetPDStatus2Param(row.bit, 0, 0);
      unit->SetPDStatus2Param(row.bit, 1, 0);
      break;
    case TE_UNDO_RECALC_DIRTY3:
      RecalcStats(unit);
      unit->m_dwDirty3 |= 0x1000u;
      break;
    case TE_UNDO_DIRTY3: unit->m_dwDirty3 |= 0x1000u; break;
    case TE_UNDO_DIRTY3_1400: unit->m_dwDirty3 |= 0x1400u; break;
    case TE_UNDO_SPEED300:
      unit->m_dwDirty1 |= 0x80000000u;
      // The owner loses a fixed 300 whatever the entry's amount is; creatures give back their
      // remembered amount in ShareEnd instead.
      unit->m_iMoveSpeedMod -= 300;
      unit->m_dwDirty3 |= 0x1000u;
      break;
    default: break;  // TE_UNDO_NONE; the shared haste changes only its bit here
  }
}

}  // namespace

const TimedEffectRow* GetTimedEffectRows() { return kRows; }
int GetTimedEffectRowCount() { return kRowCount; }

// The first match wins, so word 1 bit 0x40 finds the plain haste row, which stands before the
// shared one. Swapping the two would change the answer.
int FindTimedEffectRow(int word, uint32_t bit) {
  for (int i = 0; i < kRowCount; ++i)
    if (kRows[i].word == word && kRows[i].bit == bit) return i;
  return -1;
}

DelayedCallFn GetTimedEffectThunk(int row) { return row >= 0 && row < kRowCount ? kThunks[size_t(row)] : nullptr; }

// A null callback matches no thunk and gives -1.
int FindTimedEffectThunkRow(DelayedCallFn fn) {
  for (int i = 0; i < kRowCount; ++i)
    if (kThunks[size_t(i)] == fn) return i;
  return -1;
}

// One countdown step. A counter of 3 answers 1 on three calls, going to 2, 1 and 0; the fourth
// call finds 0, undoes the effect and answers 0.
int BCVoUnit::TickTimedEffect(BCDelayedCall* entry, int rowIndex) {
  if (entry == nullptr || rowIndex < 0 || rowIndex >= kRowCount) return 0;
  const TimedEffectRow& row = kRows[rowIndex];
  // Such a row skips everything below, so its routine has to do its own counting and bit clearing.
  if ((row.flags & TE_OWN_ROUTINE) && row.routine) return (this->*row.routine)(entry);
  uint32_t* word = StatusWord(this, row.word);
  int32_t* changed = StatusChanged(this, row.word);
  if (word == nullptr || changed == nullptr) return 0;
  uint32_t* counter = Counter(this, row);
  // Comes before the end branch, which would otherwise treat the missing counter as an expired
  // effect, clear the bit and take the unit off its area list.
  if (counter == nullptr && (row.flags & TE_HOLD_WITHOUT_PD)) return 0;
  const int amount = entry->m_iWord0;
  // The counter, the bit and the unit's state must all agree. A unit in VO_STATE_GONE ends its
  // effect early with steps still left, unless the row has TE_NO_STATE_TEST.
  const bool holds = counter != nullptr && *counter != 0 && (*word & row.bit) != 0 &&
                     ((row.flags & TE_NO_STATE_TEST) || m_byState != VO_STATE_GONE);

  // Handled apart because a running step does work here, and the end clears only the bit, with
  // nothing to undo.
  if (row.flags & TE_HP_LOSS) {
    if (!holds) {
      *word &= ~row.bit;
      *changed = 1;
      return 0;
    }
    // With an amount of 50, HP 120 becomes 70, while HP 50 or 20 becomes 1, so this loss never
    // kills.
    SetHP(m_i64HP <= int64_t(amount) ? 1 : m_i64HP - amount, 1);
    --*counter;
    return 1;
  }

  if (holds) {
    --*counter;
    if (row.flags & TE_SHARED) {
      // Repeated at each running step, so a creature summoned midway picks up the effect at the
      // next one.
      for (const BCObjHandle& handle : m_hSohwanSlave) {
        BCVoUnit* creature = handle.GetUnit();
        if (creature == nullptr) continue;
        uint32_t* theirs = StatusWord(creature, row.word);
        // The bit marks a creature that already had its start; without this test the speed would
        // be added again at each step.
        if ((*theirs & row.bit) == 0) {
          *theirs |= row.bit;
          *StatusChanged(creature, row.word) = 1;
          ShareStart(this, creature, row);
        }
        // Copied rather than lowered separately, so a late creature shows the owner's remaining
        // count.
        if (uint32_t* c = Counter(creature, row)) *c = *counter;
      }
    }
    return 1;
  }

  UndoOwn(this, row, amount);
  *word &= ~row.bit;
  *changed = 1;
  if (row.flags & TE_SHARED) {
    // Goes over the creatures present now, including one that never took the bit; its remembered
    // speed is 0, so ShareEnd takes nothing from it.
    for (const BCObjHandle& handle : m_hSohwanSlave) {
      BCVoUnit* creature = handle.GetUnit();
      if (creature == nullptr) continue;
      *StatusWord(creature, row.word) &= ~row.bit;
      *StatusChanged(creature, row.word) = 1;
      ShareEnd(this, creature, row);
    }
  }
  return 0;
}

// ---- durations -----------------------------------------------------------------

namespace {

constexpr int kLongDurations[11] = {7200, 8400, 9600, 10800, 12000, 13800, 15000, 18000, 21000, 24000, 36000};
constexpr int kShortDurations[11] = {90, 120, 150, 180, 210, 240, 270, 300, 330, 360, 390};
constexpr int kMediumDurations[11] = {150, 180, 210, 240, 270, 300, 330, 360, 390, 420, 450};

// Level 1 reads index 0 and level 11 index 10. Levels 0 and 12 fall back to the first value, for
// example 90 in the short table.
int ByLevel(const int (&table)[11], int level) { return level >= 1 && level <= 11 ? table[level - 1] : table[0]; }

}  // namespace

int GetEffectDuration(int level, int points) {
  // Level 5 gives 12000 when the points reach the rate of level 4, else 7200. Testing the level
  // first keeps the lookup from being asked for level 0 or below.
  if (level >= 2 && points < GetLevelRateValue(level - 1)) return kLongDurations[0];
  return ByLevel(kLongDurations, level);
}
int GetEffectDurationA(int level) { return ByLevel(kLongDurations, level); }
int GetEffectDurationB(int level) { return ByLevel(kLongDurations, level); }
int GetShortEffectDuration(int level) { return ByLevel(kShortDurations, level); }
int GetMediumEffectDuration(int level) { return ByLevel(kMediumDurations, level); }

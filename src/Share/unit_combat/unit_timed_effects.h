// The timed status effects of the shared rules: one table row per
// countdown (status word, bit, what its end undoes, whether the summoned
// creatures share it, the special cases), one thunk per row for the
// delayed-call list, and the tables that turn a skill level into a
// duration. The effect's counter lives where the status table says
// (unit_status_table.h). Nothing in the client adds such an entry: the
// server runs these and sends the words and counters.
#pragma once

#include <cstdint>

#include "core/pool/delayed_call_list.h"

class BCVoUnit;

// What the end of an effect undoes (amount: the entry's first amount).
enum TimedEffectUndo : uint8_t {
  TE_UNDO_NONE = 0,
  TE_UNDO_DEFENCE,        // m_iDefenceBonus -= amount, not below 0
  TE_UNDO_DEFENCE_OR_V6,  // editions 0-3: m_iEffectValue6 = 0; 4: as TE_UNDO_DEFENCE
  TE_UNDO_ATTACK,         // m_iAttackBonus -= amount
  TE_UNDO_ATTACK_DOWN,    // m_iAttackBonus += amount
  TE_UNDO_CREATURE_DEF,   // m_iCreatureDefence += amount
  TE_UNDO_SLOW,           // m_iMoveSpeedMod += amount, speed changed
  TE_UNDO_HASTE,          // m_iMoveSpeedMod -= amount, speed changed
  TE_UNDO_HASTE_SHARED,   // the creatures lose their speed difference
  TE_UNDO_VALUE1,         // m_iEffectValue1 = 0
  TE_UNDO_VALUE2,         // m_iEffectValue2 = 0
  TE_UNDO_VALUE3,         // m_iEffectValue3 = 0
  TE_UNDO_VALUE0,         // m_iEffectValue0 -= amount
  TE_UNDO_RECALC,         // statistics recomputed
  TE_UNDO_RECALC_ALL,     // statistics recomputed here and on the creatures
  TE_UNDO_LIST_A,         // leaves area-effect list A
  TE_UNDO_LIST_B,         // leaves area-effect list B
  TE_UNDO_PARAMS2,        // the bit's two persistent parameters = 0
  TE_UNDO_RECALC_DIRTY3,  // statistics recomputed, m_dwDirty3 |= 0x1000
  TE_UNDO_DIRTY3,         // m_dwDirty3 |= 0x1000
  TE_UNDO_DIRTY3_1400,    // m_dwDirty3 |= 0x1400
  TE_UNDO_SPEED300,       // -300 here and on each creature, speed changed, m_dwDirty3 |= 0x1000
};

enum TimedEffectFlag : uint8_t {
  TE_SHARED = 0x1,           // the summoned creatures carry the bit and counter
  TE_NO_STATE_TEST = 0x2,    // counts on whatever the unit's state byte
  TE_HOLD_WITHOUT_PD = 0x4,  // without persistent data: ends at once, bit kept
  TE_HP_LOSS = 0x8,          // each step takes the amount from the HP, never below 1
  TE_OWN_ROUTINE = 0x10,     // the row's countdown is a routine of its own
};

struct TimedEffectRow {
  uint8_t word;  // 1 .. 5
  uint32_t bit;
  uint8_t undo;   // TimedEffectUndo
  uint8_t flags;  // TimedEffectFlag
  // TE_OWN_ROUTINE rows: the unit's countdown routine.
  int (BCVoUnit::*routine)(BCDelayedCall* entry);
};

// The table and its size.
const TimedEffectRow* GetTimedEffectRows();
int GetTimedEffectRowCount();
// The row of a word's bit (the plain row where a bit has two), -1 when none.
int FindTimedEffectRow(int word, uint32_t bit);
// The row's thunk: the callback stored in the row's delayed-call entries.
// It runs the row's countdown on the entry's unit and answers 1 while that
// goes on, 0 when it ended or the unit is gone. Null outside the table.
DelayedCallFn GetTimedEffectThunk(int row);
// The row a thunk belongs to, -1 for another callback.
int FindTimedEffectThunkRow(DelayedCallFn fn);

// Durations in countdown steps by skill level (1 .. 11; other levels take
// the first value). GetEffectDuration gives 7200 at level 2 and above when
// points is below the level rate of the level before.
int GetEffectDuration(int level, int points);
int GetEffectDurationA(int level);
int GetEffectDurationB(int level);
int GetShortEffectDuration(int level);
int GetMediumEffectDuration(int level);

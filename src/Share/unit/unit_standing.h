// The unit's standing value, its second standing byte and its mark value,
// as the item-use requests read them. All three come with the unit
// updates' guild block:
//
//   standing value   the guild state, the block's low three bits
//                    (m_byGuildRank: 1 the master, 3 and 4 the ranks that
//                    may act for the guild)
//   second byte      the guild grade, the block's upper bits (m_byGuildGrade,
//                    kept for units with player data)
//   mark value       the guild word (m_wGuildWord, the record's value E)
//
// Each answers 0 without a unit.
#pragma once

class BCVoUnit;

int GetUnitStandingValue(const BCVoUnit* unit);
int GetUnitStandingByte2(const BCVoUnit* unit);
int GetUnitMarkValue(const BCVoUnit* unit);

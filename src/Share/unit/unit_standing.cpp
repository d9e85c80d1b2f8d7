/*
 * Reads three guild fields of a unit; a null unit answers 0, which callers cannot tell from a
 * stored 0.
 */
#include "Share/unit/unit_standing.h"

#include "Share/unit/vo_unit.h"

int GetUnitStandingValue(const BCVoUnit* unit) { return unit ? unit->m_byGuildRank : 0; }

int GetUnitStandingByte2(const BCVoUnit* unit) { return unit ? unit->m_byGuildGrade : 0; }

int GetUnitMarkValue(const BCVoUnit* unit) { return unit ? unit->m_wGuildWord : 0; }

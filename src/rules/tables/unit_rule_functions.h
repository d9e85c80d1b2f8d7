// Small rule functions over units and unit commands shared with the server:
// the effect definitions of a status bit, the comparison of two unit
// commands of a world update, a float tolerance and the audit stub.
#pragma once

#include <cstdint>

struct BSUnitCmd;

inline constexpr int STATUS_EFFECT_PAIR = 2;

// Fills pair with the (up to two) special-effect definition ids of a
// status bit, 0 for none; a value that is not in the table fills two 0s.
// Nothing for a null pair.
void GetStatusEffectDefs(uint32_t statusBit, int32_t pair[STATUS_EFFECT_PAIR]);

// 1 when the two commands differ in what matters for their command family
// (code / 1000): a different code always; families outside 1 to 12 never;
// otherwise the actor and the family's fields, floats compared exactly.
int UpdateRecordDiffers(const BSUnitCmd& a, const BSUnitCmd& b);

// 1 when a and b are at most 0.001 apart, in double precision (so that
// 1.0 and 1.001 are near: as floats they lie a little further apart).
int FloatNearlyEqual(double a, double b);

// The server's audit hook: ignores the value and answers 1.
int ServerAuditStub(int value);

// The per-class stat tables of the unit rules, indexed by the unit's class
// (0 to 3 the player classes, 5 the summoned creatures; the other entries
// hold 0). The maximum HP, MP and SP rules and the attack value read them;
// the edition's rule-table edits write a few cells at start-up, after which
// they are read-only.
#pragma once

inline constexpr int UNIT_CLASS_COUNT = 12;
inline constexpr int UNIT_CLASS_SOHWANSU = 5;

// HP per point of the fourth statistic, and per level.
extern int g_aiHpPerStat4[UNIT_CLASS_COUNT];
extern int g_aiHpPerLevel[UNIT_CLASS_COUNT];
// MP per point of the third statistic, and per level.
extern int g_aiMpPerStat3[UNIT_CLASS_COUNT];
extern int g_aiMpPerLevel[UNIT_CLASS_COUNT];
// SP per point of the fourth statistic.
extern int g_aiSpPerStat4[UNIT_CLASS_COUNT];
// The attack value's second coefficient row.
extern float g_afAttackFactorB[UNIT_CLASS_COUNT];
// A per-class rate of the player classes (0.005 each); edition 1 sets it to 0.
extern float g_afClassRateFactor[UNIT_CLASS_COUNT];

// The entry of a per-class table. The class is a byte of the definition
// file, so a class beyond the table's rows reads 0 instead of past the end.
inline int UnitClassFactor(const int (&table)[UNIT_CLASS_COUNT], int cls) {
  return unsigned(cls) < unsigned(UNIT_CLASS_COUNT) ? table[cls] : 0;
}

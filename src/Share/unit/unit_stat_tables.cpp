/*
 * Holds the starting cells of the per-class tables; a table with fewer initialisers than classes
 * has its remaining cells set to 0.
 */
#include "Share/unit/unit_stat_tables.h"

int g_aiHpPerStat4[UNIT_CLASS_COUNT] = {30, 12, 10, 9, 0, 0};
int g_aiHpPerLevel[UNIT_CLASS_COUNT] = {15, 8, 6, 6, 0, 30};
int g_aiMpPerStat3[UNIT_CLASS_COUNT] = {6, 26, 20, 6, 0, 0};
int g_aiMpPerLevel[UNIT_CLASS_COUNT] = {4, 15, 10, 6, 0, 30};
int g_aiSpPerStat4[UNIT_CLASS_COUNT] = {1000, 450, 310, 370};
float g_afAttackFactorB[UNIT_CLASS_COUNT] = {0.3f, 8.0f, 3.0f, 0.3f};
float g_afClassRateFactor[UNIT_CLASS_COUNT] = {0.005f, 0.005f, 0.005f, 0.005f};

/*
 * Defines the shared targeting flags and item ids; they start at 0, so no mode is on initially.
 */
#include "windows/inventory/targeting_modes.h"

int32_t g_bRepairMode = 0;
int32_t g_bCreatureRepairMode = 0;
int32_t g_bCreatureRepairMode2 = 0;
int32_t g_bSkillTargetMode = 0;
int32_t g_bItemTargetMode = 0;
int32_t g_iItemTargetId = 0;
int32_t g_bItemKindTargetMode = 0;
int32_t g_iItemKindTargetId = 0;
int32_t g_bItemTargetMode2 = 0;
int32_t g_bPickPlayerMode = 0;

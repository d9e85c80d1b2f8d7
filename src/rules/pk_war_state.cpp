/*
 * Defines the zone level and guild war globals, starting with no war.
 */
#include "rules/pk_war_state.h"

int32_t g_iZoneLevel = 0;
uint8_t g_bGuildWarActive = 0;
char g_szWarEnemyGuild[WAR_GUILD_NAME_SIZE] = {};

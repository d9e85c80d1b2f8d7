// The PK and war state that the player's unit update brings and the
// attack rules read: the zone's level index and the guild war of the
// player's guild. Main thread only.
#pragma once

#include <cstdint>

inline constexpr int WAR_GUILD_NAME_SIZE = 17;

// The zone's level index (the minimap shows it plus one).
extern int32_t g_iZoneLevel;
// 1 while the player's guild is at war, with the enemy guild's name.
extern uint8_t g_bGuildWarActive;
extern char g_szWarEnemyGuild[WAR_GUILD_NAME_SIZE];

// The shared pictures the name tags draw: rank badges by rank byte, the
// game-master badge, guild-position marks by guild-rank byte (slots 0 and 2
// stay empty), the zone-28 side marks, the zone-31 siege marks and the
// black colour square, and the zone-30 carried-item icons (one per item
// the unit carries; no picture is named for them, so the list stays empty
// unless its owner fills it). Loaded with the shared pictures at start-up; an
// empty slot draws nothing.
#pragma once

#include <vector>

class BCImage;

inline constexpr int RANK_BADGE_COUNT = 24;
inline constexpr int GUILD_POSITION_MARK_COUNT = 7;

extern BCImage* g_pRankBadges[RANK_BADGE_COUNT];
extern BCImage* g_pGuildPositionMarks[GUILD_POSITION_MARK_COUNT];
extern BCImage* g_pLunaMark;
extern BCImage* g_pLandMark;
extern BCImage* g_pSiegeAttackMark;
extern BCImage* g_pSiegeDefenceMark;
extern BCImage* g_pGmMark;
extern BCImage* g_pBlackTex;
extern std::vector<BCImage*> g_zone30ItemIcons;

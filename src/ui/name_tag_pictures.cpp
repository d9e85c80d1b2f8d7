/*
 * Gives the shared pictures their storage; as globals the pointers start null and the icon list
 * empty.
 */
#include "ui/name_tag_pictures.h"

BCImage* g_pRankBadges[RANK_BADGE_COUNT];
BCImage* g_pGuildPositionMarks[GUILD_POSITION_MARK_COUNT];
BCImage* g_pLunaMark;
BCImage* g_pLandMark;
BCImage* g_pSiegeAttackMark;
BCImage* g_pSiegeDefenceMark;
BCImage* g_pGmMark;
BCImage* g_pBlackTex;
std::vector<BCImage*> g_zone30ItemIcons;

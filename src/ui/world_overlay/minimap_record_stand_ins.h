// The records of other subsystems that the big map and the minimap read:
// the party members with their positions and quest points (social), the
// zone-26 event point (the world updates), the dungeon stage (the UI
// manager's zone state) and the match point (rules). The player's side in
// zones 37 and 38 is the unit's own value (BCVoUnit::m_iZone3738Value).
//
// The party entries read copies of the party record, the match point the
// duel record (the opponent's unit). PLACEHOLDER until the other owners
// land: the quest points, the zone-26 point and the dungeon stage report
// their call (core/util/placeholder_hooks.h) and answer "none".
#pragma once

class BCVoUnit;

inline constexpr int MINIMAP_NAME_SIZE = 17;

struct MinimapPartyPoint {
  float fX = 0.0f, fZ = 0.0f;
  char szName[MINIMAP_NAME_SIZE] = {};
};

struct MinimapQuestPoint {
  float fX = 0.0f, fZ = 0.0f;
  int iTargetDefId = 0;
  char szMember[MINIMAP_NAME_SIZE] = {};
};

// 1 when the unit is a member of the player's party.
int IsPartyMemberUnit(BCVoUnit* unit);
// Party members other than the player whose position is known.
int GetPartyMapPointCount();
int GetPartyMapPoint(int index, MinimapPartyPoint* out);
// The quest points of the other members.
int GetPartyQuestPointCount();
int GetPartyQuestPoint(int index, MinimapQuestPoint* out);
// The zone-26 event point in tiles: 1 when set.
int GetZoneEventPoint(int* tileX, int* tileZ);
// The dungeon stage state (1 or 2 inside a stage) and the stage number.
int GetDungeonStage(int* state, int* stage);
// The running match's point in world units: 1 when set.
int GetDuelMatchPoint(float* x, float* z);

// The records of other subsystems that the big map and the minimap read:
// the party members with their positions (social), the other members'
// quest points (the party markers of the player's own updates) and the
// match point (rules). The zone-26 event point and the dungeon stage are the UI
// manager's (uimgr/hud/minimap_zone_records.h); the player's side in zones 37
// and 38 is the unit's own value (BCVoUnit::m_iZone3738Value).
//
// The party entries read copies of the party record, the match point the
// duel record (the opponent's unit).
#pragma once

class BCVoUnit;

inline constexpr int MINIMAP_NAME_SIZE = 17;

struct MinimapPartyPoint {
  float fX = 0.0f, fZ = 0.0f;
  char szName[MINIMAP_NAME_SIZE] = {};
};

// A party quest point of another member: its target's definition and its
// place in world units.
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
// The quest points of the other members: the present party markers, each
// naming a member by its index in the party record, its target definition
// and its point; a marker of the player's own row or of an index past the
// member count is not one.
int GetPartyQuestPointCount();
int GetPartyQuestPoint(int index, MinimapQuestPoint* out);
// The running match's point in world units: 1 when set.
int GetDuelMatchPoint(float* x, float* z);

/*
 * Answers questions about party members, their quest points and the duel opponent by building a
 * short list afresh on each call. A count and its indexed getter run the same filter, so an index
 * holds only while the party record, unit registry and markers stay unchanged between the two
 * calls. A getter given a bad index or a null output returns 0 and writes nothing.
 */
#include "ui/world_overlay/minimap_records.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/duel_names.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "uimgr/messages/party_record.h"

int IsPartyMemberUnit(BCVoUnit* unit) { return IsPartyMember(unit); }

namespace {
// The other members' units that are in the registry, in the record's
// order.
int PartyMapUnits(BCVoUnit* out[PARTY_MEMBER_MAX]) {
  const BSPartyState party = CopyPartyState();
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  int n = 0;
  for (int i = 0; i < party.info.byCount && i < PARTY_MEMBER_MAX; ++i) {
    BCVoUnit* unit = g_bcInstMgr.FindByName(party.info.aszMembers[i]);
    // Skipped members leave no gap, so an index here is not a party row: with rows A, player, B,
    // member B gets index 1.
    if (unit && unit != me) out[n++] = unit;
  }
  return n;
}

// The markers that are other members' quest points, in marker order.
int PartyQuestPoints(MinimapQuestPoint out[PB_PARTY_MARKERS_MAX]) {
  const BSPartyState party = CopyPartyState();
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  const int members = std::min<int>(party.info.byCount, PARTY_MEMBER_MAX);
  int n = 0;
  for (const BSPartyMarker& m : g_playerBlockValues.aPartyMarkers) {
    // byKind is used as a row of the party record, so a row at or past the member count is dropped
    // before its name is read.
    if (!m.bPresent || m.byKind >= members) continue;
    const char* name = party.info.aszMembers[m.byKind];
    if (me != nullptr && strncasecmp(name, me->GetNickName(), PARTY_NAME_SIZE) == 0) continue;
    MinimapQuestPoint& q = out[n++];
    // The signed cast comes first so that a stored 0xFFFFFFF6 becomes -10, not about 4.29 billion.
    q.fX = float(int32_t(m.adwValues[0]));
    q.fZ = float(int32_t(m.adwValues[1]));
    q.iTargetDefId = m.wValue;
    SafeCopyDbcs(q.szMember, name, MINIMAP_NAME_SIZE - 1);
  }
  return n;
}
}  // namespace

int GetPartyMapPointCount() {
  BCVoUnit* units[PARTY_MEMBER_MAX];
  return PartyMapUnits(units);
}
int GetPartyMapPoint(int index, MinimapPartyPoint* out) {
  BCVoUnit* units[PARTY_MEMBER_MAX];
  const int n = PartyMapUnits(units);
  if (index < 0 || index >= n || out == nullptr) return 0;
  out->fX = units[index]->m_vPos.x;
  out->fZ = units[index]->m_vPos.z;
  SafeCopyDbcs(out->szName, units[index]->GetNickName(), MINIMAP_NAME_SIZE - 1);
  return 1;
}
int GetPartyQuestPointCount() {
  MinimapQuestPoint points[PB_PARTY_MARKERS_MAX];
  return PartyQuestPoints(points);
}
int GetPartyQuestPoint(int index, MinimapQuestPoint* out) {
  MinimapQuestPoint points[PB_PARTY_MARKERS_MAX];
  const int n = PartyQuestPoints(points);
  if (index < 0 || index >= n || out == nullptr) return 0;
  *out = points[index];
  return 1;
}
int GetDuelMatchPoint(float* x, float* z) {
  // The opponent of the running match: the side that is not the player.
  const BSDuelNames duel = CopyDuelNames();
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr || duel.szNames[0][0] == 0) return 0;
  for (const char* name : duel.szNames) {
    if (name[0] == 0 || std::strcmp(name, me->GetNickName()) == 0) continue;
    const BCVoUnit* other = g_bcInstMgr.FindByName(name);
    // An opponent without a registered unit gives 0, with x and z left as they were.
    if (other == nullptr) continue;
    *x = other->m_vPos.x;
    *z = other->m_vPos.z;
    return 1;
  }
  return 0;
}

#include "ui/world_overlay/minimap_records.h"

#include <cstring>

#include "Share/vo_unit.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/duel_names.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "uimgr/party_record.h"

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
    if (unit && unit != me) out[n++] = unit;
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
int GetDuelMatchPoint(float* x, float* z) {
  // The opponent of the running match: the side that is not the player.
  const BSDuelNames duel = CopyDuelNames();
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr || duel.szNames[0][0] == 0) return 0;
  for (const char* name : duel.szNames) {
    if (name[0] == 0 || std::strcmp(name, me->GetNickName()) == 0) continue;
    const BCVoUnit* other = g_bcInstMgr.FindByName(name);
    if (other == nullptr) continue;
    *x = other->m_vPos.x;
    *z = other->m_vPos.z;
    return 1;
  }
  return 0;
}

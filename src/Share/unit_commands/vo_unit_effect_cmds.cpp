// Commands that mark an event the server has already decided (a promotion,
// a grade change, a coming zone transfer, a scripted moment): the unit plays
// its definition's transition effect at its feet once, under the level and
// zone rules of the code, and ends or waits for the server's next command.
// Two more let the player's own unit ask the main loop for a zone change.
#include "Share/price_fee_tables.h"
#include "Share/unit/unit_screen_hooks.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_commands/unit_ride_cmds.h"
#include "core/state/app_globals.h"
#include "core/state/next_action.h"
#include "core/util/id_predicates.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_id_family.h"
#include "rules/tables/unit_pd.h"
#include "rules/tables/warp_dest_table.h"
#include "world/terrain.h"

namespace {
constexpr uint32_t kObjFlagBusy = 0x20;
constexpr int kZoneCount = WARP_DEST_COUNT;
constexpr int kZoneOfCmd44 = 44;

bool HasPD(const BCVoUnit* unit) { return unit->m_unitPD != nullptr; }
bool HasGradeMark(const BCVoUnit* unit) { return unit->m_unitPD && unit->m_unitPD->m_iGradeMark != 0; }
bool IsZeroOrOne(uint32_t value) { return value == 0 || value == 1; }

void SpawnTransitionEffect(BCVoUnit* unit) {
  const float h = g_bcTerrain.GetNavTriHeight(unit->m_vPos.x, unit->m_vPos.z, unit->m_iNavTriangle);
  SpawnUnitOneShotEffect(UnitTransitionEffect(unit->m_pUnitDef), Vec3{unit->m_vPos.x, h, unit->m_vPos.z});
}

// The promotion rule of 7043 by edition and band (parameter 2).
bool Passes7043(const BCVoUnit* unit, uint32_t band, unsigned level) {
  const bool mark = HasGradeMark(unit);
  switch (g_iNationCode) {
    case 0:
    case 1:
    case 2:
    case 4:
      switch (band) {
        case 0: return mark || (level >= 100 && level <= 250);
        case 1: return mark || (level >= 251 && level <= 399);
        case 2: return mark || (level >= 400 && level <= 799);
        case 3: return mark || (level >= 800 && level <= 1199);
        case 4: return mark || level >= 1200;
        default: return false;
      }
    case 3:
      switch (band) {
        case 0: return mark || (level >= 100 && level <= 399);
        case 1: return mark || level >= 400;
        default: return false;
      }
    default: return true;
  }
}

// The condition of a code, and whether the player data record must exist
// for the effect to play.
bool EffectCondition(BCVoUnit* unit, bool* needPD) {
  const BSUnitCmd& cmd = unit->m_cmd;
  const unsigned level = uint16_t(unit->GetLevel());
  *needPD = true;
  switch (cmd.m_iCmdCode) {
    case 3007:
    case 3008:
    case 8028: *needPD = false; return true;
    case 5074:
    case 11021: return true;
    case 8027: return IsZeroOrOne(cmd.m_iParam1);
    case 7051:
      if (!HasPD(unit)) return false;
      switch (g_iNationCode) {
        case 0:
        case 1:
        case 2:
        case 4: return level >= 300;
        case 3: return level >= 200;
        default: return true;
      }
    case 7060: return level > 99;
    case 7075: return level > 999;
    case 7041:
      return IsZeroOrOne(cmd.m_iParam1) && IsLevelInGradeBand(int(level), int(cmd.m_iParam2)) &&
             IsLevelInGradeBandGroup(int(level), int(cmd.m_iParam1));
    case 7053:
      return cmd.m_iParam1 == 0 && IsZeroOrOne(cmd.m_iParam2) &&
             (HasGradeMark(unit) || IsLevelInHundredParity(int(cmd.m_iParam2), int(level)));
    case 7043: return cmd.m_iParam1 == 0 && Passes7043(unit, cmd.m_iParam2, level);
    default: return false;
  }
}

bool IsMyUnit(const BCVoUnit* unit) { return g_bcMyUnit.GetUnit() == unit; }

// 8027: only parameters 0 and 1 are taken.
void Start8027(BCVoUnit* unit) {
  if (!IsZeroOrOne(unit->m_cmd.m_iParam1)) unit->EnterIdle(1);
}
}  // namespace

void BCVoUnit::ProcessCmdDefEffect(BCDelayedCall* /*entry*/) {
  const uint32_t code = m_cmd.m_iCmdCode;
  if ((code == 3007 || code == 3008) && (m_uFlags & kObjFlagBusy)) return;  // waits
  if (code == 5061 || code == 5062) {
    SpawnTransitionEffect(this);
    EnterIdle(1);
    return;
  }
  bool needPD = true;
  if (EffectCondition(this, &needPD) && m_iCmdStep == 0) {
    m_iCmdStep = 1;
    if (!needPD || HasPD(this)) SpawnTransitionEffect(this);
  }
  EnterIdle(1);
}

// 12001 and 12003: the effect of a coming zone change; the command stays
// until the server moves the unit.
void BCVoUnit::ProcessCmdZoneTravel(BCDelayedCall* /*entry*/) {
  const int zone = int32_t(m_cmd.m_iParam1);
  if (zone < 0 || zone >= kZoneCount) {
    EnterIdle(1);
    return;
  }
  if (m_cmd.m_iCmdCode == 12003) {
    if (!HasPD(this)) {
      EnterIdle(1);
      return;
    }
  } else {
    const bool closed = zone == 18 || zone == 24 || zone == 25 || zone == 26 || zone == 28 || zone == 30 ||
                        zone == 35 || IsZone37Or38(zone);
    if (uint16_t(GetLevel()) < g_warpDestTable[zone].wMinLevel || closed || GetInvBag() == nullptr) {
      EnterIdle(1);
      return;
    }
  }
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    SpawnTransitionEffect(this);
  }
}

// 11020: the player's unit asks for the zone and position of the command,
// every tick until the zone is left. A zone the table does not hold is
// refused (logged once per command); the command stays.
void BCVoUnit::ProcessCmdZoneEnterAt(BCDelayedCall* /*entry*/) {
  if (!IsMyUnit(this)) return;
  if (m_iCmdStep == 0) {
    m_iCmdStep = 1;
    m_bRideCmdLogged = 0;
  }
  const int zone = int32_t(m_cmd.m_iParam1);
  if (zone < 0 || zone >= kZoneCount) {
    if (m_bRideCmdLogged == 0) {
      m_bRideCmdLogged = 1;
      g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                         WorldUpdateRefusalDetail(REFUSED_ZONE, zone),
                                         "BCVoUnit::ProcessCmdZoneEnterAt INVALID ZONE[%d]", zone);
    }
    return;
  }
  const uint32_t p3 = m_cmd.m_iParam3;
  RequestZoneEnterAtPosition(zone, int32_t(m_cmd.m_iParam2), int32_t(p3 & 0xFFu), int32_t((p3 >> 8) & 0xFFu),
                             int32_t(p3 >> 16));
}

// 11025: the player's unit asks for zone 44 every tick until it is left.
void BCVoUnit::ProcessCmdZone44(BCDelayedCall* /*entry*/) {
  if (!IsMyUnit(this)) return;
  if (g_iNationCode == 3) SendPartyLeave();
  RequestZoneChange(kZoneOfCmd44);
}

int InstallUnitEffectCmds() {
  int ok = 1;
  ok &= RegisterUnitCmdStart(8027, Start8027);
  for (uint32_t code :
       {3007u, 3008u, 5061u, 5062u, 5074u, 8027u, 8028u, 11021u, 7041u, 7043u, 7051u, 7053u, 7060u, 7075u})
    ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdDefEffect>);
  for (uint32_t code : {12001u, 12003u})
    ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdZoneTravel>);
  ok &= RegisterUnitCmdHandler(11020, RunUnitCmd<&BCVoUnit::ProcessCmdZoneEnterAt>);
  ok &= RegisterUnitCmdHandler(11025, RunUnitCmd<&BCVoUnit::ProcessCmdZone44>);
  return ok;
}

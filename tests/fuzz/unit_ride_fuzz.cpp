// Units mounting, dismounting, releasing companions, working with the
// special tool and given the one-shot effect and zone-travel commands: a
// handful of units from the pool (a player, a mount, a special tool target,
// a monster and one of no definition) on a written mesh of 8 x 8 cells with
// holes, every handler plugged in, then a stream of operations from the
// input: commands with parameters that name the other units, ticks with an
// update entry per unit, links made and broken by hand, mounts taken out of
// the world, gone or busy, the edition, levels and grade marks, and units
// given back to the pool while others still point at them. Every run ends
// with a zone reset of the pool.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_commands/unit_ride_cmds.h"
#include "Share/unit_updates/unit_pool.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/next_action.h"
#include "fuzz/fuzz_grid_nav.h"
#include "fuzz/fuzz_registry.h"
#include "fuzz/fuzz_support.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/unit_pd.h"
#include "support/nav_mesh_writer.h"
#include "world/terrain.h"

namespace {
constexpr int kUnits = 6;
constexpr int kDefs = 4;
constexpr uint32_t kCodes[] = {1001, 1011, 3006, 3007, 3008,  4003,  4006,  5043,  5060, 5061,
                               5062, 5063, 5074, 7041, 7043,  7051,  7053,  7060,  7075, 8027,
                               8028, 9014, 9015, 9016, 11020, 11021, 11025, 12001, 12003};

BCVoUnitDef* g_apDefs[kDefs] = {};

void MakeDefs() {
  // Definitions made without the files: the fields the unit reads are set
  // by hand (the missing record is logged once).
  const int ids[kDefs] = {10000, 16001, 19022, 12100};
  const uint8_t kinds[kDefs] = {0, 1, 1, 1};
  for (int i = 0; i < kDefs; ++i) {
    BCVoUnitDef* def = new BCVoUnitDef(nullptr, ids[i]);
    def->m_iDefId = ids[i];
    def->m_byKind = kinds[i];
    def->m_iHP = 100;
    def->m_iLevel1 = 50 * (i + 1);
    def->m_fSpeed = 4.0f;
    def->m_iValue20 = 40;
    def->m_iValue21 = 80;
    def->m_fModelScale = 1.0f;
    g_apDefs[i] = def;
  }
}

struct World {
  BCVoUnit* units[kUnits] = {};
  BCDelayedCall entries[kUnits] = {};

  BCVoUnit* Take(int slot, uint8_t which) {
    BCVoUnit* unit = NewUnitFromPool();
    if (unit == nullptr) return nullptr;
    BCVoUnitDef* def = which % (kDefs + 1) == kDefs ? nullptr : g_apDefs[which % (kDefs + 1)];
    unit->InitFromDef(def);
    unit->m_iDefId = def ? def->m_iDefId : 0;
    unit->SetPosition(Vec3{float(50 + slot * 60), 0, float(50 + slot * 30)}, -1, 0);
    unit->m_bInWorld = 1;
    if (g_bcInstMgr.Add(unit) == 0) {
      unit->ReleaseToPool();
      return nullptr;
    }
    units[slot] = unit;
    entries[slot] = BCDelayedCall{};
    return unit;
  }
};

float F(uint32_t v) { return float(v % 800u); }

std::vector<std::string> Seeds() {
  std::string ops;
  auto op = [&](std::initializer_list<uint8_t> bytes) { ops.append(bytes.begin(), bytes.end()); };
  // The player (0) gets on the mount (1), ticks, then gets off keeping it.
  op({0, 0, 1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (int i = 0; i < 12; ++i) op({1, 0, 0});
  op({0, 0, 1, 11, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (int i = 0; i < 12; ++i) op({1, 0, 0});
  op({0, 0, 2, 21, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // the tool on unit 2
  for (int i = 0; i < 8; ++i) op({1, 0, 0});
  op({3, 1, 0, 0x7});
  op({0, 0, 0, 24, 90, 0, 0, 0, 7, 0, 0, 0, 1, 2, 3, 0});
  return {ops, std::string(64, '\x01'), std::string(200, '\x05')};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  InstallObjHandleHooks();
  g_bcDelayedCallList.Init();
  g_bcInstMgr.Init();
  InitUnitPool(kUnits + 2, 4);
  // 8 x 8 cells of 100 units without cells (3, 0) and (5, 2): ride points
  // fall off the mesh near them.
  LoadFuzzGridNav("fuzzride", [](int c, int r) { return !(c == 3 && r == 0) && !(c == 5 && r == 2); });
  InstallUnitMoveCmds();
  InstallUnitRideAndEffectCmds();
  MakeDefs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  fuzz::Parts in(data, size);
  World w;
  // Each input starts from an empty registry and pool: every unit is made.
  for (int i = 0; i < kUnits; ++i)
    if (w.Take(i, uint8_t(i)) == nullptr) std::abort();
  g_bcMyUnit.Set(w.units[0]);
  g_iClientTick = 0;
  g_iNationCode = 0;
  SetNextAction(NEXT_ACTION_NONE);
  for (int steps = 0; in.More() && steps < 4096; ++steps) {
    const uint8_t op = in.U8();
    const int slot = in.U8() % kUnits;
    BCVoUnit* u = w.units[slot];
    if (u == nullptr) {
      if (op % 8 == 6) w.Take(slot, in.U8());
      continue;
    }
    const int otherSlot = in.U8() % kUnits;
    BCVoUnit* other = w.units[otherSlot];
    switch (op % 8) {
      case 0: {  // a command
        BSUnitCmd cmd;
        const uint8_t pick = in.U8();
        cmd.m_iCmdCode = pick < 240 ? kCodes[pick % std::size(kCodes)] : in.U32();
        const uint8_t p1 = in.U8();
        cmd.m_iParam1 = (p1 & 1) && other ? uint32_t(other->m_iRegIndex) : uint32_t(int8_t(p1)) >> 1;
        cmd.m_iParam2 = in.U32();
        cmd.m_iParam3 = in.U32();
        cmd.m_fX = F(in.U32());
        cmd.m_fZ = F(in.U32());
        u->SetCmd(cmd, 0);
        break;
      }
      case 1:  // a tick of every unit
        ++g_iClientTick;
        for (int i = 0; i < kUnits; ++i)
          if (w.units[i]) w.units[i]->Tick(&w.entries[i]);
        SetNextAction(NEXT_ACTION_NONE);
        break;
      case 2: {  // a link made or broken by hand
        const uint8_t bits = in.U8();
        if (other == nullptr) break;
        other->SetRiding(bits & 1);
        other->SetMount((bits & 2) ? u : nullptr);
        u->SetCompanion((bits & 4) ? other : nullptr);
        u->SetHasCompanion((bits >> 3) & 1);
        break;
      }
      case 3: {  // the state the handlers test
        const uint8_t bits = in.U8();
        u->m_byState = uint8_t(bits % 3);
        u->m_bInWorld = (bits >> 2) & 1;
        u->m_uFlags = (bits & 8) ? (u->m_uFlags | 0x20u) : (u->m_uFlags & ~0x20u);
        u->m_bMountBusy = (bits >> 4) & 1;
        u->m_bPlaced = (bits >> 5) & 1;
        break;
      }
      case 4:  // levels, the edition, the grade mark
        u->m_wLevel = uint16_t(in.U32() % 3000);
        g_iNationCode = in.U8() % 7;
        if (u->m_unitPD) u->m_unitPD->m_iGradeMark = in.U8() & 1;
        break;
      case 5:
        u->SetPosition(Vec3{F(in.U32()), 0, F(in.U32())}, int(int8_t(in.U8())), 0);
        u->SetAngle(float(int8_t(in.U8())) / 20.0f);
        break;
      case 6:  // back to the pool and a fresh unit in its place
        if (u == g_bcMyUnit.GetUnit()) g_bcMyUnit.Set(nullptr);
        g_bcInstMgr.Remove(u->m_iRegIndex);
        w.units[slot] = nullptr;
        w.Take(slot, in.U8());
        break;
      case 7: g_bcMyUnit.Set(in.U8() & 1 ? u : nullptr); break;
    }
  }
  g_bcMyUnit.Set(nullptr);
  fuzz::ResetRegistry();
  fuzz::ResetConnectionFaults();
  ResetUnitPool();
  g_iNationCode = 0;
  SetNextAction(NEXT_ACTION_NONE);
  return 0;
}

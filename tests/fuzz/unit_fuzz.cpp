// Units given random commands and ticked: a handful of units from the pool
// (of a player, a creature, a monster, a carrier definition and of none),
// registered, placed on a written mesh of 8 x 8 cells with a hole and a
// wall (the walking, standing and stance handlers plugged in), then a stream of
// operations from the input: commands (the table's codes and raw ones, with
// parameters that name the other units), ticks, actions and frame steps,
// placing, riding links, size bits, the reach and box queries, levels and
// give-backs. Every run ends with a zone reset of the pool.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "Share/unit/unit_globals.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_combat/unit_attack.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_updates/unit_pool.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "fuzz/fuzz_grid_nav.h"
#include "fuzz/fuzz_registry.h"
#include "fuzz/fuzz_support.h"
#include "objects/bullet_def.h"
#include "objects/bullet_pool.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_unit_def.h"
#include "support/nav_mesh_writer.h"
#include "world/terrain.h"
#include "world/zone_nav_mesh.h"

namespace {
constexpr int kUnits = 6;
constexpr uint32_t kCodes[] = {1001, 1002, 1004, 1008, 1009, 1013, 1014, 1015, 3001, 3006, 3009, 3011, 3012, 3020, 4001,
                               4002, 4004, 4005, 4008, 4009, 5012, 5013, 5014, 5043, 5058, 5059, 5060, 5076, 5092, 6001,
                               6002, 6003, 7025, 7036, 7065, 7066, 8008, 8021, 8027, 9002, 9004, 9005, 9006, 9007, 9008,
                               9009, 9011, 9012, 11002, 11006, 11008, 11010, 11022, 11023, 12002, 12004,
                               // ---- the fight ----
                               9003, 7050};

BCVoUnitDef* g_apDefs[4] = {};

void MakeDefs() {
  // Definitions made without the files: the fields the unit reads are set
  // by hand (the missing record is logged once).
  const int ids[4] = {10000, 14100, 16001, 12100};
  const uint8_t kinds[4] = {0, 5, 1, 1};
  for (int i = 0; i < 4; ++i) {
    BCVoUnitDef* def = new BCVoUnitDef(nullptr, ids[i]);
    def->m_iDefId = ids[i];
    def->m_byKind = kinds[i];
    def->m_iHP = 100 * (i + 1);
    def->m_iMP = 10;
    def->m_iLevel1 = 5 + i;
    def->m_fSpeed = 2.0f;
    def->m_iValue20 = 40;
    def->m_iValue21 = 80;
    def->m_fModelScale = 1.0f;
    g_apDefs[i] = def;
  }
}

struct World {
  BCVoUnit* units[kUnits] = {};

  BCVoUnit* Take(int slot, uint8_t which) {
    BCVoUnit* unit = NewUnitFromPool();
    if (unit == nullptr) return nullptr;
    BCVoUnitDef* def = which % 5 == 4 ? nullptr : g_apDefs[which % 5];
    unit->InitFromDef(def);
    unit->SetPosF(float(slot * 40), 0, float(slot * 20));
    unit->m_bInWorld = 1;
    if (g_bcInstMgr.Add(unit) == 0) {
      unit->ReleaseToPool();
      return nullptr;
    }
    units[slot] = unit;
    return unit;
  }
};

float F(uint32_t v) { return float(int32_t(v % 4096u) - 2048); }

std::vector<std::string> Seeds() {
  std::string ops;
  auto op = [&](std::initializer_list<uint8_t> bytes) { ops.append(bytes.begin(), bytes.end()); };
  op({0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});  // a command
  for (int i = 0; i < 8; ++i) op({1, uint8_t(i)});                       // ticks
  op({2, 1, 13, 1, 0, 0});
  op({0, 2, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  op({4, 3, 9, 9, 9, 9});
  return {ops, std::string(64, '\x01'), std::string(200, '\x07')};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  InstallObjHandleHooks();
  g_bcDelayedCallList.Init();
  g_bcInstMgr.Init();
  InitUnitPool(kUnits + 2, 4);
  // 8 x 8 cells of 100 units without cell (3, 3) and (5, 2): walls inside.
  LoadFuzzGridNav("fuzzunit", [](int c, int r) { return !(c == 3 && r == 3) && !(c == 5 && r == 2); });
  InstallUnitMoveCmds();
  MakeDefs();
  // ---- the fight ----
  // Every definition attacks with a two-point weapon of reach 300 (made by
  // hand), so the swings launch their volleys from the pool.
  InstallUnitAttackCmds();
  InstallUnitValueCmdSteps();
  InitBulletPool(64, 16);
  static BCBulletDef s_arrow(nullptr, 60001);
  s_arrow.m_iDefId = 60001;
  s_arrow.m_iValue36 = 300;
  s_arrow.m_fSpeed = 20.0f;
  static BCEquipmentDef s_bow(nullptr, 40100);
  s_bow.m_iDefId = 40100;
  s_bow.m_pBulletDef = &s_arrow;
  s_bow.m_byFirePointCount = 2;
  s_bow.m_byValue189 = 1;
  for (BCVoUnitDef* def : g_apDefs) def->m_pLink1 = &s_bow;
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
  for (int steps = 0; in.More() && steps < 4096; ++steps) {
    const uint8_t op = in.U8();
    const int slot = in.U8() % kUnits;
    BCVoUnit* u = w.units[slot];
    if (u == nullptr) {
      if (op % 14 == 8) w.Take(slot, in.U8());
      continue;
    }
    BCVoUnit* other = w.units[in.U8() % kUnits];
    switch (op % 14) {
      case 0: {  // a command
        BSUnitCmd cmd;
        const uint8_t pick = in.U8();
        cmd.m_iCmdCode = pick < 200 ? kCodes[pick % std::size(kCodes)] : in.U32();
        const uint32_t p1 = in.U32();
        cmd.m_iParam1 = (p1 & 1) && other ? uint32_t(other->m_iRegIndex) : p1 >> 1;
        cmd.m_iParam2 = in.U32();
        cmd.m_iParam3 = in.U32();
        cmd.m_fX = F(in.U32());
        cmd.m_fZ = F(in.U32());
        if (in.U8() & 1) cmd.m_iParam1 = in.U8() % 130;  // a triangle, a portal or a zone
        u->SetCmd(cmd, 0);
        break;
      }
      case 1:
        ++g_iClientTick;
        for (BCVoUnit* unit : w.units)
          if (unit) unit->Tick(nullptr);
        break;
      case 2: u->SetAction(in.U8() % 48, in.U8() & 1, in.U8() % 3, 1, int(int8_t(in.U8())), in.U8()); break;
      case 3:
        u->AdvanceFrame(in.U8() & 1);
        u->StepFrameOnce();
        u->IsAtHitFrame();
        u->IsAtKeyFrame(in.U8() % 3);
        u->RefreshActionKeyReverse(1);
        break;
      case 4: u->SetPosition(Vec3{F(in.U32()), 0, F(in.U32())}, int(int8_t(in.U8())), 0); break;
      case 5: {  // links and state
        const uint8_t bits = in.U8();
        u->SetRiding(bits & 1);
        u->SetMount((bits & 2) ? other : nullptr);
        u->m_bStance = (bits >> 2) & 1;
        u->m_bPlaced = (bits >> 3) & 1;
        u->m_dwStatus1 = (bits & 0x10 ? UNIT_STATUS1_GROWN : 0) | (bits & 0x20 ? UNIT_STATUS1_SHRUNK : 0) |
                         (bits & 0x40 ? UNIT_STATUS1_HELD : 0);
        u->m_iMoveSpeedMod = int32_t(in.U32());
        u->m_bFastMove = bits >> 7;
        break;
      }
      case 6: {  // the queries
        Vec3 a, b, p[10];
        int x, y;
        float lo[2], hi[2];
        u->GetBoundingBox(&a, &b);
        u->GetWorldBounds(&a, &b);
        u->GetFootprint(lo, hi);
        u->GetAttachPoints(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8], &p[9], 1, in.U8() & 1);
        u->GetEffectAttachPoint(in.U8() % 20, &a);
        u->GetScreenPosAtHeight(&x, &y, g_apDefs[in.U8() % 4]);
        u->IsTargetInRange(F(in.U32()), 0, F(in.U32()), in.U8());
        u->IsInAttackRangeWide(1, 0, 1, 250);
        u->IsInBulletRange(int(in.U32() % 70000), 1, 0, 1);
        u->GetMoveSpeed();
        u->GetMoveSpeedValue();
        u->IsCmdTargetValid();
        u->IsOtherPlayersUnit();
        u->IsSameGuild(other);
        VoIntPair c0, c1;
        u->GetCellRect(&c0, &c1);
        break;
      }
      case 7:
        u->SetLevel(int(in.U32() % 2000));
        u->GetStatPointsForLevel();
        break;
      case 8:  // back to the pool and a fresh unit in its place
        if (u == g_bcMyUnit.GetUnit()) g_bcMyUnit.Set(nullptr);
        g_bcInstMgr.Remove(u->m_iRegIndex);
        w.units[slot] = nullptr;
        w.Take(slot, in.U8());
        break;
      case 9:
        u->InitPlayerBags();
        u->CountBagItem(int(in.U32() % 50000));
        break;
      case 10: u->TurnToward(F(in.U32()) / 300.0f); break;
      case 11: u->EnterIdle(in.U8() % 3); break;
      case 12: {  // a movement step of its own
        const float x = F(in.U32()) + 2048.0f, z = F(in.U32()) + 2048.0f;
        u->DoMoveNavMesh(nullptr, x / 4, 0, z / 4, int(in.U8() % 132) - 2);
        u->m_byFrame = in.U8() % 16;
        u->m_byAction = in.U8() & 1 ? 0 : u->m_byAction;
        u->FootstepEffects();
        break;
      }
      case 13:  // the small shared operations
        u->m_updCur.m_vServerPos = Vec3{F(in.U32()), 0, F(in.U32())};
        u->IsFarFromServerPos();
        u->IsHiddenFromPlayer();
        u->GetTeamLookEffect();
        u->UpdateCameraTarget();
        u->PlayAppearEffect();
        u->IsFishingIdle();
        u->m_iWeaponSwapState = in.U8() % 3;
        u->m_iWeaponSwapOld = int(in.U32() % 50000);
        u->m_iWeaponSwapNew = int(in.U32() % 50000);
        break;
    }
  }
  g_bcMyUnit.Set(nullptr);
  // ---- the fight ----
  while (g_pBulletListHead) g_pBulletListHead->LeaveWorld();
  fuzz::ResetRegistry();
  fuzz::ResetConnectionFaults();
  ResetUnitPool();
  g_bcDelayedCallList.Init();
  return 0;
}

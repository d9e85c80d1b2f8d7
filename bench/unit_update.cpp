// A burst of the server's unit updates as the client takes it: 10,000
// unit update records (walks and value sets) in 100 world-update messages
// for 500 units of a 2,000-unit registry, each message pushed through the
// world-update queue, decoded and applied (ApplyServerBlockA per record),
// then the refresh. One iteration is the whole burst. The baseline
// refreshes every registered object after each message (RefreshAll, each
// step timed on its own); the client's path refreshes only the marked
// units (RefreshChanged), and its counter "x_faster" is the baseline's time
// over its own ("goal_met" says whether it reached 5). Both start from the
// same fresh registry and must leave the same state (commands, positions,
// SP, PK counts, pending value sets). A
// third benchmark copies the same message bytes with memcpy in the same
// run: "x_memcpy" is the client's burst over the copy, "find_share" the
// part of the burst spent in the registry's server-id lookups (timed apart
// over the same lookups the apply makes, under the registry hold it takes).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_updates/world_update_apply.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "net/world_update_decoder.h"
#include "net/world_update_queue.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_unit_def.h"
#include "support/wire_builder.h"

namespace {
constexpr int kRegistry = 2000;
constexpr int kUpdated = 500;
constexpr int kMessages = 100;
constexpr int kRecordsPerMessage = 100;
constexpr int kFirstServerId = 1000;
constexpr uint32_t kWalk = 3006;
// The client's burst is to take at most a fifth of the whole refresh's time.
constexpr double kGoalFaster = 5.0;
// Every 97th unit changes its SP and PK count on its own every tenth
// message, as the client's rules do between updates; the refresh puts back
// the server's values.
constexpr int kLocalEvery = 97;

struct Burst {
  std::vector<BCVoUnit*> units;
  std::vector<std::string> messages;
  std::vector<int> lookups;  // the server ids the apply looks up, in order
  BCVoUnitDef* def = nullptr;
  double wholeNs = 0, burstNs = 0, copyNs = 0, findNs = 0;
  std::vector<std::string> wholeState;  // each unit's state after the baseline's bursts
  std::string dir;                      // the run's folder: the definition made by hand logs its missing record
};

Burst* g_pBurst = nullptr;

// One record, in the order of the record table: the flag word, the ground
// position, the command, the value sets, the server id.
std::string MoveRecord(int serverId, uint32_t tick, float x, float z) {
  float fx = x, fz = z;
  uint32_t bx, bz;
  std::memcpy(&bx, &fx, 4);
  std::memcpy(&bz, &fz, 4);
  return WireBuilder()
      .U32(UPD_F_SERVER_ID32 | UPD_F_COMMAND | UPD_F_GROUND_POS)
      .U16(uint32_t(x))
      .U16(uint32_t(z))
      .U32(tick)
      .U16(kWalk)
      .U32(0)
      .U32(bx)
      .U32(bz)
      .U32(uint32_t(serverId))
      .Body();
}

std::string ValueRecord(int serverId, int value) {
  WireBuilder w;
  w.U32(UPD_F_SERVER_ID32 | UPD_F_APPEAR_1 | UPD_F_APPEAR_2);
  for (int set = 0; set < 2; ++set) {
    w.U8(1).U8(0x80).U16(uint32_t(value));      // body slot 0
    w.U8(1).U8(0x80 | 0).U16(uint32_t(value));  // equipment slot 0
  }
  return w.U32(uint32_t(serverId)).Body();
}

// A world update: ticked, a 16-bit record count and byte count, no player
// block, the records.
std::string Message(uint32_t tick, const std::vector<std::string>& records) {
  std::string all;
  for (const std::string& r : records) all += r;
  return WireBuilder()
      .U8(UPD_HAS_TICK | UPD_HAS_COUNT16 | UPD_HAS_BYTES16)
      .U16(2)
      .U32(tick)
      .U16(uint32_t(records.size()))
      .U16(uint32_t(all.size()))
      .Bytes(all)
      .Body();
}

// A fresh registry of kRegistry units standing on a grid; the one before
// goes (every run of the burst starts from the same units).
void Populate(Burst& b) {
  g_bcInstMgr.ClearAll();
  b.units.clear();
  for (int i = 0; i < kRegistry; ++i) {
    BCVoUnit* unit = new BCVoUnit;
    unit->InitFromDef(b.def);
    unit->m_iDefId = 16001;
    unit->m_bInWorld = 1;
    unit->m_bPlaced = 1;
    if (g_bcInstMgr.AddWithServerId(unit, kFirstServerId + i) == 0) std::abort();
    const float x = float(100 + (i % 50) * 40), z = float(100 + (i / 50) * 40);
    unit->SetPosF(x, 0, z);
    unit->m_updCur.m_vServerPos = unit->m_vPos;
    if (i % kLocalEvery == 1) unit->m_updCur.m_sDisplayWord = int16_t(i % 7);
    b.units.push_back(unit);
  }
  g_iServerTick = 0;
}

// What the refresh leaves in a unit, as text to compare.
std::string StateOf(const BCVoUnit& u) {
  std::string s = std::to_string(u.m_cmd.m_iCmdCode) + ' ' + std::to_string(u.m_updTaken.m_cmd.m_iServerTick) + ' ' +
                  std::to_string(u.m_vPos.x) + ' ' + std::to_string(u.m_vPos.z) + ' ' + std::to_string(u.m_iSP) + ' ' +
                  std::to_string(u.m_sPkProtectCount) + ' ' + std::to_string(u.m_updCur.m_bApplyPending) + ' ' +
                  std::to_string(u.m_dwStatus1) + ' ' + std::to_string(u.m_iWornTotal);
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot)
    s += ' ' + std::to_string(u.m_updCur.m_awValueSet1[slot]) + '/' + std::to_string(u.m_updCur.m_awValueSet2[slot]);
  return s;
}

std::vector<std::string> RegistryState(const Burst& b) {
  std::vector<std::string> out;
  for (const BCVoUnit* unit : b.units) out.push_back(StateOf(*unit));
  return out;
}

Burst* MakeBurst() {
  Burst* b = new Burst;
  char pattern[] = "/tmp/orun_bench_update_XXXXXX";
  if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
  b->dir = pattern;
  InstallObjHandleHooks();
  g_bcDelayedCallList.Init();
  if (!g_bcInstMgr.Init() || !InstallUnitMoveCmds()) std::abort();
  InstallWorldUpdateApplyHooks();
  g_bZoneActive = 1;
  g_iServerTick = 0;
  if (!g_bcWorldUpdateQueue.Init()) std::abort();
  b->def = new BCVoUnitDef(nullptr, 16001);
  b->def->m_iDefId = 16001;
  b->def->m_byKind = 1;
  b->def->m_fSpeed = 3.0f;
  b->def->m_fModelScale = 1.0f;
  Populate(*b);
  if (g_bcInstMgr.FindByServerId(kFirstServerId + 7) != b->units[7]) std::abort();
  // Every fourth unit of the registry is updated; walks and value sets
  // alternate, each unit gets 20 records over the burst.
  int n = 0;
  for (int m = 0; m < kMessages; ++m) {
    std::vector<std::string> records;
    for (int r = 0; r < kRecordsPerMessage; ++r, ++n) {
      const int index = (n % kUpdated) * (kRegistry / kUpdated);
      const int id = kFirstServerId + index;
      const BCVoUnit* unit = b->units[size_t(index)];
      if (n % 2 == 0) {
        records.push_back(MoveRecord(id, uint32_t(m + 1), unit->m_vPos.x + 8, unit->m_vPos.z + 4));
        b->lookups.push_back(id);  // the record's unit
        b->lookups.push_back(id);  // the command's actor
      } else {
        records.push_back(ValueRecord(id, 250 + n % 300));
        b->lookups.push_back(id);
      }
    }
    b->messages.push_back(Message(uint32_t(m + 1), records));
  }
  return b;
}

enum class Refresh { kWhole, kChanged };

// Runs the burst state.iterations() times from a fresh registry; answers
// the mean time of one burst, 0 after an error.
double RunBursts(benchmark::State& state, Burst& b, Refresh refresh) {
  Populate(b);
  // The registration marks every unit; the client's first refresh after
  // the zone's units arrive takes them all once.
  g_bcInstMgr.RefreshChanged();
  int64_t records = 0, iterations = 0;
  double total = 0;
  for (auto _ : state) {
    // Every burst starts from units that took no command yet.
    state.PauseTiming();
    for (BCVoUnit* unit : b.units) {
      unit->m_updTaken.m_cmd.m_iServerTick = 0;
      unit->m_cmd = BSUnitCmd();
    }
    g_iServerTick = 0;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (size_t k = 0; k < b.messages.size(); ++k) {
      const std::string& m = b.messages[k];
      if (!g_bcWorldUpdateQueue.PushUpdate(reinterpret_cast<const uint8_t*>(m.data()), int(m.size())) ||
          !g_bcWorldUpdateQueue.ProcessNext()) {
        state.SkipWithError("an update was refused");
        return 0;
      }
      if (k % 10 == 5)
        for (size_t i = 1; i < b.units.size(); i += kLocalEvery) {
          b.units[i]->AddSP(1);
          b.units[i]->AddPkCount(1);
        }
      if (refresh == Refresh::kWhole)
        g_bcInstMgr.RefreshAll();
      else
        g_bcInstMgr.RefreshChanged();
    }
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++iterations;
    records += kMessages * kRecordsPerMessage;
  }
  state.SetItemsProcessed(records);
  state.counters["registry"] = double(kRegistry);
  // The walk commands were taken: the last updated unit walks.
  const uint32_t code = b.units[size_t((kUpdated - 2) * (kRegistry / kUpdated))]->m_cmd.m_iCmdCode;
  if (code != kWalk) {
    state.SkipWithError("the walks were not taken");
    return 0;
  }
  const double ns = iterations ? total / double(iterations) : 0;
  state.counters["ms_per_burst"] = ns / 1e6;
  return ns;
}

void BM_UnitUpdateBurstWholeRefresh(benchmark::State& state) {
  if (g_pBurst == nullptr) g_pBurst = MakeBurst();
  Burst& b = *g_pBurst;
  b.wholeNs = RunBursts(state, b, Refresh::kWhole);
  b.wholeState = RegistryState(b);
}
BENCHMARK(BM_UnitUpdateBurstWholeRefresh)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_UnitUpdateBurst(benchmark::State& state) {
  if (g_pBurst == nullptr) g_pBurst = MakeBurst();
  Burst& b = *g_pBurst;
  b.burstNs = RunBursts(state, b, Refresh::kChanged);
  if (b.burstNs == 0) return;
  const std::vector<std::string> after = RegistryState(b);
  if (!b.wholeState.empty()) {
    for (size_t i = 0; i < after.size(); ++i)
      if (after[i] != b.wholeState[i]) {
        state.SkipWithError(("unit " + std::to_string(i) + " differs from the whole refresh: " + after[i] +
                             " against " + b.wholeState[i])
                                .c_str());
        return;
      }
    state.counters["x_faster"] = b.wholeNs / b.burstNs;
    state.counters["goal_met"] = b.wholeNs / b.burstNs >= kGoalFaster ? 1 : 0;
  }
  // The lookups alone, the same ids in the same order, under the registry
  // hold the apply takes over a world update's records.
  const auto start = std::chrono::steady_clock::now();
  const int rounds = 20;
  uintptr_t sink = 0;
  for (int round = 0; round < rounds; ++round) {
    BCInstMgr::Hold hold(g_bcInstMgr);
    for (int id : b.lookups) sink += reinterpret_cast<uintptr_t>(g_bcInstMgr.FindByServerId(id));
  }
  benchmark::DoNotOptimize(sink);
  b.findNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / rounds;
  state.counters["find_share"] = b.findNs / b.burstNs;
}
BENCHMARK(BM_UnitUpdateBurst)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_MemcpySameBytes(benchmark::State& state) {
  if (g_pBurst == nullptr) g_pBurst = MakeBurst();
  Burst& b = *g_pBurst;
  std::vector<uint8_t> out(64 * 1024);
  int64_t iterations = 0;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& m : b.messages) {
      std::memcpy(out.data(), m.data(), m.size());
      benchmark::ClobberMemory();
    }
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++iterations;
  }
  b.copyNs = iterations ? total / double(iterations) : 0;
  state.counters["us_per_burst"] = b.copyNs / 1e3;
  state.counters["x_memcpy"] = b.copyNs > 0 ? b.burstNs / b.copyNs : 0;
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_pBurst) std::filesystem::remove_all(g_pBurst->dir);
  return 0;
}

// The worn slots given random slot numbers, ids and option records: a
// player unit with its bags and a companion, items and body parts of hand-
// made definitions (two-slot, whole-model, kept, creature and 47400-group
// items among them) put on, exchanged, taken off into the hand, cleared and
// restored from the temporary set, with world entry and leaving between.
// Every run ends with the registry emptied and made again, as at a zone
// change, and the update list run.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "fuzz/fuzz_registry.h"
#include "fuzz/fuzz_support.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/body_compo_pool.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "objects/object_resources.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/unit_pd.h"
#include "world/terrain.h"
#include "world/zone_nav_mesh.h"

namespace {

// Item ids: plain ones by slot, a two-slot weapon, a whole-model item, a
// creature item, a 47400-group item, one whose definition names slot 40.
constexpr int kItems[] = {40000, 40001, 40003, 40005, 40010, 40016, 40022, 40100, 40101, 44200, 47400, 40200};
// Body parts by slot, and one naming slot 15.
constexpr int kParts[] = {30000, 30001, 30005, 30007, 30010, 30100};

BCVoUnitDef* g_pPlayerDef = nullptr;

void MakeDefs() {
  for (int id : kItems) {
    BCEquipmentDef* def = new BCEquipmentDef(nullptr, id);
    def->m_bValid = 1;
    def->m_iDefId = id;
    def->m_aiPartSlots[0] = id == 40200 ? 40 : id >= 40100 && id < 40200 ? 0 : (id - 40000) % 23;
    def->m_bTwoHanded = id == 40100;
    def->m_bWholeItem = id == 40101;
    def->m_byInventory = id != 40016;
    def->m_iMaxDurability = id == 40005 ? 50 : 0;
    def->m_iInitialCounter = id == 40022 ? 5 : -1;
    def->m_byCellWidth = def->m_byCellHeight = 1;
    g_bcVoDefMgr.AddDef(def, uint32_t(id));
  }
  for (int id : kParts) {
    BCBodyCompoDef* def = new BCBodyCompoDef(nullptr, id);
    def->m_bValid = 1;
    def->m_iDefId = id;
    def->m_iBodySlot = id == 30100 ? 15 : id - 30000;
    def->m_iInventory = id != 30000;
    g_bcVoDefMgr.AddDef(def, uint32_t(id));
  }
  g_pPlayerDef = new BCVoUnitDef(nullptr, 10000);
  g_pPlayerDef->m_iDefId = 10000;
  g_pPlayerDef->m_fModelScale = 1.0f;
  g_bcVoDefMgr.AddDef(g_pPlayerDef, 10000);
}

int Slot(fuzz::Parts& in) {
  const uint8_t pick = in.U8();
  if (pick < 160) return int(pick % 24) - 1;  // -1 .. 22
  return int(in.U32());                       // anything, negative ones too
}

int Id(fuzz::Parts& in, bool part) {
  const uint8_t pick = in.U8();
  if (pick < 200) return part ? kParts[pick % std::size(kParts)] : kItems[pick % std::size(kItems)];
  if (pick < 220) return 0;
  return int(in.U32());
}

std::vector<std::string> Seeds() {
  std::string ops;
  auto op = [&](std::initializer_list<uint8_t> bytes) { ops.append(bytes.begin(), bytes.end()); };
  op({0, 5, 4, 1, 2, 3, 1, 9});  // SetEquip slot 4, an item, options
  op({0, 1, 4, 0, 0, 0, 0, 0});  // the two-slot weapon into slot 0
  op({1, 3, 2, 1, 1, 1, 1, 0});  // SetBodyCompo
  op({2, 1, 7, 0});              // WearEquipment into slot 1
  op({3, 4, 0});                 // TakeOffEquip into the hand
  op({6});                       // ApplyDriverTempSet
  op({7, 0});                    // enter and leave
  return {ops, std::string(64, '\x02'), std::string(300, '\xF1')};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  InstallObjHandleHooks();
  g_bcDelayedCallList.Init();
  g_bcInstMgr.Init();
  InitBodyCompoPool(2, 1);
  InitEquipmentPool(10, 10);
  g_bcTerrain.LoadNavMesh("none");  // the fallback mesh
  MakeDefs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  fuzz::Parts in(data, size);
  BCVoUnit* unit = new BCVoUnit;
  unit->InitFromDef(g_pPlayerDef);
  unit->m_iDefId = 10000;
  unit->InitPlayerBags();
  g_bcInstMgr.Add(unit);
  BCVoUnit* companion = new BCVoUnit;
  companion->InitFromDef(g_pPlayerDef);
  companion->m_iDefId = 10000;
  g_bcInstMgr.Add(companion);
  uint8_t options[23] = {};
  for (int steps = 0; in.More() && steps < 2048; ++steps) {
    const uint8_t op = in.U8();
    BCVoUnit* u = (op & 0x80) ? companion : unit;
    switch (op % 10) {
      case 0: {
        const int slot = Slot(in);
        const int id = Id(in, false);
        const int count = int(int8_t(in.U8()));
        const uint8_t n = in.U8();
        for (int i = 0; i < 23; ++i) options[i] = uint8_t(in.U8() & (n & 1 ? 0xFF : 0));
        u->SetEquip(slot, id, count, in.U8(), in.U8(), in.U8(), (n & 2) ? options : nullptr, in.U8());
        break;
      }
      case 1: {
        const int slot = Slot(in);
        const int id = Id(in, true);
        u->SetBodyCompo(slot, id, in.U8(), in.U8(), in.U8(), (in.U8() & 1) ? options : nullptr, in.U8());
        break;
      }
      case 2: {
        BCVoObject* item = g_bcInstMgr.CreateInstance(Id(in, (in.U8() & 1) != 0));
        BCVoObject* removed = nullptr;
        BCVoObject* removed2 = nullptr;
        const int slot = Slot(in);
        const bool worn = item && (item->AsBodyCompo() ? u->WearBodyCompo(item, &removed, slot)
                                                       : u->WearEquipment(item, &removed, &removed2, slot));
        if (item && !worn) item->LeaveWorld();
        if (removed) removed->LeaveWorld();
        if (removed2) removed2->LeaveWorld();
        break;
      }
      case 3: {
        const int slot = Slot(in);
        const uint8_t how = in.U8();
        u->m_bStance = how >> 7;
        BCVoObject* off = nullptr;
        switch (how % 4) {
          case 0: off = u->TakeOffEquip(slot, 0, (how >> 2) & 1); break;
          case 1: off = u->TakeOffBodyCompo(slot, 0, (how >> 2) & 1); break;
          case 2: off = u->TakeOffCompanionEquip(slot, 0, (how >> 2) & 1); break;
          default: off = u->TakeOffCompanionBodyCompo(slot, 0, (how >> 2) & 1); break;
        }
        // Taken off without the hand: the caller's to release.
        if (off && ((how >> 2) & 1)) off->LeaveWorld();
        break;
      }
      case 4: {
        const int slot = Slot(in);
        BCVoObject* off = nullptr;
        switch (in.U8() % 4) {
          case 0: off = u->ClearEquip(slot); break;
          case 1: off = u->ClearCompo(slot); break;
          case 2: off = u->GetDriversTempInvEquipByBodyInv(slot); break;
          default: off = u->GetDriversTempInvCompoByBodyInv(slot); break;
        }
        if (off) off->LeaveWorld();
        break;
      }
      case 5: {  // an item of the temporary set
        const int slot = int(in.U8() % 34);
        BCVoObject* item = g_bcInstMgr.CreateInstance(Id(in, slot < 11));
        if (item == nullptr) break;
        if (BCEquipment* e = item->AsEquipment()) e->m_bKeep = in.U8() & 1;
        if (BCBodyCompo* b = item->AsBodyCompo()) b->m_bKeep = in.U8() & 1;
        if (BCVoObject* old = u->m_hDriverTemp[slot].Get()) old->LeaveWorld();
        u->m_hDriverTemp[slot].Set(item);
        break;
      }
      case 6:
        u->ApplyDriverTempSet();
        u->RestoreDriverEquipAt(Slot(in), Id(in, false));
        u->RestoreDriverSet(Id(in, false));
        break;
      case 7:
        // Out and in again, as the world update reuses a unit.
        u->LeaveWorld();
        u->m_byState = VO_STATE_ACTIVE;
        u->EnterWorld(float(in.U8()), 0, float(in.U8()), int(int8_t(in.U8())), 0, 0);
        break;
      case 8: {
        const uint8_t bits = in.U8();
        unit->m_dwCompanionFlags = bits & 1;
        unit->SetCompanion((bits & 2) ? companion : nullptr);
        companion->m_byState = uint8_t(bits >> 2) % 3;
        u->m_cmd.m_iCmdCode = (bits & 0x20) ? 4001 : UNIT_CMD_IDLE;
        if (BCInvBag* bag = u->GetInvBag())
          if (bits & 0x40) bag->ClearHand();
        break;
      }
      default: u->PutInHandWithCount(Id(in, (in.U8() & 1) != 0), in.U8() % 6, in.U8(), int(int8_t(in.U8()))); break;
    }
  }
  for (int i = 0; i < 3; ++i) {
    ++g_iClientTick;
    g_bcDelayedCallList.Run();
  }
  // As at a zone change: the registry emptied, then made again.
  fuzz::ResetRegistry();
  fuzz::ResetConnectionFaults();
  g_bcDelayedCallList.Clear();
  g_bcDelayedCallList.Init();
  return 0;
}

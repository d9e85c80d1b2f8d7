// The structure blocks of the player's update and the area-effect lists on
// arbitrary bytes, under ASan and UBSan. An input is a u8 selector and the
// bytes: 0 the castle block, 1 the six-entry block (each read through a
// bounded reader holding exactly those bytes, then applied against a world
// with map markers and the six special markers), 2 a run of list steps over
// eight units (each byte: the list, push or remove, the unit) followed by a
// range query from every unit, which must end.
#include <cstdint>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/pool/delayed_call_list.h"
#include "core/util/mem_reader.h"
#include "fuzz/fuzz_registry.h"
#include "fuzz/fuzz_support.h"
#include "objects/castle_structure_block.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "objects/unit_area_list.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "support/structure_block_writer.h"
#include "world/map_marker_list.h"
#include "world/terrain.h"

namespace {

// A unit definition that makes plain units (the pool is not needed).
class PlainUnitDef : public BCVoObjectDef {
 public:
  explicit PlainUnitDef(int id) : BCVoObjectDef(&g_bcVoDefMgr, id) {}
  BCVoObject* NewInstance() override {
    BCVoUnit* unit = new BCVoUnit;
    unit->m_iDefId = m_iDefId;
    return unit;
  }
};

std::vector<std::string> Seeds() {
  using structure_block::Castle;
  using structure_block::Special;
  return {
      std::string(1, '\0') + Castle(7, {{301, 19020, 1}, {302, 19021, 2, true}, {303, 19027, 3}}),
      std::string(1, '\0') + Castle(12, 0, {{301, 19020, 1}}),
      std::string(1, '\1') + Special({{801, 500, 2}, {802, 600, 5, true}, {803, 1, 9}}, 4),
      std::string(1, '\2') + std::string("\x00\x01\x02\x10\x81\x00\x05\x12", 8),
  };
}

void ReadBlock(int which, const std::vector<uint8_t>& bytes) {
  CMemReader reader;
  reader.Init(bytes.data(), int(bytes.size()));
  if (which == 0)
    ReadCastleStructureBlock(&reader);
  else
    ReadSpecialObjectBlock(&reader);
}

void RunListSteps(const std::vector<uint8_t>& steps) {
  static BCVoUnit units[8];
  for (int i = 0; i < 8; ++i) {
    units[i].SetPosF(float(i * 40), 0.0f, 0.0f);
    units[i].m_iAreaEffectRadius = 30 * i;
    units[i].m_szGuildName[0] = char(i % 2 ? 'a' : 0);
  }
  BCUnitAreaList* lists[2] = {&g_areaEffectListA, &g_areaEffectListB};
  for (uint8_t step : steps) {
    BCUnitAreaList* list = lists[step >> 7];
    BCVoUnit* unit = &units[step & 7];
    if (step & 0x10)
      list->RemoveAreaEffectUnit(unit);
    else
      list->PushAreaEffectUnit(unit);
    if ((step & 0x60) == 0x60) list->ClearAreaEffectList();
  }
  for (BCUnitAreaList* list : lists)
    for (BCVoUnit& asker : units) {
      BCVoUnit* found = nullptr;
      list->FindCoveringUnit(&asker, &found);
      list->FindCoveringUnitAt(&units[0], &asker, &found);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  InstallObjHandleHooks();
  g_bcDelayedCallList.Init();
  g_bcInstMgr.Init();
  for (int id : {19020, 19021, 19025, 19026, 19027, 19032}) g_bcVoDefMgr.AddDef(new PlainUnitDef(id), uint32_t(id));
  const int props[5] = {50345, 50346, 50364, 50366, 50365};
  for (int k = 0; k < 5; ++k) g_mapMarkerList.Add(100.0f * k, 0.0f, 50.0f, props[k]);
  for (int m = 0; m < SPECIAL_MARKER_COUNT; ++m) g_bcTerrain.m_vSpecialMarkers[m][0] = 10.0f * m;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  if (size < 1 || size > 4096) return 0;
  // The lists in force carry over between runs, so later blocks meet
  // earlier ones; now and then they start over, as at a zone change.
  static int runs = 0;
  if (++runs % 256 == 0) ClearStructureLists();
  // The reader gets a copy of exactly its bytes, so ASan sees a read past them.
  const std::vector<uint8_t> bytes(data + 1, data + size);
  const int which = data[0] % 3;
  if (which < 2)
    ReadBlock(which, bytes);
  else
    RunListSteps(bytes);
  // The units made are freed: nothing is left registered at exit.
  fuzz::ResetRegistry();
  fuzz::ResetConnectionFaults();
  g_bcDelayedCallList.Clear();
  g_bcDelayedCallList.Init();
  return 0;
}

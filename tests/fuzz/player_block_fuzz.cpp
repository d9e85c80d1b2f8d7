// The player's own block of a world update with random flag words and
// sections, applied to the player's unit (with persistent data, two
// summoned creatures and a companion registered) in each zone whose
// sections read differently. Each input: u8 zone selector, the three flag
// words, then the sections' bytes; the length word is made from the input
// (at most 65535 bytes). A version mismatch returns instead of ending the
// process, so the rest of the input still runs.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/hud_value_block.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "Share/unit_updates/unit_pool.h"
#include "core/defs/def_files.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "engine/scene/rain.h"
#include "fuzz/fuzz_party_windows.h"
#include "fuzz/fuzz_registry.h"
#include "fuzz/fuzz_support.h"
#include "net/chat_msg_queue.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "support/def_writer.h"
#include "support/res_writer.h"
#include "support/wire_builder.h"
#include "uimgr/messages/unit_screen_hooks_install.h"
#include "world/terrain.h"

namespace {

constexpr int kPlayerDef = 13001, kMonsterDef = 16001;
const int kZones[] = {1, 13, 26, 30, 31, 35, 37, 42};
constexpr size_t kZoneCount = sizeof kZones / sizeof kZones[0];

std::string Input(uint8_t zone, uint32_t a, uint32_t b, uint32_t c, const std::string& sections) {
  return WireBuilder().U8(zone).U32(a).U32(b).U32(c).Bytes(sections).Body();
}

std::vector<std::string> Seeds() {
  // Summoned creatures, level, HP and the value pairs; the day clock with
  // rain; the party and zone blocks; an appearance of a known unit.
  WireBuilder creatures;
  creatures.U8(2).U32(9001).U32(9002).U16(77);
  WireBuilder pairs;
  pairs.U8(0x6C).U32(9001).U16(5).U32(9002).U32(6).U32(9003).U32(7).U32(0).U16(0x8000 | 1234);
  WireBuilder party;
  party.U8(1).Bytes(std::string(22, '\1')).U8(1).Bytes(std::string(11, '\2')).U16(3).U32(4).U16(5);
  party.U16(7);
  for (int i = 0; i < 5; ++i) party.U8(3).Bytes("abc").U16(uint32_t(i));
  WireBuilder appear;
  appear.U32(9001).Bytes(std::string("\x80\0\0\0\0", 5)).U16(30001);
  WireBuilder zone42;
  zone42.U8(2).U32(9100).U16(kMonsterDef).U32(10).U16(100).U16(200).U32(9001).U16(kMonsterDef).U32(5).U16(1).U16(2);
  return {
      Input(0, 0x80000 | 0x2000000, 0, 0x2 | 0x4, creatures.Body() + pairs.Body()),
      Input(0, 0x8000000, 0x400000, 0, party.Body()),
      Input(0, 0x2000, 0x80, 0, appear.Body() + WireBuilder().U32(9002).U32(0).Body()),
      Input(7, 0, 0, 0x10000, zone42.Body()),
      Input(0, 0x1, 0, 0, WireBuilder().U32(1724).U32(5001).Body()),
  };
}

void WriteDefinitions() {
  ResFileWriter files[13];
  UnitRecordSpec player;
  player.kind = 3;
  player.hp = 100;
  player.classStats = 1;
  files[DEF_FILE_UNIT].Add(kPlayerDef, UnitRecordBytes(player));
  UnitRecordSpec monster;
  monster.kind = 1;
  monster.hp = 50;
  files[DEF_FILE_UNIT].Add(kMonsterDef, UnitRecordBytes(monster));
  for (int i = 0; i < 13; ++i) fuzz::WriteFile(DefFilePath(i, 0), files[i].Build());
  g_bcVoDefMgr.ResFileOpen();
  for (int id : {kPlayerDef, kMonsterDef}) g_bcVoDefMgr.GetDef(uint32_t(id));
}

// A pooled unit of the definition under the server id (the pool takes it
// back at the end of the input).
BCVoUnit* MakeUnit(int defId, int serverId) {
  BCVoObject* object = g_bcInstMgr.CreateInstanceWithServerId(defId, serverId);
  BCVoUnit* unit = object ? object->AsUnit() : nullptr;
  if (unit) unit->m_bInWorld = 1;
  return unit;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  g_playerBlockHooks.pfnEndProcess = [](int) {};
  InstallObjHandleHooks();
  InstallUnitScreenHooks();
  g_bcDelayedCallList.Init();
  g_bcInstMgr.Init();
  InitUnitPool(64, 16);
  g_bcTerrain.LoadNavMesh("none");  // the fallback mesh
  WriteDefinitions();
  InitChatQueues();
  fuzz::StartNullDevice(1024, 768);
  g_bZoneActive = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 13) return 0;
  fuzz::ResetNowAndThen();
  g_iCurrentZone = kZones[data[0] % kZoneCount];
  g_iNationCode = data[0] / kZoneCount % 5;
  BCVoUnit* player = MakeUnit(kPlayerDef, 5001);
  if (player == nullptr) return 0;
  g_bcMyUnit.SetUnit(player);
  BCVoUnit* creature = MakeUnit(kMonsterDef, 9001);
  MakeUnit(kMonsterDef, 9002);
  player->SetCompanion(MakeUnit(kMonsterDef, 9003));
  player->SetHasCompanion(1);
  if (creature) player->AddSohwansuSlave(creature);

  const size_t body = size - 1 > 0xFFFD ? 0xFFFD : size - 1;
  std::vector<uint8_t> block(body + 2);
  block[0] = uint8_t(block.size());
  block[1] = uint8_t(block.size() >> 8);
  std::memcpy(block.data() + 2, data + 1, body);
  player->ApplyServerBlockC(block.data());
  // The members' status the party section left, drawn by the party window
  // for a record of up to nine members (one past the table).
  BSPartyState party{};
  party.info.byCount = uint8_t(data[0] % 10);
  std::strcpy(party.info.szLeader, "m0");
  for (int i = 0; i < PARTY_MEMBER_MAX; ++i) {
    party.info.aszMembers[i][0] = 'm';
    party.info.aszMembers[i][1] = char('0' + i);
    party.info.abyClass[i] = uint8_t(data[0] + i);
  }
  g_partyInfo.Write(party);
  fuzz::DrawPartyWindows(data[0]);

  StopRain();
  ClearHudValueBlock();
  ResetPlayerBlockValues();
  g_bcMyUnit.Reset();
  fuzz::ResetRegistry();
  fuzz::ResetConnectionFaults();
  g_bcDelayedCallList.Clear();
  g_bcDelayedCallList.Init();
  InitChatQueues();
  ResetUnitPool();
  return 0;
}

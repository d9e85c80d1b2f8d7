// World updates and the zone-state messages fed to the dispatcher, the queue
// drained after each message and applied to a small registry with a few
// definitions (a player kind, a monster, an item, money, a body part),
// in and out of a zone. Each input is a run of records: u8 id selector,
// u8 settings (bit 0: a zone runs), u16 body length, the body.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit_server_blocks/player_block_values.h"
#include "Share/unit_updates/unit_pool.h"
#include "Share/unit_updates/world_update_apply.h"
#include "core/defs/def_files.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "fuzz/fuzz_packet.h"
#include "fuzz/fuzz_registry.h"
#include "fuzz/fuzz_support.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/world_update_queue.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/object_resources.h"
#include "objects/vo_def_mgr.h"
#include "support/def_writer.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"
#include "support/wire_builder.h"
#include "uimgr/messages/unit_screen_hooks_install.h"
#include "world/terrain.h"

namespace {
const uint16_t kIds[] = {
    MSG_WORLD_UPDATE,       MSG_UNIT_STATE_A,     MSG_HOT_SLOT,        MSG_UNIT_STATE_B,    MSG_CLEAR_UNIT_STATE,
    MSG_CLEAR_UNIT_STATE_A, MSG_SERVER_COUNTDOWN, MSG_FORCED_LOGOUT_A, MSG_FORCED_LOGOUT_B,
};
constexpr size_t kIdCount = sizeof kIds / sizeof kIds[0];
constexpr int kPlayerDef = 13001, kMonsterDef = 16001, kItemDef = 40001, kBodyDef = 30001;

std::string Record(uint16_t id, uint8_t settings, const std::string& body) {
  size_t selector = 0;
  while (selector < kIdCount && kIds[selector] != id) ++selector;
  uint16_t n = uint16_t(body.size());
  return std::string{char(selector), char(settings), char(n), char(n >> 8)} + body;
}

// An update: flags 0x0D|0x20|0x80 (tick, u16 count, u16 bytes, ground,
// chat), the player block naming unit 5001, a 3001 record making it and a
// 1001 record of a monster, one money entry and one chat line.
std::string SeedUpdate() {
  WireBuilder player;
  player.U32(1).U32(0).U32(0).U32(1724).U32(5001);
  WireBuilder rec;
  rec.U32(0x20004810).U16(kPlayerDef).U32(1000).U16(3001).U32(0).U32(0x447A0000).U32(0x44960000);
  rec.U8(4).Bytes("Hero").U32(5001);
  rec.U32(0x20004010).U16(kMonsterDef).U32(1000).U16(1001).U32(6001);
  WireBuilder ground;
  ground.U32(200001).U16(48000).U32(0).U32(0).U16(0xFFFF).U32(10).U32(0);
  WireBuilder chat;
  chat.U8(3).Bytes(std::string("Bo\0", 3)).U8(3).Bytes(std::string("hi\0", 3));
  WireBuilder body;
  body.U8(0x0D | 0x20 | 0x80).U16(uint32_t(player.Body().size() + 2)).Bytes(player.Body());
  body.U32(1000).U16(2).U16(uint32_t(rec.Body().size())).U16(1).U16(1).U16(uint32_t(chat.Body().size()));
  body.Bytes(rec.Body()).Bytes(ground.Body()).Bytes(chat.Body());
  return body.Body();
}

std::vector<std::string> Seeds() {
  std::string skills = WireBuilder().U32(5001).U16(2).Bytes(std::string(12, '\1')).Body();
  std::string states = WireBuilder().U32(5001).U16(1).Bytes(std::string(40, '\2')).Body();
  std::string id = WireBuilder().U32(5001).Body();
  return {
      Record(MSG_WORLD_UPDATE, 1, SeedUpdate()),
      Record(MSG_UNIT_STATE_A, 1, skills) + Record(MSG_UNIT_STATE_B, 1, states) +
          Record(MSG_HOT_SLOT, 1, std::string(220, '\3')) + Record(MSG_WORLD_UPDATE, 1, SeedUpdate()) +
          Record(MSG_CLEAR_UNIT_STATE, 1, id) + Record(MSG_CLEAR_UNIT_STATE_A, 0, id),
      Record(MSG_SERVER_COUNTDOWN, 1, WireBuilder().U32(30).Body()) + Record(MSG_FORCED_LOGOUT_A, 0, "") +
          Record(MSG_FORCED_LOGOUT_B, 0, ""),
  };
}

void WriteDefinitions() {
  ResFileWriter files[13];
  UnitRecordSpec player;
  player.kind = 3;
  player.hp = 100;
  files[DEF_FILE_UNIT].Add(kPlayerDef, UnitRecordBytes(player));
  UnitRecordSpec monster;
  monster.kind = 1;
  monster.hp = 50;
  files[DEF_FILE_UNIT].Add(kMonsterDef, UnitRecordBytes(monster));
  files[DEF_FILE_EQUIPMENT].Add(kItemDef, EquipmentRecordBytes(EquipmentRecordSpec{}));
  files[DEF_FILE_EQUIPMENT].Add(DEF_ID_MONEY, EquipmentRecordBytes(EquipmentRecordSpec{}));
  files[DEF_FILE_BODYCOMPO].Add(kBodyDef, BodyCompoRecordBytes(BodyCompoRecordSpec{}));
  for (int i = 0; i < 13; ++i) fuzz::WriteFile(DefFilePath(i, 0), files[i].Build());
  g_bcVoDefMgr.ResFileOpen();
  for (int id : {kPlayerDef, kMonsterDef, kItemDef, int(DEF_ID_MONEY), kBodyDef}) g_bcVoDefMgr.GetDef(uint32_t(id));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  // ---- the player block ----
  // A player block of another protocol version returns instead of ending
  // the process.
  g_playerBlockHooks.pfnEndProcess = [](int) {};
  InstallObjHandleHooks();
  InstallWorldUpdateApplyHooks();
  InstallUnitScreenHooks();
  g_bcDelayedCallList.Init();
  g_bcInstMgr.Init();
  InitUnitPool(64, 16);
  InitEquipmentPool(64, 16);
  InitMoneyPool(64, 16);
  g_bcTerrain.LoadNavMesh("none");  // the fallback mesh
  WriteDefinitions();
  InitChatQueues();
  g_bcWorldUpdateQueue.Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  std::vector<uint8_t> packet;
  size_t at = 0;
  g_iServerTick = 0;
  while (at + 4 <= size) {
    uint16_t id = kIds[data[at] % kIdCount];
    g_bZoneActive = data[at + 1] & 1;
    size_t length = size_t(data[at + 2] | (data[at + 3] << 8));
    at += 4;
    if (length > size - at) length = size - at;
    fuzz::FramePacket(packet, id, data + at, length);
    at += length;
    DispatchServerPacket(nullptr, packet.data(), int(packet.size()));
    while (g_bcWorldUpdateQueue.ProcessNext()) g_bcInstMgr.RefreshAll();
  }
  g_bcWorldUpdateQueue.Release();
  g_bcMyUnit.Reset();
  g_bcControlUnitSel.Clear();
  fuzz::ResetRegistry();
  fuzz::ResetConnectionFaults();
  g_bcDelayedCallList.Clear();
  g_bcDelayedCallList.Init();
  InitChatQueues();
  ResetUnitPool();
  g_bZoneActive = 0;
  return 0;
}

// Feeds random server notices (message 86) through the worker's hand-off
// and the main thread's handler, under ASan and UBSan, with a few named
// items, a quest and the player's unit in place so the name paths run.
// Each input is a run of records: u8 edition, u16 body length, the body.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "fuzz/fuzz_packet.h"
#include "fuzz/fuzz_support.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/net_ui_event_list.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "support/wire_builder.h"
#include "uimgr/messages/server_notice.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

namespace {

const int kItems[] = {40001, 40002, 49557, 49556, 49690, 48475, 49010};

std::string Record(uint8_t nation, const std::string& body) {
  uint16_t n = uint16_t(body.size());
  return std::string{char(nation), char(n), char(n >> 8)} + body;
}

std::vector<std::string> Seeds() {
  std::string all;
  for (uint32_t subType = 0; subType <= 142; ++subType)
    all += Record(uint8_t(subType % 5), WireBuilder().U32(subType).U32(40001).U32(3).U32(40002).U32(0).Body());
  std::string pairs = WireBuilder().U32(123).Body();
  for (int i = 0; i < 101; ++i) pairs += WireBuilder().U32(40001).U32(uint32_t(i)).Body();
  return {all, Record(0, pairs), Record(4, WireBuilder().U32(59).U16(40002).U16(2).Body())};
}

std::vector<std::string>* g_pTexts = nullptr;
BCVoUnit* g_pUnit = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::EnterWorkDir();
  g_bcInstMgr.Init();
  g_bcTextList.Init(2000);
  g_pTexts = new std::vector<std::string>;
  g_pTexts->reserve(2000);
  for (int id = 1; id < 2000; ++id) {
    g_pTexts->push_back(id % 7 == 0 ? "A<BR>B" + std::to_string(id) : "T" + std::to_string(id));
    g_bcTextList.TryInsert(id, g_pTexts->back().c_str());
  }
  for (int id : kItems) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_pszName = id == 40002 ? "Long<BR>Bow" : "Item";
    def->m_iStackable = id == 40001;
    def->m_byCellWidth = def->m_byCellHeight = 1;
    g_bcVoDefMgr.AddDef(def, uint32_t(id));
  }
  auto* quest = new BSQuestDef;
  quest->m_iQuestId = 7;
  quest->m_pszTitle = "Quest";
  g_bcQuestManager.SetQuestDef(7, quest);
  g_pUnit = new BCVoUnit;
  std::strcpy(g_pUnit->m_szNickName, "Fuzz");
  g_bcMyUnit.Set(g_pUnit);
  g_bZoneActive = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  std::vector<uint8_t> packet;
  size_t at = 0;
  while (at + 3 <= size) {
    g_iNationCode = data[at] % 5;
    size_t length = size_t(data[at + 1] | (data[at + 2] << 8));
    at += 3;
    if (length > size - at) length = size - at;
    // Whole packets only, made contiguous, as the connection hands them.
    fuzz::FramePacket(packet, uint16_t(MSG_ANS_SERVER_NOTICE), data + at, length);
    MsgContext ctx{};
    fuzz::AttachPacket(ctx, packet, MSG_ANS_SERVER_NOTICE, length);
    OnServerNoticeMsg(ctx);
    DrainServerNotices();
    at += length;
  }
  // The lines, events and requests would pile up: drop them.
  g_bcSystemChatQueue.PrintSystemLines();
  UIEvent events[UI_EVENT_QUEUE_SIZE];
  g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE);
  g_bcNetUIEventList.Init();
  return 0;
}

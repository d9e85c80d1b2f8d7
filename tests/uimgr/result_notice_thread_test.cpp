// The result and notice handlers on a worker thread at full rate, naming
// items through the definition database's lock, reading the zone gates and
// comparing names with the published copies, while the main thread makes
// and removes definitions, changes the zone and renames the player's unit:
// run under ThreadSanitizer (the tsan preset), with no report. And the
// published names follow the holder's unit.
#include <gtest/gtest.h>

#include "Share/unit/vo_unit.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "support/error_logs.h"
#include "support/wire_builder.h"
#include "uimgr/messages/result_notice_msgs.h"

namespace {

constexpr int kItemA = 40001;
constexpr int kItemB = 40002;

// A definition with a name and nothing behind it (no record to load).
struct NamedDef : BCVoObjectDef {
  const char* m_pszItemName;
  NamedDef(int id, const char* name) : BCVoObjectDef(&g_bcVoDefMgr, id), m_pszItemName(name) { m_iDefId = id; }
  const char* GetName() override { return m_pszItemName; }
};

BCVoObjectDef* MakeItem(int id, const char* name) { return new NamedDef(id, name); }

std::vector<uint8_t> Packet(uint16_t id, const std::string& body) {
  const std::string frame = WireBuilder().Bytes(body).Frame(id);
  return std::vector<uint8_t>(frame.begin(), frame.end());
}

TEST(ResultNoticeThreadTest, WorkerNamesItemsWhileTheMainThreadChangesDefinitions) {
  static const char* const kText = "t";
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  for (int id = 1; id < 2000; ++id) g_bcTextList.TryInsert(id, kText);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(MakeItem(kItemA, "Sword"), kItemA), 1);
  InitChatQueues();
  g_bZoneActive = 1;
  g_iCurrentZone = 3;

  std::vector<std::vector<uint8_t>> packets = {
      Packet(MSG_RESULT_174, WireBuilder().U8(0).U32(kItemA).U32(3).Body()),
      Packet(MSG_RESULT_174, WireBuilder().U8(0).U32(kItemB).U32(3).Body()),
      Packet(MSG_ITEM_NOTICE_228, WireBuilder().Field("Kim", 17).U32(kItemB).U16(0).Body()),
      Packet(MSG_NOTICE_222, WireBuilder().U8(1).U32(kItemA).Body()),
  };
  BCVoUnit player;
  player.SetNickName("Ann");
  g_bcMyUnit.Set(&player);
  PublishCharacterName("Ann");
  std::atomic<int> stop{0};
  std::atomic<int> handled{0};
  std::atomic<int> seenBob{0};
  std::thread worker([&] {
    BCVoMsgThread conn;
    while (!stop.load()) {
      for (std::vector<uint8_t>& p : packets) DispatchServerPacket(&conn, p.data(), int(p.size()));
      if (IsPublishedUnitName("Bob")) seenBob.store(1);
      char name[PUBLISHED_NAME_SIZE];
      GetPublishedUnitName(name);
      EXPECT_TRUE(std::string(name) == "Ann" || std::string(name) == "Bob" || name[0] == '\0') << name;
      EXPECT_TRUE(IsPublishedCharacterName("Ann"));
      handled.fetch_add(1);
    }
  });
  // The main thread puts a new definition of the second item in front of
  // the kept one, finds it and frees it again (a removal takes the id's
  // first node), moves between zones and empties the chat, while the worker
  // copies the item's name.
  ASSERT_EQ(g_bcVoDefMgr.AddDef(MakeItem(kItemB, "Bow"), kItemB), 1);
  for (int round = 0; round < 2000 || handled.load() < 200; ++round) {
    BCVoObjectDef* next = MakeItem(kItemB, "Longbow");
    ASSERT_EQ(g_bcVoDefMgr.AddDef(next, kItemB), 1);
    EXPECT_EQ(g_bcVoDefMgr.FindDef(kItemB), next);
    EXPECT_EQ(g_bcVoDefMgr.RemoveDef(next), 1);
    g_iCurrentZone = round % 2 ? 28 : 3;
    g_bZoneActive = round % 7 ? 1 : 0;
    player.SetNickName(round % 2 ? "Bob" : "Ann");
    if (round % 100 == 99) g_bcMyUnit.Reset();
    if (round % 100 == 0) g_bcMyUnit.Set(&player);
    if (round % 50 == 0) InitChatQueues();
  }
  stop.store(1);
  worker.join();
  EXPECT_GT(handled.load(), 0);
  g_bcMyUnit.Reset();
  g_bZoneActive = 0;
  g_bcVoDefMgr.Clear();
  InitChatQueues();
  RemoveErrorLogs();
}

TEST(PublishedPlayerNamesTest, TheUnitNameFollowsTheHolder) {
  char name[PUBLISHED_NAME_SIZE];
  BCVoUnit unit;
  unit.SetNickName("Cid");
  // Not the player's unit yet: nothing published.
  GetPublishedUnitName(name);
  EXPECT_STREQ(name, "");
  EXPECT_FALSE(IsPublishedUnitName(""));
  g_bcMyUnit.Set(&unit);
  EXPECT_TRUE(IsPublishedUnitName("Cid"));
  unit.SetNickName("Dan");
  EXPECT_TRUE(IsPublishedUnitName("Dan"));
  EXPECT_FALSE(IsPublishedUnitName("Cid"));
  BCVoUnit other;
  other.SetNickName("Eve");
  EXPECT_TRUE(IsPublishedUnitName("Dan"));  // another unit's rename is not the player's
  g_bcMyUnit.Reset();
  GetPublishedUnitName(name);
  EXPECT_STREQ(name, "");
  EXPECT_FALSE(IsPublishedUnitName("Dan"));
  g_bcMyUnit.SetUnit(&other);
  EXPECT_TRUE(IsPublishedUnitName("Eve"));
  g_bcMyUnit.ClearUnit();
  EXPECT_FALSE(IsPublishedUnitName("Eve"));
  // The character's name is cut to its field.
  PublishCharacterName("ABCDEFGHIJKLMNOPQRS");
  GetPublishedCharacterName(name);
  EXPECT_STREQ(name, "ABCDEFGHIJKLMNOP");
  EXPECT_TRUE(IsPublishedCharacterName("ABCDEFGHIJKLMNOP"));
  PublishCharacterName(nullptr);
  EXPECT_FALSE(IsPublishedCharacterName("ABCDEFGHIJKLMNOP"));
}

}  // namespace

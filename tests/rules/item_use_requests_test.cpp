// The class-39 consumable, 48397 and use-here requests: their refusals and
// throttles, read at the peer.
#include "rules/item_use_requests.h"

#include "Share/unit/unit_standing.h"
#include "core/state/current_zone.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "support/item_use_fixture.h"
#include "uimgr/ui.h"

namespace {
// A definition in which just the required level varies; the id is fixed at 40100 and it belongs to
// no manager.
class LevelDef : public BCVoObjectDef {
 public:
  explicit LevelDef(int level) : BCVoObjectDef(nullptr, 40100), m_iLevel(level) {}
  int GetRequiredLevel() override { return m_iLevel; }
  int m_iLevel;
};

// SetUp puts the unit into a state in which the requests pass: level 50, rank 1 and a non-zero
// guild word. Each refusal test then changes the one value it is about.
class ItemUseRequestsTest : public ItemUseWorldTest {
 protected:
  void SetUp() override {
    ItemUseWorldTest::SetUp();
    // Far above the last-use times of 0 set below, so that the first request of a test does not
    // count as a repeat.
    PlatSetFakeClock(100000);
    g_dwLastConsumableUseTime = 0;
    g_dwLastItemUseHereTime = 0;
    m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    m_me.m_wLevel = 50;
    // The guild block of the unit updates: rank (the standing value),
    // grade (the second byte) and the guild word (the mark value).
    m_me.m_byGuildRank = 1;
    m_me.m_byGuildGrade = 0;
    m_me.m_wGuildWord = 1;
  }
  void TearDown() override {
    PlatClearFakeClock();
    ItemUseWorldTest::TearDown();
  }
  static std::string Text(int id) { return "text " + std::to_string(id); }
};
}  // namespace

// More than 100 ms must pass between two requests. The dropped one does not restart the wait: the
// third comes 1 ms after it and is sent, because the time is measured from the last request that
// went out.
TEST_F(ItemUseRequestsTest, ConsumableThrottleAt100And101Ms) {
  // Equal to the unit's level, which is enough.
  LevelDef def(50);
  EXPECT_TRUE(RequestUseConsumable(40100, &def, 17));
  ExpectAction(Action(8005, 40100, 17));
  PlatAdvanceFakeClock(100);
  EXPECT_TRUE(RequestUseConsumable(40100, &def, 18));  // dropped, still true
  ExpectNothingSent();
  PlatAdvanceFakeClock(1);  // 101 ms after the first
  EXPECT_TRUE(RequestUseConsumable(40100, &def, 19));
  ExpectAction(Action(8005, 40100, 19));
}

// One level too few gives a chat line, while a missing unit is refused silently.
TEST_F(ItemUseRequestsTest, ConsumableRefusals) {
  LevelDef tooHigh(51);
  EXPECT_FALSE(RequestUseConsumable(40100, &tooHigh, 1));
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(1807)});
  g_bcMyUnit.Reset();
  LevelDef ok(1);
  EXPECT_FALSE(RequestUseConsumable(40100, &ok, 1));
  EXPECT_TRUE(TakeChatLines().empty());
  g_bcMyUnit.Set(&m_me);
  ExpectNothingSent();
}

TEST_F(ItemUseRequestsTest, Item48397IsRefusedInZones37And38) {
  for (int zone : {37, 38}) {
    g_iCurrentZone = zone;
    EXPECT_EQ(RequestUseItem48397(&m_me), 0);
    EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(730)});
  }
  // The zone just below the refused pair, to show that the refusal starts at 37.
  g_iCurrentZone = 36;
  EXPECT_EQ(RequestUseItem48397(&m_me), 1);
  ExpectAction(Action(7075));
}

TEST_F(ItemUseRequestsTest, UseHereThrottleAt400And600Ms) {
  EXPECT_EQ(RequestItemUseHereThrottled(&m_me, 49286, 9), 1);
  ExpectAction(Action(8005, 49286, 9));
  PlatAdvanceFakeClock(400);
  // Reports success although nothing goes out, so callers cannot tell a dropped request from a
  // sent one by the result.
  EXPECT_EQ(RequestItemUseHereThrottled(&m_me, 49286, 9), 1);
  ExpectNothingSent();
  PlatAdvanceFakeClock(200);  // 600 ms after the first
  // Only 200 ms after the dropped request, yet sent: as with the consumable, a drop does not
  // restart the wait.
  EXPECT_EQ(RequestItemUseHereThrottled(&m_me, 49286, 10), 1);
  ExpectAction(Action(8005, 49286, 10));
}

// The first three rows fail on the zone alone, with a chat line. Standings 0, 2 and 5 fail with
// text 704 in the box. Standing 3 gets past that check but has no mark and a second byte of 4,
// which gives text 705.
TEST_F(ItemUseRequestsTest, UseHereRefusals) {
  struct Case {
    int zone, standing, standing2, mark;
    std::vector<std::string> lines;
    std::string box;
  } cases[] = {
      {26, 1, 0, 1, {Text(730)}, ""}, {30, 1, 0, 1, {Text(730)}, ""}, {31, 1, 0, 1, {Text(730)}, ""},
      {1, 0, 0, 1, {}, Text(704)},    {1, 2, 0, 1, {}, Text(704)},    {1, 5, 0, 1, {}, Text(704)},
      {1, 3, 4, 0, {}, Text(705)},
  };
  for (const Case& c : cases) {
    // Zone 26, standing 1 and mark 1 give 2611 in the trace.
    SCOPED_TRACE(c.zone * 100 + c.standing * 10 + c.mark);
    g_iCurrentZone = c.zone;
    m_me.m_byGuildRank = uint8_t(c.standing);
    m_me.m_byGuildGrade = uint8_t(c.standing2);
    m_me.m_wGuildWord = uint16_t(c.mark);
    // Closes the previous row's message, which would otherwise be read as this row's box text.
    g_bcUI.CloseMsgBox();
    EXPECT_EQ(RequestItemUseHereThrottled(&m_me, 49286, 9), 0);
    EXPECT_EQ(TakeChatLines(), c.lines);
    EXPECT_EQ(OpenBoxText(), c.box);
  }
  // Standing 4 unmarked but of second byte 5 passes.
  g_iCurrentZone = 1;
  m_me.m_byGuildRank = 4;
  m_me.m_byGuildGrade = 5;
  m_me.m_wGuildWord = 0;
  // Sent although the clock has not moved since the refusals, so a refused request does not start
  // the throttle.
  EXPECT_EQ(RequestItemUseHereThrottled(&m_me, 49286, 9), 1);
  ExpectAction(Action(8005, 49286, 9));
  EXPECT_EQ(RequestItemUseHereThrottled(nullptr, 49286, 9), 0);
}

namespace {
// An equipment item whose two-handed answer is chosen by the test.
class HandItem : public BCEquipment {
 public:
  explicit HandItem(int twoPart) : m_bTwoPart(twoPart) {}
  int IsTwoHanded() override { return m_bTwoPart; }
  int m_bTwoPart;
};

// Adds a running instance manager to the request tests, because the unit's hands hold handles to
// registered items.
class ConsumableHandsTest : public ItemUseRequestsTest {
 protected:
  void SetUp() override {
    ItemUseRequestsTest::SetUp();
    InstallObjHandleHooks();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
  }
  void TearDown() override {
    // The handles are emptied before the manager clears its items, so that no slot still refers to
    // an item being removed.
    for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) m_me.m_hEquip[slot] = BCObjHandle{};
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    ItemUseRequestsTest::TearDown();
  }
  // Puts an item into an equipment slot: it is registered with the manager first and then set in
  // the handle. Slot 1 gets definition id 40201.
  void Hold(int slot, int twoPart) {
    auto* item = new HandItem(twoPart);
    item->m_iDefId = 40200 + slot;
    ASSERT_NE(g_bcInstMgr.Add(item), 0);
    m_me.m_hEquip[slot].Set(item);
  }
};
}  // namespace

TEST_F(ConsumableHandsTest, ASecondHandItemOrATwoPartFirstHandRefuses) {
  LevelDef def(1);
  Hold(0, 0);  // a one-part item in the first hand is no obstacle
  EXPECT_TRUE(RequestUseConsumable(40100, &def, 2));
  ExpectAction(Action(8005, 40100, 2));
  // A throttled request returns true, so without this wait the refusal below could be hidden by
  // the throttle.
  PlatAdvanceFakeClock(1000);
  Hold(1, 0);
  EXPECT_FALSE(RequestUseConsumable(40100, &def, 2));
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(1808)});
  m_me.m_hEquip[1] = BCObjHandle{};
  // Both hands are emptied, so that the two-part item put into the first hand next is the sole
  // possible cause of the refusal.
  m_me.m_hEquip[0] = BCObjHandle{};
  Hold(0, 1);
  EXPECT_FALSE(RequestUseConsumable(40100, &def, 2));
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{Text(1808)});
  ExpectNothingSent();
}

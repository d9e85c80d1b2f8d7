// The world click's fishing step on the null device: a player with a rod,
// standing in a kind-3 water box over the flat ground, clicks its surface
// (the camera looks straight down through the cursor). The cast leaves
// byte for byte at the surface point; a missing skill, a missing or wrong
// bait and a special bait on a low rod each show their line and send
// nothing; shallow water, no rod or a running cast make it no fishing click
// (the ground click's move leaves instead); nation 3 sends nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/vo_doodad.h"
#include "play_control_fixture.h"
#include "rules/world_click.h"
#include "world/terrain.h"

namespace {
constexpr int kRodLow = 40231;       // item class 11, level 0
constexpr int kRodHigh = 40232;      // item class 11, level 30
constexpr int kBait = 40233;         // item class 12
constexpr int kNotBait = 40234;      // item class 2
constexpr int kSpecialBait = 49403;  // item class 12, a special bait
constexpr int kSkillFishing = 42937;
constexpr int kTexts[] = {801, 803, 882};
constexpr float kSurface = 20.0f;

class WorldClickFishingTest : public PlayControlTest {
 protected:
  void SetUp() override {
    PlayControlTest::SetUp();
    struct Def {
      int id, itemClass, level;
    } defs[] = {{kRodLow, 11, 0}, {kRodHigh, 11, 30}, {kBait, 12, 0}, {kNotBait, 2, 0}, {kSpecialBait, 12, 0}};
    for (const Def& d : defs) {
      EquipmentRecordSpec item = unit_fixture::Item(0, "NULL");
      item.itemClass = d.itemClass;
      item.requiredLevel = d.level;
      AddEquipment(d.id, item);
    }
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id : kTexts) {
      m_texts[id] = "text " + std::to_string(id);
      g_bcTextList.Insert(id, m_texts[id].c_str());
    }
    g_iNationCode = 0;
    g_bZoneActive = 1;  // the system chat takes lines in a zone
  }
  void TearDown() override {
    g_bZoneActive = 0;
    g_bcTerrain.m_pWater3Doodads.Clear();
    g_iNationCode = 0;
    g_bcTextList.Release();
    PlayControlTest::TearDown();
  }
  // A water box round the player, its surface at bottom.
  void PutWater(float bottom) {
    m_water.m_vPos = m_me->m_vPos;
    m_water.m_vBoxMin = Vec3{-100.0f, bottom, -100.0f};
    m_water.m_vBoxMax = Vec3{100.0f, bottom + 10.0f, 100.0f};
    g_bcTerrain.m_pWater3Doodads.Clear();
    ASSERT_EQ(g_bcTerrain.m_pWater3Doodads.Add(&m_water), 1);
  }
  static std::string Line() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  static uint32_t CodeOf(const SentPacket& p) {
    uint32_t code = 0;
    if (p.body.size() >= 9) std::memcpy(&code, p.body.data() + 5, sizeof code);
    return code;
  }

  BCVoDoodad m_water{nullptr};
  std::string m_texts[2000];
};

TEST_F(WorldClickFishingTest, TheCastOrItsRefusal) {
  enum Outcome { kCast, kText, kNothing, kWalk };
  struct Case {
    const char* what;
    int rod, bait;
    bool skill;
    float surface;
    int nation;
    uint32_t current;
    Outcome outcome;
    int text;
  } cases[] = {
      {"rod, bait, skill and deep water: the cast", kRodLow, kBait, true, kSurface, 0, 0, kCast, 0},
      {"nation 4 casts too", kRodLow, kBait, true, kSurface, 4, 0, kCast, 0},
      {"no skill", kRodLow, kBait, false, kSurface, 0, 0, kText, 801},
      {"no bait", kRodLow, 0, true, kSurface, 0, 0, kText, 803},
      {"slot 1 holds no bait", kRodLow, kNotBait, true, kSurface, 0, 0, kText, 803},
      {"the skill is asked before the bait", kRodLow, 0, false, kSurface, 0, 0, kText, 801},
      {"a special bait on a low rod", kRodLow, kSpecialBait, true, kSurface, 0, 0, kText, 882},
      {"a special bait on a level-30 rod casts", kRodHigh, kSpecialBait, true, kSurface, 0, 0, kCast, 0},
      {"nation 3 sends nothing", kRodLow, kBait, true, kSurface, 3, 0, kNothing, 0},
      {"water 15 over the ground is too shallow", kRodLow, kBait, true, 15.0f, 0, 0, kWalk, 0},
      {"no rod: a ground click", 0, kBait, true, kSurface, 0, 0, kWalk, 0},
      {"a running cast: a ground click", kRodLow, kBait, true, kSurface, 0, 3011, kWalk, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(InitChatQueues(), 1);
    for (BCWornHandle& slot : m_me->m_hEquip) slot.Set(nullptr);
    if (c.rod) Wear(m_me, 0, c.rod);
    if (c.bait) Wear(m_me, 1, c.bait);
    m_me->m_bySkillCount = 0;
    if (c.skill) m_me->AddSkill(kSkillFishing, 1, 1);
    m_me->m_cmd.m_iCmdCode = int32_t(c.current);
    g_iNationCode = c.nation;
    PutWater(c.surface);
    LookDownAt(1040.0f, 1020.0f);
    HandleWorldClick();
    switch (c.outcome) {
      case kCast: {
        SentPacket p = m_conn.Next();
        ASSERT_EQ(p.iMsgId, 201);
        ASSERT_EQ(p.body.size(), 37u);
        EXPECT_EQ(p.body.substr(0, 25), Mine(3011).substr(0, 25));
        float point[3];
        std::memcpy(point, p.body.data() + 25, sizeof point);
        EXPECT_NEAR(point[0], 1040.0f, 0.05f);
        EXPECT_FLOAT_EQ(point[1], c.surface);
        EXPECT_NEAR(point[2], 1020.0f, 0.05f);
        EXPECT_EQ(Line(), "");
        break;
      }
      case kText:
        EXPECT_EQ(Line(), "text " + std::to_string(c.text));
        ExpectNothingSent();
        break;
      case kNothing:
        EXPECT_EQ(Line(), "");
        ExpectNothingSent();
        break;
      case kWalk:
        EXPECT_EQ(CodeOf(m_conn.Next()), 3006u);
        EXPECT_EQ(Line(), "");
        break;
    }
  }
}
}  // namespace

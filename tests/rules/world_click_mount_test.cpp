// The world click on a carrier the player may ride: the animal and meca
// steps in their order (the riding states, the mount-state bit of the
// player's update, the rod and the hoe in the hand, the levels), each
// refusal with its text and nothing sent, else the mount request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Share/player_block_values.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "play_control_fixture.h"
#include "support/numbered_texts.h"
#include "rules/ride_confirm.h"
#include "rules/world_click.h"

namespace {
constexpr int kCarrierId = 4100;
constexpr int kRod = 40711;         // item class 11
constexpr int kHoe = 49634;         // a hoe-quest item
constexpr int kLevelItem = 40712;   // required level 30
// Every text a row below expects has to be listed here: 70, 231, 792, 812 and 1120.
const int kTextIds[] = {69, 70, 231, 792, 812, 1120};

class WorldClickMountTest : public PlayControlTest {
 protected:
  void SetUp() override {
    PlayControlTest::SetUp();
    InsertNumberedTexts(kTextIds);
    g_bZoneActive = 1;
    InitChatQueues();
    AddItemDef(kRod, 11, 0);
    AddItemDef(kHoe, 0, 0);
    AddItemDef(kLevelItem, 0, 30);
    // Level 40 is above the 30 that kLevelItem requires, so a level refuses only in the row that
    // lowers it.
    m_me->m_wLevel = 40;
    g_iCurrentZone = 1;
  }
  void TearDown() override {
    // This word is global and outlives the test, so it is cleared here too, in case a failed
    // assertion left a row before its reset.
    g_playerBlockValues.awValues62[0] = 0;
    for (BCVoObjectDef* def : m_added) g_bcVoDefMgr.RemoveDef(def);
    m_added.clear();
    ReleaseChatQueues();
    g_bZoneActive = 0;
    PlayControlTest::TearDown();
  }
  void AddItemDef(int id, int itemClass, int level) {
    BCEquipmentDef* def = new BCEquipmentDef(nullptr, id);
    def->m_bValid = 1;
    def->m_iItemClass = itemClass;
    def->m_iRequiredLevel = level;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    m_added.push_back(def);
  }
  std::vector<BCVoObjectDef*> m_added;
};

TEST_F(WorldClickMountTest, MountStepsRefuseInTheirOrderOrSendTheRequest) {
  // arrange runs after the player's definition and the carrier are in place and just before the
  // click, so it may change both.
  struct Row {
    const char* what;
    int meDef, carrierDef;
    std::function<void(BCVoUnit* carrier)> arrange;
    int text;       // the refusal's text; 0: none
    uint32_t sent;  // the request; 0: nothing
  };
  // The bit is 0x80 alone: 0xFF7F sets all the others and the request still goes out.
  const Row rows[] = {
      {"a horse", 12000, 12100, [](BCVoUnit*) {}, 0, 4001},
      {"the mount-state bit", 12000, 12100, [](BCVoUnit*) { g_playerBlockValues.awValues62[0] = 0x80; }, 812, 0},
      {"other bits of the word", 12000, 12100, [](BCVoUnit*) { g_playerBlockValues.awValues62[0] = 0xFF7F; }, 0,
       4001},
      {"the bit before the rod", 12000, 12100,
       [&](BCVoUnit*) {
         // Both refusals apply at once, and text 812 shows that on the animal path the bit is
         // tested before the hand.
         g_playerBlockValues.awValues62[0] = 0x80;
         Wear(m_me, 0, kRod);
       },
       812, 0},
      {"a rod in the hand", 12000, 12100, [&](BCVoUnit*) { Wear(m_me, 0, kRod); }, 792, 0},
      {"a hoe in the hand", 12000, 12100, [&](BCVoUnit*) { Wear(m_me, 0, kHoe); }, 1120, 0},
      {"an already ridden horse", 12000, 12100,
       [](BCVoUnit* carrier) {
         // Neither a text nor a request is expected although the bit is set, so the riding state
         // ends the click before the bit is looked at.
         carrier->SetRiding(1);
         g_playerBlockValues.awValues62[0] = 0x80;
       },
       0, 0},
      {"the carrier's worn level need above the player's", 12000, 12100,
       [&](BCVoUnit* carrier) {
         // The level comes from what the carrier wears, not from the player's own gear: 29 is
         // refused against 30, while the next row shows that exactly 30 passes.
         Wear(carrier, 2, kLevelItem);
         m_me->m_wLevel = 29;
       },
       70, 0},
      {"the carrier's worn level need reached", 12000, 12100,
       [&](BCVoUnit* carrier) {
         Wear(carrier, 2, kLevelItem);
         m_me->m_wLevel = 30;
       },
       0, 4001},
      {"a meca carrier", 10000, 10001, [](BCVoUnit*) {}, 0, 4004},
      {"the meca's mount-state bit", 10000, 10001, [](BCVoUnit*) { g_playerBlockValues.awValues62[0] = 0x80; }, 812,
       0},
      {"the meca's rod before the bit", 10000, 10001,
       [&](BCVoUnit*) {
         // The same set-up as the animal row, but the meca path answers 792, so here the hand is
         // tested before the bit.
         g_playerBlockValues.awValues62[0] = 0x80;
         Wear(m_me, 0, kRod);
       },
       792, 0},
      {"the meca's stance before the bit", 10000, 10001,
       [&](BCVoUnit*) {
         g_playerBlockValues.awValues62[0] = 0x80;
         m_me->m_bStance = 1;
       },
       231, 0},
  };
  // Each row gets a carrier id of its own, so the expected command proves which carrier was
  // clicked: the first row uses 4100, the tenth (the plain meca) 4109.
  int id = kCarrierId;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    m_me->m_iDefId = row.meDef;
    BoxUnit* carrier = AddBoxUnit(1, 1100, 1000, id);
    carrier->m_iDefId = row.carrierDef;
    LookDownAt(1100, 1000);
    row.arrange(carrier);
    HandleWorldClick();
    // A fatal assertion inside the helper returns only from the helper, so this wrapper is what
    // stops the loop at the failing row.
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(row.text));
    if (row.sent)
      ExpectCmd(Mine(row.sent, uint32_t(id)));
    else
      ExpectNothingSent();
    // Back to the baseline.
    carrier->m_byState = VO_STATE_GONE;
    // Carriers of all rows stand on the same spot, so the old one has to leave the world before
    // the next row clicks there.
    carrier->m_bInWorld = 0;
    m_me->m_hEquip[0].Set(nullptr);
    m_me->m_bStance = 0;
    m_me->m_wLevel = 40;
    g_playerBlockValues.awValues62[0] = 0;
    ++id;
  }
}
}  // namespace

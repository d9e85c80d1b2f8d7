/*
 * Casts right-click skills, creature skills and carrier skills in a small test world and checks
 * what each cast does to the outside: the command it sends, compared byte for byte, or the
 * numbered chat text that explains a refusal. The fixture builds one baseline of item definitions,
 * learned skills, worn ammunition and units, in which a plain cast at the monster succeeds, so
 * each test changes just the condition it is about. Much of what the casts read is global (zone,
 * force attack, selection, held keys, hot slot, party record), so a test that changes such state
 * relies on SetUp and TearDown, or on its own last lines, to put it back. Chat lines and sent
 * commands are taken as they are checked, so a leftover of one step shows up in the next check.
 */
#include "rules/right_click_skill_casts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/unit_stat_tables.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/input/input_facade.h"
#include "key_test_window.h"
#include "net/chat_msg_queue.h"
#include "objects/bullet_def.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/input/scan_codes.h"
#include "right_click_fixture.h"
#include "rules/attack_target_rules.h"
#include "rules/right_click_actions.h"
#include "rules/skill_def_fields.h"
#include "rules/skill_requests.h"
#include "rules/skill_target_kind.h"
#include "rules/world_click.h"
#include "support/numbered_texts.h"
#include "uimgr/messages/party_record.h"
#include "windows/inventory/hot_slot_state.h"
#include "windows/social/gm_switches.h"
#include "world/terrain.h"

namespace {
constexpr uint32_t kMonster = 900;
constexpr uint32_t kCreature = 701;
constexpr uint32_t kCarrier = 800;
constexpr uint32_t kPlayer = 650;
constexpr uint32_t kNoCreature = 0xFFFFFFFFu;
constexpr int kAmmo = 41001;           // the player's selected ammunition, kind 3
constexpr int kCarrierAmmo = 41002;    // the carrier's worn ammunition, kind 6
constexpr int kCarrierGround = 41003;  // ground-targeted carrier ammunition
constexpr int kSkill = 42100;          // kind 3, level 7
constexpr int kGroundSkill = 42150;    // ground-targeted, must be learned
constexpr int kUnmounted = 42600;
constexpr int kRaceSkill = 42602;
// The two items below are never learned as skills; the casts look for them in the main bag, and
// their commands therefore carry no skill level.
constexpr int kSkillItem = 49295;
constexpr int kSiegeItem = 49657;
constexpr int kMaxText = 2000;
// A refusal shows up in the chat as its number, for example "text 66", so a test that expects
// another text needs its id in this list, below kMaxText.
const int kTextIds[] = {65,  118, 66,   67,   243,  368,  547,  548,  707, 726,
                        730, 833, 1066, 1085, 1196, 1483, 1643, 1764, 1799};

class SkillCastTest : public RightClickTestBase {
 protected:
  // The base world must come first because it creates m_me. The refusal test also calls this
  // directly between its rows, so everything a row may change has to be set here again.
  void SetUp() override {
    PlayControlTest::SetUp();
    InsertNumberedTexts(kTextIds, kMaxText);
    g_bZoneActive = 1;
    InitChatQueues();
    // One projectile is shared by the definitions that fire, so changing its value 54 in a test
    // changes the target kind of all of them. It must exist before the first AddItemDef, which
    // copies its address.
    m_bullet = std::make_unique<BCBulletDef>(nullptr, 60001);
    // The kind decides which skills this ammunition serves: kSkill of kind 3 pairs with kAmmo,
    // kRaceSkill of kind 6 with kCarrierAmmo.
    AddItemDef(kAmmo, true, 3, 0, 0, false, true);
    AddItemDef(kCarrierAmmo, true, 6, 0, 0, false, true);
    AddItemDef(kCarrierGround, true, 6, SKILL_FLAG_GROUND, 0, false, true);
    AddItemDef(kSkill, true, 3, 0, 10, false, false);
    AddItemDef(kGroundSkill, true, SKILL_BULLET_KIND_ANY, SKILL_FLAG_GROUND, 10, true, false);
    AddItemDef(kUnmounted, true, 3, 0, 0, false, false);
    AddItemDef(kRaceSkill, true, 6, 0, 10, false, false);
    AddItemDef(42618, true, 6, 0, 0, false, false);
    AddItemDef(42626, true, 6, 0, 0, false, false);
    AddItemDef(42212, true, 3, 0, 0, false, false);  // a support skill
    AddItemDef(42229, true, 3, 0, 0, false, false);
    AddItemDef(kSkillItem, true, 3, 0, 0, false, false);
    AddItemDef(kSiegeItem, true, 3, 0, 0, false, false);

    SetClass(m_me, 2);
    // Level 50 clears the skills that require 10 and stays below the 60 of item skill 47403, whose
    // test needs a level refusal first.
    m_me->m_wLevel = 50;
    // The selected slot and the slot worn in the next line must agree, otherwise the player has no
    // current ammunition and kSkill refuses.
    m_me->m_bySelectedAmmoSlot = 5;
    Wear(m_me, 5, kAmmo, 10);
    // The arguments after the id are grade and level. The level returns in the second byte of the
    // command's third parameter: level 7 gives 7 << 8, or 0x700. Each skill has a level of its own
    // here, so a mixed-up level shows in the bytes.
    ASSERT_EQ(m_me->AddSkill(kSkill, 1, 7), 1);
    ASSERT_EQ(m_me->AddSkill(kGroundSkill, 1, 9), 1);
    ASSERT_EQ(m_me->AddSkill(kUnmounted, 1, 3), 1);
    ASSERT_EQ(m_me->AddSkill(kRaceSkill, 1, 4), 1);
    m_monster = AddBoxUnit(1, 1300, 1000, int(kMonster));
    m_creature = AddBoxUnit(0, 1250, 1000, int(kCreature));
    SetClass(m_creature, UNIT_CLASS_SOHWANSU);
    m_carrier = AddBoxUnit(1, 1000, 1000, int(kCarrier));
    LookDownAt(1300, 1000);
    // Zone 1 lets the baseline casts through, also with force attack on. Tests that need zone 0,
    // 26, 30, 31 or 35 set it themselves.
    g_iCurrentZone = 1;
  }
  // The definitions leave the shared manager before the next SetUp registers the same ids and
  // replaces the projectile they point to.
  void TearDown() override {
    if (g_pKeyboard) DestroyKeyboard();
    g_clientOptions.m_iForceAttackLock = 0;
    g_bGmPowerUser = 0;
    for (BCVoObjectDef* def : m_added) g_bcVoDefMgr.RemoveDef(def);
    m_added.clear();
    PutHotSlotId(g_hotSlotBlock, g_iHotSlotPage, 0, 0);
    ReleaseChatQueues();
    g_bZoneActive = 0;
    PlayControlTest::TearDown();
  }

  // An item definition as the casts read it.
  BCEquipmentDef* AddItemDef(int id, bool fires, uint8_t kind, uint8_t flags, int level, bool learned, bool ammo) {
    // The arguments after the id are: fires a projectile, ammunition kind, use flags, required
    // level, must be learned, is ammunition. The manager key is the same id the definition holds.
    BCEquipmentDef* def = new BCEquipmentDef(nullptr, id);
    def->m_bValid = 1;
    def->m_pBulletDef = fires ? m_bullet.get() : nullptr;
    def->m_byMatchCode = kind;
    def->m_byUseFlags = flags;
    def->m_iRequiredLevel = level;
    def->m_bLearnedSkill = learned ? 1 : 0;
    def->m_bAmmunition = ammo ? 1 : 0;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns one.
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    m_added.push_back(def);
    return def;
  }
  // The player as a meca driver riding the carrier, which wears its
  // ammunition in slot 1.
  void RideCarrier(int ammoId, int count = 5) {
    // Both the definition id 10000 and the companion are needed: the carrier path refuses a meca
    // driver on foot as well as a rider of another kind.
    m_me->m_iDefId = 10000;
    m_me->SetCompanion(m_carrier);
    m_carrier->m_bySelectedAmmoSlot = 1;
    Wear(m_carrier, 1, ammoId, count);
  }
  // Writes the bag's arrays directly as one item of count 1 that fills a single cell, so the cell
  // is its own anchor in both the item and the occupancy record.
  void PutInMainBag(int itemId, int cell) {
    BCInvBag& bag = m_me->m_unitPD->m_mainBag;
    bag.m_pItemCells[cell].defId = uint16_t(itemId);
    bag.m_pItemCells[cell].anchor = uint16_t(cell);
    bag.m_pOccupancy[cell].occupied = 1;
    bag.m_pOccupancy[cell].anchor = cell;
    bag.m_piCount[cell] = 1;
  }
  // Puts another player on the monster's spot. The unit belongs to player group 0, so the rules
  // for attacking players apply to it, not those for monsters.
  BoxUnit* AddPlayer() {
    BoxUnit* p = AddBoxUnit(0, 1300, 1000, int(kPlayer));
    m_monster->SetPosF(1300, 0, 3000);  // out from under the cursor
    return p;
  }
  static std::vector<std::string> TakeChatLines() { return TakeSystemChatLines(); }
  // The ground under the cursor, as the terrain picks it.
  static Vec3 GroundPoint(int* tri) {
    Vec3 p;
    EXPECT_EQ(g_bcTerrain.PickGround(&p, tri), 1);
    return p;
  }

  std::unique_ptr<BCBulletDef> m_bullet;
  // Holds what AddItemDef registered since the last SetUp, including definitions a test adds in
  // its own body, so that TearDown removes those too.
  std::vector<BCVoObjectDef*> m_added;
  BoxUnit* m_monster = nullptr;
  BoxUnit* m_creature = nullptr;
  BoxUnit* m_carrier = nullptr;
};

TEST_F(SkillCastTest, TheFieldMapReadsTheItemRecordsFields) {
  BCEquipmentDef* ground = SkillDefOf(kGroundSkill);
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(SkillDefAmmoRef(ground), m_bullet.get());
  EXPECT_TRUE(SkillDefIsGroundTargeted(ground));
  EXPECT_FALSE(SkillDefMayTargetOwnCarrier(ground));
  EXPECT_TRUE(SkillDefMustBeLearned(ground));
  EXPECT_EQ(SkillDefRequiredLevel(ground), 10);
  // 255 matches any ammunition; other kinds only their own.
  EXPECT_TRUE(SkillDefMatchesAmmo(ground, SkillDefOf(kCarrierAmmo)));
  EXPECT_TRUE(SkillDefMatchesAmmo(SkillDefOf(kSkill), SkillDefOf(kAmmo)));
  EXPECT_FALSE(SkillDefMatchesAmmo(SkillDefOf(kSkill), SkillDefOf(kCarrierAmmo)));
  EXPECT_EQ(SkillDefOf(60001), nullptr) << "not an item id";
  EXPECT_EQ(SkillDefAmmoRef(nullptr), nullptr);
  // The PvP flag takes the low byte, the level the next one and the id the upper two: 42602 is
  // 0xA66A, level 7 is 07, flag 1 is 01.
  EXPECT_EQ(SkillParam3(1, 7, 42602), 0xA66A0701u);
  // Oversized values are cut to their field before they are combined: 0x101 leaves 01, 0x1FF
  // leaves FF and 0x1FFFF leaves FFFF, so no field spills into its neighbour.
  EXPECT_EQ(SkillParam3(0x101, 0x1FF, 0x1FFFF), 0xFFFFFF01u) << "each field keeps its own bytes";
}

// One request of each code, byte for byte, without and with the PvP flag
// (force attack on).
TEST_F(SkillCastTest, OneRequestOfEachCodeByteForByte) {
  // A row is run as arrange, cast, body. It runs twice, once for each PvP value, so arrange has to
  // work again after the clean-up at the end of the loop.
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::function<bool()> cast;
    std::function<std::string(uint32_t pvp)> body;
  };
  // The ground point is picked once for all rows, which holds because no row moves the view. The
  // ground-targeted rows expect this triangle and these coordinates in their bodies.
  int tri = -1;
  const Vec3 at = GroundPoint(&tri);
  ASSERT_EQ(tri, g_bcTerrain.GetNavIndex(1300, 1000));
  EXPECT_NEAR(at.x, 1300, 0.5);
  EXPECT_NEAR(at.z, 1000, 0.5);
  const Row rows[] = {
      {"9001", [&] { Select({m_creature}); }, [&] { return OrderCreaturesAttack(m_me, m_monster, 0) == 1; },
       [&](uint32_t pvp) { return Mine(9001, kMonster, kCreature, pvp); }},
      {"9002", [&] { Select({m_me}); }, [&] { return OrderCreaturesAttack(m_me, m_monster, 0) == 1; },
       [&](uint32_t pvp) { return Mine(9002, kMonster, kNoCreature, pvp); }},
      {"9008", [] {}, [&] { return UseRightClickSkill(kSkill, m_me, m_monster); },
       [&](uint32_t pvp) { return Mine(9008, kMonster, kSkill, pvp | 7u << 8); }},
      {"9009", [] {}, [&] { return UseRightClickSkill(kUnmounted, m_me, m_monster); },
       [&](uint32_t pvp) { return Mine(9009, kMonster, kUnmounted, pvp | 3u << 8); }},
      {"9010", [&] { RideCarrier(kCarrierAmmo); }, [&] { return UseRace10000Skill(m_me, m_monster, kRaceSkill); },
       [&](uint32_t pvp) { return Mine(9010, kMonster, kCarrierAmmo, pvp | 4u << 8 | uint32_t(kRaceSkill) << 16); }},
      {"9013",
       [&] {
         // With the creature in the selection the item is used through it: the command is 9013,
         // and the second parameter names the creature while the item id moves to the upper half
         // of the third.
         PutInMainBag(kSkillItem, 0);
         Select({m_me, m_creature});
       },
       [&] { return UseRightClickSkill(kSkillItem, m_me, m_monster); },
       [&](uint32_t pvp) { return Mine(9013, kMonster, kCreature, pvp | uint32_t(kSkillItem) << 16); }},
      {"11002", [] {}, [&] { return UseRightClickSkill(kGroundSkill, m_me, m_monster); },
       [&](uint32_t pvp) { return Mine(11002, kGroundSkill, uint32_t(tri), pvp | 9u << 8, at.x, at.y, at.z); }},
      {"11003",
       [&] {
         // Alt together with ground-targeted ammunition on the carrier turns the cast into a
         // ground shot. Its body names ammunition and triangle and carries the level 4 of
         // kRaceSkill, but not the skill's id as 9010 does.
         RideCarrier(kCarrierGround);
         HoldKey(DIK_LMENU);
       },
       [&] { return UseRace10000Skill(m_me, m_monster, kRaceSkill); },
       [&](uint32_t pvp) { return Mine(11003, kCarrierGround, uint32_t(tri), pvp | 4u << 8, at.x, at.y, at.z); }},
  };
  for (const Row& row : rows) {
    for (uint32_t pvp : {0u, 1u}) {
      SCOPED_TRACE(std::string(row.name) + (pvp ? " pvp" : ""));
      // Force attack is the only source of the flag here, since the target is a monster in zone 1;
      // the same number therefore serves as option and as expected bit.
      g_clientOptions.m_iForceAttackLock = int(pvp);
      row.arrange();
      EXPECT_TRUE(row.cast());
      ExpectCmd(row.body(pvp));
      EXPECT_TRUE(TakeChatLines().empty());
      // Back to the player on foot, alone, without keys.
      m_me->m_iDefId = 0;
      m_me->SetCompanion(nullptr);
      m_carrier->m_hEquip[1].Set(nullptr);
      Select({m_me});
      // Destroying the keyboard drops a held Alt, which would otherwise reach the next pass.
      // HoldKey creates a new one when a row needs it.
      if (g_pKeyboard) DestroyKeyboard();
    }
  }
  ExpectNothingSent();
}

// The refusals: the text shown (0: none) and nothing sent.
TEST_F(SkillCastTest, RefusalsShowTheirTextAndSendNothing) {
  // The cast function first breaks one condition of the baseline and then casts, so the expected
  // text belongs to that condition. Text 0 means that the refusal has to be silent.
  struct Row {
    const char* name;
    int text;
    std::function<bool()> cast;  // arranges and casts
  };
  const Row rows[] = {
      {"required level", 833,
       [&] {
         // One below the 10 that kSkill requires.
         m_me->m_wLevel = 9;
         return UseRightClickSkill(kSkill, m_me, m_monster);
       }},
      {"skill item not carried", 726, [&] { return UseRightClickSkill(kSkillItem, m_me, m_monster); }},
      {"skill item in a free-PK zone", 730,
       [&] {
         PutInMainBag(kSkillItem, 0);
         g_iCurrentZone = 26;
         return UseRightClickSkill(kSkillItem, m_me, m_monster);
       }},
      {"skill item through the creature in a free-PK zone", 730,
       [&] {
         PutInMainBag(kSkillItem, 0);
         g_iCurrentZone = 26;
         Select({m_me, m_creature});
         return UseRightClickSkill(kSkillItem, m_me, m_monster);
       }},
      {"skill item in zone 35 past the counter", 1483,
       [&] {
         PutInMainBag(kSkillItem, 0);
         g_iCurrentZone = 35;
         m_me->m_unitPD->m_iPlayerDataCounter = 50000;
         return UseRightClickSkill(kSkillItem, m_me, m_monster);
       }},
      {"skill item on a player", 0,
       [&] {
         // The item is carried here, so that the refusal comes from the player as target and not
         // from text 726. The siege item row below does the same for text 1196.
         PutInMainBag(kSkillItem, 0);
         return UseRightClickSkill(kSkillItem, m_me, AddPlayer());
       }},
      {"siege item not carried", 1196, [&] { return UseRightClickSkill(kSiegeItem, m_me, m_monster); }},
      {"siege item on a monster", 0,
       [&] {
         PutInMainBag(kSiegeItem, 0);
         return UseRightClickSkill(kSiegeItem, m_me, m_monster);
       }},
      {"other ammunition kind", 0,
       [&] {
         m_me->m_hEquip[5].Set(nullptr);
         Wear(m_me, 5, kCarrierAmmo, 10);
         return UseRightClickSkill(kSkill, m_me, m_monster);
       }},
      {"no current ammunition", 0,
       [&] {
         m_me->m_hEquip[5].Set(nullptr);
         return UseRightClickSkill(kSkill, m_me, m_monster);
       }},
      {"ground skill not learned", 1764,
       [&] {
         // Empties the learned skills. The level check still passes with 50 against 10, so what
         // remains is the definition's must-be-learned mark.
         m_me->SetSkills(0, nullptr);
         return UseRightClickSkill(kGroundSkill, m_me, m_monster);
       }},
      {"ground skill in zone 31", 0,
       [&] {
         g_iCurrentZone = 31;
         return UseRightClickSkill(kGroundSkill, m_me, m_monster);
       }},
      {"ground skill under own PK protection with force attack", 548,
       [&] {
         // Force attack matters in this row and the next: without it the ground skill is no PvP
         // cast. Zone 1 allows the PvP ground cast, as the 11002 row shows, so text 548 comes from
         // the protection alone.
         g_clientOptions.m_iForceAttackLock = 1;
         m_me->m_iPkProtect = 1;
         return UseRightClickSkill(kGroundSkill, m_me, m_monster);
       }},
      {"ground skill with force attack in zone 0", 243,
       [&] {
         g_clientOptions.m_iForceAttackLock = 1;
         g_iCurrentZone = 0;
         return UseRightClickSkill(kGroundSkill, m_me, m_monster);
       }},
      {"a player no rule lets us attack", 0, [&] { return UseRightClickSkill(kSkill, m_me, AddPlayer()); }},
      {"support skill under own PK protection", 1643,
       [&] {
         m_me->m_iPkProtect = 1;
         return UseRightClickSkill(42212, m_me, AddPlayer());
       }},
      {"player with force attack where PK is forbidden", 243,
       [&] {
         // Zone 1 again, where a ground skill with force attack goes through; aimed at a player
         // the same option refuses with text 243.
         g_clientOptions.m_iForceAttackLock = 1;
         return UseRightClickSkill(kSkill, m_me, AddPlayer());
       }},
      {"42229 from a corner of zone 0", 1799,
       [&] {
         g_iCurrentZone = 0;
         // Works out to x 1285 and z 7685, five units past the multiples of 128. The row needs
         // this place as well as zone 0.
         m_me->SetPosF(10 * 128 + 5, 0, 60 * 128 + 5);
         return UseRightClickSkill(42229, m_me, m_monster);
       }},
      {"own guild stone in the siege zone", 1085,
       [&] {
         g_iCurrentZone = 31;
         m_monster->m_iDefId = 19007;
         return UseRightClickSkill(kSkill, m_me, m_monster);
       }},
      {"42600 while riding", 0,
       [&] {
         // The player keeps a definition id other than 10000, so it is riding itself that stops
         // 42600, not being a meca driver.
         m_me->SetCompanion(m_carrier);
         return UseRightClickSkill(kUnmounted, m_me, m_monster);
       }},
      {"a riding meca driver's plain skill", 0,
       [&] {
         RideCarrier(kCarrierAmmo);
         return UseRightClickSkill(kSkill, m_me, m_monster);
       }},
      {"carrier skill below its level", 833,
       [&] {
         RideCarrier(kCarrierAmmo);
         m_me->m_wLevel = 9;
         return UseRace10000Skill(m_me, m_monster, kRaceSkill);
       }},
      {"carrier skill on foot", 0,
       [&] {
         m_me->m_iDefId = 10000;
         return UseRace10000Skill(m_me, m_monster, kRaceSkill);
       }},
      {"carrier skill of another kind of player", 0,
       [&] {
         RideCarrier(kCarrierAmmo);
         // Has to follow RideCarrier, which sets the id to 10000. The player still rides and the
         // carrier still has its ammunition.
         m_me->m_iDefId = 0;
         return UseRace10000Skill(m_me, m_monster, kRaceSkill);
       }},
      {"42618 with three shots", 67,
       [&] {
         // SetUp does not learn 42618, so it is learned here to get past the checks before the
         // ammunition count. The carrier then wears three pieces in place of the usual five.
         EXPECT_EQ(m_me->AddSkill(42618, 1, 1), 1);
         RideCarrier(kCarrierAmmo, 3);
         return UseRace10000Skill(m_me, m_monster, 42618);
       }},
      {"42626 with ammunition of kind 3", 1066,
       [&] {
         EXPECT_EQ(m_me->AddSkill(42626, 1, 1), 1);
         RideCarrier(kAmmo);
         return UseRace10000Skill(m_me, m_monster, 42626);
       }},
      {"42626 of grade 9 with two shots", 67,
       [&] {
         // The grade is 9 here and 1 in the row before; two pieces are too few for it.
         EXPECT_EQ(m_me->AddSkill(42626, 9, 1), 1);
         RideCarrier(kCarrierAmmo, 2);
         return UseRace10000Skill(m_me, m_monster, 42626);
       }},
      {"carrier skill item in a free-PK zone", 730,
       [&] {
         RideCarrier(kCarrierAmmo);
         // Zone 30 counts as free PK like zone 26. The item is not in the bag, yet the text is
         // that of the zone.
         g_iCurrentZone = 30;
         return UseRace10000Skill(m_me, m_monster, kSkillItem);
       }},
      {"carrier skill on the own unit", 0,
       [&] {
         RideCarrier(kCarrierAmmo);
         return UseRace10000Skill(m_me, m_me, kRaceSkill);
       }},
      {"carrier ground shot in a free-PK zone", 0,
       [&] {
         RideCarrier(kCarrierGround);
         HoldKey(DIK_LMENU);
         // Apart from the zone this is the arrangement of the 11003 row, which sends in zone 1.
         g_iCurrentZone = 26;
         return UseRace10000Skill(m_me, m_monster, kRaceSkill);
       }},
      {"creature more than 270 above the target", 0,
       [&] {
         PutInMainBag(kSkillItem, 0);
         // The target stands at height 0, so the creature is 300 above it and over the reach of
         // 270. The item is in the bag, which leaves the height as the reason.
         m_creature->SetPosF(1250, 300, 1000);
         return UseCreatureSkill(kSkillItem, m_me, m_creature, m_monster);
       }},
      {"creature skill without ammunition reference", 0,
       [&] {
         // This changes the registered definition itself. Rebuilding all definitions after each
         // row keeps the change from reaching later ones.
         SkillDefOf(kSkillItem)->m_pBulletDef = nullptr;
         PutInMainBag(kSkillItem, 0);
         return UseCreatureSkill(kSkillItem, m_me, m_creature, m_monster);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(row.cast());
    // Stops the whole test at the first wrong text, because texts left in the queue would blur the
    // rows after it.
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(row.text));
    ExpectNothingSent();
    // Back to the baseline for the next row.
    TearDown();
    // The last row also ends with a SetUp, which gives the framework's own closing TearDown a
    // complete world to take down.
    SetUp();
  }
}

TEST_F(SkillCastTest, ASupportSkillReachesAPlayerNoRuleLetsUsAttack) {
  BoxUnit* player = AddPlayer();
  EXPECT_TRUE(UseRightClickSkill(42212, m_me, player));
  // The third parameter is 0: 42212 was never learned, so it has no level, and no PvP flag is set
  // although the target is a player. The attack skill kSkill is silently refused on the same
  // target.
  ExpectCmd(Mine(9008, kPlayer, 42212, 0));
  EXPECT_TRUE(TakeChatLines().empty());
}

TEST_F(SkillCastTest, AMecaDriversItemSkillOnFootSends9007) {
  // An item skill fires no projectile: only the meca drivers cast it, on
  // foot, carrying the item, at the item's level.
  AddItemDef(47403, false, 0, 0, 60, false, false);
  EXPECT_FALSE(UseRightClickSkill(47403, m_me, m_monster)) << "another kind of player";
  m_me->m_iDefId = 10000;
  EXPECT_FALSE(UseRightClickSkill(47403, m_me, m_monster));
  // The level text of an item skill is 65, not the 833 of the other skills. That it is the only
  // line also shows that the refusal before it was silent.
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{"text 65"});
  m_me->m_wLevel = 60;
  EXPECT_FALSE(UseRightClickSkill(47403, m_me, m_monster)) << "not carried";
  PutInMainBag(47403, 0);
  EXPECT_FALSE(UseRightClickSkill(47403, m_me, m_me)) << "not on oneself";
  g_clientOptions.m_iForceAttackLock = 1;
  EXPECT_TRUE(UseRightClickSkill(47403, m_me, m_monster));
  // The third parameter holds just the PvP flag from force attack, with no level for an item
  // skill. The empty chat after it covers the two silent refusals above as well.
  ExpectCmd(Mine(9007, kMonster, 47403, 1));
  EXPECT_TRUE(TakeChatLines().empty());
  ExpectNothingSent();
}

TEST_F(SkillCastTest, ARiddenTargetBecomesItsRider) {
  // A monster carrier ridden by an enemy player: the skill goes to the
  // rider, with the PvP flag.
  BoxUnit* player = AddBoxUnit(0, 1300, 1000, int(kPlayer));
  // The skill is aimed at the carrier. It takes both the riding mark and the mount link for the
  // test to redirect it to the player.
  m_monster->SetRiding(1);
  m_monster->SetMount(player);
  g_iCurrentZone = 26;  // free PK: every player is an enemy
  EXPECT_TRUE(UseRightClickSkill(kSkill, m_me, m_monster));
  // Force attack is off, so the 1 comes from the enemy rider in the free-PK zone. The shift binds
  // tighter than the or, which gives 0x701.
  ExpectCmd(Mine(9008, kPlayer, kSkill, 1 | 7u << 8));
}

// The MP cost: the base plus the learned level times the step of the
// entry's grade (the per-level step below grade 2, the first grade step to
// grade 5, the third from grade 6); an MP short of it refuses with text 66.
TEST_F(SkillCastTest, TooLittleMpRefusesWithText66) {
  BCEquipmentDef* skill = SkillDefOf(kSkill);
  ASSERT_NE(skill, nullptr);
  skill->m_iValue182 = 10;
  skill->m_iValue194 = 2;        // 10 + 7 x 2 = 24
  skill->m_aiValues30[0] = 3;    // grades 2 to 5: 10 + 7 x 3 = 31
  skill->m_aiValues30[1] = 100;  // never a step
  skill->m_aiValues30[2] = 5;    // grades 6 and above: 10 + 7 x 5 = 45
  // The two sides of the limit for the entry SetUp learned, grade 1 and level 7, which costs 24:
  // an MP equal to the cost is enough.
  struct Case {
    int mp;
    bool casts;
  } cases[] = {{23, false}, {24, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mp);
    m_me->m_iMP = c.mp;
    EXPECT_EQ(UseRightClickSkill(kSkill, m_me, m_monster), c.casts);
    const std::vector<std::string> lines = TakeChatLines();
    if (c.casts) {
      EXPECT_TRUE(lines.empty());
      ExpectCmd(Mine(9008, kMonster, kSkill, 7u << 8));
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], "text 66");
      ExpectNothingSent();
    }
  }
  EXPECT_EQ(GetSkillManaCost(42199, m_me), 0) << "not learned";
  struct Grade {
    // The grades sit on both sides of each change of step, 1 to 2 and 5 to 6. Had the middle step
    // of 100 been used, the cost would be 710.
    int grade, cost;
  } grades[] = {{0, 24}, {1, 24}, {2, 31}, {5, 31}, {6, 45}, {9, 45}};
  for (const Grade& g : grades) {
    SCOPED_TRACE(g.grade);
    // Clears the list first, so that the cost is read from an entry with this grade and not from
    // the one SetUp learned.
    m_me->SetSkills(0, nullptr);
    ASSERT_EQ(m_me->AddSkill(kSkill, g.grade, 7), 1);
    EXPECT_EQ(GetSkillManaCost(kSkill, m_me), g.cost);
  }
}

// The target kind is the skill projectile's value 54: kinds 28 to 30 turn
// the cast on the player; kind 3 with a projectile of the 60396 group
// needs a party (text 118), other projectiles of kind 3 do not.
TEST_F(SkillCastTest, TheProjectilesTargetKindDecidesSelfCastsAndThePartyRule) {
  EXPECT_EQ(SkillProjectileTargetKind(SkillDefOf(kSkill)), 0);
  EXPECT_EQ(SkillProjectileTargetKind(SkillDefOf(kUnmounted)), 0);
  EXPECT_EQ(SkillProjectileTargetKind(nullptr), SKILL_TARGET_KIND_NONE);
  BCEquipmentDef* noBullet = AddItemDef(42180, false, 3, 0, 0, false, false);
  EXPECT_EQ(SkillProjectileTargetKind(noBullet), SKILL_TARGET_KIND_NONE);

  BCEquipmentDef* skill = SkillDefOf(kSkill);
  ASSERT_NE(skill, nullptr);
  for (int kind : {28, 29, 30}) {
    SCOPED_TRACE(kind);
    m_bullet->m_iValue54 = kind;
    EXPECT_EQ(SkillProjectileTargetKind(skill), kind);
    EXPECT_TRUE(UseRightClickSkill(kSkill, m_me, m_monster));
    // The monster was passed as the target, but the command names the player.
    ExpectCmd(Mine(9008, kMe, kSkill, 7u << 8));
  }

  BCBulletDef party(nullptr, 60398);
  party.m_iValue54 = 3;
  // The skill now points to a local object, which is why it gets the fixture's projectile back
  // before the test ends.
  skill->m_pBulletDef = &party;
  EXPECT_FALSE(UseRightClickSkill(kSkill, m_me, m_monster));
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(118));
  ExpectNothingSent();
  // Zeroed first, then given two members and a leader. Once this record is stored, the cast that
  // showed text 118 goes through with nothing else changed.
  BSPartyInfo info = {};
  info.byCount = 2;
  std::strcpy(info.szLeader, "Ann");
  StorePartyInfo(info);
  EXPECT_TRUE(UseRightClickSkill(kSkill, m_me, m_monster));
  ExpectCmd(Mine(9008, kMonster, kSkill, 7u << 8));
  // The party has to be gone before the last cast, or that cast would not prove that this
  // projectile needs none.
  ClearPartyInfo();
  // Outside the group kind 3 asks no party.
  m_bullet->m_iValue54 = 3;
  skill->m_pBulletDef = m_bullet.get();
  EXPECT_TRUE(UseRightClickSkill(kSkill, m_me, m_monster));
  ExpectCmd(Mine(9008, kMonster, kSkill, 7u << 8));
}

TEST_F(SkillCastTest, AFailedRightClickSkillFallsBackToTheCarrierPath) {
  // The skill item on the player without ammunition of its own fails its
  // checks; the carrier's path then fires it with the carrier's ammunition.
  m_me->m_hEquip[5].Set(nullptr);
  RideCarrier(kCarrierAmmo);
  PutInMainBag(kSkillItem, 0);
  PutHotSlotId(g_hotSlotBlock, g_iHotSlotPage, 0, kSkillItem);
  OnWorldRightClick();
  // The item id fills the upper half of the third parameter and the level byte is 0, as an item is
  // not a learned skill.
  ExpectCmd(Mine(9010, kMonster, kCarrierAmmo, uint32_t(kSkillItem) << 16));
  // A skill nobody defines refuses on both paths, silently.
  PutHotSlotId(g_hotSlotBlock, g_iHotSlotPage, 0, 42199);
  OnWorldRightClick();
  EXPECT_TRUE(TakeChatLines().empty());
  ExpectNothingSent();
  PutHotSlotId(g_hotSlotBlock, g_iHotSlotPage, 0, 0);
}
}  // namespace

// The world click's ground-targeted attack: selected ground-targeted
// ammunition with Alt held sends 11001 at the picked point; without Alt the
// click walks there, and a player not placed sends nothing.
TEST_F(SkillCastTest, WorldClickWithGroundAmmunitionAndAltSends11001) {
  m_monster->SetPosF(1300, 0, 3000);  // out from under the cursor
  // Replaces the ammunition in slot 5, which SetUp selected, so the click finds the
  // ground-targeted kind as current.
  Wear(m_me, 5, kCarrierGround, 10);
  int tri = -1;
  const Vec3 at = GroundPoint(&tri);
  HandleWorldClick();
  // The ammunition alone changes nothing: the command is the walk 3006, with the triangle first
  // and the picked point at the end.
  ExpectCmd(Mine(3006, uint32_t(tri), 0, 0, at.x, at.y, at.z));
  HoldKey(DIK_LMENU);
  HandleWorldClick();
  ExpectCmd(Mine(11001, kCarrierGround, uint32_t(tri), 0, at.x, at.y, at.z));
  // Alt is still held and the ammunition still worn, so the missing placement is the one
  // difference from the click that sent 11001.
  m_me->m_bPlaced = 0;
  HandleWorldClick();
  ExpectNothingSent();
}

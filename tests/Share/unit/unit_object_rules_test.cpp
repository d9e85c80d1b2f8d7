// Who acts for a unit, the local ids of a world update's command, the
// effects of a status bit at a unit, and the square test of a world box.
#include "Share/unit/unit_object_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "Share/unit_fixture.h"
#include "core/defs/def_files.h"
#include "objects/sfx.h"
#include "support/object_def_writer.h"

namespace {

constexpr int kPlayerDef = 10000;
constexpr int kCreatureDef = 14100;

class UnitObjectRulesTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    // The records are all added before OpenDefs, and the tests make their units only after it.
    AddUnit(kPlayerDef, UnitRecordSpec{});
    UnitRecordSpec creature;
    creature.kind = UNIT_CLASS_SOHWANSU;
    AddUnit(kCreatureDef, creature);
    // Bit 0x80: 83078 on the ground, 83118 at the head point. Bit 0x100's
    // 83079 exists, 83119 does not.
    File(DEF_FILE_SFX).Add(83078, SfxRecordBytes(SfxRecordSpec{}));
    SfxRecordSpec atHead;
    atHead.followBodyPoint = 1;
    File(DEF_FILE_SFX).Add(83118, SfxRecordBytes(atHead));
    File(DEF_FILE_SFX).Add(83079, SfxRecordBytes(SfxRecordSpec{}));
    ASSERT_EQ(OpenDefs(), 1);
  }
  // A creature of the master (null: none).
  BCVoUnit* Creature(BCVoUnit* master) {
    BCVoUnit* creature = MakeUnit(kCreatureDef);
    if (master) creature->SetMaster(master);
    return creature;
  }
  // Sets both halves of the link, the riding state and the handle. The rules need the two
  // together, and the tests take them away one at a time.
  static void Ride(BCVoUnit* unit, BCVoUnit* linked) {
    unit->m_byRiding = 1;
    unit->m_hMount.Set(linked);
  }
  // Every registered effect, in registry order.
  static std::vector<BCSfx*> Effects() {
    // Empty slots and objects that are not effects are passed over. The pointers are borrowed from
    // the registry.
    std::vector<BCSfx*> out;
    for (int i = INST_OBJECT_INDEX_BASE + 1; i <= INST_LAST_INDEX; ++i)
      if (BCVoObject* o = g_bcInstMgr.Get(i))
        if (BCSfx* sfx = o->AsSfx()) out.push_back(sfx);
    return out;
  }
};

TEST_F(UnitObjectRulesTest, ACreatureActsThroughItsMasterUntilTheMasterLeaves) {
  BCVoUnit* master = MakeUnit(kPlayerDef);
  BCVoUnit* creature = Creature(master);
  EXPECT_EQ(GetControllingUnit(creature), master);
  EXPECT_EQ(GetControllingObject(creature), master);
  // Having a master is not a link: this function follows the riding state only, so the creature
  // answers for itself.
  EXPECT_EQ(GetLinkedUnitOrSelf(creature), creature);

  // The creature's handle is left as it was, but it no longer resolves. The fallback is the
  // creature itself, not null.
  g_bcInstMgr.Remove(master->m_iRegIndex);
  EXPECT_EQ(GetControllingUnit(creature), creature);
  EXPECT_EQ(GetControllingObject(creature), creature);

  // A player's master handle means nothing: only creatures act for theirs.
  BCVoUnit* other = MakeUnit(kPlayerDef);
  BCVoUnit* player = MakeUnit(kPlayerDef);
  player->SetMaster(other);
  EXPECT_EQ(GetControllingUnit(player), player);
}

TEST_F(UnitObjectRulesTest, ARidingUnitActsThroughItsLinkWhileTheLinkResolves) {
  BCVoUnit* rider = MakeUnit(kPlayerDef);
  // The mount has a player's definition on purpose: unlike the master rule, this one does not ask
  // for a creature.
  BCVoUnit* mount = MakeUnit(kPlayerDef);
  Ride(rider, mount);
  EXPECT_EQ(GetControllingUnit(rider), mount);
  EXPECT_EQ(GetControllingObject(rider), mount);
  EXPECT_EQ(GetLinkedUnitOrSelf(rider), mount);

  // The handle alone, without the riding state, is no link.
  rider->m_byRiding = 0;
  EXPECT_EQ(GetControllingUnit(rider), rider);
  EXPECT_EQ(GetLinkedUnitOrSelf(rider), rider);

  rider->m_byRiding = 1;
  // Now the riding state is set but the handle leads nowhere, the reverse of the case above.
  g_bcInstMgr.Remove(mount->m_iRegIndex);
  EXPECT_EQ(GetControllingUnit(rider), rider);
  EXPECT_EQ(GetLinkedUnitOrSelf(rider), rider);
}

TEST_F(UnitObjectRulesTest, ObjectsThatAreNoUnits) {
  BCVoObject* item = new BCVoObject;
  ASSERT_NE(g_bcInstMgr.Add(item), 0);
  // An object that is no unit still controls itself as an object, while the two functions that
  // return a unit have nothing to give and answer null.
  EXPECT_EQ(GetControllingObject(item), item);
  EXPECT_EQ(GetControllingUnit(item), nullptr);
  EXPECT_EQ(GetLinkedUnitOrSelf(item), nullptr);
  EXPECT_EQ(GetControllingObject(nullptr), nullptr);
  EXPECT_EQ(GetControllingUnit(nullptr), nullptr);
  EXPECT_EQ(GetLinkedUnitOrSelf(nullptr), nullptr);
}

TEST_F(UnitObjectRulesTest, ResolveIdsByCommandFamily) {
  BCVoUnit* actor = MakeUnit(kPlayerDef);
  BCVoUnit* target = MakeUnit(kPlayerDef);
  actor->m_iServerId = 5001;
  target->m_iServerId = 5002;
  const uint32_t actorId = uint32_t(actor->m_iRegIndex);
  const uint32_t targetId = uint32_t(target->m_iRegIndex);
  // If a registry index happened to equal the server id, a translated field would look the same as
  // an untouched one and the cases below would prove nothing.
  ASSERT_NE(actorId, 5001u);
  ASSERT_NE(targetId, 5002u);
  const uint32_t kNone = uint32_t(-1);

  // The family is the code divided by 1000, so 4001 is family 4 and 999 is family 0. Families 1 to
  // 12 have their actor id turned from a server id into a registry index. Only 4, 6 and 9 have
  // param1 turned as well, because in the others it is not an object's id; there 5002 has to come
  // out as 5002.
  struct Case {
    uint32_t code;
    uint32_t actorIn, param1In;
    uint32_t actorOut, param1Out;
  } cases[] = {
      {1001, 5001, 5002, actorId, 5002},
      {2001, 5001, 5002, actorId, 5002},
      {3006, 5001, 5002, actorId, 5002},
      {4001, 5001, 5002, actorId, targetId},
      {5001, 5001, 5002, actorId, 5002},
      {6001, 5001, 5002, actorId, targetId},
      {7001, 5001, 5002, actorId, 5002},
      {8001, 5001, 5002, actorId, 5002},
      {9002, 5001, 5002, actorId, targetId},
      {10001, 5001, 5002, actorId, 5002},
      {11001, 5001, 5002, actorId, 5002},
      {12001, 5001, 5002, actorId, 5002},
      // Ids no object holds become -1.
      {4001, 777, 778, kNone, kNone},
      {1001, 777, 5002, kNone, 5002},
      // Families outside 1 to 12 are left alone.
      {13001, 5001, 5002, 5001, 5002},
      {999, 5001, 5002, 5001, 5002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // param2 and param3 carry server ids that would resolve, so a translation made by mistake
    // would show up in them.
    BSUnitCmd cmd = Cmd(c.code, c.param1In, 5002, 5001);
    cmd.m_iActorId = c.actorIn;
    // The answer is 1 in all cases, even when an id is not found or the family is left alone, so
    // it does not tell whether anything was resolved.
    EXPECT_EQ(UpdateRecordResolveIds(cmd), 1);
    // The record is packed: its fields are read by value.
    EXPECT_EQ(uint32_t(cmd.m_iActorId), c.actorOut);
    EXPECT_EQ(uint32_t(cmd.m_iParam1), c.param1Out);
    // param2 and param3 are never ids to resolve.
    EXPECT_EQ(uint32_t(cmd.m_iParam2), 5002u);
    EXPECT_EQ(uint32_t(cmd.m_iParam3), 5001u);
  }
}

TEST_F(UnitObjectRulesTest, StatusEffectsStartAtTheUnitAndFollowItsBit) {
  BCVoUnit* unit = MakeUnit(kPlayerDef, 100.0f, 200.0f);
  Vec3 head;
  unit->GetAttachPoint(&head);
  // The two effects are told apart by height, which works only if the head point is not at the
  // unit's own height.
  ASSERT_NE(head.y, unit->m_vPos.y);

  // The return value is 0 whether or not effects were made, so the test counts the registered
  // effects instead.
  EXPECT_EQ(SpawnUnitEffectPair(unit, 0x80u), 0);
  std::vector<BCSfx*> effects = Effects();
  ASSERT_EQ(effects.size(), 2u);
  // The order in which the pair is registered is not relied on; the definition id decides which is
  // which.
  BCSfx* ground = effects[0]->m_iDefId == 83078 ? effects[0] : effects[1];
  BCSfx* atHead = ground == effects[0] ? effects[1] : effects[0];
  EXPECT_EQ(atHead->m_iDefId, 83118);
  EXPECT_FLOAT_EQ(ground->m_vPos.x, 100.0f);
  EXPECT_FLOAT_EQ(ground->m_vPos.y, unit->m_vPos.y);
  EXPECT_FLOAT_EQ(ground->m_vPos.z, 200.0f);
  EXPECT_FLOAT_EQ(atHead->m_vPos.y, head.y);
  for (BCSfx* sfx : effects) {
    // The owner and the status mask tie each effect to the unit and to the bit that started it,
    // and both effects of the pair carry them.
    EXPECT_EQ(sfx->m_hOwner.Get(), unit);
    EXPECT_EQ(sfx->m_uStatusMask, 0x80u);
    EXPECT_EQ(sfx->m_iFollowMode, SFX_FOLLOW_BODY);
    EXPECT_EQ(sfx->m_bPlainDraw, 0);
  }

  // A missing definition skips its effect; a bit without effects makes none.
  EXPECT_EQ(SpawnUnitEffectPair(unit, 0x100u), 0);
  // Of this pair only 83079 has a definition, so one effect joins the two from before: 2 + 1 = 3.
  EXPECT_EQ(Effects().size(), 3u);
  EXPECT_EQ(SpawnUnitEffectPair(unit, 0x8u), 0);
  EXPECT_EQ(SpawnUnitEffectPair(nullptr, 0x80u), 0);
  EXPECT_EQ(Effects().size(), 3u);
}

// An object whose world box the test chooses.
class BoxObject : public BCVoObject {
 public:
  // Without a box it returns 0 and leaves both outputs unwritten, so a caller must check the
  // result before using them.
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override {
    if (!m_bHasBox) return 0;
    *outMin = m_lo;
    *outMax = m_hi;
    return 1;
  }
  bool m_bHasBox = true;
  Vec3 m_lo, m_hi;
};

TEST(IsBoxInSquareTest, TheBoxMustLieInsideOnTheGround) {
  // These boxes are tested against a square centred on (0, 0) with a half side of 10. The four
  // boxes that reach 10.5 go over one edge each, so a missing comparison on any side fails its own
  // case.
  struct Case {
    Vec3 lo, hi;
    int inside;
  } cases[] = {
      {{-5, 0, -5}, {5, 0, 5}, 1},    {{-10, -99, -10}, {10, 99, 10}, 1},  // the edges count, the height does not
      {{-10.5f, 0, 0}, {0, 0, 0}, 0}, {{0, 0, 0}, {10.5f, 0, 0}, 0},      {{0, 0, -10.5f}, {0, 0, 0}, 0},
      {{0, 0, 0}, {0, 0, 10.5f}, 0},  {{20, 0, 20}, {21, 0, 21}, 0},
  };
  for (const Case& c : cases) {
    BoxObject box;
    box.m_lo = c.lo;
    box.m_hi = c.hi;
    EXPECT_EQ(IsBoxInSquare(&box, 0.0f, 0.0f, 10.0f), c.inside) << c.lo.x << " " << c.hi.x;
  }
  // The box spans 5 to each side of (100, -200). The last argument is therefore half the side: 5.0
  // just holds the box and 4.9 does not.
  BoxObject shifted;
  shifted.m_lo = {95, 0, -205};
  shifted.m_hi = {105, 0, -195};
  EXPECT_EQ(IsBoxInSquare(&shifted, 100.0f, -200.0f, 5.0f), 1);
  EXPECT_EQ(IsBoxInSquare(&shifted, 100.0f, -200.0f, 4.9f), 0);
  BoxObject none;
  none.m_bHasBox = false;
  // No square is large enough for an object without a box, or for a null one.
  EXPECT_EQ(IsBoxInSquare(&none, 0, 0, 1000), 0);
  EXPECT_EQ(IsBoxInSquare(nullptr, 0, 0, 1000), 0);
}

}  // namespace

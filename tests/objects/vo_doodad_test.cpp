// Props standing in the world: construction, placement and bounds, the
// attached effects, the plain prop's defaults and the box queries.
#include "objects/vo_doodad.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/model/btf.h"
#include "objects/sfx.h"
#include "objects/sfx_def.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "support/doodad_fixture.h"

namespace {

// An absolute tolerance. Floats near 200 are about 1.5e-5 apart, so this leaves room for a few
// rounding steps at the coordinates used below.
constexpr float kEps = 1e-4f;

void ExpectVec(const Vec3& v, float x, float y, float z, const char* what) {
  EXPECT_NEAR(v.x, x, kEps) << what;
  EXPECT_NEAR(v.y, y, kEps) << what;
  EXPECT_NEAR(v.z, z, kEps) << what;
}

// An effect definition whose effects count themselves, standing in for a
// prop definition's resolved effect definition.
int g_iLiveEffects = 0;
// Construction adds one to g_iLiveEffects and destruction takes one off. The destructor overrides
// a virtual one, so deleting the effect through a base pointer is counted too.
class CountedSfx : public BCSfx {
 public:
  explicit CountedSfx(BCSfxDef* def) : BCSfx(def) { ++g_iLiveEffects; }
  ~CountedSfx() override { --g_iLiveEffects; }
};
// Takes over the id of the real effect definition and passes that definition on to the effects it
// makes. It does not own m_pReal, which must outlive it and its effects.
class CountedSfxDef : public BCVoObjectDef {
 public:
  explicit CountedSfxDef(BCSfxDef* real) : BCVoObjectDef(nullptr, real->m_iDefId), m_pReal(real) {}
  BCVoObject* NewInstance() override { return new CountedSfx(m_pReal); }
  BCSfxDef* m_pReal;
};

class VoDoodadTest : public DoodadFilesTest {
 protected:
  // Writes the model, one prop definition 50001 of the kind showing it, and
  // opens the definitions: what WriteAndOpen answers.
  int OpenOneProp(const char* model, const model_writer::File& file, int kind) {
    // The model and the record have to be in place before WriteAndOpen, which comes last. Just
    // slot 0 of the models is filled, so the prop has no alpha part, extra model or effect.
    WriteModel(model, file);
    DoodadRecordSpec s;
    s.kind = uint8_t(kind);
    s.models[0] = model;
    AddDoodad(50001, s);
    return WriteAndOpen();
  }
};

}  // namespace

TEST_F(VoDoodadTest, NewInstanceMakesAPlainPropForGrassAndANormalPropOtherwise) {
  WriteModel("rock", BoxWithFrames(0, 0, 0, 1));
  // Kind 0 is the one that gives a plain prop; 1, 2 and 5 stand for the rest. The kind is added to
  // the id, so kind 5 is definition 52005 and a mixed-up record would show.
  for (int kind : {0, 1, 2, 5}) {
    DoodadRecordSpec s;
    s.kind = uint8_t(kind);
    s.models[0] = "rock";
    AddDoodad(52000 + kind, s);
  }
  ASSERT_EQ(WriteAndOpen(), 1);
  for (int kind : {0, 1, 2, 5}) {
    BCVoDoodad* prop = NewDoodad(52000 + kind);
    ASSERT_NE(prop, nullptr) << kind;
    // Both directions are checked at once: the cast must succeed for a non-zero kind and must fail
    // for kind 0.
    EXPECT_EQ(dynamic_cast<BCVoNormalDoodad*>(prop) != nullptr, kind != 0) << kind;
    EXPECT_EQ(prop->m_iDefId, 52000 + kind);
    EXPECT_TRUE(prop->IsLive());
    EXPECT_EQ(prop->GetScale(), 1.0f);
    EXPECT_EQ(prop->AsDoodad(), prop);
    delete prop;
  }
}

TEST_F(VoDoodadTest, AnAngleOfZeroTurnsTheModelByMinusNinetyDegrees) {
  // The box sits off centre at x 10, so a turn moves it visibly; a box around the origin would
  // look the same after a quarter turn.
  ASSERT_EQ(OpenOneProp("rock", BoxWithFrames(10, 0, 0, 2), 1), 1);
  BCVoDoodad* prop = NewDoodad(50001);
  ASSERT_NE(prop, nullptr);
  prop->SetPlacement(100, 5, 200, 0.0f, 1.0f);
  Mat4 world;
  prop->BuildWorldMatrix(&world);
  // +x of the model points along +z of the world.
  ExpectVec(Vec3TransformCoord(Vec3{1, 0, 0}, world), 100, 5, 201, "model +x");
  // The other axis fixes the direction of the turn: model +z goes to world -x, so 100 - 1 = 99. A
  // turn the opposite way would give 101.
  ExpectVec(Vec3TransformCoord(Vec3{0, 0, 1}, world), 99, 5, 200, "model +z");
  // The box x 8..12, z -2..2 turns to x -2..2, z 8..12, relative to the position.
  ExpectVec(prop->m_vBoxMin, -2, -2, 8, "box min");
  ExpectVec(prop->m_vBoxMax, 2, 2, 12, "box max");
  Vec3 lo, hi;
  EXPECT_EQ(prop->GetBoundingBox(&lo, &hi), 1);
  // The bounding box is the turned box plus the position: x 100 - 2 = 98, y 5 - 2 = 3, z 200 + 8 =
  // 208. m_vBoxMin and m_vBoxMax themselves stay relative to the prop.
  ExpectVec(lo, 98, 3, 208, "bounding min");
  ExpectVec(hi, 102, 7, 212, "bounding max");
  EXPECT_EQ(prop->GetCollisionBox(&lo, &hi), 1);
  ExpectVec(lo, 98, 3, 208, "collision min");
  delete prop;
}

TEST_F(VoDoodadTest, ATurnedScaledBoxIsTheBoundOfItsEightCorners) {
  // The cube stands on its origin, with x and z from -1 to 1 and y from 0 to 2, so scaling raises
  // its top and leaves its bottom at 0.
  ASSERT_EQ(OpenOneProp("cube", BoxWithFrames(0, 1, 0, 1), 1), 1);
  struct Case {
    float angle, scale;
    float halfXZ, minY, maxY;
  };
  const float root2 = std::sqrt(2.0f);
  // First row traced: the turn takes corner (1, 1) onto an axis at distance 1.414, and scale 3
  // makes that 4.243. Height is untouched by the turn and becomes 0..2 * 3 = 0..6.
  const Case cases[] = {
      {0.7853982f, 3.0f, 3 * root2, 0, 6},  // a diagonal turn: the corners reach out by the root of two
      {1.5707964f, 2.0f, 2, 0, 4},          // a half turn: the cube only grows
      {0.0f, 0.5f, 0.5f, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    BCVoDoodad* prop = NewDoodad(50001);
    ASSERT_NE(prop, nullptr);
    prop->SetPlacement(0, 0, 0, c.angle, c.scale);
    EXPECT_EQ(prop->GetScale(), c.scale);
    ExpectVec(prop->m_vBoxMin, -c.halfXZ, c.minY, -c.halfXZ, "min");
    ExpectVec(prop->m_vBoxMax, c.halfXZ, c.maxY, c.halfXZ, "max");
    delete prop;
  }
}

TEST_F(VoDoodadTest, AModelWithAnEmptyBoxGivesAnAllZeroBox) {
  ASSERT_EQ(OpenOneProp("empty", unit_fixture::MakeFrames({{"sfx1", 3, 0, 0}}), 1), 1);
  BCVoDoodad* prop = NewDoodad(50001);
  ASSERT_NE(prop, nullptr);
  ASSERT_NE(DoodadDef(50001)->GetModel(0, 0), nullptr);
  // Confirms the premise: the model is loaded, yet its minimum is still the largest float. Scaling
  // that by 4 would overflow to infinity, so SetPlacement has to answer a zero box instead of
  // transforming it.
  ASSERT_EQ(DoodadDef(50001)->GetModel(0, 0)->m_vMin2.x, 3.4028235e38f);
  // Position, angle and scale are all non-trivial, so the zeros below cannot come from an identity
  // placement.
  prop->SetPlacement(50, 60, 70, 1.0f, 4.0f);
  ExpectVec(prop->m_vBoxMin, 0, 0, 0, "min");
  ExpectVec(prop->m_vBoxMax, 0, 0, 0, "max");
  delete prop;
}

TEST_F(VoDoodadTest, AModelNotCachedAtConstructionGivesAZeroBoxUntilPlaced) {
  ASSERT_EQ(OpenOneProp("rock", BoxWithFrames(10, 0, 0, 2), 1), 1);
  // In a zone a model asked for asynchronously is queued, not read.
  g_bZoneActive = 1;
  BCVoDoodadDef* def = DoodadDef(50001);
  ASSERT_NE(def, nullptr);
  BCVoDoodad* prop = NewDoodad(50001);
  ASSERT_NE(prop, nullptr);
  // The second argument chooses the way of loading: 1 asks asynchronously and may answer null, 0
  // reads the model before returning. The constructor must get by with the null.
  EXPECT_EQ(def->GetModel(0, 1), nullptr) << "still queued";
  ExpectVec(prop->m_vBoxMin, 0, 0, 0, "constructed min");
  ExpectVec(prop->m_vBoxMax, 0, 0, 0, "constructed max");
  // Placement needs the real box, so it reads the model at once even in a zone. Without that the
  // prop would keep its zero box after being placed.
  prop->SetPlacement(0, 0, 0, 0.0f, 1.0f);
  ExpectVec(prop->m_vBoxMin, -2, -2, 8, "placed min");
  ExpectVec(prop->m_vBoxMax, 2, 2, 12, "placed max");
  // The alpha and extra models are read at once too.
  EXPECT_NE(def->GetModel(0, 1), nullptr) << "cached now";
  delete prop;

  // A prop made once the model is cached has its model box at once.
  BCVoDoodad* second = NewDoodad(50001);
  ASSERT_NE(second, nullptr);
  // This is the model's own box, not yet turned: x runs 8..12 here, while placing the first prop
  // moved that range to z. The constructor applies no angle.
  ExpectVec(second->m_vBoxMin, 8, -2, -2, "cached min");
  ExpectVec(second->m_vBoxMax, 12, 2, 2, "cached max");
  delete second;
}

TEST_F(VoDoodadTest, AlphaAndExtraModelsAreReadAtOnceInAZone) {
  WriteModel("rock", BoxWithFrames(0, 0, 0, 1));
  WriteModel("rocka", BoxWithFrames(0, 0, 0, 1));
  WriteModel("moss", BoxWithFrames(0, 0, 0, 1));
  DoodadRecordSpec s;
  s.kind = 1;
  s.models[0] = "rock";
  s.alphaModels[0] = "rocka";
  s.extraModels[0] = "moss";
  AddDoodad(50001, s);
  ASSERT_EQ(WriteAndOpen(), 1);
  g_bZoneActive = 1;
  BCVoDoodadDef* def = DoodadDef(50001);
  EXPECT_NE(def->GetAlphaModel(0), nullptr);
  // The record fills extra slot 0 only, yet index 2 finds a model, so callers may pass an index
  // beyond the filled slots. GetModel(1, 0) below relies on the same for the main model.
  EXPECT_NE(def->GetExtraModel(2), nullptr);
  // Has to come before the synchronous request on the next line; once that has cached the model,
  // the asynchronous one would find it too.
  EXPECT_EQ(def->GetModel(1, 1), nullptr) << "the main model is queued when asked asynchronously";
  EXPECT_NE(def->GetModel(1, 0), nullptr);
}

TEST_F(VoDoodadTest, APlainPropAnswersTheDefaultsAndANormalPropItsValues) {
  WriteModel("rock", BoxWithFrames(0, 0, 0, 1));
  DoodadRecordSpec grass, rock;
  grass.kind = 0;
  grass.models[0] = "rock";
  rock.kind = 2;
  rock.models[0] = "rock";
  AddDoodad(52001, grass);
  AddDoodad(50001, rock);
  ASSERT_EQ(WriteAndOpen(), 1);
  struct Case {
    int id;
    int portalIndex, link, pairA, pairB;
    float scroll;
    uint32_t scrollTime;
    int alphaFrame;
  };
  // Both props get the same setter calls. The first row expects a plain prop to ignore them and
  // keep its defaults, the second expects a normal prop to give back what was set.
  const Case cases[] = {{52001, -1, -1, 0, 0, 0.0f, 0, 0}, {50001, 7, 9, 3, 4, -0.25f, 1234, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    BCVoDoodad* prop = NewDoodad(c.id);
    ASSERT_NE(prop, nullptr);
    // Filled with a value that is neither a default nor set later, so a GetPortalPair that writes
    // nothing is noticed.
    int pair[2] = {-5, -5};
    prop->GetPortalPair(pair);
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(prop->GetPortalIndex(), -1);
    EXPECT_EQ(prop->GetUnitWordB(), -1);
    prop->SetPortalIndex(7);
    prop->SetUnitWordB(9);
    prop->SetPortalPair(3, 4);
    prop->SetScroll(-0.25f);
    prop->SetScrollTime(1234);
    prop->SetAlphaFrame(5);
    EXPECT_EQ(prop->GetPortalIndex(), c.portalIndex);
    EXPECT_EQ(prop->GetUnitWordB(), c.link);
    prop->GetPortalPair(pair);
    EXPECT_EQ(pair[0], c.pairA);
    EXPECT_EQ(pair[1], c.pairB);
    EXPECT_EQ(prop->GetScroll(), c.scroll);
    EXPECT_EQ(prop->GetScrollTime(), c.scrollTime);
    EXPECT_EQ(prop->GetAlphaFrame(), c.alphaFrame);
    // Slots run from 0 to 9; -1 and 10 lie just outside and must answer null instead of reading
    // past the array.
    for (int i = -1; i <= 10; ++i) EXPECT_EQ(prop->GetAttachedEffect(i), nullptr);
    delete prop;
  }
}

TEST_F(VoDoodadTest, EffectsStandAtTheirFramesAndOneWithoutItsFrameAtItsOwnPosition) {
  // Frames for the first two effects only.
  WriteModel("fountain", BoxWithFrames(0, 0, 0, 1, {{"sfx1", 5, 0, 0}, {"sfx2", 0, 7, 0}, {"sfx10", 0, 0, 2}}));
  for (int id : {80001, 80002, 80003, 80010}) AddEffect(id);
  DoodadRecordSpec s;
  s.kind = 1;
  s.models[0] = "fountain";
  s.effectIds[0] = 80001;
  s.effectIds[1] = 80002;
  s.effectIds[2] = 80003;
  // Slots count from 0 and frame names from 1, so slot 9 pairs with "sfx10". The two-digit name
  // also shows that the number is written out in full.
  s.effectIds[9] = 80010;
  AddDoodad(50001, s);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoDoodad* prop = NewDoodad(50001);
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->GetAttachedEffect(0), nullptr) << "made by the placement";
  prop->SetPlacement(100, 0, 200, 0.0f, 1.0f);
  for (int i : {0, 1, 2, 9}) {
    ASSERT_NE(prop->GetAttachedEffect(i), nullptr) << i;
    EXPECT_EQ(prop->GetAttachedEffect(i)->m_iDefId, 80001 + i);
  }
  // Slots left without an effect id stay null; the filled ones are not moved together to close the
  // gap.
  for (int i : {3, 4, 5, 6, 7, 8}) EXPECT_EQ(prop->GetAttachedEffect(i), nullptr) << i;
  // Frame points turn with the prop: model +x is world +z.
  ExpectVec(prop->GetAttachedEffect(0)->m_vPos, 100, 0, 205, "sfx1");
  ExpectVec(prop->GetAttachedEffect(1)->m_vPos, 100, 7, 200, "sfx2");
  // The frame lies at model z 2, which turns to world -x: 100 - 2 = 98.
  ExpectVec(prop->GetAttachedEffect(9)->m_vPos, 98, 0, 200, "sfx10");
  // A missing frame does not stop the effect from being made. It is just not moved, so it stays at
  // the origin and not at the prop's 100, 0, 200.
  ExpectVec(prop->GetAttachedEffect(2)->m_vPos, 0, 0, 0, "no sfx3: the effect's own position");
  delete prop;
}

TEST_F(VoDoodadTest, PlacingAPropAgainReleasesTheEffectsItAttachedBefore) {
  WriteModel("fountain", BoxWithFrames(0, 0, 0, 1, {{"sfx1", 5, 0, 0}}));
  AddEffect(80001);
  DoodadRecordSpec s;
  s.kind = 1;
  s.models[0] = "fountain";
  s.effectIds[0] = 80001;
  // The same effect in two slots must give two separate objects, so a placement is expected to add
  // 2 to the count. Slot 4 has no "sfx5" frame and is counted all the same.
  s.effectIds[4] = 80001;
  AddDoodad(50001, s);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoDoodadDef* def = DoodadDef(50001);
  ASSERT_NE(def, nullptr);
  BCSfxDef* real = dynamic_cast<BCSfxDef*>(g_bcVoDefMgr.GetDef(80001));
  ASSERT_NE(real, nullptr);
  CountedSfxDef counted(real);
  // Swaps the resolved pointers in the shared definition, so the placements below make counted
  // effects. It must happen before SetPlacement, and the prop has to be deleted while counted is
  // still in scope.
  def->m_apEffectDefs[0] = def->m_apEffectDefs[4] = &counted;

  BCVoDoodad* prop = NewDoodad(50001);
  ASSERT_NE(prop, nullptr);
  // The counter is a global, so it starts from a known zero before the first placement.
  g_iLiveEffects = 0;
  prop->SetPlacement(0, 0, 0, 0.0f, 1.0f);
  EXPECT_EQ(g_iLiveEffects, 2);
  // The second placement changes the angle too. At 0.5 the frame at model x 5 lands at x 10 - 5 *
  // 0.479 = 7.60 and z 10 + 5 * 0.878 = 14.39. Effects kept from the first placement would bring
  // the count to 4.
  prop->SetPlacement(10, 0, 10, 0.5f, 1.0f);
  EXPECT_EQ(g_iLiveEffects, 2) << "the first two are gone";
  // Model +x at angle a points along (-sin a, 0, cos a).
  ExpectVec(prop->GetAttachedEffect(0)->m_vPos, 10 - 5 * std::sin(0.5f), 0, 10 + 5 * std::cos(0.5f),
            "the new effect stands at the new placement");
  delete prop;
  EXPECT_EQ(g_iLiveEffects, 0) << "the prop deletes its effects";
}

TEST_F(VoDoodadTest, AnEffectSlotNamingAnotherKindOfDefinitionStaysEmpty) {
  WriteModel("fountain", BoxWithFrames(0, 0, 0, 1, {{"sfx1", 5, 0, 0}}));
  AddEffect(80001);
  DoodadRecordSpec s;
  s.kind = 1;
  s.models[0] = "fountain";
  s.effectIds[0] = 80001;
  s.effectIds[1] = 50002;  // a prop definition, not an effect
  AddDoodad(50001, s);
  // Definition 50002 has to exist, otherwise slot 1 would be empty for lack of a definition and
  // not because of its kind; the check on m_apEffectDefs[1] makes sure of it.
  DoodadRecordSpec other;
  other.kind = 1;
  other.models[0] = "fountain";
  AddDoodad(50002, other);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoDoodadDef* def = DoodadDef(50001);
  ASSERT_NE(def, nullptr);
  ASSERT_NE(def->m_apEffectDefs[1], nullptr);
  BCVoDoodad* prop = NewDoodad(50001);
  ASSERT_NE(prop, nullptr);
  prop->SetPlacement(0, 0, 0, 0.0f, 1.0f);
  EXPECT_NE(prop->GetAttachedEffect(0), nullptr);
  // The prop the slot's definition made is not kept (and not leaked: the
  // leak checker of the ASan run would report it).
  EXPECT_EQ(prop->GetAttachedEffect(1), nullptr);
  delete prop;
}

TEST_F(VoDoodadTest, FramesAdvanceModuloTheModelsFrameCounts) {
  model_writer::File main = BoxWithFrames(0, 0, 0, 1);
  // Counts of 3 and 2 make the two cycles drift apart, which shows that the alpha part keeps a
  // frame of its own and does not copy the main one.
  main.frameCount = 3;
  model_writer::File alpha = BoxWithFrames(0, 0, 0, 1);
  alpha.frameCount = 2;
  WriteModel("anim", main);
  WriteModel("anima", alpha);
  WriteModel("still", BoxWithFrames(0, 0, 0, 1));
  DoodadRecordSpec s;
  s.kind = 1;
  s.models[0] = "anim";
  s.alphaModels[0] = "anima";
  AddDoodad(50001, s);
  DoodadRecordSpec still;
  still.kind = 1;
  still.models[0] = "still";
  AddDoodad(50002, still);
  DoodadRecordSpec none;
  none.kind = 1;
  AddDoodad(50003, none);
  ASSERT_EQ(WriteAndOpen(), 1);

  BCVoDoodad* prop = NewDoodad(50001);
  ASSERT_NE(prop, nullptr);
  // Each call adds one and wraps: the main frame goes 1, 2, then 3 % 3 = 0, then 1, while the
  // alpha frame goes 1, then 2 % 2 = 0, 1, 0.
  const int frames[] = {1, 2, 0, 1};
  const int alphaFrames[] = {1, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(prop->NextFrame(), frames[i]) << i;
    EXPECT_EQ(prop->GetAlphaFrame(), alphaFrames[i]) << i;
  }
  EXPECT_EQ(prop->UpdateModel(0), 1);
  // The model belongs to the definition and is shared by its props, so UpdateModel copies the
  // prop's own frame, now 1, into it. It has to be called for a prop before its model is used.
  EXPECT_EQ(DoodadDef(50001)->GetModel(0, 0)->m_wAniFrame, 1);
  delete prop;

  BCVoDoodad* noFrames = NewDoodad(50002);
  // A frame count of zero cannot be used as a divisor, so this case needs its own way out.
  EXPECT_EQ(noFrames->NextFrame(), 0) << "a model without frames stays at 0";
  delete noFrames;
  BCVoDoodad* noModel = NewDoodad(50003);
  // Starts at 4 so that a frame left alone can be told from one reset to 0: NextFrame answers 0
  // here but must not store it.
  noModel->m_byFrame = 4;
  EXPECT_EQ(noModel->NextFrame(), 0);
  EXPECT_EQ(noModel->m_byFrame, 4) << "without a model nothing changes";
  EXPECT_EQ(noModel->UpdateModel(0), 0);
  delete noModel;
}

TEST_F(VoDoodadTest, TheBoxAnswersPointsBottomAndBottomTriangles) {
  ASSERT_EQ(OpenOneProp("slab", BoxWithFrames(0, 1, 0, 1), 3), 1);
  BCVoDoodad* prop = NewDoodad(50001);
  ASSERT_NE(prop, nullptr);
  // Traced: half width 1 * 2 = 2 around x 100 and z 200, and height 0..2 * 2 = 0..4 on top of y
  // 10.
  prop->SetPlacement(100, 10, 200, 0.0f, 2.0f);  // box x 98..102, y 10..14, z 198..202
  struct Point {
    float x, z;
    int inside;
  };
  // The edges belong to the box: both opposite corners count as inside, and a tenth beyond an edge
  // is outside. Height plays no part, as just x and z are passed.
  const Point points[] = {{100, 200, 1}, {98, 198, 1}, {102, 202, 1}, {97.9f, 200, 0}, {100, 202.1f, 0}};
  for (const Point& p : points) EXPECT_EQ(prop->ContainsXZ(p.x, p.z), p.inside) << p.x << "," << p.z;
  EXPECT_NEAR(prop->GetBottomY(), 10, kEps);
  // Two triangles cover the bottom face, three vertices each with no index list, so the caller
  // must provide room for six. They share the diagonal from (102, 202) to (98, 198), which is why
  // t1 equals t3 and t2 equals t5.
  Vec3 t[6];
  prop->GetBottomTriangles(t);
  ExpectVec(t[0], 98, 10, 202, "t0");
  ExpectVec(t[1], 102, 10, 202, "t1");
  ExpectVec(t[2], 98, 10, 198, "t2");
  ExpectVec(t[3], 102, 10, 202, "t3");
  ExpectVec(t[4], 102, 10, 198, "t4");
  ExpectVec(t[5], 98, 10, 198, "t5");
  EXPECT_STREQ(prop->GetName(), DoodadDef(50001)->GetName());
  delete prop;
}

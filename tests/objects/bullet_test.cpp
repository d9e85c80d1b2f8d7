// Projectiles: values, the pool and the list, and the flight kinds tick by tick.
#include "objects/bullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/state/client_options.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/bullet_def.h"
#include "objects/bullet_pool.h"
#include "registry_fixture.h"
#include "support/error_logs.h"

namespace {

// A target that counts the hits it is told of.
class CountingTarget : public BCVoObject {
 public:
  // Counts the calls and keeps the arguments of the last one, so a test can compare the number of
  // hits tick by tick.
  int QueryF(BCVoObject* other, int index) override {
    ++m_iHits;
    m_pLastOther = other;
    m_iLastIndex = index;
    return 0;
  }
  int m_iHits = 0;
  BCVoObject* m_pLastOther = nullptr;
  // Starts at -1 because 0 is a real hit index.
  int m_iLastIndex = -1;
};

// An impact effect definition whose instances are plain objects, counted by
// the registry.
class PlainEffectDef : public BCVoObjectDef {
 public:
  PlainEffectDef() : BCVoObjectDef(nullptr, 80500) {}
  // Each impact effect made from this definition adds one object to the registry, so the tests
  // count effects by comparing GetObjectCount before and after a tick.
  BCVoObject* NewInstance() override { return new BCVoObject; }
};

// The first pair is the place of the impact and the second that of the player's unit. Both are
// ground positions, so y and ly hold the world's z.
struct SoundCall {
  int index, x, y, lx, ly;
};
// The hook is a plain function pointer and cannot carry the fixture, so the calls are collected in
// a global that SetUp empties.
std::vector<SoundCall> g_sounds;
void RecordSound(int index, int x, int y, int lx, int ly) { g_sounds.push_back({index, x, y, lx, ly}); }

class BulletTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    InitBulletPool(500, 100);
    ClearBulletList();
    g_sounds.clear();
    // The previous hook is kept so that TearDown can put it back; otherwise later tests would go
    // on recording into g_sounds.
    m_oldSound = g_pfnBulletImpactSound;
    g_pfnBulletImpactSound = RecordSound;
    g_clientOptions.m_iNoSkillEffects = 0;
  }
  void TearDown() override {
    g_pfnBulletImpactSound = m_oldSound;
    g_clientOptions.m_iNoSkillEffects = 0;
    // The registry is torn down first, while the list and the pool still exist for any projectile
    // it holds.
    RegistryTest::TearDown();
    ClearBulletList();
    FreeBulletPool();
  }
  // A definition made without a record; the test sets its fields.
  BCBulletDef* Def(int kind, float speed, int id = 0) {
    // An id of 0 asks for the next number from 60000. These stay clear of the ids that change an
    // arc's hits or height, which a test has to pass itself.
    m_defs.push_back(std::make_unique<BCBulletDef>(nullptr, id ? id : 60000 + int(m_defs.size())));
    BCBulletDef* d = m_defs.back().get();
    d->m_iFlightKind = kind;
    d->m_fSpeed = speed;
    return d;
  }
  BCBullet* Pooled(BCBulletDef* def) {
    BCBullet* b = NewPooledBullet();
    EXPECT_NE(b, nullptr);
    // Init wipes the fields, so a test sets the level or a bonus only after this helper returns.
    b->Init(def);
    PushBulletList(b);
    return b;
  }
  CountingTarget* AddTarget(float x, float z) {
    CountingTarget* t = new CountingTarget;
    t->SetPosF(x, 0, z);
    // The registry takes the target over, and no test deletes it. Add returns 0 when it fails, so
    // any other index will do.
    EXPECT_NE(g_bcInstMgr.Add(t), 0);
    return t;
  }
  // The result is 1 while the projectile flies on. A 0 means that it has ended, has left the list
  // and has gone back to the pool or been deleted, so it must not be ticked again.
  static int Tick(BCBullet* b) { return b->Tick(nullptr); }

  std::vector<std::unique_ptr<BCBulletDef>> m_defs;
  void (*m_oldSound)(int, int, int, int, int) = nullptr;
};

TEST_F(BulletTest, InitClearsAndGivesOnlyBoltsTheirPointBuffer) {
  BCBullet* bolt = Pooled(Def(BULLET_FLIGHT_LIGHTNING, 1));
  BCBullet* shot = Pooled(Def(BULLET_FLIGHT_STRAIGHT, 1));
  EXPECT_NE(bolt->m_pLightning, nullptr);
  EXPECT_EQ(shot->m_pLightning, nullptr);
  EXPECT_EQ(shot->m_asValues[0], 100);
  EXPECT_EQ(shot->m_iHitCount, 1);
  EXPECT_EQ(shot->m_iValue1000, 1000);
  EXPECT_EQ(shot->m_bHitEffects, 1);
  EXPECT_EQ(shot->m_bEmitting, 1);
  EXPECT_EQ(shot->GetBulletValueB(), 0);
  // A re-used projectile starts over.
  shot->m_iTag = 7;
  // Despite its name this call changes the value that GetBulletValueB returns: 5 goes in, and Init
  // has to bring it back to 0.
  shot->GetBulletValueA(5);
  shot->Init(m_defs[1].get());
  EXPECT_EQ(shot->GetTag(), 0);
  EXPECT_EQ(shot->GetBulletValueB(), 0);
}

TEST_F(BulletTest, LevelBands) {
  BCBullet* b = Pooled(Def(BULLET_FLIGHT_STRAIGHT, 1));
  // A band is six levels wide, counted from level 1: (7 - 1) / 6 gives 1 and (24 - 1) / 6 gives 3.
  // Lower levels fall into band 0 and higher ones stay in band 4, which keeps the band a valid
  // index into the five-entry effect tables.
  const struct {
    int level, band;
  } cases[] = {{-3, 0}, {0, 0}, {1, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}, {24, 3}, {25, 4}, {400, 4}};
  for (const auto& c : cases) {
    b->m_iLevel = c.level;
    EXPECT_EQ(b->GetLevelBand(), c.band) << c.level;
  }
}

TEST_F(BulletTest, HitAndBaseValues) {
  BCBulletDef* d = Def(BULLET_FLIGHT_STRAIGHT, 1);
  d->m_aiValues[0] = 150;  // percent
  // The value fits an int, but multiplied by 150 it is 300000000000, far beyond 32 bits. Entries 7
  // and 8 are the values of hits 0 and 1.
  d->m_aiValues[7] = 2000000000;
  d->m_aiValues[8] = 0;
  BCBullet* b = Pooled(d);
  // The low 32 bits of this number are all zero, so a bonus cut to 32 bits would vanish and the
  // sum would be wrong.
  const int64_t bonus = int64_t(1) << 40;
  b->GetBulletValueA(bonus);
  EXPECT_EQ(b->GetBulletValueB(), bonus);
  // 64-bit all through: 2e9 x 150 / 100 does not wrap.
  EXPECT_EQ(b->GetHitValue(0), int64_t(3000000000) + bonus);
  // A hit whose value is 0 shows 0, bonus or not.
  EXPECT_EQ(b->GetHitValue(1), 0);
  EXPECT_EQ(b->GetBaseValue(), 150);
  // A fixed value replaces the whole calculation. The bonus no longer counts, and hit 1 shows 77
  // although its own value is 0.
  b->m_iFixedHitValue = 77;
  EXPECT_EQ(b->GetHitValue(0), 77);
  EXPECT_EQ(b->GetHitValue(1), 77);
  EXPECT_EQ(b->GetBaseValue(), 77);
}

TEST_F(BulletTest, ListPutsAtTheHeadAndUnlinks) {
  BCBulletDef* d = Def(BULLET_FLIGHT_STRAIGHT, 1);
  BCBullet* a = Pooled(d);
  BCBullet* b = Pooled(d);
  BCBullet* c = Pooled(d);
  ASSERT_EQ(g_pBulletListHead, c);
  EXPECT_EQ(c->m_pListNext, b);
  EXPECT_EQ(b->m_pListNext, a);
  PushBulletList(b);  // already listed: nothing changes
  EXPECT_EQ(CountBulletList(), 3);
  // Taking out the middle entry has to join its neighbours in both directions, so the next and the
  // previous link are both checked.
  RemoveBulletList(b);
  EXPECT_EQ(c->m_pListNext, a);
  EXPECT_EQ(a->m_pListPrev, c);
  RemoveBulletList(b);  // not listed
  // Removing the head has to move the global head pointer and clear the back link of the new head.
  RemoveBulletList(c);
  EXPECT_EQ(g_pBulletListHead, a);
  EXPECT_EQ(a->m_pListPrev, nullptr);
  ClearBulletList();
  EXPECT_EQ(g_pBulletListHead, nullptr);
  EXPECT_EQ(CountBulletList(), 0);
}

TEST_F(BulletTest, StraightShotStepsAndHitsOnArrival) {
  PlainEffectDef effect;
  BCBulletDef* d = Def(BULLET_FLIGHT_STRAIGHT, 3);
  d->m_apImpactDefs[0][0] = &effect;
  CountingTarget* t = AddTarget(10, 0);
  BCBullet* b = Pooled(d);
  ASSERT_EQ(b->Fire(0, 0, 0, 10, 0, 0, nullptr, t), 1);
  const int objectsBefore = g_bcInstMgr.GetObjectCount();
  // The distance of 10 at speed 3 takes three steps and a bit. The third step goes to 10 instead
  // of 9, so the shot neither stops short nor needs a fourth step.
  const float xs[] = {3, 6, 10};  // the last step lands on the target point
  for (float x : xs) {
    ASSERT_EQ(Tick(b), 1);
    EXPECT_FLOAT_EQ(b->m_vPos.x, x);
    // Arriving makes no effect yet: the impact belongs to the next tick, the one that returns 0.
    EXPECT_EQ(g_bcInstMgr.GetObjectCount(), objectsBefore);
  }
  EXPECT_EQ(Tick(b), 0);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), objectsBefore + 1);
  EXPECT_EQ(g_pBulletListHead, nullptr);
  EXPECT_TRUE(g_bcBulletPool.GetBlock(0).IsWhollyFree());
}

TEST_F(BulletTest, StraightShotShorterThanAStepHitsOnItsFirstTick) {
  PlainEffectDef effect;
  for (int kind : {BULLET_FLIGHT_STRAIGHT, BULLET_FLIGHT_STRAIGHT2}) {
    BCBulletDef* d = Def(kind, 50);
    // Only the second effect slot is filled, so the single new object shows that this slot works
    // without the first. At speed 50 over a distance of 10 there is no separate arrival tick.
    d->m_apImpactDefs[0][1] = &effect;
    CountingTarget* t = AddTarget(10, 0);
    BCBullet* b = Pooled(d);
    ASSERT_EQ(b->Fire(0, 0, 0, 10, 0, 0, nullptr, t), 1);
    const int before = g_bcInstMgr.GetObjectCount();
    EXPECT_EQ(Tick(b), 0) << kind;
    EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before + 1) << kind;
  }
  EXPECT_TRUE(g_bcBulletPool.GetBlock(0).IsWhollyFree());
}

TEST_F(BulletTest, StraightShotWithoutAnActiveTargetEndsWithoutImpact) {
  PlainEffectDef effect;
  BCBulletDef* d = Def(BULLET_FLIGHT_STRAIGHT, 50);
  d->m_apImpactDefs[0][0] = &effect;
  CountingTarget* t = AddTarget(10, 0);
  // The target is still registered and still passed to Fire, so it is its state and not a null
  // pointer that holds back the impact.
  t->m_byState = VO_STATE_GONE;
  BCBullet* b = Pooled(d);
  ASSERT_EQ(b->Fire(0, 0, 0, 10, 0, 0, nullptr, t), 1);
  const int before = g_bcInstMgr.GetObjectCount();
  EXPECT_EQ(Tick(b), 0);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before);
}

TEST_F(BulletTest, NoSpeedOrNoDistanceArrivesAtOnceWithoutNaN) {
  // Speed 0 would divide by zero, a negative speed would fly away from the target for ever, and a
  // distance of 0 gives a direction without length. All three must count as arrived.
  const struct {
    float speed;
    float tx;
  } cases[] = {{0, 10}, {-2, 10}, {3, 0}};
  for (const auto& c : cases) {
    BCBullet* b = Pooled(Def(BULLET_FLIGHT_STRAIGHT, c.speed));
    ASSERT_EQ(b->Fire(0, 0, 0, c.tx, 0, 0, nullptr, nullptr), 1);
    EXPECT_EQ(Tick(b), 0) << c.speed << " " << c.tx;
    EXPECT_FALSE(std::isnan(b->m_vDir.x) || std::isnan(b->m_vStep.x) || std::isnan(b->m_vPos.x));
  }
}

TEST_F(BulletTest, InstantHitsAtTheTargetAndEnds) {
  PlainEffectDef effect;
  BCBulletDef* d = Def(BULLET_FLIGHT_INSTANT, 1);
  d->m_apImpactDefs[0][0] = &effect;
  d->m_apImpactDefs[0][1] = &effect;
  d->m_iSoundIndex = 4;
  BCVoUnit* me = AddUnit(1, 100, 200);
  g_bcMyUnit.Set(me);
  CountingTarget* t = AddTarget(30, 40);
  BCBullet* b = Pooled(d);
  // The aim point 1, 1 is deliberately not where the target stands. The sound at 30, 40 shows that
  // the impact is placed at the target object.
  ASSERT_EQ(b->Fire(0, 0, 0, 1, 0, 1, nullptr, t), 1);
  const int before = g_bcInstMgr.GetObjectCount();
  EXPECT_EQ(Tick(b), 0);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before + 2);
  ASSERT_EQ(g_sounds.size(), 2u);  // one per hit
  EXPECT_EQ(g_sounds[0].index, 4);
  EXPECT_EQ(g_sounds[0].x, 30);
  EXPECT_EQ(g_sounds[0].y, 40);
  EXPECT_EQ(g_sounds[0].lx, 100);
  EXPECT_EQ(g_sounds[0].ly, 200);
}

TEST_F(BulletTest, HiddenHitEffectsMakeNoEffectButStillSound) {
  PlainEffectDef effect;
  BCBulletDef* d = Def(BULLET_FLIGHT_INSTANT, 1);
  d->m_apImpactDefs[0][0] = &effect;
  // The extra impact effect is set too, so an unchanged object count covers both kinds of effect.
  d->m_pExtraImpactDef = &effect;
  d->m_iSoundIndex = 2;
  g_bcMyUnit.Set(AddUnit(1, 0, 0));
  g_clientOptions.m_iNoSkillEffects = 1;
  CountingTarget* t = AddTarget(5, 5);
  BCBullet* b = Pooled(d);
  ASSERT_EQ(b->Fire(0, 0, 0, 5, 0, 5, nullptr, t), 1);
  const int before = g_bcInstMgr.GetObjectCount();
  EXPECT_EQ(Tick(b), 0);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before);
  EXPECT_EQ(g_sounds.size(), 2u);
}

TEST_F(BulletTest, NoSoundWithoutAPlayerUnitOrASound) {
  BCBulletDef* d = Def(BULLET_FLIGHT_INSTANT, 1);
  d->m_iSoundIndex = 2;
  // The first shot has a sound but finds no player unit to hear it; the second has the player but
  // no sound. Each condition is thus tested by itself.
  BCBullet* b = Pooled(d);
  ASSERT_EQ(b->Fire(0, 0, 0, 5, 0, 5, nullptr, nullptr), 1);
  EXPECT_EQ(Tick(b), 0);
  g_bcMyUnit.Set(AddUnit(1, 0, 0));
  BCBullet* c = Pooled(Def(BULLET_FLIGHT_INSTANT, 1));  // sound index -1
  ASSERT_EQ(c->Fire(0, 0, 0, 5, 0, 5, nullptr, nullptr), 1);
  EXPECT_EQ(Tick(c), 0);
  EXPECT_TRUE(g_sounds.empty());
}

TEST_F(BulletTest, LightningLastsThirtyTicksAndHitsOnlyANearTarget) {
  PlainEffectDef effect;
  BCBulletDef* d = Def(BULLET_FLIGHT_LIGHTNING, 1);
  d->m_apImpactDefs[0][0] = &effect;
  CountingTarget* t = AddTarget(57, 0);
  BCBullet* b = Pooled(d);
  ASSERT_EQ(b->Fire(0, 0, 0, 57, 0, 0, nullptr, t), 1);
  const int before = g_bcInstMgr.GetObjectCount();
  int ticks = 0, expectedHits = 0;
  // The target steps away (more than 8 in x, then in z) and back.
  for (;;) {
    ++ticks;
    // The reach is 8 on each axis, so 8.5 in x is already out, and so is the 9 in z that follows.
    if (ticks == 10) t->SetPosF(57 + 8.5f, 0, 0);
    if (ticks == 13) t->SetPosF(57, 0, -9);
    // Exactly 8 off on both axes still counts as near. The straight distance is about 11.3, so the
    // axes are compared one by one and the limit itself is included.
    if (ticks == 16) t->SetPosF(57 - 8, 0, 8);
    // Leaving the loop before the count goes up means that the last tick deals no hit. Ticks 1 to
    // 9 and 16 to 29 do, which makes 23.
    if (Tick(b) == 0) break;
    if (ticks < 10 || ticks >= 16) ++expectedHits;
    EXPECT_EQ(t->m_iHits, expectedHits) << ticks;
    ASSERT_LT(ticks, 100);
  }
  EXPECT_EQ(ticks, 30);
  EXPECT_EQ(t->m_iHits, expectedHits);
  EXPECT_EQ(t->m_iLastIndex, 0);
  // Impact effects only on the first tick.
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before + 1);
}

TEST_F(BulletTest, LightningBoltPointsRunFromStartToTarget) {
  BCBullet* b = Pooled(Def(BULLET_FLIGHT_LIGHTNING, 1));
  // The 20 points leave 19 gaps, so this target gives whole steps of 1 in x and 2 in z.
  ASSERT_EQ(b->Fire(0, 0, 0, 19, 0, 38, nullptr, nullptr), 1);
  ASSERT_EQ(Tick(b), 1);
  for (int k = 0; k < BULLET_LIGHTNING_POINTS; ++k) {
    EXPECT_NEAR(b->m_pLightning[k].x, float(k), 1e-4) << k;
    EXPECT_NEAR(b->m_pLightning[k].z, 2.0f * k, 1e-4) << k;
  }
  // A bolt to its own start keeps finite points.
  BCBullet* c = Pooled(Def(BULLET_FLIGHT_LIGHTNING, 1));
  // With start and target equal, all the points fall together, and none may become NaN from a zero
  // length.
  ASSERT_EQ(c->Fire(4, 5, 6, 4, 5, 6, nullptr, nullptr), 1);
  ASSERT_EQ(Tick(c), 1);
  for (int k = 0; k < BULLET_LIGHTNING_POINTS; ++k) EXPECT_FLOAT_EQ(c->m_pLightning[k].x, 4.0f);
}

TEST_F(BulletTest, FlightKindsOutsideTheRangeEndOnTheirFirstTick) {
  for (int kind : {-1, 7, 1000}) {
    BCBullet* b = Pooled(Def(kind, 1));
    // The target is 100 away at speed 1, so a shot that ends on its first tick can only have been
    // stopped by its kind.
    ASSERT_EQ(b->Fire(0, 0, 0, 100, 0, 0, nullptr, nullptr), 1);
    EXPECT_EQ(Tick(b), 0) << kind;
  }
  EXPECT_EQ(g_pBulletListHead, nullptr);
  EXPECT_TRUE(g_bcBulletPool.GetBlock(0).IsWhollyFree());
}

TEST_F(BulletTest, PlainlyMadeProjectileIsDeletedNotOfferedToThePool) {
  BCBulletDef* d = Def(BULLET_FLIGHT_INSTANT, 1);
  BCVoObject* made = d->NewInstance();
  ASSERT_NE(made, nullptr);
  BCBullet* b = made->AsBullet();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->m_pDef, d);
  EXPECT_EQ(b->m_byOrigin, BULLET_ORIGIN_HEAP);
  EXPECT_EQ(IsPooledBullet(b), 0);
  // NewInstance only makes the projectile. Listing and firing are left to the caller, as they are
  // for one from the pool.
  PushBulletList(b);
  ASSERT_EQ(b->Fire(0, 0, 0, 1, 0, 1, nullptr, nullptr), 1);
  EXPECT_EQ(Tick(b), 0);  // deleted (ASan would see a leak or a bad free)
  EXPECT_EQ(g_pBulletListHead, nullptr);
  // Offering a heap projectile to the pool would log this error, so its absence shows that the
  // origin decided how the memory was freed.
  EXPECT_FALSE(ErrorLogged("BCFreeListMgr::FreeInstance Error #1"));
}

TEST_F(BulletTest, RegisteredProjectileLeavesThroughTheRegistry) {
  BCBulletDef* d = Def(BULLET_FLIGHT_INSTANT, 1);
  BCVoObject* made = g_bcInstMgr.CreateFromDef(d);
  ASSERT_NE(made, nullptr);
  BCBullet* b = made->AsBullet();
  // The index is kept because the projectile is gone after the ticks and can no longer be asked
  // for it.
  const int index = b->m_iRegIndex;
  ASSERT_NE(index, 0);
  ASSERT_EQ(b->Fire(0, 0, 0, 1, 0, 1, nullptr, nullptr), 1);
  RunTicks(2);
  EXPECT_EQ(g_bcInstMgr.Get(index), nullptr);
  EXPECT_FALSE(ErrorLogged("BCFreeListMgr::FreeInstance Error #1"));
}

TEST_F(BulletTest, FiveHundredShotsLeaveThePoolAndListAsTheyBegan) {
  const int blocksBefore = g_bcBulletPool.GetUsedBlockCount();
  BCBulletDef* d = Def(BULLET_FLIGHT_STRAIGHT, 4);
  CountingTarget* t = AddTarget(20, 0);
  std::vector<BCBullet*> shots;
  // The pool was set up with 500 as its first figure, and this many shots use up the first block
  // exactly.
  for (int i = 0; i < 500; ++i) {
    BCBullet* b = Pooled(d);
    ASSERT_TRUE(IsPooledBullet(b));
    // The start varies by up to 6 in z, so the longest way is about 20.9. At speed 4 that needs
    // six steps, and the 20 ticks below leave ample room.
    ASSERT_EQ(b->Fire(0, 0, float(i % 7), 20, 0, 0, nullptr, t), 1);
    shots.push_back(b);
  }
  EXPECT_EQ(CountBulletList(), 500);
  EXPECT_TRUE(g_bcBulletPool.GetBlock(0).IsExhausted());
  RunTicks(20);
  EXPECT_EQ(CountBulletList(), 0);
  EXPECT_EQ(g_pBulletListHead, nullptr);
  EXPECT_EQ(g_bcBulletPool.GetUsedBlockCount(), blocksBefore);
  EXPECT_TRUE(g_bcBulletPool.GetBlock(0).IsWhollyFree());
  EXPECT_EQ(ListEntries(), 0);
}

TEST_F(BulletTest, HomingShotRecomputesItsStepsAsTheTargetMoves) {
  PlainEffectDef effect;
  BCBulletDef* d = Def(BULLET_FLIGHT_HOMING, 10);
  d->m_apImpactDefs[0][0] = &effect;
  CountingTarget* t = AddTarget(100, 0);
  BCBullet* b = Pooled(d);
  ASSERT_EQ(b->Fire(0, 0, 0, 100, 0, 0, nullptr, t), 1);
  ASSERT_EQ(Tick(b), 1);
  EXPECT_EQ(b->m_iStepsLeft, 9);  // 10 steps to go, one taken
  EXPECT_FLOAT_EQ(b->m_vPos.x, 10);
  t->SetPosF(10, 0, 40);  // now 40 away, straight across
  // From x = 10 the target is now 40 away, which is 4 steps of 10. One is taken on this tick, so 3
  // are left and z becomes 10. The old count of 9 must not survive the move.
  ASSERT_EQ(Tick(b), 1);
  EXPECT_EQ(b->m_iStepsLeft, 3);
  EXPECT_FLOAT_EQ(b->m_vPos.x, 10);
  EXPECT_FLOAT_EQ(b->m_vPos.z, 10);
  // The aim point follows the target object and no longer holds what Fire was given.
  EXPECT_FLOAT_EQ(b->m_vTarget.z, 40);
  const int before = g_bcInstMgr.GetObjectCount();
  int ticks = 0;
  while (Tick(b) == 1) ASSERT_LT(++ticks, 10);
  EXPECT_EQ(ticks, 3);  // 20, 30, 40 (landing), then the impact tick ends it
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before + 1);
  EXPECT_EQ(g_pBulletListHead, nullptr);
}

TEST_F(BulletTest, HomingShotWithNoSpeedArrivesOnItsFirstTick) {
  CountingTarget* t = AddTarget(100, 0);
  // The number of steps comes from the distance divided by the speed, so a speed of 0 needs its
  // own way out.
  BCBullet* b = Pooled(Def(BULLET_FLIGHT_HOMING, 0));
  ASSERT_EQ(b->Fire(0, 0, 0, 100, 0, 0, nullptr, t), 1);
  EXPECT_EQ(Tick(b), 0);
  EXPECT_FALSE(std::isnan(b->m_vDir.x) || std::isnan(b->m_vStep.x));
}

TEST_F(BulletTest, ArcHitCountAndHeightBySpecialDefinitions) {
  const float scale = g_fUnitDrawScale;
  // The ids next to the special ones are listed as well, to pin both ends of each range: 67427
  // keeps one hit, and 61545 and 61549 keep the height of 64.
  const struct {
    int id, hits;
    float height;
  } cases[] = {{67428, 5, 64},  {67429, 10, 64}, {67427, 1, 64},  {61545, 1, 64},
               {61546, 1, 192}, {61547, 1, 192}, {61548, 1, 192}, {61549, 1, 64}};
  for (const auto& c : cases) {
    BCBullet* b = Pooled(Def(BULLET_FLIGHT_ARC, 10, c.id));
    ASSERT_EQ(b->Fire(0, 0, 0, 100, 0, 0, nullptr, nullptr), 1);
    float peak = -1;
    int ticks = 0;
    for (; Tick(b) == 1; ++ticks) {
      ASSERT_LT(ticks, 20);
      // The hit count depends on the definition and is set by the first tick, replacing the 1 that
      // Init gives.
      if (ticks == 0) {
        EXPECT_EQ(b->m_iHitCount, c.hits) << c.id;
      }
      if (ticks == 5) peak = b->m_vPos.y;  // t = 0.5: half the control height
    }
    EXPECT_EQ(ticks, 10) << c.id;  // ten steps, then the impact ends it
    // A curve with one raised control point reaches half its height in the middle, so 64 gives 32
    // and 192 gives 96, each times the unit draw scale.
    EXPECT_NEAR(peak, 0.5f * c.height * scale, 1e-3) << c.id;
  }
}

TEST_F(BulletTest, BeamLastsThirtyTicksAndNeedsAFlightEffect) {
  PlainEffectDef effect;
  BCBulletDef* d = Def(BULLET_FLIGHT_BEAM, 1);
  BCBullet* none = Pooled(d);
  ASSERT_EQ(none->Fire(0, 0, 0, 100, 0, 0, nullptr, nullptr), 1);
  // Without a flight effect there is nothing to show, so the beam ends at once instead of lasting
  // its 30 ticks.
  EXPECT_EQ(Tick(none), 0);
  BCBulletDef* e = Def(BULLET_FLIGHT_BEAM, 1);
  // The effect is put in band 1 alone. The beam lives only if it looks in the band of its own
  // level, which is set to 8 below.
  e->m_apFlightDefs[1] = &effect;
  BCBullet* b = Pooled(e);
  b->m_iLevel = 8;  // band 1
  BCVoUnit* shooter = AddUnit(1, 0, 0);
  ASSERT_EQ(b->Fire(0, 0, 0, 100, 0, 0, shooter, nullptr), 1);
  // The count starts at 1 because the loop counts only the ticks that return 1, and the final
  // tick, which returns 0, belongs to the 30 as well.
  int ticks = 1;
  while (Tick(b) == 1) ASSERT_LT(++ticks, 100);
  EXPECT_EQ(ticks, 30);
}

}  // namespace

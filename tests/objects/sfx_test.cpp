/*
 * Runs effects tick by tick in a world without real drawing and checks their parts, their follow
 * modes and their removal. A test adds records, calls WriteAndOpen, creates effects with NewSfx
 * and then either calls Advance or Tick itself or lets RunTicks work through the shared update
 * list. Attaching to an owner, setting a trail or starting a burst puts the effect on that list,
 * while a plain effect needs RegisterUpdate. An effect that ends is first marked VO_STATE_GONE and
 * leaves the registry a tick later, so it can still be read in between.
 */
#include "objects/sfx.h"

#include <gtest/gtest.h>

#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "engine/cache/tex_mgr.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sfx_bsi.h"
#include "objects/sfx_fixture.h"
#include "objects/unit_model.h"

namespace {
constexpr int kId = 80001;

struct PartRow {
  int state;
  int frame;
  int alpha;
  int fading;
};

// Copies the four values of one part, so that a test can look at them together after an advance.
PartRow Row(const BCSfx* s, int part) {
  return PartRow{s->m_abyStates[part], s->m_aiFrames[part], s->m_aiAlpha[part], s->m_abFading[part]};
}
}  // namespace

TEST_F(SfxWorldTest, StartTickZeroRunsAtOnceAndFiveStartsOnTheFifthAdvance) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(100, 0, 1);
  spec.parts[1] = Part(100, 5, 1);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->m_abyStates[0], SFX_PART_RUNNING);
  EXPECT_EQ(s->m_abyStates[1], SFX_PART_WAITING);
  // Entry tick - 1 is the state after that advance: four times waiting, then running from the
  // fifth on.
  const int part1State[6] = {SFX_PART_WAITING, SFX_PART_WAITING, SFX_PART_WAITING,
                             SFX_PART_WAITING, SFX_PART_RUNNING, SFX_PART_RUNNING};
  for (int tick = 1; tick <= 6; ++tick) {
    SCOPED_TRACE(tick);
    s->Advance();
    EXPECT_EQ(s->m_iCounter, tick);
    EXPECT_EQ(s->m_aiFrames[0], tick);
    EXPECT_EQ(s->m_abyStates[1], part1State[tick - 1]);
  }
  // The late part starts at frame 0 and moves from the next advance on.
  EXPECT_EQ(s->m_aiFrames[1], 1);
}

TEST_F(SfxWorldTest, FadeEachCycleFadesOverThirteenTicksThenLoopingRestartsAndOtherwiseEnds) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(4, 0, 1, SFX_FADE_EACH_CYCLE);
  // Same file and fade as part 0 but without looping, so the two differ in nothing but what
  // follows the fade.
  spec.parts[1] = Part(4, 0, 0, SFX_FADE_EACH_CYCLE);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  ASSERT_NE(s, nullptr);
  // Frames 1, 2, 3, then the cycle ends: the part fades on its last frame.
  for (int tick = 1; tick <= 3; ++tick) s->Advance();
  EXPECT_EQ(s->m_aiFrames[0], 3);
  // The next frame would be 4, which a file of four frames does not have. The part holds frame 3
  // and begins to fade, with alpha still full on this advance.
  s->Advance();
  for (int part = 0; part < 2; ++part) {
    PartRow r = Row(s, part);
    EXPECT_EQ(r.fading, 1);
    EXPECT_EQ(r.alpha, 255);
    EXPECT_EQ(r.frame, 3);
  }
  for (int fadeTick = 1; fadeTick <= 12; ++fadeTick) {
    SCOPED_TRACE(fadeTick);
    s->Advance();
    // Each advance takes 20 off, from 235 after the first to 15 after the twelfth, so the part is
    // still just visible here.
    EXPECT_EQ(s->m_aiAlpha[0], 255 - 20 * fadeTick);
    EXPECT_EQ(s->m_abyStates[1], SFX_PART_RUNNING);
    int alpha = -1;
    EXPECT_EQ(s->PartFlags(0, 1, &alpha), SFX_DRAW_FADED);
    EXPECT_EQ(alpha, 255 - 20 * fadeTick);
  }
  s->Advance();  // the thirteenth: 255 - 260 <= 0
  PartRow looping = Row(s, 0);
  EXPECT_EQ(looping.state, SFX_PART_RUNNING);
  EXPECT_EQ(looping.fading, 0);
  EXPECT_EQ(looping.alpha, 255);
  EXPECT_EQ(looping.frame, 0);
  // Without looping, the same advance that brings the other part back to frame 0 turns this one
  // off.
  EXPECT_EQ(s->m_abyStates[1], SFX_PART_OFF);
  s->Advance();
  EXPECT_EQ(s->m_aiFrames[0], 1);
}

TEST_F(SfxWorldTest, FadeStartFadesLinearlyFromItsFrameToTheLast) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(10, 0, 1, 6);
  spec.parts[0].additive = 1;
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  ASSERT_NE(s, nullptr);
  struct Case {
    int frame;
    uint32_t flags;
    int alpha;  // -1: untouched
  };
  // The fade runs over frames 6 to 9 of 10 in five steps, so alpha is 255 * (10 - frame) / 5:
  // frame 6 gives 255 * 4 / 5 = 204 and frame 9 gives 51. The last frame is therefore not fully
  // transparent. Before frame 6 the alpha argument is left alone, and from there on the faded flag
  // takes the place of the additive one.
  const Case cases[] = {{0, SFX_DRAW_ADDITIVE, -1}, {5, SFX_DRAW_ADDITIVE, -1}, {6, SFX_DRAW_FADED, 204},
                        {7, SFX_DRAW_FADED, 153},   {8, SFX_DRAW_FADED, 102},   {9, SFX_DRAW_FADED, 51}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    s->m_aiFrames[0] = c.frame;
    int alpha = -1;
    EXPECT_EQ(s->PartFlags(0, 1, &alpha), c.flags);
    EXPECT_EQ(alpha, c.alpha);
    // Without the additive byte counted, and with the plain-draw byte off.
    EXPECT_EQ(s->PartFlags(0, 0, &alpha) & ~SFX_DRAW_NO_ZWRITE, c.frame >= 6 ? SFX_DRAW_FADED : SFX_DRAW_PLAIN);
    // Turning plain drawing off adds the no-depth-write flag in the faded and the unfaded case
    // alike. It is turned on again so that the next frame starts from the same state.
    s->m_bPlainDraw = 0;
    EXPECT_TRUE(s->PartFlags(0, 1, &alpha) & SFX_DRAW_NO_ZWRITE);
    s->m_bPlainDraw = 1;
  }
  // A looping part with a fade start keeps cycling; a non-looping one ends.
  for (int i = 0; i < 10; ++i) s->Advance();
  EXPECT_EQ(s->m_abyStates[0], SFX_PART_RUNNING);
}

TEST_F(SfxWorldTest, ImpactTicksToItsEndAndLeavesTheRegistry) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(3);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  ASSERT_NE(s, nullptr);
  // Kept apart because the removal below takes the object out of the registry, after which s must
  // not be used to ask for it.
  const int index = s->m_iRegIndex;
  EXPECT_EQ(s->RegisterUpdate(), 1);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 1);
  RunTicks(2);  // frames 1, 2
  ASSERT_EQ(g_bcInstMgr.Get(index), s);
  EXPECT_EQ(s->m_byState, VO_STATE_ACTIVE);
  RunTicks(1);  // the cycle ends: the part goes off and the effect leaves
  ASSERT_EQ(g_bcInstMgr.Get(index), s);
  EXPECT_EQ(s->m_byState, VO_STATE_GONE);
  // Leaving only queued the removal. It is carried out on this following tick, and the slot is
  // then empty.
  RunTicks(1);
  EXPECT_EQ(g_bcInstMgr.Get(index), nullptr);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
}

TEST_F(SfxWorldTest, TenThousandImpactsLeaveTheObjectCountWhereItBegan) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(2);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  const int before = g_bcInstMgr.GetObjectCount();
  // More than the table holds in all, in waves as a long fight makes them.
  for (int wave = 0; wave < 2; ++wave) {
    // An effect of two frames ends on its second tick and is removed on the third, so the four
    // ticks after a wave clear it completely. If slots were not given back, the second wave would
    // run the registry full.
    for (int i = 0; i < 10000; ++i) {
      BCSfx* s = NewSfx(kId);
      ASSERT_NE(s, nullptr);
      // Index 0 means that the registry had no place for the object.
      ASSERT_NE(s->m_iRegIndex, 0) << "registry full at " << i << " in wave " << wave;
      s->RegisterUpdate();
    }
    RunTicks(4);
    EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before);
  }
}

TEST_F(SfxWorldTest, AnEffectWhoseStateIsClearedQueuesItsRemovalOnce) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(50, 0, 1);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  ASSERT_NE(s, nullptr);
  s->RegisterUpdate();
  RunTicks(2);
  // The effect has to notice the changed state on its own tick and queue its removal, as nothing
  // else does it here.
  s->m_byState = VO_STATE_GONE;  // cleared by someone else, not LeaveWorld
  RunTicks(2);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
  // LeaveWorld twice queues one removal: the second finds it unregistered.
  BCSfx* t = NewSfx(kId);
  ASSERT_NE(t, nullptr);
  t->LeaveWorld();
  // Returns 0 because the first LeaveWorld already queued this object. A second entry would reach
  // an object that the first had removed.
  EXPECT_EQ(QueueRegistryRemoval(t), 0);
  t->LeaveWorld();
  RunTicks(2);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
}

TEST_F(SfxWorldTest, EffectWithoutPartFilesIsDoneAtOnce) {
  SfxRecordSpec spec;  // every part "NULL"
  // No file of this name is written, so the part has a name but nothing to show. It must count as
  // done, just like an unnamed part, or the effect would wait forever.
  spec.parts[3].file = "missing";
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->AllPartsDone(), 1);
  // Called directly, so the state changes within this call, with no update list involved.
  EXPECT_EQ(s->Tick(nullptr), 0);
  EXPECT_EQ(s->m_byState, VO_STATE_GONE);
}

TEST_F(SfxWorldTest, KeepAfterEndStaysAndFollowBodyPointLeavesTheAdvanceToTheOwner) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(2);
  AddSfx(kId, spec);
  SfxRecordSpec owned = spec;
  owned.followBodyPoint = 1;
  AddSfx(kId + 1, owned);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* kept = NewSfx(kId);
  kept->m_bKeepAfterEnd = 1;
  EXPECT_EQ(kept->Tick(nullptr), 1);
  // The second advance passes the last of two frames. Tick reports the end with 0, but the flag
  // keeps the effect active for whoever holds it.
  EXPECT_EQ(kept->Tick(nullptr), 0);
  EXPECT_EQ(kept->m_byState, VO_STATE_ACTIVE);
  BCSfx* byOwner = NewSfx(kId + 1);
  EXPECT_EQ(byOwner->Tick(nullptr), 1);
  // Tick reports that the effect lives on but leaves the counter at 0, since the owner sets the
  // frame through SetFrame.
  EXPECT_EQ(byOwner->m_iCounter, 0);
  byOwner->SetFrame(7);
  EXPECT_EQ(byOwner->m_iCounter, 7);
  EXPECT_EQ(byOwner->m_aiFrames[0], 0);  // (7 + 1) mod 2
}

TEST_F(SfxWorldTest, SetFrameCatchUpStartsLatePartsAtTheirOwnFrame) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(100, 0, 1);
  spec.parts[1] = Part(100, 5, 1);
  spec.parts[2] = Part(7, 3, 1);
  spec.parts[3] = Part(100, 20, 1);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* plain = NewSfx(kId);
  plain->SetFrame(9);
  // The frame is the given tick plus one, here 9 + 1, taken modulo the 100 frames.
  EXPECT_EQ(plain->m_aiFrames[0], 10);
  EXPECT_EQ(plain->m_abyStates[1], SFX_PART_WAITING);  // start tick 5 is not 9
  BCSfx* s = NewSfx(kId);
  // Unlike SetFrame, this also starts parts whose start tick has already passed and gives them the
  // frame they would have reached. Part 1 gets 9 - 5 + 1 = 5, while part 3 starts at tick 20 and
  // goes on waiting.
  s->SetFrameCatchUp(9);
  EXPECT_EQ(s->m_aiFrames[0], 10);
  EXPECT_EQ(s->m_abyStates[1], SFX_PART_RUNNING);
  EXPECT_EQ(s->m_aiFrames[1], 5);
  EXPECT_EQ(s->m_aiFrames[2], 0);  // (9 - 3 + 1) mod 7
  EXPECT_EQ(s->m_abyStates[3], SFX_PART_WAITING);
  s->AdvanceLooping();
  EXPECT_EQ(s->m_aiFrames[2], 1);
}

TEST_F(SfxWorldTest, StatusEffectEndsOnTheFirstTickAfterTheOwnerLosesItsBits) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(100, 0, 1);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoUnit* owner = new BCVoUnit;
  owner->SetPosF(100, 5, 200);
  // The owner is registered before the effect attaches to it, and it stays in the registry when
  // the test ends.
  ASSERT_NE(g_bcInstMgr.Add(owner), 0);
  // Two bits are set, 0x10 and 0x4, and the effect watches 0x4 alone.
  owner->m_dwStatus1 = 0x14;
  owner->m_bHiddenInZone30 = 1;  // the second hide flag counts for another player's unit
  BCSfx* s = NewSfx(kId);
  ASSERT_EQ(s->AttachToStatusA(owner, 0x4), 1);
  RunTicks(3);
  EXPECT_EQ(s->m_byState, VO_STATE_ACTIVE);
  EXPECT_EQ(s->m_iCounter, 3);
  EXPECT_EQ(s->m_bOwnerHidden, 1);
  EXPECT_FLOAT_EQ(s->m_vPos.x, 100);
  EXPECT_FLOAT_EQ(s->m_vPos.z, 200);
  // The owner is now the player's own unit, for which this flag does not hide the effect.
  g_bcMyUnit.SetUnit(owner);
  RunTicks(1);
  EXPECT_EQ(s->m_bOwnerHidden, 0);
  // Another bit is still set, so a check for any status at all would wrongly keep the effect.
  owner->m_dwStatus1 = 0x10;  // bit 0x4 lost
  RunTicks(1);
  EXPECT_EQ(s->m_byState, VO_STATE_GONE);
  // Still 4: the owner is checked before the parts advance, so the tick that ends the effect does
  // not count.
  EXPECT_EQ(s->m_iCounter, 4);
  RunTicks(1);
  // The owner is still registered here, so this count is expected to leave units out.
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
}

TEST_F(SfxWorldTest, StatusCFollowsOnTheGroundAndStatusBReadsTheSecondWord) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(100, 0, 1);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoUnit* owner = new BCVoUnit;
  owner->SetPosF(10, 0, 20);
  ASSERT_NE(g_bcInstMgr.Add(owner), 0);
  // B effects read m_dwStatus2 and C effects m_dwStatus4. The bits differ, so an effect reading
  // the wrong word would end on the first tick.
  owner->m_dwStatus2 = 0x1;
  owner->m_dwStatus4 = 0x2;
  BCSfx* b = NewSfx(kId);
  BCSfx* c = NewSfx(kId);
  BCSfx* wrong = NewSfx(kId);
  b->AttachToStatusB(owner, 0x1);
  c->AttachToStatusC(owner, 0x2);
  wrong->AttachToStatusB(owner, 0x2);  // word B lacks 0x2
  RunTicks(1);
  EXPECT_EQ(b->m_byState, VO_STATE_ACTIVE);
  EXPECT_EQ(c->m_byState, VO_STATE_ACTIVE);
  EXPECT_EQ(wrong->m_byState, VO_STATE_GONE);
  // Mode 4 without the ground byte stands at the head point.
  EXPECT_EQ(c->m_iFollowMode, SFX_FOLLOW_GROUND);
  // The owner stands at height 0, so 16 comes from the head point and not from its position.
  EXPECT_FLOAT_EQ(c->m_vPos.y, 32.0f * 0.5f);
  // Both status words keep their bits, so it is the owner's leaving that ends the effects on the
  // next tick.
  owner->LeaveWorld();
  RunTicks(1);
  EXPECT_EQ(b->m_byState, VO_STATE_GONE);
  EXPECT_EQ(c->m_byState, VO_STATE_GONE);
}

TEST_F(SfxWorldTest, AfterimageLastsNineTicks) {
  SfxRecordSpec spec;
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  const Vec3 a[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const Vec3 b[3] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
  // A trail without points is refused.
  EXPECT_EQ(s->SetTrail(a, b, 0, nullptr), 0);
  ASSERT_EQ(s->SetTrail(a, b, 3, nullptr), 1);
  EXPECT_EQ(s->m_iTrailAlpha, 255);
  for (int tick = 1; tick <= 8; ++tick) {
    RunTicks(1);
    EXPECT_EQ(s->m_byState, VO_STATE_ACTIVE) << tick;
    // Alpha falls by 30 a tick, to 15 after the eighth. The ninth would make it 255 - 270 = -15,
    // and the effect leaves instead.
    EXPECT_EQ(s->m_iTrailAlpha, 255 - 30 * tick);
    EXPECT_EQ(s->m_bTrail, 1);
  }
  RunTicks(1);
  EXPECT_EQ(s->m_byState, VO_STATE_GONE);
  RunTicks(1);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
}

TEST_F(SfxWorldTest, TrailPointCountIsBoundedByTheSharedBuffer) {
  SfxRecordSpec spec;
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  std::vector<Vec3> a(500), b(500);
  ASSERT_EQ(s->SetTrail(a.data(), b.data(), 500, nullptr), 1);
  // The count is cut to the limit, not refused, so the call above still returns 1.
  EXPECT_EQ(s->m_iTrailCount, SFX_TRAIL_MAX_POINTS);
  // Each gap between neighbouring points is drawn as two triangles, six vertices, and n points
  // have n - 1 gaps. Raising the point limit therefore needs a larger vertex count, or the trail
  // would run past the shared buffer.
  EXPECT_EQ(6 * (SFX_TRAIL_MAX_POINTS - 1), TRAIL_VERTEX_COUNT);
  EXPECT_EQ(TRAIL_VERTEX_BUFFER_BYTES, 14400u);
}

TEST_F(SfxWorldTest, ParticleBurstEmitsItsBurstsAndEndsWhenItsParticlesAreGone) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(4);
  spec.parts[0].life = 6;
  spec.parts[0].emission = 5;  // the emitter's burst makes count - 1
  spec.parts[0].bursts = 2;
  spec.parts[0].spawn[0] = 30;
  spec.parts[0].startSize = 4;
  spec.parts[0].endSize = 1;
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  s->SetPosNow(50, 10, 60);
  ASSERT_EQ(s->StartParticleBurst(), 1);
  RunTicks(1);
  ASSERT_NE(s->m_pParticles, nullptr);
  // An emission of 5 gives 4 particles per burst, so three ticks of bursts make the 12 below.
  EXPECT_EQ(s->m_pParticles->m_iLiveCount, 4);
  EXPECT_FLOAT_EQ(s->m_pParticles->m_vPos.x, 50);
  RunTicks(2);  // two more bursts
  EXPECT_EQ(s->m_pParticles->m_iLiveCount, 12);
  // Steps for the particle life, then one more while particles live, then
  // the last particles die and the effect leaves.
  int ticks = 3;
  // The limit of 50 turns an effect that does not end into a failed test instead of an endless
  // loop.
  while (s->m_byState != VO_STATE_GONE && ticks < 50) {
    EXPECT_GT(s->m_pParticles->m_iLiveCount, 0) << ticks;
    RunTicks(1);
    ++ticks;
  }
  EXPECT_EQ(s->m_byState, VO_STATE_GONE);
  // The burst of tick 3 and a life of 6 agree with an end on tick 9.
  EXPECT_EQ(ticks, 9);
  // The particles can still be read because the removal from the registry waits for another tick.
  EXPECT_EQ(s->m_pParticles->m_iLiveCount, 0);
}

TEST_F(SfxWorldTest, ImmediateLoadIsSetWhileAdvancingAndRestored) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(4);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  // The effect wants immediate loading while the global flag is off. Advance and Draw may switch
  // it on for their own work but must leave it at 0.
  s->m_bLoadNow = 1;
  g_bLoadAssetsNow = 0;
  s->Advance();
  s->Draw(0, 0, 0);
  EXPECT_EQ(g_bLoadAssetsNow, 0);
  // The opposite case: an effect without the wish must not switch off what someone else has set.
  g_bLoadAssetsNow = 1;
  s->m_bLoadNow = 0;
  s->Advance();
  EXPECT_EQ(g_bLoadAssetsNow, 1);
  // The flag is global, so it is put back for the tests that follow.
  g_bLoadAssetsNow = 0;
}

TEST_F(SfxWorldTest, HiddenEffectsDrawNothingAndParticleEffectsQueueNothing) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(4);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  s->m_bOwnerHidden = 1;
  EXPECT_EQ(s->Draw(0, 0, 0), 0);
  EXPECT_EQ(s->DrawAt(Mat4{}), 0);
  // A null batch can be passed because neither a hidden effect nor, further down, one with a trail
  // queues a part into it.
  EXPECT_EQ(s->QueueDraw(nullptr), 0);
  s->m_bOwnerHidden = 0;
  const Vec3 p[2] = {};
  s->SetTrail(p, p, 2, nullptr);
  // Returns 1 although no copy is made: the effect is visible, but its trail does not go through
  // the batch.
  EXPECT_EQ(s->QueueDraw(nullptr), 1);
  EXPECT_EQ(s->m_apCopies[0], nullptr);
}

TEST_F(SfxWorldTest, ZoneRestrictedEffectShowsOnlyOnThePlayersUnit) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(4);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoUnit* owner = new BCVoUnit;
  ASSERT_NE(g_bcInstMgr.Add(owner), 0);
  BCVoUnit* other = new BCVoUnit;
  ASSERT_NE(g_bcInstMgr.Add(other), 0);
  BCSfx* s = NewSfx(kId);
  s->m_hOwner.Set(owner);
  s->m_bZoneRestricted = 1;
  // The zone is a global too, so it is kept and put back at the end.
  const int savedZone = g_iCurrentZone;
  g_bcMyUnit.SetUnit(other);
  // In these two zones a restricted effect is drawn for the player's own unit alone, and here the
  // player is another unit. In zone 1, below, the restriction has no effect.
  for (int zone : {26, 30}) {
    g_iCurrentZone = zone;
    EXPECT_EQ(s->Draw(0, 0, 0), 0) << zone;
  }
  g_iCurrentZone = 1;
  EXPECT_EQ(s->Draw(0, 0, 0), 1);
  g_iCurrentZone = 26;
  g_bcMyUnit.SetUnit(owner);
  EXPECT_EQ(s->Draw(0, 0, 0), 1);
  g_iCurrentZone = savedZone;
}

TEST_F(SfxWorldTest, NewInstanceAndGetPartComeFromTheDefinition) {
  SfxRecordSpec spec;
  spec.parts[2] = Part(6);
  spec.parts[4].file = "absent";
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfxDef* def = SfxDef(kId);
  ASSERT_NE(def, nullptr);
  // Null has three causes here: a part without a file name, a named file that is not there (part
  // 4), and an index outside 0 to 9.
  EXPECT_EQ(def->GetPart(0), nullptr);
  ASSERT_NE(def->GetPart(2), nullptr);
  EXPECT_EQ(def->GetPart(2)->m_wFrameCount, 6);
  EXPECT_EQ(def->GetPart(4), nullptr);
  EXPECT_EQ(def->GetPart(-1), nullptr);
  EXPECT_EQ(def->GetPart(10), nullptr);
  BCVoObject* object = def->NewInstance();
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(object->AsSfx(), object);
  EXPECT_EQ(object->m_iDefId, kId);
  // The instance came from the definition and was not registered, so the test has to delete it.
  delete object;
}

TEST_F(SfxWorldTest, WeaponEffectSwitchesBetweenIdleAndActiveAndEndsWithItsOwner) {
  SfxRecordSpec idle, active;
  idle.parts[0] = Part(3, 0, 0);
  active.parts[0] = Part(5, 0, 0);
  AddSfx(kId, idle);
  AddSfx(kId + 1, active);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoUnit* owner = new BCVoUnit;
  ASSERT_NE(g_bcInstMgr.Add(owner), 0);
  BCUnitModel model;
  owner->m_pModel = &model;
  owner->m_cmd.m_iCmdCode = SFX_CMD_IDLE;
  // Begins with the active definition while the owner is idle, so the first tick already has to
  // switch.
  BCSfx* s = NewSfx(kId + 1);
  ASSERT_EQ(s->FollowWeapon(SfxDef(kId), SfxDef(kId + 1), owner, 0), 1);
  RunTicks(1);
  EXPECT_EQ(s->m_pDef, SfxDef(kId));
  EXPECT_EQ(s->m_iDefId, kId);
  // The weapon effect loops whatever its parts say.
  RunTicks(5);
  EXPECT_EQ(s->m_byState, VO_STATE_ACTIVE);
  EXPECT_EQ(s->m_abyStates[0], SFX_PART_RUNNING);
  owner->m_cmd.m_iCmdCode = 9002;
  RunTicks(1);
  EXPECT_EQ(s->m_pDef, SfxDef(kId + 1));
  // The switch puts the part back to frame 0 before the advance. Without that it would carry on
  // from the old definition's frame, which the new file need not have.
  EXPECT_EQ(s->m_aiFrames[0], 1) << "started over, then one looping advance";
  owner->m_cmd.m_iCmdCode = SFX_CMD_ENDS_WEAPON;
  RunTicks(1);
  EXPECT_EQ(s->m_byState, VO_STATE_GONE);
  // The model lives on the stack while the registry keeps the owner until TearDown, so the pointer
  // is cleared before the model goes.
  owner->m_pModel = nullptr;
}

TEST_F(SfxWorldTest, EquipmentCheckWaitsForAWornItemOfTheOwnersKind) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(3);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoUnit* owner = new BCVoUnit;  // a kind without a weapon slot of its own
  ASSERT_NE(g_bcInstMgr.Add(owner), 0);
  BCUnitModel model;
  owner->m_pModel = &model;
  BCSfx* s = NewSfx(kId);
  // Set before FollowWeapon, so that the first tick already finds the check pending.
  s->m_bEquipCheck = 1;
  ASSERT_EQ(s->FollowWeapon(SfxDef(kId), SfxDef(kId), owner, 0), 1);
  RunTicks(3);
  EXPECT_EQ(s->m_byState, VO_STATE_ACTIVE);
  EXPECT_EQ(s->m_iCounter, 0) << "nothing else happens while the check waits";
  EXPECT_EQ(s->m_bEquipCheck, 1);
  // Ends the effect even while the check is pending, and also drops the pointer to the model on
  // the stack.
  owner->m_pModel = nullptr;
  RunTicks(1);
  EXPECT_EQ(s->m_byState, VO_STATE_GONE) << "an owner without a model ends it";
}

TEST_F(SfxWorldTest, OwnedAndHandEffectsEndWithTheirOwnerOrTheirParts) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(3);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoUnit* owner = new BCVoUnit;
  ASSERT_NE(g_bcInstMgr.Add(owner), 0);
  BCSfx* owned = NewSfx(kId);
  BCSfx* hand = NewSfx(kId);
  // The owned effect depends on its owner alone, while the hand effect also ends with its parts.
  // Both use the same three-frame part that does not loop, which makes the third tick tell them
  // apart.
  owned->SetOwner(owner);
  hand->FollowHandPoints(owner, 1);
  RunTicks(2);
  EXPECT_EQ(owned->m_iCounter, 2);
  EXPECT_EQ(hand->m_byState, VO_STATE_ACTIVE);
  RunTicks(1);  // the hand effect's only part ends
  EXPECT_EQ(hand->m_byState, VO_STATE_GONE);
  EXPECT_EQ(owned->m_byState, VO_STATE_ACTIVE);
  // The state is changed directly, without LeaveWorld, and that is enough for the effect to end on
  // its next tick.
  owner->m_byState = VO_STATE_GONE;
  RunTicks(1);
  EXPECT_EQ(owned->m_byState, VO_STATE_GONE);
  RunTicks(1);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), 0);
}

TEST_F(SfxWorldTest, APartFileWithoutFramesIsSkippedNeverDividedBy) {
  SfxRecordSpec spec;
  spec.parts[0] = Part(4, 0, 1, 2);
  spec.parts[1] = Part(3, 0, 1, SFX_FADE_EACH_CYCLE);
  AddSfx(kId, spec);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCSfx* s = NewSfx(kId);
  BCSfxBSI* empty = s->GetPartFile(0);
  ASSERT_NE(empty, nullptr);
  empty->m_wFrameCount = 0;  // as a file of no frames would stand in the cache
  // A marker that any step computing a new frame would change. It also lies past the fade start of
  // 2, so PartFlags would go into the fade if the frame count were not checked first.
  s->m_aiFrames[0] = 3;
  // Each way of moving a part is tried in turn, since a remainder by a frame count of 0 would stop
  // the program.
  for (int i = 0; i < 4; ++i) s->Advance();
  s->AdvanceLooping();
  s->SetFrame(9);
  s->SetFrameCatchUp(11);
  EXPECT_EQ(s->m_aiFrames[0], 3);
  EXPECT_EQ(s->GetPartFrameCount(0), 0);
  int alpha = -1;
  EXPECT_EQ(s->PartFlags(0, 0, &alpha), SFX_DRAW_PLAIN);
  EXPECT_EQ(alpha, -1);
  EXPECT_EQ(s->Draw(0, 0, 0), 1);
  // The empty part is skipped by itself: (11 + 1) mod 3 puts the other one on frame 0.
  EXPECT_EQ(s->m_aiFrames[1], (11 + 1) % 3) << "the other part goes on";
}

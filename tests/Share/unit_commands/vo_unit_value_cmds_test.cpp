// The command steps the value rules plug into the command table, and the
// appearance model's sources.
#include <gtest/gtest.h>

#include <cstring>

#include "Share/unit_fixture.h"
#include "core/state/next_action.h"
#include "objects/ani_key_def.h"
#include "objects/unit_model_slot.h"
#include "support/object_def_writer.h"

namespace {
// Tests unit commands without a mesh, on one unit with an animation key record and one without.
// The value steps are installed after the definitions are open and before a test sends a command,
// since the commands tested here run through them.
class UnitValueCmdsTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    // An empty record is enough: the model test compares which definition the sources point to,
    // not its contents.
    AddAniKey(20001, AniKeyRecordSpec{});
    UnitRecordSpec withKeys;
    withKeys.kind = 1;
    withKeys.aniKeyId = 20001;
    AddUnit(16001, withKeys);
    UnitRecordSpec player;
    AddUnit(10000, player);
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(InstallUnitValueCmdSteps(), 1);
  }
  void TearDown() override {
    // The zone change test leaves a request pending in global state.
    SetNextAction(0);
    UnitWorldTest::TearDown();
  }
};
}  // namespace

TEST_F(UnitValueCmdsTest, ReleaseCommandsStartStopped) {
  for (uint32_t code : {9014u, 9015u, 9016u}) {
    BCVoUnit* u = MakeUnit(10000);
    // Attack flag and velocity are set first, so the zeros below show that the command cleared
    // them.
    u->m_bAttacking = 1;
    u->SetVelocity(3.0f, 4.0f);
    // Of the three values passed, the first is kept as 5 and the other two are stored as 0.
    u->SetCmd(Cmd(code, 5, 6, 7));
    ASSERT_EQ(u->GetCmdCode(), int(code));
    EXPECT_EQ(u->m_bAttacking, 0) << code;
    EXPECT_EQ(u->m_fVelX, 0.0f);
    EXPECT_EQ(uint32_t(u->m_cmd.m_iParam1), 5u);
    EXPECT_EQ(uint32_t(u->m_cmd.m_iParam2), 0u);
    EXPECT_EQ(uint32_t(u->m_cmd.m_iParam3), 0u);
  }
}

TEST_F(UnitValueCmdsTest, ZoneChangeStepOnlyForThePlayersUnit) {
  BCVoUnit* other = MakeUnit(10000);
  other->SetCmd(Cmd(11008, 42));
  ASSERT_EQ(other->GetCmdCode(), 11008);
  other->Tick(nullptr);
  EXPECT_EQ(GetNextAction(), 0);
  BCVoUnit* mine = MakeUnit(10000);
  // Set after the other unit's tick, so the same command runs once on each side of the rule.
  g_bcMyUnit.Set(mine);
  mine->SetCmd(Cmd(11008, 42));
  mine->Tick(nullptr);
  EXPECT_EQ(GetNextAction(), int(NEXT_ACTION_CHANGE_ZONE));
  EXPECT_EQ(g_iNextZone, 42);
  EXPECT_EQ(mine->GetCmdCode(), 11008) << "the command is not ended here";
}

TEST_F(UnitValueCmdsTest, ModelSourcesFromTheAnimationKeys) {
  BCVoUnit* u = MakeUnit(16001);
  ASSERT_NE(u->GetAniKeyDef(), nullptr);
  EXPECT_EQ(u->AttachModelSources(), 1);
  EXPECT_EQ(u->m_model.m_b3bSource.pDef, u->GetAniKeyDef());
  EXPECT_EQ(u->m_model.m_b3rSource.pDef, u->GetAniKeyDef());
  EXPECT_EQ(u->m_model.m_b3rSource.iWord, 0);
  BCVoUnit* bare = MakeUnit(10000);
  // A unit without animation keys still reports 1; its source is just left null.
  EXPECT_EQ(bare->AttachModelSources(), 1);
  EXPECT_EQ(bare->m_model.m_b3bSource.pDef, nullptr);
}

TEST_F(UnitValueCmdsTest, PendingRecordsAreTakenOnce) {
  BCVoUnit* u = MakeUnit(10000);
  u->SetPendingRecordA(7, 0x01020304, -2);
  uint8_t a[9];
  u->TakePendingRecordA(a);
  // Nine bytes: the 7, then two 4-byte numbers with the low byte first, so 0x01020304 becomes 4,
  // 3, 2, 1 and -2 becomes FE FF FF FF.
  const uint8_t wantA[9] = {7, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(a, wantA, 9), 0);
  u->TakePendingRecordA(a);
  const uint8_t zeros[9] = {};
  EXPECT_EQ(std::memcmp(a, zeros, 9), 0) << "taken and cleared";
  // Every byte gets its own value, so the 17 at index 16 proves that the copy reaches the last
  // byte.
  for (int i = 0; i < 17; ++i) u->m_abyPendingB[i] = uint8_t(i + 1);
  uint8_t b[17];
  u->TakePendingRecordB(b);
  EXPECT_EQ(b[16], 17);
  EXPECT_EQ(u->m_abyPendingB[16], 0);
  u->m_aiPendingValue64[2] = 5;
  // A first value of 3 leaves entry 2 alone; the -1 further down is stored and also clears it.
  u->SetPendingValue64(3, 4);
  EXPECT_EQ(u->m_aiPendingValue64[2], 5);
  u->SetPendingValue64(-1, 4);
  EXPECT_EQ(u->m_aiPendingValue64[0], -1);
  EXPECT_EQ(u->m_aiPendingValue64[2], 0);
}

TEST_F(UnitValueCmdsTest, AReusedUnitStartsWithoutPendingRecords) {
  BCVoUnit* u = MakeUnit(10000);
  // Values are put into all three pending stores, so one that survived the reuse would be seen
  // below.
  u->SetPendingRecordA(7, 1, 2);
  u->m_abyPendingB[3] = 9;
  u->SetPendingValue64(5, 6);
  // As the pool reuses a unit: invalidated, then made afresh.
  u->Invalidate();
  u->InitFromDef(UnitDef(10000));
  uint8_t a[9];
  u->TakePendingRecordA(a);
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(u->m_abyPendingB[3], 0);
  EXPECT_EQ(u->m_aiPendingValue64[0], 0);
}

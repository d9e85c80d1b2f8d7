// Action animation on a fixture animation-key definition: the key by the
// weapon's attribute and the variant, re-picking at the wrap, stepping and
// the marked frames.
#include <gtest/gtest.h>

#include "Share/unit_fixture.h"

namespace {
// Animation keys 20001: row 0 has a plain key, a key for attribute 7 with
// a mirrored twin and a key for attribute 9, each of 4 frames, the first
// with its hit frame at 2 and key frames 1 and 3; row 5 one key.
class UnitAnimTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    for (const char* name : {"run", "run7", "run7_r", "run9", "mount"})
      WriteModel(std::string("anikey/") + name + ".B3A", model_writer::MakeAnimation(4, 4));
    AniKeyRecordSpec keys;
    keys.rows[0].push_back(AniKeySpec{0, 2, 1, 3, 0, 0, "run"});
    keys.rows[0].push_back(AniKeySpec{7, 1, 0, 0, 1, 0, "run7"});
    keys.rows[0].push_back(AniKeySpec{9, 0, 0, 0, 0, 0, "run9"});
    keys.rows[5].push_back(AniKeySpec{0, 0, 0, 0, 1, 0, "mount"});
    AddAniKey(20001, keys);
    UnitRecordSpec s;
    s.kind = 1;
    s.aniKeyId = 20001;
    AddUnit(16001, s);
    AddUnit(16002, UnitRecordSpec{});
    for (int attr : {7, 9}) {
      EquipmentRecordSpec item;
      item.aniKeyOverride = 1;
      item.actionAniKeys[0] = uint8_t(attr);
      AddEquipment(40000 + attr, item);
    }
    EquipmentRecordSpec skill;
    skill.aniKeyOverride = 1;
    skill.actionAniKeys[0] = 9;
    AddEquipment(42626, skill);
    AddEquipment(42620, skill);
    ASSERT_EQ(OpenDefs(), 1);
    m_pUnit = MakeUnit(16001);
  }
  BCVoUnit* m_pUnit = nullptr;
};
}  // namespace

TEST_F(UnitAnimTest, TheKeyFollowsTheWeaponAttributeAndTheVariant) {
  BCVoUnit* u = m_pUnit;
  struct Case {
    int weapon;  // 0: none worn
    int stance;
    int variantAdd;
    int key;
  } cases[] = {
      {0, 0, 0, 0}, {7, 0, 0, 1}, {9, 0, 0, 2}, {7, 1, 0, 1},  // in stance the mirrored list: only key 1 has a twin
      {9, 1, 0, 0},                                            // no mirrored key for attribute 9
      {9, 1, 2, 2},                                            // variantAdd 2: variant 0 whatever the stance
  };
  for (const Case& c : cases) {
    u->m_hEquip[4].Set(nullptr);
    if (c.weapon) Wear(u, 4, 40000 + c.weapon);
    u->m_bStance = c.stance;
    EXPECT_EQ(u->SetAction(0, 1, c.variantAdd, 0, -1, 0), 1);
    EXPECT_EQ(u->m_byAnimKey, c.key) << c.weapon << " " << c.stance << " " << c.variantAdd;
    EXPECT_EQ(u->m_byAnimAttr, c.weapon);
    EXPECT_EQ(u->m_model.m_aniSource.iKey, c.key);
    EXPECT_EQ(u->m_model.m_aniSource.bMirrored, c.variantAdd == 2 ? 0 : c.stance);
  }
}

TEST_F(UnitAnimTest, StartingTheSameRowNeedsForce) {
  BCVoUnit* u = m_pUnit;
  Wear(u, 0, 40007);
  ASSERT_EQ(u->SetAction(0, 1, 0, 0, -1, 0), 1);
  u->AdvanceFrame(0);
  u->AdvanceFrame(0);
  EXPECT_EQ(u->SetAction(0, 0, 0, 0, -1, 0), 0);
  EXPECT_EQ(u->m_byFrame, 2);
  EXPECT_EQ(u->m_byAnimKey, 1);
  EXPECT_EQ(u->m_iActionTicks, 2);
  EXPECT_EQ(u->SetAction(0, 1, 0, 0, -1, 0), 1);
  EXPECT_EQ(u->m_byFrame, 0);
  EXPECT_EQ(u->m_iActionTicks, 0);
  // Rows 5 and 6 are set without the variant.
  u->m_bStance = 1;
  EXPECT_EQ(u->SetAction(5, 0, 0, 0, -1, 0), 1);
  EXPECT_EQ(u->m_model.m_aniSource.bMirrored, 0);
}

TEST_F(UnitAnimTest, ANewKeyIsPickedAtTheWrap) {
  BCVoUnit* u = m_pUnit;
  Wear(u, 0, 40007);
  u->SetAction(0, 1, 0, 0, -1, 0);
  ASSERT_EQ(u->m_byAnimKey, 1);
  Wear(u, 0, 40009);  // the weapon changes while the action loops
  EXPECT_EQ(u->AdvanceFrame(1), 1);
  EXPECT_EQ(u->AdvanceFrame(1), 2);
  EXPECT_EQ(u->AdvanceFrame(1), 3);
  EXPECT_EQ(u->m_byAnimKey, 1) << "kept until the wrap";
  EXPECT_EQ(u->AdvanceFrame(1), 0);
  EXPECT_EQ(u->m_byAnimKey, 2);
  EXPECT_EQ(u->m_byAnimAttr, 9);
  EXPECT_EQ(u->m_iActionTicks, 4);
  // Without the flag the key stays at the wrap.
  Wear(u, 0, 40007);
  for (int i = 0; i < 4; ++i) u->AdvanceFrame(0);
  EXPECT_EQ(u->m_byAnimKey, 2);
  // A refresh without force keeps a key whose attribute still fits.
  Wear(u, 0, 40009);
  EXPECT_EQ(u->RefreshActionKey(0), 1);
  EXPECT_EQ(u->m_byAnimKey, 2);
}

TEST_F(UnitAnimTest, StepFrameOnceHoldsAtTheEnd) {
  BCVoUnit* u = m_pUnit;
  u->SetAction(0, 1, 0, 0, -1, 0);
  EXPECT_EQ(u->StepFrameOnce(), 0);
  EXPECT_EQ(u->StepFrameOnce(), 0);
  EXPECT_EQ(u->StepFrameOnce(), 0);
  EXPECT_EQ(u->m_byFrame, 3);
  EXPECT_EQ(u->StepFrameOnce(), 1);
  EXPECT_EQ(u->m_byFrame, 3);
  EXPECT_EQ(u->SetLastFrame(), 3);
  EXPECT_EQ(u->StepFrameBack(0), 2);
}

TEST_F(UnitAnimTest, HitAndKeyFramesOfTheCurrentKey) {
  BCVoUnit* u = m_pUnit;
  u->SetAction(0, 1, 0, 0, -1, 0);  // key 0: hit 2, key frames 1 and 3
  int hits = 0, first = 0, second = 0;
  for (int f = 0; f < 4; ++f) {
    u->SetFrame(uint8_t(f));
    hits += u->IsAtHitFrame() * (f + 1);
    first += u->IsAtKeyFrame(0) * (f + 1);
    second += u->IsAtKeyFrame(1) * (f + 1);
  }
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 4);
}

TEST_F(UnitAnimTest, AUnitWithoutKeysStillTakesItsRow) {
  BCVoUnit* u = MakeUnit(16002);
  u->m_byFrame = 3;
  EXPECT_EQ(u->SetAction(4, 0, 0, 0, -1, 0), 1);
  EXPECT_EQ(u->m_byAction, 4);
  EXPECT_EQ(u->m_byFrame, 0);
  EXPECT_EQ(u->AdvanceFrame(1), 1) << "no frames: answers 1";
  EXPECT_EQ(u->m_byFrame, 0);
  EXPECT_EQ(u->m_iActionTicks, 1);
  EXPECT_EQ(u->StepFrameOnce(), 1);
  EXPECT_EQ(u->RefreshActionKey(1), 0);
  EXPECT_EQ(u->IsAtHitFrame(), 0);
}

TEST_F(UnitAnimTest, AttackCommandsNameTheItemOfTheAttribute) {
  BCVoUnit* u = m_pUnit;
  Wear(u, 0, 40007);
  uint8_t attr = 0;
  struct Case {
    uint32_t code, p1, p2, p3;
    int want;
    int found;
  } cases[] = {
      {9008, 0, 40009, 42620u << 16, 9, 1},  // 42620 is not a skill that replaces param2
      {9008, 0, 40007, 42626u << 16, 9, 1},  // 42626 replaces it
      {9005, 0, 40009, 0, 9, 1},
      {9006, 40009, 0, 0, 9, 1},
      {9005, 0, 12345, 0, 0, 0},  // not an item
      {1001, 0, 40009, 0, 7, 1},  // other commands: the worn weapon
  };
  for (const Case& c : cases) {
    u->m_cmd = Cmd(c.code, c.p1, c.p2, c.p3);
    EXPECT_EQ(u->GetWeaponAnimAttr(0, &attr), c.found) << c.code;
    EXPECT_EQ(attr, c.want) << c.code;
  }
}

TEST_F(UnitAnimTest, HasActionAnimationLooksForTheKeyOfTheWeapon) {
  BCVoUnit* u = m_pUnit;
  uint8_t attr = 0;
  EXPECT_EQ(u->HasActionAnimation(0, 1, 0, &attr), 1);
  EXPECT_EQ(attr, 0);
  Wear(u, 0, 40009);
  EXPECT_EQ(u->HasActionAnimation(0, 1, 0, &attr), 1);
  EXPECT_EQ(attr, 9);
  EXPECT_EQ(u->HasActionAnimation(3, 1, 0, &attr), 0) << "row 3 has no keys";
  EXPECT_EQ(u->HasActionAnimationForItem(0, 40007, 1, &attr), 1);
  EXPECT_EQ(attr, 7);
  EXPECT_EQ(u->HasActionAnimationForItem(0, 40333, 0, &attr), 0);
}

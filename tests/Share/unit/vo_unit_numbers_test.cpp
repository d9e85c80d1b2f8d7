// The unit's numbers: reach, cell rectangle, move speed, placing, scale,
// boxes, footprint and the name-tag position.
#include <gtest/gtest.h>

#include <cmath>

#include "Share/unit/unit_def_values.h"
#include "Share/unit_fixture.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/scene/camera.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/math/matrix.h"
#include "world/cell_grid.h"
#include "world/terrain.h"
#include "world/zone_nav_mesh.h"

namespace {
// Unit 16001 fires item 40300 by default (bullet 60001, reach 300); items
// 40301 (reach 200) and 42626 (reach 500) and 40310 (301) are ammunition.
class UnitNumbersTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    AddBullet(60001, 300);
    AddBullet(60002, 200);
    AddBullet(60003, 500);
    AddBullet(60004, 301);
    AddAmmo(40300, 60001);
    AddAmmo(40301, 60002);
    AddAmmo(40310, 60004);
    // Only one test needs this definition absent. The flag has to be set before this SetUp runs,
    // because the records are read by OpenDefs at its end.
    if (m_bWith42626) AddAmmo(42626, 60003);
    UnitRecordSpec s;
    s.kind = 1;
    s.link1 = 40300;
    s.speed = 250;    // 2.5 a tick
    s.value20 = 40;   // footprint width
    s.value21 = 100;  // and height
    s.size2 = 60;
    s.size3 = 90;
    s.modelScale = 100;
    AddUnit(16001, s);
    // Reach 301 is odd on purpose for the wide test: 301 x 1.5 = 451.5, so the expected 451 also
    // pins the truncation.
    UnitRecordSpec wide = s;
    wide.link1 = 40310;
    AddUnit(16002, wide);
    // Three player ids with the same speed of 100, so any difference between them in the speed
    // test comes from the slot their weapon is worn in.
    for (int id : {10000, 13000, 10001}) {
      UnitRecordSpec p;
      p.speed = 100;
      AddUnit(id, p);
    }
    // This item has no bullet and no ammunition mark, so it adds speed but must be passed over
    // wherever ammunition is looked for.
    EquipmentRecordSpec weapon;
    weapon.baseStatC = 40;  // the item's speed
    AddEquipment(40200, weapon);
    ASSERT_EQ(OpenDefs(), 1);
  }
  void AddBullet(int id, int reach) {
    BulletRecordSpec b;
    b.value36 = reach;
    File(DEF_FILE_BULLET).Add(uint32_t(id), BulletRecordBytes(b));
  }
  // Both fields matter: the bullet gives the reach, and the ammunition mark makes the item count
  // as something to fire.
  void AddAmmo(int id, int bullet) {
    EquipmentRecordSpec e;
    e.bulletId = bullet;
    e.ammunition = 1;
    AddEquipment(id, e);
  }
  bool m_bWith42626 = true;
};

// The flag is changed before the base SetUp is called; set afterwards, it would come too late,
// with 42626 already loaded.
class UnitNumbersNo42626Test : public UnitNumbersTest {
 protected:
  void SetUp() override {
    m_bWith42626 = false;
    UnitNumbersTest::SetUp();
  }
};
}  // namespace

// The extra distance is squared and taken off the squared distance, not added to the reach. The
// limit itself is within reach: 300 passes, while 301 gives 90,601 against 90,000.
TEST_F(UnitNumbersTest, ReachOfTheAttackAmmunition) {
  BCVoUnit* u = MakeUnit(16001);
  struct Case {
    float x;
    int extra;
    int want;
  } cases[] = {
      {380, 250, 1},  // 380^2 - 250^2 = 81 900 <= 90 000
      {380, 0, 0},
      {300, 0, 1},
      {301, 0, 0},
  };
  // The second coordinate, 99, must not count: with it the 300 case would come to 99,801 and fail.
  for (const Case& c : cases) EXPECT_EQ(u->IsTargetInRange(c.x, 99, 0, c.extra), c.want) << c.x << " " << c.extra;
  EXPECT_EQ(u->IsInBulletRange(40300, 0, 0, 300), 1);
  EXPECT_EQ(u->IsInBulletRange(40300, 0, 0, 301), 0);
  EXPECT_EQ(u->IsInBulletRange(49999, 0, 0, 1), 0) << "a definition not loaded";
  // The wide test: 301 x 150 / 100 = 451.
  BCVoUnit* w = MakeUnit(16002);
  EXPECT_EQ(w->IsInAttackRangeWide(451, 0, 0, 0), 1);
  EXPECT_EQ(w->IsInAttackRangeWide(452, 0, 0, 0), 0);
  // Selected ammunition beats the definition's default.
  Wear(u, 5, 40301, 10);
  // Slot 5 now holds 40301 with reach 200, so 250, which the default's 300 would allow, is out.
  u->m_bySelectedAmmoSlot = 5;
  EXPECT_EQ(u->IsTargetInRange(250, 0, 0, 0), 0);
  EXPECT_EQ(u->IsTargetInRange(200, 0, 0, 0), 1);
  EXPECT_EQ(u->IsInSelectedAmmoRange(200, 0, 0, 0), 1);
  // The call returns the bullet and fills two outputs: the worn item that was chosen and that
  // item's definition, which is not the bullet's.
  BCEquipment* item = nullptr;
  BCVoObjectDef* def = nullptr;
  EXPECT_NE(u->GetAttackBullet(&item, &def), nullptr);
  EXPECT_EQ(item, u->GetEquipAt(5));
  EXPECT_EQ(def->m_iDefId, 40301);
  // Command 9008 naming 42626 uses its reach whatever is worn.
  u->m_cmd = Cmd(9008, 0, 40301, 42626u << 16);
  // The id sits in the upper 16 bits of the command's last parameter and carries its own reach of
  // 500. Neither the selected 40301 nor the one named in the other parameter is used.
  EXPECT_EQ(u->IsTargetInRange(480, 0, 0, 0), 1);
  EXPECT_EQ(u->IsTargetInRange(510, 0, 0, 0), 0);
}

// There is no falling back: the command also names 40300, which is loaded and reaches 300, yet a
// target at distance 1 is refused.
TEST_F(UnitNumbersNo42626Test, Command9008WithoutDefinition42626IsOutOfReach) {
  BCVoUnit* u = MakeUnit(16001);
  u->m_cmd = Cmd(9008, 0, 40300, 42626u << 16);
  EXPECT_EQ(u->IsTargetInRange(1, 0, 0, 0), 0);
}

// Shows the order in which ammunition is chosen: the command's item, then the selected slot, then
// the definition's default, and what becomes of the command when the item is used up.
TEST_F(UnitNumbersTest, AmmunitionChoice) {
  BCVoUnit* u = MakeUnit(16001);
  EXPECT_EQ(u->GetAttackBulletDef()->m_iDefId, 40300) << "the definition's default";
  Wear(u, 2, 40200);
  Wear(u, 3, 40301, 0);
  Wear(u, 7, 40310, 5);
  BCVoObjectDef* defs[4] = {};
  // Worn slots are walked in rising order, so slot 3 comes before slot 7. The weapon in slot 2 is
  // skipped, the item with amount 0 is still listed, and the second argument of the next call
  // stops the walk at one.
  EXPECT_EQ(u->GetBulletDefs(defs, 4), 2);
  EXPECT_EQ(defs[0]->m_iDefId, 40301);
  EXPECT_EQ(defs[1]->m_iDefId, 40310);
  EXPECT_EQ(u->GetBulletDefs(defs, 1), 1);
  EXPECT_EQ(u->FindWornItemById(40310), u->GetEquipAt(7));
  EXPECT_EQ(u->FindWornItemOfDef(g_bcVoDefMgr.GetDef(40301)), u->GetEquipAt(3));
  EXPECT_EQ(u->FindWornItemOfDef(nullptr), nullptr);
  u->m_bySelectedAmmoSlot = 2;
  EXPECT_EQ(u->GetSelectedEquip(), nullptr) << "no ammunition record";
  u->m_bySelectedAmmoSlot = -1;
  EXPECT_EQ(u->GetSelectedEquip(), nullptr);
  // The command's item: the high half of param3 for three ids, else param2.
  u->m_cmd = Cmd(9005, 0, 40301, 49295u << 16);
  BCEquipment* item = nullptr;
  BCVoObjectDef* def = nullptr;
  // Param2 names 40301, which is worn, but the id in the high half of param3 wins even though it
  // leads to no definition. With param3 at 0 the worn item in slot 3 is found.
  EXPECT_EQ(u->GetAttackBullet(&item, &def), nullptr) << "49295 is not loaded";
  u->m_cmd = Cmd(9005, 0, 40301, 0);
  EXPECT_NE(u->GetAttackBullet(&item, &def), nullptr);
  EXPECT_EQ(item, u->GetEquipAt(3));
  // A worn item of the attack with nothing left ends the walk to the target.
  BCVoUnit* target = MakeUnit(16001, 50, 0);
  // The default 40300 is what this unit fires, as no slot is selected. Not worn at all it does not
  // stop the walk; worn in slot 9 with amount 0 it turns command 9002 into 1001.
  u->SetCmd(Cmd(9002, uint32_t(target->m_iRegIndex)), 0);
  EXPECT_EQ(u->GetCmdCode(), 9002) << "the default bullet is not worn";
  Wear(u, 9, 40300, 0);
  u->SetCmd(Cmd(9002, uint32_t(target->m_iRegIndex)), 0);
  EXPECT_EQ(u->GetCmdCode(), 1001);
  u->SetCmd(Cmd(9009, uint32_t(target->m_iRegIndex)), 0);
  EXPECT_EQ(u->GetCmdCode(), 9009) << "9009 walks anyway";
}

// The position is truncated first, then 16 is taken either side: 100.7 gives 84 to 116. Z is
// counted from the far edge: 128 - 1 - 40 = 87, which gives 71 to 103, so lo stays below hi
// although the axis is turned.
TEST_F(UnitNumbersTest, CellRectOfTheUnit) {
  ASSERT_EQ(g_cellGrid.Init(4096, 128 * 32), 1);
  ASSERT_EQ(g_cellGrid.GetCellCountZ(), 128);
  BCVoUnit* u = MakeUnit(16001);
  u->SetPosF(100.7f, 3, 40.2f);
  VoIntPair lo, hi;
  EXPECT_EQ(u->GetCellRect(&lo, &hi), 1);
  EXPECT_EQ(lo.x, 84);
  EXPECT_EQ(lo.z, 71);
  EXPECT_EQ(hi.x, 116);
  EXPECT_EQ(hi.z, 103);
  g_cellGrid.Free();
}

// The speed value is a sum in hundredths, and GetMoveSpeed divides it by 100. Only the low 16 bits
// of the modifier count, read as signed, so 65535 means -1 and 250 becomes 249.
TEST_F(UnitNumbersTest, MoveSpeed) {
  BCVoUnit* u = MakeUnit(16001);
  EXPECT_FLOAT_EQ(u->GetMoveSpeed(), 2.5f);
  u->m_iMoveSpeedMod = 65535;  // low half -1
  EXPECT_EQ(u->GetMoveSpeedValue(), 249);
  EXPECT_FLOAT_EQ(u->GetMoveSpeed(), 2.49f);
  // 250 - 500 - 400 = -650. The floor of 0.003 is applied to the speed per tick only; a caller of
  // GetMoveSpeedValue must expect a negative number.
  u->m_iMoveSpeedMod = -500;
  u->m_iWornSpeedBonus = -400;
  EXPECT_FLOAT_EQ(u->GetMoveSpeed(), 0.003f) << "the floor";
  EXPECT_EQ(u->GetMoveSpeedValue(), -650) << "no floor";
  // The weapon worn in stance, by unit kind, and the fast-move bonus.
  struct Case {
    int id, slot, stance, fast;
    int want;
  } cases[] = {
      {13000, 16, 1, 0, 140}, {13000, 16, 0, 0, 100}, {10000, 3, 1, 0, 140},
      {10000, 16, 1, 0, 100}, {10001, 10, 1, 0, 140}, {16001, 3, 1, 0, 250},
  };
  for (const Case& c : cases) {
    // A new unit for each case, so a weapon worn in an earlier case cannot add to the next one's
    // speed.
    BCVoUnit* p = MakeUnit(c.id);
    Wear(p, c.slot, 40200);
    p->m_bStance = c.stance;
    p->m_bFastMove = c.fast;
    EXPECT_EQ(p->GetMoveSpeedValue(), c.want) << c.id << " slot " << c.slot;
  }
}

namespace {
// A unit whose class the test chooses.
class ClassedUnit : public BCVoUnit {
 public:
  // Overriding the virtual method lets a test switch class on a live unit by writing one field,
  // with no unit definition behind it.
  int GetClass() override { return m_iClass; }
  int m_iClass = 0;
};
}  // namespace

// Classes 4, 8 and 11 get the 310 with nothing worn; class 1 needs an item in slot 16 and class 3
// one in slot 3. These units have no definition and no stance, so neither a base speed nor the
// weapon's 40 mixes into the sum.
TEST_F(UnitNumbersTest, FastMoveBonusByClass) {
  struct Case {
    int cls, slot;  // slot -1: nothing worn
    int want;
  } cases[] = {{4, -1, 310}, {8, -1, 310}, {11, -1, 310}, {1, -1, 0}, {1, 16, 310},
               {3, 3, 310},  {3, 16, 0},   {0, 16, 0},    {2, -1, 0}, {5, -1, 0}};
  for (const Case& c : cases) {
    ClassedUnit* u = new ClassedUnit;
    u->m_iClass = c.cls;
    ASSERT_NE(g_bcInstMgr.Add(u), 0);
    if (c.slot >= 0) Wear(u, c.slot, 40200);
    u->m_bFastMove = 1;
    EXPECT_EQ(u->GetMoveSpeedValue(), c.want) << "class " << c.cls;
    // Clearing the flag brings the value back to 0 at once, so the bonus is worked out on each
    // call and not stored in the unit.
    u->m_bFastMove = 0;
    EXPECT_EQ(u->GetMoveSpeedValue(), 0);
  }
}

TEST_F(UnitNumbersTest, PlacingReinsertsOnlyOnACellCrossing) {
  // A re-insert puts the unit at the head of its node's list (newest
  // first), in front of a unit linked after it; a plain store leaves it.
  ASSERT_EQ(g_bcTerrain.m_unitTree.Init(4096), 1);
  // Gives the zone enough nav triangles for the indices 7 and 3 used below; the count goes back to
  // 0 at the end because it outlives the test.
  SetZoneNavTriangleCount(100);
  struct Case {
    // Cells come from dividing by 128 and truncating toward zero, so cell 0 spans both sides of
    // the origin: -0.5 to 0.5 stays inside it, while -128.5 falls into cell -1.
    float from, to;
    int triangle;
    bool reinserted;
  } cases[] = {
      {127.9f, 127.95f, -1, false}, {127.9f, 128.0f, 7, true},  // into the next 128-unit cell
      {-0.5f, 0.5f, -1, false},                                 // both truncate into cell 0
      {0.0f, -128.5f, -1, true},    {300.0f, 300.0f, 3, false},
  };
  for (const Case& c : cases) {
    BCVoUnit* u = MakeUnit(16001, c.from, 10);
    // The second unit goes in last and so stands in front. Only a fresh insert can put the first
    // one back at the head, which leaves its m_pNodePrev null.
    BCVoUnit* later = MakeUnit(16001, c.from, 10);
    ASSERT_EQ(g_bcTerrain.m_unitTree.InsertDynamicObject(u), 1);
    ASSERT_EQ(g_bcTerrain.m_unitTree.InsertDynamicObject(later), 1);
    ASSERT_EQ(u->m_pNodePrev, later);
    u->m_uFlags = 0;
    u->m_dwDirty2 = 0;
    EXPECT_EQ(u->SetPosition(Vec3{c.to, 0, 10}, c.triangle, 0), 1);
    EXPECT_EQ(u->m_pNodePrev == nullptr, c.reinserted) << c.from << " -> " << c.to;
    EXPECT_FLOAT_EQ(u->m_vPos.x, c.to);
    // The last case stays at 300 but passes triangle 3: the nav flag must rise although nothing
    // moved and nothing was re-inserted.
    EXPECT_EQ(u->m_iNavTriangle, c.triangle >= 0 ? c.triangle : 0) << "-1 leaves the triangle";
    EXPECT_EQ((u->m_uFlags & VO_FLAG_NAV_CHANGED) != 0, c.triangle >= 0);
    // The position bit follows any change of the coordinate, not the cell: 127.9 to 127.95 marks
    // it without a crossing.
    EXPECT_EQ(u->m_dwDirty2 & 0x10u, c.from != c.to ? 0x10u : 0u);
    // Both are unlinked while they are still in the tree, so the next pair starts on a list
    // without them and Free finds neither linked.
    g_bcTerrain.m_unitTree.RemoveDynamicObject(u);
    g_bcTerrain.m_unitTree.RemoveDynamicObject(later);
  }
  g_bcTerrain.m_unitTree.Free();
  SetZoneNavTriangleCount(0);
}

TEST_F(UnitNumbersTest, TheCameraFollowsThePlayersUnit) {
  BCVoUnit* u = MakeUnit(16001, 10, 20);
  g_bcMyUnit.Set(u);
  // The ground height of 5 outlasts a position whose y is 0, and the camera target's height is
  // built on it and not on that y.
  u->m_fGroundY = 5;
  u->SetPosition(Vec3{300, 0, 400}, -1, 0);
  EXPECT_FLOAT_EQ(g_bcCamera.m_vTarget.x, 300.0f);
  EXPECT_FLOAT_EQ(g_bcCamera.m_vTarget.z, 400.0f);
  EXPECT_FLOAT_EQ(g_bcCamera.m_vTarget.y, 5.0f + GetCameraTargetHeight(16001, 0, 0));
  // Another unit that is not one of the player's creatures moves no camera.
  BCVoUnit* other = MakeUnit(16001);
  other->SetPosition(Vec3{900, 0, 900}, -1, 0);
  EXPECT_FLOAT_EQ(g_bcCamera.m_vTarget.x, 300.0f);
}

// Bit 0x2000 multiplies the global scale by 1.5, or by 1.2 for class 5, and 0x8000 halves it. The
// two combine: 0.5 x 1.5 x 0.5 = 0.375.
TEST(UnitScale, TheTwoSizeBitsAndTheRider) {
  g_fUnitDrawScale = 0.5f;
  struct Case {
    uint32_t bits;
    int cls;
    float want;
  } cases[] = {
      {0, 0, 0.5f}, {0x2000, 0, 0.75f}, {0x2000 | 0x8000, 0, 0.375f}, {0x8000, 0, 0.25f}, {0x2000, 5, 0.6f},
  };
  for (const Case& c : cases) {
    ClassedUnit u;
    u.m_iClass = c.cls;
    u.m_dwStatus1 = c.bits;
    EXPECT_FLOAT_EQ(u.GetDrawScale(), c.want) << c.bits << " class " << c.cls;
  }
}

// While it is ridden, a mount's own size bits are ignored: 0x2000 is set on it from the start, yet
// the scale stays 0.5 until the rider has the bit. The factor itself goes by the mount's class, so
// class 11 gives 0.5 x 1.2 = 0.6.
TEST_F(UnitNumbersTest, AMountTakesItsSizeFromItsRider) {
  ClassedUnit* mount = new ClassedUnit;
  ASSERT_NE(g_bcInstMgr.Add(mount), 0);
  BCVoUnit* rider = MakeUnit(10000);
  mount->m_dwStatus1 = 0x2000;
  mount->SetRiding(1);
  EXPECT_FLOAT_EQ(mount->GetDrawScale(), 0.5f) << "no rider to be had: factor 1";
  mount->SetMount(rider);
  EXPECT_FLOAT_EQ(mount->GetDrawScale(), 0.5f) << "the rider has no size bits";
  rider->m_dwStatus1 = 0x2000;
  EXPECT_FLOAT_EQ(mount->GetDrawScale(), 0.75f);
  mount->m_iClass = 11;
  EXPECT_FLOAT_EQ(mount->GetDrawScale(), 0.6f);
}

// The boxes follow different rules and cannot stand in for each other: the picking box uses the
// definition's width and height, the footprint takes 16 either side, and the world bounds fall
// back to a fixed size.
TEST_F(UnitNumbersTest, PickingBoxFootprintAndWorldBounds) {
  BCVoUnit* u = MakeUnit(16001, 100, 200);
  u->SetPosF(100, 10, 200);
  Vec3 lo, hi;
  ASSERT_EQ(u->GetBoundingBox(&lo, &hi), 1);
  // Width 40 x 0.5 x 0.5 either side, height 100 x 0.5.
  EXPECT_FLOAT_EQ(lo.x, 90.0f);
  EXPECT_FLOAT_EQ(hi.x, 110.0f);
  EXPECT_FLOAT_EQ(lo.y, 10.0f);
  EXPECT_FLOAT_EQ(hi.y, 60.0f);
  u->m_bStance = 1;  // lifted by 25 x scale
  ASSERT_EQ(u->GetBoundingBox(&lo, &hi), 1);
  // The lift is 25 x 0.5 = 12.5 on top of the position's 10.
  EXPECT_FLOAT_EQ(lo.y, 22.5f);
  EXPECT_EQ(u->GetCollisionBox(&lo, &hi), 1);
  // A unit with no definition has no picking box, but its collision box still answers 1, so the
  // two return values mean different things.
  BCVoUnit none;
  EXPECT_EQ(none.GetBoundingBox(&lo, &hi), 0);
  EXPECT_EQ(none.GetCollisionBox(&lo, &hi), 1);
  float fmin[2], fmax[2];
  EXPECT_EQ(u->GetFootprint(fmin, fmax), 1);
  // Index 0 is x and index 1 is z: 100 - 16 = 84 and 200 + 16 = 216. The picking box above reaches
  // only 10 either side.
  EXPECT_FLOAT_EQ(fmin[0], 84.0f);
  EXPECT_FLOAT_EQ(fmax[1], 216.0f);
  // Without animation keys: 100 x scale around the position; the draw scale
  // comes back as it was.
  g_fUnitDrawScale = 0.7f;
  // The bounds come out at 100 x 0.5 = 50 around the unit although the global is 0.7, so the call
  // works with its own scale and then puts 0.7 back.
  EXPECT_EQ(u->GetWorldBounds(&lo, &hi), 1);
  EXPECT_FLOAT_EQ(lo.x, 50.0f);
  EXPECT_FLOAT_EQ(hi.y, 60.0f);
  EXPECT_FLOAT_EQ(g_fUnitDrawScale, 0.7f);
  // The attach points end at 0.5 whatever the scale was.
  Vec3 up;
  // Unwanted outputs may be null. Unlike GetWorldBounds, this call leaves its 0.5 behind in the
  // global, so code that needs another scale must set it again afterwards.
  u->GetAttachPoints(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &up, nullptr, 0, 0);
  EXPECT_FLOAT_EQ(g_fUnitDrawScale, 0.5f);
  u->GetRidePoint(&up);
  EXPECT_FLOAT_EQ(up.y, 10.0f + 32.0f * 0.5f) << "no uppoint: 32 x scale above";
}

// In zone 26 a player is drawn from the zone's own figure. When that definition is not loaded the
// call answers 0 and does not fall back to the player's box.
TEST_F(UnitNumbersTest, ZoneFiguresReplacePlayerShapes) {
  g_iCurrentZone = 26;
  BCVoUnit* p = MakeUnit(10000);
  Vec3 lo, hi;
  EXPECT_EQ(p->GetBoundingBox(&lo, &hi), 0) << "the zone's figure definition is missing";
  g_iCurrentZone = 30;
  g_iNationCode = 1;
  BCVoUnit* m = MakeUnit(16001);
  EXPECT_EQ(m->GetBoundingBox(&lo, &hi), 1) << "zone 30 keeps shapes outside nation 0";
  // Zone and nation are globals that other tests read, so both are put back by hand before the
  // test ends.
  g_iNationCode = 0;
  g_iCurrentZone = 1;
}

// Each level up to 749 is worth 4 points, starting from none at level 1: 748 x 4 = 2992. From 750
// on each is worth 8: 2992 + 8 = 3000, and 250 more levels add 2000.
TEST_F(UnitNumbersTest, StatPointsAndGuilds) {
  BCVoUnit* u = MakeUnit(10000);
  struct Case {
    int level, want;
  } cases[] = {{1, 0}, {749, 2992}, {750, 3000}, {1000, 5000}};
  for (const Case& c : cases) {
    u->m_wLevel = uint16_t(c.level);
    EXPECT_EQ(u->GetStatPointsForLevel(), c.want) << c.level;
  }
  BCVoUnit* v = MakeUnit(10000);
  // Two empty names are equal as text but must not count as a shared guild. Real names are
  // compared without regard to case.
  EXPECT_EQ(u->IsSameGuild(v), 0) << "two units without guild";
  std::strcpy(u->m_szGuildName, "Wolves");
  std::strcpy(v->m_szGuildName, "wOLVES");
  EXPECT_EQ(u->IsSameGuild(v), 1);
  EXPECT_EQ(u->IsSameGuild(nullptr), 0);
  // Indices outside the arrays answer null, so 23 equipment slots and 11 body parts bound the
  // valid range.
  EXPECT_EQ(u->GetEquip(23), nullptr);
  EXPECT_EQ(u->GetEquip(-1), nullptr);
  EXPECT_EQ(u->GetBodyCompo(11), nullptr);
  Wear(u, 4, 40200);
  u->m_bEquipListChanged = 1;
  int ids[23] = {};
  // The ids are stored by slot, so 40200 lands at index 4 and unworn slots do not shift it.
  // Reading the list also clears the changed mark, so a second reader would no longer see the
  // change.
  EXPECT_EQ(u->GetEquipIds(ids, 23), 1);
  EXPECT_EQ(ids[4], 40200);
  EXPECT_EQ(u->m_bEquipListChanged, 0);
}

namespace {
// The tag position is worked out from the transforms held by the device, so these tests need a
// device but no window: the null device stores matrices and the globals give a 1024 x 768 screen.
class UnitNameTagTest : public UnitNumbersTest {
 protected:
  void SetUp() override {
    UnitNumbersTest::SetUp();
    GfxPresentParams params;
    params.BackBufferWidth = 1024;
    params.BackBufferHeight = 768;
    m_device = new GfxNullDevice(GfxNullAdapter::Typical(), params, nullptr);
    ASSERT_EQ(m_device->Init(), GFX_OK);
    g_pD3DDevice = m_device;
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
  }
  void TearDown() override {
    // The global is cleared before the release, so nothing can reach a device that is gone. The
    // pointer is tested because a fatal failure in SetUp may come before the device is made.
    g_pD3DDevice = nullptr;
    if (m_device) m_device->Release();
    UnitNumbersTest::TearDown();
  }
  GfxNullDevice* m_device = nullptr;
};
}  // namespace

TEST_F(UnitNameTagTest, TheTagPointGoesThroughTheDeviceView) {
  // A view that moves the world by (-100, -50, 0) and a projection that
  // halves x and takes y by a hundredth: the screen point follows by hand.
  Mat4 view = MatrixTranslation(-100, -50, 0);
  Mat4 projection = MatrixScaling(0.005f, 0.01f, 1.0f);
  m_device->SetTransform(GFX_TS_VIEW, &view);
  m_device->SetTransform(GFX_TS_PROJECTION, &projection);
  BCVoUnit* u = MakeUnit(16001, 200, 0);
  u->m_fGroundY = 10;
  int x = 0, y = 0;
  // Standing: 10 + 30 x 0.5 x 2 = 40 (size 2 scaled at load by 0.5).
  ASSERT_EQ(UnitDefStandingTagHeight(UnitDef(16001)), 30);
  u->GetScreenAnchor(&x, &y);
  // By hand: (200 - 100) x 0.005 = 0.5, and 1.5 x 512 = 768. Screen y runs downward, hence the 1
  // minus: (1 + 0.1) x 384 = 422.4, cut to 422.
  EXPECT_EQ(x, int((100 * 0.005f + 1) * 1024 * 0.5f));
  EXPECT_EQ(y, int((1 - (40 - 50) * 0.01f) * 768 * 0.5f));
  // In stance 20 x scale higher.
  u->m_bStance = 1;
  u->GetScreenAnchor(&x, &y);
  // 20 x 0.5 raises the point from 40 to 50, which the view moves to 0, the middle of the screen
  // at 384.
  EXPECT_EQ(y, int((1 - (50 - 50) * 0.01f) * 768 * 0.5f));
}

TEST_F(UnitNumbersTest, AMountCarriesItsRiderToItsSeatOnce) {
  BCVoUnit* mount = MakeUnit(16001, 0, 0);
  BCVoUnit* rider = MakeUnit(16001, 0, 0);
  mount->SetRiding(1);
  mount->SetMount(rider);
  EXPECT_EQ(mount->SetPosition(Vec3{50, 4, 60}, -1, 0), 1);
  // No "had" point: the seat is 32 x scale above the mount.
  EXPECT_FLOAT_EQ(rider->m_vPos.x, 50.0f);
  EXPECT_FLOAT_EQ(rider->m_vPos.z, 60.0f);
  // The seat height goes into the rider's ground height: 4 + 32 x 0.5 = 20.
  EXPECT_FLOAT_EQ(rider->m_fGroundY, 4.0f + 16.0f);
  // Links that name each other (the server sets them) end after one carry.
  rider->SetRiding(1);
  rider->SetMount(mount);
  // Each unit now carries the other, so following the links without a stop would not end. One
  // carry places both at 70.
  EXPECT_EQ(mount->SetPosition(Vec3{70, 4, 80}, -1, 0), 1);
  EXPECT_FLOAT_EQ(rider->m_vPos.x, 70.0f);
  EXPECT_FLOAT_EQ(mount->m_vPos.x, 70.0f);
  // An action on the rider goes through the same pair of links and must leave the mount where it
  // is.
  EXPECT_EQ(rider->SetAction(0, 1, 0, 1, -1, 0), 1);
  EXPECT_FLOAT_EQ(mount->m_vPos.x, 70.0f);
}

TEST_F(UnitNameTagTest, WithACompanionTheTagFollowsItsKind) {
  Mat4 identity = MatrixIdentity();
  Mat4 projection = MatrixScaling(0.001f, 0.001f, 1.0f);
  m_device->SetTransform(GFX_TS_VIEW, &identity);
  m_device->SetTransform(GFX_TS_PROJECTION, &projection);
  BCVoUnit* rider = MakeUnit(10000, 100, 0);  // a player: it has persistent data
  ASSERT_NE(rider->m_unitPD, nullptr);
  rider->m_dwCompanionFlags = 1;
  rider->SetPosF(100, 0, 0);
  // The sizes are written after loading, so the load's halving no longer touches them: 30 is the
  // standing height and 45 the height with a companion, as the tag uses them.
  rider->m_pUnitDef->m_iSize2 = 30;
  rider->m_pUnitDef->m_iSize3 = 45;
  int x = 0, y = 0;
  // The flag without a companion to be had: the standing rule.
  rider->GetScreenAnchor(&x, &y);
  // The standing rule gives 30 x 0.5 x 2 = 30 above ground 0, so y is 0.97 x 384 = 372.48, cut to
  // 372.
  EXPECT_EQ(y, int((1 - 30 * 0.001f) * 768 * 0.5f));
  // Another kind of companion: the unit's own place, its companion height.
  BCVoUnit* horse = MakeUnit(16001, 500, 0);
  rider->SetCompanion(horse);
  rider->GetScreenAnchor(&x, &y);
  // The companion stands at 500, but x still comes from the unit's own 100: 1.1 x 512 = 563.2.
  // Only the height changes, from 30 to 45.
  EXPECT_EQ(x, int((100 * 0.001f + 1) * 1024 * 0.5f));
  EXPECT_EQ(y, int((1 - 45 * 0.001f) * 768 * 0.5f));
  // A meca carrier: the carrier's place and its standing height.
  BCVoUnit* meca = MakeUnit(10001, 300, 0);
  meca->SetPosF(300, 10, 0);
  rider->SetCompanion(meca);
  rider->GetScreenAnchor(&x, &y);
  // With a carrier both coordinates come from it: 300 gives 1.3 x 512 = 665.6, and the height
  // starts at the carrier's 10 and adds its own standing size, not the rider's.
  EXPECT_EQ(x, int((300 * 0.001f + 1) * 1024 * 0.5f));
  EXPECT_EQ(y, int((1 - (10 + 2 * 0.5f * float(meca->m_pUnitDef->m_iSize2)) * 0.001f) * 768 * 0.5f));
}

// A unit's effects overlay: the grade, set, level-glow and level-effect
// tables with their bounds, what the overlay shows for worn items, marked
// units and zone marks, the options that remove it, and a whole draw on
// the recording null device.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "Share/unit/unit_globals.h"
#include "Share/unit_draw/unit_overlay.h"
#include "Share/unit_draw_fixture.h"
#include "core/defs/def_files.h"
#include "engine/device/render_state_cache.h"
#include "objects/glow_def.h"
#include "objects/sfx.h"
#include "support/error_logs.h"

namespace {
// Unit and item ids the fixture below defines. The two numbers in the weapon names are the
// required levels SetUp gives them, not grades; a grade is set later on the worn item.
constexpr int kPlayer = 12000, kMonster = 16001;
constexpr int kWeapon400 = 40100, kWeapon300 = 40101, kKind5Weapon = 40102, kRing = 40103;
// The ring's five level effects, in index order: level 220 gives index 0 and so 80300, level 300
// gives index 4 and so 80304.
constexpr int kLevelEffects[5] = {80300, 80301, 80302, 80303, 80304};

TEST(UnitOverlayTables, GradeEffectsByKindAndGrade) {
  // For kind 0 the id is 83800 plus the grade up to 69, so grade 5 gives 83805. Grade 70 has an id
  // of its own outside that run, and 71 and 79 fall back to the entry of 69. Kind 5 differs: 71 is
  // still 84307 + 71 = 84378, but 72 drops to 84369 and 79 ends at 84376. Kinds 9 and -1 read as
  // kind 0, and a grade outside 0 to 79 gives 0, meaning no effect.
  const struct {
    int kind, grade, id;
  } cases[] = {{0, 5, 83805}, {0, 0, 83800},  {0, 69, 83869}, {0, 70, 84302}, {0, 71, 83869}, {0, 79, 83869},
               {1, 5, 83875}, {1, 70, 84303}, {2, 70, 84305}, {3, 1, 84081},  {4, 70, 84304}, {4, 75, 84219},
               {5, 0, 84307}, {5, 71, 84378}, {5, 72, 84369}, {5, 79, 84376}, {9, 5, 83805},  {-1, 70, 84302},
               {0, 80, 0},    {0, 200, 0},    {5, 255, 0},    {2, -1, 0}};
  for (const auto& c : cases) EXPECT_EQ(GetUnitGradeEffectId(c.kind, c.grade), c.id) << c.kind << " " << c.grade;
}

TEST(UnitOverlayTables, FullSetEffectsAndTheMecaCarrierTable) {
  // Both tables follow one shape: 83940 plus the grade, or 84220 plus the grade with the meca
  // flag, an odd id at 70, and the value of 69 again above it. Thus grade 75 with the flag gives
  // 84220 + 69 = 84289. From grade 80 the answer is 0.
  const struct {
    int grade, meca, id;
  } cases[] = {{1, 0, 83941}, {69, 0, 84009}, {70, 0, 84300}, {71, 0, 84009}, {79, 0, 84009},
               {1, 1, 84221}, {70, 1, 84301}, {75, 1, 84289}, {80, 0, 0},     {200, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(GetUnitSetEffectId(c.grade, c.meca), c.id) << c.grade << " " << c.meca;
}

TEST(UnitOverlayTables, LevelGlowAndLevelEffectIndexes) {
  // The glow steps once per 20 levels, but the step shifts at 200: level 20 is still glow 0 and 21
  // is glow 1, as (level - 1) / 20 gives, while 200 is already 10 and 220 is 11, as level / 20
  // gives. Glow stops at 15. The effect index is (level - 220) / 20, so 299 gives 3; it is -1
  // below 220 and again from 320, where the index would reach the count of 5.
  const struct {
    int level, glow, effect;
  } cases[] = {{1, 0, -1},    {20, 0, -1},  {21, 1, -1},   {199, 9, -1},   {200, 10, -1},
               {219, 10, -1}, {220, 11, 0}, {239, 11, 0},  {240, 12, 1},   {299, 14, 3},
               {300, 15, 4},  {319, 15, 4}, {320, 15, -1}, {5000, 15, -1}, {2147483647, 15, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetUnitLevelGlowIndex(c.level), c.glow) << c.level;
    EXPECT_EQ(GetUnitLevelEffectIndex(c.level, 5), c.effect) << c.level;
  }
}

TEST(UnitOverlayTables, ZoneMarks) {
  // Marks 1 to 7 map to 82514 plus the mark; 0 and values above 7 give 0, which means no effect.
  EXPECT_EQ(GetUnitZoneMarkEffectId(0), 0);
  EXPECT_EQ(GetUnitZoneMarkEffectId(1), 82515);
  EXPECT_EQ(GetUnitZoneMarkEffectId(3), 82517);
  EXPECT_EQ(GetUnitZoneMarkEffectId(7), 82521);
  EXPECT_EQ(GetUnitZoneMarkEffectId(8), 0);
  EXPECT_EQ(GetUnitZoneMarkEffectId(255), 0);
}

// Fixture with one unit of the player's own, m_mine, on which the tests put items and marks before
// collecting or drawing. The records have to be added before OpenDefs, and the glow definitions
// are hung on the ring after it, because they need the opened definition object.
class UnitOverlayTest : public UnitDrawTest {
 protected:
  void SetUp() override {
    UnitDrawTest::SetUp();
    DefineUnit(kPlayer, 0);
    DefineUnit(kMonster, 7);
    // One spec is changed and added again for three weapons, so the order matters: value21 = 5 is
    // set last and reaches just kKind5Weapon, whose grade effects then come from the kind 5 row.
    EquipmentRecordSpec grade = unit_fixture::Item(0, "e0");
    grade.requiredLevel = 400;
    AddEquipment(kWeapon400, grade);
    grade.requiredLevel = 300;
    AddEquipment(kWeapon300, grade);
    grade.requiredLevel = 400;
    grade.value21 = 5;
    AddEquipment(kKind5Weapon, grade);
    EquipmentRecordSpec ring = unit_fixture::Item(16, "e16");
    for (int i = 0; i < 5; ++i) ring.gradeEffects[i] = kLevelEffects[i];
    AddEquipment(kRing, ring);
    // Effect records exist for these ids alone. 83806, the effect of grade 6, has none, and the
    // missing-effect test at the end depends on that.
    for (int id : {83805, 82510, 82511, 82517, 82522, 82523})
      File(DEF_FILE_SFX).Add(uint32_t(id), SfxRecordBytes(SfxRecordSpec{}));
    ASSERT_EQ(OpenDefs(), 1);
    // The ring's sixteen level glows.
    BCEquipmentDef* def = g_bcVoDefMgr.GetDef(kRing)->AsEquipmentDef();
    // The level glow index selects from this array, so it needs an entry for each index from 0 to
    // 15.
    for (int i = 0; i < UNIT_LEVEL_GLOW_COUNT; ++i) {
      auto* glow = new BCGlowDef(&g_bcVoDefMgr, 70100 + i);
      glow->m_iDefId = 70100 + i;
      ASSERT_EQ(g_bcVoDefMgr.AddDef(glow, uint32_t(70100 + i)), 1);
      def->m_apGradeGlows[i] = glow;
    }
    m_mine = MakeMine(kPlayer);
    // The marked ids are global and outlive a test. They are set to -1 here and again in TearDown,
    // so a mark left by one test cannot show on a unit of the next.
    for (int& id : g_aiMarkedUnitIds) id = -1;
  }
  void TearDown() override {
    for (int& id : g_aiMarkedUnitIds) id = -1;
    UnitDrawTest::TearDown();
  }
  // Collects into a new list. The optional result is CollectOverlay's own answer, whether there is
  // anything to show, which the tests check apart from the number of entries.
  BSUnitOverlay Collect(BCVoUnit* unit, int* shown = nullptr) {
    BSUnitOverlay list;
    const int r = unit->CollectOverlay(&list);
    if (shown) *shown = r;
    return list;
  }
  // For level glow entries iDefId holds the glow index from 0 to 15, not a definition id.
  std::vector<int> Glows(const BSUnitOverlay& list) {
    std::vector<int> out;
    for (int i = 0; i < list.iCount; ++i)
      if (list.aEntries[i].byKind == UNIT_OVERLAY_LEVEL_GLOW) out.push_back(list.aEntries[i].iDefId);
    return out;
  }
  BCVoUnit* m_mine = nullptr;
};

TEST_F(UnitOverlayTest, AGradeWeaponOfTier400ShowsItsGradeEffectAndTier300Nothing) {
  BCEquipment* weapon = Wear(m_mine, 0, kWeapon400);
  // Grade 5 of kind 0 is 83800 + 5 = 83805.
  weapon->SetGrade(5);
  int shown = 0;
  BSUnitOverlay list = Collect(m_mine, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(list.Has(83805));
  // The weapon of tier 300 is no grade item: nothing at all to show.
  m_mine->m_hEquip[0].Set(nullptr);
  Wear(m_mine, 0, kWeapon300)->SetGrade(5);
  list = Collect(m_mine, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(list.iCount, 0);
}

// The list's room is not cleared when it is made: every entry it answers
// is one Add made, with every field at its default, whatever the room held
// (another unit's entries, an earlier collect's); a copy keeps them.
TEST(UnitOverlayList, AnAddedEntryStartsAtItsDefaultsWhateverTheRoomHeld) {
  alignas(BSUnitOverlay) unsigned char room[sizeof(BSUnitOverlay)];
  std::memset(room, 0xA5, sizeof(room));
  // No parentheses after the type: with them, a type without its own written constructor would be
  // zeroed first and the 0xA5 filling lost.
  BSUnitOverlay* list = new (room) BSUnitOverlay;
  EXPECT_EQ(list->iCount, 0);
  // The stale entries all carry this id, so a search running past iCount would find it.
  EXPECT_EQ(list->Has(int(0xA5A5A5A5)), 0);
  auto expectDefaults = [](const BSUnitOverlayEntry& e, int at) {
    EXPECT_EQ(e.byKind, 0) << at;
    EXPECT_EQ(e.byDraw, UNIT_OVERLAY_DRAW_AT) << at;
    EXPECT_EQ(e.bySlot, 0) << at;
    EXPECT_EQ(e.byPart, 0) << at;
    // The one number among the defaults that is not 0, so clearing an entry to zero bytes would
    // not be enough.
    EXPECT_EQ(e.byGlowPoint, 1) << at;
    EXPECT_EQ(e.bSecond, 0) << at;
    EXPECT_EQ(e.iDefId, 0) << at;
    EXPECT_EQ(e.iFrame, 0) << at;
    EXPECT_EQ(e.vPoint.x, 0.0f) << at;
    EXPECT_EQ(e.vPoint.y, 0.0f) << at;
    EXPECT_EQ(e.vPoint.z, 0.0f) << at;
    EXPECT_EQ(e.pGlowDef, nullptr) << at;
  };
  for (int i = 0; i < UNIT_OVERLAY_MAX; ++i) {
    BSUnitOverlayEntry* e = list->Add();
    ASSERT_NE(e, nullptr) << i;
    ASSERT_EQ(e, &list->aEntries[i]);
    // Checked before the entry is overwritten with values that differ from the defaults, so that
    // the second round below meets used room.
    expectDefaults(*e, i);
    *e = BSUnitOverlayEntry{
        UNIT_OVERLAY_POINT_FX, UNIT_OVERLAY_DRAW_SELF, 3, 2, 2, 1, 80000 + i, 7, Vec3{1, 2, 3}, nullptr};
  }
  // A full list answers null and leaves iCount alone, so a caller has to test the pointer before
  // writing.
  EXPECT_EQ(list->Add(), nullptr);
  EXPECT_EQ(list->iCount, UNIT_OVERLAY_MAX);
  EXPECT_EQ(list->Has(80000 + UNIT_OVERLAY_MAX - 1), 1);
  const BSUnitOverlay copy = *list;
  EXPECT_EQ(copy.iCount, UNIT_OVERLAY_MAX);
  EXPECT_EQ(copy.aEntries[5].iDefId, 80005);
  EXPECT_EQ(copy.aEntries[5].byDraw, UNIT_OVERLAY_DRAW_SELF);
  // Collected again into the same room: nothing of the last collect shows.
  list->iCount = 0;
  // Entries 0 to 2 still held 80000 to 80002 when iCount went back to 0. Add has to reset them, or
  // Has(80001) would find the old id in entry 1.
  for (int i = 0; i < 3; ++i) expectDefaults(*list->Add(), i);
  EXPECT_EQ(list->Has(80001), 0);
  // The list was built in a local buffer, so its destructor is called by hand and nothing is
  // freed.
  list->~BSUnitOverlay();
}

// One list collected again after the unit changed answers what a new list
// answers: the grade effect of the last collect does not stay behind.
TEST_F(UnitOverlayTest, ACollectIntoAnEarlierListSeesTheUnitsChange) {
  BCEquipment* weapon = Wear(m_mine, 0, kWeapon400);
  weapon->SetGrade(5);
  BSUnitOverlay list;
  ASSERT_EQ(m_mine->CollectOverlay(&list), 1);
  ASSERT_TRUE(list.Has(83805));
  weapon->SetGrade(6);
  // The list goes in with its old count and entries; CollectOverlay has to start it over itself.
  m_mine->CollectOverlay(&list);
  const BSUnitOverlay fresh = Collect(m_mine);
  EXPECT_FALSE(list.Has(83805));
  // Collecting names the effect by id alone: 83806 appears although it has no record.
  EXPECT_TRUE(list.Has(83806));
  ASSERT_EQ(list.iCount, fresh.iCount);
  for (int i = 0; i < list.iCount; ++i) {
    EXPECT_EQ(list.aEntries[i].byKind, fresh.aEntries[i].byKind) << i;
    EXPECT_EQ(list.aEntries[i].byDraw, fresh.aEntries[i].byDraw) << i;
    EXPECT_EQ(list.aEntries[i].byGlowPoint, fresh.aEntries[i].byGlowPoint) << i;
    EXPECT_EQ(list.aEntries[i].iDefId, fresh.aEntries[i].iDefId) << i;
    EXPECT_EQ(list.aEntries[i].iFrame, fresh.aEntries[i].iFrame) << i;
  }
}

TEST_F(UnitOverlayTest, AGradePastTheTableDrawsNothingFromIt) {
  // The grade byte comes from the server; 80 entries per kind.
  for (int kindWeapon : {kWeapon400, kKind5Weapon}) {
    // 80 is the first grade past the table and 255 the largest a byte can hold.
    for (int grade : {80, 200, 255}) {
      m_mine->m_hEquip[0].Set(nullptr);
      Wear(m_mine, 0, kindWeapon)->SetGrade(grade);
      const BSUnitOverlay list = Collect(m_mine);
      for (int i = 0; i < list.iCount; ++i) EXPECT_NE(list.aEntries[i].byKind, UNIT_OVERLAY_FRAME_FX) << grade;
    }
  }
  m_mine->m_hEquip[0].Set(nullptr);
  // The last valid stretch of kind 5: 72 gives 84369, so the empty results above come from the
  // bound and not from the weapon.
  Wear(m_mine, 0, kKind5Weapon)->SetGrade(72);
  EXPECT_TRUE(Collect(m_mine).Has(84369));
  m_mine->Draw();  // and the whole draw reads nothing past a table (ASan)
}

TEST_F(UnitOverlayTest, LevelValuesPickTheGlowAndTheBoundedLevelEffect) {
  BCEquipment* ring = Wear(m_mine, 16, kRing);
  const struct {
    int level, glow, effect;
  } cases[] = {{199, 9, 0},  {200, 10, 0},   {300, 15, kLevelEffects[4]}, {240, 12, kLevelEffects[1]},
               {320, 15, 0}, {100000, 15, 0}};
  for (const auto& c : cases) {
    // The same worn ring is given a new level in each round. Level 240 gives glow 12 and effect
    // index 1, so 80301; level 320 keeps glow 15 but has no effect. An effect of 0 in the cases
    // means no entry is expected.
    ring->SetItemValue1(c.level);
    const BSUnitOverlay list = Collect(m_mine);
    EXPECT_EQ(Glows(list), std::vector<int>{c.glow}) << c.level;
    int effects = 0;
    for (int i = 0; i < list.iCount; ++i)
      if (list.aEntries[i].byKind == UNIT_OVERLAY_FRAME_FX) {
        ++effects;
        EXPECT_EQ(list.aEntries[i].iDefId, c.effect) << c.level;
      }
    EXPECT_EQ(effects, c.effect ? 1 : 0) << c.level;
  }
}

TEST_F(UnitOverlayTest, AMarkedUnitInZone26ShowsBothMarks) {
  g_iCurrentZone = 26;
  m_mine->m_iServerId = 501;
  BSUnitOverlay list = Collect(m_mine);
  EXPECT_EQ(list.iCount, 0);  // nothing to show, not marked
  // Marking goes by server id, and a slot other than the first is used, so the whole array has to
  // be searched.
  g_aiMarkedUnitIds[2] = 501;
  int shown = 0;
  list = Collect(m_mine, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(list.Has(82510));
  EXPECT_TRUE(list.Has(82511));
  // The head-mark draw of the side model: the same two, and no zone mark.
  BSUnitOverlay marks;
  AddUnitMarkedEffects(m_mine, &marks);
  ASSERT_EQ(marks.iCount, 2);
  EXPECT_EQ(marks.aEntries[0].iDefId, 82510);
  EXPECT_EQ(marks.aEntries[0].byDraw, UNIT_OVERLAY_DRAW_AT);
  EXPECT_EQ(marks.aEntries[1].iDefId, 82511);
  EXPECT_EQ(marks.aEntries[1].byDraw, UNIT_OVERLAY_DRAW_SELF);
  BSUnitOverlay zone;
  // The answer 1 does not mean that something was added: the list stays empty here. Only the
  // hidden unit in the next test gets 0.
  EXPECT_EQ(AddUnitZoneMark(m_mine, &zone), 1);
  EXPECT_EQ(zone.iCount, 0);
  EXPECT_EQ(m_mine->DrawMarkedEffects(), 1);
}

TEST_F(UnitOverlayTest, ZoneMarkThreeAloneAndTheMarkedPairInstead) {
  g_iCurrentZone = 30;
  m_mine->m_iServerId = 777;
  // Mark 3 is 82514 + 3 = 82517. Once the unit is marked in this zone, the pair 82522 and 82523
  // takes its place.
  m_mine->SetZoneMark(3);
  BSUnitOverlay list = Collect(m_mine);
  EXPECT_TRUE(list.Has(82517));
  EXPECT_FALSE(list.Has(82522));
  EXPECT_FALSE(list.Has(82523));
  g_aiMarkedUnitIds[0] = 777;
  list = Collect(m_mine);
  EXPECT_FALSE(list.Has(82517));
  EXPECT_TRUE(list.Has(82522));
  EXPECT_TRUE(list.Has(82523));
  BSUnitOverlay zone;
  EXPECT_EQ(AddUnitZoneMark(m_mine, &zone), 1);
  EXPECT_EQ(zone.iCount, 2);
  // The flag also holds back the marked pair, not just the numbered mark.
  m_mine->SetNoZoneMark(1);
  // AddUnitZoneMark appends to what the list holds, so the count is reset by hand; otherwise the
  // two entries from before would still be counted.
  zone.iCount = 0;
  EXPECT_EQ(AddUnitZoneMark(m_mine, &zone), 1);
  EXPECT_EQ(zone.iCount, 0);
  m_mine->SetZoneMark(9);  // no effect past mark 7
  m_mine->SetNoZoneMark(0);
  g_aiMarkedUnitIds[0] = -1;
  EXPECT_EQ(AddUnitZoneMark(m_mine, &zone), 1);
  EXPECT_EQ(zone.iCount, 0);
  m_mine->m_byInvisible = 1;
  EXPECT_EQ(AddUnitZoneMark(m_mine, &zone), 0);
  EXPECT_EQ(m_mine->DrawZoneMark(), 0);
}

TEST_F(UnitOverlayTest, Option108RemovesTheOverlaysButNotTheModels) {
  Wear(m_mine, 0, kWeapon400)->SetGrade(5);
  g_clientOptions.m_iNoGradeGlow = 1;
  // Starts at 1 so that the 0 expected below must come from the call.
  int shown = 1;
  const BSUnitOverlay list = Collect(m_mine, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(list.iCount, 0);
  EXPECT_EQ(m_mine->DrawModel(0, 0, 0), 1);
  EXPECT_FALSE(Slots(m_mine).empty());
  // With the option on, a full draw must not advance the effect frame, whereas an ordinary draw
  // adds one.
  const int frames = m_mine->m_iFxFrame;
  m_mine->Draw();
  EXPECT_EQ(m_mine->m_iFxFrame, frames);
}

TEST_F(UnitOverlayTest, ADefinitionEffectAloneIsEnoughAndOtherPlayersAreHidden) {
  BCVoUnit* other = MakeUnit(kPlayer);
  other->m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  int shown = 0;
  Collect(other, &shown);
  EXPECT_EQ(shown, 0);
  // The test owns this effect. It is taken out of slot 3 before the delete at the end, so the unit
  // never holds a freed pointer.
  BCSfx* fx = new BCSfx(nullptr);
  other->SetDefSfx(3, fx);
  Collect(other, &shown);
  EXPECT_EQ(shown, 1);
  // The hide option outweighs the definition effect, which is still in its slot at this point.
  g_clientOptions.m_iHideOtherPlayers = 1;
  Collect(other, &shown);
  EXPECT_EQ(shown, 0);
  other->SetDefSfx(3, nullptr);
  EXPECT_EQ(other->m_uDefSfxMask, 0u);
  g_clientOptions.m_iHideOtherPlayers = 0;
  // With the option off again the answer stays 0, now because the effect is gone.
  Collect(other, &shown);
  EXPECT_EQ(shown, 0);
  delete fx;
}

TEST_F(UnitOverlayTest, TheWholeDrawAdvancesItsFramesAndLeavesDepthWritesOn) {
  Wear(m_mine, 0, kWeapon400)->SetGrade(5);
  // Level 260 gives glow 13 and effect index (260 - 220) / 20 = 2, so this draw has a grade
  // effect, a glow and a level effect to go through.
  Wear(m_mine, 16, kRing)->SetItemValue1(260);
  // Depth writes are put in a known state first; the value is read back from the device after the
  // draw, so a pass that turns them off has to turn them on again.
  GfxSetZWriteEnable(0, 1);
  const int glow = m_mine->m_iGlowFrame, fx = m_mine->m_iFxFrame;
  m_mine->Draw();
  EXPECT_EQ(m_mine->m_iGlowFrame, glow + 1);
  EXPECT_EQ(m_mine->m_iFxFrame, fx + 1);
  uint32_t zWrite = 0;
  g_pD3DDevice->GetRenderState(GFX_RS_ZWRITEENABLE, &zWrite);
  EXPECT_EQ(zWrite, 1u);
  EXPECT_FLOAT_EQ(g_fUnitDrawScale, 0.5f);
  // The model was rebuilt from every worn part, with no class hiding.
  EXPECT_EQ(Slots(m_mine), (std::set<std::string>{"E0:40100", "E16:40103"}));
}

// An overlay naming an effect whose record is missing asks for it once: 200
// frames leave the error log as the first frame left it, the class's line
// written once.
TEST_F(UnitOverlayTest, AMissingEffectIsLookedUpAndLoggedOnceNotEveryFrame) {
  Wear(m_mine, 0, kWeapon400)->SetGrade(6);
  ASSERT_TRUE(Collect(m_mine).Has(83806));
  // Clears what setup and the collect may have logged, so the lines read below come from drawing.
  RemoveErrorLogs();
  m_mine->Draw();
  const std::vector<std::string> first = ReadErrorLogs();
  ASSERT_FALSE(first.empty());
  for (int frame = 1; frame < 200; ++frame) m_mine->Draw();
  const std::vector<std::string> logs = ReadErrorLogs();
  // Compares the whole logs, so any other line repeated per frame would fail here too, not just
  // the one counted below.
  EXPECT_EQ(logs, first);
  int lines = 0;
  for (const std::string& log : logs)
    lines += log.find("BCSfxDef::BCSfxDef GetMemLoadPtr Error[83806]") != std::string::npos;
  EXPECT_EQ(lines, 1);
}
}  // namespace

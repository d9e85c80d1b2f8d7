// The unit's life: the pool's blocks, give-backs and zone resets, and what
// InitFromDef makes of each kind of definition.
#include <gtest/gtest.h>

#include <cfloat>
#include <set>
#include <vector>

#include "Share/unit_fixture.h"
#include "rules/tables/unit_pd.h"
#include "support/error_logs.h"

namespace {
class UnitPoolTest : public TempDirTest {
 protected:
  void TearDown() override {
    FreeUnitPool();
    TempDirTest::TearDown();
  }
  static int FreeInBlock(int i) { return g_unitPool.GetBlock(i).GetFreeCount(); }
};
}  // namespace

TEST_F(UnitPoolTest, TwoThousandComeFromBlockZeroTheNextFromABlockOfAHundred) {
  ASSERT_EQ(InitUnitPool(), 1);
  ASSERT_EQ(g_unitPool.GetBlock(0).GetCount(), 2000);
  std::vector<BCVoUnit*> units;
  for (int i = 0; i < 2000; ++i) units.push_back(NewUnitFromPool());
  // The lowest address is handed out first.
  EXPECT_EQ(units[0], g_unitPool.GetBlock(0).GetElement(0));
  EXPECT_EQ(units[1999], g_unitPool.GetBlock(0).GetElement(1999));
  EXPECT_EQ(g_unitPool.GetUsedBlockCount(), 1);
  BCVoUnit* next = NewUnitFromPool();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(g_unitPool.GetUsedBlockCount(), 2);
  EXPECT_EQ(g_unitPool.GetBlock(1).GetCount(), 100);
  EXPECT_TRUE(g_unitPool.GetBlock(1).Contains(next));
  EXPECT_EQ(IsPooledUnit(next), 1);
  BCVoUnit outside;
  EXPECT_EQ(IsPooledUnit(&outside), 0);
  EXPECT_EQ(outside.ReleaseToPool(), 0) << "not the pool's: the caller frees it";
}

TEST_F(UnitPoolTest, AFreedBlockIsFlushedOnlyWhenAnotherWhollyFreeBlockIsKept) {
  ASSERT_EQ(InitUnitPool(2, 2), 1);
  std::vector<BCVoUnit*> units;
  for (int i = 0; i < 8; ++i) units.push_back(NewUnitFromPool());  // blocks 0 .. 3
  ASSERT_EQ(g_unitPool.GetUsedBlockCount(), 4);
  // Block 2 entirely free first: it is the only free one beyond block 0.
  for (int i : {4, 5}) EXPECT_EQ(units[i]->ReleaseToPool(), 1);
  EXPECT_EQ(g_unitPool.GetUsedBlockCount(), 4);
  EXPECT_EQ(FreeInBlock(2), 2);
  // The last unit of block 3: block 2 is kept, block 3 is flushed.
  EXPECT_EQ(units[6]->ReleaseToPool(), 1);
  EXPECT_EQ(units[7]->ReleaseToPool(), 1);
  EXPECT_EQ(g_unitPool.GetUsedBlockCount(), 3);
  EXPECT_TRUE(g_unitPool.GetBlock(2).IsUsed());
  EXPECT_FALSE(g_unitPool.GetBlock(3).IsUsed());
  // Block 0 stays even when entirely free.
  for (int i : {0, 1}) EXPECT_EQ(units[i]->ReleaseToPool(), 1);
  EXPECT_TRUE(g_unitPool.GetBlock(0).IsUsed());
  EXPECT_EQ(FreeInBlock(0), 2);
}

TEST_F(UnitPoolTest, ASecondGiveBackIsRefusedWithOneLogLine) {
  ASSERT_EQ(InitUnitPool(4, 4), 1);
  BCVoUnit* a = NewUnitFromPool();
  BCVoUnit* b = NewUnitFromPool();
  ASSERT_EQ(a->ReleaseToPool(), 1);
  EXPECT_EQ(a->m_dwInitMarker, UNIT_RELEASED_MARKER);
  const int freeBefore = FreeInBlock(0);
  RemoveErrorLogs();
  // 1: the pool holds it, so the registry must not delete it either.
  EXPECT_EQ(a->ReleaseToPool(), 1);
  EXPECT_EQ(FreeInBlock(0), freeBefore) << "the address went on the stack twice";
  const std::vector<std::string> logs = TakeErrorLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("BCVoUnit::ReleaseToPool"), std::string::npos);
  // One object is never handed out to two owners.
  std::set<BCVoUnit*> seen{b};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(seen.insert(NewUnitFromPool()).second);
}

// The start-up pool of 2,000 units makes none of them: each is made when
// first taken, in the order a pool made whole would hand them out, and a
// unit given back or a zone reset hands out the same records again.
TEST_F(UnitPoolTest, UnitsAreMadeWhenFirstTakenInThePoolsOrder) {
  ASSERT_EQ(InitUnitPool(), 1);
  BCFreeList<BCVoUnit>& block = g_unitPool.GetBlock(0);
  EXPECT_EQ(block.GetMadeCount(), 0);
  std::vector<BCVoUnit*> units;
  for (int i = 0; i < 5; ++i) units.push_back(NewUnitFromPool());
  EXPECT_EQ(block.GetMadeCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(units[size_t(i)], block.GetElement(0) + i) << i;
  // A unit given back is the next one taken, and nothing more is made.
  ASSERT_EQ(units[2]->ReleaseToPool(), 1);
  EXPECT_EQ(NewUnitFromPool(), units[2]);
  EXPECT_EQ(block.GetMadeCount(), 5);
  EXPECT_EQ(NewUnitFromPool(), units[4] + 1);
  EXPECT_EQ(block.GetMadeCount(), 6);
  // After a zone reset the same records come out in the same order.
  ResetUnitPool();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(NewUnitFromPool(), units[0] + i) << i;
  EXPECT_EQ(block.GetMadeCount(), 6);
  EXPECT_EQ(block.GetFreeCount(), 2000 - 6);
}
TEST_F(UnitWorldTest, AZoneResetInvalidatesLiveUnitsSoTheirRecordsAreFreed) {
  UnitRecordSpec player;
  player.hp = 100;
  AddUnit(10000, player);
  ASSERT_EQ(OpenDefs(), 1);
  ASSERT_EQ(InitUnitPool(8, 8), 1);
  // Three zone changes with player units still in use; under LeakSanitizer
  // a unit that kept its records across the reset leaks them when its next
  // InitFromDef overwrites the pointers.
  for (int zone = 0; zone < 3; ++zone) {
    std::vector<BCVoUnit*> live;
    for (int i = 0; i < 5; ++i) live.push_back(static_cast<BCVoUnit*>(UnitDef(10000)->NewInstance()));
    for (BCVoUnit* unit : live) {
      ASSERT_NE(unit, nullptr);
      ASSERT_NE(unit->m_unitPD, nullptr);
      ASSERT_NE(unit->m_pTradeOffer, nullptr);
    }
    live[0]->ReleaseToPool();
    ResetUnitPool();
    for (BCVoUnit* unit : live) {
      EXPECT_EQ(unit->m_dwInitMarker, UNIT_RELEASED_MARKER);
      EXPECT_EQ(unit->m_unitPD, nullptr);
      EXPECT_EQ(unit->m_pTradeOffer, nullptr);
    }
    EXPECT_EQ(g_unitPool.GetBlock(0).GetFreeCount(), 8) << "every unit is free again";
  }
  FreeUnitPool();
}

namespace {
struct KindCase {
  const char* name;
  int id;        // 0: no definition
  uint8_t kind;  // the class
  int64_t hp;
  int32_t mp;
  int level;
  int category;
  int wantLevel;
  float radius;
  bool records;  // trade offer and persistent data
  int characterKind;
};
}  // namespace

TEST_F(UnitWorldTest, InitFromDefByKind) {
  const KindCase cases[] = {
      {"player 10000", 10000, 0, 500, 40, 77, 0, 1, 16.0f, true, 1},
      {"player 13001", 13001, 3, 500, 40, 77, 0, 1, 16.0f, true, 1},
      {"creature", 14100, 5, 300, 20, 12, 0, 12, 16.0f, false, 0},
      {"class 7", 18100, 7, 50, 0, 30, 3, 30, 16.0f, false, 0},
      {"monster", 16001, 1, 900, 10, 45, 1, 45, 16.0f, false, 0},
      {"horse carrier", 12100, 1, 200, 0, 3, 1, 3, 9.0f, false, 1},
      {"none", 0, 0, 0, 0, 0, 1, 0, 16.0f, false, 0},
  };
  for (const KindCase& c : cases) {
    if (c.id == 0) continue;
    UnitRecordSpec s;
    s.kind = c.kind;
    s.hp = c.hp;
    s.mp = c.mp;
    s.level1 = c.level;
    AddUnit(c.id, s);
  }
  ASSERT_EQ(OpenDefs(), 1);
  g_iClientTick = 1234;
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    BCVoUnit unit;
    unit.InitFromDef(c.id ? UnitDef(c.id) : nullptr);
    EXPECT_EQ(unit.m_dwInitMarker, UNIT_LIVE_MARKER);
    EXPECT_EQ(unit.GetDefDrivenMode(), c.category);
    EXPECT_EQ(unit.GetLevel(), c.wantLevel);
    EXPECT_FLOAT_EQ(unit.m_fRadius, c.radius);
    EXPECT_EQ(unit.m_pTradeOffer != nullptr, c.records);
    EXPECT_EQ(unit.m_unitPD != nullptr, c.records);
    EXPECT_EQ(unit.IsCharacterKind(), c.characterKind);
    if (c.id) {
      EXPECT_EQ(unit.GetMaxHP(), c.hp);
      EXPECT_EQ(unit.GetHP(), c.hp);
      EXPECT_EQ(unit.GetMaxMP(), c.mp);
      EXPECT_EQ(unit.m_i64MaxHPBase, c.hp);
    } else {
      EXPECT_EQ(unit.GetMaxHP(), 1);
      EXPECT_EQ(unit.GetHP(), 1);
      EXPECT_EQ(unit.GetMP(), 1);
      EXPECT_EQ(unit.m_i64MaxHPBase, 0);
    }
    EXPECT_EQ(unit.m_iSP, 1);
    EXPECT_EQ(unit.m_iMaxSP, 1);
    // The change words: what the first update record must carry.
    EXPECT_EQ(unit.m_dwDirty1, 0x43F7400u | (c.kind == 5 ? 0x40000000u : 0u));
    EXPECT_EQ(unit.m_dwDirty2, 0x20u);
    EXPECT_EQ(unit.m_dwDirty3, 0u);
    EXPECT_EQ(unit.m_dwWornOptionMask, 0xFFFFFFFFu);
    EXPECT_EQ(unit.m_dwUnitFlags, 0x2u);
    EXPECT_EQ(unit.m_byAction, 2);
    EXPECT_EQ(unit.m_bPlaced, 1);
    EXPECT_EQ(unit.m_bEquipDirty, 1);
    EXPECT_EQ(unit.m_iSpawnGroup, -1);
    EXPECT_EQ(unit.GetTag(), -1);
    EXPECT_EQ(unit.m_iSpawnTick, 1234);
    EXPECT_EQ(unit.m_iFishFxFrame, -1);
    EXPECT_FLOAT_EQ(unit.m_fLastDrawScale, 0.5f);
    EXPECT_EQ(unit.m_fSlideDirX, FLT_MAX);
    EXPECT_EQ(unit.m_fSlideDirZ, FLT_MAX);
    EXPECT_EQ(unit.m_model.m_pOwner, &unit);
    EXPECT_EQ(unit.GetCmdCode(), 0);
    if (unit.m_unitPD) {
      EXPECT_EQ(unit.m_unitPD->m_iTickDeadline, 1234u + 54000u);
      EXPECT_EQ(unit.m_unitPD->m_iFlagWord, 1);
    }
  }
}

// A unit made again while it still owns the records of its last life frees
// them first (the asan build reports the leak otherwise): made again as a
// monster it owns nothing, made again as a player it owns fresh records.
TEST_F(UnitWorldTest, InitFromDefFreesTheRecordsTheUnitStillOwns) {
  UnitRecordSpec player, monster;
  player.kind = 3;
  monster.kind = 1;
  AddUnit(13001, player);
  AddUnit(16001, monster);
  ASSERT_EQ(OpenDefs(), 1);
  for (int next : {16001, 13001}) {
    SCOPED_TRACE(next);
    BCVoUnit unit;
    unit.InitFromDef(UnitDef(13001));
    ASSERT_NE(unit.m_pTradeOffer, nullptr);
    ASSERT_NE(unit.m_unitPD, nullptr);
    unit.m_pSkills = new uint8_t[6]();
    unit.m_pQuests = new uint8_t[40]();
    unit.InitFromDef(UnitDef(next));
    EXPECT_EQ(unit.m_pSkills, nullptr);
    EXPECT_EQ(unit.m_pQuests, nullptr);
    EXPECT_EQ(unit.m_pTradeOffer != nullptr, next == 13001);
    EXPECT_EQ(unit.m_unitPD != nullptr, next == 13001);
  }
}

TEST_F(UnitWorldTest, TheHPGapToTheReferenceNeedsFlag1AndALargerReference) {
  UnitRecordSpec ref, flagged, plain;
  ref.hp = 1000;
  flagged.hp = 400;
  flagged.flag1 = 1;
  plain.hp = 400;
  AddUnit(16001, ref);
  AddUnit(16002, flagged);
  AddUnit(16003, plain);
  ASSERT_EQ(OpenDefs(), 1);
  BCVoUnit unit;
  unit.InitFromDef(UnitDef(16002));
  EXPECT_EQ(unit.m_iDefHPGap, 0) << "no reference set";
  g_pUnitHPReferenceDef = UnitDef(16001);
  unit.InitFromDef(UnitDef(16002));
  EXPECT_EQ(unit.m_iDefHPGap, 600);
  unit.InitFromDef(UnitDef(16003));
  EXPECT_EQ(unit.m_iDefHPGap, 0) << "flag 1 not set";
  g_pUnitHPReferenceDef = UnitDef(16002);
  unit.InitFromDef(UnitDef(16001));
  EXPECT_EQ(unit.m_iDefHPGap, 0) << "the reference is smaller";
  g_pUnitHPReferenceDef = nullptr;
}

TEST(UnitLevel, SetLevelCapsByClass) {
  BCVoUnit unit;
  EXPECT_EQ(unit.SetLevel(1500), 1);
  EXPECT_EQ(unit.GetLevel(), 1500);
  EXPECT_EQ(unit.m_dwDirty1 & 0x2000u, 0x2000u);
  unit.m_i64Exp = 99;
  EXPECT_EQ(unit.SetLevel(1501), 0);
  EXPECT_EQ(unit.GetLevel(), 1500);
  EXPECT_EQ(unit.m_i64Exp, 99) << "a refused level changes nothing";
  EXPECT_EQ(unit.SetLevel(7), 1);
  EXPECT_EQ(unit.m_i64Exp, 0);
}

TEST_F(UnitWorldTest, ACreatureLevelStopsAt1300) {
  UnitRecordSpec s;
  s.kind = 5;
  AddUnit(14100, s);
  ASSERT_EQ(OpenDefs(), 1);
  BCVoUnit unit;
  unit.InitFromDef(UnitDef(14100));
  unit.m_dwDirty1 = 0;
  EXPECT_EQ(unit.SetLevel(1301), 0);
  EXPECT_EQ(unit.m_dwDirty1, 0u);
  EXPECT_EQ(unit.SetLevel(1300), 1);
  EXPECT_EQ(unit.m_dwDirty1, 0x40002000u);
}

TEST_F(UnitWorldTest, PlayerBagsAreSizedWhenTheirDataArrives) {
  UnitRecordSpec player, creature;
  creature.kind = 5;
  AddUnit(10000, player);
  AddUnit(14100, creature);
  EquipmentRecordSpec item;
  item.cellWidth = item.cellHeight = 1;
  AddEquipment(40200, item);
  ASSERT_EQ(OpenDefs(), 1);
  BCVoUnit* p = MakeUnit(10000);
  ASSERT_NE(p->m_unitPD, nullptr);
  EXPECT_FALSE(p->m_unitPD->m_mainBag.HasArrays()) << "reset, not yet sized";
  EXPECT_EQ(p->InitPlayerBags(), 1);
  const BCInvBag& main = p->m_unitPD->m_mainBag;
  EXPECT_EQ(main.GetColumns(), 8);
  EXPECT_EQ(main.GetRows(), 18);
  EXPECT_EQ(main.m_pOwner, p);
  EXPECT_EQ(main.m_uBagKind, uint32_t(INV_BAG_KIND_INVENTORY));
  const BCInvBag& second = p->m_unitPD->m_bag2;
  EXPECT_EQ(second.GetRows(), 3);
  EXPECT_EQ(second.m_uBagKind, uint32_t(INV_BAG_KIND_OTHER));
  // The warehouse's nine pages are sized and owned with the main bag.
  for (uint32_t page = 0; page < CHANGO_PAGE_COUNT; ++page) {
    BCInvBag* bag = p->m_unitPD->m_chango.GetPage(page);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->GetColumns(), 8) << page;
    EXPECT_EQ(bag->GetRows(), 18) << page;
    EXPECT_EQ(bag->m_pOwner, p) << page;
  }
  EXPECT_EQ(p->m_unitPD->m_chango.m_pOwner, p);
  EXPECT_EQ(p->CountBagItem(40200), 0);
  ASSERT_EQ(p->m_unitPD->m_mainBag.PutDefAt(g_bcVoDefMgr.GetDef(40200), 9), 1);
  EXPECT_EQ(p->CountBagItem(40200), 1);
  // A summoned creature has no persistent data: every bag operation is 0.
  BCVoUnit* c = MakeUnit(14100);
  EXPECT_EQ(c->m_unitPD, nullptr);
  EXPECT_EQ(c->InitPlayerBags(), 1);
  EXPECT_EQ(c->CountBagItem(40200), 0);
  EXPECT_EQ(c->GetCompanion(), nullptr);
}

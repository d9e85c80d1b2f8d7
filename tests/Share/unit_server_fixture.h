// The server-side unit rules' test world: item definitions of every kind
// the rules tell apart (durable, stackable, large fillers, ammunition, a
// skill), player units with persistent data and bags, worn items of both
// kinds and items in bags.
#pragma once

#include <gtest/gtest.h>

#include "Share/unit_fixture.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/body_compo_pool.h"
#include "objects/object_resources.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/my_pd.h"
#include "rules/tables/unit_pd.h"
#include "support/error_logs.h"
#include "support/object_def_writer.h"

namespace unit_server_test {

constexpr int kPlayer = 10000;
constexpr int kCarrier = 10001;
constexpr int kCreatureOwner = 14000;
constexpr int kDurable = 40600;     // durability 1000, 1 x 1
constexpr int kPlain = 40610;       // no durability, 1 x 1
constexpr int kStack = 40620;       // stackable, 1 x 1
constexpr int kFiller = 40630;      // 8 x 17: fills all but the last row
constexpr int kSpecial = 40640;     // special kind 3
constexpr int kAmmo = 40650;        // price 1000, pack 50
constexpr int kCheapAmmo = 40651;   // price 1, pack 100
constexpr int kNoPackAmmo = 40652;  // price 1000, pack 0
constexpr int kSkill = 40660;       // per point 2, band 1: 5, band 3: 9
constexpr int kBody = 30600;        // durability 500
constexpr int kItem49007 = 49007;   // stackable

class UnitServerTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    InitBodyCompoPool(2, 1);
    InitEquipmentPool(10, 10);
    auto item = [&](int w, int h, int stackable, int durability) {
      EquipmentRecordSpec s;
      s.cellWidth = uint8_t(w);
      s.cellHeight = uint8_t(h);
      s.stackable = stackable;
      s.maxDurability = durability;
      s.itemClass = 2;
      s.inventory = 1;
      return s;
    };
    AddEquipment(kDurable, item(1, 1, 0, 1000));
    AddEquipment(kPlain, item(1, 1, 0, 0));
    AddEquipment(kStack, item(1, 1, 1, 0));
    AddEquipment(kFiller, item(8, 17, 0, 0));
    EquipmentRecordSpec special = item(1, 1, 0, 0);
    special.specialKind = 3;
    AddEquipment(kSpecial, special);
    auto ammo = [&](int id, int64_t price, int pack) {
      EquipmentRecordSpec s = item(1, 1, 0, 0);
      s.priceA = price;
      s.initialCounter = pack;
      AddEquipment(id, s);
    };
    ammo(kAmmo, 1000, 50);
    ammo(kCheapAmmo, 1, 100);
    ammo(kNoPackAmmo, 1000, 0);
    EquipmentRecordSpec skill = item(1, 1, 0, 0);
    skill.table1[0] = 2;
    skill.table1[1] = 5;
    skill.table1[3] = 9;
    skill.baseStatA = 40;
    AddEquipment(kSkill, skill);
    AddEquipment(kItem49007, item(1, 1, 1, 0));
    BodyCompoRecordSpec body;
    body.maxDurability = 500;
    AddBodyCompo(kBody, body);
    UnitRecordSpec player;
    AddUnit(kPlayer, player);
    AddUnit(kCarrier, player);
    AddUnit(kCreatureOwner, player);
    ASSERT_EQ(OpenDefs(), 1);
    RemoveErrorLogs();
  }

  void TearDown() override {
    // Pooled items go back before their pools are freed.
    g_bcDelayedCallList.Clear();
    g_bcInstMgr.ClearAll();
    FreeEquipmentPool();
    FreeBodyCompoPool();
    UnitWorldTest::TearDown();
  }

  // A player unit with persistent data, both bags set up, free to change
  // its bags.
  BCVoUnit* Player(int defId = kPlayer) {
    BCVoUnit* u = MakeUnit(defId);
    if (u->m_unitPD == nullptr) u->m_unitPD = new BSUnitPD;
    EXPECT_EQ(u->InitPlayerBags(), 1);
    u->m_uFlags |= 0x4u;
    return u;
  }
  BCBodyCompo* WearBody(BCVoUnit* unit, int slot, int itemId) {
    BCBodyCompo* part = new BCBodyCompo;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
    part->InitFromDef(def ? def->AsBodyCompoDef() : nullptr);
    part->m_iDefId = itemId;
    EXPECT_NE(g_bcInstMgr.Add(part), 0);
    unit->m_hBodyCompo[slot].Set(part);
    return part;
  }
  // A registered item object of the definition, in no bag or slot.
  BCEquipment* MakeItem(int itemId, int count = 1) {
    BCEquipment* item = new BCEquipment;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
    item->m_pDef = def ? def->AsEquipmentDef() : nullptr;
    item->m_iDefId = itemId;
    item->m_iStackCount = count;
    EXPECT_NE(g_bcInstMgr.Add(item), 0);
    return item;
  }
  // An item object of the definition placed in the bag at the cell.
  static BCVoObject* Put(BCInvBag& bag, int id, int cell, int count = 1) {
    BCVoObject* item = bag.CreateItemAtWithCount(id, cell, count);
    EXPECT_NE(item, nullptr) << id << " at " << cell;
    return item;
  }
  // Fills the main bag but for its last `freeCells` cells.
  static void FillBut(BCInvBag& bag, int freeCells) {
    Put(bag, kFiller, 0);
    for (int cell = 136; cell < 144 - freeCells; ++cell) Put(bag, kPlain, cell);
  }
  static int ReservedCells(BCInvBag& bag) {
    int n = 0;
    for (int i = 0; i < bag.GetCellCount(); ++i) n += bag.m_pReserved[i].occupied ? 1 : 0;
    return n;
  }
  static std::vector<uint8_t> PDBytes(const BSMyPD& pd) { return {pd.Data(), pd.Data() + pd.DataLength()}; }
};

}  // namespace unit_server_test

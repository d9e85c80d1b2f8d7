/*
 * Checks the item id rules across ids and nation codes, using fake definitions registered in the
 * process-wide g_bcVoDefMgr. The rules also depend on g_iNationCode, so a test sets it before
 * asking, and TearDown resets both globals for the next test. One test works out the expected
 * answer for a whole id range; the others pin single ids, groups, missing definitions and item
 * objects.
 */
#include "rules/tables/item_def_id_lists.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "core/state/app_globals.h"
#include "core/util/item_id_family.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/unit_id_family.h"
#include "support/id_list_text.h"
#include "support/temp_dir.h"

namespace {
// An item definition that answers a chosen trade kind and item class.
class FakeItemDef : public BCVoObjectDef {
 public:
  FakeItemDef(int id, int tradeKind, int itemClass)
      : BCVoObjectDef(&g_bcVoDefMgr, id), m_iTradeKind(tradeKind), m_iItemClass(itemClass) {}
  int GetTradeKind() override { return m_iTradeKind; }
  int GetItemClass() override { return m_iItemClass; }

  int m_iTradeKind;
  int m_iItemClass;
};

const char* const kExemptList =
    "47700-47702, 47706-47709, 47786-47788, 47792, 47796-47799, 47814-47821, 47823, 47834-47838, 47843, 47847, "
    "47851, 47855, 48354, 48363, 49598, 49728, 49963, 49964";
// 47843 and 49286 are left out on purpose: their answer depends on the nation, so the range test
// adds them itself.
const char* const kChangoList =
    "47885, 47887, 48331, 48378, 48385, 48478, 49673, 49732, 49735, 49849, 49850, 49864, 49869, 49874, 49970, "
    "49982, 49983, 49999, 48365-48370, 48398, 49652, 49726, 48336-48339, 48377, 48379, 48323, 48474, 49719, "
    "49733, 49783, 49784, 49789, 49793";

// Runs in a folder of its own: a definition the database cannot find is
// logged there.
class ItemDefIdListsTest : public TempDirTest {
 protected:
  // Both globals outlive a test. Definitions left by AddEveryItemDef would include 45000, which
  // AMissingDefinition needs to be absent.
  void TearDown() override {
    g_bcVoDefMgr.Clear();
    g_iNationCode = 0;
    TempDirTest::TearDown();
  }

  // Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. The
  // returned pointer is for further calls; the tests never delete it.
  FakeItemDef* AddItemDef(int id, int tradeKind, int itemClass) {
    auto* def = new FakeItemDef(id, tradeKind, itemClass);
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    return def;
  }

  // Trade kinds 0 to 5 and classes 0, 2, 3, 8, 32, 10 spread over the ids.
  static int KindOf(int id) { return id % 6; }
  // Dividing by 7 first holds the class for seven ids while the kind changes with each id, so
  // every pairing of the six kinds and six classes occurs. Id 40000 gets kind 4 (40000 % 6) and
  // class 3 (5714 % 6 = 2).
  static int ClassOf(int id) {
    const int classes[6] = {0, 2, 3, 8, 32, 10};
    return classes[(id / 7) % 6];
  }
  void AddEveryItemDef() {
    for (int id = 40000; id <= 49999; ++id) AddItemDef(id, KindOf(id), ClassOf(id));
  }

  // rfind with position 0 can match only at the start, so this counts file names beginning with
  // ORUN_ERR.
  int ErrorLogCount() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
      if (entry.path().filename().string().rfind("ORUN_ERR", 0) == 0) ++n;
    return n;
  }
};
}  // namespace

// With a definition for every item, each list answers its fixed ids and
// its definition rule, nation by nation, over the whole id range.
TEST_F(ItemDefIdListsTest, ListsAndDefinitionRulesOverTheWholeRange) {
  AddEveryItemDef();
  IdListText exempt(kExemptList), chango(kChangoList);
  for (int nation = 0; nation <= 4; ++nation) {
    g_iNationCode = nation;
    int wrong = 0;
    // Stops a nation after about five mismatches, so a broken rule does not flood the output.
    for (int id = kIdRangeFirst; id <= kIdRangeLast && wrong < 5; ++id) {
      bool item = id >= 40000 && id <= 49999;
      int kind = item ? KindOf(id) : 0, itemClass = item ? ClassOf(id) : 0;
      // Nation 3 goes by trade kind alone. Id 47709 is on the fixed list and has kind 3, so it is
      // exempt for nation 0 but not for nation 3.
      bool wantExempt = item && (nation == 3 ? (kind != 3 && kind != 4) : (exempt.Contains(id) || kind == 5));
      // Only nation 1 consults the definition: 40000, with kind 4, is storable there and nowhere
      // else.
      bool wantChango = chango.Contains(id) || (nation <= 3 && id == 47843) || (nation == 4 && id == 49286) ||
                        (item && nation == 1 && (kind == 4 || itemClass == 8));
      if (IsNoTradeExemptItemId(id) != wantExempt) {
        ++wrong;
        ADD_FAILURE() << "IsNoTradeExemptItemId nation " << nation << " id " << id;
      }
      if (IsChangoStorableSpecialItemId(id) != wantChango) {
        ++wrong;
        ADD_FAILURE() << "IsChangoStorableSpecialItemId nation " << nation << " id " << id;
      }
    }
  }
  EXPECT_EQ(ErrorLogCount(), 0);
}

// The exempt list holds its group; the warehouse list holds its groups.
TEST_F(ItemDefIdListsTest, TheListsCallTheGroupsTheyName) {
  AddEveryItemDef();
  // Nation 3 is skipped because it refuses kinds 3 and 4 even for ids on the fixed list.
  for (int nation : {0, 1, 2, 4}) {
    g_iNationCode = nation;
    for (int id = 40000; id <= 49999; ++id) {
      if (IsItemGroup47797(id)) {
        EXPECT_TRUE(IsNoTradeExemptItemId(id)) << id;
      }
      if (IsItemGroup48365(id) || IsItemGroup49652(id) || IsItemGroup48336(id) || IsItemGroup48377(id)) {
        EXPECT_TRUE(IsChangoStorableSpecialItemId(id)) << id;
      }
    }
  }
}

TEST_F(ItemDefIdListsTest, OtherCategoriesNeverAskTheDatabase) {
  for (int nation = 0; nation <= 4; ++nation) {
    g_iNationCode = nation;
    // No definition is registered, so a lookup would leave an error log. 39999 and 50000 sit just
    // outside the item range, and -47700 is a listed id with its sign flipped.
    for (int id : {INT_MIN, -47700, -1, 0, 1, 10001, 30222, 39999, 50000, 60376, 83085, 99999, INT_MAX}) {
      EXPECT_FALSE(IsNoTradeExemptItemId(id)) << nation << " " << id;
      EXPECT_FALSE(IsChangoStorableSpecialItemId(id)) << nation << " " << id;
    }
  }
  EXPECT_EQ(ErrorLogCount(), 0);
}

TEST_F(ItemDefIdListsTest, AMissingDefinition) {
  // The Kel edition exempts an item without a definition; the others need
  // a definition of trade kind 5 outside the fixed list.
  g_iNationCode = 3;
  EXPECT_TRUE(IsNoTradeExemptItemId(45000));
  for (int nation : {0, 1, 2, 4}) {
    g_iNationCode = nation;
    EXPECT_FALSE(IsNoTradeExemptItemId(45000)) << nation;
    EXPECT_TRUE(IsNoTradeExemptItemId(47700)) << nation;
    EXPECT_FALSE(IsChangoStorableSpecialItemId(45000)) << nation;
  }
  // The same id now has a definition of kind 5, which alone turns the answer. The nation is set
  // again because the loop left it at 4.
  AddItemDef(45000, 5, 0);
  g_iNationCode = 0;
  EXPECT_TRUE(IsNoTradeExemptItemId(45000));
}

TEST_F(ItemDefIdListsTest, CalledOutNationEdges) {
  for (int nation = 0; nation <= 4; ++nation) {
    g_iNationCode = nation;
    EXPECT_EQ(IsChangoStorableSpecialItemId(47843), nation <= 3) << nation;
    EXPECT_EQ(IsChangoStorableSpecialItemId(49286), nation == 4) << nation;
  }
  // Kel: a fixed-list id whose definition has trade kind 3 is not exempt.
  AddItemDef(47700, 3, 0);
  g_iNationCode = 3;
  EXPECT_FALSE(IsNoTradeExemptItemId(47700));
  g_iNationCode = 0;
  EXPECT_TRUE(IsNoTradeExemptItemId(47700));
}

TEST_F(ItemDefIdListsTest, SpecialRecordItems) {
  // Each definition meets one condition at a time: kind 3, kind 4, class 8 or class 32. 45005
  // meets none, 49690 qualifies by id despite kind 0 and class 0, and 49714 qualifies with no
  // definition at all.
  AddItemDef(45001, 3, 0);
  AddItemDef(45002, 4, 0);
  AddItemDef(45003, 0, 8);
  AddItemDef(45004, 0, 32);
  AddItemDef(45005, 5, 2);
  AddItemDef(49690, 0, 0);
  struct Case {
    int id;
    bool want;
  };
  for (const Case& c : {Case{45001, true}, Case{45002, true}, Case{45003, true}, Case{45004, true}, Case{45005, false},
                        Case{49690, true}, Case{49714, true}, Case{0, false}}) {
    BCVoObject item;
    item.m_iDefId = c.id;
    EXPECT_EQ(IsSpecialRecordItem(&item), c.want) << c.id;
  }
  EXPECT_FALSE(IsSpecialRecordItem(nullptr));
}

TEST_F(ItemDefIdListsTest, RareOptionClassOfADefinitionAndAnItem) {
  for (int itemClass : {0, 1, 2, 3, 4, 8, 32}) {
    // Gives each class an id of its own, so no definition is registered twice. The item reaches
    // the same definition through m_iDefId, so both calls must agree.
    int id = 46000 + itemClass;
    FakeItemDef* def = AddItemDef(id, 0, itemClass);
    bool want = itemClass == 2 || itemClass == 3;
    EXPECT_EQ(IsRareOptionClassDef(def), want) << itemClass;
    BCVoObject item;
    item.m_iDefId = id;
    EXPECT_EQ(IsRareOptionClassItem(&item), want) << itemClass;
  }
}

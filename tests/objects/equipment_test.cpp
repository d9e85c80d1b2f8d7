/*
 * Tests the equipment item from its plain values up to its drawing on the ground. The value tests
 * build a BCEquipment on the stack and need no files. The world tests queue definition records
 * with AddItemDef, write and open them with one WriteAndOpen call, and only then create instances
 * through the global definition and instance managers, so records have to be added before the
 * files are opened. The ground tests add a box model per item and a fixed terrain height, and tell
 * which model was drawn from the world matrix it was left with. Pools, managers and model settings
 * are global, so the fixtures set them up and undo them around every test.
 */
#include "objects/equipment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/util/obj_handle.h"
#include "engine/cache/btf_manager.h"
#include "engine/model/btf.h"
#include "objects/equipment_def.h"
#include "objects/equipment_pool.h"
#include "objects/glow.h"
#include "objects/money.h"
#include "objects/money_def.h"
#include "objects/object_resources.h"
#include "objects/sfx_fixture.h"
#include "objects/unit_model.h"
#include "support/def_writer.h"
#include "support/error_logs.h"
#include "support/model_writer.h"
#include "support/unit_model_fixture.h"
#include "world/nav_tri_height.h"

namespace {

// Stack count, amount and options need no definition.
TEST(EquipmentValues, StackCountLimits) {
  struct Case {
    // Only -1 asks for a stack of 1; another negative such as -7 ends at 0. The setter keeps at
    // most 99999, so 100000 is cut by one.
    int n, expected;
  } cases[] = {{-1, 1}, {0, 0}, {-7, 0}, {1, 1}, {99999, 99999}, {100000, 99999}};
  for (const Case& c : cases) {
    BCEquipment item;
    item.SetItemValueM(c.n);
    EXPECT_EQ(item.GetItemValueM(), c.expected) << c.n;
  }
  BCEquipment item;
  item.SetItemValueM(3);
  // The charge is the same number as the stack count: 3 - 5 would be -2, is held at 0, and the new
  // count is returned.
  EXPECT_EQ(item.AddCharge(-5), 0);
  EXPECT_EQ(item.GetItemValueM(), 0);
  item.AddCharge(150000);  // no upper limit
  EXPECT_EQ(item.GetItemValueM(), 150000);
}

TEST(EquipmentValues, AddAmountNeverGoesBelowZero) {
  BCEquipment item;
  item.AddAmount(-1);
  EXPECT_EQ(item.GetAmount(), 0);
  item.SetAmount(1);
  item.AddAmount(-1);
  EXPECT_EQ(item.GetAmount(), 0);
  // No debt is carried over from the removals that were cut off: 0 + 5 gives 5.
  item.AddAmount(5);
  EXPECT_EQ(item.GetAmount(), 5);
}

TEST(EquipmentValues, OptionOperations) {
  BCEquipment item;
  // The values land on options 0, 5, 10 and 15. Their sum, 1 + 2 + 3 + 255 = 261, does not fit in
  // a byte although each option does, so the total has to be kept in a wider type.
  const int values[] = {1, 2, 3, 255};
  // Halving rounds up: 1 stays 1, 3 becomes 2 and 255 becomes 128. An option that is set therefore
  // never drops to 0, which is why the count is still 4 afterwards.
  const int halves[] = {1, 1, 2, 128};
  for (int i = 0; i < 4; ++i) item.SetOption(i * 5, values[i]);
  item.SetOption(23, 9);  // past the last: ignored
  item.SetOption(-1, 9);
  EXPECT_EQ(item.GetOption(23), 0);
  EXPECT_EQ(item.CountOptions(), 4);
  EXPECT_EQ(item.SumOptions(), 261);
  EXPECT_EQ(item.HasOptions(), 1);
  item.HalveOptions();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(item.GetOption(i * 5), halves[i]) << values[i];
  EXPECT_EQ(item.CountOptions(), 4);
  uint8_t copy[EQUIP_OPTION_COUNT] = {};
  // The return value is 0 even though options were copied, so it must not be read as a byte count.
  // Index 15 holds the fourth value, already halved from 255.
  EXPECT_EQ(item.GetOptionBytes(copy), 0);
  EXPECT_EQ(copy[15], 128);
  BCEquipment other;
  // The copy has to be compared before the source is cleared below; all EQUIP_OPTION_COUNT bytes
  // must agree, the zero ones included.
  other.CopyOptionsFrom(&item);
  EXPECT_EQ(std::memcmp(other.GetOptions(), item.GetOptions(), EQUIP_OPTION_COUNT), 0);
  item.ClearOptions();
  EXPECT_EQ(item.CountOptions(), 0);
  EXPECT_EQ(item.HasOptions(), 0);
}

TEST(EquipmentValues, HasExtraPropertiesWithoutDefinition) {
  struct Case {
    // Any one of the three is enough by itself: a nonzero option 22, a nonzero value 3, or a grade
    // above 5. Grade 5 still answers 0 and grade 6 answers 1.
    int option, value, grade, expected;
  } cases[] = {{0, 0, 0, 0}, {7, 0, 0, 1}, {0, 3, 0, 1}, {0, 0, 5, 0}, {0, 0, 6, 1}};
  for (const Case& c : cases) {
    BCEquipment item;
    item.SetOption(22, c.option);
    item.SetItemValue3(c.value);
    item.SetGrade(c.grade);
    EXPECT_EQ(item.HasExtraProperties(), c.expected) << c.option << " " << c.value << " " << c.grade;
  }
}

TEST(EquipmentValues, LabelsKeepNineteenCharacters) {
  BCEquipment item;
  // Of the 26 letters the first 19 stay, up to "s", and the text is still terminated.
  item.SetLabelA("abcdefghijklmnopqrstuvwxyz");
  EXPECT_STREQ(item.GetLabelA(), "abcdefghijklmnopqrs");
  item.SetLabelB("short");
  EXPECT_STREQ(item.GetLabelB(), "short");
  item.ClearLabelA();
  EXPECT_STREQ(item.GetLabelA(), "");
  item.SetItemValueL(9);
  EXPECT_EQ(item.IsItemValueLSet(), 1);
}

// Adds the equipment and money pools to the world fixture, along with short ways to define and
// create items. The pools are freed after the base teardown, so that an instance released there
// still has its pool to return to.
class EquipmentWorldTest : public SfxWorldTest {
 protected:
  void SetUp() override {
    SfxWorldTest::SetUp();
    InitEquipmentPool(1000, 100);
    InitMoneyPool(500, 50);
  }
  void TearDown() override {
    SfxWorldTest::TearDown();
    FreeEquipmentPool();
    FreeMoneyPool();
  }
  // The spec is turned into record bytes during the call, so a test can change the same spec and
  // add it again under another id.
  void AddItemDef(int id, const EquipmentRecordSpec& spec) {
    File(DEF_FILE_EQUIPMENT).Add(uint32_t(id), EquipmentRecordBytes(spec));
  }
  // Gives null when the manager has no definition for the id.
  BCEquipmentDef* Def(int id) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    return def ? def->AsEquipmentDef() : nullptr;
  }
  // The instance manager keeps the created object in its registry. A test gives it back with
  // Remove and its m_iRegIndex, never with delete.
  BCEquipment* Make(int id) {
    BCVoObject* object = g_bcInstMgr.CreateFromDef(Def(id));
    return object ? object->AsEquipment() : nullptr;
  }
};

TEST_F(EquipmentWorldTest, DurabilityOperations) {
  EquipmentRecordSpec worn;
  worn.maxDurability = 100;
  AddItemDef(40001, worn);
  AddItemDef(40002, EquipmentRecordSpec{});
  ASSERT_EQ(WriteAndOpen(), 1);
  BCEquipment* item = Make(40001);
  ASSERT_NE(item, nullptr);
  // High starts at 95 of a maximum of 100; 94 is just short of it.
  item->SetDurability(94);
  EXPECT_EQ(item->IsDurabilityHigh(), 0);
  item->SetDurability(95);
  EXPECT_EQ(item->IsDurabilityHigh(), 1);
  // 95 + 50 would be 145 and stops at the maximum of 100, as does the single step after it. In the
  // other direction 100 - 300 stops at 0.
  item->AddDurability(50);
  EXPECT_EQ(item->GetDurability(), 100);
  item->IncDurability();
  EXPECT_EQ(item->GetDurability(), 100);
  EXPECT_EQ(item->NeedsRepair(), 0);
  item->SubDurability(300);
  EXPECT_EQ(item->GetDurability(), 0);
  BCEquipment* plain = Make(40002);
  ASSERT_NE(plain, nullptr);
  plain->SetDurability(95);
  EXPECT_EQ(plain->IsDurabilityHigh(), 0);  // maximum 0
  EXPECT_EQ(plain->NeedsRepair(), 1);
}

TEST_F(EquipmentWorldTest, HasExtraPropertiesAtHighRequiredLevel) {
  EquipmentRecordSpec high;
  high.requiredLevel = 400;
  AddItemDef(40001, high);
  // One level lower than the first record, to pin the limit at exactly 400.
  high.requiredLevel = 399;
  AddItemDef(40002, high);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCEquipment* a = Make(40001);
  BCEquipment* b = Make(40002);
  ASSERT_TRUE(a && b);
  // Grade 1 is not enough on its own, as the item at level 399 shows, so the difference between
  // the two answers comes from the required level.
  a->SetGrade(1);
  b->SetGrade(1);
  EXPECT_EQ(a->HasExtraProperties(), 1);
  EXPECT_EQ(b->HasExtraProperties(), 0);
}

// The rows fix the order in which the category is decided, not just the results. 40001 and 40002
// differ only in specialKind and give 16 and 8; 41753 has the same record as 40002 but gives 3, so
// certain ids go before the kind code. Likewise 48046 and 49776 leave the answer 15 that class 10
// gives 40019. Class 3 with an empty mask and the unlisted class 99 both fall back to 17.
TEST_F(EquipmentWorldTest, ItemCategoryBranches) {
  struct Case {
    int id, attrA, kind, itemClass, mask, creature, expected;
  } cases[] = {
      {40001, 1, 1000, 2, 1, 0, 16},   {41753, 0, 1000, 2, 1, 0, 3},    {40002, 0, 1000, 2, 1, 0, 8},
      {49500, 0, 0, 2, 1, 0, 19},      {48479, 0, 0, 2, 1, 0, 18},      {40003, 0, 0, 2, 1, 1, 20},
      {40004, 0, 0, 2, 1 << 8, 0, 0},  {40005, 0, 0, 11, 1 << 1, 0, 1}, {40006, 0, 0, 35, 1 << 9, 0, 2},
      {40007, 0, 0, 2, 1 << 11, 0, 3}, {40008, 0, 0, 2, 1 << 5, 0, 17}, {40009, 0, 0, 3, 1 << 10, 0, 4},
      {40010, 0, 0, 3, 1 << 1, 0, 5},  {40011, 0, 0, 3, 1 << 2, 0, 6},  {40012, 0, 0, 3, 1 << 4, 0, 7},
      {40013, 0, 0, 3, 0, 0, 17},      {40014, 0, 0, 1, 0, 0, 9},       {48089, 0, 0, 6, 0, 0, 17},
      {40015, 0, 0, 6, 0, 0, 10},      {40016, 0, 0, 37, 0, 0, 11},     {40017, 0, 0, 5, 0, 0, 13},
      {40018, 0, 0, 29, 0, 0, 14},     {48046, 0, 0, 10, 0, 0, 18},     {49776, 0, 0, 10, 0, 0, 17},
      {40019, 0, 0, 10, 0, 0, 15},     {40020, 0, 0, 40, 0, 0, 18},     {40021, 0, 0, 4, 0, 0, 21},
      {40022, 0, 0, 99, 0, 0, 17},
  };
  // All records go in during a first pass because the files are written and opened once for the
  // whole table.
  for (const Case& c : cases) {
    EquipmentRecordSpec s;
    s.specialKind = c.attrA;
    s.kindCode = c.kind;
    s.itemClass = c.itemClass;
    s.classMask = c.mask;
    AddItemDef(c.id, s);
  }
  ASSERT_EQ(WriteAndOpen(), 1);
  for (const Case& c : cases) {
    BCEquipment* item = Make(c.id);
    ASSERT_NE(item, nullptr) << c.id;
    // The carried creature belongs to the instance and not to the record, so it can only be set
    // after creation. For 40003 it outweighs the class and mask and gives 20.
    item->m_iCreatureDefId = c.creature;
    EXPECT_EQ(item->GetItemCategory(), c.expected) << c.id;
  }
}

TEST_F(EquipmentWorldTest, MoneyExceptions) {
  AddItemDef(48000, EquipmentRecordSpec{});
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoObject* object = g_bcInstMgr.CreateFromDef(g_bcVoDefMgr.GetDef(48000));
  ASSERT_NE(object, nullptr);
  // The static_cast is valid only because this id creates a BCMoney; the pool check that follows
  // confirms it before the money calls are made.
  BCMoney* money = static_cast<BCMoney*>(object->AsEquipment());
  EXPECT_TRUE(IsPooledMoney(money));
  EXPECT_EQ(money->IsMoney(), 1);
  EXPECT_EQ(money->IsItem(), 1);
  money->SetItemValueM(250000);  // no stack limit for money
  EXPECT_EQ(money->GetMoney(), 250000);
  money->SetMoneyAmount(0x100000005LL);  // the low 32 bits
  EXPECT_EQ(money->GetMoney(), 5);
  money->SetMoneyAmount(-3);
  EXPECT_EQ(money->GetMoney(), -3);  // widened with its sign
  const int count = g_bcInstMgr.GetObjectCount();
  // The money is gone after this call and its pointer must not be used again. An empty first block
  // in the money pool shows that the heap went back to the pool it came from.
  g_bcInstMgr.Remove(money->m_iRegIndex);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), count - 1);
  EXPECT_TRUE(g_bcMoneyPool.GetBlock(0).IsWhollyFree());
  EXPECT_FALSE(ErrorLogged("FreeInstance"));
}

// A money heap answers as the item it is: AsEquipment gives the BCMoney
// itself, and so does a handle to it.
TEST_F(EquipmentWorldTest, AMoneyHeapAnswersAsEquipment) {
  AddItemDef(48000, EquipmentRecordSpec{});
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoObject* object = g_bcInstMgr.CreateFromDef(g_bcVoDefMgr.GetDef(48000));
  // The dynamic_cast finds the BCMoney without going through AsEquipment, so the comparison below
  // does not test AsEquipment against itself.
  BCMoney* money = dynamic_cast<BCMoney*>(object);
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(object->AsEquipment(), money);
  BCObjHandle handle;
  handle.Set(object);
  EXPECT_EQ(handle.GetEquipment(), money);
}

TEST_F(EquipmentWorldTest, SetupTakesTheCounterAndDefaults) {
  EquipmentRecordSpec s;
  // A record value of -1 becomes 2147483647, the largest signed 32-bit number, while 77 is taken
  // over unchanged.
  s.initialCounter = -1;
  AddItemDef(40001, s);
  s.initialCounter = 77;
  AddItemDef(40002, s);
  ASSERT_EQ(WriteAndOpen(), 1);
  BCEquipment* a = Make(40001);
  BCEquipment* b = Make(40002);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(IsPooledEquipment(a));
  EXPECT_EQ(a->m_iCounter, 2147483647);
  EXPECT_EQ(b->m_iCounter, 77);
  EXPECT_EQ(a->GetTag(), -1);
  EXPECT_EQ(a->GetItemValueN(), 1050);
  EXPECT_EQ(a->GetItemValueL(), -1);
  EXPECT_EQ(a->GetItemValueM(), 1);
  // The trail buffers come with the definition. An item built without one has a null pointer here,
  // and the trail methods have to cope with that.
  EXPECT_NE(a->m_pTrail, nullptr);
  BCEquipment bare;
  EXPECT_EQ(bare.m_pTrail, nullptr);
}

// An item's glow leaves with it: out of the world and out of the registry.
TEST_F(EquipmentWorldTest, GlowLeavesWithTheItem) {
  File(DEF_FILE_GLOW).Add(70001, GlowRecordBytes(GlowRecordSpec{}));
  EquipmentRecordSpec s;
  s.glowId = 70001;
  AddItemDef(40001, s);
  ASSERT_EQ(WriteAndOpen(), 1);
  // Counts are compared with this starting value, so objects that were registered earlier do not
  // matter.
  const int before = g_bcInstMgr.GetObjectCount();
  BCEquipment* left = Make(40001);
  ASSERT_NE(left, nullptr);
  BCGlow* glow = left->GetGlow();
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->m_pOwnerItem, left);
  // Two more objects: the item and its glow are registered separately.
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before + 2);
  left->LeaveWorld();
  EXPECT_EQ(left->GetGlow(), nullptr);
  // The item drops its glow pointer at once, but the registry is only emptied by the update
  // passes. The item pointer is dead after these ticks.
  RunTicks(2);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before);

  // Given back to the pool while still registered (a rebuilt bag).
  BCEquipment* bagged = Make(40001);
  ASSERT_NE(bagged, nullptr);
  ASSERT_NE(bagged->GetGlow(), nullptr);
  // This path skips LeaveWorld, so removing the item has to release the glow as well; otherwise
  // the count would stay one too high.
  g_bcInstMgr.Remove(bagged->m_iRegIndex);
  RunTicks(2);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before);
}

TEST_F(EquipmentWorldTest, ThousandBagItemsMadeAndGivenBack) {
  File(DEF_FILE_GLOW).Add(70001, GlowRecordBytes(GlowRecordSpec{}));
  EquipmentRecordSpec s;
  s.glowId = 70001;
  AddItemDef(40001, s);
  ASSERT_EQ(WriteAndOpen(), 1);
  const int before = g_bcInstMgr.GetObjectCount();
  const int blocks = g_bcEquipmentPool.GetUsedBlockCount();
  const int free0 = g_bcEquipmentPool.GetBlock(0).GetFreeCount();
  // The second round runs on memory the first gave back. If items were lost, the used blocks or
  // the free count of block 0 would differ from their starting values.
  for (int round = 0; round < 2; ++round) {
    std::vector<BCEquipment*> bag;
    for (int i = 0; i < 1000; ++i) {
      BCEquipment* item = Make(40001);
      ASSERT_NE(item, nullptr);
      bag.push_back(item);
    }
    // 1000 items with one glow each make 2000 objects.
    EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before + 2000);
    for (BCEquipment* item : bag) g_bcInstMgr.Remove(item->m_iRegIndex);
    RunTicks(2);
    EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before);
    EXPECT_EQ(g_bcEquipmentPool.GetUsedBlockCount(), blocks);
    EXPECT_EQ(g_bcEquipmentPool.GetBlock(0).GetFreeCount(), free0);
  }
  EXPECT_FALSE(ErrorLogged("Error"));
}

}  // namespace

namespace {

namespace mw = model_writer;

// Gives each listed item its own model, so that a test can see whose model was drawn. The global
// model reader, shared definition and height function are replaced in SetUp and put back in
// TearDown.
class EquipmentGroundTest : public EquipmentWorldTest {
 protected:
  void SetUp() override {
    EquipmentWorldTest::SetUp();
    g_bcEquipmentBTFMgr.SetFolder(".\\equipment\\");
    m_pfnPackReader = g_bcEquipmentBTFMgr.GetPackReader();
    // Without a pack reader the manager loads the loose files written below; the old reader is
    // kept so that TearDown can restore it.
    g_bcEquipmentBTFMgr.SetPackReader(nullptr);
    // Every item its own box model, named after the item.
    for (int id : kIds) {
      // The same name goes into the file name and the record, which is what ties the item to its
      // model: 48000 uses "m48000".
      const std::string name = "m" + std::to_string(id);
      WriteFile("equipment/" + name + ".B3D", mw::Write(unit_fixture::MakeBoxModel("Box", 0, 0, 0, 2, "none.tga")));
      AddItemDef(id, unit_fixture::Item(0, name));
    }
    // Worn pieces for the model values: slot 5, and slots outside the 23
    // equipment entries.
    const int slots[] = {5, 23, 30, -1};
    // Gives items 40010 to 40013, all sharing the model of 40001 and differing only in slot.
    for (int i = 0; i < 4; ++i) {
      EquipmentRecordSpec worn = unit_fixture::Item(slots[i], "m40001");
      worn.requiredLevel = 400;
      AddItemDef(40010 + i, worn);
    }
    ASSERT_EQ(WriteAndOpen(), 1);
    // Has to follow WriteAndOpen, since the definition is looked up in the opened files.
    g_pItemDef48003 = g_bcVoDefMgr.GetDef(48003);
    // Every spot has height 12.5, so a test can tell the terrain's height from the one it passed
    // in.
    SetNavTriHeightFunction([](float, float, int) { return 12.5f; });
  }
  void TearDown() override {
    // Cleared before the base teardown so that the global does not keep pointing at a definition
    // of a finished test.
    g_pItemDef48003 = nullptr;
    SetNavTriHeightFunction(nullptr);
    g_bcEquipmentBTFMgr.SetPackReader(m_pfnPackReader);
    EquipmentWorldTest::TearDown();
  }
  // The model belongs to the definition and is shared by its items, so its matrix tells only where
  // it was last drawn.
  CBTF* ModelOf(int id) { return Def(id)->GetPartModel(0, 0, 0); }
  // 1 when the model was last placed at the item's spot.
  static int PlacedAt(CBTF* model, float x) { return model && model->m_matWorld.m[3][0] == x; }

  static constexpr int kIds[] = {40001, 48000, 48003, 48046, 49556};
  PackReaderFn m_pfnPackReader = nullptr;
};

TEST_F(EquipmentGroundTest, GroundModels) {
  for (int id : kIds) ASSERT_NE(ModelOf(id), nullptr) << id;
  struct Case {
    // The ordinary item 40001 is shown with the model of 48003, while the other three show their
    // own.
    int id, shows;  // the item whose model is drawn
  } cases[] = {{40001, 48003}, {48000, 48000}, {48046, 48046}, {49556, 49556}};
  float x = 100;
  for (const Case& c : cases) {
    BCEquipment* item = Make(c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Draw(0, 0, 0), 0) << "not placed";
    ASSERT_EQ(item->EnterWorld(x, 55, 20, -1, 0, 0), 1);
    EXPECT_EQ(item->m_vPos.y, 12.5f) << "the triangle's height, not the given one";
    EXPECT_EQ(item->IsPlaced(), 1);
    EXPECT_EQ(item->Draw(0, 0, 0), 1);
    EXPECT_TRUE(PlacedAt(ModelOf(c.shows), x)) << c.id;
    if (c.shows != c.id) {
      EXPECT_FALSE(PlacedAt(ModelOf(c.id), x)) << c.id;
    }
    // A new x for each item keeps an earlier placement from passing as the current one; the second
    // loop goes on from 140.
    x += 10;
  }
  EXPECT_EQ(ModelOf(48000)->m_dwDrawFlags & MONEY_DRAW_FLAGS, MONEY_DRAW_FLAGS);
  EXPECT_EQ(ModelOf(48003)->m_dwDrawFlags & MONEY_DRAW_FLAGS, 0u);

  // Without the shared definition ordinary items draw nothing.
  g_pItemDef48003 = nullptr;
  for (const Case& c : cases) {
    BCEquipment* item = Make(c.id);
    ASSERT_EQ(item->EnterWorld(x, 0, 20, -1, 0, 0), 1);
    // Draw still answers 1 when nothing is shown, so only the model's position reveals the
    // difference: 40001 leaves every model alone and the others are placed as before.
    EXPECT_EQ(item->Draw(0, 0, 0), 1);
    EXPECT_EQ(PlacedAt(ModelOf(c.shows), x), c.shows != 48003) << c.id;
    x += 10;
  }
}

TEST_F(EquipmentGroundTest, AnUndrawableItemIsNotDrawn) {
  BCEquipment* item = Make(48000);
  ASSERT_EQ(item->EnterWorld(7, 0, 0, -1, 0, 0), 1);
  item->m_bDrawable = 0;
  EXPECT_EQ(item->Draw(0, 0, 0), 0);
  EXPECT_FALSE(PlacedAt(ModelOf(48000), 7));
  // Once detached, the item answers 0 from Tick.
  item->DetachFromWorld();
  EXPECT_EQ(item->Tick(nullptr), 0);
}

TEST_F(EquipmentGroundTest, PartValuesAndGradesGoToTheirSlotsOnly) {
  for (int i = 0; i < 4; ++i) {
    BCEquipment* item = Make(40010 + i);
    ASSERT_NE(item, nullptr);
    item->SetItemValue1(7);
    item->SetItemValue2(9);
    item->SetGrade(3);
    // Guards around the arrays catch a write past either end.
    uint16_t colours[UNIT_MODEL_COLOUR_VALUES + 16] = {};
    uint8_t glows[UNIT_MODEL_COLOUR_VALUES + 16] = {};
    item->FillPartValues(colours + 8, 0);
    item->FillPartGrades(glows + 8, 0);
    int changed = 0;
    for (int k = 0; k < UNIT_MODEL_COLOUR_VALUES + 16; ++k) changed += (colours[k] != 0) + (glows[k] != 0);
    if (i == 0) {
      // Equipment entries follow the body slots, so slot 5 is found at UNIT_MODEL_BODY_SLOTS + 5.
      // The 9 from value 2 arrives there and the 7 from value 1 appears nowhere, which leaves two
      // changes: one colour and one grade.
      EXPECT_EQ(colours[8 + UNIT_MODEL_BODY_SLOTS + 5], 9);
      EXPECT_EQ(glows[8 + UNIT_MODEL_BODY_SLOTS + 5], 3);
      EXPECT_EQ(changed, 2);
    } else {
      EXPECT_EQ(changed, 0) << "slot outside the entries, item " << 40010 + i;
    }
  }
}

TEST_F(EquipmentWorldTest, TrailKeepsTheLastTenPairsInOrder) {
  AddItemDef(40001, EquipmentRecordSpec{});
  ASSERT_EQ(WriteAndOpen(), 1);
  BCEquipment* item = Make(40001);
  ASSERT_NE(item, nullptr);
  // The eleventh pair pushes out the first. Index 0 then holds pair 2 and index 9 holds pair 11,
  // hence i + 2 below.
  for (int i = 1; i <= 11; ++i) item->AddTrailPoint(1, Vec3{float(i), 0, 0}, Vec3{0, float(i), 0});
  ASSERT_EQ(item->GetTrailCount(1), 10);
  for (int i = 0; i < 10; ++i) {
    // The middle argument picks the point of the pair: 0 for the first, which varies in x, and 1
    // for the second, which varies in y.
    EXPECT_EQ(item->GetTrailPoint(1, 0, i)->x, float(i + 2));
    EXPECT_EQ(item->GetTrailPoint(1, 1, i)->y, float(i + 2));
  }
  EXPECT_EQ(item->GetTrailPoint(1, 0, 10), nullptr);
  EXPECT_EQ(item->GetTrailCount(0), 0);
  item->AddTrailPoint(12, Vec3{}, Vec3{});  // outside the 12 parts: ignored
  item->AddTrailPoint(-1, Vec3{}, Vec3{});
  item->AddTrailPoint(11, Vec3{5, 5, 5}, Vec3{});
  EXPECT_EQ(item->GetTrailCount(11), 1);
  item->ClearTrail(1);
  EXPECT_EQ(item->GetTrailCount(1), 0);
  BCEquipment bare;  // no definition: no trail buffers
  bare.AddTrailPoint(0, Vec3{}, Vec3{});
  EXPECT_EQ(bare.GetTrailCount(0), 0);
}

TEST_F(EquipmentWorldTest, SortKeyAndCarriedCreature) {
  EquipmentRecordSpec s;
  s.flagT = 1;
  AddItemDef(40001, s);  // flag T 1: key 3
  // The flag is still 1 from the record before, so the key 4 shows that class 12 overrides it.
  s.itemClass = 12;
  AddItemDef(40002, s);                      // class 12: key 4
  AddItemDef(40003, EquipmentRecordSpec{});  // flag T 0: key 4
  ASSERT_EQ(WriteAndOpen(), 1);
  EXPECT_EQ(Make(40001)->GetSortKey(), 3);
  EXPECT_EQ(Make(40002)->GetSortKey(), 4);
  BCEquipment* item = Make(40003);
  EXPECT_EQ(item->GetSortKey(), 4);
  item->m_iCreatureDefId = 19029;
  item->m_iCreatureLevel = 12;
  // All set bits lie above the low 32, so clearing just the lower half would leave this field
  // unchanged.
  item->m_iCreatureExp = 1LL << 40;
  EXPECT_EQ(item->GetItemCategory(), 20);
  item->ClearCarriedCreature();
  EXPECT_EQ(item->GetEquipValueA(), 0);
  EXPECT_EQ(item->GetEquipWord(), 0);
  EXPECT_EQ(item->GetEquipValue64(), 0);
  EXPECT_EQ(item->GetOwner(), nullptr);
}

}  // namespace

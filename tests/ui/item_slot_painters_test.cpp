// The item-slot painters: where icons and markers land, which markers and
// counts an item gets, and that no cell or slot outside its grid is read.
#include "ui/item_slot_painters.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "ui/item_marks.h"
#include "ui/text_input_mgr.h"
#include "ui_device_test.h"
#include "windows/social/chat_input.h"

namespace {
// Screen quads sit half a pixel up and left of their pixel.
float Left(const RecordedQuad& q) { return q.x0 + 0.5f; }
// Adding the half back gives whole pixels to compare: a recorded 201.5 reads as 202.
float Top(const RecordedQuad& q) { return q.y0 + 0.5f; }

// An item or unit definition answering only what the painters ask.
class FakeDef : public BCVoObjectDef {
 public:
  FakeDef(int id, int w, int h, BCImage* icon) : BCVoObjectDef(&g_bcVoDefMgr, id), m_w(w), m_h(h), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return uint8_t(m_w); }
  uint8_t GetCellHeight() override { return uint8_t(m_h); }
  // The same picture comes back for whatever arguments, so a recorded quad can be traced to its
  // definition by its texture.
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  int IsStackable() override { return m_iStackable; }
  int GetMaxDurability() override { return m_iMaxDurability; }
  int m_w, m_h;
  BCImage* m_pIcon;
  int m_iStackable = 0;
  int m_iMaxDurability = 0;
};

// Gives the painters a unit with two empty bags and a separate image for each icon and marker. A
// test finds out what was drawn, and where, by asking for the quads of one picture.
class ItemSlotPaintersTest : public UiDeviceTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the pictures are made and freed
    // within its lifetime.
    UiDeviceTest::SetUp();
    for (auto& picture : m_pictures) {
      picture = std::make_unique<BCImage>();
      ASSERT_EQ(picture->CreateBlank(25, 25, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    }
    // The marks lie next to each other in the picture enum, so mark i takes picture kMark0 + i.
    for (int i = 0; i < ITEM_MARK_COUNT; ++i) g_pItemMarkImage[i] = m_pictures[kMark0 + i].get();
    m_me.InitFromDef(nullptr);
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    // Three rows make 24 cells, with eight columns to a row. The tests of cells 23 and 24 rely on
    // this size.
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    g_bcMyUnit.Set(&m_me);
  }
  void TearDown() override {
    g_bcMyUnit.ClearUnit();
    // The definitions and the mark table hold plain pointers to the pictures, so both are cleared
    // out before m_pictures is reset.
    for (FakeDef* def : m_defs) g_bcVoDefMgr.RemoveDef(def);
    for (auto& mark : g_pItemMarkImage) mark = nullptr;
    m_pictures = {};
    UiDeviceTest::TearDown();
  }
  // Registers a definition under its id, which is how the painters get from a bag record to an
  // icon. It is noted in m_defs so that TearDown can take it out of the shared manager again.
  FakeDef* AddDef(int id, int w, int h, int picture) {
    auto* def = new FakeDef(id, w, h, m_pictures[picture].get());
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    m_defs.push_back(def);
    return def;
  }
  // The cell number is passed twice, and the options and remaining values are zero, so a test's
  // item stands out only by its count, wear or creature.
  void PutInBag(int id, int cell, int count = 1, int wear = 0, const CreatureRecord* creature = nullptr) {
    const uint8_t options[ITEM_OPTION_COUNT] = {};
    m_me.m_unitPD->m_mainBag.SetCellRecord(id, cell, uint16_t(cell), count, creature, 0, 0, 0, options, uint16_t(wear),
                                           0, 0, 0);
  }
  std::vector<RecordedQuad> Quads(int picture) { return QuadsOf(m_pictures[picture].get(), 0); }

  // kPictures has to stay last, as it is the size of the picture array.
  enum { kItemIcon, kCreatureIcon, kMark0, kMark1, kMark2, kPictures };
  std::array<std::unique_ptr<BCImage>, kPictures> m_pictures;
  std::vector<FakeDef*> m_defs;
  BCVoUnit m_me;
};

TEST_F(ItemSlotPaintersTest, ItemIconIsCentredByCellsOrByItsOwnSize) {
  FakeDef* def = AddDef(40001, 2, 3, kItemIcon);
  ClearRecord();
  // Centres by cells of 25 pixels: 2 x 3 cells are 50 x 75, so the left edge is 100 + (60 - 50) /
  // 2 = 105 and the top 200 + 5 / 2 = 202, with the half dropped.
  ASSERT_EQ(DrawItemIcon(def, 100, 200, 60, 80, 0, 0), 1);
  std::vector<RecordedQuad> quads = Quads(kItemIcon);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(Left(quads[0]), 105.0f);
  EXPECT_EQ(Top(quads[0]), 202.0f);
  // Natural: centred on the 25 x 25 picture.
  ClearRecord();
  // Here the cell counts play no part: 100 + 35 / 2 = 117 and 200 + 55 / 2 = 227, halves dropped
  // again.
  ASSERT_EQ(DrawItemIcon(def, 100, 200, 60, 80, 0, 1), 1);
  quads = Quads(kItemIcon);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(Left(quads[0]), 117.0f);
  EXPECT_EQ(Top(quads[0]), 227.0f);
  EXPECT_EQ(DrawItemIcon(nullptr, 0, 0, 10, 10, 0, 0), 0);
  // The draw flags are cleared after the draw.
  EXPECT_EQ(m_pictures[kItemIcon]->m_dwDrawFlags, 0u);
}

TEST_F(ItemSlotPaintersTest, BagItemSitsAtItsAnchorCellWithTheWornOutMarkerFrom95Percent) {
  FakeDef* def = AddDef(40002, 1, 1, kItemIcon);
  def->m_iMaxDurability = 100;
  // Cell 17 is column 1 of row 2 in a bag of eight columns, and a wear of 95 out of 100 lies
  // exactly on the marker's limit.
  PutInBag(40002, 17, 1, 95);
  ClearRecord();
  DrawInvBagItems(nullptr, 300, 100);
  std::vector<RecordedQuad> quads = Quads(kItemIcon);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(Left(quads[0]), 331.0f);
  EXPECT_EQ(Top(quads[0]), 156.0f);
  ASSERT_EQ(Quads(kMark0).size(), 1u);
  // The marker shares its left edge with the icon it belongs to.
  EXPECT_EQ(Left(Quads(kMark0)[0]), 331.0f);
}

TEST_F(ItemSlotPaintersTest, WornOutRule) {
  // Both sides of the limit are tried: 95 of 100 counts as worn and 94 does not. A maximum of 0 is
  // never worn here, whatever the wear, so an item without durability gets no marker.
  struct Case {
    int wear, max;
    bool worn;
  } cases[] = {{95, 100, true}, {94, 100, false}, {100, 0, false}, {5, 0, false}, {50, 50, true}, {0, 1, false}};
  for (const Case& c : cases) EXPECT_EQ(IsAlmostWornOutValues(c.wear, c.max), c.worn) << c.wear << "/" << c.max;
}

TEST_F(ItemSlotPaintersTest, StackCountColours) {
  EXPECT_EQ(GetStackCountColor(12345), STACK_COUNT_WHITE);
  // The colour changes at exactly 10000, which is still white, while 9999 is green.
  EXPECT_EQ(GetStackCountColor(10000), STACK_COUNT_WHITE);
  EXPECT_EQ(GetStackCountColor(9999), STACK_COUNT_GREEN);
}

TEST_F(ItemSlotPaintersTest, CarriedCreatureShowsOnlyItsIconAndTheExpiryMarker) {
  AddDef(40003, 1, 1, kItemIcon)->m_iStackable = 0;
  AddDef(20001, 1, 1, kCreatureIcon);
  CreatureRecord creature = {};
  // The carried creature is found through its own definition id, and that definition's icon is
  // drawn in place of the item's.
  creature.creatureDefId = 20001;
  PutInBag(40003, 0, 1, 0, &creature);
  // Expiry kind 2 brings up the third mark picture. The checks on the other two show that it comes
  // alone.
  m_me.m_unitPD->m_mainBag.m_pbyExpiryKind[0] = 2;
  ClearRecord();
  DrawInvBagItems(nullptr, 0, 0);
  EXPECT_EQ(Quads(kItemIcon).size(), 0u);
  ASSERT_EQ(Quads(kCreatureIcon).size(), 1u);
  EXPECT_EQ(Left(Quads(kCreatureIcon)[0]), 5.0f);
  EXPECT_EQ(Quads(kMark2).size(), 1u);
  EXPECT_EQ(Quads(kMark1).size(), 0u);
  EXPECT_EQ(Quads(kMark0).size(), 0u);
}

TEST_F(ItemSlotPaintersTest, GetItemIdAtChecksEveryCellAndSlot) {
  AddDef(40004, 1, 1, kItemIcon);
  // 143 is the last cell of the main bag, so the next index is the first one outside it.
  PutInBag(40004, 143);
  const uint8_t options[ITEM_OPTION_COUNT] = {};
  m_me.m_unitPD->m_bag2.SetCellRecord(40004, 23, 23, 1, nullptr, 0, 0, 0, options, 0, 0, 0, 0);
  // Both bags are asked for their last cell, the one after it and -1. The equipment and companion
  // sources answer 0, as nothing is worn, and so do the source numbers 6 and -1, which name no
  // source.
  struct Case {
    int index, source, id;
  } cases[] = {
      {143, ITEM_SOURCE_MAIN_BAG, 40004},
      {144, ITEM_SOURCE_MAIN_BAG, 0},
      {-1, ITEM_SOURCE_MAIN_BAG, 0},
      {23, ITEM_SOURCE_SECOND_BAG, 40004},
      {24, ITEM_SOURCE_SECOND_BAG, 0},
      {-1, ITEM_SOURCE_SECOND_BAG, 0},
      {22, ITEM_SOURCE_EQUIP, 0},
      {23, ITEM_SOURCE_EQUIP, 0},
      {11, ITEM_SOURCE_BODY_PART, 0},
      {-5, ITEM_SOURCE_BODY_PART, 0},
      {0, ITEM_SOURCE_COMPANION_EQUIP, 0},
      {0, ITEM_SOURCE_COMPANION_BODY_PART, 0},
      {0, 6, 0},
      {0, -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetItemIdAt(&m_me, c.index, c.source), c.id) << c.index << " " << c.source;
  EXPECT_EQ(GetItemIdAt(nullptr, 0, 0), 0);
}

TEST_F(ItemSlotPaintersTest, EquipSlotRowsOutsideTheTableDrawNothing) {
  // The table has two rows, so 2 is the first index past the end and -1 lies before the start.
  const EquipSlotRect table[] = {{1, 0, 10, 10, 49, 49, 0}, {0, 0, 60, 10, 99, 49, 10}};
  EXPECT_EQ(DrawEquipSlotItem(table, 2, &m_me, 2, 0), 0);
  EXPECT_EQ(DrawEquipSlotItem(table, 2, &m_me, -1, 0), 0);
  EXPECT_EQ(DrawEquipSlotItem(table, 2, &m_me, 0, 0), 0);  // nothing worn
  // Now the row index is fine and the slot number in the row's last field is out of range: 23 in
  // the first row, 11 in the second.
  const EquipSlotRect bad[] = {{1, 0, 10, 10, 49, 49, 23}, {0, 0, 60, 10, 99, 49, 11}};
  EXPECT_EQ(DrawEquipSlotItem(bad, 2, &m_me, 0, 0), 0);
  EXPECT_EQ(DrawEquipSlotItem(bad, 2, &m_me, 1, 0), 0);
}
TEST_F(ItemSlotPaintersTest, ItemLinkGoesIntoTheChatLineExceptInNationZeroOrWithoutAnItem) {
  AddDef(40005, 1, 1, kItemIcon);
  PutInBag(40005, 3);
  TextInputMgr chat(80, 0, 0, nullptr, nullptr, nullptr);
  // The input is a local object, so the global pointer is set back to null before the test ends.
  g_pChatInput = &chat;
  g_iNationCode = 0;
  // Cell 3 does hold an item, so the refusal comes from the nation code alone. The field must stay
  // inactive and without text.
  EXPECT_EQ(InsertItemLinkToChat(&m_me, 3, ITEM_SOURCE_MAIN_BAG), 0);
  EXPECT_EQ(chat.m_bActive, 0);
  // GetText may give null for an empty field, and a std::string cannot be built from null.
  EXPECT_EQ(std::string(chat.GetText() ? chat.GetText() : ""), "");
  g_iNationCode = 1;
  EXPECT_EQ(InsertItemLinkToChat(&m_me, 4, ITEM_SOURCE_MAIN_BAG), 0);  // an empty cell
  EXPECT_EQ(chat.m_bActive, 0);
  EXPECT_EQ(InsertItemLinkToChat(&m_me, 3, ITEM_SOURCE_MAIN_BAG), 1);
  // A successful insert also activates the chat field, which the two refusals left alone.
  EXPECT_EQ(chat.m_bActive, 1);
  g_pChatInput = nullptr;
}
}  // namespace

// The bag's lifecycle, placement, queries, hand, stacks, creation and fit
// checks, on real bags holding real item objects.
#include "rules/tables/inv_bag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/defs/def_files.h"
#include "objects/body_compo_pool.h"
#include "objects/inst_mgr.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "rules/tables/calendar_time.h"
#include "support/bag_world_fixture.h"
#include "support/error_logs.h"
#include "support/object_def_writer.h"
#include "support/rule_random_script.h"

namespace {

// Exercises a BCInvBag whose cells are numbered row by row, so that cell = row * 8 + column, and
// an item is addressed by its anchor, the top left cell of its rectangle. The bag holds two views
// that tests fill separately: SetCellRecord writes ids, counts and other values per cell, while
// PutItemAt places real objects and marks the cells they cover. A test that needs both views calls
// both. Tests call Init again whenever they need an empty bag or another size. Expected cells,
// dirty flags and log lines are all worked out from this numbering.
enum : int {
  kPlain = 40001,         // 1 x 1
  kSquare = 40002,        // 2 x 2
  kTall2 = 40003,         // 1 x 2
  kTall3 = 40004,         // 1 x 3
  kTall4 = 40005,         // 1 x 4
  kStack = 40010,         // stackable 1 x 1
  kStack2 = 40011,        // another stackable 1 x 1
  kDated = 40012,         // stackable, kind 32
  kTimed = 40013,         // stackable, kind 8
  kSpecial = 40014,       // 1 x 1 of category 5
  kSquareStack = 40015,   // stackable 2 x 2
  kSpecialStack = 40016,  // stackable 1 x 1 of category 5
  kSizeless = 40017,      // a damaged definition without a size
  kCard = 48015,          // a card: stackable
};

// Gives each test a fresh 8 x 18 bag and the same set of definitions. All the definitions are
// added before OpenDefs, and the bag is a plain member, so tests read its arrays directly.
class InvBagTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    AddItemDef(kPlain, {});
    AddItemDef(kSquare, {2, 2});
    AddItemDef(kTall2, {1, 2});
    AddItemDef(kTall3, {1, 3});
    AddItemDef(kTall4, {1, 4});
    AddItemDef(kStack, {1, 1, 1});
    AddItemDef(kStack2, {1, 1, 1});
    AddItemDef(kDated, {1, 1, 1, 32});
    AddItemDef(kTimed, {1, 1, 1, 8});
    AddItemDef(kSpecial, {1, 1, 0, 0, 0, 5});
    AddItemDef(kSquareStack, {2, 2, 1});
    AddItemDef(kSpecialStack, {1, 1, 1, 0, 0, 5});
    AddItemDef(kSizeless, {0, 0});
    AddItemDef(kCard, {1, 1, 1});
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(bag.Init(8, 18), 1);
  }
  // An item of the definition placed at the cell.
  BCVoObject* Place(int id, int cell, int count = 1) {
    BCVoObject* item = MakeItem(id, count);
    // The fatal ASSERT macros cannot be used in a function that returns a value, so a failure here
    // is reported and the test goes on.
    EXPECT_NE(item, nullptr);
    EXPECT_EQ(bag.PutItemAt(item, cell), 1);
    return item;
  }
  BCInvBag bag;
};

// --- Lifecycle.

TEST_F(InvBagTest, InitMakesClearedArrays) {
  EXPECT_EQ(bag.GetCellCount(), 144);
  for (int i = 0; i < 144; ++i) {
    // A count of -1 means that no count was ever written, which differs from 0, a stack that has
    // been used up.
    EXPECT_EQ(bag.m_piCount[i], -1);
    EXPECT_EQ(bag.m_pItemCells[i].defId, 0);
    EXPECT_EQ(bag.m_pOccupancy[i].occupied, 0);
  }
  // The alias points into the array that the bag owns, so it has to be set again whenever Init
  // makes a new array.
  EXPECT_EQ(bag.m_pCellsAlias, bag.m_pItemCells.get());
  EXPECT_EQ(bag.Init(0, 3), 0);
}

// Entering the world again initialises the trade record's bags again: the
// second Init starts from fresh arrays (and leaks nothing under ASan).
TEST_F(InvBagTest, InitAgainStartsAfresh) {
  BCVoUnit* owner = reinterpret_cast<BCVoUnit*>(&bag);  // only compared
  bag.m_pOwner = owner;
  Place(kSquare, 0);
  bag.SetCellRecord(kPlain, 20, 20, 3, nullptr, 7, 0, 0, nullptr, 0, 0, 0, 0);
  ASSERT_EQ(bag.Init(8, 3), 1);
  // 8 * 3 gives 24 cells. Cell 20, written before, exists in both sizes, so the checks below read
  // it inside the new arrays and would show an old value carried over.
  EXPECT_EQ(bag.GetCellCount(), 24);
  EXPECT_EQ(bag.m_wItemCount, 0);
  EXPECT_EQ(bag.GetItemObjectAt(0), nullptr);
  EXPECT_EQ(bag.m_pOccupancy[1].occupied, 0);
  EXPECT_EQ(bag.GetItemIdAt(20), 0);
  EXPECT_EQ(bag.m_piCount[20], -1);
  EXPECT_EQ(bag.m_pwAttackPlus[20], 0);
  // Init keeps the owner, while Free drops it; a caller that frees a bag has to set the owner
  // again.
  EXPECT_EQ(bag.m_pOwner, owner);
  bag.Free();
  EXPECT_EQ(bag.m_pOwner, nullptr);
}

TEST_F(InvBagTest, FreedBagAnswersNothingAndKeepsItsSize) {
  Place(kPlain, 3);
  bag.Free();
  int cell = 7;
  // A failed search still writes the cell: the 7 becomes 0. As 0 is also a real cell, callers must
  // go by the return value.
  EXPECT_EQ(bag.FindFreeCell(1, 1, &cell), 0);
  EXPECT_EQ(cell, 0);
  EXPECT_EQ(bag.GetItemObjectAt(3), nullptr);
  EXPECT_EQ(bag.FindItem(kPlain), -1);
  EXPECT_EQ(bag.CountItem(kPlain), 0);
  EXPECT_EQ(bag.GetHandItem(), nullptr);
  // The size outlives the arrays. Cell 3 therefore passes the range test in PickInvFromBag below
  // and reaches the check that logs the missing arrays, while 144 is turned away before it.
  EXPECT_EQ(bag.GetCellCount(), 144);
  RemoveErrorLogs();
  EXPECT_EQ(bag.PickInvFromBag(3), 0);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"WEIRD CASE in BCInvBag::PickInvFromBag"});
  EXPECT_EQ(bag.PickInvFromBag(144), 0);  // outside the size: no log
  EXPECT_EQ(ReadErrorLogs().size(), 1u);
}

TEST_F(InvBagTest, ReleaseAllSendsItemsOutOfTheWorld) {
  BCVoObject* a = Place(kPlain, 0);
  BCVoObject* b = Place(kSquare, 4);
  BCVoObject* hand = MakeItem(kPlain);
  // The hand item lies on no cell, so ReleaseAll has to deal with it apart from the grid.
  ASSERT_EQ(bag.SetHand(hand, INV_HAND_FROM_BAG, 9), 1);
  bag.ReleaseAll();
  EXPECT_FALSE(bag.HasArrays());
  EXPECT_FALSE(InWorld(a));
  EXPECT_FALSE(InWorld(b));
  EXPECT_FALSE(InWorld(hand));
}

// --- Searches.

struct SearchCase {
  const char* name;
  int rows;
  std::vector<std::pair<int, int>> placed;  // (definition, cell)
  int width, height;
  int columnMajor, rowMajor;  // -1: none
};

// The column-major search goes down a column before it moves right, the row-major one along a row.
// With a 1 x 2 item on cells 0 and 8, a 2 x 2 area is found at 16 by the first and at 1 by the
// second.
TEST_F(InvBagTest, FreeCellSearchesInBothOrders) {
  const SearchCase cases[] = {
      {"2x2 in an empty bag", 18, {}, 2, 2, 0, 0},
      {"2x2 beside a 1x2 in column 0", 18, {{kTall2, 0}}, 2, 2, 16, 1},
      {"1x3 in an 8x3 bag", 3, {}, 1, 3, 0, 0},
      {"1x3 beside a 1x3 in column 0", 3, {{kTall3, 0}}, 1, 3, 1, 1},
      {"1x4 in an 8x3 bag", 3, {}, 1, 4, -1, -1},
      {"1x1 beside a 1x1", 18, {{kPlain, 0}}, 1, 1, 8, 1},
      {"2x2 in the last corner", 3, {{kSquare, 0}, {kSquare, 2}, {kSquare, 4}}, 2, 2, 6, 6},
  };
  for (const SearchCase& c : cases) {
    ASSERT_EQ(bag.Init(8, c.rows), 1);
    for (auto [id, cell] : c.placed) Place(id, cell);
    // The start value of -5 is no possible answer, so it shows whether the search wrote its
    // result, including the 0 it writes when nothing fits.
    int cell = -5;
    EXPECT_EQ(bag.FindFreeCell(c.width, c.height, &cell), c.columnMajor >= 0) << c.name;
    EXPECT_EQ(cell, c.columnMajor >= 0 ? c.columnMajor : 0) << c.name;
    cell = -5;
    EXPECT_EQ(bag.FindFreeCellRowMajor(c.width, c.height, &cell), c.rowMajor >= 0) << c.name;
    EXPECT_EQ(cell, c.rowMajor >= 0 ? c.rowMajor : 0) << c.name;
  }
}

TEST_F(InvBagTest, OneByThreeItemsFillOnlyRowZeroOfAThreeRowBag) {
  ASSERT_EQ(bag.Init(8, 3), 1);
  // Each item fills a whole column of three rows, so the next free cell is always the top of the
  // next column.
  for (int column = 0; column < 8; ++column) {
    int cell = -1;
    ASSERT_EQ(bag.FindFreeCell(1, 3, &cell), 1);
    EXPECT_EQ(cell, column);
    Place(kTall3, cell);
  }
  int cell = -1;
  // The bag counts only 8 items for 24 cells here, so this refusal comes from the covered cells
  // and not from the item count.
  EXPECT_EQ(bag.FindFreeCell(1, 1, &cell), 0);
  EXPECT_EQ(CheckBagInvariants(bag), "");
}

TEST_F(InvBagTest, ReservedCellsAreSkippedLikeOccupiedOnes) {
  // Nothing lies on cell 0, yet both searches pass over it: the column-major one goes on to 8 and
  // the row-major one to 1.
  ASSERT_EQ(bag.ReserveArea(1, 1, 0), 1);
  int cell = -1;
  EXPECT_EQ(bag.FindFreeCell(1, 1, &cell), 1);
  EXPECT_EQ(cell, 8);
  EXPECT_EQ(bag.FindFreeCellRowMajor(1, 1, &cell), 1);
  EXPECT_EQ(cell, 1);
  // A reserved cell inside the rectangle, not at its anchor.
  ASSERT_EQ(bag.ReserveArea(1, 1, 9), 1);
  // Cells 0 and 9 are reserved. A 2 x 2 area at 0 holds both, one at 8 covers 8, 9, 16 and 17 and
  // so meets 9, and the first free one in column 0 is at 16.
  EXPECT_EQ(bag.FindFreeCell(2, 2, &cell), 1);
  EXPECT_EQ(cell, 16);
  // Reservations stay until they are cleared, so whoever reserves must also clear, or later
  // searches keep skipping those cells.
  bag.ClearReserved();
  EXPECT_EQ(bag.FindFreeCell(2, 2, &cell), 1);
  EXPECT_EQ(cell, 0);
}

TEST_F(InvBagTest, AFullCountAnswersNoCellEvenWithFreeCells) {
  // Once the item count reaches the number of cells, the search gives up although this grid is
  // empty. The count must therefore follow each placement and removal exactly.
  bag.m_wItemCount = 144;
  int cell = 5;
  EXPECT_EQ(bag.FindFreeCell(1, 1, &cell), 0);
  EXPECT_EQ(cell, 0);
  EXPECT_EQ(bag.FindFreeCellRowMajor(1, 1, &cell), 0);
  bag.m_wItemCount = 143;
  EXPECT_EQ(bag.FindFreeCell(1, 1, &cell), 1);
}

TEST_F(InvBagTest, NonPositiveSizesAreLogged) {
  const std::pair<int, int> sizes[] = {{0, 1}, {1, 0}, {-2, 3}};
  for (auto [w, h] : sizes) {
    RemoveErrorLogs();
    int cell = -1;
    EXPECT_EQ(bag.FindFreeCell(w, h, &cell), 0);
    EXPECT_EQ(bag.FindFreeCellRowMajor(w, h, &cell), 0);
    const std::string line = "INVALID INV SIZE[" + std::to_string(w) + "," + std::to_string(h) + "]";
    // Each of the two searches logs its own line, hence the same line twice.
    EXPECT_EQ(ReadErrorLogs(), (std::vector<std::string>{line, line}));
  }
}

// --- No write outside the grid.

TEST_F(InvBagTest, RectanglesLeavingTheGridAreRefused) {
  struct Case {
    const char* op;
    int cell;
  } cases[] = {{"PutItemAt", 143},          {"PutItemAt", 7},       {"PutItemAt", 135},
               {"PutItemAt", -1},           {"PutDefAt", 143},      {"PutDefAt", 7},
               {"AddItemStacking", 143},    {"AddItemStacking", 7}, {"CreateItemAtStacking", 143},
               {"CreateItemAtStacking", 7}, {"ReserveArea", 143},   {"ReserveArea", 7}};
  // All these rectangles are 2 x 2. Cell 7 is the last column, where the second column would wrap
  // onto cell 8; 135 is the last column of row 16, and 143 leaves the grid on both sides.
  for (const Case& c : cases) {
    ASSERT_EQ(bag.Init(8, 18), 1);
    RemoveErrorLogs();
    const int objects = g_bcInstMgr.GetObjectCount();
    const std::string op = c.op;
    if (op == "PutItemAt") {
      EXPECT_EQ(bag.PutItemAt(MakeItem(kSquare), c.cell), 0) << c.cell;
    } else if (op == "PutDefAt") {
      EXPECT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(kSquare), c.cell), 0);
    } else if (op == "AddItemStacking") {
      EXPECT_EQ(bag.AddItemStacking(MakeItem(kSquareStack, 2), c.cell), 0);
    } else if (op == "CreateItemAtStacking") {
      EXPECT_EQ(bag.CreateItemAtStacking(kSquare, c.cell), nullptr);
      // The area is tested before the object is made, so a refusal leaves no item in the registry
      // that nobody holds.
      EXPECT_EQ(g_bcInstMgr.GetObjectCount(), objects);  // nothing made and left behind
    } else {
      EXPECT_EQ(bag.ReserveArea(2, 2, c.cell), 0);
    }
    // The whole grid is searched, because a method that wrote some cells before noticing the edge
    // would leave its marks away from the given cell.
    for (int i = 0; i < 144; ++i) {
      ASSERT_EQ(bag.m_pOccupancy[i].occupied, 0) << op << " " << c.cell << " wrote cell " << i;
      ASSERT_EQ(bag.m_pReserved[i].occupied, 0) << op << " " << c.cell;
      ASSERT_EQ(bag.m_pItemCells[i].defId, 0) << op << " " << c.cell;
    }
    EXPECT_EQ(bag.m_wItemCount, 0);
    const std::string line = "BCInvBag::" + op + " Area Out Of Grid[" + std::to_string(c.cell) + ",2,2]";
    EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{line}) << op << " " << c.cell;
  }
}

TEST_F(InvBagTest, RectanglesAtTheGridsEdgeAreTaken) {
  BCVoObject* item = Place(kSquare, 6);  // columns 6 and 7
  // This is cell 134, row 16 and column 6; the square covers 134, 135, 142 and 143, the last cell
  // of the bag.
  Place(kSquare, 142 - 8);               // the last two rows, last two columns
  EXPECT_EQ(bag.GetItemObjectAtCell(7, 1), item);
  // ReserveArea tests only the grid's edge: it accepts cell 134 although an item already lies
  // there.
  EXPECT_EQ(bag.ReserveArea(2, 2, 134), 1);
  EXPECT_EQ(CheckBagInvariants(bag), "");
  EXPECT_FALSE(ErrorLogged("Area Out Of Grid"));
}

TEST_F(InvBagTest, PutDefAtWritesTheRecordFootprint) {
  ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(kSquare), 10), 1);
  EXPECT_EQ(bag.m_wItemCount, 1);
  EXPECT_EQ(bag.GetItemIdAt(10), kSquare);
  // Only the anchor carries the id. The other covered cells lead back to it through the occupancy
  // layer, as the loop below shows for 11, 18 and 19.
  EXPECT_EQ(bag.GetItemIdAt(11), 0);
  for (int c : {10, 11, 18, 19}) {
    int anchor = -1, id = -1;
    EXPECT_EQ(bag.GetItemAt(c % 8, c / 8, &anchor, &id), 1) << c;
    EXPECT_EQ(anchor, 10);
    EXPECT_EQ(id, kSquare);
    // PutDefAt marks the area from a definition alone, so there is no object behind these cells.
    EXPECT_EQ(bag.m_pOccupancy[c].item.Get(), nullptr);
  }
  // The flag of a cell stands one place higher than the cell, so 11 is the flag of cell 10.
  EXPECT_EQ(bag.m_pbyDirty[11], 0);  // no dirty flag
}

// --- Queries.

TEST_F(InvBagTest, CountItemCountsTheFirstStackOrEveryCell) {
  bag.SetCellRecord(kStack, 3, 3, 5, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  bag.SetCellRecord(kStack, 9, 9, 7, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  for (int c : {1, 20, 40}) bag.SetCellRecord(kPlain, c, uint16_t(c), -1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  // For a stackable id only the first stack counts: 5, not 5 + 7.
  EXPECT_EQ(bag.CountItem(kStack), 5);
  // For an id that does not stack, each cell holding it counts as one, whatever its stored count,
  // here -1.
  EXPECT_EQ(bag.CountItem(kPlain), 3);
  EXPECT_EQ(bag.CountItemRecords(kPlain), 3);
  EXPECT_EQ(bag.CountItem(kSquare), 0);
  EXPECT_EQ(bag.CountItem(0), 0);
  EXPECT_EQ(bag.GetCountAt(9, kStack), 7);
  // An id of 0 asks for the count of whatever is there; another id has to match the cell's, or the
  // answer is 0.
  EXPECT_EQ(bag.GetCountAt(9, 0), 7);
  // The stored -1 is answered as 1, since an item without a count is still one item.
  EXPECT_EQ(bag.GetCountAt(20, 0), 1);
  EXPECT_EQ(bag.GetCountAt(20, kStack), 0);
  EXPECT_EQ(bag.GetCountAt(2, 0), 0);
  EXPECT_EQ(bag.GetCountAt(144, 0), 0);
}

TEST_F(InvBagTest, TakenItemsIdStaysFindable) {
  // The record is written next to the object so that the test can tell which of the two TakeItemAt
  // removes.
  bag.SetCellRecord(kSquare, 12, 12, -1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  BCVoObject* item = Place(kSquare, 12);
  EXPECT_EQ(bag.TakeItemAt(12), item);
  EXPECT_EQ(bag.GetItemObjectAt(12), nullptr);
  // Cell 21 is the far corner of the square at 12 (12 + 8 + 1): the whole rectangle is freed, not
  // only the anchor.
  EXPECT_EQ(bag.m_pOccupancy[21].occupied, 0);
  EXPECT_EQ(bag.m_wItemCount, 0);
  // The item's own cell index goes back to 0, so a 0 there does not prove that the item lies on
  // cell 0.
  EXPECT_EQ(GetItemCellIndex(item), 0);
  EXPECT_TRUE(InWorld(item));  // the caller decides whether it leaves
  // The record outlives the object, and the searches by id still report it. Code that needs the
  // item itself has to ask for the object.
  EXPECT_EQ(bag.GetItemIdAt(12), kSquare);
  EXPECT_EQ(bag.HasItem(kSquare), 1);
  EXPECT_EQ(bag.FindItem(kSquare), 12);
  EXPECT_EQ(bag.TakeItemAt(12), nullptr);
}

// Every cell an item covers answers the anchor's expiry; a free cell, one
// outside and a bag without arrays answer 0.
TEST_F(InvBagTest, ExpiryIsReadAtTheAnchorOfTheCoveringItem) {
  bag.SetCellRecord(kSquare, 20, 20, -1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  bag.m_piExpiryTime[20] = 123456;
  bag.m_pbyExpiryKind[20] = 3;
  // SetCellRecord does not mark occupancy. PutDefAt does, and without it cells 21, 28 and 29 would
  // not lead to the anchor at 20.
  ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(kSquare), 20), 1);
  for (int cell : {20, 21, 28, 29}) {
    EXPECT_EQ(bag.GetExpiryTimeAt(cell), 123456) << cell;
    EXPECT_EQ(bag.GetExpiryKindAt(cell), 3) << cell;
  }
  // These are the neighbours to the left, to the right and below on the diagonal, then one index
  // before the grid and one past it.
  for (int cell : {19, 22, 30, -1, 8 * 18}) {
    EXPECT_EQ(bag.GetExpiryTimeAt(cell), 0) << cell;
    EXPECT_EQ(bag.GetExpiryKindAt(cell), 0) << cell;
  }
  BCInvBag empty;
  EXPECT_EQ(empty.GetExpiryTimeAt(0), 0);
  EXPECT_EQ(empty.GetExpiryKindAt(0), 0);
}

TEST(CarriedEffectRecordTest, ClearZeroesEveryField) {
  CarriedEffectRecord record;
  // The fill makes each byte non-zero, so a field that Clear leaves out shows up in the loop
  // below.
  std::memset(&record, 0x5A, sizeof record);
  record.Clear();
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
  for (size_t i = 0; i < sizeof record; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST_F(InvBagTest, ItemDetailIsReadAtTheAnchor) {
  uint8_t options[ITEM_OPTION_COUNT] = {};
  // Every option gets its own non-zero value, so a copy that is shifted or too short cannot pass
  // the comparison.
  for (int i = 0; i < ITEM_OPTION_COUNT; ++i) options[i] = uint8_t(i + 1);
  const CreatureRecord creature{10101, 500, 60, 7, 123456789012LL};
  bag.SetCellRecord(kSquare, 20, 20, -1, &creature, 301, 12, 3, options, 44, 6, 55, 66);
  bag.m_piTimeValue[20] = 777;
  bag.m_piExpiryTime[20] = 888;
  bag.m_pbyExpiryKind[20] = 2;
  ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(kSquare), 20), 1);
  int id = 0, anchor = 0, count = 0, atk = 0, def = 0, lr = 0, wear = 0, time = 0, grade = 0, expiry = 0, kind = 0,
      al = 0, dl = 0;
  CreatureRecord c{};
  uint8_t got[ITEM_OPTION_COUNT] = {};
  // Column 5 of row 3 is cell 29, the far corner of the square at 20, yet all the values come from
  // the anchor.
  ASSERT_EQ(bag.GetItemDetailAt(5, 3, &id, &anchor, &count, &c, &atk, &def, &lr, got, &wear, &time, &grade, &expiry,
                                &kind, &al, &dl),
            1);
  EXPECT_EQ(id, kSquare);
  EXPECT_EQ(anchor, 20);
  // The detail gives the stored count of -1 unchanged, while GetCountAt would answer 1 for it.
  EXPECT_EQ(count, -1);
  EXPECT_EQ(std::memcmp(&c, &creature, sizeof c), 0);
  EXPECT_EQ(atk, 301);
  EXPECT_EQ(def, 12);
  EXPECT_EQ(lr, 3);
  EXPECT_EQ(std::memcmp(got, options, sizeof got), 0);
  EXPECT_EQ(wear, 44);
  EXPECT_EQ(time, 777);
  EXPECT_EQ(grade, 6);
  EXPECT_EQ(expiry, 888);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(al, 55);
  EXPECT_EQ(dl, 66);
  EXPECT_EQ(bag.GetItemDetailAt(6, 3, &id, &anchor), 0);  // a free cell
  // Column 8 of row 0 would work out as cell 8, a real cell, so the column has to be tested before
  // the index is formed.
  EXPECT_EQ(bag.GetItemDetailAt(8, 0, &id, &anchor), 0);  // outside
  // Unlike GetItemDetailAt, the lookup by index does not go from a covered cell to its anchor.
  EXPECT_EQ(bag.GetCellDataByIndex(21, &id), 0);          // covered, but no anchor
  EXPECT_EQ(bag.GetCellDataByIndex(20, &id, &count), 1);
  EXPECT_EQ(bag.GetTimeAt(20), 777);
  EXPECT_EQ(bag.GetItemTime(kSquare), 777);
  EXPECT_EQ(bag.CountExactItem(kSquare, 301, 12, 3, 6, options, 121), 1);
  // This option was 23. One differing option is enough for the item not to count as the same.
  options[22] = 0;
  EXPECT_EQ(bag.CountExactItem(kSquare, 301, 12, 3, 6, options, 121), 0);
}

TEST_F(InvBagTest, ADatedStackGainsTheAddedItemsTimeLeft) {
  BCVoObject* held = Place(kDated, 0);
  SetItemTimeValue(held, 1000);
  BCVoObject* added = MakeItem(kDated);
  // For this kind the time value is a moment on the calendar, so what the stack gains is the
  // moment minus now: 3600 seconds, which takes 1000 to 4600.
  SetItemTimeValue(added, int(GetCalendarTime(nullptr)) + 3600);
  ASSERT_EQ(bag.AddItemStacking(added, 5), 1);
  // The clock may turn one second between the two readings.
  EXPECT_GE(GetItemTimeValue(held), 1000 + 3599);
  EXPECT_LE(GetItemTimeValue(held), 1000 + 3600);
  // Merging uses up the added object. A caller that gets 1 back must not go on using its pointer
  // as if the item were in the bag.
  EXPECT_FALSE(InWorld(added));
  // Cell 5 was asked for, but the item joined the stack on cell 0, so the cell given matters only
  // when there is no stack to join.
  EXPECT_EQ(bag.GetItemObjectAt(5), nullptr);
  EXPECT_EQ(bag.m_wItemCount, 1);
}

TEST_F(InvBagTest, StackingMergesByTheKeptItemsRule) {
  struct Case {
    int id;
    int heldTime, addedTime, heldCount, addedCount;
    int wantTime, wantCount;
  } cases[] = {
      {kTimed, 100, 50, 1, 1, 150, 1},  // a duration adds
      {kTimed, 100, -5, 1, 1, 100, 1},  // a negative one does not
      {kDated, 100, 10, 1, 1, 100, 1},  // an expiry already past adds nothing
      {kStack, 0, 0, 4, 3, 0, 7},       // counts add
  };
  for (const Case& c : cases) {
    ASSERT_EQ(bag.Init(8, 18), 1);
    BCVoObject* held = Place(c.id, 2, c.heldCount);
    SetItemTimeValue(held, c.heldTime);
    BCVoObject* added = MakeItem(c.id, c.addedCount);
    SetItemTimeValue(added, c.addedTime);
    ASSERT_EQ(bag.AddItemStacking(added, 9), 1);
    EXPECT_EQ(GetItemTimeValue(held), c.wantTime) << c.id;
    // Only the plain stack adds its counts, 4 + 3 = 7; the timed and dated ones keep a count of 1
    // and at most gain time.
    EXPECT_EQ(GetItemCount(held), c.wantCount) << c.id;
    // The merge marks the cell of the kept stack, cell 2, not the requested cell 9.
    EXPECT_EQ(bag.m_pbyDirty[3], 1);
  }
}

TEST_F(InvBagTest, CardStacksOverTheLimit) {
  // A stack of exactly 99999 already answers 1; 99998 is the highest count that does not.
  const std::pair<int, int> cases[] = {{99999, 1}, {99998, 0}};
  for (auto [count, want] : cases) {
    ASSERT_EQ(bag.Init(8, 18), 1);
    bag.SetCellRecord(kCard, 4, 4, count, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(bag.HasStackOverLimit(), want) << count;
  }
}

TEST_F(InvBagTest, ObjectQueries) {
  BCVoObject* square = Place(kSquare, 9);
  BCVoObject* stack = Place(kStack, 30, 4);
  // The square at 9 covers 9, 10, 17 and 18, and column 2 of row 2 is cell 18.
  EXPECT_EQ(bag.GetItemObjectAtCell(2, 2), square);
  EXPECT_EQ(bag.GetItemObjectAtCell(-1, 2), nullptr);
  EXPECT_EQ(bag.GetItemObjectAtCell(8, 0), nullptr);
  EXPECT_EQ(bag.GetItemObjectAt(18), nullptr);  // covered, not the anchor
  int id = 0, anchor = -1;
  EXPECT_EQ(bag.GetAnchorItemAt(2, 2, &id, &anchor), 1);
  EXPECT_EQ(id, kSquare);
  EXPECT_EQ(anchor, 9);
  BCVoObject* found = nullptr;
  EXPECT_EQ(bag.GetItemIfId(kStack, 30, &found), 1);
  EXPECT_EQ(found, stack);
  EXPECT_EQ(bag.GetItemIfId(kPlain, 30, &found), 0);
  EXPECT_EQ(bag.IsItemAt(kStack, 30, 30, 4), 1);
  // The count asked for may not exceed the 4 units held.
  EXPECT_EQ(bag.IsItemAt(kStack, 30, 30, 5), 0);
  EXPECT_EQ(bag.IsItemAt(kSquare, 9, 8, 1), 0);
  int cell = -1;
  EXPECT_EQ(bag.FindItemObjectIndex(kStack, &cell), stack);
  EXPECT_EQ(cell, 30);
  BCVoObject* hand = MakeItem(kStack, 1);
  ASSERT_EQ(bag.SetHand(hand, INV_HAND_FROM_BAG, 30), 1);
  EXPECT_EQ(bag.FindItemObject(kStack), stack);
  // The hand is asked before the grid, so its single unit is found although a stack lies on cell
  // 30.
  EXPECT_EQ(bag.FindItemObjectOrHand(kStack), hand);
  // A handle whose object has left the registry reads as empty.
  stack->LeaveWorld();
  // The bag is not told that the object left. The cell's handle stops resolving once the registry
  // has dropped the object, so readers must expect null from a cell that was never emptied.
  RunTicks(2);
  EXPECT_EQ(bag.GetItemObjectAt(30), nullptr);
  EXPECT_EQ(bag.FindItemObject(kStack), nullptr);
}

TEST_F(InvBagTest, RandomUnstackablePickFollowsTheDraw) {
  Place(kStack, 0, 3);
  BCVoObject* a = Place(kPlain, 1);
  BCVoObject* b = Place(kPlain, 3);
  BCVoObject* c = Place(kSquare, 5);
  struct Case {
    int draw;
    BCVoObject* want;
  } cases[] = {{4, b}, {0, a}, {32767, c}};  // lists (1,3,5), (1,5), (5)
  // Each pick also takes the item out, so the list shrinks from case to case. The draw wraps round
  // the list: 4 % 3 = 1 picks the item on cell 3, and with one item left 32767 % 1 = 0 picks that
  // one.
  for (const Case& k : cases) {
    RuleRandomScript script({k.draw});
    EXPECT_EQ(bag.GetRandomUnstackableItem(), k.want) << k.draw;
    EXPECT_EQ(script.Draws(), 1);
  }
  RuleRandomScript script({1});
  EXPECT_EQ(bag.GetRandomUnstackableItem(), nullptr);  // only the stack is left
  // With nothing to choose from, no random number is drawn, which leaves the sequence of later
  // draws as it was.
  EXPECT_EQ(script.Draws(), 0);
  EXPECT_EQ(CheckBagInvariants(bag), "");
}

TEST_F(InvBagTest, DirtyFlags) {
  // Index -1 marks the hand. It lands on flag 0 and cell 143 on flag 144, so the array has one
  // flag more than there are cells; -2 would fall before its start and is ignored.
  bag.MarkCellDirty(-1, 1);
  bag.MarkCellDirty(143, 2);
  bag.MarkCellDirty(144, 3);  // past the last cell: ignored
  bag.MarkCellDirty(-2, 3);
  EXPECT_EQ(bag.m_pbyDirty[0], 1);
  EXPECT_EQ(bag.m_pbyDirty[144], 2);
  // The answer is the number of flags set: 144 cells and the hand.
  EXPECT_EQ(bag.SetAllDirty(0), 145);
  EXPECT_EQ(bag.m_pbyDirty[144], 0);
  EXPECT_EQ(bag.IsValidCellIndex(143), 1);
  EXPECT_EQ(bag.IsValidCellIndex(144), 0);
  EXPECT_EQ(bag.IsValidCell(7, 17), 1);
  EXPECT_EQ(bag.IsValidCell(7, 18), 0);
}

TEST_F(InvBagTest, RecordMatchQueries) {
  bag.SetCellRecord(kPlain, 7, 7, -1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  bag.m_wHandDefId = kTall2;
  // HasItem also looks at the id held in the hand, ContainsDefId only at the cells.
  EXPECT_EQ(bag.HasItem(kTall2), 1);
  EXPECT_EQ(bag.ContainsDefId(kTall2), 0);
  EXPECT_EQ(bag.HasItem(0), 0);
  // FindItem compares without treating 0 apart and so finds the first empty cell, while
  // FindItemIndex below refuses 0.
  EXPECT_EQ(bag.FindItem(0), 0);  // an empty cell matches 0
  EXPECT_EQ(bag.FindItemIndex(0), -1);
  EXPECT_EQ(bag.FindItemIndex(kPlain), 7);
  EXPECT_EQ(bag.HasItemMatching([](int id) { return id == kPlain; }), 1);
  // Empty cells are not offered to the predicate, so one that accepts 0 finds nothing.
  EXPECT_EQ(bag.HasItemMatching([](int id) { return id == 0; }), 0);
  EXPECT_EQ(bag.HasItemMatching(nullptr), 0);
}

// --- Hand slot.

TEST_F(InvBagTest, PickingFromAStackOfFiveTakesOneUnit) {
  BCVoObject* stack = Place(kStack, 10, 5);
  ASSERT_EQ(bag.PickInvFromBag(10), 1);
  BCVoObject* hand = bag.GetHandItem();
  ASSERT_NE(hand, nullptr);
  // The unit on the hand is a new object, and the old one stays on its cell with 4 units. Pointers
  // to the stack therefore remain good after a pick.
  EXPECT_NE(hand, stack);
  EXPECT_EQ(hand->m_iDefId, kStack);
  EXPECT_EQ(GetItemCount(hand), 1);
  EXPECT_EQ(GetItemCount(stack), 4);
  EXPECT_EQ(bag.GetItemObjectAt(10), stack);
  EXPECT_EQ(bag.m_byHandSource, INV_HAND_FROM_BAG);
  EXPECT_EQ(bag.m_wHandValue, 10);
  // Flag 0 is the hand and flag 11 is cell 10: both sides of the move are marked.
  EXPECT_EQ(bag.m_pbyDirty[0], 1);
  EXPECT_EQ(bag.m_pbyDirty[11], 1);
  // While the hand holds an item nothing more is picked.
  EXPECT_EQ(bag.PickInvFromBag(10), 0);
  // The full hand is noticed before a unit is split off; otherwise the stack would have dropped to
  // 3.
  EXPECT_EQ(GetItemCount(stack), 4);
}

TEST_F(InvBagTest, PickingAStackOfOneOrAnItemMovesTheObject) {
  for (int id : {kStack, kSquare}) {
    // Init also empties the hand. Without that the second pick would be refused, because the first
    // item would still be held.
    ASSERT_EQ(bag.Init(8, 18), 1);
    BCVoObject* item = Place(id, 3, 1);
    ASSERT_EQ(bag.PickInvFromBag(3), 1);
    // There is nothing to leave behind, so no new object is made: the item itself moves and its
    // cell is freed.
    EXPECT_EQ(bag.GetHandItem(), item);
    EXPECT_EQ(bag.GetItemObjectAt(3), nullptr);
    EXPECT_EQ(bag.m_wItemCount, 0);
    EXPECT_EQ(CheckBagInvariants(bag), "");
  }
  EXPECT_EQ(bag.PickInvFromBag(4), 0);
}

// A drop is decided by the rectangle of the hand item: it must lie in the grid and meet at most
// one item. That one goes to the hand, unless swapping is off. A stack over a stack of another
// size is refused even with swapping on.
TEST_F(InvBagTest, DropTable) {
  struct Case {
    const char* name;
    int hand;
    std::vector<std::pair<int, int>> placed;
    int cell, noSwap;
    int want;
    // Otherwise this is the anchor of the item that was swapped out. Refused drops carry -2, which
    // is never read, because the loop goes on to the next case first.
    int swappedFrom;  // -1: the hand ends empty
  } cases[] = {
      {"2x2 at column 7", kSquare, {}, 7, 0, 0, -2},
      {"2x2 at the last row", kSquare, {}, 136, 0, 0, -2},
      {"2x2 on a free area", kSquare, {}, 6, 0, 1, -1},
      {"onto two items", kSquare, {{kPlain, 0}, {kPlain, 9}}, 0, 0, 0, -2},
      {"onto one item", kSquare, {{kTall2, 1}}, 0, 0, 1, 1},
      {"onto one item, no swap", kSquare, {{kTall2, 1}}, 0, 1, 0, -2},
      {"onto a covered cell of one item", kPlain, {{kSquare, 0}}, 9, 0, 1, 0},
      {"a stack onto a plain item", kStack, {{kPlain, 4}}, 4, 0, 1, 4},
      {"a stack onto a plain item, no swap", kStack, {{kPlain, 4}}, 4, 1, 0, -2},
      {"a stack onto a stack of another size", kStack, {{kSquareStack, 4}}, 4, 0, 0, -2},
      {"an item without a size stays on the hand", kSizeless, {}, 3, 0, 0, -2},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(bag.Init(8, 18), 1);
    std::vector<BCVoObject*> placed;
    for (auto [id, cell] : c.placed) placed.push_back(Place(id, cell, 2));
    BCVoObject* hand = MakeItem(c.hand, 3);
    // This source differs from the one a swap sets, so the checks show whether a refused drop left
    // it alone.
    ASSERT_EQ(bag.SetHand(hand, INV_HAND_FROM_EQUIPMENT, 17), 1);
    EXPECT_EQ(bag.DropHandAt(c.cell, c.noSwap, nullptr, 0), c.want) << c.name;
    EXPECT_EQ(CheckBagInvariants(bag), "") << c.name;
    if (c.want == 0) {
      EXPECT_EQ(bag.GetHandItem(), hand) << c.name;
      EXPECT_EQ(bag.m_byHandSource, INV_HAND_FROM_EQUIPMENT);
      continue;
    }
    EXPECT_EQ(bag.GetItemObjectAt(c.cell), hand) << c.name;
    if (c.swappedFrom < 0) {
      EXPECT_EQ(bag.GetHandItem(), nullptr) << c.name;
    } else {
      EXPECT_EQ(bag.GetHandItem(), placed[0]) << c.name;
      EXPECT_EQ(bag.m_byHandSource, INV_HAND_FROM_BAG);
      // The hand remembers where the swapped item was anchored, not where the drop was made: a
      // square dropped on 0 meets the 1 x 2 item on cells 1 and 9 and records 1.
      EXPECT_EQ(bag.m_wHandValue, c.swappedFrom) << c.name;
    }
  }
}

TEST_F(InvBagTest, DroppingAStackOntoItsKindMerges) {
  BCVoObject* stack = Place(kStack, 4, 4);
  BCVoObject* hand = MakeItem(kStack, 3);
  ASSERT_EQ(bag.SetHand(hand, INV_HAND_FROM_BAG, 0), 1);
  // Swapping is turned off here, yet the drop succeeds: joining a stack of the same id is not a
  // swap.
  ASSERT_EQ(bag.DropHandAt(4, 1, nullptr, 0), 1);
  EXPECT_EQ(GetItemCount(stack), 7);
  EXPECT_EQ(bag.GetHandItem(), nullptr);
  EXPECT_FALSE(InWorld(hand));
  EXPECT_EQ(bag.m_wItemCount, 1);
}

TEST_F(InvBagTest, DroppingAStackGathersTheBagsStackOfItsKind) {
  BCVoObject* old = Place(kStack, 2, 5);
  BCVoObject* other = Place(kStack2, 20, 6);
  BCVoObject* hand = MakeItem(kStack, 3);
  ASSERT_EQ(bag.SetHand(hand, INV_HAND_FROM_BAG, 0), 1);
  // Onto the other stack: the old stack joins the hand at cell 20 and the
  // displaced stack takes the old one's place.
  ASSERT_EQ(bag.DropHandAt(20, 0, nullptr, 0), 1);
  EXPECT_EQ(bag.GetItemObjectAt(20), hand);
  // The hand object is the one that survives, with 3 + 5 units. This is the reverse of a drop onto
  // the same kind, where the stack in the bag survives.
  EXPECT_EQ(GetItemCount(hand), 8);
  EXPECT_FALSE(InWorld(old));
  EXPECT_EQ(bag.GetItemObjectAt(2), other);
  // The displaced stack goes to cell 2, which the gathered stack has just left, and so it does not
  // end on the hand as in an ordinary swap.
  EXPECT_EQ(bag.GetHandItem(), nullptr);
  EXPECT_EQ(CheckBagInvariants(bag), "");
}

TEST_F(InvBagTest, DropFromAnotherBag) {
  BCInvBag source;
  ASSERT_EQ(source.Init(8, 3), 1);
  BCVoObject* plain = MakeItem(kPlain);
  ASSERT_EQ(source.SetHand(plain, INV_HAND_FROM_BAG, 1), 1);
  // An item of category 0 cannot be dropped from another bag's hand and stays on it, which is why
  // that hand is cleared next.
  EXPECT_EQ(bag.DropHandFromOtherAt(0, 0, &source, 0), 0);  // category 0
  source.ClearHand();
  BCVoObject* special = MakeItem(kSpecial);
  ASSERT_EQ(source.SetHand(special, INV_HAND_FROM_BAG, 1), 1);
  BCVoObject* occupant = Place(kTall2, 0);
  // The flag is reset so that the 1 checked below can only come from the drop.
  source.m_pbyDirty[0] = 0;
  ASSERT_EQ(bag.DropHandFromOtherAt(8, 0, &source, 0), 1);
  EXPECT_EQ(bag.GetItemObjectAt(8), special);
  // Cell 8 is the lower half of the 1 x 2 item at 0. The item swapped out goes to the hand of the
  // source bag, since that is the hand the drop came from.
  EXPECT_EQ(source.GetHandItem(), occupant);
  EXPECT_EQ(source.m_byHandSource, INV_HAND_FROM_BAG);
  // The value is the item's anchor in the receiving bag, although it is stored in the source bag's
  // hand.
  EXPECT_EQ(source.m_wHandValue, 0);
  EXPECT_EQ(source.m_pbyDirty[0], 1);
  EXPECT_EQ(bag.GetHandItem(), nullptr);
  EXPECT_EQ(CheckBagInvariants(bag), "");
}

// A stack of a non-zero category dropped here gathers the first stack of
// its kind that the other bag's records name.
TEST_F(InvBagTest, DroppingASpecialStackGathersTheOtherBagsStack) {
  BCInvBag warehouse;
  ASSERT_EQ(warehouse.Init(8, 18), 1);
  warehouse.m_uBagKind = INV_BAG_KIND_WAREHOUSE;
  warehouse.m_iPageIndex = 3;
  // The record lets the drop find the stack by id and the object below supplies its units, so the
  // warehouse needs both.
  warehouse.SetCellRecord(kSpecialStack, 7, 7, 4, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  BCVoObject* stored = MakeItem(kSpecialStack, 4);
  ASSERT_EQ(warehouse.PutItemAt(stored, 7), 1);
  BCVoObject* hand = MakeItem(kSpecialStack, 2);
  ASSERT_EQ(bag.SetHand(hand, INV_HAND_FROM_BAG, 0), 1);
  ASSERT_EQ(bag.DropHandAt(12, 0, &warehouse, 1), 1);
  EXPECT_EQ(bag.GetItemObjectAt(12), hand);
  // The 2 units on the hand gain the 4 from the warehouse, and flag 8 marks the emptied cell 7
  // over there.
  EXPECT_EQ(GetItemCount(hand), 6);
  EXPECT_EQ(warehouse.GetItemObjectAt(7), nullptr);
  EXPECT_EQ(warehouse.m_pbyDirty[8], 1);
  EXPECT_FALSE(InWorld(stored));
  // A plain stack gathers nothing from another bag.
  BCVoObject* plainStored = MakeItem(kStack, 3);
  warehouse.SetCellRecord(kStack, 9, 9, 3, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  ASSERT_EQ(warehouse.PutItemAt(plainStored, 9), 1);
  BCVoObject* plainHand = MakeItem(kStack, 1);
  ASSERT_EQ(bag.SetHand(plainHand, INV_HAND_FROM_BAG, 0), 1);
  ASSERT_EQ(bag.DropHandAt(13, 0, &warehouse, 1), 1);
  EXPECT_EQ(GetItemCount(plainHand), 1);
  EXPECT_EQ(warehouse.GetItemObjectAt(9), plainStored);
}

// --- Stacks and removal.

TEST_F(InvBagTest, ConsumeOneUsesTheHandFirst) {
  BCVoObject* stack = Place(kStack, 0, 2);
  BCVoObject* hand = MakeItem(kStack, 1);
  ASSERT_EQ(bag.SetHand(hand, INV_HAND_FROM_BAG, 0), 1);
  bag.ConsumeOne(kStack);
  EXPECT_EQ(bag.GetHandItem(), nullptr);
  EXPECT_FALSE(InWorld(hand));
  // The unit came from the hand, so the stack in the bag keeps its 2 until the next call.
  EXPECT_EQ(GetItemCount(stack), 2);
  bag.ConsumeOne(kStack);
  EXPECT_EQ(GetItemCount(stack), 1);
  bag.ConsumeOneAt(0);
  // Using the last unit frees the cell and sends the object out of the world; no stack of 0 stays
  // behind.
  EXPECT_EQ(bag.GetItemObjectAt(0), nullptr);
  EXPECT_FALSE(InWorld(stack));
  BCVoObject* plain = Place(kPlain, 5);
  bag.ConsumeOneAt(5);
  EXPECT_FALSE(InWorld(plain));
  EXPECT_EQ(bag.m_wItemCount, 0);
}

TEST_F(InvBagTest, RemoveItemsTable) {
  struct Case {
    int id;
    std::vector<int> counts;  // one object per cell 0, 1, ...
    // The want value is the number of units removed and left is the number of objects still in the
    // bag, so a stack cut from 5 to 2 still counts as 1.
    int remove, want, left;
  } cases[] = {
      {kStack, {5}, 3, 3, 1},  // 5 - 3
      {kStack, {5}, 9, 5, 0},  // the stack is used up
      {kPlain, {1, 1, 1}, 2, 2, 1}, {kPlain, {1, 1}, 5, 2, 0}, {kPlain, {1}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(bag.Init(8, 18), 1);
    for (size_t i = 0; i < c.counts.size(); ++i) Place(c.id, int(i), c.counts[i]);
    EXPECT_EQ(bag.RemoveItems(c.id, c.remove), c.want) << c.id << " " << c.remove;
    EXPECT_EQ(bag.m_wItemCount, c.left) << c.id << " " << c.remove;
    EXPECT_EQ(CheckBagInvariants(bag), "");
  }
}

TEST_F(InvBagTest, SplitStack) {
  BCVoObject* stack = Place(kStack, 6, 5);
  // Asking for more than is held, or for 0, gives null and leaves the stack at 5, which the 3 left
  // after the next split confirms.
  EXPECT_EQ(bag.SplitStack(kStack, 6), nullptr);
  EXPECT_EQ(bag.SplitStack(kStack, 0), nullptr);
  BCVoObject* part = bag.SplitStack(kStack, 2);
  ASSERT_NE(part, nullptr);
  EXPECT_NE(part, stack);
  EXPECT_EQ(GetItemCount(part), 2);
  EXPECT_EQ(GetItemCount(stack), 3);
  // Taking the whole remainder hands over the stack object itself and frees its cell, whereas a
  // smaller part comes as a new object.
  EXPECT_EQ(bag.SplitStack(kStack, 3), stack);
  EXPECT_EQ(bag.GetItemObjectAt(6), nullptr);
  Place(kPlain, 0);
  EXPECT_EQ(bag.SplitStack(kPlain, 1), nullptr);
}

TEST_F(InvBagTest, AddToStack) {
  // The answer is the new size of the stack, so 0 can mean a refused call or a stack that has run
  // out.
  EXPECT_EQ(bag.AddToStack({kStack, 0, 0, 0}), 0);
  EXPECT_EQ(bag.AddToStack({kPlain, 4, 0, 0}), 0);  // not stackable
  EXPECT_EQ(bag.AddToStack({kStack, 4, 0, 0}), 4);  // a new stack at the first free cell
  BCVoObject* stack = bag.GetItemObjectAt(0);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(GetItemCount(stack), 4);
  EXPECT_EQ(bag.AddToStackArgs(kStack, 3, 0, 0), 7);
  // Taking 9 from 7 stops at 0; the count never turns negative.
  EXPECT_EQ(bag.AddToStack({kStack, -9, 0, 0}), 0);
  EXPECT_EQ(bag.GetItemObjectAt(0), stack);  // kept at 0 without removeWhenEmpty
  EXPECT_EQ(bag.AddToStack({kStack, -1, 1, 0}), 0);
  EXPECT_EQ(bag.GetItemObjectAt(0), nullptr);
  EXPECT_FALSE(InWorld(stack));
  Place(kPlain, 1);
  EXPECT_EQ(bag.AddToStack({kPlain, 1, 0, 0}), 0);
}

TEST_F(InvBagTest, TakeItemByIdLeavesTheObjectInTheWorld) {
  BCVoObject* item = Place(kTall2, 3);
  bag.TakeItemById(kTall2);
  EXPECT_EQ(bag.GetItemObjectAt(3), nullptr);
  // The item is only detached from the bag, so the caller still has to place it or make it leave
  // the world.
  EXPECT_TRUE(InWorld(item));
}

TEST_F(InvBagTest, ClearInventoryP2PTradeTable) {
  struct Case {
    int count;
    int want, left;
    bool givesItem;
  } cases[] = {{3, 1, 7, false}, {10, 1, -1, true}, {12, 1, -1, true}, {0, 0, 10, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(bag.Init(8, 18), 1);
    BCVoObject* stack = Place(kStack, 5, 10);
    BCVoObject* out = stack;
    EXPECT_EQ(bag.ClearInventoryP2PTrade(1, 5, 2, c.count, &out), c.want) << c.count;
    EXPECT_EQ(out, c.givesItem ? stack : nullptr) << c.count;
    if (c.left >= 0) {
      EXPECT_EQ(bag.GetItemObjectAt(5), stack);
      EXPECT_EQ(GetItemCount(stack), c.left);
    } else {
      EXPECT_EQ(bag.GetItemObjectAt(5), nullptr);
      EXPECT_TRUE(InWorld(stack));
    }
  }
  BCVoObject* plain = Place(kPlain, 9);
  BCVoObject* out = nullptr;
  EXPECT_EQ(bag.ClearInventoryP2PTrade(1, 9, 2, 0, &out), 1);
  EXPECT_EQ(out, plain);
  RemoveErrorLogs();
  EXPECT_EQ(bag.ClearInventoryP2PTrade(4, 144, 6, 1, &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"BCInvBag::ClearInventoryP2PTrade Invalid Index[4,144,6]"});
  EXPECT_EQ(bag.ClearInventoryP2PTrade(4, 10, 6, 1, &out), 0);  // nothing there
}

// --- Creating items.

TEST_F(InvBagTest, CreateItemAtTestsTheArea) {
  BCVoObject* item = bag.CreateItemAt(kSquare, 9);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->m_iDefId, kSquare);
  EXPECT_EQ(bag.GetItemObjectAtCell(2, 2), item);
  const int objects = g_bcInstMgr.GetObjectCount();
  EXPECT_EQ(bag.CreateItemAt(kPlain, 18), nullptr);  // covered
  EXPECT_EQ(bag.CreateItemAt(kSquare, 7), nullptr);  // would wrap into the next row
  EXPECT_EQ(bag.CreateItemAt(99999, 0), nullptr);    // no definition
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), objects);
  EXPECT_EQ(CheckBagInvariants(bag), "");
}

TEST_F(InvBagTest, CreateWithCountMergesStacksAndSetsOwnCounts) {
  BCVoObject* stack = bag.CreateItemAtWithCount(kStack, 0, 6);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(GetItemCount(stack), 6);
  BCVoObject* more = bag.CreateItemAtWithCount(kStack, 1, 4);
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(GetItemCount(stack), 10);
  EXPECT_FALSE(InWorld(more));
  EXPECT_EQ(bag.GetItemObjectAt(1), nullptr);
  BCVoObject* plain = bag.CreateItemAtWithCount(kPlain, 2, 9);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(GetItemOwnCount(plain), 9);
}

TEST_F(InvBagTest, ShopLayoutsFollowTheirOrder) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bag.CreateItemRowMajor(kSquare), 1);
  EXPECT_NE(bag.GetItemObjectAt(0), nullptr);
  EXPECT_NE(bag.GetItemObjectAt(2), nullptr);
  EXPECT_NE(bag.GetItemObjectAt(4), nullptr);
  BCInvBag shop;
  ASSERT_EQ(shop.Init(8, 18), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shop.CreateShopItem(kSquare), 1);
  EXPECT_NE(shop.GetItemObjectAt(0), nullptr);
  EXPECT_NE(shop.GetItemObjectAt(16), nullptr);
  EXPECT_NE(shop.GetItemObjectAt(32), nullptr);
  // A stackable good already laid out is merged into its first stack.
  EXPECT_EQ(shop.CreateShopItem(kStack), 1);
  EXPECT_EQ(shop.CreateShopItem(kStack), 1);
  int cell = -1;
  BCVoObject* stack = shop.FindItemObjectIndex(kStack, &cell);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(GetItemCount(stack), 2);
  EXPECT_EQ(shop.m_wItemCount, 4);
  EXPECT_NE(bag.CreateEquipmentItem(kPlain), nullptr);
  EXPECT_EQ(bag.CreateBodyCompoItem(kPlain), nullptr);  // no body-part definition
}

TEST_F(InvBagTest, AddItemObjectMergesOrPlacesAndDetaches) {
  BCVoObject* ground = MakeItem(kTall2);
  ground->SetPlaced(1);
  ASSERT_EQ(bag.AddItemObject(ground), 1);
  EXPECT_EQ(bag.GetItemObjectAt(0), ground);
  EXPECT_EQ(ground->IsPlaced(), 0);
  BCVoObject* stack = Place(kStack, 1, 2);
  BCVoObject* added = MakeItem(kStack, 5);
  ASSERT_EQ(bag.AddItemObject(added), 1);
  EXPECT_EQ(GetItemCount(stack), 7);
  EXPECT_FALSE(InWorld(added));
  ASSERT_EQ(bag.Init(8, 3), 1);
  for (int c = 0; c < 24; ++c) Place(kPlain, c);
  EXPECT_EQ(bag.AddItemObject(MakeItem(kPlain)), 0);
}

// --- Fit checks.

TEST_F(InvBagTest, SingleOccupantAndPlaceTests) {
  BCVoObject* a = Place(kTall2, 1);
  BCVoObject* square = MakeItem(kSquare);
  BCVoObject* occupant = reinterpret_cast<BCVoObject*>(1);
  EXPECT_EQ(bag.GetSingleOccupant(0, square, &occupant), 1);
  EXPECT_EQ(occupant, a);
  EXPECT_EQ(bag.GetSingleOccupant(2, square, &occupant), 1);
  EXPECT_EQ(occupant, nullptr);
  Place(kPlain, 8);
  EXPECT_EQ(bag.GetSingleOccupant(0, square, &occupant), 0);
  EXPECT_EQ(bag.GetSingleOccupant(135, square, &occupant), 0);  // leaves the cells
  EXPECT_EQ(bag.CanPlaceAt(2, square), 1);
  EXPECT_EQ(bag.CanPlaceAt(0, square), 0);
  EXPECT_EQ(bag.CanPlaceSizeAt(142, 1, 2), 0);
}

TEST_F(InvBagTest, FitListsLeaveTheReservationLayerClear) {
  auto reservedCells = [this] {
    int n = 0;
    for (int i = 0; i < bag.GetCellCount(); ++i) n += bag.m_pReserved[i].occupied;
    return n;
  };
  ASSERT_EQ(bag.Init(8, 3), 1);
  // The stack at cell 0 is held by the record view, which the count reads.
  Place(kStack, 0, 1);
  bag.SetCellRecord(kStack, 0, 0, 1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
  for (int c = 1; c < 8; ++c) Place(kTall2, c);
  // Nine cells are free (cell 8 and row 2): a held stack needs no room, the
  // list ends at the negative id.
  const InvFitEntry fits[] = {{kStack, 1, 1}, {0, 4, 1},      {kPlain, 1, 1}, {kPlain, 1, 1}, {kPlain, 1, 1},
                              {kPlain, 1, 1}, {kPlain, 1, 1}, {-1, 0, 0},     {kSquare, 2, 2}};
  EXPECT_EQ(bag.CanFitItemList(fits, 9), 1);
  EXPECT_EQ(reservedCells(), 0);
  const InvFitEntry fails[] = {{0, 4, 1}, {0, 4, 1}, {kPlain, 1, 1}, {kPlain, 1, 1}};
  EXPECT_EQ(bag.CanFitItemList(fails, 4), 0);
  EXPECT_EQ(reservedCells(), 0);
  const InvFitEntry noSquare[] = {{kSquare, 2, 2}};
  EXPECT_EQ(bag.CanFitItemList(noSquare, 1), 0);
  EXPECT_EQ(reservedCells(), 0);
  const InvFitEntry missing[] = {{99999, 1, 1}};
  EXPECT_EQ(bag.CanFitItemList(missing, 1), 0);
  const int32_t defs[] = {kStack, kPlain, kPlain, kPlain, kPlain, kPlain, kPlain, kPlain, kPlain};
  EXPECT_EQ(bag.CanFitDefList(defs, 9), 1);
  const int32_t tooMany[] = {kPlain, kPlain, kPlain, kPlain, kPlain, kPlain, kPlain, kPlain, kPlain, kPlain};
  EXPECT_EQ(bag.CanFitDefList(tooMany, 10), 0);
  EXPECT_EQ(reservedCells(), 0);
}

class BodyPartBagTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    BodyCompoRecordSpec part;
    part.cellWidth = 2;
    part.cellHeight = 3;
    File(DEF_FILE_BODYCOMPO).Add(30001, BodyCompoRecordBytes(part));
    AddItemDef(kPlain, {});
    ASSERT_EQ(OpenDefs(), 1);
    InitBodyCompoPool(2, 1);
  }
  void TearDown() override {
    g_bcInstMgr.ClearAll();
    FreeBodyCompoPool();
    BagWorldTest::TearDown();
  }
};

TEST_F(BodyPartBagTest, BodyPartsAreMadeByTheirOwnForm) {
  BCInvBag bag;
  ASSERT_EQ(bag.Init(8, 3), 1);
  BCVoObject* part = bag.CreateBodyCompoItem(30001);
  ASSERT_NE(part, nullptr);
  EXPECT_NE(part->AsBodyCompo(), nullptr);
  EXPECT_EQ(bag.GetItemObjectAtCell(1, 2), part);
  EXPECT_EQ(bag.CreateBodyCompoItem(kPlain), nullptr);  // an item is no body part
  EXPECT_EQ(bag.CreateEquipmentItem(30001), nullptr);   // nor a body part an item
  EXPECT_NE(bag.CreateBodyCompoItem(30001), nullptr);
  EXPECT_NE(bag.CreateBodyCompoItem(30001), nullptr);
  EXPECT_NE(bag.CreateBodyCompoItem(30001), nullptr);
  EXPECT_EQ(bag.CreateBodyCompoItem(30001), nullptr);  // four fill the 8 x 3 bag
  EXPECT_EQ(CheckBagInvariants(bag), "");
  bag.ReleaseAll();
}

}  // namespace

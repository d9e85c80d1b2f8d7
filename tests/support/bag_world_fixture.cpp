/*
 * Sets up and tears down the definition files, instance registry, delayed calls and equipment pool
 * that bag tests run on, and checks a bag's cells against its items. A test adds its definitions
 * first, then opens them, and only then makes items. Definitions with a category wait in a list
 * until the files are open, since the file record has no field for it. Removals queued by the
 * registry take effect when the test runs ticks.
 */
#include "support/bag_world_fixture.h"

#include <set>
#include <sstream>

#include "core/defs/def_files.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "objects/object_resources.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "support/def_writer.h"

namespace {
// An item definition that answers a category (its trade kind), which the
// loaded record does not carry.
class CategoryItemDef : public BCEquipmentDef {
 public:
  CategoryItemDef(int id, int category) : BCEquipmentDef(&g_bcVoDefMgr, id), m_iCategory(category) {}
  int GetTradeKind() override { return m_iCategory; }

 private:
  int m_iCategory;
};
}  // namespace

void BagWorldTest::SetUp() {
  DefFilesTest::SetUp();
  InstallObjHandleHooks();
  g_iClientTick = 0;
  g_bcDelayedCallList.Init();
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
  InitEquipmentPool(1000, 100);
}

void BagWorldTest::TearDown() {
  g_bcDelayedCallList.Clear();
  // The registry lets go of its objects before it is released, and the equipment pool is freed
  // after both.
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
  FreeEquipmentPool();
  DefFilesTest::TearDown();
}

void BagWorldTest::AddItemDef(int id, const BagItemSpec& spec) {
  EquipmentRecordSpec r;
  r.cellWidth = uint8_t(spec.width);
  r.cellHeight = uint8_t(spec.height);
  r.stackable = spec.stackable;
  r.itemClass = spec.itemClass;
  r.table2[0] = spec.strength;
  r.priceB = spec.priceB;
  File(DEF_FILE_EQUIPMENT).Add(uint32_t(id), EquipmentRecordBytes(r));
  if (spec.category != 0) m_categories.push_back(Pending{id, spec.category});
}

int BagWorldTest::OpenDefs() {
  if (WriteAndOpen() != 1) return 0;
  for (const Pending& p : m_categories) {
    auto* def = new CategoryItemDef(p.id, p.category);
    // On success the database holds the definition; it is deleted here only when it is invalid or
    // was refused.
    if (!def->m_bValid || !g_bcVoDefMgr.AddDef(def, uint32_t(p.id))) {
      delete def;
      return 0;
    }
  }
  return 1;
}

BCVoObject* BagWorldTest::MakeItem(int id, int count) {
  BCVoObject* item = g_bcInstMgr.CreateFromDef(g_bcVoDefMgr.GetDef(uint32_t(id)));
  // The count is ignored for an item that does not stack.
  if (item && IsItemStackable(item)) SetItemCount(item, count);
  return item;
}

void BagWorldTest::RunTicks(int n) {
  for (int i = 0; i < n; ++i) {
    // The tick moves on before the list runs, so the calls see the new time.
    ++g_iClientTick;
    g_bcDelayedCallList.Run();
  }
}

bool BagWorldTest::InWorld(BCVoObject* item) {
  return item->m_byState != VO_STATE_GONE && (item->m_uFlags & VO_FLAG_REGISTERED) != 0;
}

// Works in two passes: the first paints each anchored item's rectangle into cover, the second
// compares cover with the bag's occupancy cells. Faults are gathered in one string rather than
// stopping at the first, so a single failure shows them all.
std::string CheckBagInvariants(BCInvBag& bag) {
  std::ostringstream err;
  const int columns = bag.GetColumns();
  const int n = bag.GetCellCount();
  std::vector<BCVoObject*> cover(size_t(n), nullptr);
  int anchored = 0;
  for (int a = 0; a < n; ++a) {
    BCVoObject* item = bag.m_pItemCells[a].item.Get();
    if (item == nullptr) continue;
    ++anchored;
    const int w = GetItemCellWidth(item);
    const int h = GetItemCellHeight(item);
    if (GetItemCellIndex(item) != a) err << "item at " << a << " says cell " << GetItemCellIndex(item) << "; ";
    if (bag.m_pItemCells[a].anchor != a) err << "anchor field of " << a << "; ";
    // With 8 columns, an item 2 wide anchored at cell 7 gives 7 + 2 = 9 and leaves the grid.
    if (a % columns + w > columns || a / columns + h > bag.GetRows()) {
      err << "item at " << a << " leaves the grid; ";
      // Painting such an item would wrap into the next row or index past the end of cover.
      continue;
    }
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        // With 8 columns, anchor 10 and i = j = 1 this is cell 19, one right and one down.
        const int c = a + i + j * columns;
        if (cover[size_t(c)] != nullptr) err << "cell " << c << " covered twice; ";
        cover[size_t(c)] = item;
      }
  }
  for (int c = 0; c < n; ++c) {
    const OccupancyCell& o = bag.m_pOccupancy[c];
    BCVoObject* held = o.item.Get();
    // A covered cell has to be marked occupied and hold the very item whose rectangle covers it;
    // an uncovered one must be neither marked nor hold an item.
    if (cover[size_t(c)] != nullptr) {
      if (!o.occupied || held != cover[size_t(c)]) err << "cell " << c << " does not name its anchor's item; ";
    } else if (o.occupied || held != nullptr) {
      err << "cell " << c << " occupied outside every item; ";
    }
  }
  if (anchored != bag.m_wItemCount) err << "item count " << bag.m_wItemCount << " but " << anchored << " anchored; ";
  return err.str();
}

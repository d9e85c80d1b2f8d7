/*
 * Turns compact constant row descriptions into hit-test rows in screen coordinates.
 * BuildEquipTable picks a description by table kind and page, takes the rectangles from the global
 * layout at each call and writes the shifted rows into the caller's array. ToEquipSlotRects
 * converts such rows for the painters, and EquipTableOfPlayerKind and CarrierTableOf map
 * definition ids to the table kind to build. Nothing is cached, so rows have to be built again
 * when the origin or the layout changes.
 */
#include "windows/inventory/equip_slot_tables.h"

#include "core/util/id_predicates.h"
#include "ui/ui_object.h"
#include "uimgr/ui_layout.h"

namespace {
constexpr uint8_t E = SLOT_HIT_EQUIP;
constexpr uint8_t B = SLOT_HIT_BODY;

// A row of a table's description: kind, slot, the rectangle's entry in the
// kind's layout block, the slot-name texts, and whether the tooltips skip it.
struct RowSpec {
  uint8_t byKind;
  int8_t iSlot;
  int8_t iRect;
  int16_t iTextId;
  int16_t iAltTextId;
  bool bNoTooltip;
};

struct TableSpec {
  const RowSpec* pRows;
  int iCount;
};

// The fashion pages' slot names are the same for every player kind.
constexpr int16_t kFashionE21 = 1392, kFashionE22 = 1376, kFashionB7 = 1371, kFashionB8 = 1374, kFashionB9 = 1365,
                  kFashionB10 = 1375;

// Slots 0 and 1 have to stay the first two rows of a player's page 0, because the tooltip walk
// takes row 1 as the rectangle of slot 1. The row {E, 7, 2, 1350} reads: equipment slot 7,
// rectangle 2 of the block, text 1350.
constexpr RowSpec k12000Page0[] = {{E, 0, 0, 1357, 0, false}, {E, 1, 1, 1358, 0, false},  {E, 7, 2, 1350, 0, false},
                                   {E, 3, 4, 1352, 0, false}, {E, 13, 5, 1351, 0, false}, {B, 4, 6, 1356, 0, false},
                                   {B, 5, 7, 1349, 0, false}, {B, 2, 8, 1353, 0, false},  {B, 3, 9, 1355, 0, false},
                                   {B, 6, 3, 1354, 0, false}};
// Fashion rows reuse rectangles of page 0: here slot 21 lies on rectangle 2, which page 0 gives to
// slot 7.
constexpr RowSpec k12000Page1[] = {{E, 21, 2, kFashionE21, 0, false}, {E, 22, 5, kFashionE22, 0, false},
                                   {B, 7, 8, kFashionB7, 0, false},   {B, 8, 9, kFashionB8, 0, false},
                                   {B, 9, 7, kFashionB9, 0, false},   {B, 10, 6, kFashionB10, 0, false}};
constexpr RowSpec k13000Page0[] = {{E, 0, 0, 1357, 0, false},  {E, 1, 1, 1358, 0, false},  {E, 16, 13, 1372, 0, false},
                                   {E, 14, 3, 1366, 0, false}, {E, 10, 4, 1368, 0, false}, {E, 7, 5, 1367, 0, false},
                                   {E, 11, 9, 1369, 0, false}, {E, 5, 10, 1370, 0, false}, {E, 3, 11, 1373, 0, false},
                                   {B, 5, 2, 1365, 0, false},  {B, 6, 6, 1354, 0, false},  {B, 2, 7, 1371, 0, false},
                                   {B, 3, 8, 1374, 0, false},  {B, 4, 12, 1375, 0, false}};
constexpr RowSpec k13000Page1[] = {{E, 21, 5, kFashionE21, 0, false}, {E, 22, 9, kFashionE22, 0, false},
                                   {B, 7, 7, kFashionB7, 0, false},   {B, 8, 8, kFashionB8, 0, false},
                                   {B, 9, 2, kFashionB9, 0, false},   {B, 10, 12, kFashionB10, 0, false}};
// The longest description: 23 rows, which with the end row take 24 of the 25 places.
// BuildEquipTable would cut off a description of more than 24 rows.
constexpr RowSpec k14000Page0[] = {
    {E, 0, 0, 1357, 0, false},   {E, 1, 1, 1358, 0, false},   {E, 10, 10, 1368, 0, false}, {E, 17, 8, 1376, 0, false},
    {E, 18, 7, 1352, 0, false},  {E, 13, 4, 1350, 0, false},  {E, 5, 12, 1377, 0, false},  {E, 6, 13, 1377, 0, false},
    {E, 8, 14, 1377, 0, false},  {E, 2, 15, 1377, 0, false},  {E, 3, 16, 1377, 0, false},  {E, 4, 17, 1377, 0, false},
    {E, 14, 18, 1377, 0, false}, {E, 15, 19, 1377, 0, false}, {E, 16, 20, 1377, 0, false}, {E, 9, 21, 1377, 0, false},
    {E, 11, 22, 1377, 0, false}, {E, 12, 23, 1377, 0, false}, {B, 2, 2, 1371, 0, false},   {B, 3, 3, 1374, 0, false},
    {B, 6, 5, 1354, 0, false},   {B, 5, 6, 1365, 0, false},   {B, 4, 11, 1375, 0, false}};
constexpr RowSpec k14000Page1[] = {{E, 21, 4, kFashionE21, 0, false}, {E, 22, 8, kFashionE22, 0, false},
                                   {B, 7, 2, kFashionB7, 0, false},   {B, 8, 3, kFashionB8, 0, false},
                                   {B, 9, 6, kFashionB9, 0, false},   {B, 10, 11, kFashionB10, 0, false}};
constexpr RowSpec k10000Page0[] = {{E, 0, 0, 1357, 0, false}, {E, 1, 1, 1358, 0, false},  {E, 13, 5, 1383, 0, false},
                                   {E, 2, 6, 1384, 0, false}, {E, 15, 4, 1382, 0, false}, {E, 3, 9, 1386, 0, false},
                                   {B, 5, 7, 1365, 0, false}, {B, 4, 8, 1375, 0, false},  {B, 2, 2, 1385, 0, false},
                                   {B, 3, 3, 1355, 0, false}};
constexpr RowSpec k10000Page1[] = {{E, 21, 4, kFashionE21, 0, false}, {E, 22, 5, kFashionE22, 0, false},
                                   {B, 7, 2, kFashionB7, 0, false},   {B, 8, 3, kFashionB8, 0, false},
                                   {B, 9, 7, kFashionB9, 0, false},   {B, 10, 8, kFashionB10, 0, false}};
// Rectangles 10 to 13 follow the ten of the player's own page in the same block. The two
// horse-or-tiger descriptions are the ones with alternate texts; elsewhere that field is 0.
constexpr RowSpec kHorseTigerPage0[] = {{E, 18, 13, 1427, 1428, false},
                                        {B, 0, 10, 1362, 1359, false},
                                        {B, 2, 11, 1363, 1360, false},
                                        {B, 4, 12, 1364, 1361, false}};
constexpr RowSpec kHorseTigerPage1[] = {{E, 21, 13, 1427, 1428, false},
                                        {B, 7, 10, 1362, 1359, false},
                                        {B, 8, 11, 1363, 1360, false},
                                        {B, 9, 12, 1364, 1361, false}};
constexpr RowSpec kKemuPage0[] = {
    {E, 18, 27, 1378, 0, false}, {B, 0, 24, 1379, 0, false}, {B, 2, 25, 1380, 0, false}, {B, 4, 26, 1381, 0, false}};
constexpr RowSpec kKemuPage1[] = {
    {E, 21, 27, 1378, 0, false}, {B, 7, 24, 1379, 0, false}, {B, 8, 25, 1380, 0, false}, {B, 9, 26, 1381, 0, false}};
// The first two rows have no text and are marked to be skipped by the tooltips; drawing and input
// still get slots 5 and 7.
constexpr RowSpec kMecaPage0[] = {{E, 5, 0, 0, 0, true},     {E, 7, 1, 0, 0, true},      {E, 11, 2, 1390, 0, false},
                                  {E, 0, 3, 1391, 0, false}, {E, 10, 4, 1386, 0, false}, {E, 6, 5, 1387, 0, false},
                                  {B, 2, 6, 1388, 0, false}, {B, 3, 7, 1389, 0, false}};
constexpr RowSpec kMecaPage1[] = {{B, 7, 6, 1388, 0, false}, {B, 8, 7, 1389, 0, false}};

template <int N>
constexpr TableSpec Spec(const RowSpec (&rows)[N]) {
  return TableSpec{rows, N};
}

// Indexed by EquipTableKind and then by page, so the order here has to follow the enum.
constexpr TableSpec kTables[EQUIP_TABLE_KIND_COUNT][2] = {
    {Spec(k12000Page0), Spec(k12000Page1)},
    {Spec(k13000Page0), Spec(k13000Page1)},
    {Spec(k14000Page0), Spec(k14000Page1)},
    {Spec(k10000Page0), Spec(k10000Page1)},
    {Spec(kHorseTigerPage0), Spec(kHorseTigerPage1)},
    {Spec(kKemuPage0), Spec(kKemuPage1)},
    {Spec(kMecaPage0), Spec(kMecaPage1)},
};

// The layout block a table's rectangles come from, read at the call so an
// edition's block is the one in force.
const LayoutRect* BlockOf(EquipTableKind kind, int* count) {
  // The horse and tiger rows share the block of the 12000 page, and the kemu rows that of the
  // 14000 page. The count goes with the pointer so that the caller can reject an entry beyond the
  // block.
  switch (kind) {
    case EQUIP_TABLE_12000:
    case EQUIP_TABLE_HORSE_TIGER: *count = UI_LAYOUT_EQUIP_12000_RECTS; return g_uiLayout.arcEquip12000;
    case EQUIP_TABLE_13000: *count = UI_LAYOUT_EQUIP_13000_RECTS; return g_uiLayout.arcEquip13000;
    case EQUIP_TABLE_14000:
    case EQUIP_TABLE_KEMU: *count = UI_LAYOUT_EQUIP_14000_RECTS; return g_uiLayout.arcEquip14000;
    case EQUIP_TABLE_10000: *count = UI_LAYOUT_EQUIP_10000_RECTS; return g_uiLayout.arcEquip10000;
    case EQUIP_TABLE_MECA: *count = UI_LAYOUT_MECA_CARRIER_RECTS; return g_uiLayout.arcMecaCarrier;
    default: *count = 0; return nullptr;
  }
}
}  // namespace

int BuildEquipTable(EquipTableKind kind, int page, int originX, int originY, EquipTableUse use,
                    SlotHitRow out[EQUIP_TABLE_MAX_ROWS]) {
  int n = 0;
  int rects = 0;
  // The range check comes before any use of kind as an index. A bad kind leaves block null, and
  // the caller gets just the end row and the answer 0.
  const LayoutRect* block = kind >= 0 && kind < EQUIP_TABLE_KIND_COUNT ? BlockOf(kind, &rects) : nullptr;
  if (block) {
    const TableSpec& spec = kTables[kind][page == 0 ? 0 : 1];
    for (int i = 0; i < spec.iCount && n < EQUIP_TABLE_MAX_ROWS - 1; ++i) {
      const RowSpec& r = spec.pRows[i];
      if (use == EQUIP_TABLE_FOR_TOOLTIP && r.bNoTooltip) continue;
      // A skipped row takes no place in out, so the result has no gaps, but a row's position may
      // differ from its position in the description.
      if (r.iRect < 0 || r.iRect >= rects) continue;
      const LayoutRect& rc = block[r.iRect];
      SlotHitRow& row = out[n++];
      row.byKind = r.byKind;
      row.pfnHitTest = IsPointInRect;
      // Layout rectangles are relative to the page: with originX 100, a left of 12 becomes 112 on
      // screen.
      row.iLeft = originX + rc.left;
      row.iTop = originY + rc.top;
      row.iRight = originX + rc.right;
      row.iBottom = originY + rc.bottom;
      row.iSlot = r.iSlot;
      row.iTextId = r.iTextId;
      row.iAltTextId = r.iAltTextId;
    }
  }
  // The default row has kind SLOT_HIT_END and no hit test. Writing it on each call also ends the
  // table when the caller reuses an array that holds older rows.
  out[n] = SlotHitRow{};
  return n;
}

// Copies exactly count rows, so out needs that much room; with the count from BuildEquipTable the
// end row is left out.
void ToEquipSlotRects(const SlotHitRow rows[], int count, EquipSlotRect out[]) {
  for (int i = 0; i < count; ++i) {
    const SlotHitRow& r = rows[i];
    out[i] = EquipSlotRect{r.byKind, 0, r.iLeft, r.iTop, r.iRight, r.iBottom, r.iSlot};
  }
}

// Answers an int because -1 is not a table kind; test for it before casting to EquipTableKind.
int EquipTableOfPlayerKind(int unitDefId) {
  if (unitDefId == 12000 || unitDefId == 12001) return EQUIP_TABLE_12000;
  if (IsUnitKind13000(unitDefId)) return EQUIP_TABLE_13000;
  if (unitDefId == 14000) return EQUIP_TABLE_14000;
  if (IsMecaDriverKind(unitDefId)) return EQUIP_TABLE_10000;
  return -1;
}

// Resolves the player's kind first, so a carrier counts only beside its own player kind: a kemu
// carrier with a 12000 player gives -1. The 13000 kinds and kinds without a page end in the
// default.
int CarrierTableOf(int playerDefId, int carrierDefId) {
  switch (EquipTableOfPlayerKind(playerDefId)) {
    case EQUIP_TABLE_12000:
      return IsHorseCarrierKind(carrierDefId) || IsTigerCarrierKind(carrierDefId) ? EQUIP_TABLE_HORSE_TIGER : -1;
    case EQUIP_TABLE_14000: return IsKemuCarrierKind(carrierDefId) ? EQUIP_TABLE_KEMU : -1;
    case EQUIP_TABLE_10000: return IsMecaCarrierKind(carrierDefId) ? EQUIP_TABLE_MECA : -1;
    default: return -1;
  }
}

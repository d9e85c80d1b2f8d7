/*
 * Describes each equipment and companion page as a constant table of slots and turns it into
 * screen rectangles on request. A row names a slot and an entry in one of the layout blocks, and
 * BuildEquipPageTable resolves that entry against g_uiLayout and adds the page's origin.
 * GetEquipPageRowItem then maps a built row back to the object worn there. Row order is kept from
 * table to output, so it decides which of two overlapping rows a scan meets last.
 */
#include "windows/trade/equip_page_tables.h"

#include "Share/unit/vo_unit.h"
#include "ui/panel.h"
#include "uimgr/ui_layout.h"

namespace {
// The same slot number means different things under the two sources: {E, 3} is equipment slot 3
// and {B, 3} is body part 3, and the 12000 page has both.
constexpr uint8_t E = EQUIP_PAGE_ROW_EQUIP;
constexpr uint8_t B = EQUIP_PAGE_ROW_BODY;

// Where a row's rectangle lives in the layout block: the inventory's
// blocks where the trading page has the same rectangle in every edition,
// else the trading pages' own entries.
enum RectBlock : uint8_t {
  INV_12000,
  INV_13000,
  INV_14000,
  INV_10000,
  INV_MECA,
  TRADE_12000,
  TRADE_13000,
  TRADE_14000,
  TRADE_10000,
  TRADE_CARRIER_PARTS,
  TRADE_KEMU,
  TRADE_MECA,
};

// iRect is an index inside the named block, not a row number: {E, 7, TRADE_12000, 0} puts
// equipment slot 7 at arcTrade12000[0].
struct RowSpec {
  uint8_t byKind;
  int8_t iSlot;
  RectBlock block;
  int8_t iRect;
};

struct TableSpec {
  const RowSpec* pRows;
  int iCount;
  int iFirstHoverRow;  // rows before it are drawn but not hovered or picked
};

constexpr RowSpec k12000[] = {{E, 0, INV_12000, 0},   {E, 1, INV_12000, 1},    {E, 7, TRADE_12000, 0},
                              {E, 3, TRADE_12000, 1}, {E, 13, TRADE_12000, 2}, {B, 4, TRADE_12000, 3},
                              {B, 5, TRADE_12000, 4}, {B, 2, TRADE_12000, 5},  {B, 3, TRADE_12000, 6},
                              {B, 6, TRADE_12000, 7}};
// Row 0 takes its rectangle from the 12000 inventory block and is the row that kTables excludes
// from hovering, so it must stay first.
constexpr RowSpec kHorseTiger[] = {{E, 18, INV_12000, 13},
                                   {B, 0, TRADE_CARRIER_PARTS, 0},
                                   {B, 2, TRADE_CARRIER_PARTS, 1},
                                   {B, 4, TRADE_CARRIER_PARTS, 2}};
constexpr RowSpec k13000[] = {{E, 0, INV_13000, 0},    {E, 1, TRADE_13000, 0},  {E, 16, TRADE_13000, 1},
                              {E, 14, TRADE_13000, 2}, {E, 10, TRADE_13000, 3}, {E, 7, TRADE_13000, 4},
                              {E, 11, TRADE_13000, 5}, {E, 5, TRADE_13000, 6},  {E, 3, TRADE_13000, 7},
                              {B, 5, TRADE_13000, 8},  {B, 6, TRADE_13000, 9},  {B, 2, TRADE_13000, 10},
                              {B, 3, TRADE_13000, 11}, {B, 4, TRADE_13000, 12}};
// The longest table, with 23 rows. Together with the end row it needs EQUIP_PAGE_MAX_ROWS to be at
// least 24, or the last rows would be dropped without notice.
constexpr RowSpec k14000[] = {
    {E, 0, INV_14000, 0},     {E, 1, TRADE_14000, 0},   {E, 10, TRADE_14000, 1},  {E, 17, TRADE_14000, 2},
    {E, 18, TRADE_14000, 3},  {E, 13, TRADE_14000, 4},  {E, 5, TRADE_14000, 5},   {E, 6, TRADE_14000, 6},
    {E, 8, TRADE_14000, 7},   {E, 2, TRADE_14000, 8},   {E, 3, TRADE_14000, 9},   {E, 4, TRADE_14000, 10},
    {E, 14, TRADE_14000, 11}, {E, 15, TRADE_14000, 12}, {E, 16, TRADE_14000, 13}, {E, 9, TRADE_14000, 14},
    {E, 11, TRADE_14000, 15}, {E, 12, TRADE_14000, 16}, {B, 2, TRADE_14000, 17},  {B, 3, TRADE_14000, 18},
    {B, 6, TRADE_14000, 19},  {B, 5, TRADE_14000, 20},  {B, 4, TRADE_14000, 21}};
// Shares the three body-part rectangles with the horse and tiger page, but here row 0 can be
// hovered and picked too.
constexpr RowSpec kKemu[] = {{E, 18, TRADE_KEMU, 0},
                             {B, 0, TRADE_CARRIER_PARTS, 0},
                             {B, 2, TRADE_CARRIER_PARTS, 1},
                             {B, 4, TRADE_CARRIER_PARTS, 2}};
constexpr RowSpec k10000[] = {{E, 0, INV_10000, 0},   {E, 1, TRADE_10000, 0},  {E, 13, TRADE_10000, 1},
                              {E, 2, TRADE_10000, 2}, {E, 15, TRADE_10000, 3}, {E, 3, TRADE_10000, 4},
                              {B, 5, TRADE_10000, 5}, {B, 4, TRADE_10000, 6},  {B, 2, TRADE_10000, 7},
                              {B, 3, TRADE_10000, 8}};
// Rows 0 and 1 share one rectangle: slot 7's icon is drawn over slot 5's.
constexpr RowSpec kMeca[] = {{E, 5, INV_MECA, 0},   {E, 7, INV_MECA, 1},    {E, 11, TRADE_MECA, 0},
                             {E, 0, TRADE_MECA, 1}, {E, 10, TRADE_MECA, 2}, {E, 6, TRADE_MECA, 3},
                             {B, 2, TRADE_MECA, 4}, {B, 3, TRADE_MECA, 5}};

// The row count is deduced from the array, so adding a row to a table needs no second edit. The
// stored pointer stays valid because the tables have static storage.
template <int N>
constexpr TableSpec Spec(const RowSpec (&rows)[N], int firstHoverRow = 0) {
  return TableSpec{rows, N, firstHoverRow};
}

static_assert(EQUIP_TABLE_12000 == 0 && EQUIP_TABLE_13000 == 1 && EQUIP_TABLE_14000 == 2 && EQUIP_TABLE_10000 == 3 &&
                  EQUIP_TABLE_HORSE_TIGER == 4 && EQUIP_TABLE_KEMU == 5 && EQUIP_TABLE_MECA == 6,
              "kTables follows the table kinds' order");
// Indexed by EquipTableKind, so the order here must match the enum. The assert above pins the
// enum's values but cannot see two entries swapped in this list.
constexpr TableSpec kTables[EQUIP_TABLE_KIND_COUNT] = {
    Spec(k12000), Spec(k13000), Spec(k14000), Spec(k10000), Spec(kHorseTiger, 1), Spec(kKemu), Spec(kMeca),
};

// Hands back the array's length with its pointer, which is what lets the builder check iRect
// against blocks of different sizes.
template <int N>
const LayoutRect* Block(const LayoutRect (&rects)[N], int* count) {
  *count = N;
  return rects;
}

// Read at the call, so the edition's block in force is the one used.
const LayoutRect* BlockRects(RectBlock block, int* count) {
  const UILayoutBlock& b = g_uiLayout;
  switch (block) {
    case INV_12000: return Block(b.arcEquip12000, count);
    case INV_13000: return Block(b.arcEquip13000, count);
    case INV_14000: return Block(b.arcEquip14000, count);
    case INV_10000: return Block(b.arcEquip10000, count);
    case INV_MECA: return Block(b.arcMecaCarrier, count);
    case TRADE_12000: return Block(b.arcTrade12000, count);
    case TRADE_13000: return Block(b.arcTrade13000, count);
    case TRADE_14000: return Block(b.arcTrade14000, count);
    case TRADE_10000: return Block(b.arcTrade10000, count);
    case TRADE_CARRIER_PARTS: return Block(b.arcTradeCarrierParts, count);
    case TRADE_KEMU: return Block(b.arcTradeKemu, count);
    case TRADE_MECA: return Block(b.arcTradeMeca, count);
  }
  *count = 0;
  // A block without a case yields null, and the builder then skips the row.
  return nullptr;
}
}  // namespace

// Writes the usable rows followed by one end row, and returns the count without that end row. A
// kind outside the table range gives 0 and just the end row.
int BuildEquipPageTable(EquipTableKind kind, int originX, int originY, EquipPageUse use,
                        EquipSlotRect out[EQUIP_PAGE_MAX_ROWS]) {
  int n = 0;
  if (kind >= 0 && kind < EQUIP_TABLE_KIND_COUNT) {
    const TableSpec& spec = kTables[kind];
    // Stops one short of the array's size to keep room for the end row. For the horse and tiger
    // page the hover use starts at row 1, the drawing at row 0.
    for (int i = use == EQUIP_PAGE_FOR_HOVER ? spec.iFirstHoverRow : 0; i < spec.iCount && n < EQUIP_PAGE_MAX_ROWS - 1;
         ++i) {
      const RowSpec& r = spec.pRows[i];
      int rects = 0;
      const LayoutRect* block = BlockRects(r.block, &rects);
      // Skipped rows leave no gap in the output, so an index in out need not equal the index in
      // the table; identify a row by its source and slot.
      if (block == nullptr || r.iRect < 0 || r.iRect >= rects) continue;
      const LayoutRect& rc = block[r.iRect];
      // The layout holds offsets from the page's origin: with originX 200, a left of 10 and a
      // right of 35 become 210 and 235.
      out[n++] = EquipSlotRect{
          r.byKind, 0, originX + rc.left, originY + rc.top, originX + rc.right, originY + rc.bottom, r.iSlot};
    }
  }
  out[n] = EquipSlotRect{EQUIP_PAGE_ROW_END, 0, 0, 0, 0, 0, 0};
  return n;
}

// The page hangs on the window's second picture, so moving the window or changing that offset
// moves the pick areas with it.
int EquipPageOriginX(const BCPanel* window) { return window ? window->m_iLeft + window->m_imageOffset[1].x : 0; }
int EquipPageOriginY(const BCPanel* window) { return window ? window->m_iTop + window->m_imageOffset[1].y : 0; }
// The companion page shares the X origin and differs in Y alone: window top 100, picture offset 40
// and aiPair[1] 200 give 140 for the equipment page and 340 here.
int CompanionPageOriginY(const BCPanel* window) { return EquipPageOriginY(window) + g_uiLayout.aiPair[1]; }

// A slot outside the wearer's range gives null just like an empty slot, so callers cannot tell the
// two apart. An end row matches neither source and gives null as well.
BCVoObject* GetEquipPageRowItem(BCVoUnit* wearer, const EquipSlotRect& row) {
  if (wearer == nullptr) return nullptr;
  if (row.bySource == EQUIP_PAGE_ROW_EQUIP)
    return row.iSlot >= 0 && row.iSlot < UNIT_EQUIP_SLOTS ? wearer->GetEquip(row.iSlot) : nullptr;
  if (row.bySource == EQUIP_PAGE_ROW_BODY)
    return row.iSlot >= 0 && row.iSlot < UNIT_BODY_SLOTS ? wearer->GetBodyCompo(row.iSlot) : nullptr;
  return nullptr;
}

/*
 * Builds the table of screen coordinates that windows read and answers which grid cell lies under
 * a point. Every table and builder is constexpr, so g_uiLayout starts out holding the Kel
 * edition's block without running start-up code. InitUILayout then either leaves it alone or
 * replaces it whole with MakeBlock's result and recomputes the right-anchored icon row from the
 * screen width. MakeKelBlock is itself MakeBlock with some members overwritten, so a change in
 * MakeBlock reaches both layouts unless the Kel builder sets that member again. FindGridEdge and
 * FindGridCell keep no state and work on whatever edge arrays the caller passes.
 */
#include "uimgr/ui_layout.h"

#include "core/state/app_globals.h"

namespace {

constexpr int kCell = 26;
constexpr int kIconStep = 33;

// Stores edges, not cells: the last entry of each array closes the last cell. MakeGrid(13, 71)
// gives columns 13, 39 and so on to 13 + 26 * 8 = 221, and rows from 71 to 71 + 26 * 18 = 539.
constexpr UILayoutGrid MakeGrid(int firstColumn, int firstRow) {
  UILayoutGrid g{};
  for (int i = 0; i < UI_LAYOUT_GRID_COLUMN_EDGES; ++i) g.aiColumns[i] = firstColumn + kCell * i;
  for (int i = 0; i < UI_LAYOUT_GRID_ROW_EDGES; ++i) g.aiRows[i] = firstRow + kCell * i;
  return g;
}

// Same columns as MakeGrid but four row edges, so a first row of 14 gives 14, 40, 66 and 92, which
// bound three rows.
constexpr UILayoutShortGrid MakeShortGrid(int firstColumn, int firstRow) {
  UILayoutShortGrid g{};
  for (int i = 0; i < UI_LAYOUT_GRID_COLUMN_EDGES; ++i) g.aiColumns[i] = firstColumn + kCell * i;
  for (int i = 0; i < UI_LAYOUT_SHORT_ROW_EDGES; ++i) g.aiRows[i] = firstRow + kCell * i;
  return g;
}

// Five row edges: a first row of 51 gives 51, 77, 103, 129 and 155, which bound four rows.
constexpr UILayoutSmallGrid MakeSmallGrid(int firstColumn, int firstRow) {
  UILayoutSmallGrid g{};
  for (int i = 0; i < UI_LAYOUT_GRID_COLUMN_EDGES; ++i) g.aiColumns[i] = firstColumn + kCell * i;
  for (int i = 0; i < UI_LAYOUT_SMALL_ROW_EDGES; ++i) g.aiRows[i] = firstRow + kCell * i;
  return g;
}

// Entries run left, top, right, bottom, and windows pick them by position, so reordering a table
// moves slots. The array bound catches an extra entry at compile time, but a missing one would
// silently become a zero rectangle at the end.
constexpr LayoutRect kEquip12000[UI_LAYOUT_EQUIP_12000_RECTS] = {
    {22, 97, 71, 196},  {190, 97, 239, 196},  {106, 58, 155, 105},  {78, 119, 127, 165},  {78, 174, 127, 221},
    {163, 67, 187, 89}, {190, 206, 214, 228}, {47, 67, 71, 89},     {134, 118, 183, 165}, {134, 174, 183, 221},
    {66, 30, 115, 77},  {157, 56, 206, 103},  {128, 122, 177, 169}, {28, 29, 53, 104}};
constexpr LayoutRect kEquip13000[UI_LAYOUT_EQUIP_13000_RECTS] = {
    {23, 101, 72, 175},  {192, 101, 241, 175}, {20, 67, 44, 90},     {49, 68, 73, 90},     {134, 63, 158, 112},
    {79, 64, 128, 111},  {163, 63, 187, 111},  {134, 121, 183, 168}, {134, 177, 183, 224}, {194, 63, 218, 85},
    {79, 121, 128, 167}, {79, 177, 128, 224},  {191, 211, 215, 233}, {23, 191, 72, 238}};
// Entry 9 serves no slot.
constexpr LayoutRect kEquip14000[UI_LAYOUT_EQUIP_14000_RECTS] = {
    {25, 110, 74, 181},   {188, 110, 237, 181}, {133, 79, 182, 126},  {133, 134, 182, 181}, {79, 79, 128, 125},
    {79, 134, 128, 180},  {20, 79, 44, 100},    {49, 53, 73, 101},    {79, 49, 128, 71},    {0, 0, 0, 0},
    {188, 53, 212, 102},  {217, 79, 241, 101},  {45, 189, 70, 212},   {74, 189, 99, 212},   {103, 189, 128, 212},
    {132, 189, 157, 212}, {161, 189, 186, 212}, {190, 189, 215, 212}, {45, 219, 70, 242},   {74, 219, 99, 242},
    {103, 219, 128, 242}, {132, 219, 157, 242}, {161, 219, 186, 242}, {190, 219, 215, 242}, {66, 30, 115, 77},
    {157, 56, 206, 103},  {128, 122, 177, 169}, {25, 28, 50, 101}};
constexpr LayoutRect kEquip10000[UI_LAYOUT_EQUIP_10000_RECTS] = {
    {24, 109, 73, 183}, {190, 109, 239, 183}, {133, 119, 182, 166}, {133, 175, 182, 222}, {100, 64, 149, 111},
    {155, 68, 179, 90}, {187, 52, 236, 99},   {91, 131, 115, 153},  {91, 187, 115, 209},  {23, 191, 72, 238}};
// Entries 0 and 1 hold equal values: two slots share the rectangle.
constexpr LayoutRect kMecaCarrier[UI_LAYOUT_MECA_CARRIER_RECTS] = {
    {163, 39, 214, 66}, {163, 39, 214, 66}, {152, 80, 229, 127}, {152, 136, 229, 183},
    {96, 50, 145, 97},  {38, 106, 87, 153}, {96, 106, 143, 152}, {96, 163, 145, 210}};

// The trading windows' page rectangles: the other editions' values, then
// the Kel edition's.
constexpr LayoutRect kTrade12000[UI_LAYOUT_TRADE_12000_RECTS] = {
    {106, 58, 155, 105}, {78, 174, 127, 221},  {163, 67, 187, 89},   {190, 206, 214, 228},
    {47, 67, 71, 89},    {134, 118, 183, 165}, {134, 174, 183, 221}, {78, 119, 127, 165}};
constexpr LayoutRect kKelTrade12000[UI_LAYOUT_TRADE_12000_RECTS] = {
    {92, 41, 143, 92}, {67, 152, 118, 203}, {149, 45, 175, 71},   {175, 183, 201, 209},
    {39, 46, 65, 72},  {120, 96, 171, 147}, {120, 152, 171, 203}, {67, 96, 118, 147}};
// The same values as kEquip13000 entries 1, 13, 3, 4, 5, 9, 10, 11, 2, 6, 7, 8 and 12, in that
// order; entry 0 is left out. They are copies, so an edit to one table does not reach the other.
constexpr LayoutRect kTrade13000[UI_LAYOUT_TRADE_13000_RECTS] = {
    {192, 101, 241, 175}, {23, 191, 72, 238},   {49, 68, 73, 90},    {134, 63, 158, 112}, {79, 64, 128, 111},
    {194, 63, 218, 85},   {79, 121, 128, 167},  {79, 177, 128, 224}, {20, 67, 44, 90},    {163, 63, 187, 111},
    {134, 121, 183, 168}, {134, 177, 183, 224}, {191, 211, 215, 233}};
constexpr LayoutRect kKelTrade13000[UI_LAYOUT_TRADE_13000_RECTS] = {
    {175, 77, 226, 151}, {12, 156, 63, 207},   {38, 46, 63, 72},    {120, 41, 144, 92}, {67, 41, 118, 92},
    {175, 45, 201, 71},  {67, 96, 118, 146},   {67, 152, 118, 203}, {12, 46, 36, 72},   {147, 41, 171, 92},
    {120, 96, 171, 147}, {120, 152, 171, 203}, {175, 183, 201, 209}};
// Repeats kEquip14000 entries 1, 10, 8, 7, 4, then 12 to 23, then 2, 3, 5, 6 and 11. The Kel table
// below keeps this same order, since both fill the same member.
constexpr LayoutRect kTrade14000[UI_LAYOUT_TRADE_14000_RECTS] = {
    {188, 110, 237, 181}, {188, 53, 212, 102},  {79, 49, 128, 71},    {49, 53, 73, 101},    {79, 79, 128, 125},
    {45, 189, 70, 212},   {74, 189, 99, 212},   {103, 189, 128, 212}, {132, 189, 157, 212}, {161, 189, 186, 212},
    {190, 189, 215, 212}, {45, 219, 70, 242},   {74, 219, 99, 242},   {103, 219, 128, 242}, {132, 219, 157, 242},
    {161, 219, 186, 242}, {190, 219, 215, 242}, {133, 79, 182, 126},  {133, 134, 182, 181}, {79, 134, 128, 180},
    {20, 79, 44, 100},    {217, 79, 241, 101}};
constexpr LayoutRect kKelTrade14000[UI_LAYOUT_TRADE_14000_RECTS] = {
    {177, 93, 228, 169},  {177, 38, 203, 89},   {70, 33, 124, 59},   {39, 38, 65, 89},     {69, 63, 120, 114},
    {36, 172, 62, 198},   {64, 172, 90, 198},   {92, 172, 118, 198}, {120, 172, 146, 198}, {148, 172, 174, 198},
    {176, 172, 202, 198}, {36, 200, 62, 226},   {64, 200, 90, 226},  {92, 200, 118, 226},  {120, 200, 146, 226},
    {148, 200, 174, 226}, {176, 200, 202, 226}, {122, 63, 173, 114}, {122, 118, 173, 169}, {69, 118, 120, 169},
    {9, 63, 35, 89},      {207, 63, 233, 89}};
// Repeats kEquip10000 entries 1, 5, 6, 4, 9, 7, 8, 2 and 3.
constexpr LayoutRect kTrade10000[UI_LAYOUT_TRADE_10000_RECTS] = {
    {190, 109, 239, 183}, {155, 68, 179, 90},  {187, 52, 236, 99},   {100, 64, 149, 111}, {23, 191, 72, 238},
    {91, 131, 115, 153},  {91, 187, 115, 209}, {133, 119, 182, 166}, {133, 175, 182, 222}};
constexpr LayoutRect kKelTrade10000[UI_LAYOUT_TRADE_10000_RECTS] = {
    {180, 88, 231, 163}, {149, 45, 175, 71},  {180, 33, 231, 84},  {94, 41, 145, 92},   {17, 168, 68, 219},
    {83, 108, 109, 134}, {84, 165, 109, 190}, {125, 96, 176, 147}, {125, 152, 176, 203}};
// Equal to kEquip12000 entries 10 to 12 and to kEquip14000 entries 24 to 26.
constexpr LayoutRect kTradeCarrierParts[UI_LAYOUT_TRADE_CARRIER_PARTS_RECTS] = {
    {66, 30, 115, 77}, {157, 56, 206, 103}, {128, 122, 177, 169}};
constexpr LayoutRect kKelTradeCarrierParts[UI_LAYOUT_TRADE_CARRIER_PARTS_RECTS] = {
    {53, 15, 106, 68}, {131, 42, 206, 95}, {115, 108, 168, 161}};
constexpr LayoutRect kTradeKemu[UI_LAYOUT_TRADE_KEMU_RECTS] = {{25, 28, 50, 101}};
constexpr LayoutRect kKelTradeKemu[UI_LAYOUT_TRADE_KEMU_RECTS] = {{16, 15, 41, 90}};
constexpr LayoutRect kTradeMeca[UI_LAYOUT_TRADE_MECA_RECTS] = {{152, 80, 229, 127}, {152, 136, 229, 183},
                                                               {96, 50, 145, 97},   {38, 106, 87, 153},
                                                               {96, 106, 143, 152}, {96, 163, 145, 210}};
constexpr LayoutRect kKelTradeMeca[UI_LAYOUT_TRADE_MECA_RECTS] = {{141, 71, 218, 122}, {141, 129, 218, 180},
                                                                  {83, 41, 135, 92},   {25, 98, 76, 149},
                                                                  {83, 98, 135, 149},  {83, 155, 135, 206}};

// Built-in arrays cannot be assigned, hence the loop. N is deduced from both arguments, so a table
// whose size differs from its member's fails to compile.
template <int N>
constexpr void CopyRects(LayoutRect (&to)[N], const LayoutRect (&from)[N]) {
  for (int i = 0; i < N; ++i) to[i] = from[i];
}

// The block of the editions that InitUILayout lays out.
constexpr UILayoutBlock MakeBlock(int firstIconX) {
  // The braces zero the whole block first, so a member without a line below reads as zero rather
  // than garbage.
  UILayoutBlock b{};
  b.grid71 = MakeGrid(13, 71);
  b.grid66 = MakeGrid(13, 66);
  b.grid13 = MakeGrid(13, 13);
  b.grid14 = MakeShortGrid(13, 14);
  b.small[0] = MakeSmallGrid(17, 51);
  b.small[1] = MakeSmallGrid(17, 51);
  // Ten icons to a row, 33 pixels apart both ways. With firstIconX 183, icon 23 is in column 3 of
  // row 2, at (183 + 99, 1 + 66) = (282, 67).
  for (int i = 0; i < UI_LAYOUT_STATUS_ICONS; ++i)
    b.aptStatusIcons[i] = LayoutPoint{firstIconX + kIconStep * (i % 10), 1 + kIconStep * (i / 10)};
  b.iValue214 = 214;
  b.aiPair[0] = 263;
  b.aiPair[1] = 300;
  CopyRects(b.arcEquip12000, kEquip12000);
  CopyRects(b.arcEquip13000, kEquip13000);
  CopyRects(b.arcEquip14000, kEquip14000);
  CopyRects(b.arcEquip10000, kEquip10000);
  CopyRects(b.arcMecaCarrier, kMecaCarrier);
  CopyRects(b.arcTrade12000, kTrade12000);
  CopyRects(b.arcTrade13000, kTrade13000);
  CopyRects(b.arcTrade14000, kTrade14000);
  CopyRects(b.arcTrade10000, kTrade10000);
  CopyRects(b.arcTradeCarrierParts, kTradeCarrierParts);
  CopyRects(b.arcTradeKemu, kTradeKemu);
  CopyRects(b.arcTradeMeca, kTradeMeca);
  return b;
}

// The Kel edition's stored block: the bags' cells from 5 and 4, the
// warehouse page's from 5 and 52, the money
// and the carrier page higher up, and a few slot rectangles of its own; the
// rest as the other editions have them.
constexpr UILayoutBlock MakeKelBlock() {
  // The full block comes first and the differences go on top; grid66, both small grids and the
  // meca carrier page are left as MakeBlock made them.
  UILayoutBlock b = MakeBlock(176);
  b.grid71 = MakeGrid(5, 52);
  b.grid13 = MakeGrid(5, 4);
  b.grid14 = MakeShortGrid(5, 4);
  b.iValue214 = 208;
  b.aiPair[0] = 238;
  b.aiPair[1] = 263;
  // Single entries only: the remaining rectangles of these equipment pages stay those of the other
  // editions.
  b.arcEquip12000[0] = LayoutRect{14, 76, 65, 178};
  b.arcEquip12000[1] = LayoutRect{173, 77, 224, 179};
  b.arcEquip13000[0] = LayoutRect{12, 76, 63, 151};
  b.arcEquip14000[0] = LayoutRect{14, 93, 65, 169};
  b.arcEquip10000[0] = LayoutRect{17, 89, 68, 164};
  CopyRects(b.arcTrade12000, kKelTrade12000);
  CopyRects(b.arcTrade13000, kKelTrade13000);
  CopyRects(b.arcTrade14000, kKelTrade14000);
  CopyRects(b.arcTrade10000, kKelTrade10000);
  CopyRects(b.arcTradeCarrierParts, kKelTradeCarrierParts);
  CopyRects(b.arcTradeKemu, kKelTradeKemu);
  CopyRects(b.arcTradeMeca, kKelTradeMeca);
  return b;
}

constexpr int kFirstIconX = 183;

}  // namespace

// The initialiser is a constant expression, so the block is filled before any dynamic initialiser
// in the program can read it.
UILayoutBlock g_uiLayout = MakeKelBlock();

int InitUILayout() {
  // Returns before anything is written, so the icon row in g_ptStatusIcons also stays as it was.
  if (g_iNationCode == 3) return 1;
  g_uiLayout = MakeBlock(kFirstIconX);
  const int W = g_iScreenWidth;
  // The row grows leftwards in steps of 26. At width 1024 icon 0 is at x = 857, icon 1 at 831 and
  // icon 2 at 805; nothing clamps the far end, so icon 33 and those after it get a negative x.
  g_ptStatusIcons[0] = LayoutPoint{W - 167, 1};
  for (int k = 0; k + 1 < UI_LAYOUT_RIGHT_ROW_COMPUTED; ++k)
    g_ptStatusIcons[k + 1] = LayoutPoint{W - 193 - kCell * k, 1};
  for (int i = UI_LAYOUT_RIGHT_ROW_COMPUTED; i < STATUS_ICON_COUNT; ++i) g_ptStatusIcons[i] = LayoutPoint{0, 0};
  return 1;
}

// Half-open cells keep a shared edge from matching twice: with edges 13, 39, 65 and origin 0, v =
// 39 gives cell 1, not 0. Pass the number of cells, not of edges, because the loop reads edges[i +
// 1]. A count of 0 gives -1.
int FindGridEdge(const int32_t* edges, int count, int origin, int v) {
  for (int i = 0; i < count; ++i)
    if (origin + edges[i] <= v && v < origin + edges[i + 1]) return i;
  return -1;
}

// Each axis is searched on its own, so a point beside the grid can still yield a valid row with
// column -1. Test the return value before using either output as an index.
int FindGridCell(const int32_t* columnEdges, int columns, const int32_t* rowEdges, int rows, int originX, int originY,
                 int x, int y, int* column, int* row) {
  const int c = FindGridEdge(columnEdges, columns, originX, x);
  const int r = FindGridEdge(rowEdges, rows, originY, y);
  if (column) *column = c;
  if (row) *row = r;
  return c != -1 && r != -1 ? 1 : 0;
}

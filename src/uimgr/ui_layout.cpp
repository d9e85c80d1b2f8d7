#include "uimgr/ui_layout.h"

#include "core/state/app_globals.h"

namespace {

constexpr int kCell = 26;
constexpr int kIconStep = 33;

constexpr UILayoutGrid MakeGrid(int firstColumn, int firstRow) {
  UILayoutGrid g{};
  for (int i = 0; i < UI_LAYOUT_GRID_COLUMN_EDGES; ++i) g.aiColumns[i] = firstColumn + kCell * i;
  for (int i = 0; i < UI_LAYOUT_GRID_ROW_EDGES; ++i) g.aiRows[i] = firstRow + kCell * i;
  return g;
}

constexpr UILayoutShortGrid MakeShortGrid(int firstColumn, int firstRow) {
  UILayoutShortGrid g{};
  for (int i = 0; i < UI_LAYOUT_GRID_COLUMN_EDGES; ++i) g.aiColumns[i] = firstColumn + kCell * i;
  for (int i = 0; i < UI_LAYOUT_SHORT_ROW_EDGES; ++i) g.aiRows[i] = firstRow + kCell * i;
  return g;
}

constexpr UILayoutSmallGrid MakeSmallGrid(int firstColumn, int firstRow) {
  UILayoutSmallGrid g{};
  for (int i = 0; i < UI_LAYOUT_GRID_COLUMN_EDGES; ++i) g.aiColumns[i] = firstColumn + kCell * i;
  for (int i = 0; i < UI_LAYOUT_SMALL_ROW_EDGES; ++i) g.aiRows[i] = firstRow + kCell * i;
  return g;
}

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

template <int N>
constexpr void CopyRects(LayoutRect (&to)[N], const LayoutRect (&from)[N]) {
  for (int i = 0; i < N; ++i) to[i] = from[i];
}

// The block of the editions that InitUILayout lays out.
constexpr UILayoutBlock MakeBlock(int firstIconX) {
  UILayoutBlock b{};
  b.grid71 = MakeGrid(13, 71);
  b.grid66 = MakeGrid(13, 66);
  b.grid13 = MakeGrid(13, 13);
  b.grid14 = MakeShortGrid(13, 14);
  b.small[0] = MakeSmallGrid(17, 51);
  b.small[1] = MakeSmallGrid(17, 51);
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
  return b;
}

// The Kel edition's stored block: the bags' cells from 5 and 4, the
// warehouse page's from 5 and 52, the money
// and the carrier page higher up, and a few slot rectangles of its own; the
// rest as the other editions have them.
constexpr UILayoutBlock MakeKelBlock() {
  UILayoutBlock b = MakeBlock(176);
  b.grid71 = MakeGrid(5, 52);
  b.grid13 = MakeGrid(5, 4);
  b.grid14 = MakeShortGrid(5, 4);
  b.iValue214 = 208;
  b.aiPair[0] = 238;
  b.aiPair[1] = 263;
  b.arcEquip12000[0] = LayoutRect{14, 76, 65, 178};
  b.arcEquip12000[1] = LayoutRect{173, 77, 224, 179};
  b.arcEquip13000[0] = LayoutRect{12, 76, 63, 151};
  b.arcEquip14000[0] = LayoutRect{14, 93, 65, 169};
  b.arcEquip10000[0] = LayoutRect{17, 89, 68, 164};
  return b;
}

constexpr int kFirstIconX = 183;

}  // namespace

UILayoutBlock g_uiLayout = MakeKelBlock();

int InitUILayout() {
  if (g_iNationCode == 3) return 1;
  g_uiLayout = MakeBlock(kFirstIconX);
  const int W = g_iScreenWidth;
  g_ptStatusIcons[0] = LayoutPoint{W - 167, 1};
  for (int k = 0; k + 1 < UI_LAYOUT_RIGHT_ROW_COMPUTED; ++k)
    g_ptStatusIcons[k + 1] = LayoutPoint{W - 193 - kCell * k, 1};
  for (int i = UI_LAYOUT_RIGHT_ROW_COMPUTED; i < STATUS_ICON_COUNT; ++i) g_ptStatusIcons[i] = LayoutPoint{0, 0};
  return 1;
}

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

// The block of the editions that InitUILayout lays out; the Kel edition's
// differs only in the icons' first column.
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
  b.arcSlots[0] = LayoutRect{22, 97, 71, 196};
  b.arcSlots[1] = LayoutRect{190, 97, 239, 196};
  b.arcSlots[2] = LayoutRect{106, 58, 155, 105};
  b.arcSlots[3] = LayoutRect{78, 119, 127, 165};
  return b;
}

constexpr int kKelFirstIconX = 176;
constexpr int kFirstIconX = 183;

}  // namespace

UILayoutBlock g_uiLayout = MakeBlock(kKelFirstIconX);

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

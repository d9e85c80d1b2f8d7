/*
 * Looks up text ids in g_bcTextList and stores the resulting pointers in the tables that windows
 * read. Constant lists pair slots with ids, and FillTextPointerCopies walks them, handling the
 * nation-dependent entries itself. The text table must be loaded first, and a change of nation
 * code needs another fill.
 */
#include "app/text_pointer_copies.h"

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "rules/tables/warp_dest_table.h"
#include "windows/inventory/but_list_tooltips.h"
#include "windows/quest/npc_dialog.h"

const char* g_pszMinimapButtonTip = nullptr;
const char* g_pszCharTypeName[CHAR_TYPE_NAME_COUNT] = {};

namespace {
struct IdCopy {
  int iSlot;
  int iTextId;
};

// Slot 16 is absent because its text depends on the nation; slots 18, 19 and 22 to 39 are not
// written here.
constexpr IdCopy kButListTooltips[] = {
    {0, 3},    {1, 1},    {2, 2},     {3, 575},   {4, 576},   {5, 5},     {6, 6},     {7, 255},  {8, 383},  {9, 0},
    {10, 430}, {11, 790}, {12, 1172}, {13, 1171}, {14, 1413}, {15, 1468}, {17, 1574}, {20, 868}, {21, 869}, {40, 1467},
};

constexpr IdCopy kCharTypeNames[] = {{0, 17}, {1, 18}, {2, 19}, {3, 20}, {5, 138}};

// Destinations 0 to 43; destination 44 has a fixed name.
constexpr int kWarpDestNameIds[] = {
    131,  132, 133,  134,  135,  450,  451,  452,  453,  454,  455,  456,  457,  459,  490,
    512,  538, 814,  942,  567,  568,  573,  574,  637,  679,  679,  721,  1208, 961,  1210,
    1019, 856, 1209, 1211, 1646, 1426, 1437, 1513, 1513, 1596, 1619, 1644, 1699, 1741,
};
// A destination added without a name id stops the build instead of letting the fill loop read past
// this list.
static_assert(sizeof kWarpDestNameIds / sizeof kWarpDestNameIds[0] == WARP_DEST_COUNT - 1);
constexpr int kJungle2Dest = WARP_DEST_COUNT - 1;

struct WarpMenuRow {
  int iRow;
  int aiTextIds[CHOICE_LABEL_COUNT];  // 0 ends a row early
};

constexpr int kNationSkipsLastWarpRow = 1;
constexpr WarpMenuRow kWarpMenuRows[] = {
    {5, {450, 454, 454}},  {6, {451, 455, 455}},  {7, {452, 456, 456}},     {8, {453, 457, 457}},
    {13, {459, 567, 567}}, {14, {490, 568, 568}}, {15, {512, 573}},         {16, {538, 574}},
    {23, {637, 814}},      {27, {1208, 1209}},    {29, {1210, 1211, 1741}}, {34, {1646, 1437, 1596, 1619, 1644}},
};
// Checks the highest row used above; raise the number when adding a higher row.
static_assert(34 < CHOICE_LABEL_ROWS);
}  // namespace

void FillTextPointerCopies() {
  for (const IdCopy& c : kButListTooltips) g_pszButListTooltip[c.iSlot] = g_bcTextList.GetText(c.iTextId);
  // Nation 1 has its own text here; the others share text 1574 with slot 17.
  g_pszButListTooltip[16] = g_bcTextList.GetText(g_iNationCode == 1 ? 1512 : 1574);

  g_pszMinimapButtonTip = g_bcTextList.GetText(1469);

  for (const IdCopy& c : kCharTypeNames) g_pszCharTypeName[c.iSlot] = g_bcTextList.GetText(c.iTextId);

  for (int dest = 0; dest < kJungle2Dest; ++dest)
    g_warpDestTable[dest].pszName = g_bcTextList.GetText(kWarpDestNameIds[dest]);
  g_warpDestTable[kJungle2Dest].pszName = "JUNGLE2";

  for (const WarpMenuRow& row : kWarpMenuRows) {
    // The row is skipped, not cleared, so its labels keep what they held before.
    if (row.iRow == 34 && g_iNationCode == kNationSkipsLastWarpRow) continue;
    // Row 15 lists 512 and 573, so labels 0 and 1 are written and the zero at index 2 stops the
    // loop.
    for (int k = 0; k < CHOICE_LABEL_COUNT && row.aiTextIds[k] != 0; ++k)
      g_aChoiceLabels[row.iRow][k] = g_bcTextList.GetText(row.aiTextIds[k]);
  }
}

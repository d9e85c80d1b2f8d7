// The portal dialog's move box: the coordinate move to a cell of the
// destination row's zone.
#include <cstdio>
#include <cstdlib>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "rules/move_scroll_list.h"
#include "rules/player_unit_action.h"
#include "rules/tables/warp_dest_table.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {
constexpr int kPortalDialog = 1, kP2PTrade = 11;
constexpr int kTextMinLevel = 11, kTextNoCell = 362, kTextCellOutside = 363;
constexpr int kClassPoseCmd = 1015;
constexpr int kKelEdition = 3, kGlobalEdition = 4;
constexpr int kCellSize = 128;

BCNpcDialog* PortalDialog() { return g_bcUI.m_apNpcDialogs[kPortalDialog]; }

void CloseBoxAndDialog() {
  if (BCNpcDialog* portal = PortalDialog()) portal->CloseInput();
  g_bcUI.ClosePortalDialog();
}

// A typed coordinate: decimal digits only; -1 when empty or not a number.
long ParseCell(const char* text) {
  if (!text || !text[0]) return -1;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end && *end == '\0' ? value : -1;
}
}  // namespace

// Side length, in cells, of the square zone, so valid coordinates run from 0 to one less than the
// result. The Kel edition check must come first because it overrides the list below: zone 13 would
// otherwise give 256, and zone 19, inside 14 to 23, would give 128.
int GetMoveBoxZoneCells(int zone) {
  if (g_iNationCode == kKelEdition) {
    if (zone == 13) return 128;
    if (zone == 19) return 256;
  }
  const bool small = zone == 1 || zone == 3 || zone == 4 || (zone >= 14 && zone <= 23) || zone == 26 || zone == 28 ||
                     zone == 35 || zone == 42;
  return small ? 128 : 256;
}

int32_t OnMoveBoxOk(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) {
    CloseBoxAndDialog();
    return 1;
  }
  if (g_bcUI.IsCasinoBoxOpen()) return 0;
  // The row comes from the dialog: one outside the edition's list names no
  // zone and sends nothing.
  if (g_iMoveRow < 0 || g_iMoveRow >= GetMoveScrollCount()) return 0;
  // The zone is an index into the destination table, so both the row and the zone are
  // range-checked before either is used for a lookup.
  const int zone = g_moveScrollList[g_iMoveRow].iZone;
  if (zone < 0 || zone >= WARP_DEST_COUNT) return 0;
  const int minLevel = g_warpDestTable[zone].wMinLevel;
  // The level is compared as an unsigned 16-bit value, and a level equal to the minimum passes.
  if (int(uint16_t(me->GetLevel())) < minLevel) {
    char line[256];
    // Word order depends on the edition: for a minimum of 30 the global one prints the text, a
    // space and 30, the others print 30 directly followed by the text.
    if (g_iNationCode == kGlobalEdition)
      std::snprintf(line, sizeof line, "%s %d", TextOf(kTextMinLevel), minLevel);
    else
      std::snprintf(line, sizeof line, "%d%s", minLevel, TextOf(kTextMinLevel));
    g_bcUI.ShowNoticeBox(line);
    return 0;
  }
  BCNpcDialog* portal = PortalDialog();
  // Without a dialog both texts are empty, which leads to the "no cell" notice below.
  const char* xText = portal ? portal->GetInputText1() : "";
  const char* yText = portal ? portal->GetInputText2() : "";
  if (!xText[0] || !yText[0]) {
    g_bcUI.ShowNoticeBox(TextOf(kTextNoCell));
    return 0;
  }
  const long x = ParseCell(xText), y = ParseCell(yText);
  const int cells = GetMoveBoxZoneCells(zone);
  // With 128 cells, 127 passes and 128 is refused. A number too long for strtol comes back as the
  // largest long and is refused here too.
  if (x < 0 || y < 0 || x >= cells || y >= cells) {
    g_bcUI.ShowNoticeBox(TextOf(kTextCellOutside));
    return 0;
  }
  // These refusals are silent: no notice appears and the dialog is left as it is.
  if (me->GetCmdCode() == kClassPoseCmd || g_bcUI.IsShopSetupOpen() || g_bcUI.IsPanelVisible(kP2PTrade) ||
      IsMessageBox0Kind100(g_bcUI))
    return 0;
  // Aims at the centre of the cell: cell 10, 20 gives 10 * 128 + 64 = 1344 and 20 * 128 + 64 =
  // 2624. The largest cell, 255, gives 32704, so each value fits its 16-bit half of the packed
  // argument, x low and y high.
  const uint32_t px = uint32_t(x * kCellSize + kCellSize / 2), py = uint32_t(y * kCellSize + kCellSize / 2);
  SendPlayerUnitAction(UI_ACTION_MOVE_BOX, uint32_t(zone), uint32_t(g_iMoveItem), (px & 0xFFFFu) | (py << 16));
  CloseBoxAndDialog();
  return 1;
}

// The NPC dialog's scrolling lists: the rows' placement and enabling, the
// scroll operations and the thumb, and the portal dialog's two lists of
// warp destinations whose rows warp at once (item 48014) or move for a fee
// (item 47792).
#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/defs/boss_mob_list.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "net/duel_names.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/move_scroll_list.h"
#include "rules/player_unit_action.h"
#include "rules/tables/warp_dest_table.h"
#include "rules/warp_list_row.h"
#include "ui/button.h"
#include "ui/txt_button.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {
constexpr int kListFont = 6;
constexpr uint32_t kRowColour = 0xFFFFFF00u;
constexpr uint32_t kRowHoverColour = 0xFFFF0000u;
constexpr int kModeWarpList = 1, kModeChoiceList = 2, kModeTeleportList = 4, kModeBossList = 5;
constexpr int kListRows = MAX_MOVE_SCROLL_POS_COUNT;
constexpr int kTeleportVisibleRows = 13;
constexpr int kTextMinLevel = 11;
constexpr int kTextChoiceHeader = 458;
constexpr int kChoiceHighLevel = 1500;
constexpr int kClassPoseCmd = 1015;
constexpr int kTradeWindow = 11, kOwnListingsWindow = 78, kMarketWindow = 79;
// The drag track: the thumb follows the mouse between these heights below
// the window's top.
constexpr int kDragTop = 47, kDragSpan = 216;

int LineHeight() {
  PlatTextSize size;
  if (BCDxFont* font = g_pDxFonts[kListFont]) font->GetTextExtent("A", &size);
  return size.cy;
}

// The destination a list row names; null for a row outside the running
// edition's list or whose destination lies past the destination table.
const MoveScrollDest* DestinationRow(intptr_t row) {
  if (row < 0 || row >= GetMoveScrollCount()) return nullptr;
  const MoveScrollDest& dest = g_moveScrollList[row];
  if (dest.iZone < 0 || dest.iZone >= WARP_DEST_COUNT) return nullptr;
  return &dest;
}

// The states in which no teleport is sent.
bool TeleportBlocked(BCVoUnit* unit) {
  return unit->GetCmdCode() == kClassPoseCmd || g_bcUI.IsShopSetupOpen() || g_bcUI.IsPanelVisible(kTradeWindow) ||
         IsMessageBox0Kind100(g_bcUI);
}

void ShowLevelNotice(int level) {
  const char* text = g_bcTextList.GetText(kTextMinLevel);
  if (!text) text = "";
  char line[256];
  if (g_iNationCode == 4)
    std::snprintf(line, sizeof line, "%s %d", text, level);
  else
    std::snprintf(line, sizeof line, "%d%s", level, text);
  g_bcUI.ShowNoticeBox(line);
}
}  // namespace

bool NpcListOpenAllowed() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!unit || unit->GetCmdCode() == kClassPoseCmd || g_bcUI.IsShopSetupOpen()) return false;
  for (int panel : {kTradeWindow, kOwnListingsWindow, kMarketWindow})
    if (g_bcUI.IsPanelVisible(panel)) return false;
  if (IsMessageBox0Kind100(g_bcUI)) return false;
  if (CopyDuelNames().szNames[0][0]) return false;
  return WARP_DEST_COUNT < 70;
}

void BCNpcDialog::PlaceListRows() {
  // The five choices sit below their text like a page's menu lines: the
  // scroll operations leave them in place.
  if (m_iMode == kModeChoiceList) return;
  const int h = LineHeight();
  const int yOffset = m_iMode == kModeWarpList || m_iMode == kModeTeleportList ? 31 : 35;
  for (int i = 0; i < NPC_DIALOG_ROW_COUNT; ++i) {
    BCTxtButton* row = m_apRows[i];
    if (!row) continue;
    row->m_bShown = i >= m_iFirstVisible && i <= m_iLastVisible ? 1 : 0;
    row->MoveTo(m_iLeft + 17, m_iTop + yOffset + (i - m_iFirstVisible + 1) * h);
  }
}

void BCNpcDialog::ScrollUp() {
  if (m_iItemCount <= m_iVisibleRows) {
    m_iFirstVisible = 0;
    m_iLastVisible = m_iItemCount - 1;
  } else if (m_iFirstVisible > 0) {
    --m_iFirstVisible;
    --m_iLastVisible;
  }
  PlaceListRows();
}

void BCNpcDialog::ScrollDown() {
  if (m_iItemCount <= m_iVisibleRows) {
    m_iFirstVisible = 0;
    m_iLastVisible = m_iItemCount - 1;
  } else if (m_iLastVisible < m_iItemCount - 1) {
    ++m_iFirstVisible;
    ++m_iLastVisible;
  }
  PlaceListRows();
}

void BCNpcDialog::ScrollTo(int first) {
  if (first < 0 || first + m_iVisibleRows > m_iItemCount) return;
  m_iFirstVisible = first;
  m_iLastVisible = m_iItemCount <= m_iVisibleRows ? m_iItemCount - 1 : first + m_iVisibleRows - 1;
  PlaceListRows();
}

int BCNpcDialog::GetThumbOffset() const {
  if (m_iItemCount <= m_iVisibleRows) return -1;
  const int travel = m_iMode == kModeWarpList || m_iMode == kModeChoiceList || m_iMode == kModeTeleportList ? 143 : 149;
  return (m_iLastVisible - m_iVisibleRows + 1) * travel / (m_iItemCount - m_iVisibleRows);
}

int BCNpcDialog::IsOnThumb(int x, int y) const {
  // The thumb takes the mouse only while the scroll buttons show, which the
  // two destination lists alone do.
  if (m_iMode != kModeWarpList && m_iMode != kModeTeleportList) return 0;
  const int offset = GetThumbOffset();
  if (offset == -1) return 0;
  const int t = m_iTrackTop + offset;
  return x >= m_iThumbX - 2 && x <= m_iThumbX + m_iThumbWidth - 1 && y >= t - 2 && y <= t - 2 + m_iThumbHeight + 1;
}

void BCNpcDialog::DragThumbTo(int y) {
  if (y < m_iTop + kDragTop) y = m_iTop + kDragTop;
  if (y > m_iTop + kDragTop + kDragSpan) y = m_iTop + kDragTop + kDragSpan;
  const double first = double(m_iItemCount - m_iVisibleRows) * double(y - m_iTop - kDragTop) / kDragSpan + 0.49;
  ScrollTo(int(first));
}

void BCNpcDialog::StartPortalList() {
  // Rows of a list opened over a dialog still showing one go first (only
  // once the running mouse pass ends, when one runs).
  DropRows();
  m_iVisibleRows = kTeleportVisibleRows;
  // The portal dialog's thumb column and track.
  m_iThumbX = m_iLeft + 331;
  m_iTrackTop = m_iTop + 69;
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  m_iLineCount = 0;
  m_iVisibleLines = m_iItemCount = kListRows;
}

void BCNpcDialog::OpenDestinationList(int value, int mode) {
  if (!NpcListOpenAllowed()) return;
  StartPortalList();
  const int h = LineHeight();
  for (int j = 0; j < kListRows; ++j) {
    // A row outside the destination table would read past it: left out.
    const MoveScrollDest* dest = DestinationRow(j);
    if (!dest) continue;
    ButtonDef def;
    def.iId = j;
    def.x = m_iLeft + 17;
    def.y = m_iTop + 29 + (j + 1) * h;
    def.pszName = dest->szName;
    def.iLArg1 = def.iRArg1 = j;
    def.iLArg2 = def.iRArg2 = value;
    def.pfnLCallback = mode == kModeWarpList ? OnWarpListRow : OnTeleportRowClick;
    if (mode == kModeTeleportList) def.pfnRCallback = OnTeleportRowRightClick;
    auto* row = new BCTxtButton;
    if (!row->Init(&def, kListFont, kRowColour, kRowHoverColour)) {
      delete row;
      continue;
    }
    m_apRows[j] = row;
  }
  m_iScriptId = 0;
  m_iFirstVisible = 0;
  m_iLastVisible = kTeleportVisibleRows - 1;
  m_iMode = mode;
  m_bVisible = 1;
  m_iImageIndex = 1;
  m_bInputAllowed = mode == kModeTeleportList ? 1 : 0;
  ShowScrollButtons(1);
  PlaceFrameButtons();
  PlaceListRows();
}

void BCNpcDialog::OpenWarpList(int value) { OpenDestinationList(value, kModeWarpList); }
void BCNpcDialog::OpenTeleportList(int value) { OpenDestinationList(value, kModeTeleportList); }

int32_t OnTeleportRowClick(intptr_t row, intptr_t value, BCButton*) {
  if (g_bcUI.IsCasinoBoxOpen()) return 0;
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!unit) {
    g_bcUI.ClosePortalDialog();
    return 1;
  }
  const MoveScrollDest* dest = DestinationRow(row);
  if (!dest) return 0;
  const int minLevel = g_warpDestTable[dest->iZone].wMinLevel;
  if (unit->GetLevel() < minLevel) {
    ShowLevelNotice(minLevel);
    return 0;
  }
  if (TeleportBlocked(unit)) return 0;
  SendPlayerUnitAction(UNIT_ACTION_TELEPORT, uint32_t(dest->iZone), uint32_t(value), uint32_t(dest->iPoint));
  g_bcUI.ClosePortalDialog();
  return 1;
}

int32_t OnTeleportRowRightClick(intptr_t row, intptr_t value, BCButton*) {
  BCNpcDialog* portal = g_bcUI.m_apNpcDialogs[1];
  if (portal) portal->OpenCoordinateBox(int(row), int(value));
  return 1;
}

void BCNpcDialog::OpenCoordinateBox(int row, int value) {
  if (!m_bInputAllowed) return;
  m_iScriptId = 0;
  StartInput(row, value);
}

void BCNpcDialog::OpenBossList() {
  if (!NpcListOpenAllowed()) return;
  StartPortalList();
  const int h = LineHeight();
  const std::vector<BossMobEntry>& bosses = g_bossMobList.GetZone(g_iCurrentZone);
  int c = 0;
  // A zone's list is bounded by the row slots; the dialog has no scroll
  // buttons, so only the first 13 rows come into view.
  for (size_t k = 0; k < bosses.size() && c < kListRows; ++k) {
    BCVoObjectDef* def = g_bcVoDefMgr.FindDef(bosses[k].iDefId);
    if (!def) continue;
    const char* name = def->GetName();
    ButtonDef button;
    button.iId = int(k);
    button.x = m_iLeft + 17;
    button.y = m_iTop + 29 + (c + 1) * h;
    button.pszName = name && *name ? name : " ";
    button.iLArg1 = intptr_t(bosses[k].iDefId);
    button.iLArg2 = 0;
    button.pfnLCallback = OnBossRowClick;
    auto* row = new BCTxtButton;
    if (!row->Init(&button, kListFont, kRowColour, kRowHoverColour)) {
      // A name the button refuses leaves the row empty but clickable.
      button.pszName = " ";
      row->Init(&button, kListFont, kRowColour, kRowHoverColour);
    }
    m_apRows[c++] = row;
  }
  m_iScriptId = 0;
  m_iMode = kModeBossList;
  m_iFirstVisible = 0;
  m_iLastVisible = kTeleportVisibleRows - 1;
  m_bVisible = 1;
  m_iImageIndex = 0;
  // Only the close button: the dialog has no use for scroll buttons.
  ShowScrollButtons(0);
  if (m_pCloseButton) m_pCloseButton->m_bShown = 1;
  PlaceFrameButtons();
  PlaceListRows();
}

int32_t OnBossRowClick(intptr_t bossId, intptr_t, BCButton*) {
  if (!g_bcMyUnit.GetUnit()) return 0;
  SendPlayerUnitAction(UNIT_ACTION_BOSS_WARP, uint32_t(bossId));
  if (BCNpcDialog* boss = g_bcUI.m_apNpcDialogs[2]) boss->Close();
  return 1;
}

const char* g_aChoiceLabels[CHOICE_LABEL_ROWS][CHOICE_LABEL_COUNT] = {};

void BCNpcDialog::OpenChoiceList(int value, int tableRow) {
  if (WARP_DEST_COUNT >= 70) return;
  DropRows();
  const char* header = g_bcTextList.GetText(kTextChoiceHeader);
  const int lines = SetPlainText(header ? header : "");
  m_iVisibleLines = m_iItemCount = CHOICE_LABEL_COUNT;
  const int h = LineHeight();
  // A row outside the table has no labels: the list shows only its text.
  const bool rowKnown = tableRow >= 0 && tableRow < CHOICE_LABEL_ROWS;
  int made = 0;
  for (int i = 0; rowKnown && i < CHOICE_LABEL_COUNT; ++i) {
    const char* label = g_aChoiceLabels[tableRow][i];
    if (!label) break;
    // A label repeating the one before shows once; its row stays empty.
    if (i >= 1 && label == g_aChoiceLabels[tableRow][i - 1]) continue;
    ButtonDef def;
    def.iId = i;
    def.x = m_iLeft + 14;
    def.y = m_iTop + 36 + (lines + made + 1) * h;
    def.pszName = *label ? label : " ";
    def.iLArg1 = value;
    def.iLArg2 = i;
    def.pfnLCallback = OnChoiceRowClick;
    auto* row = new BCTxtButton;
    if (!row->Init(&def, kListFont, kRowColour, kRowHoverColour)) {
      def.pszName = " ";
      row->Init(&def, kListFont, kRowColour, kRowHoverColour);
    }
    m_apRows[i] = row;
    ++made;
  }
  m_iMode = kModeChoiceList;
  m_iFirstVisible = 0;
  m_iLastVisible = m_iVisibleRows - 1;
  ShowScrollButtons(0);
  m_iImageIndex = 0;
  PlaceFrameButtons();
  m_bVisible = 1;
  m_iScriptId = 0;
}

int32_t OnChoiceRowClick(intptr_t value, intptr_t choice, BCButton*) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!unit) {
    g_bcUI.CloseNpcDialog();
    return 1;
  }
  if (g_bcUI.IsCasinoBoxOpen()) return 0;
  const bool highZone = g_iCurrentZone == 29 || g_iCurrentZone == 33 || g_iCurrentZone == 43;
  if (highZone && (choice == 3 || choice == 4) && unit->GetLevel() < kChoiceHighLevel) {
    ShowLevelNotice(kChoiceHighLevel);
    return 0;
  }
  SendPlayerUnitAction(UNIT_ACTION_CHOICE, uint32_t(value), uint32_t(choice));
  g_bcUI.CloseNpcDialog();
  return 1;
}

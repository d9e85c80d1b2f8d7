/*
 * Runs the warehouse window apart from its drawing: layout, opening and closing, page choice,
 * input boxes, the password wait and pointer routing. Init places the controls and lets the
 * backgrounds go again; OpenWith reloads them, tests the player's level and makes the window
 * visible. The box methods do nothing while the window is hidden, so visibility has to be set
 * before a box is opened. Poll consumes the password state that the network thread writes, and
 * Close resets it along with the boxes and pictures.
 */
#include "windows/warehouse/chango_panel.h"

#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/player_unit_action.h"
#include "rules/tables/chango_inv.h"
#include "rules/tables/chango_page_keys.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "ui/toggle_button.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/inv_panel.h"
#include "windows/warehouse/chango_stack_move.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kQuarvEdition = 1;
constexpr int kGlobalEdition = 4;
constexpr int kTextLevelPrefix = 33;
constexpr int kTextLevelSuffix = 56;
constexpr int kTextPasswordAccepted = 765;
constexpr int kTextPasswordRefused = 766;

void ShowOkBox(const char* text) { g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0); }

// The level refusal: "%s %d%s" of texts 33 and 56 around the level; the
// global edition puts text 33 and the level between the two halves of
// text 56, with a blank before the number only for the pages.
void ShowLevelBox(int level, bool forPage) {
  // Holds both halves of a split text plus 64 bytes for the rest; snprintf cuts whatever is
  // longer.
  char text[SPLIT_BR_LINE_SIZE * 2 + 64];
  if (g_iNationCode == kGlobalEdition) {
    // Zero-filled, so a half that SplitBrText does not write prints as an empty string.
    char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
    SplitBrText(TextOf(kTextLevelSuffix), lines);
    std::snprintf(text, sizeof text, forPage ? "%s%s %d%s" : "%s%s%d%s", lines[0], TextOf(kTextLevelPrefix), level,
                  lines[1]);
  } else {
    std::snprintf(text, sizeof text, "%s %d%s", TextOf(kTextLevelPrefix), level, TextOf(kTextLevelSuffix));
  }
  ShowOkBox(text);
}

// One row of the four controls, positions relative to the areas.
struct ControlRow {
  int area;  // 2 the equipment frame, 3 the warehouse page
  int x, y;
  const char* name;
  UIButtonCallback callback;
};

int32_t OnChangoPageTab(intptr_t page, intptr_t arg2, BCButton* button) { return OnChangoNotice(page, arg2, button); }

// Null when there is no unit or the unit has no persistent record. Otherwise it points into the
// unit's own record, so it must not outlive the unit.
BCChangoInv* Store(BCVoUnit* unit) { return unit && unit->m_unitPD ? &unit->m_unitPD->m_chango : nullptr; }
}  // namespace

// Items without a case may be taken by anyone. Item 47864 answers 1 for kind 10010 and 0 for kind
// 12000.
int ChangoKindMayTake(int itemId, int playerKind) {
  switch (itemId) {
    case 47864: return playerKind == 10000 || playerKind == 10010;
    case 47869: return playerKind == 13000 || playerKind == 13001;
    case 47874: return playerKind == 12000 || playerKind == 12001;
    case 47879: return playerKind == 14000;
    default: return 1;
  }
}

// The answer is snprintf's: the length the full text needs, which can be size or more when the
// text in out was cut. A null or zero-sized buffer answers 0.
int FormatChangoProtectDate(const struct tm& local, int nation, char* out, size_t size) {
  if (out == nullptr || size == 0) return 0;
  if (nation == kGlobalEdition) {
    char h[8], m[8], s[8];
    // Numbers below 10 get a literal 0 in front, so 7 becomes 07. Month and day below stay
    // unpadded.
    std::snprintf(h, sizeof h, local.tm_hour < 10 ? "0%d" : "%d", local.tm_hour);
    std::snprintf(m, sizeof m, local.tm_min < 10 ? "0%d" : "%d", local.tm_min);
    std::snprintf(s, sizeof s, local.tm_sec < 10 ? "0%d" : "%d", local.tm_sec);
    return std::snprintf(out, size, "%d-%d-%d %s:%s:%s", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, h, m,
                         s);
  }
  char full[512];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024 and 3.
  std::snprintf(full, sizeof full, "%d%s%d%s%d%s%d%s%d%s%d%s", local.tm_year + 1900, TextOf(417), local.tm_mon + 1,
                TextOf(418), local.tm_mday, TextOf(419), local.tm_hour, TextOf(420), local.tm_min, TextOf(421),
                local.tm_sec, TextOf(422));
  // The year shows its last two digits only.
  const char* shortYear = std::strlen(full) >= 2 ? full + 2 : full;
  return std::snprintf(out, size, "[%s]", shortYear);
}

BCChangoPanel::~BCChangoPanel() {
  // The window owns its tabs. One that was never placed is still null, which delete accepts, so a
  // window that never went through Init can be destroyed too.
  for (BCToggleButton*& tab : m_pPageTab) {
    delete tab;
    tab = nullptr;
  }
}

int BCChangoPanel::Init(const PanelDef* def, int ignored) {
  // The base comes first because Layout computes from the panel position and picture offsets;
  // CheckTab follows Layout, which places the tabs it marks.
  BCPanel::Init(def, ignored);
  Layout(0);
  m_iPage = 0;
  CheckTab(m_iPage);
  SetupWarehouseCountBox(&m_countBox, 0);
  SetupWarehouseMoneyBox(&m_moneyBox, 0);
  SetupWarehousePasswordBox(&m_passwordBox, 0);
  // OpenWith loads the backgrounds.
  ReleaseImages();
  return 1;
}

int BCChangoPanel::CompanionY() const { return Y2() + g_uiLayout.aiPair[1]; }

// Places everything from the current panel position. Init passes 0 and sets the three boxes up
// itself; a non-zero relayout also moves the boxes and the companion picture, which would
// otherwise stay at the old place.
void BCChangoPanel::Layout(int relayout) {
  const bool kel = g_iNationCode == kKelEdition;
  // The hit rectangles end before the last cell edge; see the contract.
  m_rcInvGrid[0] = X1() + 6;
  m_rcInvGrid[1] = Y1() + 6;
  m_rcInvGrid[2] = m_rcInvGrid[0] + 208;
  m_rcInvGrid[3] = m_rcInvGrid[1] + 469;
  m_rcChangoGrid[0] = X3() + 4;
  m_rcChangoGrid[1] = Y3() + 52;
  m_rcChangoGrid[2] = m_rcChangoGrid[0] + 210;
  m_rcChangoGrid[3] = m_rcChangoGrid[1] + 518;

  // The row index becomes the button id, so the rows of both tables must keep the order of
  // ChangoPanelButton.
  const ControlRow common[CHANGO_PANEL_BUTTONS] = {
      {2, 237, 26, ".\\img\\inter\\common\\menu_x", OnChangoPanelClose},
      {2, 56, 261, ".\\img\\inter\\common\\minus_", OnChangoDeposit},
      {3, 22, 548, ".\\img\\inter\\common\\plus_", OnChangoWithdraw},
      {3, 208, 21, ".\\img\\inter\\common\\menu_x", OnChangoPanelClose},
  };
  const ControlRow kelRows[CHANGO_PANEL_BUTTONS] = {
      {2, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnChangoPanelClose},
      {2, 35, 234, ".\\img\\inter\\common\\minus.IMX", OnChangoDeposit},
      {3, 32, 534, ".\\img\\inter\\common\\plus.IMX", OnChangoWithdraw},
      {3, 194, 5, ".\\img\\inter\\common\\menu_x.IMX", OnChangoPanelClose},
  };
  const ControlRow* rows = kel ? kelRows : common;
  for (int i = 0; i < CHANGO_PANEL_BUTTONS; ++i) {
    ButtonDef d;
    d.iId = i;
    // Area 2 hangs on X2, Y2 and area 3 on X3, Y3: the common withdraw button, area 3 with x 22,
    // lands at X3() + 22.
    d.x = (rows[i].area == 2 ? X2() : X3()) + rows[i].x;
    d.y = (rows[i].area == 2 ? Y2() : Y3()) + rows[i].y;
    d.pszName = rows[i].name;
    d.byKind = kel ? BUTTON_PICTURE_SPRITE_FILE : BUTTON_PICTURE_TGA_3;
    d.pfnLCallback = rows[i].callback;
    PlaceButton(i, d, relayout);
  }

  static const char* const kTabNames[CHANGO_PAGE_TABS] = {
      ".\\img\\inter\\inv\\1but", ".\\img\\inter\\inv\\2but", ".\\img\\inter\\inv\\3but",
      ".\\img\\inter\\inv\\4but", ".\\img\\inter\\inv\\5but", ".\\img\\inter\\inv\\6but",
      ".\\img\\inter\\inv\\7but", ".\\img\\inter\\inv\\8but", ".\\img\\inter\\inv\\9but"};
  static const char* const kKelTabNames[CHANGO_PAGE_TABS] = {
      ".\\img\\inter\\inv\\1but.IMX", ".\\img\\inter\\inv\\2but.IMX", ".\\img\\inter\\inv\\3but.IMX",
      ".\\img\\inter\\inv\\4but.IMX", ".\\img\\inter\\inv\\5but.IMX", ".\\img\\inter\\inv\\6but.IMX",
      ".\\img\\inter\\inv\\7but.IMX", ".\\img\\inter\\inv\\8but.IMX", ".\\img\\inter\\inv\\9but.IMX"};
  for (int k = 0; k < CHANGO_PAGE_TABS; ++k) {
    ButtonDef d;
    d.iId = k;
    // Tabs stand 23 pixels apart: tab 3 outside Kel's edition sits at X3() + 13 + 69, that is X3()
    // + 82.
    d.x = X3() + (kel ? 4 : 13) + 23 * k;
    d.y = Y3() + (kel ? 32 : 45);
    d.pszName = kel ? kKelTabNames[k] : kTabNames[k];
    d.byKind = kel ? BUTTON_PICTURE_SPRITE_FILE : BUTTON_PICTURE_TGA_3;
    // The tab's index is the callback's first argument, which OnChangoPageTab passes on as the
    // page.
    d.iLArg1 = k;
    d.pfnLCallback = OnChangoPageTab;
    PlaceTab(m_pPageTab[k], d, relayout);
  }
  if (relayout) {
    SetupWarehouseCountBox(&m_countBox, 1);
    SetupWarehouseMoneyBox(&m_moneyBox, 1);
    SetupWarehousePasswordBox(&m_passwordBox, 1);
    m_companionFrame.MoveTo(this);
  }
}

void BCChangoPanel::EnableTabsByEdition() {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCChangoInv* store = Store(player);
  // last is the highest tab index shown, not a count: 3 shows four tabs, 5 shows six and 8 shows
  // all nine.
  int last = 3;
  if (g_iNationCode == kKelEdition) {
    last = 8;
  } else if (g_iNationCode == kQuarvEdition) {
    last = 5;
  } else if (store) {
    // Pages 4 and 5 show once any of the upper pages holds an item.
    bool any = false;
    for (int page = 4; page <= 8 && !any; ++page)
      for (int r = 0; r < CHANGO_GRID_ROWS && !any; ++r)
        for (int c = 0; c < CHANGO_GRID_COLUMNS && !any; ++c) {
          // GetItemAt needs places for the anchor and the id, but only whether it found something
          // counts here; the tests of any in the loop heads stop the search at the first item.
          int anchor = -1, id = 0;
          any = store->GetItemAt(c, r, &anchor, uint32_t(page), &id) != 0;
        }
    if (any) last = 5;
  }
  for (int k = 0; k < CHANGO_PAGE_TABS; ++k) {
    if (m_pPageTab[k] == nullptr) continue;
    const uint8_t on = k <= last ? 1 : 0;
    m_pPageTab[k]->m_bShown = on;
    m_pPageTab[k]->m_bActive = on;
  }
}

int BCChangoPanel::LoadCompanionFrame(const char* path) { return m_companionFrame.LoadOnce(path, X2(), CompanionY()); }

// The companion page shows while the player has a companion of its kind's
// sort.
int BCChangoPanel::HasCompanionPage(BCVoUnit* player, BCVoUnit** companion) {
  *companion = nullptr;
  if (player == nullptr || !player->HasCompanion()) return 0;
  BCVoUnit* c = player->GetCompanionUnit();
  // A negative table number means this pair of player and companion kinds has no page; *companion
  // then stays null.
  if (c == nullptr || CarrierTableOf(player->m_iDefId, c->m_iDefId) < 0) return 0;
  *companion = c;
  return 1;
}

void BCChangoPanel::OpenWith(int) {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // From here on, each early return must release the images and hide the window again, so that a
  // refused opening leaves neither behind.
  LoadImages();
  if (player->GetLevel() < CHANGO_OPEN_LEVEL) {
    ShowLevelBox(CHANGO_OPEN_LEVEL, false);
    ReleaseImages();
    StoreVisible(0);
    return;
  }
  m_iPage = 0;
  CheckTab(m_iPage);
  EnableTabsByEdition();
  // Drops the picture of the last opening, so the single load attempt is available again and a
  // changed companion gets its own frame.
  m_companionFrame.Forget();
  BCVoUnit* companion = nullptr;
  if (HasCompanionPage(player, &companion)) {
    // A null path lets the window open without the picture, but a picture that fails to load
    // cancels the opening.
    if (const char* path = CompanionFramePathAtOpen(player->m_iDefId, companion->m_iDefId)) {
      if (!LoadCompanionFrame(path)) {
        ReleaseImages();
        StoreVisible(0);
        return;
      }
    }
  }
  m_countBox.Close();
  m_moneyBox.Close();
  m_passwordBox.Close();
  // Must come before the password box, because OpenPasswordBox does nothing while m_bVisible is 0.
  StoreVisible(1);
  if (player->m_playerBlock.record.dwP != 0 && player->m_bByteASet == 0) OpenPasswordBox();
  g_bcUI.CloseCrystal2ItemPanel();
}

void BCChangoPanel::Close() {
  // Kept now because StoreVisible(0) below clears the flag that the leave message depends on.
  const bool wasOpen = m_bVisible != 0;
  m_companionFrame.Forget();
  ReleaseImages();
  const int32_t state = g_iWarehousePwState.load();
  // The range test relies on the waiting state and the two answers being neighbouring numbers. In
  // other states a message box on screen is left alone, as it may belong to something else.
  if (state >= WAREHOUSE_PW_WAITING && state <= WAREHOUSE_PW_ANSWER_B) g_bcUI.CloseMsgBox();
  m_countBox.Close();
  m_moneyBox.Close();
  m_passwordBox.Close();
  // A state left standing would be acted on by the first Poll after the next opening.
  g_iWarehousePwState.store(WAREHOUSE_PW_NONE);
  StoreVisible(0);
  // The server hears that a protected warehouse was left only when it was
  // open: other windows close this one whenever they open.
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (wasOpen && player && player->m_playerBlock.record.dwP != 0) SendPlayerUnitAction(CHANGO_ACT_LEAVE);
}

// Takes one layer at a time: an open count or money box goes first and the window stays. With only
// the password box open, the whole window closes.
void BCChangoPanel::CloseTopmost() {
  if (m_countBox.m_bOpen)
    m_countBox.Close();
  else if (m_moneyBox.m_bOpen)
    m_moneyBox.Close();
  else
    Close();
}

void BCChangoPanel::SelectStoragePage(int page) {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // Only pages 1 and 2 have a level of their own: at level 29 page 1 is refused, at 30 it opens. A
  // refused or out-of-range page leaves m_iPage unchanged.
  if (page == 1 && player->GetLevel() < CHANGO_PAGE1_LEVEL) {
    ShowLevelBox(CHANGO_PAGE1_LEVEL, true);
  } else if (page == 2 && player->GetLevel() < CHANGO_PAGE2_LEVEL) {
    ShowLevelBox(CHANGO_PAGE2_LEVEL, true);
  } else if (page >= 0 && page < CHANGO_PAGE_COUNT) {
    m_iPage = page;
  }
  // Runs after a refusal too, which puts the mark back on the tab of the page still shown.
  CheckTab(m_iPage);
}

BCMoneyInputBox* BCChangoPanel::OpenBox() {
  if (m_countBox.m_bOpen) return &m_countBox;
  if (m_moneyBox.m_bOpen) return &m_moneyBox;
  if (m_passwordBox.m_bOpen) return &m_passwordBox;
  return nullptr;
}

void BCChangoPanel::OpenStackCountBox() {
  if (m_bVisible) m_countBox.Open();
}

void BCChangoPanel::CloseCountBoxOnly() {
  if (m_bVisible) m_countBox.Close();
}

void BCChangoPanel::OpenDepositBox() {
  if (!m_bVisible) return;
  // One money box serves both ways, so the direction is stored before it opens: 1 takes money out
  // of the bag, and OpenWithdrawBox stores 0 for the way back.
  g_changoStackMove.iDirection = 1;
  m_moneyBox.Open();
}

void BCChangoPanel::OpenWithdrawBox() {
  if (!m_bVisible) return;
  g_changoStackMove.iDirection = 0;
  m_moneyBox.Open();
}

// Closes the shared money box, whether it was opened for a deposit or a withdrawal.
void BCChangoPanel::CloseDepositBox() {
  if (m_bVisible) m_moneyBox.Close();
}

void BCChangoPanel::OpenPasswordBox() {
  if (m_bVisible) m_passwordBox.OpenPassword();
}

// Only closes the password box; no stored item, money or password state is touched.
void BCChangoPanel::ResetStorage() {
  if (m_bVisible) m_passwordBox.Close();
}

// Tells whether the password box is open. The wait for the server's answer is a separate matter,
// kept in g_iWarehousePwState.
int BCChangoPanel::IsWaitingResult() { return m_passwordBox.m_bOpen ? 1 : 0; }

const char* BCChangoPanel::GetPasswordInput() { return m_passwordBox.GetText(); }

int64_t BCChangoPanel::GetInputAmount() { return m_countBox.GetNumber(); }

// The number typed into the money box, not the money held in the warehouse.
int64_t BCChangoPanel::GetStorageAmount() { return m_moneyBox.GetNumber(); }

void BCChangoPanel::Poll() {
  if (!m_bVisible) return;
  // The state read is exchanged for none before it is acted on: a notice the
  // network thread writes after the read fails the exchange, or comes after
  // it, and either way waits for the next poll instead of being lost.
  int32_t state = g_iWarehousePwState.load();
  switch (state) {
    case WAREHOUSE_PW_WAITING: {
      const uint32_t now = timeGetTime();
      // Unsigned subtraction stays right when the millisecond clock wraps: a start of 0xFFFFFF00
      // and a now of 0x100 give 512 ms.
      if (now - g_dwChangoWaitStart < CHANGO_PASSWORD_WAIT_MS) return;
      if (!g_iWarehousePwState.compare_exchange_strong(state, WAREHOUSE_PW_NONE)) return;
      g_dwChangoWaitStart = now;
      // The state is already none by now, so Close would skip its own CloseMsgBox; the waiting box
      // has to be taken down here.
      g_bcUI.CloseMsgBox();
      Close();
      return;
    }
    case WAREHOUSE_PW_ANSWER_A:
      if (!g_iWarehousePwState.compare_exchange_strong(state, WAREHOUSE_PW_NONE)) return;
      AddSystemChatMsg(TextOf(kTextPasswordAccepted));
      g_bcUI.CloseMsgBox();
      return;
    case WAREHOUSE_PW_ANSWER_B:
      if (!g_iWarehousePwState.compare_exchange_strong(state, WAREHOUSE_PW_NONE)) return;
      AddSystemChatMsg(TextOf(kTextPasswordRefused));
      g_bcUI.CloseMsgBox();
      // Lets the player try again; the warehouse window itself stays open after a refusal.
      OpenPasswordBox();
      return;
    default: return;
  }
}

// --- Grid geometry.

int BCChangoPanel::IsInChangoGrid(int x, int y) {
  return IsPointInRect(m_rcChangoGrid[0], m_rcChangoGrid[1], m_rcChangoGrid[2], m_rcChangoGrid[3], x, y);
}

int BCChangoPanel::GetChangoCellAt(int x, int y, int* column, int* row) {
  // Without a persistent record there is no warehouse to look in.
  if (Store(g_bcMyUnit.GetUnit()) == nullptr) return 0;
  // The cell edges decide here, taken relative to X3, Y3; m_rcChangoGrid is not consulted, so a
  // caller that wants its narrower limits asks IsInChangoGrid as well.
  return FindGridCell(g_uiLayout.grid71.aiColumns, CHANGO_GRID_COLUMNS, g_uiLayout.grid71.aiRows, CHANGO_GRID_ROWS,
                      X3(), Y3(), x, y, column, row);
}

int BCChangoPanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  // The companion picture and the bag grid are asked before the base test, so points on them count
  // as the window's whatever the base would answer.
  if (m_companionFrame.HitTest(x, y)) return 1;
  if (IsInBagGrid(x, y)) return 1;
  return BCPanel::HitTest(x, y);
}

// --- Mouse routing.

int BCChangoPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  return OnButtonLButtonUp(x, y, 0);
}

int BCChangoPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  // An open box takes the move alone, so buttons and tabs do not react beneath it. Without a box
  // the move counts as handled wherever the pointer is.
  if (BCMoneyInputBox* box = OpenBox()) return box->OnMouseMove(x, y);
  PassToControls(CONTROL_MOVE, x, y, true);
  return 1;
}

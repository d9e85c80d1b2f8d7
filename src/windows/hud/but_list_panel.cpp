/*
 * Builds the minibar's controls from constant tables, draws them and hands mouse input on to them.
 * Init creates the controls through Layout(0); a later Layout(1) only moves those that exist. The
 * button callbacks are free functions that find their windows through g_bcUI, so they need no
 * pointer to this panel. The ride button's shown flag is refreshed from the mount state word by
 * Draw and DrawHudLayer, while the tutorial button's flag follows g_bMinibarMark. Left clicks on
 * the PK toggle are dropped while IsPkToggleBlocked reports a blocking window.
 */
#include "windows/hud/but_list_panel.h"

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "frontend/in_game_menu.h"
#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "objects/my_unit_holder.h"
#include "rules/player_unit_action.h"
#include "rules/ride_confirm.h"
#include "ui/animation_button.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/menu.h"
#include "ui/picture_draw.h"
#include "ui/shared_button_images.h"
#include "ui/toggle_button.h"
#include "ui/tooltip_box.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/requests/item_skill_confirmations.h"
#include "uimgr/requests/pending_requests.h"
#include "uimgr/ui.h"
#include "windows/inventory/but_list_tooltips.h"
#include "windows/inventory/minibar_mark.h"
#include "windows/quest/npc_dialog.h"

namespace {
constexpr int kQuarvEdition = 1;
constexpr int kGlobalEdition = 4;
constexpr int kTextTradeRunning = 1207;
constexpr int kTutorialEntryWindow = 82;
constexpr int kTutorialContentsWindow = 83;
constexpr int kNpcInfoWindow = 84;
constexpr int kInstantMsgWindow = 87;
constexpr int kBodyImage = 7;         // the minibar's body in the HUD picture table
constexpr int kNewMessageImage = 28;  // the mark of waiting instant messages
constexpr int kNewMessageDx = 112, kNewMessageDy = -25;

// Where a control stands: from the panel's origin, or from the screen with
// x counted from the screen's width (W - x) or centred ((W - x) / 2).
enum Anchor : uint8_t { AT_PANEL, AT_RIGHT, AT_CENTRE };

struct ControlRow {
  int id;
  const char* picture;
  int8_t kind;
  Anchor anchor;
  int x, y;
  UIButtonCallback callback;
};

#define BUT_LIST_DIR ".\\img\\inter\\but_list\\"
// A row's position in the table is also its slot in m_apButtons, its ButListButton value and its
// entry in the tooltip table. Rows must therefore stay in enum order: moving the ride row away
// from 11, for example, would make SetButtonEnabled show and hide another button.
const ControlRow kControls[BUT_LIST_BUTTON_COUNT] = {
    {0, BUT_LIST_DIR "minibar_stat", BUTTON_PICTURE_TGA_3, AT_PANEL, 61, 48, OnMinibarStatButton},
    {1, BUT_LIST_DIR "minibar_iven", BUTTON_PICTURE_TGA_3, AT_PANEL, 10, 84, OnMinibarInvButton},
    {2, BUT_LIST_DIR "minibar_skill", BUTTON_PICTURE_TGA_3, AT_PANEL, 78, 26, OnMinibarSkillButton},
    {3, BUT_LIST_DIR "minibar_frd", BUTTON_PICTURE_TGA_3, AT_PANEL, 132, 34, OnMinibarFriendButton},
    {4, BUT_LIST_DIR "minibar_guid", BUTTON_PICTURE_TGA_3, AT_PANEL, 107, 20, OnMinibarGuildButton},
    {5, BUT_LIST_DIR "minibar_que", BUTTON_PICTURE_TGA_3, AT_PANEL, 61, 76, OnMinibarQuestButton},
    {6, BUT_LIST_DIR "minibar_party", BUTTON_PICTURE_TGA_3, AT_PANEL, 79, 97, OnMinibarPartyButton},
    {7, BUT_LIST_DIR "minibar_imo", BUTTON_PICTURE_TGA_3, AT_PANEL, 107, 103, OnEmoticonButton},
    {8, BUT_LIST_DIR "minibar_help", BUTTON_PICTURE_TGA_3, AT_PANEL, 132, 87, OnHelpButton},
    {9, BUT_LIST_DIR "minibar_menu", BUTTON_PICTURE_TGA_3, AT_PANEL, 52, 104, OnMinibarMenuButton},
    {10, BUT_LIST_DIR "minibar_cash", BUTTON_PICTURE_TGA_3, AT_PANEL, 85, 46, OnMinibarCashButton},
    {11, BUT_LIST_DIR "ride", BUTTON_PICTURE_TGA_2, AT_RIGHT, 136, 27, OnRidingButton},
    {12, ".\\img\\inter\\quest\\questall_b", BUTTON_PICTURE_TGA_2, AT_PANEL, 31, 47, ToggleRunnableQuestPanel2},
    {13, ".\\img\\inter\\quest\\questsome_b", BUTTON_PICTURE_TGA_2, AT_PANEL, 43, 17, ToggleRunnableQuestPanel},
    {14, BUT_LIST_DIR "minibar_quelist", BUTTON_PICTURE_TGA_3, AT_RIGHT, 144, 50, ToggleQuestInfoFlag},
    {15, BUT_LIST_DIR "minibar_npc", BUTTON_PICTURE_TGA_3, AT_PANEL, 65, -7, OnMinibarNpcInfoButton},
    {16, BUT_LIST_DIR "minibar_im", BUTTON_PICTURE_TGA_3, AT_PANEL, 96, -19, OnMinibarInstantMsgButton},
};
// The toggle and the tutorial button stand outside kControls because they are built as other
// button classes and held in members of their own. Loops over m_apButtons do not reach them, so
// each handler deals with them separately.
const ControlRow kPkToggle = {BUT_LIST_PK_TOGGLE_ID, BUT_LIST_DIR "pk", BUTTON_PICTURE_TGA_2, AT_RIGHT, 25, 27,
                              OnMinibarOptionToggle};
const ControlRow kTutorial = {
    BUT_LIST_TUTORIAL_ID,   ".\\img\\inter\\help\\t_button", BUTTON_PICTURE_TGA_3, AT_CENTRE, 64, 0,
    OnMinibarTutorialButton};
#undef BUT_LIST_DIR
constexpr const char* kTutorialFrames = ".\\img\\inter\\help\\t_button0_";
constexpr int kTutorialFrameCount = 8;
constexpr int kTutorialFramePeriod = 100;

// The windows over which the PK toggle neither reacts nor shows its tooltip.
constexpr int kPkBlockers[] = {0,  2,  11, 13, 15, 16, 17, 18, 20, 21, 22, 30, 31, 32, 33, 35, 36, 37, 38, 39, 40,
                               41, 42, 43, 44, 45, 46, 47, 49, 51, 52, 56, 57, 58, 78, 79, 88, 90, 91, 92, 97};

// Turns a row's anchor into screen pixels. On a screen 1024 wide the ride button (AT_RIGHT, 136)
// lands at x 888 and the tutorial button (AT_CENTRE, 64) at (1024 - 64) / 2 = 480. Both of these
// anchors ignore the panel's origin and take y as it stands.
void PlaceOf(const ControlRow& row, int left, int top, int* x, int* y) {
  switch (row.anchor) {
    case AT_PANEL:
      *x = left + row.x;
      *y = top + row.y;
      break;
    case AT_RIGHT:
      *x = g_iScreenWidth - row.x;
      *y = row.y;
      break;
    case AT_CENTRE:
      *x = (g_iScreenWidth - row.x) / 2;
      *y = row.y;
      break;
  }
}

// Fills in a left-click callback only, without callback arguments, which is why the callbacks in
// the tables leave their first two parameters unnamed. The caller may add animation fields before
// passing the result to InitEx.
ButtonDefEx DefOf(const ControlRow& row, int x, int y) {
  ButtonDefEx ex;
  ex.def.iId = row.id;
  ex.def.x = x;
  ex.def.y = y;
  ex.def.pszName = row.picture;
  ex.def.byKind = row.kind;
  ex.def.pfnLCallback = row.callback;
  ex.bBlend = 1;
  return ex;
}

int Enabled(const BCButton* b) { return b && b->m_bShown; }

// A missing or hidden button is never under the pointer, so callers can pass a slot without
// checking it first.
int Under(const BCButton* b, int x, int y) { return Enabled(b) && b->HitTest(x, y); }

const char* TooltipText(int entry) {
  return entry >= 0 && entry < BUTLIST_TOOLTIP_COUNT ? g_pszButListTooltip[entry] : nullptr;
}

void ShowTooltip(int x, int y, const char* text) {
  // Returns before the clearing, so a control without text leaves the tooltip box as it was.
  if (text == nullptr || *text == 0) return;
  g_tooltipBox.Clear();
  ShowTextTooltip(x, y, text);
}

void SystemText(int id) {
  const char* text = g_bcTextList.GetText(id);
  AddSystemChatMsg(text ? text : "");
}

// Gives null when panel 6 is not registered or is of another class; callers must check.
BCButListPanel* Window() { return dynamic_cast<BCButListPanel*>(g_bcUI.GetPanel(BUT_LIST_PANEL_ID)); }

// Opens a hidden window in front, closes a shown one; nothing without it.
void ToggleInFront(int index) {
  BCPanel* panel = g_bcUI.GetPanel(index);
  if (panel == nullptr) return;
  if (panel->m_bVisible) {
    panel->Close();
    return;
  }
  panel->Open();
  g_bcUI.BringPanelToFront(index);
}
}  // namespace

int IsPkToggleBlocked() {
  for (int index : kPkBlockers)
    if (g_bcUI.IsPanelVisible(index)) return 1;
  return 0;
}

int32_t OnMinibarMenuButton(intptr_t, intptr_t, BCButton*) {
  // The pending-transaction test applies only while the menu is not open, so a menu that is
  // already open can still be toggled during a trade.
  if (g_bcInGameMenu.m_iState != MENU_STATE_OPEN && IsTransactionPending()) {
    SystemText(kTextTradeRunning);
    return 0;
  }
  UIToggleInGameMainMenu();
  return 1;
}

int32_t OnMinibarNpcInfoButton(intptr_t, intptr_t, BCButton*) {
  // The NPC list opens through OpenWith, which starts it at the top of
  // the table.
  BCPanel* panel = g_bcUI.GetPanel(kNpcInfoWindow);
  if (panel == nullptr) return 1;
  if (panel->m_bVisible) {
    panel->Close();
    return 1;
  }
  panel->OpenWith(0);
  g_bcUI.BringPanelToFront(kNpcInfoWindow);
  return 1;
}

int32_t OnMinibarInstantMsgButton(intptr_t, intptr_t, BCButton*) {
  BCPanel* panel = g_bcUI.GetPanel(kInstantMsgWindow);
  if (panel == nullptr) return 1;
  if (panel->m_bVisible) {
    panel->Close();
    return 1;
  }
  // The unit is needed only for opening. The test comes after the closing branch, so a shown
  // window can be closed without a player unit.
  if (g_bcMyUnit.GetUnit() == nullptr) return 1;
  panel->Open();
  // The dialogs are hidden by clearing their flag directly; their Close is not called. Slots of
  // the array may be null.
  for (BCNpcDialog* dialog : g_bcUI.m_apNpcDialogs)
    if (dialog) dialog->m_bVisible = 0;
  return 1;
}

int32_t OnMinibarTutorialButton(intptr_t, intptr_t, BCButton*) {
  // The contents window has precedence: if it is shown, this click only closes it and leaves the
  // entry window as it is. The next click then toggles the entry window.
  if (BCPanel* contents = g_bcUI.GetPanel(kTutorialContentsWindow); contents && contents->m_bVisible) {
    contents->Close();
    return 1;
  }
  ToggleInFront(kTutorialEntryWindow);
  return 1;
}

void SetMinibarMark(int on) {
  // The global is stored first and kept even when the panel does not exist yet; Init reads it
  // later to set the tutorial button.
  g_bMinibarMark = on;
  if (BCButListPanel* window = Window()) window->SetTutorialEnabled(on);
}

// The qualified call names this class's Release explicitly, which frees the two extra controls
// before the base destructor runs.
BCButListPanel::~BCButListPanel() { BCButListPanel::Release(); }

int BCButListPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  // The controls must exist before the lines below: each of them tests for null and would silently
  // do nothing, leaving the cash, ride, toggle and tutorial states unset.
  Layout(0);
  if (BCButton* cash = m_apButtons[BUT_LIST_CASH]) {
    // Under any other nation code the cash button keeps the shown state that InitEx gave it.
    if (g_iNationCode == kGlobalEdition) cash->m_bShown = 0;
    if (g_iNationCode == kQuarvEdition) cash->m_bShown = 1;
  }
  if (m_pPkToggle) m_pPkToggle->SetCheck(g_clientOptions.m_iForceAttackLock ? 1 : 0);
  SetButtonEnabled(0);
  SetTutorialEnabled(g_bMinibarMark);
  m_bVisible = 1;
  return 1;
}

void BCButListPanel::Release() {
  delete m_pPkToggle;
  // Nulling the pointers lets Release run again, as it does when the destructor follows an
  // explicit Release: deleting null does nothing.
  m_pPkToggle = nullptr;
  delete m_pTutorial;
  m_pTutorial = nullptr;
  BCPanel::Release();
}

void BCButListPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

void BCButListPanel::Layout(int moveOnly) {
  int x = 0, y = 0;
  for (int i = 0; i < BUT_LIST_BUTTON_COUNT; ++i) {
    const ControlRow& row = kControls[i];
    PlaceOf(row, m_iLeft, m_iTop, &x, &y);
    // In move mode an empty slot is skipped and not filled, so Layout(0) has to come first.
    if (moveOnly) {
      if (m_apButtons[i]) m_apButtons[i]->MoveTo(x, y);
      continue;
    }
    // Deleting the old button first allows Layout(0) to be repeated without leaking. State set on
    // the old controls, such as shown flags and the toggle's check, is not carried over to the new
    // ones here.
    delete m_apButtons[i];
    const ButtonDefEx ex = DefOf(row, x, y);
    auto* button = new BCButton;
    button->InitEx(&ex, this, nullptr);
    m_apButtons[i] = button;
  }
  PlaceOf(kPkToggle, m_iLeft, m_iTop, &x, &y);
  if (moveOnly) {
    if (m_pPkToggle) m_pPkToggle->MoveTo(x, y);
  } else {
    delete m_pPkToggle;
    const ButtonDefEx ex = DefOf(kPkToggle, x, y);
    m_pPkToggle = new BCToggleButton;
    m_pPkToggle->InitEx(&ex, this, nullptr);
  }
  PlaceOf(kTutorial, m_iLeft, m_iTop, &x, &y);
  if (moveOnly) {
    if (m_pTutorial) m_pTutorial->MoveTo(x, y);
  } else {
    delete m_pTutorial;
    // Not const, unlike the other definitions, because the animation fields are added to the
    // common ones before InitEx reads them.
    ButtonDefEx ex = DefOf(kTutorial, x, y);
    ex.pszAnimationName = kTutorialFrames;
    ex.iFrameCount = kTutorialFrameCount;
    ex.iAnimationMode = BUTTON_ANIMATION_PING_PONG;
    ex.iFramePeriod = kTutorialFramePeriod;
    m_pTutorial = new BCAnimationButton;
    m_pTutorial->InitEx(&ex, this, nullptr);
  }
}

void BCButListPanel::SetButtonEnabled(int enabled) {
  // Callers pass the masked state word, so a set bit arrives as 0x80; the conditional reduces any
  // nonzero value to 1.
  if (BCButton* ride = m_apButtons[BUT_LIST_RIDE]) ride->m_bShown = enabled ? 1 : 0;
}

void BCButListPanel::SetTutorialEnabled(int on) {
  if (m_pTutorial) m_pTutorial->m_bShown = on ? 1 : 0;
}

int BCButListPanel::HitTest(int x, int y) {
  if (BCPanel::HitTest(x, y)) return 1;
  if (!m_bVisible) return 0;
  if (const BCImage* body = g_pSharedButtonImages[kBodyImage]) {
    // Both ends are inclusive: a body 100 wide at left 10 covers x 10 to 109, hence the - 1.
    if (m_iLeft <= x && x <= m_iLeft + body->m_iWidth - 1 && m_iTop <= y && y <= m_iTop + body->m_iHeight - 1) return 1;
  }
  // The state word is tested here as well because the shown flag is only as recent as the last
  // Draw or DrawHudLayer.
  if ((GetMountStateWord() & MOUNT_STATE_CALLABLE) && Under(m_apButtons[BUT_LIST_RIDE], x, y)) return 1;
  // Some of these lie outside the body's rectangle: the quest-list switch is placed from the right
  // screen edge and the instant-message button 19 pixels above the panel's origin. Without their
  // own test the panel would not claim the pointer there.
  for (int i : {BUT_LIST_QUEST_ALL, BUT_LIST_QUEST_SOME, BUT_LIST_QUEST_LIST, BUT_LIST_INSTANT_MSG})
    if (Under(m_apButtons[i], x, y)) return 1;
  // The blocking windows are not consulted here: a blocked toggle still counts as part of the
  // panel, and only the click handlers and the tooltip leave it out.
  if (m_pPkToggle && m_pPkToggle->HitTest(x, y)) return 1;
  return Under(m_pTutorial, x, y);
}

// Handles one slot instead of all of them and returns the sum of what the controls reported, 0
// when none took the release. Slot 0 also stands for the toggle and the tutorial button, which
// have no slot of their own.
int BCButListPanel::OnButtonLButtonUp(int x, int y, int button) {
  int taken = 0;
  if (button >= 0 && button < PANEL_BUTTON_COUNT && m_apButtons[button])
    taken += m_apButtons[button]->OnLButtonUp(x, y);
  if (button == 0) {
    if (m_pPkToggle && !IsPkToggleBlocked()) taken += m_pPkToggle->OnLButtonUp(x, y);
    if (m_pTutorial) taken += m_pTutorial->OnLButtonUp(x, y);
  }
  return taken;
}

int BCButListPanel::OnButtonLButtonDown(int x, int y, int button) {
  if (button >= 0 && button < PANEL_BUTTON_COUNT && m_apButtons[button]) m_apButtons[button]->OnLButtonDown(x, y);
  if (button == 0) {
    if (m_pPkToggle && !IsPkToggleBlocked()) m_pPkToggle->OnLButtonDown(x, y);
    if (m_pTutorial) m_pTutorial->OnLButtonDown(x, y);
  }
  // Unlike the release, the press returns 1 whatever the controls did, even for a slot number out
  // of range.
  return 1;
}

void BCButListPanel::Draw() {
  if (!m_bVisible) return;
  DrawBlended(g_pSharedButtonImages[kBodyImage], m_iLeft, m_iTop);
  // Starts at 1 because the body comes from the shared picture table and was drawn above; the
  // panel's own pictures go over it at their offsets.
  for (int i = 1; i < PANEL_IMAGE_COUNT; ++i)
    if (m_apImages[i])
      m_apImages[i]->Draw(float(m_iLeft + m_imageOffset[i].x), float(m_iTop + m_imageOffset[i].y), 0, 1.0f, 1.0f);
  // Must precede the button loop, which reads the shown flag; otherwise the ride button would lag
  // one frame behind the mount state.
  SetButtonEnabled(GetMountStateWord() & MOUNT_STATE_CALLABLE);
  for (BCButton* control : m_apButtons)
    if (control && control->m_bShown) control->Draw();
  if (m_pPkToggle) m_pPkToggle->Draw();
  if (m_pTutorial && m_pTutorial->m_bShown) m_pTutorial->Draw();
  if (g_bNewInstantMsg) {
    DrawBlended(g_pSharedButtonImages[kNewMessageImage], m_iLeft + kNewMessageDx, m_iTop + kNewMessageDy);
  }
}

void BCButListPanel::DrawHudLayer() { SetButtonEnabled(GetMountStateWord() & MOUNT_STATE_CALLABLE); }

void BCButListPanel::DrawTooltip() {
  if (!m_bVisible) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  // The loop does not stop at the first hit. Where controls overlap, each later one with text
  // clears the box and shows its own.
  for (int i = 0; i < BUT_LIST_BUTTON_COUNT; ++i)
    if (Under(m_apButtons[i], mx, my)) ShowTooltip(mx, my, TooltipText(i));
  if (m_pPkToggle && m_pPkToggle->HitTest(mx, my) && !IsPkToggleBlocked())
    ShowTooltip(mx, my, TooltipText(m_pPkToggle->GetCheck() ? BUTLIST_TOOLTIP_TOGGLE_ON : BUTLIST_TOOLTIP_TOGGLE_OFF));
  if (Under(m_pTutorial, mx, my)) ShowTooltip(mx, my, TooltipText(BUTLIST_TOOLTIP_LAST_BUTTON));
}

// Left clicks go to shown buttons only. The result is 1 whenever the panel is visible, whether or
// not a control was hit, so it does not tell the caller that something was clicked.
int BCButListPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* control : m_apButtons)
    if (control && control->m_bShown) control->OnLButtonUp(x, y);
  if (m_pPkToggle && !IsPkToggleBlocked()) m_pPkToggle->OnLButtonUp(x, y);
  if (m_pTutorial && m_pTutorial->m_bShown) m_pTutorial->OnLButtonUp(x, y);
  return 1;
}

int BCButListPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* control : m_apButtons)
    if (control && control->m_bShown) control->OnLButtonDown(x, y);
  if (m_pPkToggle && !IsPkToggleBlocked()) m_pPkToggle->OnLButtonDown(x, y);
  if (m_pTutorial && m_pTutorial->m_bShown) m_pTutorial->OnLButtonDown(x, y);
  return 1;
}

int BCButListPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* control : m_apButtons)
    if (control) control->OnRButtonUp(x, y);
  if (m_pPkToggle) m_pPkToggle->OnRButtonUp(x, y);
  if (m_pTutorial) m_pTutorial->OnRButtonUp(x, y);
  return 1;
}

int BCButListPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* control : m_apButtons)
    if (control) control->OnRButtonDown(x, y);
  if (m_pPkToggle) m_pPkToggle->OnRButtonDown(x, y);
  if (m_pTutorial) m_pTutorial->OnRButtonDown(x, y);
  return 1;
}

// Movement is passed to every existing control, without the shown and blocking tests that guard
// left clicks.
int BCButListPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* control : m_apButtons)
    if (control) control->OnMouseMove(x, y);
  if (m_pPkToggle) m_pPkToggle->OnMouseMove(x, y);
  if (m_pTutorial) m_pTutorial->OnMouseMove(x, y);
  return 1;
}

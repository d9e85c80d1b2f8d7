/*
 * Runs the in-game menu: the main menu, the zone choice dialog, the logout notice and the result
 * screens after a zone. ChangeMode picks the screen, and RunModal, called repeatedly, opens it
 * once the state says the mode changed, then drives the boxes and the continue button. Mouse
 * events pass through Route to one taker, and while that runs, requests to free the controls are
 * only noted for RunModal to carry out. The button callbacks mostly end in SetNextAction or
 * RequestExitGame, which decide where the player goes.
 */
#include "frontend/in_game_menu.h"

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/next_action.h"
#include "core/state/zone_orders.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "frontend/front_end_screen_parts.h"
#include "frontend/option_panel.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

// The button callbacks reach the menu through this one object, since they get only their button
// and two arguments.
BCInGameMenu g_bcInGameMenu;

namespace {
constexpr int kKelEdition = 3;
constexpr int kGlobalEdition = 4;

// Texts of the menu.
constexpr int kTextExitWait = 145;
constexpr int kTextQuitPrompt = 146;
constexpr int kTextLogoutNotice = 148;
constexpr int kTextCharSelectPrompt = 149;
constexpr int kTextServerPrompt = 150;
constexpr int kTextLogoutNoticeB = 169;
constexpr int kTextCharSelectCountdown = 888;
constexpr int kTextServerCountdown = 889;
constexpr int kTextQuitCountdown = 890;
constexpr int kTextNoLeaveHere = 1560;

const char* const kMainMenuPicture = ".\\img\\inter\\main_menu\\button_menu.tga";
const char* const kFinalRankPicture = ".\\img\\inter\\main_menu\\final_rank.tga";
const char* const kFinalRankServerPicture = ".\\img\\inter\\main_menu\\final_rank_server.tga";
const char* const kNoticePicture = ".\\img\\inter\\msg_menu\\msg_menu.tga";
const char* const kDialogPicture = ".\\img\\inter\\msg_menu\\msg_menu2.tga";
const char* const kOkButton = ".\\img\\inter\\common\\ok";
const char* const kCancelButton = ".\\img\\inter\\common\\button_can";
const char* const kMainButtons[5] = {".\\img\\inter\\main_menu\\button_chocha",
                                     ".\\img\\inter\\main_menu\\button_server",
                                     ".\\img\\inter\\main_menu\\button_option",
                                     ".\\img\\inter\\main_menu\\button_grade", ".\\img\\inter\\main_menu\\button_end"};
// The consignment windows hold the player: the menu does not open over them.
constexpr int kMyConsignmentWindow = 78;
constexpr int kTradeConsignmentWindow = 79;

// The screens whose continue button waits for g_bInGameMenuContinueA and which a choice dialog may
// not replace. IN_GAME_MENU_WAITING_NOTICE is not among them: it waits for g_bInGameMenuContinueB
// instead.
int IsResultScreen(int mode) {
  return mode == IN_GAME_MENU_PLAYER_RANKING || mode == IN_GAME_MENU_ZONE_NOTICE || mode == IN_GAME_MENU_TOP_THREE ||
         mode == IN_GAME_MENU_SIDE_RANKING;
}

// A background picture, or none (the loader logs the failure).
BCImage* LoadBackground(const char* path) {
  auto* picture = new BCImage;
  if (!picture->Load(path, GFX_POOL_MANAGED)) {
    picture->Release();
    delete picture;
    return nullptr;
  }
  picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  return picture;
}

// A missing picture counts as 0 by 0 at the centre.
void CentreOf(const BCImage* picture, int* left, int* top) {
  // On a screen of 800 by 600 a missing picture gives 400 and 300, so the buttons still appear,
  // placed from the centre.
  const int w = picture ? picture->m_iWidth : 0, h = picture ? picture->m_iHeight : 0;
  *left = (g_iScreenWidth - w) / 2;
  *top = (g_iScreenHeight - h) / 2;
}

// A row of the menu: a three-state picture button.
ButtonDef Row(int id, int x, int y, const char* picture, UIButtonCallback callback) {
  return ScreenButton(id, x, y, picture, BUTTON_PICTURE_TGA_3, callback);
}

// The no and cancel buttons of every box the menu shows: they only close it.
int32_t CloseOwnerBox(intptr_t, intptr_t, BCButton* button) {
  // The cast is unchecked, so this callback fits only buttons whose owner is a BCMessageMenu.
  if (button && button->m_pOwner) static_cast<BCMessageMenu*>(button->m_pOwner)->Close();
  return 1;
}

void ShowPrompt(const char* text, UIButtonCallback yes) {
  BCMessageMenu* box = g_bcInGameMenu.m_pMessageMenu;
  // The menu has one box for all its prompts; the controls of the previous one go before the new
  // text is shown.
  box->ClearControls();
  box->ShowMessage(text, MESSAGE_TYPE_YES_NO, yes, CloseOwnerBox, 0, 0, nullptr, 0, 0, 0, 0, 0);
}

// A yes of the menu's prompts: the box and the menu close.
void CloseBoxAndMenu(BCButton* button) {
  CloseOwnerBox(0, 0, button);
  g_bcInGameMenu.Close();
}

// Handed to the countdown box as its first callback, so the request goes out from there and not
// when the player says yes.
int32_t ExitAfterCountdown(intptr_t, intptr_t, BCButton*) {
  RequestExitGame();
  return 1;
}
int32_t ServerSelectAfterCountdown(intptr_t, intptr_t, BCButton*) {
  SetNextAction(NEXT_ACTION_TO_SERVER_SELECT);
  return 1;
}
int32_t SetNextActionExit(intptr_t, intptr_t, BCButton*) {
  SetNextAction(NEXT_ACTION_QUIT);
  return 1;
}

int32_t OnCharSelectYes(intptr_t, intptr_t, BCButton* button) {
  CloseBoxAndMenu(button);
  // One edition counts down first, with a cancel callback that just closes the box; the others
  // send the request at once.
  if (g_iNationCode == kKelEdition)
    g_bcUI.ShowMsgBox(TextOf(kTextCharSelectCountdown), MESSAGE_TYPE_COUNTDOWN_5, ExitAfterCountdown, CloseOwnerBox, 0,
                      0, 0, 0, 0, 0);
  else
    RequestExitGame();
  return 1;
}

int32_t OnServerSelectYes(intptr_t, intptr_t, BCButton* button) {
  CloseBoxAndMenu(button);
  // Same split as for character selection, but this way sets the next action directly and sends no
  // request of its own.
  if (g_iNationCode == kKelEdition)
    g_bcUI.ShowMsgBox(TextOf(kTextServerCountdown), MESSAGE_TYPE_COUNTDOWN_5, ServerSelectAfterCountdown, CloseOwnerBox,
                      0, 0, 0, 0, 0, 0);
  else
    SetNextAction(NEXT_ACTION_TO_SERVER_SELECT);
  return 1;
}

int32_t OnQuitYes(intptr_t, intptr_t, BCButton* button) {
  CloseBoxAndMenu(button);
  // Quitting shows the countdown in every edition, unlike the two other ways out.
  g_bcUI.ShowMsgBox(TextOf(kTextQuitCountdown), MESSAGE_TYPE_COUNTDOWN_5, SetNextActionExit, CloseOwnerBox, 0, 0, 0, 0,
                    0, 0);
  return 1;
}

int32_t OnCharSelectButton(intptr_t, intptr_t, BCButton*) {
  // In these two zones the player gets a notice in place of the prompt, so the yes callback that
  // would send the request is never offered.
  if (g_iCurrentZone == 37 || g_iCurrentZone == 38) {
    g_bcUI.ShowMsgBox(TextOf(kTextNoLeaveHere), MESSAGE_TYPE_OK, CloseOwnerBox, nullptr, 0, 0, 0, 0, 0, 0);
    return 1;
  }
  ShowPrompt(TextOf(kTextCharSelectPrompt), OnCharSelectYes);
  return 1;
}
int32_t OnServerSelectButton(intptr_t, intptr_t, BCButton*) {
  ShowPrompt(TextOf(kTextServerPrompt), OnServerSelectYes);
  return 1;
}
int32_t OnOptionButton(intptr_t, intptr_t, BCButton*) {
  OpenOptionPanel();
  g_bcInGameMenu.Close();
  return 1;
}
int32_t OnGradeButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ShowGradeNotice(CloseOwnerBox);
  g_bcInGameMenu.Close();
  return 1;
}
int32_t OnQuitButton(intptr_t, intptr_t, BCButton*) {
  ShowPrompt(TextOf(kTextQuitPrompt), OnQuitYes);
  return 1;
}
int32_t OnCancelButton(intptr_t, intptr_t, BCButton*) {
  g_bcInGameMenu.Close();
  return 1;
}

int32_t OnLogoutNoticeOk(intptr_t, intptr_t, BCButton* button) {
  CloseBoxAndMenu(button);
  SetNextAction(NEXT_ACTION_TO_LOGIN);
  return 1;
}

// The continue button of the result screens: where the player goes next.
int ContinueAction(int mode) {
  // The default covers the player ranking, the zone notice and the top three, which all lead to
  // NEXT_ACTION_REENTER.
  switch (mode) {
    case IN_GAME_MENU_WAITING_NOTICE: return NEXT_ACTION_REENTER2;
    case IN_GAME_MENU_SIDE_RANKING: return NEXT_ACTION_DISCONNECT;
    default: return NEXT_ACTION_REENTER;
  }
}
int32_t OnContinue(intptr_t, intptr_t, BCButton*) {
  g_bcInGameMenu.Close();
  // The mode is read after Close, so this relies on Close leaving m_iMode as it was.
  SetNextAction(ContinueAction(g_bcInGameMenu.m_iMode));
  return 1;
}
}  // namespace

// The menu owns both the box and the dialog for its whole life; other methods use them without a
// null check.
BCInGameMenu::BCInGameMenu() : m_pMessageMenu(new BCMessageMenu), m_pDialog(new BCNpcDialog) {}

BCInGameMenu::~BCInGameMenu() {
  delete m_pMessageMenu;
  m_pMessageMenu = nullptr;
  delete m_pDialog;
  m_pDialog = nullptr;
  // Cleared so that the ClearControls call below works at once; with the flag set it would only
  // note the request, and nothing would run it later.
  m_bRouting = 0;
  ClearControls();
}

int BCInGameMenu::ClearControls() {
  // A button's callback may ask for this while the mouse handler that called it is still running
  // on that button. Freeing the controls then would pull the button away under it, so the request
  // is noted, 1 is answered, and RunModal does the release on its next call.
  if (m_bRouting) {
    m_bReleasePending = 1;
    return 1;
  }
  m_bReleasePending = 0;
  return BCMenu::ClearControls();
}

int BCInGameMenu::Release() {
  // Postponed for the same reason as in ClearControls; both share m_bReleasePending, so several
  // requests during one event end in one release.
  if (m_bRouting) {
    m_bReleasePending = 1;
    return 1;
  }
  m_bReleasePending = 0;
  return BCMenu::Release();
}

int BCInGameMenu::Reset() {
  BCMenu::Reset();
  if (m_pMessageMenu) m_pMessageMenu->ClearControls();
  // A choice dialog left open must not take its automatic choice in the
  // next zone.
  if (m_pDialog) m_pDialog->ReleaseControls();
  // A close still waiting from the last choice would otherwise shut the next dialog as soon as it
  // showed.
  m_bCloseAfterChoice = 0;
  return 1;
}

int BCInGameMenu::ChangeMode(int mode) {
  m_dwModeTime = timeGetTime();
  // A result screen stays up until the player continues; the caller learns from the 0 that the
  // choice was not taken.
  if (mode == IN_GAME_MENU_CHOICE && IsResultScreen(m_iMode)) return 0;
  BCMenu::ChangeMode(mode);
  // The box and the dialog take the mouse before the menu's own buttons, so one left over from the
  // old mode would block the new screen.
  m_pMessageMenu->ClearControls();
  m_pDialog->ReleaseControls();
  return 1;
}

int BCInGameMenu::Open() {
  BCMenu::Open();
  m_iState = MENU_STATE_OPEN;
  switch (m_iMode) {
    case IN_GAME_MENU_MAIN: OpenMainMenu(); break;
    case IN_GAME_MENU_CHOICE: OpenChoiceDialog(); break;
    case IN_GAME_MENU_LOGOUT_NOTICE: OpenLogoutNotice(); break;
    // Covers the four result screens and the waiting notice, which OpenResultScreen tells apart by
    // m_iMode.
    default: OpenResultScreen(); break;
  }
  return 1;
}

void BCInGameMenu::OpenMainMenu() {
  BCImage* picture = LoadBackground(kMainMenuPicture);
  int left = 0, top = 0;
  CentreOf(picture, &left, &top);
  SetPicture(0, picture, left, top);
  const char* const* names = kMainButtons;
  // Buttons are placed from the picture's corner. With a picture of 200 by 240 on a screen of 800
  // by 600 the corner is 300, 180 and the first button stands at 326, 229.
  const int x = left + 26;
  // Nation 0 has the extra grade button, so its six rows stand closer together than the others'
  // five, which are 32 apart. Ids are only row numbers: 3 is grade here but quit in the other
  // list, so code must not tell buttons apart by id. The empty ButtonDef ends each list, as
  // CreateButtons is given no count.
  if (g_iNationCode == 0) {
    const ButtonDef rows[] = {
        Row(0, x, top + 49, names[0], OnCharSelectButton),
        Row(1, x, top + 77, names[1], OnServerSelectButton),
        Row(2, x, top + 105, names[2], OnOptionButton),
        Row(3, x, top + 132, names[3], OnGradeButton),
        Row(4, x, top + 161, names[4], OnQuitButton),
        Row(5, x, top + 189, kCancelButton, OnCancelButton),
        ButtonDef{},
    };
    CreateButtons(rows);
  } else {
    const ButtonDef rows[] = {
        Row(0, x, top + 49, names[0], OnCharSelectButton),   Row(1, x, top + 81, names[1], OnServerSelectButton),
        Row(2, x, top + 113, names[2], OnOptionButton),      Row(3, x, top + 145, names[4], OnQuitButton),
        Row(4, x, top + 177, kCancelButton, OnCancelButton), ButtonDef{},
    };
    CreateButtons(rows);
  }
}

void BCInGameMenu::OpenChoiceDialog() {
  // Without the player's unit no page is built, and the dialog stays as ChangeMode left it.
  if (g_bcMyUnit.GetUnit() == nullptr) return;
  // A background that does not load leaves the page without one.
  m_pDialog->InitCentered(kDialogPicture);
  m_pDialog->OpenZonePage();
}

void BCInGameMenu::OpenLogoutNotice() {
  m_pMessageMenu->ClearControls();
  // g_bLogoutNotice2 alone chooses the text; with either text, OK leads to the login screen.
  m_pMessageMenu->ShowMessage(TextOf(g_bLogoutNotice2.load() ? kTextLogoutNoticeB : kTextLogoutNotice), MESSAGE_TYPE_OK,
                              OnLogoutNoticeOk, nullptr, 0, 0, nullptr, 0, 0, 0, 0, 0);
}

void BCInGameMenu::OpenResultScreen() {
  // The two notices use the small message picture, the rankings the wide one, and the button's
  // offset follows the picture. With left at 300, a notice has its button at x 406, or at 445 in
  // the global edition.
  const int narrow = m_iMode == IN_GAME_MENU_ZONE_NOTICE || m_iMode == IN_GAME_MENU_WAITING_NOTICE;
  BCImage* picture = LoadBackground(narrow ? kNoticePicture : kFinalRankPicture);
  int left = 0, top = 0;
  CentreOf(picture, &left, &top);
  SetPicture(0, picture, left, top);
  // The side ranking alone has a second picture, drawn in slot 1 with its top 150 above the first.
  if (m_iMode == IN_GAME_MENU_SIDE_RANKING) SetPicture(1, LoadBackground(kFinalRankServerPicture), left, top - 150);
  int x = narrow ? left + 106 : left + 508;
  const int y = narrow ? top + 123 : top + 349;
  if (g_iNationCode == kGlobalEdition) x += 39;
  const ButtonDef rows[] = {Row(0, x, y, kOkButton, OnContinue), ButtonDef{}};
  CreateButtons(rows);
  // Shown only once the server allows continuing.
  if (m_apButtons[0]) m_apButtons[0]->m_bShown = 0;
}

int BCInGameMenu::RunModal() {
  // Carries out a release that was put off during a mouse event. It comes first, before anything
  // below uses the controls.
  if (m_bReleasePending) Release();
  if (m_iState == MENU_STATE_MODE_CHANGED) Open();
  if (m_pMessageMenu->m_iState == MENU_STATE_CLOSING) {
    // The callback is fetched and run before the box is cleared; with the order turned round, the
    // box might no longer have it to give.
    if (MenuResultCallback callback = m_pMessageMenu->GetResultCallback()) callback(0, 0, 0);
    m_pMessageMenu->ClearControls();
  }
  if (m_pDialog->m_bVisible) m_pDialog->Update();
  // Visibility is tested again because Update may have closed the dialog itself. The flag comes
  // from CloseInGameMenuAfterChoice.
  if (m_pDialog->m_bVisible && m_bCloseAfterChoice) {
    m_pDialog->ReleaseControls();
    m_bCloseAfterChoice = 0;
    Close();
  }
  Update();
  // Fetched after Update, because the continue callback run there closes the menu and the buttons
  // may have changed.
  BCButton* proceed = m_apButtons[0];
  if (IsResultScreen(m_iMode)) {
    // The test for a hidden button makes this happen once, so m_dwModeTime holds the moment the
    // button appeared. The automatic continue of the top three counts from then, not from the
    // opening of the screen.
    if (g_bInGameMenuContinueA && proceed && !proceed->m_bShown) {
      proceed->m_bShown = 1;
      m_dwModeTime = timeGetTime();
    }
  } else if (m_iMode == IN_GAME_MENU_WAITING_NOTICE) {
    if (g_bInGameMenuContinueB && proceed) proceed->m_bShown = 1;
  }
  return 1;
}

int BCInGameMenu::Update() {
  // Only while the screen is up: the continue closes it, so it runs once.
  if (m_iMode != IN_GAME_MENU_TOP_THREE || m_iState != MENU_STATE_OPEN) return 0;
  BCButton* proceed = m_apButtons[0];
  // While the button is hidden the time does not count, so the server's permission is always
  // needed first. A button shown at 10000 ms is pressed by itself once the clock reaches 10000 +
  // IN_GAME_MENU_AUTO_CONTINUE_MS.
  if (!proceed || !proceed->m_bShown || timeGetTime() - m_dwModeTime < IN_GAME_MENU_AUTO_CONTINUE_MS) return 0;
  // Uses the button's own callback and arguments, so the automatic continue does exactly what a
  // click does.
  if (proceed->m_pfnLCallback) proceed->m_pfnLCallback(proceed->m_iLArg1, proceed->m_iLArg2, proceed);
  return 1;
}

template <class Fn>
int BCInGameMenu::Route(Fn fn) {
  // Marks the time in which ClearControls and Release must wait. It is a plain flag and not a
  // count, so a Route inside another would end the protection early. The answer is 1 even when
  // nothing took the event.
  m_bRouting = 1;
  fn();
  m_bRouting = 0;
  return 1;
}

// While the menu's box is up it takes the mouse; else the choice dialog;
// else the menu's own buttons.
#define IN_GAME_MENU_ROUTE(Handler)                    \
  int BCInGameMenu::Handler(int x, int y) {            \
    return Route([&] {                                 \
      if (m_pMessageMenu->m_iState == MENU_STATE_OPEN) \
        m_pMessageMenu->Handler(x, y);                 \
      else if (m_pDialog->m_bVisible)                  \
        m_pDialog->Handler(x, y);                      \
      else if (m_iState == MENU_STATE_OPEN)            \
        BCMenu::Handler(x, y);                         \
    });                                                \
  }
IN_GAME_MENU_ROUTE(OnLButtonUp)
IN_GAME_MENU_ROUTE(OnLButtonDown)
IN_GAME_MENU_ROUTE(OnRButtonUp)
IN_GAME_MENU_ROUTE(OnRButtonDown)
IN_GAME_MENU_ROUTE(OnMouseMove)
#undef IN_GAME_MENU_ROUTE

int CloseInGameMainMenu() {
  // Closes the main menu alone; a result screen, notice or choice dialog stays up and the answer
  // is 0.
  if (g_bcInGameMenu.m_iState != MENU_STATE_OPEN || g_bcInGameMenu.m_iMode != IN_GAME_MENU_MAIN) return 0;
  g_bcInGameMenu.Close();
  return 1;
}

int CloseInGameMenuAfterChoice() {
  if (g_bcInGameMenu.m_iState != MENU_STATE_OPEN || g_bcInGameMenu.m_iMode != IN_GAME_MENU_CHOICE) return 0;
  // Only sets a flag: RunModal frees the dialog and closes the menu later, so a choice can finish
  // its own callback first.
  g_bcInGameMenu.m_bCloseAfterChoice = 1;
  return 1;
}

void RequestExitGame() {
  g_bcUI.ShowMsgBox(TextOf(kTextExitWait), MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  // From here on OnMenuButton no longer opens the main menu, so the player cannot start a second
  // way out while waiting.
  g_bcInGameMenu.m_bExitRequested = 1;
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  // The packet goes out only when its header could be written; the notice is already showing by
  // then.
  if (out.SetHeader(MSG_REQ_GO_CHAR_SELECT)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

int QuitGameCallback() {
  SetNextAction(NEXT_ACTION_QUIT);
  return 1;
}

int32_t OnMenuButton(intptr_t, intptr_t, BCButton*) {
  // The button works as a switch: an open main menu closes, while any other open screen stays as
  // it is and the press still counts as handled.
  if (g_bcInGameMenu.m_iState == MENU_STATE_OPEN) {
    CloseInGameMainMenu();
    return 1;
  }
  g_bcUI.CloseInputBox0();
  if (g_bcUI.IsPanelVisible(kMyConsignmentWindow) || g_bcUI.IsPanelVisible(kTradeConsignmentWindow)) return 0;
  // With an exit asked for or a logout notice pending, the press changes nothing but still answers
  // 1; under a consignment window it answers 0.
  if (!g_bcInGameMenu.m_bExitRequested && !g_bLogoutNotice1.load() && !g_bLogoutNotice2.load())
    g_bcInGameMenu.ChangeMode(IN_GAME_MENU_MAIN);
  return 1;
}

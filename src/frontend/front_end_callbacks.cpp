/*
 * Connects buttons and message boxes to the front end's menu: most callbacks pass the press on to
 * g_bcSelCharMenu and answer 1. The button's two values and the button itself arrive as arguments,
 * and each callback uses only what it needs.
 */
#include "frontend/front_end_callbacks.h"

#include "core/state/app_globals.h"
#include "frontend/login_requests.h"
#include "frontend/sel_char_menu.h"
#include "platform/system/process.h"
#include "platform/system/shell_open.h"
#include "ui/button.h"
#include "ui/message_menu.h"

char g_szSignUpPage[SIGN_UP_PAGE_SIZE] = "";

int32_t GoToFrontEndMode(intptr_t mode, intptr_t, BCButton*) {
  g_bcSelCharMenu.ChangeMode(int(mode));
  return 1;
}

int32_t OpenSignUpPage(intptr_t, intptr_t, BCButton*) {
  if (g_szSignUpPage[0] != '\0') PlatShellOpen(g_szSignUpPage);
  return 1;
}

int32_t QuitFrontEnd(intptr_t, intptr_t, BCButton*) {
  if (g_iNationCode == 1) PlatExitProcess(1);
  g_bcSelCharMenu.SetResult(MENU_RESULT_QUIT);
  return 1;
}

// The owner is cast without a type check, so this callback belongs only on buttons whose owner is
// a BCMessageMenu. A button without an owner does nothing.
int32_t CloseOwnerMessageBox(intptr_t, intptr_t, BCButton* button) {
  if (button && button->m_pOwner) static_cast<BCMessageMenu*>(button->m_pOwner)->ClearControls();
  return 1;
}

int32_t CloseBoxAndGoToLogin(intptr_t, intptr_t, BCButton* button) {
  // The zeros are fillers, since the callee looks only at the button.
  CloseOwnerMessageBox(0, 0, button);
  CloseGameConn();
  g_bcSelCharMenu.ChangeMode(SC_MENU_ID_LOGIN);
  return 1;
}

int32_t OnLoginButton(intptr_t, intptr_t, BCButton*) {
  g_bcSelCharMenu.DoLogin();
  return 1;
}

int32_t OnServerButton(intptr_t, intptr_t, BCButton*) {
  g_bcSelCharMenu.EnterSelectedServer();
  return 1;
}

int32_t OnSkipMarksButton(intptr_t, intptr_t, BCButton*) {
  g_bcSelCharMenu.RequestCharList();
  return 1;
}

int32_t OnCheckAgeButton(intptr_t, intptr_t, BCButton*) {
  g_bcSelCharMenu.CheckAge();
  return 1;
}

int32_t OnClearAgeButton(intptr_t, intptr_t, BCButton*) {
  g_bcSelCharMenu.ClearAgeForm();
  return 1;
}

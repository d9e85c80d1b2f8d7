// The front end's button and message-box callbacks: mode changes, the
// sign-up page, quitting, closing the box a button belongs to, and the
// actions of the login and server screens' buttons. Each has the one
// button callback signature and answers 1.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

// The account sign-up page of the edition; empty: the sign-up button does
// nothing.
inline constexpr int SIGN_UP_PAGE_SIZE = 256;
extern char g_szSignUpPage[SIGN_UP_PAGE_SIZE];

int32_t GoToFrontEndMode(intptr_t mode, intptr_t, BCButton*);
int32_t OpenSignUpPage(intptr_t, intptr_t, BCButton*);
// Quit: the front end's result 2; the edition with nation code 1, which has
// no launcher here, ends the process with exit code 1.
int32_t QuitFrontEnd(intptr_t, intptr_t, BCButton*);
// Closes the message box that owns the pressed button.
int32_t CloseOwnerMessageBox(intptr_t, intptr_t, BCButton* button);
// Closes the box, closes the game connection and opens the login screen.
int32_t CloseBoxAndGoToLogin(intptr_t, intptr_t, BCButton* button);

// The character screens: creation (more than three characters refuse it),
// the slot-change question's yes, the close of the created-character box
// (back to the view) and the slot buttons' row (the single-character screen).
int32_t BeginCreateChar(intptr_t mode, intptr_t, BCButton*);
int32_t SendChangeSlot(intptr_t first, intptr_t second, BCButton*);
int32_t GoToCharSelectMode(intptr_t, intptr_t, BCButton* button);
int32_t GoToLoadCharMode(intptr_t, intptr_t, BCButton*);

int32_t OnLoginButton(intptr_t, intptr_t, BCButton*);
int32_t OnServerButton(intptr_t, intptr_t, BCButton*);
int32_t OnSkipMarksButton(intptr_t, intptr_t, BCButton*);
int32_t OnCheckAgeButton(intptr_t, intptr_t, BCButton*);
int32_t OnClearAgeButton(intptr_t, intptr_t, BCButton*);

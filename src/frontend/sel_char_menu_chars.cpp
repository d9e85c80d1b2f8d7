// The character screens of the front end (character view, creation, the
// single chosen character).
//
// PLACEHOLDER until the character screens land: each Open installs the
// input callbacks and the front-end camera and reports its call (the
// character view also routes the text input and asks for the second
// password, as the real screen will); the start action ends the front end
// with the selected character; creation does nothing.
#include "core/state/app_globals.h"
#include "core/util/placeholder_hooks.h"
#include "frontend/front_end_input.h"
#include "frontend/char_slots.h"
#include "frontend/sel_char_menu.h"
#include "ui/ime_mgr.h"
#include "ui/input_handlers.h"

void BCSelCharMenu::Open_SC_MENU_ID_SEL_CHAR() {
  NotePlaceholderCall("Open_SC_MENU_ID_SEL_CHAR");
  InstallInputCallbacks();
  // The Korean edition's second-password dialogs type into the front end.
  if (g_iNationCode == 0) {
    SetCharInputHandler(FrontEndCharInput);
    SetKeyDownInputHandler(FrontEndKeyDownInput);
    SetImeCompositionInputHandler(FrontEndImeCompositionInput);
  } else {
    SetCharInputHandler(nullptr);
    SetKeyDownInputHandler(nullptr);
    SetImeCompositionInputHandler(nullptr);
  }
  g_bcImeMgr.Disable();
  RefreshCameraAnchors();
  SetFrontEndCamera();
  AskSecondPassword();
}

void BCSelCharMenu::Update_SC_MENU_ID_SEL_CHAR() { CommonUpdate(0); }

void BCSelCharMenu::Open_SC_MENU_ID_MAKE_CHAR() {
  NotePlaceholderCall("Open_SC_MENU_ID_MAKE_CHAR");
  SetFrontEndCamera();
}

void BCSelCharMenu::Update_SC_MENU_ID_MAKE_CHAR() { CommonUpdate(1); }

void BCSelCharMenu::Open_SC_MENU_ID_LOAD_CHAR() {
  NotePlaceholderCall("Open_SC_MENU_ID_LOAD_CHAR");
  SetFrontEndCamera();
}

void BCSelCharMenu::Update_SC_MENU_ID_LOAD_CHAR() { CommonUpdate(0); }

void BCSelCharMenu::StartSelectedChar() {
  NotePlaceholderCall("StartSelectedChar");
  if (m_iSelectedSlot >= 0 && FindNamedCharSlot(m_iSelectedSlot)) SetResult(MENU_RESULT_GO_ON);
}

void BCSelCharMenu::CreateNewChar() { NotePlaceholderCall("CreateNewChar"); }

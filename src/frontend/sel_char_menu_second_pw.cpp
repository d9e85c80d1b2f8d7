// The front end's share of the second-password dialogs: the openers, the
// dialogs' button actions, the character view's question and the effects of
// the answers that the connection's worker hands over.
#include <cstring>
#include <mutex>

#include "core/state/app_globals.h"
#include "frontend/login_state.h"
#include "frontend/second_pw_dialogs.h"
#include "frontend/second_pw_status.h"
#include "frontend/sel_char_menu.h"
#include "ui/message_menu.h"

namespace {
constexpr int kTextPwRegistered = 1552;
constexpr int kTextPwRegisterRefused = 1553;
constexpr int kKoreanEdition = 0;
}  // namespace

SecondPwDialog* BCSelCharMenu::GetSecondPwDialog(int kind) const {
  if (kind < 0 || kind >= FRONT_END_SECOND_PW_DIALOGS) return nullptr;
  return m_apSecondPwDialogs[kind];
}

void BCSelCharMenu::FreeRetiredDialogs() {
  for (SecondPwDialog*& dialog : m_apRetiredDialogs) {
    delete dialog;
    dialog = nullptr;
  }
}

// A dialog freed from inside one of its own handlers would pull the
// controls from under the routing: while busy it only leaves its slot.
void BCSelCharMenu::FreeSecondPwDialog(int kind) {
  if (kind < 0 || kind >= FRONT_END_SECOND_PW_DIALOGS || m_apSecondPwDialogs[kind] == nullptr) return;
  SecondPwDialog* dialog = m_apSecondPwDialogs[kind];
  m_apSecondPwDialogs[kind] = nullptr;
  if (!m_bBusy) {
    delete dialog;
    return;
  }
  dialog->Close();
  for (SecondPwDialog*& slot : m_apRetiredDialogs)
    if (slot == nullptr) {
      slot = dialog;
      return;
    }
  // Every retired slot taken: the oldest can go, no handler runs on it now.
  delete m_apRetiredDialogs[0];
  m_apRetiredDialogs[0] = dialog;
}

void BCSelCharMenu::FreeSecondPwDialogs() {
  for (int kind = 0; kind < FRONT_END_SECOND_PW_DIALOGS; ++kind) FreeSecondPwDialog(kind);
  if (!m_bBusy) FreeRetiredDialogs();
}

SecondPwDialog* BCSelCharMenu::OpenSecondPwDialog(int kind) {
  if (kind < 0 || kind >= FRONT_END_SECOND_PW_DIALOGS) return nullptr;
  FreeSecondPwDialog(kind);
  SecondPwDialog* dialog = NewSecondPwDialog(kind);
  dialog->Create();
  dialog->Open();
  m_apSecondPwDialogs[kind] = dialog;
  return dialog;
}

SecondPwDialog* BCSelCharMenu::OpenRegisterDialog() { return OpenSecondPwDialog(SECOND_PW_DIALOG_REGISTER); }
SecondPwDialog* BCSelCharMenu::OpenInputDialog() { return OpenSecondPwDialog(SECOND_PW_DIALOG_INPUT); }
SecondPwDialog* BCSelCharMenu::OpenChangeDialog() { return OpenSecondPwDialog(SECOND_PW_DIALOG_CHANGE); }
SecondPwDialog* BCSelCharMenu::OpenResetDialog() { return OpenSecondPwDialog(SECOND_PW_DIALOG_RESET); }

SecondPwDialog* BCSelCharMenu::OpenLoginDialog() {
  auto* dialog = static_cast<SecondPwLoginDialog*>(OpenSecondPwDialog(SECOND_PW_DIALOG_LOGIN));
  char notice[LOGIN_NOTICE_SIZE];
  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    std::memcpy(notice, g_szLoginNotice, sizeof notice);
  }
  notice[LOGIN_NOTICE_SIZE - 1] = '\0';
  dialog->SetNotice(notice);
  return dialog;
}

void BCSelCharMenu::CloseSecondPwDialog(int kind) {
  if (SecondPwDialog* dialog = GetSecondPwDialog(kind)) dialog->Close();
}

int BCSelCharMenu::IsSecondPwDialogShown() const {
  for (const SecondPwDialog* dialog : m_apSecondPwDialogs)
    if (dialog && dialog->IsShown()) return 1;
  return 0;
}

void BCSelCharMenu::OnSecondPwButton(int kind, int action) {
  SecondPwDialog* dialog = GetSecondPwDialog(kind);
  if (dialog == nullptr) return;
  switch (action) {
    case SECOND_PW_ACTION_OK: dialog->Submit(); break;
    case SECOND_PW_ACTION_TO_SERVERS:
      ChangeMode(SC_MENU_ID_SEL_SERVER);
      dialog->Close();
      break;
    case SECOND_PW_ACTION_TO_INPUT:
      dialog->Close();
      OpenInputDialog();
      break;
    case SECOND_PW_ACTION_TO_CHANGE:
      dialog->Close();
      OpenChangeDialog();
      break;
    case SECOND_PW_ACTION_TO_RESET:
      dialog->Close();
      OpenResetDialog();
      break;
    case SECOND_PW_ACTION_CLOSE: dialog->Close(); break;
    default: break;
  }
}

void BCSelCharMenu::OnPassword2Registered(int result) {
  if (result == 0) {
    ShowMessageText(kTextPwRegistered, 1);
    g_iSecondPwState.store(SECOND_PW_STATE_ACCEPTED);
  } else {
    ShowMessageText(kTextPwRegisterRefused, 1);
  }
}

void BCSelCharMenu::OnPassword2Accepted() {
  FreeSecondPwDialog(SECOND_PW_DIALOG_INPUT);
  CloseMessageBox();
  g_iSecondPwState.store(SECOND_PW_STATE_ACCEPTED);
}

void BCSelCharMenu::AskSecondPassword() {
  if (g_iNationCode != kKoreanEdition || !g_bAskSecondPassword) return;
  const int state = g_iSecondPwState.load();
  if (state == SECOND_PW_STATE_NONE)
    OpenRegisterDialog();
  else if (state == SECOND_PW_STATE_HAS_ONE)
    OpenInputDialog();
}

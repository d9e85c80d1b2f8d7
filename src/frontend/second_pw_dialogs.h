// The five second-password dialogs: register (the account has none yet),
// input (type it to go on), change, reset (a new one after proving the
// account by a text) and login (the login answer asked for it). Each is a
// SecondPwDialog with its layout and its OK action.
#pragma once

#include "frontend/second_pw_dialog.h"

// Texts of the dialogs' rules and waits.
inline constexpr int SECOND_PW_TEXT_MISMATCH = 761;
inline constexpr int SECOND_PW_TEXT_TOO_SHORT = 762;
inline constexpr int SECOND_PW_TEXT_REPEATED = 1551;
inline constexpr int SECOND_PW_TEXT_REGISTERING = 1554;
inline constexpr int SECOND_PW_TEXT_CHECKING = 1555;
inline constexpr int SECOND_PW_TEXT_CHANGING = 1557;
inline constexpr int SECOND_PW_TEXT_RESETTING = 1662;
inline constexpr int SECOND_PW_TEXT_SEND_FAILED = 98;
inline constexpr int SECOND_PW_MIN_LENGTH = 4;
// A second check within this many ms of the last one sends nothing.
inline constexpr uint32_t SECOND_PW_CHECK_GUARD = 500;

// The text that refuses a new password against its confirmation: 762 below
// four characters (the confirmation is not read), 761 when the two differ
// (case ignored); 0 when both pass.
int SecondPwLengthAndMatchText(const char* pszNew, const char* pszConfirm);
// 1 when every character of a non-empty text is the same.
int IsOneRepeatedChar(const char* pszText);
// Forgets the time of the last check and any check still unanswered
// (process start and tests).
void ResetSecondPwCheckGuard();
// A sent check waits for its answer like a login does: 1 when it is still
// unanswered and the connection is lost, or the login wait has passed since
// it was sent (the character view then gives up on it).
int IsSecondPwCheckGivenUp(uint32_t now);
// The answer came, or the wait was given up.
void EndSecondPwCheckWait();

class SecondPwRegisterDialog : public SecondPwDialog {
 public:
  SecondPwRegisterDialog();
  int Submit() override;
};

class SecondPwInputDialog : public SecondPwDialog {
 public:
  SecondPwInputDialog();
  // The check: nothing for an empty box or within 500 ms of the last check.
  int Submit() override;

 protected:
  void OnEnterKey() override { Submit(); }
};

class SecondPwChangeDialog : public SecondPwDialog {
 public:
  SecondPwChangeDialog();
  int Submit() override;
};

class SecondPwResetDialog : public SecondPwDialog {
 public:
  SecondPwResetDialog();
  int Submit() override;
};

class SecondPwLoginDialog : public SecondPwDialog {
 public:
  SecondPwLoginDialog();
  // The front end's login with the second password.
  int Submit() override;
  // The label: the text the last login answer carried.
  void SetNotice(const char* text);
};

// A new dialog of the kind, not yet created; null for another kind.
SecondPwDialog* NewSecondPwDialog(int kind);

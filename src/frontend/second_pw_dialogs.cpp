/*
 * Gives each dialog its layout and its OK action. The layout functions run in the constructors,
 * before any screen position is known, so their coordinates are relative to the dialog. The
 * register, change and reset actions test the boxes, show a waiting text, copy the account name,
 * send the request and close only if it was sent. The input action stays open instead and records
 * its check in file-level state, which IsSecondPwCheckGivenUp reads later. The login action is
 * handed whole to the character menu.
 */
#include "frontend/second_pw_dialogs.h"

#include <strings.h>

#include <cstring>
#include <mutex>

#include "core/util/md5_str.h"
#include "frontend/login_state.h"
#include "frontend/second_pw_requests.h"
#include "frontend/sel_char_menu.h"
#include "net/msg_thread.h"
#include "platform/system/clock.h"

namespace {
const char* const kOk = ".\\img\\inter\\common\\ok";
const char* const kCancel = ".\\img\\inter\\common\\cancel";
const char* const kChange = ".\\img\\inter\\common\\2nd_pass_change";
const char* const kReset = ".\\img\\inter\\common\\2nd_pass_reset";

constexpr int kRegisterFont = 6;
constexpr int kDialogFont = 5;
constexpr int kIdentityMax = 30;

// Kept outside the dialog, so the guard and the wait outlive a dialog that is freed and made
// again. g_bChecked tells "no check yet" from a check made at time 0.
uint32_t g_dwLastCheck = 0;
int g_bChecked = 0;
int g_bCheckUnanswered = 0;

// The text origin and the click rectangle are separate: text at (42, 59) starts a little inside a
// rectangle whose corner is (39, 55).
SecondPwBoxRow Digits(int textX, int textY, int left, int top, int right, int bottom) {
  SecondPwBoxRow row;
  row.iMaxLength = SECOND_PW_FIELD;
  row.iTextX = textX;
  row.iTextY = textY;
  row.bHasRect = 1;
  row.iLeft = left;
  row.iTop = top;
  row.iRight = right;
  row.iBottom = bottom;
  row.eKind = SECOND_PW_BOX_DIGITS;
  return row;
}

// Leaves bHasRect at 0, so a click cannot focus the box and Create gives it the plain width,
// unless the caller fills in a rectangle.
SecondPwBoxRow Text(int textX, int textY) {
  SecondPwBoxRow row;
  row.iMaxLength = kIdentityMax;
  row.iTextX = textX;
  row.iTextY = textY;
  row.eKind = SECOND_PW_BOX_TEXT;
  return row;
}

SecondPwButtonRow Button(const char* picture, int x, int y, SecondPwButtonAction action) {
  SecondPwButtonRow row;
  row.pszPicture = picture;
  row.x = x;
  row.y = y;
  row.eAction = action;
  return row;
}

SecondPwLayout RegisterLayout() {
  SecondPwLayout l;
  l.pszBackground = ".\\img\\inter\\npc_dialog\\2nd_pwd_register.tga";
  l.iFont = kRegisterFont;
  l.iBoxCount = 2;
  l.aBoxes[0] = Digits(42, 59, 39, 55, 143, 75);
  l.aBoxes[1] = Digits(201, 59, 197, 55, 301, 75);
  l.iButtonCount = 2;
  l.aButtons[0] = Button(kOk, 64, 87, SECOND_PW_ACTION_OK);
  l.aButtons[1] = Button(kCancel, 171, 87, SECOND_PW_ACTION_TO_SERVERS);
  l.bTabOrder = 1;
  return l;
}

SecondPwLayout InputLayout() {
  SecondPwLayout l;
  l.pszBackground = ".\\img\\inter\\npc_dialog\\2nd_pwd_input.tga";
  l.iFont = kDialogFont;
  l.iBoxCount = 1;
  l.aBoxes[0] = Digits(101, 69, 99, 67, 258, 87);
  l.iButtonCount = 3;
  l.aButtons[0] = Button(kOk, 19, 109, SECOND_PW_ACTION_OK);
  l.aButtons[1] = Button(kCancel, 111, 109, SECOND_PW_ACTION_TO_SERVERS);
  l.aButtons[2] = Button(kChange, 203, 109, SECOND_PW_ACTION_TO_CHANGE);
  return l;
}

// Submit relies on this box order: current password, new password, confirmation.
SecondPwLayout ChangeLayout() {
  SecondPwLayout l;
  l.pszBackground = ".\\img\\inter\\npc_dialog\\2nd_pwd_change.tga";
  l.iFont = kDialogFont;
  l.iBoxCount = 3;
  l.aBoxes[0] = Digits(184, 72, 181, 69, 330, 95);
  l.aBoxes[1] = Digits(184, 107, 181, 104, 330, 130);
  l.aBoxes[2] = Digits(184, 141, 181, 139, 330, 164);
  l.iButtonCount = 3;
  l.aButtons[0] = Button(kOk, 362, 97, SECOND_PW_ACTION_OK);
  l.aButtons[1] = Button(kCancel, 362, 135, SECOND_PW_ACTION_TO_INPUT);
  l.aButtons[2] = Button(kReset, 362, 59, SECOND_PW_ACTION_TO_RESET);
  l.bTabOrder = 1;
  return l;
}

SecondPwLayout ResetLayout() {
  SecondPwLayout l;
  l.pszBackground = ".\\img\\inter\\npc_dialog\\2nd_pwd_reset.tga";
  l.iFont = kDialogFont;
  l.iBoxCount = 3;
  l.aBoxes[0] = Text(143, 72);
  // Adds the rectangle that Text leaves out, so the mouse can return the focus to this box; it
  // also makes the box 443 - 143 = 300 wide.
  l.aBoxes[0].bHasRect = 1;
  l.aBoxes[0].iLeft = 143;
  l.aBoxes[0].iTop = 69;
  l.aBoxes[0].iRight = 443;
  l.aBoxes[0].iBottom = 95;
  l.aBoxes[1] = Digits(143, 107, 143, 104, 288, 130);
  l.aBoxes[2] = Digits(143, 141, 143, 139, 288, 164);
  l.iButtonCount = 2;
  l.aButtons[0] = Button(kOk, 362, 111, SECOND_PW_ACTION_OK);
  l.aButtons[1] = Button(kCancel, 362, 143, SECOND_PW_ACTION_TO_INPUT);
  l.bTabOrder = 1;
  // Both flags are needed: Open does not go through MoveFocus, so bImeFirstBox alone would not
  // switch the input method on for the first box until the focus came back to it.
  l.bImeOnOpen = 1;
  l.bImeFirstBox = 1;
  return l;
}

SecondPwLayout LoginLayout() {
  SecondPwLayout l;
  l.pszBackground = ".\\img\\inter\\npc_dialog\\2nd_pwd_dormant_clear.tga";
  l.iFont = kDialogFont;
  l.iBoxCount = 1;
  // The box needs no rectangle, since Open focuses box 0 and there is no other to move to.
  l.aBoxes[0] = Text(145, 109);
  l.iButtonCount = 2;
  l.aButtons[0] = Button(kOk, 270, 140, SECOND_PW_ACTION_OK);
  l.aButtons[1] = Button(kCancel, 362, 140, SECOND_PW_ACTION_CLOSE);
  l.bImeOnOpen = 1;
  return l;
}

// out must hold ACCOUNT_NAME_SIZE bytes. The lock covers only the copy, so it is not held while a
// request is sent; the last byte is forced to zero because the copy has a fixed size.
void CopyAccount(char* out) {
  std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
  std::memcpy(out, g_szAccount, ACCOUNT_NAME_SIZE);
  out[ACCOUNT_NAME_SIZE - 1] = '\0';
}

// The waiting text goes up before the request; a request that cannot be
// sent replaces it with text 98 and leaves the dialog open.
int SendOrSay(int sent) {
  if (!sent) g_bcSelCharMenu.ShowMessageText(SECOND_PW_TEXT_SEND_FAILED, 1);
  return sent;
}

// Tests 1 to 3 of a new password: length, confirmation, one repeated digit.
int RefuseNewPassword(const char* pszNew, const char* pszConfirm) {
  int text = SecondPwLengthAndMatchText(pszNew, pszConfirm);
  // Tested only when the first two rules pass, so one text at most is shown: "1111" typed twice
  // passes length and match, then gives 1551.
  if (text == 0 && IsOneRepeatedChar(pszNew)) text = SECOND_PW_TEXT_REPEATED;
  if (text != 0) g_bcSelCharMenu.ShowMessageText(text, 1);
  return text != 0;
}
}  // namespace

int SecondPwLengthAndMatchText(const char* pszNew, const char* pszConfirm) {
  // Length is tested first, so two empty boxes count as too short, not as a match. Three
  // characters are refused, four pass.
  if (std::strlen(pszNew) < size_t(SECOND_PW_MIN_LENGTH)) return SECOND_PW_TEXT_TOO_SHORT;
  if (strcasecmp(pszNew, pszConfirm) != 0) return SECOND_PW_TEXT_MISMATCH;
  return 0;
}

// A single character counts as repeated, because the loop has nothing to compare: "7" gives 1,
// "1121" gives 0.
int IsOneRepeatedChar(const char* pszText) {
  if (pszText[0] == '\0') return 0;
  for (const char* p = pszText + 1; *p; ++p)
    if (*p != pszText[0]) return 0;
  return 1;
}

void ResetSecondPwCheckGuard() {
  g_dwLastCheck = 0;
  g_bChecked = 0;
  g_bCheckUnanswered = 0;
}

SecondPwRegisterDialog::SecondPwRegisterDialog() : SecondPwDialog(SECOND_PW_DIALOG_REGISTER, RegisterLayout()) {}

int SecondPwRegisterDialog::Submit() {
  if (RefuseNewPassword(BoxText(0), BoxText(1))) return 0;
  g_bcSelCharMenu.ShowMessageText(SECOND_PW_TEXT_REGISTERING, 0);
  char account[ACCOUNT_NAME_SIZE];
  CopyAccount(account);
  // On a failed send the dialog stays open with its boxes filled, so the player can press OK
  // again.
  if (!SendOrSay(SendSecondPwRegister(account, BoxText(0)))) return 0;
  Close();
  return 1;
}

SecondPwInputDialog::SecondPwInputDialog() : SecondPwDialog(SECOND_PW_DIALOG_INPUT, InputLayout()) {}

int SecondPwInputDialog::Submit() {
  // Tested before the guard, so pressing Enter on an empty box does not start the 500 ms wait.
  if (BoxText(0)[0] == '\0') return 0;
  const uint32_t now = timeGetTime();
  // A check exactly 500 ms after the last is still refused; one at 501 ms goes on. A refused one
  // leaves g_dwLastCheck alone, so it does not lengthen the wait for an answer.
  if (g_bChecked && now - g_dwLastCheck <= SECOND_PW_CHECK_GUARD) return 0;
  // Recorded before the send, so a check that fails to send also holds back the next one.
  g_bChecked = 1;
  g_dwLastCheck = now;
  g_bcSelCharMenu.ShowMessageText(SECOND_PW_TEXT_CHECKING, 0);
  char account[ACCOUNT_NAME_SIZE];
  CopyAccount(account);
  // The dialog stays open until the answer.
  const int sent = SendOrSay(SendSecondPwCheck(account, BoxText(0)));
  // Only a check that was sent starts the wait for an answer; a failed send clears it.
  g_bCheckUnanswered = sent;
  return sent;
}

// g_dwLastCheck serves here as the send time. A lost connection ends the wait at once, without the
// timeout.
int IsSecondPwCheckGivenUp(uint32_t now) {
  return g_bCheckUnanswered && (!g_bcMsgThread.IsConnected() || now - g_dwLastCheck >= FRONT_END_LOGIN_TIMEOUT);
}

// Leaves the time of the last check in place, so the 500 ms guard still holds after an answer.
void EndSecondPwCheckWait() { g_bCheckUnanswered = 0; }

SecondPwChangeDialog::SecondPwChangeDialog() : SecondPwDialog(SECOND_PW_DIALOG_CHANGE, ChangeLayout()) {}

int SecondPwChangeDialog::Submit() {
  // The current password is the server's to judge.
  if (RefuseNewPassword(BoxText(1), BoxText(2))) return 0;
  g_bcSelCharMenu.ShowMessageText(SECOND_PW_TEXT_CHANGING, 0);
  char account[ACCOUNT_NAME_SIZE];
  CopyAccount(account);
  if (!SendOrSay(SendSecondPwChange(account, BoxText(0), BoxText(1)))) return 0;
  Close();
  return 1;
}

SecondPwResetDialog::SecondPwResetDialog() : SecondPwDialog(SECOND_PW_DIALOG_RESET, ResetLayout()) {}

// The tests run in their own order: length and match, then the identity text, then the repeated
// digit. An empty identity stops the request without a message.
int SecondPwResetDialog::Submit() {
  const char* identity = BoxText(0);
  const char* fresh = BoxText(1);
  if (const int text = SecondPwLengthAndMatchText(fresh, BoxText(2))) {
    g_bcSelCharMenu.ShowMessageText(text, 1);
    return 0;
  }
  if (identity[0] == '\0') return 0;
  if (IsOneRepeatedChar(fresh)) {
    g_bcSelCharMenu.ShowMessageText(SECOND_PW_TEXT_REPEATED, 1);
    return 0;
  }
  // The extra byte is for the terminating zero. The request carries the digest of the identity
  // text exactly as typed, so a different letter case gives a different digest.
  char digest[MD5_STRING_LEN + 1];
  Korv::Cryption::MD5Str().GetMD5String(digest, identity, int(std::strlen(identity)));
  g_bcSelCharMenu.ShowMessageText(SECOND_PW_TEXT_RESETTING, 0);
  char account[ACCOUNT_NAME_SIZE];
  CopyAccount(account);
  if (!SendOrSay(SendSecondPwReset(account, digest, fresh))) return 0;
  Close();
  return 1;
}

SecondPwLoginDialog::SecondPwLoginDialog() : SecondPwDialog(SECOND_PW_DIALOG_LOGIN, LoginLayout()) {
  LabelDef def;
  def.iId = 0;
  // Relative to the dialog, as its corner is unknown until Create runs; SetNotice later sets the
  // screen position. The same two offsets stand in both places and must change together.
  def.x = 145;
  def.y = 72;
  def.iFont = kDialogFont;
  def.pszText = "";
  m_label.Set(0, &def);
  m_label.m_bUseDxFont = 1;
  m_bHasLabel = 1;
}

int SecondPwLoginDialog::Submit() { return g_bcSelCharMenu.SendLoginWithPassword2(); }

// Call it after Create, which sets m_iLeft and m_iTop. With the corner at (282, 284) the label
// goes to (427, 356).
void SecondPwLoginDialog::SetNotice(const char* text) {
  // The label stands at its place on the dialog, wherever that was centred.
  m_label.m_iX = m_iLeft + 145;
  m_label.m_iY = m_iTop + 72;
  m_label.SetText(text);
}

// The caller owns the result and must call Create and then Open before it can be used.
SecondPwDialog* NewSecondPwDialog(int kind) {
  switch (kind) {
    case SECOND_PW_DIALOG_REGISTER: return new SecondPwRegisterDialog;
    case SECOND_PW_DIALOG_INPUT: return new SecondPwInputDialog;
    case SECOND_PW_DIALOG_CHANGE: return new SecondPwChangeDialog;
    case SECOND_PW_DIALOG_RESET: return new SecondPwResetDialog;
    case SECOND_PW_DIALOG_LOGIN: return new SecondPwLoginDialog;
    default: return nullptr;
  }
}

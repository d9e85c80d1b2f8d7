// The login screen, server selection and the secondary screens of the same
// family (account form, age-check form, notice picture, credit pictures).
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/command_line.h"
#include "core/text/text_list.h"
#include "core/util/md5_str.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/input/input_facade.h"
#include "frontend/front_end_callbacks.h"
#include "frontend/front_end_input.h"
#include "frontend/front_end_screen_parts.h"
#include "frontend/guild_mark_files.h"
#include "frontend/login_requests.h"
#include "frontend/second_pw_dialogs.h"
#include "frontend/second_pw_requests.h"
#include "frontend/sel_char_menu.h"
#include "net/msg_thread.h"
#include "platform/system/clock.h"
#include "platform/system/local_time.h"
#include "ui/ime_mgr.h"
#include "ui/input_handlers.h"
#include "ui/menu_edit_box.h"
#include "ui/menu_list_box.h"
#include "ui/message_menu.h"

namespace {
constexpr int kGlobalEdition = 4;
constexpr int kKelEdition = 3;
constexpr int kQuarvEdition = 1;

// Texts of these screens.
constexpr int kTextNoAccount = 79;
constexpr int kTextNoPassword = 80;
constexpr int kTextLoggingIn = 81;
constexpr int kTextConnecting = 84;
constexpr int kTextRefused = 95;
constexpr int kTextNoAnswer = 96;
constexpr int kTextListing = 97;
constexpr int kTextSendFailed = 98;
constexpr int kTextListRefused = 99;
constexpr int kTextNewMarks = 375;
constexpr int kTextServerClosed = 880;
constexpr int kTextPasswordRefused2 = 1781;
constexpr int kTextLoggingIn2 = 1782;

const char* const kLoginPicture = ".\\img\\inter\\sel_char\\login.tga";
const char* const kLoginTextPicture = ".\\img\\inter\\sel_char\\login_text.tga";
const char* const kMakeIdPicture = ".\\img\\inter\\sel_char\\make_id.tga";
const char* const kNotice18Picture = ".\\img\\inter\\msg_menu\\msg_notice_18.tga";
const char* const kNoticePkPicture = ".\\img\\inter\\msg_menu\\msg_notice_pk.tga";
const char* const kLoginButton = ".\\img\\inter\\common\\login";
const char* const kCancelButton = ".\\img\\inter\\common\\cancel_b";
const char* const kMakeIdButton = ".\\img\\inter\\sel_char\\makeid";
const char* const kOkButton = ".\\img\\inter\\common\\ok";

constexpr int kAccountFont = 15;
constexpr int kServerFont = 14;
constexpr int kServerRows = 12;

// The login result codes that refuse with a text (1 to 8).
int RefusalText(int code, int bSecondPassword) {
  switch (code) {
    case 1: return bSecondPassword ? kTextPasswordRefused2 : kTextRefused;
    case 2: return 85;
    case 3: return 862;
    case 4: return 863;
    case 5: return 864;
    case 6: return 865;
    case 7: return 1331;
    case 8: return 1595;
    default: return 0;
  }
}

// The origin of a picture centred on the screen (a missing one has no size).
void CentreOf(const BCImage* picture, int* x0, int* y0) {
  const int w = picture ? picture->m_iWidth : 0, h = picture ? picture->m_iHeight : 0;
  *x0 = (g_iScreenWidth - w) / 2;
  *y0 = (g_iScreenHeight - h) / 2;
}

EditBoxDef Box(int id, int maxLength, int left, int top, int right, int bottom, int font) {
  EditBoxDef row;
  row.iId = id;
  row.iMaxLength = maxLength;
  row.iLeft = left;
  row.iTop = top;
  row.iRight = right;
  row.iBottom = bottom;
  row.iFont = font;
  return row;
}

void RouteTextInput() {
  SetCharInputHandler(FrontEndCharInput);
  SetKeyDownInputHandler(FrontEndKeyDownInput);
  SetImeCompositionInputHandler(FrontEndImeCompositionInput);
}

void ClearTextInput() {
  SetCharInputHandler(nullptr);
  SetKeyDownInputHandler(nullptr);
  SetImeCompositionInputHandler(nullptr);
}

// The server list: 12 rows, the name of row i at (+58, +163 + 20 i), a row
// taking clicks across the list's text column.
struct ServerRowTables {
  ListBoxPoint text[kServerRows];
  ListBoxPoint hitTopLeft[kServerRows];
  ListBoxPoint hitBottomRight[kServerRows];
  ServerRowTables() {
    for (int i = 0; i < kServerRows; ++i) {
      text[i] = ListBoxPoint{58, 163 + 20 * i};
      hitTopLeft[i] = ListBoxPoint{40, 160 + 20 * i};
      hitBottomRight[i] = ListBoxPoint{250, 179 + 20 * i};
    }
  }
};
const ServerRowTables kServerRowTables;

// The Kel edition's smaller list: 6 rows.
struct KelRowTables {
  ListBoxPoint text[6];
  ListBoxPoint hitTopLeft[6];
  ListBoxPoint hitBottomRight[6];
  KelRowTables() {
    for (int i = 0; i < 6; ++i) {
      text[i] = ListBoxPoint{30, 70 + 26 * i};
      hitTopLeft[i] = ListBoxPoint{20, 66 + 26 * i};
      hitBottomRight[i] = ListBoxPoint{240, 89 + 26 * i};
    }
  }
};
const KelRowTables kKelRowTables;

void Digest(const char* text, char* out) { Korv::Cryption::MD5Str().GetMD5String(out, text, int(std::strlen(text))); }

const char* LoginAddress() { return g_szLoginAddress[0] ? g_szLoginAddress : g_pszDefaultLoginAddress; }
int LoginPort() { return g_iLoginPort ? g_iLoginPort : DEFAULT_LOGIN_PORT; }

// Characters first..last (1-based) of a text as a number; -1 when one of
// them is not a digit. Characters past the text's end count as nothing.
int DigitsAt(const char* text, int first, int last) {
  const int length = int(std::strlen(text));
  int value = 0;
  for (int i = first; i <= last && i <= length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i - 1]);
    if (!std::isdigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}
}  // namespace

// ---- Login screen ----------------------------------------------------------

void BCSelCharMenu::Open_SC_MENU_ID_LOGIN() {
  g_bcMsgThread.Close();
  m_iResult = MENU_RESULT_RUNNING;
  InstallInputCallbacks();
  RefreshCameraAnchors();
  SetLoginCamera();

  BCImage* login = g_iNationCode == kGlobalEdition ? nullptr : LoadScreenPicture(kLoginPicture);
  BCImage* text = LoadScreenPicture(kLoginTextPicture);
  int x0 = 0, y0 = 0;
  CentreOf(login, &x0, &y0);
  SetPicture(0, login, x0, y0);
  // The text picture lies over the top-left corner of the login picture.
  SetPicture(1, text, x0, y0);

  const ButtonDef buttons[] = {
      ScreenButton(0, x0 + 202, y0 + 398, kLoginButton, BUTTON_PICTURE_TGA_3, OnLoginButton),
      ScreenButton(1, g_iScreenWidth - 159, g_iScreenHeight - 87, kMakeIdButton, BUTTON_PICTURE_TGA_3, OpenSignUpPage),
      ScreenButton(3, x0 + 201, y0 + 440, kCancelButton, BUTTON_PICTURE_TGA_3, QuitFrontEnd),
      ButtonDef{},
  };
  CreateButtons(buttons);
  const EditBoxDef boxes[] = {
      Box(0, LOGIN_ACCOUNT_MAX, x0 + 234, y0 + 268, x0 + 442, y0 + 295, kAccountFont),
      Box(1, LOGIN_PASSWORD_MAX, x0 + 234, y0 + 344, x0 + 445, y0 + 367, kAccountFont),
      EditBoxDef{},
  };
  CreateEditBoxes(boxes);

  if (g_iNationCode >= 0 && g_iNationCode <= 3) {
    if (BCMenuEditBox* account = m_apEditBoxes[0]) {
      account->SetIdMode();
      account->SetUseDxFont(1);
      account->SetEnabled(1);
      account->SetCaretVisible(1);
    }
    if (BCMenuEditBox* password = m_apEditBoxes[1]) {
      password->SetPasswordMode();
      password->SetUseDxFont(1);
    }
    RouteTextInput();
    g_bcImeMgr.Disable();
  }
  ActivateMouseCursor();
  if (!g_bcMsgThread.IsConnected()) {
    ConnectGameConn(LoginAddress(), LoginPort());
    if (g_iNationCode == kGlobalEdition) DoLogin();
  }
}

void BCSelCharMenu::DoLogin() {
  g_bLoginFromLoginScreen.store(1);
  if (g_iNationCode >= 0 && g_iNationCode <= 3) {
    char account[LOGIN_ACCOUNT_MAX + 1] = {};
    char password[LOGIN_PASSWORD_MAX + 1] = {};
    std::memset(g_szPassword, 0, sizeof g_szPassword);
    {
      std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
      std::memset(g_szAccount, 0, sizeof g_szAccount);
    }
    if (m_apEditBoxes[0] == nullptr || !m_apEditBoxes[0]->GetText(account)) {
      ShowMessageText(kTextNoAccount, 1);
      return;
    }
    if (m_apEditBoxes[1] == nullptr || !m_apEditBoxes[1]->GetText(password)) {
      ShowMessageText(kTextNoPassword, 1);
      return;
    }
    if (!IsMessageBoxOpen()) ShowMessageText(kTextLoggingIn, 0);
    {
      std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
      std::memcpy(g_szAccount, account, sizeof account);
    }
    std::memcpy(g_szPassword, password, sizeof password);
    // A refused name is told as a refused login; the screen stays.
    if (!IsValidAccountName(account)) {
      ShowMessageText(kTextRefused, 1);
      return;
    }
  }
  // A login that was never sent would wait out its whole time-out: connect
  // first, and say at once when that or the send fails.
  if (!g_bcMsgThread.IsConnected() && !ConnectGameConn(LoginAddress(), LoginPort())) {
    ShowMessageText(kTextNoAnswer, 1);
    m_iSubMode = SC_MENU_MODE_NONE;
    return;
  }
  m_iSubMode = SC_MENU_MODE_WAITING_LOGIN;
  char account[ACCOUNT_NAME_SIZE];
  char digest[PASSWORD_DIGEST_SIZE];
  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    std::memcpy(account, g_szAccount, sizeof account);
    if (g_iNationCode == 0 || g_iNationCode == 2 || g_iNationCode == kKelEdition) {
      Digest(g_szPassword, g_szPasswordDigest);
    }
    std::memcpy(digest, g_szPasswordDigest, sizeof digest);
  }
  int sent = 0;
  switch (g_iNationCode) {
    case 0:
      sent = g_bLoginWithMd5 ? SendLoginMd5Request2(account, digest) : SendLoginRequest(account, g_szPassword);
      break;
    case kQuarvEdition: sent = SendLoginRequest(account, g_szPassword); break;
    case 2:
    case kKelEdition: sent = SendLoginMd5Request(account, digest); break;
    case kGlobalEdition: sent = SendLoginTicketRequest(); break;
    default: break;
  }
  if (!sent) {
    ShowMessageText(kTextNoAnswer, 1);
    m_iSubMode = SC_MENU_MODE_NONE;
    return;
  }
  m_dwRequestTime = timeGetTime();
}

void BCSelCharMenu::Update_SC_MENU_ID_LOGIN() {
  CommonUpdate(1);
  if (m_iSubMode != SC_MENU_MODE_WAITING_LOGIN && m_iSubMode != SC_MENU_MODE_WAITING_LOGIN_PASSWORD2) return;
  // Read the link before the code: an answer that came before the close is
  // seen.
  const int lost = ConnectionLost();
  const int code = g_bcMsgThread.m_iReplyResult.load();
  const int bSecond = m_iSubMode == SC_MENU_MODE_WAITING_LOGIN_PASSWORD2;
  if (code == 0) {
    CloseMessageBox();
    if (bSecond) CloseSecondPwDialog(SECOND_PW_DIALOG_LOGIN);
    ChangeMode(g_iNationCode == kQuarvEdition ? SC_MENU_ID_NOTICE_PK : SC_MENU_ID_SEL_SERVER);
    m_iSubMode = SC_MENU_MODE_NONE;
    g_bcMsgThread.m_iReplyResult.store(-1);
    return;
  }
  if (const int text = RefusalText(code, bSecond)) {
    ShowMessageText(text, 1);
    m_iSubMode = SC_MENU_MODE_NONE;
    g_bcMsgThread.m_iReplyResult.store(-1);
    return;
  }
  if (code == 9) {
    // The account asks for its second password.
    CloseMessageBox();
    OpenLoginDialog();
    m_iSubMode = SC_MENU_MODE_NONE;
    g_bcMsgThread.m_iReplyResult.store(-1);
    return;
  }
  if (lost || timeGetTime() - m_dwRequestTime >= FRONT_END_LOGIN_TIMEOUT) {
    ShowMessageText(kTextNoAnswer, 1);
    m_iSubMode = SC_MENU_MODE_NONE;
    g_bcMsgThread.m_iReplyResult.store(-1);
  }
}

int BCSelCharMenu::SendLoginWithPassword2() {
  const SecondPwDialog* dialog = GetSecondPwDialog(SECOND_PW_DIALOG_LOGIN);
  if (dialog == nullptr) return 0;
  const char* second = dialog->BoxText(0);
  char account[ACCOUNT_NAME_SIZE + 1] = {};
  char digest[PASSWORD_DIGEST_SIZE + 1] = {};
  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    std::memcpy(account, g_szAccount, sizeof g_szAccount);
    std::memcpy(digest, g_szPasswordDigest, sizeof g_szPasswordDigest);
  }
  if (std::strlen(account) > size_t(LOGIN_ACCOUNT_MAX) || std::strlen(digest) > size_t(LOGIN_DIGEST_MAX) ||
      second[0] == '\0')
    return 0;
  char secondDigest[MD5_STRING_LEN + 1];
  Digest(second, secondDigest);
  if (!SendLoginWithSecondPw(account, digest, secondDigest)) {
    ShowMessageText(kTextSendFailed, 1);
    return 0;
  }
  if (!IsMessageBoxOpen()) ShowMessageText(kTextLoggingIn2, 0);
  m_iSubMode = SC_MENU_MODE_WAITING_LOGIN_PASSWORD2;
  m_dwRequestTime = timeGetTime();
  return 1;
}

void BCSelCharMenu::NextEditBox() {
  if (m_iMode != SC_MENU_ID_LOGIN && m_iMode != SC_MENU_ID_MAKE_ID) return;
  g_bcImeMgr.Disable();
  const int count = m_iMode == SC_MENU_ID_LOGIN ? 2 : 3;
  for (int i = 0; i < count; ++i) {
    BCMenuEditBox* box = m_apEditBoxes[i];
    if (box == nullptr || !box->IsEnabled()) continue;
    BCMenuEditBox* next = m_apEditBoxes[(i + 1) % count];
    box->SetEnabled(0);
    box->SetCaretVisible(0);
    if (next) next->SetEnabled(1);
    return;
  }
  if (m_apEditBoxes[0]) m_apEditBoxes[0]->SetEnabled(1);
}

// ---- Server selection ----------------------------------------------------------

void BCSelCharMenu::Open_SC_MENU_ID_SEL_SERVER() {
  g_bcMsgThread.Close();
  m_iResult = MENU_RESULT_RUNNING;
  InstallInputCallbacks();
  RefreshCameraAnchors();
  SetFrontEndCamera();

  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    m_iServerRows = g_iServerCount < 0 ? 0 : (g_iServerCount > MAX_SERVER_ROWS ? MAX_SERVER_ROWS : g_iServerCount);
    std::memcpy(m_aServerRows, g_serverTable, sizeof(ServerInfo) * size_t(m_iServerRows));
    std::memcpy(m_aiServerRowClosed, g_aiServerClosed, sizeof(int32_t) * size_t(m_iServerRows));
  }
  ListBoxDef def;
  int x0 = 0, y0 = 0;
  if (g_iNationCode == kKelEdition) {
    x0 = (g_iScreenWidth - 288) / 2;
    y0 = (g_iScreenHeight - 300) / 2;
    def.iWidth = 288;
    def.iHeight = 300;
    def.iUpX = 257;
    def.iUpY = 48;
    def.iDownX = 257;
    def.iDownY = 232;
    def.iTrackLeft = def.iTrackRight = 257;
    def.iTrackTop = 64;
    def.iTrackBottom = 216;
    def.iVisibleRows = 6;
    def.iFont = 6;
    def.pRowTextPos = kKelRowTables.text;
    def.pRowHitTopLeft = kKelRowTables.hitTopLeft;
    def.pRowHitBottomRight = kKelRowTables.hitBottomRight;
  } else {
    x0 = (g_iScreenWidth - 338) / 2;
    y0 = (g_iScreenHeight - 592) / 2;
    def.iWidth = 337;
    def.iHeight = 591;
    def.iUpX = 270;
    def.iUpY = 161;
    def.iDownX = 270;
    def.iDownY = 394;
    def.iTrackLeft = def.iTrackRight = 257;
    def.iTrackTop = 66;
    def.iTrackBottom = 218;
    def.iVisibleRows = kServerRows;
    def.iFont = kServerFont;
    def.pRowTextPos = kServerRowTables.text;
    def.pRowHitTopLeft = kServerRowTables.hitTopLeft;
    def.pRowHitBottomRight = kServerRowTables.hitBottomRight;
  }
  def.x = x0;
  def.y = y0;
  def.pszBackground = ".\\img\\inter\\sel_char\\sel_server0.tga";
  def.pszUpPicture = ".\\img\\inter\\common\\sc_up";
  def.byUpKind = BUTTON_PICTURE_TGA_3;
  def.pszDownPicture = ".\\img\\inter\\common\\sc_down";
  def.byDownKind = BUTTON_PICTURE_TGA_3;
  def.pszThumb = ".\\img\\inter\\common\\sc_bar.dds";
  def.bSelectable = 1;
  m_pServerList = new BCMenuListBox;
  m_pServerList->Create(&def);
  for (int row = 0; row < m_iServerRows; ++row) m_pServerList->AddItem(m_aServerRows[row].szName, row);
  if (g_iNationCode != kKelEdition) m_pServerList->m_bUseDxFont = 1;

  if (g_iNationCode == kKelEdition) {
    const ButtonDef buttons[] = {
        ScreenButton(0, x0 + 17, y0 + 262, kLoginButton, BUTTON_PICTURE_TGA_2, OnServerButton),
        ScreenButton(1, x0 + 149, y0 + 262, kCancelButton, BUTTON_PICTURE_TGA_2, GoToFrontEndMode, SC_MENU_ID_LOGIN),
        ButtonDef{},
    };
    CreateButtons(buttons);
  } else {
    const ButtonDef buttons[] = {
        ScreenButton(0, x0 + 45, y0 + 422, kLoginButton, BUTTON_PICTURE_TGA_3, OnServerButton),
        g_iNationCode == kGlobalEdition
            ? ScreenButton(1, x0 + 45, y0 + 459, kCancelButton, BUTTON_PICTURE_TGA_3, QuitFrontEnd)
            : ScreenButton(1, x0 + 45, y0 + 459, kCancelButton, BUTTON_PICTURE_TGA_3, GoToFrontEndMode,
                           SC_MENU_ID_LOGIN),
        ButtonDef{},
    };
    CreateButtons(buttons);
  }
  ClearTextInput();
  ActivateMouseCursor();
  g_bcImeMgr.Disable();
  m_dwStatusPollTime = timeGetTime();
  FreeSecondPwDialog(SECOND_PW_DIALOG_REGISTER);
  FreeSecondPwDialog(SECOND_PW_DIALOG_INPUT);
  FreeSecondPwDialog(SECOND_PW_DIALOG_CHANGE);
  g_bAskSecondPassword = 1;
  g_iSecondPwFailures.store(0);
}

void BCSelCharMenu::ServerListUp() {
  if (m_iMode == SC_MENU_ID_SEL_SERVER && m_pServerList) m_pServerList->SelectPrev();
}

void BCSelCharMenu::ServerListDown() {
  if (m_iMode == SC_MENU_ID_SEL_SERVER && m_pServerList) m_pServerList->SelectNext();
}

void BCSelCharMenu::EnterSelectedServer() {
  g_bLoginFromLoginScreen.store(0);
  // An empty list has no row to join.
  if (m_pServerList == nullptr || m_pServerList->m_iRowCount <= 0) return;
  const int item = m_pServerList->m_iSelected;
  if (item < 0 || item >= m_pServerList->m_iRowCount) return;
  const int row = m_pServerList->m_aiValues[item];
  if (row < 0 || row >= m_iServerRows) return;
  if (g_iNationCode == kKelEdition && m_aiServerRowClosed[row]) {
    ShowMessageText(kTextServerClosed, 1);
    return;
  }
  char account[ACCOUNT_NAME_SIZE];
  char digest[PASSWORD_DIGEST_SIZE];
  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    std::memcpy(account, g_szAccount, sizeof account);
    std::memcpy(digest, g_szPasswordDigest, sizeof digest);
  }
  // A refused name is told as a refused login; the screen stays.
  if (!IsValidAccountName(account)) {
    ShowMessageText(kTextRefused, 1);
    return;
  }
  g_iSelectedServer.store(row);
  g_bGuildMarksReady.store(0);
  m_iSubMode = SC_MENU_MODE_WAITING_SERVER_LOGIN;
  const ServerInfo& server = m_aServerRows[row];
  switch (g_iNationCode) {
    case 0:
      if (g_bLoginWithMd5)
        ConnectAndLoginMd5(server.szAddress, server.iPort, account, digest, 0);
      else
        ConnectAndLogin(server.szAddress, server.iPort, account, g_szPassword, 0);
      break;
    case kKelEdition: ConnectAndLoginMd5(server.szAddress, server.iPort, account, digest, 0); break;
    case kQuarvEdition:
    case 2: ConnectAndLogin(server.szAddress, server.iPort, account, g_szPassword, 0); break;
    case kGlobalEdition: {
      uint8_t block[LOGIN_TICKET_BLOCK_SIZE] = {};
      std::memcpy(block, g_szLoginTicket,
                  sizeof block < sizeof g_szLoginTicket ? sizeof block : sizeof g_szLoginTicket);
      ConnectAndLoginTicket(server.szAddress, server.iPort, uint32_t(g_iTicketUserNo), 0, block);
      break;
    }
    default: break;
  }
  // A login that could not be sent ends at the next Update: the link is not
  // there.
  m_dwRequestTime = timeGetTime();
  if (!IsMessageBoxOpen()) ShowMessageText(kTextConnecting, 0);
}

int BCSelCharMenu::RequestCharList() {
  CloseMessageBox();
  ShowMessageText(kTextListing, 0);
  m_iSubMode = SC_MENU_MODE_WAITING_CHAR_LIST;
  g_bcMsgThread.m_iReplyResult.store(-1);
  ResetSecondPwStatus();
  g_iSecondPwState.store(SECOND_PW_STATE_LISTING);
  if (SendCharListRequest()) {
    m_dwRequestTime = timeGetTime();
    return 1;
  }
  ShowMessageBackToLogin(kTextSendFailed);
  m_iSubMode = SC_MENU_MODE_NONE;
  return 0;
}

void BCSelCharMenu::Update_SC_MENU_ID_SEL_SERVER() {
  CommonUpdate(1);
  const uint32_t now = timeGetTime();
  const int lost = ConnectionLost();
  const int code = g_bcMsgThread.m_iReplyResult.load();
  switch (m_iSubMode) {
    case SC_MENU_MODE_WAITING_SERVER_LOGIN: {
      if (code == 0) {
        CloseMessageBox();
        g_bcMsgThread.m_iReplyResult.store(-1);
        int sent = 0;
        if (g_bGuildMarksReady.load()) {
          m_pMessageBox->ClearControls();
          m_pMessageBox->ShowMessage(g_bcTextList.GetText(kTextNewMarks), MESSAGE_TYPE_JUMP, OnSkipMarksButton, nullptr,
                                     0, 0, nullptr, 0, 0, 0, 0, 0);
          m_iSubMode = SC_MENU_MODE_WAITING_GUILD_MARKS;
          g_bGuildMarksReady.store(0);
          uint32_t first = 0, second = 0;
          ReadGuildMarkVersions(1, &first, &second);
          sent = SendGuildMarkVersions(first, second);
        } else {
          ShowMessageText(kTextListing, 0);
          m_iSubMode = SC_MENU_MODE_WAITING_CHAR_LIST;
          sent = SendCharListRequest();
        }
        if (sent) {
          m_dwRequestTime = now;
        } else {
          ShowMessageBackToLogin(kTextSendFailed);
          m_iSubMode = SC_MENU_MODE_NONE;
        }
        return;
      }
      if (code == 1 || code == 2 || code == 8) {
        ShowMessageText(RefusalText(code, 0), 1);
        m_iSubMode = SC_MENU_MODE_NONE;
        g_bcMsgThread.m_iReplyResult.store(-1);
        return;
      }
      if ((lost && code == -1) || now - m_dwRequestTime > FRONT_END_LOGIN_TIMEOUT - 1) {
        ShowMessageBackToLogin(kTextNoAnswer);
        m_iSubMode = SC_MENU_MODE_NONE;
        g_bcMsgThread.m_iReplyResult.store(-1);
      }
      return;
    }
    case SC_MENU_MODE_WAITING_CHAR_LIST: {
      const int flag = g_bcMsgThread.m_iReplyStatus.load();
      if (flag == -1) {
        ShowMessageText(kTextListRefused, 1);
        m_iSubMode = SC_MENU_MODE_NONE;
        g_bcMsgThread.m_iReplyStatus.store(0);
        return;
      }
      if (flag == 1) {
        CloseMessageBox();
        ChangeMode(SC_MENU_ID_SEL_CHAR);
        m_iSubMode = SC_MENU_MODE_NONE;
        g_bcMsgThread.m_iReplyResult.store(-1);
        g_bcMsgThread.m_iReplyStatus.store(0);
        return;
      }
      if (lost || now - m_dwRequestTime > FRONT_END_LOGIN_TIMEOUT - 1) {
        ShowMessageBackToLogin(kTextNoAnswer);
        m_iSubMode = SC_MENU_MODE_NONE;
        g_bcMsgThread.m_iReplyStatus.store(0);
      }
      return;
    }
    case SC_MENU_MODE_WAITING_GUILD_MARKS:
      if (code == 1) {
        if (g_bGuildMarksReady.load()) {
          g_bcMsgThread.m_iReplyResult.store(-1);
          g_bGuildMarksReady.store(0);
          uint32_t first = 0, second = 0;
          ReadGuildMarkVersions(0, &first, &second);
          if (!SendGuildMarkVersions(first, second)) {
            ShowMessageBackToLogin(kTextSendFailed);
            m_iSubMode = SC_MENU_MODE_NONE;
          }
        } else {
          RequestCharList();
        }
        return;
      }
      if (lost) {
        ShowMessageBackToLogin(kTextNoAnswer);
        m_iSubMode = SC_MENU_MODE_NONE;
      }
      return;
    default:
      if (g_iNationCode == kKelEdition && now - m_dwStatusPollTime >= FRONT_END_STATUS_POLL_PERIOD) {
        m_dwStatusPollTime = now;
        RequestServerStatus(LoginAddress(), LoginPort());
      }
      return;
  }
}

// ---- Account form, age check, notice and credits ----------------------------------

void BCSelCharMenu::Open_SC_MENU_ID_MAKE_ID() {
  InstallInputCallbacks();
  RefreshCameraAnchors();
  SetFrontEndCamera();
  BCImage* picture = LoadScreenPicture(kMakeIdPicture);
  int x0 = 0, y0 = 0;
  CentreOf(picture, &x0, &y0);
  SetPicture(0, picture, x0, y0);
  const ButtonDef buttons[] = {
      ScreenButton(0, x0, y0 + 111, ".\\img\\inter\\sel_char\\makeid_but.IMX", BUTTON_PICTURE_SPRITE_FILE, nullptr),
      ScreenButton(1, x0, y0 + 151, ".\\img\\inter\\sel_char\\cancel_login_but.IMX", BUTTON_PICTURE_SPRITE_FILE,
                   GoToFrontEndMode, SC_MENU_ID_LOGIN),
      ButtonDef{},
  };
  CreateButtons(buttons);
  const EditBoxDef boxes[] = {
      Box(0, 16, x0 + 50, y0 + 16, x0 + 200, y0 + 31, 0),
      Box(1, 16, x0 + 50, y0 + 46, x0 + 200, y0 + 60, 0),
      Box(2, 16, x0 + 50, y0 + 76, x0 + 200, y0 + 90, 0),
      EditBoxDef{},
  };
  CreateEditBoxes(boxes);
  if (m_apEditBoxes[0]) {
    m_apEditBoxes[0]->SetIdMode();
    m_apEditBoxes[0]->SetEnabled(1);
  }
  if (m_apEditBoxes[1]) m_apEditBoxes[1]->SetPasswordMode();
  if (m_apEditBoxes[2]) m_apEditBoxes[2]->SetPasswordMode();
  RouteTextInput();
  ActivateMouseCursor();
}

void BCSelCharMenu::Update_SC_MENU_ID_MAKE_ID() { CommonUpdate(1); }

void BCSelCharMenu::Open_SC_MENU_ID_NOTICE_18() {
  InstallInputCallbacks();
  SetLoginCamera();
  BCImage* picture = LoadScreenPicture(kNotice18Picture);
  int x0 = 0, y0 = 0;
  CentreOf(picture, &x0, &y0);
  SetPicture(0, picture, x0, y0);
  const ButtonDef buttons[] = {
      ScreenButton(0, x0 + 44, y0 + 124, kOkButton, BUTTON_PICTURE_TGA_3, OnCheckAgeButton),
      ScreenButton(1, x0 + 172, y0 + 124, ".\\img\\inter\\common\\del2_", BUTTON_PICTURE_TGA_3, OnClearAgeButton),
      ScreenButton(2, x0 + 276, y0 + 6, ".\\img\\inter\\common\\menu_x", BUTTON_PICTURE_TGA_3, GoToFrontEndMode,
                   SC_MENU_ID_LOGIN),
      ButtonDef{},
  };
  CreateButtons(buttons);
  const EditBoxDef boxes[] = {
      Box(0, 16, x0 + 100, y0 + 78, x0 + 274, y0 + 90, 6),
      Box(1, 18, x0 + 100, y0 + 99, x0 + 274, y0 + 112, 6),
      EditBoxDef{},
  };
  CreateEditBoxes(boxes);
  if (m_apEditBoxes[1]) m_apEditBoxes[1]->SetIdMode();
  if (m_apEditBoxes[0]) m_apEditBoxes[0]->SetEnabled(1);
  g_bcImeMgr.Enable();
  RouteTextInput();
  ActivateMouseCursor();
}

void BCSelCharMenu::Update_SC_MENU_ID_NOTICE_18() { CommonUpdate(1); }

void BCSelCharMenu::CheckAge() {
  char number[19] = {};
  if (m_apEditBoxes[1]) m_apEditBoxes[1]->GetText(number);
  const int year = DigitsAt(number, 7, 10), month = DigitsAt(number, 11, 12), day = DigitsAt(number, 13, 14);
  if (year < 0 || month < 0 || day < 0) return;
  PlatSystemTime now;
  PlatGetLocalTime(&now);
  const int y = int(now.wYear), m = int(now.wMonth), d = int(now.wDay);
  g_bUnder18 = (year + 18 > y) || (year + 18 == y && month > m) || (year + 18 == y && month == m && day > d);
  ChangeMode(SC_MENU_ID_NOTICE_PK);
}

void BCSelCharMenu::ClearAgeForm() {
  for (int i = 0; i < 2; ++i)
    if (m_apEditBoxes[i]) m_apEditBoxes[i]->Clear();
}

void BCSelCharMenu::Open_SC_MENU_ID_NOTICE_PK() {
  InstallInputCallbacks();
  SetLoginCamera();
  BCImage* picture = LoadScreenPicture(kNoticePkPicture);
  int x0 = 0, y0 = 0;
  CentreOf(picture, &x0, &y0);
  SetPicture(0, picture, x0, y0);
  const ButtonDef buttons[] = {
      ScreenButton(0, x0 + 108, y0 + 124, kOkButton, BUTTON_PICTURE_TGA_3, GoToFrontEndMode, SC_MENU_ID_SEL_SERVER),
      ButtonDef{},
  };
  CreateButtons(buttons);
  RouteTextInput();
  ActivateMouseCursor();
}

void BCSelCharMenu::Open_SC_MENU_ID_CREDIT() {
  g_bcMsgThread.Close();
  InstallInputCallbacks();
  m_iCreditIndex = 0;
  m_dwCreditTime = timeGetTime();
  char path[64];
  std::snprintf(path, sizeof path, ".\\img\\loading\\credit%d.jpg", 1);
  if (m_pCreditImage) {
    m_pCreditImage->Release();
    delete m_pCreditImage;
  }
  m_pCreditImage = LoadScreenPicture(path);
}

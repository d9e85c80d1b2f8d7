/*
 * Runs three guild windows: one founds a guild, one waits for the answer to a pending operation,
 * and one previews the mark picture before its upload. The first two learn their outcome by
 * polling shared records: each poll copies the record, and the answers guarded by LockGuildAnswer
 * are copied under that lock and handled after it is released. An outcome becomes a message box,
 * sometimes also a chat line, and the window then closes. The waiting window empties the old
 * answers when it opens, so a poll cannot take one left by an earlier operation.
 */
#include "windows/social/guild_life_panels.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "net/chat_msg_queue.h"
#include "net/client_report.h"
#include "net/guild_mark_file.h"
#include "net/guild_mark_thread.h"
#include "objects/my_unit_holder.h"
#include "platform/system/little_endian.h"
#include "rules/npc_actions.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/ime_mgr.h"
#include "ui/input_box_setups.h"
#include "ui/mark_picture.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "windows/social/guild_info_panel.h"
#include "windows/social/guild_records.h"

namespace {
constexpr int kGlobalEdition = 4;
constexpr int kBoxLine = 1024;
constexpr int kChoiceSize = 16;
constexpr int kChoiceX[MAKE_GUILD_CHOICES] = {55, 146};
// Offsets from the window's picture, shared by the hit test and the marker drawing, so a click
// area and its mark stay together.
constexpr int kChoiceY = 97;
constexpr int kTextRefused = 54, kTextFailed = 55;
// Indexed by m_iMode, so the order must follow the GUILD_OPERATION_ values; Draw checks the range
// before it indexes.
constexpr int kModeNoticeText[5] = {178, 192, 195, 199, 222};
const char* const kMarkerPicture = ".\\img\\inter\\common\\blue_mark.dds";
const char* const kRegisterPicture = ".\\img\\inter\\common\\register";
const char* const kCancelPicture = ".\\img\\inter\\common\\cancel";

// The answer's first field as a name (within its 17 bytes) and as the
// little-endian number some codes put there.
struct ResultFields {
  // One byte longer than the field, so a name that fills all of it still ends in a zero.
  char szName[GUILD_NAME_SIZE + 1] = {};
  int32_t iValue = 0;
};
// Both readings come from the same bytes, and the result code tells the caller which one has
// meaning. Bytes 10 27 00 00 (hex) give the number 10000, while as a name they are just two
// characters.
ResultFields ReadFields(const BSGuildResult& result) {
  ResultFields f;
  std::memcpy(f.szName, result.szName, GUILD_NAME_SIZE);
  f.iValue = int32_t(LoadU32(reinterpret_cast<const uint8_t*>(result.szName)));
  return f;
}

void ShowFinal(const char* text, int toChat) {
  if (toChat) AddSystemChatMsg(text);
  g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
}

// Changes only the local unit's rank, and does nothing while the player has no unit.
void SetGuildJob(int job) {
  if (BCVoUnit* me = g_bcMyUnit.GetUnit()) me->m_byGuildRank = uint8_t(job);
}

int32_t RegisterMark(intptr_t a, intptr_t b, BCButton* button) { return OnGuildMarkUploadOk(a, b, button); }
}  // namespace

// Code 0 uses only the name and code 4 only the value; for instance, code 4 with 10000 gives
// '10000' followed by text 176 outside the global edition. The buffer is emptied first so that -1
// returns an empty string, which means size must be at least 1. Longer texts are cut to fit.
void FormatMakeGuildResult(int code, const char* name, int32_t value, char* out, int size) {
  out[0] = 0;
  const size_t n = size_t(size);
  switch (code) {
    case -1: return;
    case 0: std::snprintf(out, n, "'%s'%s", name, TextOf(173)); return;
    case 1: std::snprintf(out, n, "%s", TextOf(174)); return;
    case 2: std::snprintf(out, n, "%s", TextOf(175)); return;
    case 3: std::snprintf(out, n, "%s", TextOf(kTextRefused)); return;
    case 4:
      if (g_iNationCode == kGlobalEdition) {
        FormatNumberBetweenBrLines(out, n, TextOf(176), int(value));
      } else {
        std::snprintf(out, n, "'%d'%s", int(value), TextOf(176));
      }
      return;
    default: std::snprintf(out, n, "%s", TextOf(kTextFailed)); return;
  }
}

// ---- the creation window ----

BCMakeGuildPanel::~BCMakeGuildPanel() { BCMakeGuildPanel::Release(); }

int BCMakeGuildPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  SetupGuildNameBox(&m_box);
  // Cancel closes the window, not only its box.
  if (BCButton* cancel = m_box.m_apButtons[1]) cancel->m_pfnLCallback = OnMakeGuildPanelClose;
  // Init may run again on the same window, so the earlier marker is freed before a new one is
  // loaded.
  delete m_pMarker;
  m_pMarker = LoadMarkPicture(kMarkerPicture);
  StoreVisible(0);
  return 1;
}

void BCMakeGuildPanel::Release() {
  delete m_pMarker;
  // Cleared because the destructor calls Release again after an explicit one; a second delete then
  // meets null.
  m_pMarker = nullptr;
  BCPanel::Release();
}

int BCMakeGuildPanel::ChoiceAt(int x, int y) const {
  const int left = m_iLeft + m_imageOffset[0].x, top = m_iTop + m_imageOffset[0].y;
  for (int i = 0; i < MAKE_GUILD_CHOICES; ++i) {
    const int cx = left + kChoiceX[i], cy = top + kChoiceY;
    // Both edges count, so a choice is 17 pixels wide. With the picture's left edge at 100, choice
    // 0 takes x from 155 to 171 and choice 1 from 246 to 262.
    if (x >= cx && x <= cx + kChoiceSize && y >= cy && y <= cy + kChoiceSize) return i;
  }
  return -1;
}

void BCMakeGuildPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  m_box.Draw();
  // Any value other than 1 is drawn as the first choice.
  const int choice = m_iChoice == 1 ? 1 : 0;
  if (m_pMarker)
    m_pMarker->Draw(float(m_iLeft + m_imageOffset[0].x + kChoiceX[choice]),
                    float(m_iTop + m_imageOffset[0].y + kChoiceY), 0, 1.0f, 1.0f);
}

void BCMakeGuildPanel::Poll() {
  if (!m_bVisible) return;
  BSGuildResult result;
  {
    auto lock = LockGuildAnswer();
    result = CopyGuildResult();
  }
  if (result.chCode == GUILD_RESULT_NONE) return;
  const ResultFields f = ReadFields(result);
  char line[kBoxLine];
  FormatMakeGuildResult(result.chCode, f.szName, f.iValue, line, sizeof line);
  // The founder leads the new guild; the worker writes no unit, so the job
  // is set here on the main thread.
  if (result.chCode == 0) SetGuildJob(1);
  ShowFinal(line, 1);
  // Refusals and failures close the window just as success does, so another try starts with
  // opening it again.
  Close();
}

const char* BCMakeGuildPanel::GetGuildNameInput() { return m_box.GetText(); }

int BCMakeGuildPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return 0;
  const int choice = ChoiceAt(x, y);
  // A click outside both squares gives -1 and keeps the earlier choice.
  if (choice >= 0) m_iChoice = choice;
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonDown(x, y);
  return GuildNameBoxPanel::OnLButtonDown(x, y);
}

int BCMakeGuildPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonUp(x, y);
  return GuildNameBoxPanel::OnLButtonUp(x, y);
}

// ---- the pending guild operation window ----

int BCBreakGuildPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  StoreVisible(0);
  m_bShowNotice = 0;
  return 1;
}

void BCBreakGuildPanel::OpenWith(int) {
  // Opening twice must not reach the resets below, which would throw away an answer the running
  // operation is waiting for.
  if (m_bVisible) return;
  StoreVisible(1);
  m_bShowNotice = 1;
  auto lock = LockGuildAnswer();
  ResetGuildResult();
  g_guildInfo.Clear();
  ResetGuildBreakInfo();
  g_guildMarkValue.store(-1);
  g_dwMarkUploadTime = 0;
}

// Leaves g_guildInfo untouched on purpose: PollInfo closes this window first and the guild
// information window then reads that record.
void BCBreakGuildPanel::Close() {
  StoreVisible(0);
  m_bShowNotice = 0;
  auto lock = LockGuildAnswer();
  ResetGuildResult();
  g_guildMarkValue.store(-1);
  g_dwMarkUploadTime = 0;
}

void BCBreakGuildPanel::Draw() {
  if (!m_bVisible || !m_bShowNotice) return;
  // Cleared before anything else so the notice appears once per opening and not on every frame.
  m_bShowNotice = 0;
  if (m_iMode < GUILD_OPERATION_DISBAND || m_iMode > GUILD_OPERATION_MARK_UPLOAD) return;
  char line[kBoxLine];
  if (m_iMode == GUILD_OPERATION_EXPEL) {
    char name[GUILD_NAME_SIZE + 1] = {};
    std::memcpy(name, g_szGuildExpelName, GUILD_NAME_SIZE);
    FormatQuotedNameText(line, sizeof line, name, kModeNoticeText[m_iMode]);
  } else {
    std::snprintf(line, sizeof line, "%s", TextOf(kModeNoticeText[m_iMode]));
  }
  g_bcUI.ShowMsgBox(line, MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
}

// A null text closes the window without a new message.
void BCBreakGuildPanel::Finish(const char* text, int toChat) {
  if (text) ShowFinal(text, toChat);
  Close();
}

void BCBreakGuildPanel::Poll() {
  if (!m_bVisible) return;
  switch (m_iMode) {
    case GUILD_OPERATION_DISBAND:
    case GUILD_OPERATION_LEAVE: PollResult(); return;
    case GUILD_OPERATION_INFO: PollInfo(); return;
    case GUILD_OPERATION_EXPEL: PollExpel(); return;
    case GUILD_OPERATION_MARK_UPLOAD: PollMarkUpload(); return;
    default: return;
  }
}

void BCBreakGuildPanel::PollResult() {
  BSGuildResult result;
  {
    // The scope ends before Finish is called, because Close takes this same lock itself.
    auto lock = LockGuildAnswer();
    result = CopyGuildResult();
  }
  if (result.chCode == GUILD_RESULT_NONE) return;
  const ResultFields f = ReadFields(result);
  const int disband = m_iMode == GUILD_OPERATION_DISBAND;
  char line[kBoxLine];
  if (result.chCode == 0) {
    std::snprintf(line, sizeof line, "'%s'%s", f.szName, TextOf(disband ? 179 : 193));
    SetGuildJob(0);
  } else if (disband && result.chCode == 1) {
    // The same code differs by operation: 1 shows text 180 for disbanding but the refusal for
    // leaving, while 3 is the refusal for disbanding and the general failure for leaving.
    std::snprintf(line, sizeof line, "%s", TextOf(180));
  } else if ((disband && result.chCode == 3) || (!disband && result.chCode == 1)) {
    std::snprintf(line, sizeof line, "%s", TextOf(kTextRefused));
  } else {
    std::snprintf(line, sizeof line, "%s", TextOf(kTextFailed));
  }
  Finish(line, 1);
}

void BCBreakGuildPanel::PollInfo() {
  if (!g_guildInfo.IsReady()) return;
  // Static because the record holds 500 members, too much to put on the stack at each poll; the
  // function must therefore stay on one thread.
  static BSGuildInfo info;
  g_guildInfo.Read(&info);
  if (info.iResult == 0) {
    // The guild information window takes the record as it stands.
    g_bcUI.CloseMsgBox();
    Close();
    g_bcUI.OpenGuildInfoWindow();
    return;
  }
  // Close does not clear this record, so a failed answer has to be dropped here.
  g_guildInfo.Clear();
  Finish(info.iResult == 1 ? TextOf(kTextRefused) : nullptr, 1);
}

void BCBreakGuildPanel::PollExpel() {
  BSGuildResult result;
  {
    auto lock = LockGuildAnswer();
    result = CopyGuildBreakInfo();
    if (result.chCode == GUILD_RESULT_NONE) return;
    // Expel answers have their own record, which Close does not reset. Emptying it under the lock
    // that covered the copy means an answer arriving in between cannot be wiped unread.
    ResetGuildBreakInfo();
  }
  const ResultFields f = ReadFields(result);
  char line[kBoxLine];
  if (result.chCode == 0) {
    FormatQuotedNameText(line, sizeof line, f.szName, 200);
    // Success shows only the box; the refusal below also goes to the chat.
    Finish(line, 0);
  } else if (result.chCode == 1) {
    Finish(TextOf(kTextRefused), 1);
  } else {
    Finish(nullptr, 0);
  }
}

void BCBreakGuildPanel::PollMarkUpload() {
  // The upload's wait step shows 220 or 221 (or nothing) and closes this
  // window when the answer or the time-out comes.
  StepGuildMarkWait();
}

// ---- the guild mark window ----

BCRegisterGuildMarkPanel::~BCRegisterGuildMarkPanel() { BCRegisterGuildMarkPanel::Release(); }

int BCRegisterGuildMarkPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  struct Row {
    int x, y;
    const char* picture;
    UIButtonCallback action;
  } rows[2] = {{79, 46, kRegisterPicture, RegisterMark}, {79, 76, kCancelPicture, OnRegisterGuildMarkPanelClose}};
  for (int i = 0; i < 2; ++i) {
    delete m_apButtons[i];
    ButtonDef button;
    button.iId = i;
    // Positions are fixed from the window's place at Init. With the picture at (200, 100), the
    // register button lands at (279, 146) and the cancel button at (279, 176).
    button.x = m_iLeft + m_imageOffset[0].x + rows[i].x;
    button.y = m_iTop + m_imageOffset[0].y + rows[i].y;
    button.pszName = rows[i].picture;
    button.byKind = BUTTON_PICTURE_TGA_3;
    button.pfnLCallback = rows[i].action;
    m_apButtons[i] = new BCButton;
    m_apButtons[i]->Init(&button, this, nullptr);
  }
  StoreVisible(0);
  return 1;
}

void BCRegisterGuildMarkPanel::Release() {
  delete m_pPreview;
  m_pPreview = nullptr;
  BCPanel::Release();
}

void BCRegisterGuildMarkPanel::OpenWith(int) {
  if (m_bVisible) return;
  // The preview is the file the upload sends, under the same test.
  GuildMarkFile mark;
  // An unfit file, or one that fails to load as a picture below, leaves the window closed and
  // shows no message here.
  if (ReadGuildMarkFile(GUILD_MARK_FILE, &mark) != GUILD_MARK_FILE_FIT) return;
  auto* preview = new BCImage;
  if (!preview->LoadFromMemory(mark.abyBytes, mark.dwSize)) {
    delete preview;
    return;
  }
  delete m_pPreview;
  m_pPreview = preview;
  StoreVisible(1);
}

// The preview is freed with the window, so each opening reads the file again and shows its current
// content.
void BCRegisterGuildMarkPanel::Close() {
  delete m_pPreview;
  m_pPreview = nullptr;
  StoreVisible(0);
}

void BCRegisterGuildMarkPanel::Draw() {
  if (!m_bVisible) return;
  if (m_apImages[0])
    m_apImages[0]->Draw(float(m_iLeft + m_imageOffset[0].x), float(m_iTop + m_imageOffset[0].y), 0, 1, 1);
  if (m_pPreview) m_pPreview->Draw(float(m_iLeft + 30), float(m_iTop + 66), 0, 1.0f, 1.0f);
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
}

// Passes one mouse event to the buttons in turn without stopping at the first that takes it, so
// the others can also react to it. The result is 1 if at least one took it, even when that button
// closed the window.
int BCRegisterGuildMarkPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  int taken = 0;
  for (BCButton* button : m_apButtons) {
    if (button && (button->*handler)(x, y)) taken = 1;
    if (!m_bVisible) break;  // the cancel button closed the window
  }
  return taken;
}

int BCRegisterGuildMarkPanel::OnLButtonUp(int x, int y) { return ToButtons(&BCButton::OnLButtonUp, x, y); }
int BCRegisterGuildMarkPanel::OnLButtonDown(int x, int y) { return ToButtons(&BCButton::OnLButtonDown, x, y); }
int BCRegisterGuildMarkPanel::OnRButtonUp(int x, int y) { return ToButtons(&BCButton::OnRButtonUp, x, y); }
int BCRegisterGuildMarkPanel::OnRButtonDown(int x, int y) { return ToButtons(&BCButton::OnRButtonDown, x, y); }
int BCRegisterGuildMarkPanel::OnMouseMove(int x, int y) { return ToButtons(&BCButton::OnMouseMove, x, y); }

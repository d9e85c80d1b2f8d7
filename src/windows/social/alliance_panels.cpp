/*
 * Runs two alliance windows: one takes a name for a new alliance and reports the server's answer,
 * the other lists an alliance's guilds and lets its leader expel one. Both learn of answers by
 * polling shared records that they copy before use. An expulsion goes from a row's button to a
 * yes/no question, and the guild's name waits in a global until the yes handler builds the request
 * from it. The list window keeps a first and last row, and drawing, button display and clicks all
 * map a screen row through them.
 */
#include "windows/social/alliance_panels.h"

#include <strings.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "platform/system/little_endian.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/ime_mgr.h"
#include "ui/input_box_setups.h"
#include "ui/message_menu.h"
#include "ui/place_panel_button.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "windows/social/guild_msg_popup_pair.h"
#include "windows/social/list_row_scroll.h"
#include "windows/social/scroll_thumb_picture.h"

// The guild named in the open question, kept from the click on its row until the yes. A new
// question overwrites it.
char g_szAllianceExpelGuild[GUILD_NAME_SIZE] = {};

namespace {
constexpr int kGlobalEdition = 4;
constexpr int kBoxLine = 1024;
constexpr int kFont = 5;  // the UI's standard 10-point font
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kTextRefused = 54, kTextFailed = 55, kTextQuoteOpen = 1494, kTextQuoteClose = 1495;
constexpr int kTextExpelAsk = 1193;
const char* const kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";

// A name from a record, read within its field.
template <int M>
void CopyField(char (&out)[GUILD_NAME_SIZE], const char (&field)[M]) {
  // The extra zero byte ends a name that fills all M bytes of its field, so the copy below cannot
  // run on into the next field.
  char bounded[M + 1] = {};
  std::memcpy(bounded, field, size_t(M));
  SafeCopyDbcs(out, bounded, GUILD_NAME_SIZE - 1);
}

void DrawAt(int x, int y, const char* text) {
  BCDxFont* font = g_pDxFonts[kFont];
  if (font && text && *text) font->DrawText(x, y, kWhite, text, DX_FONT_STYLE_PLAIN);
}

int32_t CloseInfoWindow(intptr_t, intptr_t, BCButton*) { return g_bcUI.CloseShowGuildInfoYonhabPanel(); }
// The argument is the button's screen row, fixed when the button was placed; the panel adds the
// scroll position itself.
int32_t ExpelRow(intptr_t row, intptr_t, BCButton*) {
  return g_bcUI.ShowGuildInfoYonhabConfirmUnionMemberRow(int(row));
}

void ShowButton(BCPanel* panel, int slot, int shown) {
  if (BCButton* button = panel->m_apButtons[slot]) button->m_bShown = uint8_t(shown ? 1 : 0);
}
}  // namespace

// Turns an answer code into one line of text. out needs room for at least one byte, as it is
// emptied first; code -1 leaves it empty. Only code 0 uses name and only code 6 uses value.
void FormatMakeAllianceResult(int code, const char* name, int32_t value, char* out, int size) {
  out[0] = 0;
  const size_t n = size_t(size);
  // Negated in 64 bits: the smallest i32 prints whole.
  const long long negated = -static_cast<long long>(value);
  switch (code) {
    case -1: return;
    case 0: FormatQuotedNameText(out, n, name, 899); return;
    case 1: std::snprintf(out, n, "%s", TextOf(900)); return;
    case 2: std::snprintf(out, n, "%s", TextOf(901)); return;
    case 3: std::snprintf(out, n, "%s", TextOf(kTextRefused)); return;
    case 6:
      // Code 6 carries a negative number that is shown positive: -5000 prints as 5000. This
      // edition puts it between the lines of text 1326; the others build text 1496, the number,
      // text 1493, then text 1326.
      if (g_iNationCode == kGlobalEdition) {
        FormatNumberBetweenBrLines(out, n, TextOf(1326), negated);
      } else {
        std::snprintf(out, n, "%s%lld%s%s", TextOf(1496), negated, TextOf(1493), TextOf(1326));
      }
      return;
    // Codes without a case of their own, 4 and 5 among them, get the general failure text.
    default: std::snprintf(out, n, "%s", TextOf(kTextFailed)); return;
  }
}

// ---- the creation window ----

int BCMakeGuildYonhabPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  SetupAllianceNameBox(&m_box);
  // Cancel closes the window, not only its box.
  if (BCButton* cancel = m_box.m_apButtons[1]) cancel->m_pfnLCallback = CloseAlliancePanel;
  StoreVisible(0);
  return 1;
}

void BCMakeGuildYonhabPanel::Draw() {
  if (m_bVisible && g_bcMyUnit.GetUnit()) m_box.Draw();
}

void BCMakeGuildYonhabPanel::Poll() {
  if (!m_bVisible) return;
  BSGuildResult result;
  {
    // The lock covers the copy alone; the formatting and the message box work on the copy after it
    // is released.
    auto lock = LockGuildAnswer();
    result = CopyGuildResult();
  }
  if (result.chCode == GUILD_RESULT_NONE) return;
  // One byte longer than the field, so a name without a terminator still ends.
  char name[GUILD_NAME_SIZE + 1] = {};
  std::memcpy(name, result.szName, GUILD_NAME_SIZE);
  // The same bytes serve as name or number, depending on the code. For code 6 the bytes 18 FC FF
  // FF read as -1000, which is shown as 1000.
  const int32_t value = int32_t(LoadU32(reinterpret_cast<const uint8_t*>(result.szName)));
  char line[kBoxLine];
  FormatMakeAllianceResult(result.chCode, name, value, line, sizeof line);
  AddSystemChatMsg(line);
  g_bcUI.ShowMsgBox(line, MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
  // The window closes after a refusal as well as a success, so another try starts by opening it
  // again.
  Close();
}

const char* BCMakeGuildYonhabPanel::GetUnionNameInput() { return m_box.GetText(); }

// ---- the information window ----

int32_t OnExpelAllianceGuildConfirmed(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  // Both windows go before the request is sent. The guild's name is unaffected, since it lies in
  // the global and not in the panel.
  g_bcUI.CloseMsgBox();
  g_bcUI.CloseShowGuildInfoYonhabPanel();
  // The body is four bytes left zero here, then the player's own name, then the guild's name, each
  // in a field of GUILD_NAME_SIZE bytes.
  uint8_t body[ALLIANCE_EXPEL_BODY_SIZE] = {};
  PutNameField(body + 4, me->GetNickName());
  PutNameField(body + 4 + GUILD_NAME_SIZE, g_szAllianceExpelGuild);
  return SendRequestBody(MSG_REQ_EXPEL_ALLIANCE_GUILD, body, sizeof body);
}

BCShowGuildInfoYonhabPanel::~BCShowGuildInfoYonhabPanel() { BCShowGuildInfoYonhabPanel::Release(); }

int BCShowGuildInfoYonhabPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  Layout(0);
  // Frees the picture of an earlier Init, so that a repeated one does not leak it.
  delete m_pThumb;
  m_pThumb = LoadThumbPicture(kThumbPicture);
  m_info = BSAllianceInfo{};
  // First 1 and last 0 make an empty range: screen row 0 maps to row 1, which is past the last, so
  // nothing is drawn or clickable.
  m_iFirst = 1;
  m_iLast = 0;
  m_iCount = 0;
  m_writer.Init();
  m_reader.Init();
  StoreVisible(0);
  return 1;
}

void BCShowGuildInfoYonhabPanel::Release() {
  delete m_pThumb;
  m_pThumb = nullptr;
  BCPanel::Release();
}

void BCShowGuildInfoYonhabPanel::Layout(int moveOnly) {
  const int x = m_iLeft, y = m_iTop;
  PlacePanelButton(this, 0, x + 296, y + 27, ".\\img\\inter\\common\\menu_x", CloseInfoWindow, 0, moveOnly);
  // Buttons stand 24 pixels apart, the third at y + 195. Draw uses the same step for the names, so
  // the two must change together. k is also the argument ExpelRow receives.
  for (int k = 0; k < ALLIANCE_ROWS; ++k)
    PlacePanelButton(this, ALLIANCE_EXPEL_BUTTON0 + k, x + 249, y + 147 + 24 * k, ".\\img\\inter\\common\\chubang",
                     ExpelRow, k, moveOnly);
}

void BCShowGuildInfoYonhabPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

void BCShowGuildInfoYonhabPanel::Open() {
  // Opening an open window does nothing; going on would wipe the list on show.
  if (m_bVisible || !g_bcMyUnit.GetUnit()) return;
  StoreVisible(1);
  // Only the answer that follows this opening is shown.
  g_allianceInfo.Clear();
  // Without this the previous alliance would be on show until the new answer comes.
  m_info = BSAllianceInfo{};
  m_iFirst = 1;
  m_iLast = 0;
  m_iCount = 0;
}

void BCShowGuildInfoYonhabPanel::Close() {
  m_writer.Close();
  m_reader.Close();
  StoreVisible(0);
}

void BCShowGuildInfoYonhabPanel::CloseTopmost() {
  // While either popup is up, this leaves the window open.
  if (!m_writer.m_bVisible && !m_reader.m_bVisible) Close();
}

int BCShowGuildInfoYonhabPanel::IsLeader() const {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  // An empty own name is refused first, because it would equal the empty leader name held before
  // an answer arrives.
  if (!me || !me->GetNickName()[0]) return 0;
  char leader[GUILD_NAME_SIZE];
  CopyField(leader, m_info.szName1);
  return strcasecmp(leader, me->GetNickName()) == 0;
}

// Visibility is not tested, so an answer that is ready while the window is closed is consumed too.
void BCShowGuildInfoYonhabPanel::Poll() {
  if (!g_bcMyUnit.GetUnit() || !g_allianceInfo.IsReady()) return;
  BSAllianceInfo info;
  g_allianceInfo.Read(&info);
  // Cleared once read, or the next poll would handle the same answer again.
  g_allianceInfo.Clear();
  if (info.iCode == 0) {
    m_info = info;
    // The record holds three rows, whatever count the answer gave.
    const int count = std::clamp(int(info.iPairCount), 0, ALLIANCE_ROWS);
    m_info.iPairCount = count;
    m_iCount = count;
    m_iFirst = 0;
    // Two guilds give rows 0 to 1. None gives 0 to -1, again an empty range.
    m_iLast = count - 1;
    // IsLeader reads m_info, so the record has to be stored before this. UpdateButtons narrows the
    // choice row by row at the next draw.
    for (int k = 0; k < ALLIANCE_ROWS; ++k) ShowButton(this, ALLIANCE_EXPEL_BUTTON0 + k, IsLeader());
  } else if (info.iCode == 1) {
    AddSystemChatMsg(TextOf(kTextRefused));
    g_bcUI.ShowMsgBox(TextOf(kTextRefused), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
  }
}

void BCShowGuildInfoYonhabPanel::ScrollUp() { ScrollRowsUp(m_iCount, ALLIANCE_ROWS, &m_iFirst, &m_iLast); }

void BCShowGuildInfoYonhabPanel::ScrollDown() { ScrollRowsDown(m_iCount, ALLIANCE_ROWS, &m_iFirst, &m_iLast); }

void BCShowGuildInfoYonhabPanel::ConfirmUnionMemberRow(int k) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  const int row = m_iFirst + k;
  // The row must lie in the listed range and also within the three rows of the record, since it
  // indexes aszPairs next.
  if (k < 0 || k >= ALLIANCE_ROWS || row < 0 || row > m_iLast || row >= ALLIANCE_ROWS) return;
  // The name is copied now, not the row number, because a new answer may replace m_info while the
  // question is open.
  CopyField(g_szAllianceExpelGuild, m_info.aszPairs[row][0]);
  char line[kBoxLine];
  if (g_iNationCode == kGlobalEdition) {
    // Zeroed first, so a part that the split does not fill prints as nothing.
    char parts[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
    SplitBrText(TextOf(kTextExpelAsk), parts);
    std::snprintf(line, sizeof line, "%s%s%s%s%s", parts[0], TextOf(kTextQuoteOpen), g_szAllianceExpelGuild,
                  TextOf(kTextQuoteClose), parts[1]);
  } else {
    FormatQuotedNameText(line, sizeof line, g_szAllianceExpelGuild, kTextExpelAsk);
  }
  // Only yes leads to the request; no just closes the box.
  g_bcUI.ShowMsgBox(line, MESSAGE_TYPE_YES_NO, OnExpelAllianceGuildConfirmed, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
}

// Shows the expel button to the leader alone, and not on the row whose master is the leader. If
// that is the first of three rows, only the second and third buttons appear.
void BCShowGuildInfoYonhabPanel::UpdateButtons() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  const int leader = IsLeader();
  for (int k = 0; k < ALLIANCE_ROWS; ++k) {
    const int row = m_iFirst + k;
    int shown = 0;
    if (leader && me && row >= 0 && row <= m_iLast && row < ALLIANCE_ROWS) {
      char master[GUILD_NAME_SIZE];
      CopyField(master, m_info.aszPairs[row][1]);
      shown = strcasecmp(master, me->GetNickName()) != 0;
    }
    ShowButton(this, ALLIANCE_EXPEL_BUTTON0 + k, shown);
  }
}

void BCShowGuildInfoYonhabPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  BCPanel::Draw();
  // Must come before the buttons are drawn. The mouse handlers test the same m_bShown flags, so
  // what is drawn is also what can be clicked.
  UpdateButtons();
  for (BCButton* button : m_apButtons)
    if (button && button->m_bShown) button->Draw();
  const int x = m_iLeft + m_imageOffset[0].x, y = m_iTop + m_imageOffset[0].y;
  char name[GUILD_NAME_SIZE];
  CopyField(name, m_info.szName3);
  DrawAt(x + 84, y + 64, name);
  CopyField(name, m_info.szName1);
  DrawAt(x + 84, y + 93, name);
  for (int k = 0; k < ALLIANCE_ROWS; ++k) {
    const int row = m_iFirst + k;
    if (row < 0 || row > m_iLast || row >= ALLIANCE_ROWS) continue;
    CopyField(name, m_info.aszPairs[row][0]);
    DrawAt(x + 18, y + 148 + 24 * k, name);
    CopyField(name, m_info.aszPairs[row][1]);
    DrawAt(x + 135, y + 148 + 24 * k, name);
  }
  // The popups are painted last, over the list, matching their priority for the mouse.
  m_writer.Draw();
  m_reader.Draw();
}

// Typing goes to the writing popup while it is visible; otherwise 0 reports the key as not taken.
// The two handlers below follow the same rule.
int BCShowGuildInfoYonhabPanel::OnChar(int character) { return m_writer.m_bVisible ? m_writer.OnChar(character) : 0; }

int BCShowGuildInfoYonhabPanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  return m_writer.m_bVisible ? m_writer.OnImeComposition(window, wParam, lParam) : 0;
}

int BCShowGuildInfoYonhabPanel::OnKeyDown(int virtualKey) {
  return m_writer.m_bVisible ? m_writer.OnKeyDown(virtualKey) : 0;
}

// Each shown button gets the event, wherever the pointer is. The result is 1 even if no button
// reacts.
int BCShowGuildInfoYonhabPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  // A callback may close the window: the table is read afresh each time.
  for (int i = 0; i < PANEL_BUTTON_COUNT && m_bVisible; ++i)
    if (m_apButtons[i] && m_apButtons[i]->m_bShown) (m_apButtons[i]->*handler)(x, y);
  return 1;
}

// The common path of the five mouse handlers below, which pass the matching method for a popup and
// for a button. A closed window takes nothing. An open popup takes the event alone, so the buttons
// behind it cannot be pressed.
int BCShowGuildInfoYonhabPanel::RouteMouse(int (BCUIObject::*popup)(int, int), int (BCButton::*button)(int, int), int x,
                                           int y) {
  if (!m_bVisible) return 0;
  if (BCGuildMsgPopup* open = OpenGuildMsgPopup(m_writer, m_reader)) return (open->*popup)(x, y);
  return ToButtons(button, x, y);
}
int BCShowGuildInfoYonhabPanel::OnLButtonDown(int x, int y) {
  return RouteMouse(&BCUIObject::OnLButtonDown, &BCButton::OnLButtonDown, x, y);
}
int BCShowGuildInfoYonhabPanel::OnLButtonUp(int x, int y) {
  return RouteMouse(&BCUIObject::OnLButtonUp, &BCButton::OnLButtonUp, x, y);
}
int BCShowGuildInfoYonhabPanel::OnRButtonDown(int x, int y) {
  return RouteMouse(&BCUIObject::OnRButtonDown, &BCButton::OnRButtonDown, x, y);
}
int BCShowGuildInfoYonhabPanel::OnRButtonUp(int x, int y) {
  return RouteMouse(&BCUIObject::OnRButtonUp, &BCButton::OnRButtonUp, x, y);
}
int BCShowGuildInfoYonhabPanel::OnMouseMove(int x, int y) {
  return RouteMouse(&BCUIObject::OnMouseMove, &BCButton::OnMouseMove, x, y);
}

/*
 * Runs the friend window, from asking the server for the list to drawing the rows and handling
 * clicks on them. A request clears the shared record, goes out and opens an empty window; Poll
 * later takes the answer, sorts it and resets the scroll range. The fields m_iFirst and m_iLast
 * bound the rows in view, and drawing, hit tests and row buttons turn a visible position into a
 * list index by adding m_iFirst. A right release copies the friend into globals that the popup
 * menu's actions read. A remove button stores the name and asks first; the request is sent from
 * the Yes callback.
 */
#include "windows/social/friend_panel.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "net/unit_cmd.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/warp_dest_table.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/place_panel_button.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"
#include "windows/social/list_row_scroll.h"
#include "windows/social/scroll_thumb_picture.h"

SelectedFriend g_selectedFriend = {};
int g_iSelectedFriendZone = 0;
// Kept apart from g_selectedFriend, so a right click on another row while the question is open
// does not change whom Yes removes.
char g_szFriendToRemove[CHINGU_NAME_SIZE] = {};

namespace {
constexpr int kRowFont = 5;  // the UI's 10-point normal font
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kQuarvEdition = 1, kGlobalEdition = 4;
constexpr int kBoxLine = 1024;
constexpr int kP2PTradePanel = 11;
constexpr int kTextRemoveAsk = 535;
constexpr int kThumbTrackTop = 84, kThumbTrackBottom = 250;

const char* const kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";
// The global edition's eight rank pictures, by rank.
const char* const kRankPicture = ".\\img\\inter\\guild\\friend_rank%d.tga";
const char* const kCloseButton = ".\\img\\inter\\common\\menu_x";
const char* const kUpArrow = ".\\img\\inter\\common\\sc_up";
const char* const kDownArrow = ".\\img\\inter\\common\\sc_down";
const char* const kRemoveButton = ".\\img\\inter\\common\\chubang";

// Gives 0 when the font is missing or the measuring fails; DrawCentred then starts the text at the
// middle of its column.
int TextWidth(BCDxFont* font, const char* text) {
  PlatTextSize size;
  if (!font || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

// Half of the spare width goes to the left: a text 50 wide in a column of 210 starts 80 pixels in.
// Null text draws nothing, which is how a class or rank out of range leaves its column blank.
void DrawCentred(int x, int width, int y, const char* text) {
  BCDxFont* font = g_pDxFonts[kRowFont];
  if (!font || !text || !*text) return;
  font->DrawText(x + (width - TextWidth(font, text)) / 2, y, kWhite, text, DX_FONT_STYLE_PLAIN);
}

void DrawLeft(int x, int y, const char* text) {
  BCDxFont* font = g_pDxFonts[kRowFont];
  if (font && text && *text) font->DrawText(x, y, kWhite, text, DX_FONT_STYLE_PLAIN);
}

// A received name, at most 16 bytes on a character boundary, always ended.
void CopyName(char (&to)[CHINGU_NAME_SIZE], const char* from) {
  std::memset(to, 0, sizeof to);
  // The buffer is one byte longer than the field and zeroed, so a name that fills the whole field
  // without a zero is still ended when SafeCopyDbcs reads it. The source must have
  // CHINGU_NAME_SIZE readable bytes.
  char bounded[CHINGU_NAME_SIZE + 1] = {};
  std::memcpy(bounded, from, CHINGU_NAME_SIZE);
  SafeCopyDbcs(to, bounded, CHINGU_NAME_SIZE - 1);
}

int32_t CloseFriendWindow(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(FRIEND_PANEL_ID)) panel->Close();
  return 1;
}
int32_t FriendScrollUp(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(FRIEND_PANEL_ID)) panel->ScrollUp();
  return 1;
}
int32_t FriendScrollDown(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(FRIEND_PANEL_ID)) panel->ScrollDown();
  return 1;
}
// The argument is the button's visible position, 0 to 8, as Layout handed it out, not an index
// into the list.
int32_t FriendRemoveRow(intptr_t row, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(FRIEND_PANEL_ID)) panel->ConfirmFriendRow(int(row));
  return 1;
}

}  // namespace

// Two passes over the same rows keep the received order inside each group: with zones 5, offline,
// 12, offline the result takes entries 0, 2, 1, 3. All five arrays must be copied together, or a
// name would get another friend's level or zone.
BSChinguList OrderFriendsOnlineFirst(const BSChinguList& list) {
  BSChinguList out{};
  // The count comes from the received record and is capped here, as the loops below index the
  // fixed arrays with it.
  const int count = list.byCount < CHINGU_MAX ? list.byCount : CHINGU_MAX;
  int next = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < count; ++i) {
      const bool online = list.awValue4[i] != FRIEND_ZONE_OFFLINE;
      if (online != (pass == 0)) continue;
      std::memcpy(out.aszNames[next], list.aszNames[i], CHINGU_NAME_SIZE);
      out.abyValue1[next] = list.abyValue1[i];
      out.awValue2[next] = list.awValue2[i];
      out.abyValue3[next] = list.abyValue3[i];
      out.awValue4[next] = list.awValue4[i];
      ++next;
    }
  }
  out.byCount = uint8_t(count);
  return out;
}

const char* FriendRankText(int rank) { return rank >= 0 && rank < FRIEND_RANK_COUNT ? TextOf(317 + rank) : nullptr; }

const char* FriendClassText(int charClass) {
  return charClass >= 0 && charClass < FRIEND_CLASS_COUNT ? TextOf(17 + charClass) : nullptr;
}

const char* FriendZoneName(int zone) {
  if (zone < 0 || zone >= WARP_DEST_COUNT) return nullptr;
  return g_warpDestTable[zone].pszName;
}

int RequestFriendList() {
  if (!g_bcMyUnit.GetUnit()) return 0;
  // The old answer goes before the request: a near server's answer may
  // come back before the window below has opened.
  g_chinguList.Clear();
  SendRequestBody(MSG_REQ_FRIEND_LIST, nullptr, 0);
  g_bcUI.HideNpcDialog();
  g_bcUI.OpenShowChinguInfoPanel();
  return 1;
}

// Closing sends nothing, while opening by this way asks the server again, so the window does not
// reopen on an old list.
int ToggleChinguInfoPanel() {
  BCPanel* trade = g_bcUI.GetPanel(kP2PTradePanel);
  if (trade && trade->m_bVisible) return 0;
  BCPanel* panel = g_bcUI.GetPanel(FRIEND_PANEL_ID);
  if (panel && panel->m_bVisible) {
    panel->Close();
    return 1;
  }
  return RequestFriendList();
}

int32_t OnFriendRemoveYes(intptr_t, intptr_t, BCButton*) {
  // The box and the window close before the unit is looked up, so they go even when no request can
  // be sent.
  OnMsgBoxClose(0, 0, nullptr);
  g_bcUI.CloseShowChinguInfoPanel();
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  // The body is 8 bytes left at zero, then the player's own name and the friend's name in 17 bytes
  // each: 8 + 17 + 17 = 42.
  uint8_t body[FRIEND_REMOVE_BODY_SIZE] = {};
  PutNameField(body + 8, me->GetNickName());
  PutNameField(body + 8 + CHINGU_NAME_SIZE, g_szFriendToRemove);
  SendRequestBody(MSG_REQ_FRIEND_REMOVE, body, sizeof body);
  return 1;
}

void BuildGoToFriendCmd(uint32_t actorId, uint32_t serverTick, int zone, const char* name, uint8_t* body) {
  BSUnitCmd cmd;
  cmd.m_iServerTick = serverTick;
  cmd.m_iCmdCode = UNIT_CMD_GO_TO_FRIEND;
  cmd.m_iActorId = actorId;
  cmd.m_iParam1 = uint32_t(zone);
  // The command must be copied first: the name then overwrites the bytes from m_iParam2 on, and
  // the reverse order would wipe it out.
  std::memcpy(body, &cmd, UNIT_CMD_SIZE);
  // The name follows the first parameter: 16 bytes at most and a zero.
  PutNameField(body + offsetof(BSUnitCmd, m_iParam2), name);
}

BCShowChinguInfoPanel::~BCShowChinguInfoPanel() {
  delete m_pThumb;
  m_pThumb = nullptr;
  for (BCImage*& picture : m_apRankPictures) {
    delete picture;
    picture = nullptr;
  }
}

BCImage* BCShowChinguInfoPanel::RankPicture(int rank) const {
  return rank >= 0 && rank < FRIEND_RANK_COUNT ? m_apRankPictures[rank] : nullptr;
}

// Layout, ThumbAt and the thumb's drawing share this shift, so the picture and its hit area stay
// together. RowAt does without it, because the name column stands at the same place in every
// edition.
int BCShowChinguInfoPanel::EditionShift() {
  if (g_iNationCode == kQuarvEdition) return 30;
  if (g_iNationCode == kGlobalEdition) return 46;
  return 0;
}

int BCShowChinguInfoPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  Layout(0);
  // Pictures from an earlier Init are freed before new ones are loaded, so a repeated call does
  // not leak them.
  delete m_pThumb;
  m_pThumb = LoadThumbPicture(kThumbPicture);
  for (int rank = 0; rank < FRIEND_RANK_COUNT; ++rank) {
    delete m_apRankPictures[rank];
    m_apRankPictures[rank] = nullptr;
    if (g_iNationCode != kGlobalEdition) continue;
    char path[64];
    std::snprintf(path, sizeof path, kRankPicture, rank);
    auto* picture = new BCImage;
    if (picture->LoadFile(path, 0, 0)) {
      m_apRankPictures[rank] = picture;
    } else {
      // A failed picture leaves its slot null, and Draw then leaves that rank blank.
      WriteErrorLog("[%s] Load Error", path);
      delete picture;
    }
  }
  m_list = BSChinguList{};
  m_iCount = 0;
  m_iFirst = 0;
  // First 0 with last -1 is the empty range: last - first + 1 gives 0 rows.
  m_iLast = -1;
  m_bThumbDragging = 0;
  return 1;
}

void BCShowChinguInfoPanel::Layout(int moveOnly) {
  const int x = OriginX() + EditionShift(), y = OriginY();
  PlacePanelButton(this, 0, x + 666, y + 32, kCloseButton, CloseFriendWindow, 0, moveOnly);
  PlacePanelButton(this, 1, x + 661, y + 66, kUpArrow, FriendScrollUp, 0, moveOnly);
  PlacePanelButton(this, 2, x + 661, y + 268, kDownArrow, FriendScrollDown, 0, moveOnly);
  // The row step of 24 pixels also stands in RowAt and Draw and must change in all three. Button k
  // carries k as its argument; the one for k = 2 sits at y + 116.
  for (int k = 0; k < FRIEND_VISIBLE_ROWS; ++k)
    PlacePanelButton(this, FRIEND_ROW_CONTROLS + k, x + 597, y + 68 + 24 * k, kRemoveButton, FriendRemoveRow, k,
                     moveOnly);
}

void BCShowChinguInfoPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

int BCShowChinguInfoPanel::Toggle() {
  OpenOrClose();
  return m_bVisible;
}

void BCShowChinguInfoPanel::Open() {
  if (m_bVisible || !g_bcMyUnit.GetUnit()) return;
  StoreVisible(1);
  // The old list goes until the server's answer arrives (the request
  // cleared the stored one before it was sent).
  m_list = BSChinguList{};
  m_iFirst = 0;
  m_iLast = -1;
  m_iCount = 0;
}

void BCShowChinguInfoPanel::Close() {
  if (!m_bVisible) return;
  StoreVisible(0);
  // Ends a thumb drag cut short by closing, so it does not carry on at the next opening. The
  // option menu goes too, since it belongs to a row of this window.
  m_bThumbDragging = 0;
  g_bcUI.CloseChinguOptionMenuPanel();
}

void BCShowChinguInfoPanel::Poll() {
  BSChinguList copy{};
  // Without a new record the rows and the scroll position stay as they are; a new one returns the
  // view to the top.
  if (!g_chinguList.TakeChanged(&copy)) return;
  m_list = OrderFriendsOnlineFirst(copy);
  m_iCount = m_list.byCount;
  m_iFirst = 0;
  // The last row is inclusive: 12 friends give 8, 5 give 4, and none gives -1.
  m_iLast = m_iCount > FRIEND_VISIBLE_ROWS ? FRIEND_VISIBLE_ROWS - 1 : m_iCount - 1;
}

void BCShowChinguInfoPanel::ScrollUp() { ScrollRowsUp(m_iCount, FRIEND_VISIBLE_ROWS, &m_iFirst, &m_iLast); }

void BCShowChinguInfoPanel::ScrollDown() { ScrollRowsDown(m_iCount, FRIEND_VISIBLE_ROWS, &m_iFirst, &m_iLast); }

void BCShowChinguInfoPanel::ScrollTo(int n) { ScrollRowsTo(n, m_iCount, FRIEND_VISIBLE_ROWS, &m_iFirst, &m_iLast); }

int BCShowChinguInfoPanel::ThumbOffset() const {
  return RowsThumbOffset(m_iLast, m_iCount, FRIEND_VISIBLE_ROWS, FRIEND_THUMB_TRAVEL);
}

int BCShowChinguInfoPanel::RowAt(int x, int y) const {
  const int ox = OriginX(), oy = OriginY();
  for (int j = 0; j < FRIEND_VISIBLE_ROWS; ++j) {
    const int row = m_iFirst + j;
    // Rows are filled from the top, so the first empty position ends the search.
    if (row < 0 || row > m_iLast || row >= m_iCount) break;
    // Only the name column reacts. Position 0 covers 57 to 79 below the origin and position 1
    // covers 81 to 103, so a point at 80 hits neither.
    if (IsPointInRect(ox + 5, oy + 57 + 24 * j, ox + 223, oy + 79 + 24 * j, x, y)) return j;
  }
  return -1;
}

int BCShowChinguInfoPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  ToEveryButton(handler, x, y);
  return 1;
}

int BCShowChinguInfoPanel::ThumbAt(int x, int y) const {
  const int offset = ThumbOffset();
  // A negative offset means that all rows fit and no thumb is drawn, so there is nothing to grab.
  if (offset < 0) return 0;
  const int tx = OriginX() + EditionShift() + 662, ty = OriginY() + kThumbTrackTop + offset;
  return tx - 2 <= x && x <= tx + 15 && ty - 2 <= y && y <= ty + 16;
}

int BCShowChinguInfoPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  ToButtons(&BCButton::OnRButtonUp, x, y);
  // The window may have closed while its buttons handled the release; no menu opens then.
  if (!m_bVisible) return 1;
  const int j = RowAt(x, y);
  if (j < 0) return 1;
  const int row = m_iFirst + j;
  // The friend is copied rather than referred to by row, because Poll may replace and reorder
  // m_list while the menu is open.
  CopyName(g_selectedFriend.szName, m_list.aszNames[row]);
  g_selectedFriend.iRow = row;
  g_iSelectedFriendZone = m_list.awValue4[row];
  g_bcUI.OpenChinguOptionMenu(x, y);
  return 1;
}

void BCShowChinguInfoPanel::DragThumbTo(int y) {
  if (m_iCount <= FRIEND_VISIBLE_ROWS) return;
  const int top = OriginY() + kThumbTrackTop, bottom = OriginY() + kThumbTrackBottom;
  ScrollTo(RowsDraggedFirst(y, top, bottom, 166, m_iCount, FRIEND_VISIBLE_ROWS));
}

void BCShowChinguInfoPanel::ConfirmFriendRow(int k) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  const int row = m_iFirst + k;
  // Checks the position and the resulting row, since the list may have shrunk since the button was
  // drawn. With m_iFirst at 4, k = 2 means row 6.
  if (k < 0 || k >= FRIEND_VISIBLE_ROWS || row < 0 || row > m_iLast || row >= m_iCount) return;
  CopyName(g_szFriendToRemove, m_list.aszNames[row]);
  char line[kBoxLine];
  // The global edition's question is split at its break and the name goes between the two parts;
  // the others have FormatQuotedNameText put the name in.
  if (g_iNationCode == kGlobalEdition) {
    char parts[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
    SplitBrText(TextOf(kTextRemoveAsk), parts);
    std::snprintf(line, sizeof line, "%s%s%s", parts[0], g_szFriendToRemove, parts[1]);
  } else {
    FormatQuotedNameText(line, sizeof line, g_szFriendToRemove, kTextRemoveAsk);
  }
  g_bcUI.ShowMsgBox(line, MESSAGE_TYPE_YES_NO, OnFriendRemoveYes, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
}

void BCShowChinguInfoPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  DrawBaseBlended();
  // Remove buttons beyond the filled rows are hidden before the buttons are drawn: rows 0 to 4
  // give 5, so buttons 0 to 4 show.
  const int shown = m_iLast - m_iFirst + 1;
  for (int k = 0; k < FRIEND_VISIBLE_ROWS; ++k)
    if (BCButton* remove = m_apButtons[FRIEND_ROW_CONTROLS + k]) remove->m_bShown = k < shown ? 1 : 0;
  for (BCButton* button : m_apButtons)
    if (button && button->m_bShown) button->Draw();

  const int x = OriginX(), y = OriginY();
  const int global = g_iNationCode == kGlobalEdition;
  // Column shifts by edition: c moves the class, d the level, rank and zone, e the zone alone. In
  // edition 1 the rank column is 77 wide instead of 47, and e moves the zone by the same 30, so it
  // starts at 388, 418 or 434.
  const int c = global ? 24 : 0, d = global ? 46 : 0, e = g_iNationCode == kQuarvEdition ? 30 : 0;
  const int rankWidth = g_iNationCode == kQuarvEdition ? 77 : 47;
  char text[32];
  for (int row = m_iFirst, j = 0; row <= m_iLast && row < m_iCount && j < FRIEND_VISIBLE_ROWS; ++row, ++j) {
    if (row < 0) continue;
    const int ty = y + 67 + 24 * j;
    char name[CHINGU_NAME_SIZE];
    CopyName(name, m_list.aszNames[row]);
    DrawCentred(x + 17, 210, ty, name);
    DrawCentred(x + c + 232, 45, ty, FriendClassText(m_list.abyValue1[row]));
    std::snprintf(text, sizeof text, "%d", int(m_list.awValue2[row]));
    DrawCentred(x + d + 283, 47, ty, text);
    // The global edition shows the rank as its picture, the others as text;
    // a rank outside the eight shows neither.
    if (!global) {
      DrawCentred(x + d + 335, rankWidth, ty, FriendRankText(m_list.abyValue3[row]));
    } else if (BCImage* rank = RankPicture(m_list.abyValue3[row])) {
      rank->Draw(float(x + d + 345), float(y + 54 + 24 * j), 0, 1.0f, 1.0f);
    }
    // A friend out of the game gets an empty zone column, and so does a zone outside the warp
    // table, whose name is null.
    if (m_list.awValue4[row] != FRIEND_ZONE_OFFLINE)
      DrawLeft(x + e + d + 388, ty, FriendZoneName(m_list.awValue4[row]));
  }
  const int offset = ThumbOffset();
  if (m_pThumb && offset >= 0)
    m_pThumb->Draw(float(x + EditionShift() + 662), float(y + kThumbTrackTop + offset), 0, 1.0f, 1.0f);
}

/*
 * Runs the guild information window: the sorted member list, the message board, expelling members,
 * raising the member limit, and the two embedded message pop-ups. Poll takes the server's answers
 * from the shared records into the window's own copies, and drawing and hit tests read only those
 * copies. Both lists keep an inclusive range of visible rows, where a first row above the last
 * means nothing to show. While a pop-up is open it receives the mouse instead of the window, and
 * the writer gets the keys. Expelling and upgrading first ask in a message box, whose callback
 * sends the request.
 */
#include "windows/social/guild_info_panel.h"

#include <strings.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "platform/system/little_endian.h"
#include "rules/player_unit_action.h"
#include "rules/tables/warp_dest_table.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/message_menu.h"
#include "ui/place_panel_button.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/requests/request_answers.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/social/friend_panel.h"
#include "windows/social/guild_msg_popup_pair.h"
#include "windows/social/scroll_thumb_picture.h"

// The member the open question is about: ConfirmGuildMemberRow writes it and
// OnExpelMemberConfirmed sends it. It lives outside the window, so closing the window does not
// lose it.
char g_szGuildExpelName[GUILD_NAME_SIZE] = {};

namespace {
constexpr int kFont = 5;  // the UI's standard 10-point font
constexpr uint32_t kWhite = 0xFFFFFFFFu, kGreen = 0xFF00FF00u;
constexpr int kGlobalEdition = 4;
constexpr int kBoxLine = 1024;
constexpr int kTextRefused = 54, kTextExpelAsk = 198;
constexpr int kTextUpgradeJob = 1713, kTextUpgradeAsk = 1712, kTextUpgradeMoney = 12, kTextUpgradeWait = 1711;
constexpr int kClassCount = 4;
constexpr int kZoneCount = WARP_DEST_COUNT;
constexpr int kJobCount = 7;
// Sort keys indexed by job, smaller first: the order is job 1, 3, 4, 5, 6, 2 and then 0.
constexpr int kJobKeys[kJobCount] = {255, 0, 5, 1, 2, 3, 4};
// Text numbers indexed by job; entry 0 is a filler, as GuildJobText starts at job 1.
constexpr int kJobTexts[kJobCount] = {0, 196, 649, 378, 647, 648, 197};
const char* const kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";
const char* const kUpArrow = ".\\img\\inter\\common\\sc_up";
const char* const kDownArrow = ".\\img\\inter\\common\\sc_down";

// Kept outside the window, so closing and reopening it does not shorten the wait between two
// upgrade requests.
RequestThrottle g_upgradeThrottle(GUILD_UPGRADE_RESEND_MS);

int IsOfficer(int job) { return job == 1 || job == 3; }

BCShowGuildInfoPanel* InfoWindow() { return dynamic_cast<BCShowGuildInfoPanel*>(g_bcUI.GetPanel(GUILD_INFO_PANEL_ID)); }

// Gives 0 without the font. BoardRowAt builds its clickable area from this width and from
// TextHeight.
int TextWidth(const char* text) {
  BCDxFont* font = g_pDxFonts[kFont];
  PlatTextSize size;
  if (!font || !text || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}
int TextHeight(const char* text) {
  BCDxFont* font = g_pDxFonts[kFont];
  PlatTextSize size;
  if (!font || !text || !font->GetTextExtent(text, &size)) return 0;
  return size.cy;
}

void DrawAt(int x, int y, const char* text, uint32_t color = kWhite) {
  BCDxFont* font = g_pDxFonts[kFont];
  if (font && text && *text) font->DrawText(x, y, color, text, DX_FONT_STYLE_PLAIN);
}
// A text wider than the column starts left of x, since the difference is then negative. A 14-pixel
// text in 31 pixels starts 8 pixels in.
void DrawCentred(int x, int width, int y, const char* text) {
  if (text && *text) DrawAt(x + (width - TextWidth(text)) / 2, y, text);
}

// A name from a record, read within its field and cut to fit out.
template <int N, int M>
void CopyField(char (&out)[N], const char (&field)[M]) {
  // The field may fill all its M bytes without a zero; the extra zeroed byte ends the string
  // before it is read as text.
  char bounded[M + 1] = {};
  std::memcpy(bounded, field, size_t(M));
  SafeCopyDbcs(out, bounded, N - 1);
}

int32_t CloseInfoWindow(intptr_t, intptr_t, BCButton*) { return g_bcUI.CloseShowGuildInfoPanel(); }
// The list buttons look the window up at each press and do nothing when it is not there.
int32_t MemberUp(intptr_t, intptr_t, BCButton*) {
  if (BCShowGuildInfoPanel* info = InfoWindow()) info->ScrollUp();
  return 1;
}
int32_t MemberDown(intptr_t, intptr_t, BCButton*) {
  if (BCShowGuildInfoPanel* info = InfoWindow()) info->ScrollDown();
  return 1;
}
int32_t BoardUp(intptr_t, intptr_t, BCButton*) {
  if (BCShowGuildInfoPanel* info = InfoWindow()) info->ScrollUp2();
  return 1;
}
int32_t BoardDown(intptr_t, intptr_t, BCButton*) {
  if (BCShowGuildInfoPanel* info = InfoWindow()) info->ScrollDown2();
  return 1;
}
// The first argument is the visible row that Layout gave the button, not an index into the member
// list.
int32_t ExpelRow(intptr_t row, intptr_t, BCButton*) { return g_bcUI.ShowGuildInfoConfirmGuildMemberRow(int(row)); }
int32_t WriteButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.OpenGuildMsgWriter();
  return 1;
}

// A slot without a button is skipped.
void Show(BCPanel* panel, int slot, int shown) {
  if (BCButton* button = panel->m_apButtons[slot]) button->m_bShown = uint8_t(shown ? 1 : 0);
}

// A list of rows with `visible` rows shown: first 0, last the end of the
// first page; before an answer first 1, last 0.
void ResetList(int count, int visible, int32_t* first, int32_t* last, int32_t* held) {
  *held = count;
  *first = 0;
  *last = std::min(count, visible) - 1;
}
// A list that fits is shown whole, which also repairs a range left over from a longer list;
// otherwise both ends move one row until the first is 0.
void ScrollListUp(int visible, int32_t* first, int32_t* last, int count) {
  if (count <= visible) {
    *first = 0;
    *last = count - 1;
  } else if (*first > 0) {
    --*first;
    --*last;
  }
}
// Stops when the last row of the list is the last one shown.
void ScrollListDown(int visible, int32_t* first, int32_t* last, int count) {
  if (count <= visible) {
    *first = 0;
    *last = count - 1;
  } else if (*last < count - 1) {
    ++*first;
    ++*last;
  }
}
// Turns the pointer's place on the track into the first visible row. With 20 rows, 5 of them
// shown, and a pointer 38 pixels down a span of 76, 15 * 38 / 76 + 0.49 is 7.99, so rows 7 to 11
// are shown.
void DragList(int y, int top, int span, int visible, int count, int32_t* first, int32_t* last) {
  if (count <= visible) return;
  const int cy = std::clamp(y, top, top + span);
  int row = int(double(count - visible) * (cy - top) / span + 0.49);
  // Keeps a full page below the first row even at the bottom of the track.
  row = std::clamp(row, 0, count - visible);
  *first = row;
  *last = row + visible - 1;
}
}  // namespace

// An unknown job sorts after all known ones, even after job 0 with its 255.
int GuildJobOrderKey(int job) { return job >= 0 && job < kJobCount ? kJobKeys[job] : 256; }

// Null for job 0 and unknown jobs, which DrawAt takes as nothing to draw.
const char* GuildJobText(int job) { return job >= 1 && job < kJobCount ? TextOf(kJobTexts[job]) : nullptr; }

// Classes 0 to 3 use texts 17 to 20; any other class gives null and its cell stays blank.
const char* GuildClassText(int charClass) {
  return charClass >= 0 && charClass < kClassCount ? TextOf(17 + charClass) : nullptr;
}

// Null leaves the zone column empty for a member who is offline.
const char* GuildMemberZoneName(int zone) {
  if (zone == GUILD_MEMBER_OFFLINE) return nullptr;
  return FriendZoneName(zone < 0 ? 0 : zone);
}

// Orders by connected first, then job, higher iValue, class, and last the name without regard to
// case. Each step decides only when the ones before are equal, and two equal members compare false
// both ways, as the sort requires.
bool CompareGuildMembers(const BSGuildMember& a, const BSGuildMember& b) {
  // A zone past the zone table counts as not connected (a negative one is
  // shown as zone 0).
  auto connected = [](const BSGuildMember& m) { return m.iValue3 != GUILD_MEMBER_OFFLINE && m.iValue3 < kZoneCount; };
  const bool ca = connected(a), cb = connected(b);
  if (ca != cb) return ca;
  const int ja = GuildJobOrderKey(a.iValue2), jb = GuildJobOrderKey(b.iValue2);
  if (ja != jb) return ja < jb;
  if (a.iValue != b.iValue) return a.iValue > b.iValue;
  // Unknown classes share the key 4 and come after the four known ones.
  auto classKey = [](int c) { return c >= 0 && c < kClassCount ? c : kClassCount; };
  const int ka = classKey(a.iRank), kb = classKey(b.iRank);
  if (ka != kb) return ka < kb;
  // The names are bounded before strcasecmp reads them, as a field may lack its zero.
  char na[GUILD_MEMBER_NAME_SIZE], nb[GUILD_MEMBER_NAME_SIZE];
  CopyField(na, a.szName);
  CopyField(nb, b.szName);
  return strcasecmp(na, nb) < 0;
}

// Up to level 10 the limit is 8 per level and upgrades do not count: level 10 gives 80. Above that
// each upgrade adds 5, so 8 upgrades give 120, while a ninth jumps to the fixed 130.
int GuildMemberLimit(int level, int upgrades) {
  if (level <= 10) return 8 * level;
  if (upgrades <= 8) return 80 + 5 * upgrades;
  return 80 + 50;
}

// One upgrade per ten levels, beginning at 20: level 19 gives 0, 20 gives 1, 35 gives 2 and 100
// gives 9. The clamp also turns the -1 of levels below 10 into 0.
int GuildUpgradesAllowed(int level) { return std::clamp(level / 10 - 1, 0, 9); }

// The Yes of the expel question. It closes the box and this window, opens the break-guild window
// and then sends the request with the name stored when the question was asked.
int32_t OnExpelMemberConfirmed(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  OnMsgBoxClose(0, 0, nullptr);
  g_bcUI.CloseShowGuildInfoPanel();
  g_bcUI.OpenBreakGuildFromInfo();
  // The first four bytes stay zero; the player's name starts at 4 and the expelled member's name
  // one name field later.
  uint8_t body[GUILD_EXPEL_BODY_SIZE] = {};
  PutNameField(body + 4, me->GetNickName());
  PutNameField(body + 4 + GUILD_NAME_SIZE, g_szGuildExpelName);
  SendRequestBody(MSG_REQ_EXPEL_GUILD_MEMBER, body, sizeof body);
  return 1;
}

// Checks the job, then the money, and merely asks; nothing is sent until Yes is pressed. The
// answer is 1 only when the question was shown.
int32_t OnMemberCountUpgradeButton(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  if (!IsOfficer(me->m_byGuildRank)) {
    g_bcUI.ShowMsgBox(TextOf(kTextUpgradeJob), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
    return 0;
  }
  // The 64-bit money against the 64-bit price.
  if (int64_t(me->m_i64Money) >= GUILD_UPGRADE_PRICE) {
    g_bcUI.ShowMsgBox(TextOf(kTextUpgradeAsk), MESSAGE_TYPE_YES_NO, OnMemberCountUpgradeConfirmed, OnMsgBoxClose, 0, 0,
                      0, 0, 0, 0);
    return 1;
  }
  g_bcUI.ShowMsgBox(TextOf(kTextUpgradeMoney), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
  return 0;
}

// The Yes of the upgrade question. A repeat within the throttle's time sends nothing and answers
// 0.
int32_t OnMemberCountUpgradeConfirmed(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  const uint32_t now = timeGetTime();
  if (g_upgradeThrottle.IsBlocked(now)) return 0;
  // Marked with the same clock value that was tested, before the command goes out.
  g_upgradeThrottle.MarkSent(now);
  SendPlayerUnitAction(UNIT_CMD_GUILD_MEMBER_UPGRADE);
  // This notice has no callbacks; OnMemberCountResult takes it down when the result arrives.
  g_bcUI.ShowMsgBox(TextOf(kTextUpgradeWait), MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  return 1;
}

// Any other kind of panel, or null, is ignored by the cast.
void ShowGuildInfoResult(BCPanel* panel, int result, int value) {
  if (auto* info = dynamic_cast<BCShowGuildInfoPanel*>(panel)) info->OnMemberCountResult(result, value);
}

// With the reader open the writer's Paste does nothing, but the answer is still 1, so the key
// counts as used while either pop-up is up.
int PasteToGuildMsg() {
  BCShowGuildInfoPanel* info = InfoWindow();
  if (!info || !info->m_bVisible) return 0;
  if (!info->m_writer.m_bVisible && !info->m_reader.m_bVisible) return 0;
  info->m_writer.Paste();
  return 1;
}

// ---- the window

BCShowGuildInfoPanel::BCShowGuildInfoPanel()
    : BCPanel(GUILD_INFO_PANEL_ID),
      m_info(std::make_unique<BSGuildInfo>()),
      m_answer(std::make_unique<BSGuildInfo>()),
      m_board(std::make_unique<BSGuildBoard>()) {}

// The thumb is a raw pointer owned here; the records and the pop-ups release themselves as
// members.
BCShowGuildInfoPanel::~BCShowGuildInfoPanel() {
  delete m_pThumb;
  m_pThumb = nullptr;
}

// Extra pixels for edition 4, whose columns lie further right; other editions get 0. Drawing,
// buttons and hit tests must use the same shift or they drift apart.
int BCShowGuildInfoPanel::EditionShift(int global) { return g_iNationCode == kGlobalEdition ? global : 0; }

// The base Init comes first, since Layout places the buttons from the window's position.
int BCShowGuildInfoPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  Layout(0);
  delete m_pThumb;
  m_pThumb = LoadThumbPicture(kThumbPicture);
  Show(this, 12, 0);
  // First 1 and last 0 mean that no answer has come yet: every row loop tests first + k against
  // last and so draws nothing.
  m_iFirst = m_iBoardFirst = 1;
  m_iLast = m_iBoardLast = 0;
  m_iCount = m_iBoardCount = 0;
  m_writer.Init();
  m_reader.Init();
  // The window starts closed, and its pictures are loaded by Open.
  ReleaseImages();
  return 1;
}

// The slot numbers are fixed names for the rest of the window: 12 is Write, 15 the member upgrade,
// and the expel buttons begin at GUILD_EXPEL_BUTTON0.
void BCShowGuildInfoPanel::Layout(int moveOnly) {
  const int x = m_iLeft, y = m_iTop;
  const int s170 = EditionShift(170);
  PlacePanelButton(this, 0, x + 589 + EditionShift(171), y + 27, ".\\img\\inter\\common\\menu_x", CloseInfoWindow, 0,
                   moveOnly);
  PlacePanelButton(this, 1, x + 584 + s170, y + 210, kUpArrow, MemberUp, 0, moveOnly);
  PlacePanelButton(this, 2, x + 584 + s170, y + 408, kDownArrow, MemberDown, 0, moveOnly);
  // One expel button for each visible row, 24 pixels apart like the rows in DrawMembers. Each
  // passes its own k to ExpelRow, so scrolling needs no change to the buttons.
  for (int k = 0; k < GUILD_MEMBER_ROWS; ++k)
    PlacePanelButton(this, GUILD_EXPEL_BUTTON0 + k, x + 366 + EditionShift(124), y + 211 + 24 * k,
                     ".\\img\\inter\\common\\chubang", ExpelRow, k, moveOnly);
  PlacePanelButton(this, 12, x + 509 + s170, y + 150, ".\\img\\inter\\common\\write", WriteButton, 0, moveOnly);
  PlacePanelButton(this, 13, x + 584 + s170, y + 430, kUpArrow, BoardUp, 0, moveOnly);
  PlacePanelButton(this, 14, x + 584 + s170, y + 542, kDownArrow, BoardDown, 0, moveOnly);
  PlacePanelButton(this, 15, x + 392 + s170, y + 118, ".\\img\\inter\\common\\upg_guild_mem_count",
                   OnMemberCountUpgradeButton, 0, moveOnly);
}

void BCShowGuildInfoPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

// Does nothing when the window is already open, so a second call cannot wipe the answer on screen,
// nor without the player's unit.
void BCShowGuildInfoPanel::Open() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (m_bVisible || !me) return;
  LoadImages();
  StoreVisible(1);
  // Every opening shows the answer that follows it: the request cleared
  // the worker's record before it went out (BCUI::RequestGuildInfo), so an
  // answer already in while the pictures loaded is that answer.
  *m_info = BSGuildInfo{};
  m_szMaster[0] = 0;
  // The sorted pointers refer to the record just cleared, so their count goes to zero along with
  // it.
  m_iKept = 0;
  m_iFirst = m_iBoardFirst = 1;
  m_iLast = m_iBoardLast = 0;
  m_iCount = m_iBoardCount = 0;
  m_bDragging = m_bBoardDragging = 0;
  Show(this, 12, IsOfficer(me->m_byGuildRank));
  // Hidden until UpdateButtons compares the guild's level with the upgrades already made.
  Show(this, 15, 0);
  m_dwCaretTime = timeGetTime();
}

// The pop-ups close with their host, and so does an open message box, which would otherwise ask
// about a window that is gone.
void BCShowGuildInfoPanel::Close() {
  if (!m_bVisible) return;
  m_writer.Close();
  m_reader.Close();
  g_bcUI.CloseMsgBox();
  StoreVisible(0);
  m_bDragging = m_bBoardDragging = 0;
  ReleaseImages();
}

// With the writer or the reader open this does nothing: the window stays, and so does the pop-up.
void BCShowGuildInfoPanel::CloseTopmost() {
  if (!m_writer.m_bVisible && !m_reader.m_bVisible) Close();
}

// The count comes from the server, so it is clamped to the array before rows are indexed by it.
// The view returns to the first page.
void BCShowGuildInfoPanel::ResetBoardList() {
  const int count = std::clamp(m_board->iCount, 0, GUILD_BOARD_MAX);
  ResetList(count, GUILD_BOARD_ROWS, &m_iBoardFirst, &m_iBoardLast, &m_iBoardCount);
}

// Moves newly arrived records into the window: first an opened message, then the guild's data
// together with the board, or else a board that came alone.
void BCShowGuildInfoPanel::Poll() {
  BSGuildBoardMessage message;
  if (g_guildBoardMessage.TakeChanged(&message)) m_reader.TakeMessage(message);
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  BSGuildInfo* answer = m_answer.get();
  // The unit is tested first, so without it the answer is not taken and stays marked as new for a
  // later call.
  if (me && g_guildInfo.TakeChanged(answer)) {
    // A result other than 0 and 1 is ignored: the window keeps what it has.
    if (answer->iResult != 0 && answer->iResult != 1) return;
    *m_info = *answer;
    // The board is shown along with the guild's data even when it arrived earlier and is no longer
    // marked as changed.
    if (!g_guildBoard.TakeChanged(m_board.get())) g_guildBoard.Read(m_board.get());
    if (m_info->iResult == 0) {
      // Bounds the server's count to the members kept, so the loops below stay inside the arrays.
      m_iKept = std::clamp(m_info->iMemberCount, 0, GUILD_INFO_KEPT_MEMBERS);
      m_szMaster[0] = 0;
      for (int i = 0; i < m_iKept; ++i) {
        // Job 1 is the guild's master; the first such member gives the name for the header, and
        // without one it stays empty.
        if (m_info->aMembers[i].iValue2 == 1) {
          CopyField(m_szMaster, m_info->aMembers[i].szName);
          break;
        }
      }
      // Only pointers are sorted and the records stay in place. The pointers are valid as long as
      // m_info is not filled again without rebuilding them.
      for (int i = 0; i < m_iKept; ++i) m_apSorted[i] = &m_info->aMembers[i];
      // The sort is stable, so members equal in everything compared keep the server's order.
      std::stable_sort(m_apSorted, m_apSorted + m_iKept,
                       [](const BSGuildMember* a, const BSGuildMember* b) { return CompareGuildMembers(*a, *b); });
      ResetList(m_iKept, GUILD_MEMBER_ROWS, &m_iFirst, &m_iLast, &m_iCount);
      ResetBoardList();
    } else if (m_info->iResult == 1) {
      // A refusal empties the list through m_iKept, which MemberAt tests, and tells the player in
      // both the chat and a box.
      m_iKept = 0;
      AddSystemChatMsg(TextOf(kTextRefused));
      g_bcUI.ShowMsgBox(TextOf(kTextRefused), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
    }
    // The board was already handled above with this answer.
    return;
  }
  if (g_guildBoard.TakeChanged(m_board.get())) ResetBoardList();
}

// Takes an index into the sorted list, not a visible row. Both counts are tested, since a refused
// answer sets m_iKept to 0 while m_iCount still has its old value.
const BSGuildMember* BCShowGuildInfoPanel::MemberAt(int row) const {
  if (row < 0 || row >= m_iCount || row >= m_iKept) return nullptr;
  return m_apSorted[row];
}

void BCShowGuildInfoPanel::ScrollUp() { ScrollListUp(GUILD_MEMBER_ROWS, &m_iFirst, &m_iLast, m_iCount); }
void BCShowGuildInfoPanel::ScrollDown() { ScrollListDown(GUILD_MEMBER_ROWS, &m_iFirst, &m_iLast, m_iCount); }
void BCShowGuildInfoPanel::ScrollUp2() { ScrollListUp(GUILD_BOARD_ROWS, &m_iBoardFirst, &m_iBoardLast, m_iBoardCount); }
void BCShowGuildInfoPanel::ScrollDown2() {
  ScrollListDown(GUILD_BOARD_ROWS, &m_iBoardFirst, &m_iBoardLast, m_iBoardCount);
}

// The pixels the thumb has moved down, from 0 on the first page to 163 on the last; -1 when all
// rows fit and no thumb is shown.
int BCShowGuildInfoPanel::MemberThumbOffset() const {
  if (m_iCount <= GUILD_MEMBER_ROWS) return -1;
  return (m_iLast - (GUILD_MEMBER_ROWS - 1)) * 163 / (m_iCount - GUILD_MEMBER_ROWS);
}

// The same for the board, with 77 pixels of travel.
int BCShowGuildInfoPanel::BoardThumbOffset() const {
  if (m_iBoardCount <= GUILD_BOARD_ROWS) return -1;
  return (m_iBoardLast - (GUILD_BOARD_ROWS - 1)) * 77 / (m_iBoardCount - GUILD_BOARD_ROWS);
}

// Asks before expelling the member in visible row k. An empty row or the master is ignored.
void BCShowGuildInfoPanel::ConfirmGuildMemberRow(int k) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  if (k < 0 || k >= GUILD_MEMBER_ROWS || m_iFirst + k > m_iLast) return;
  const BSGuildMember* member = MemberAt(m_iFirst + k);
  if (!member || member->iValue2 == 1) return;
  // The name is copied now, because a new answer may re-sort the list while the question is open.
  CopyField(g_szGuildExpelName, member->szName);
  char line[kBoxLine];
  if (g_iNationCode == kGlobalEdition) {
    // This edition's text comes in two parts with the quoted name between them. The array is
    // zeroed, so a missing second part adds nothing.
    char parts[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
    SplitBrText(TextOf(kTextExpelAsk), parts);
    std::snprintf(line, sizeof line, "%s'%s'%s", parts[0], g_szGuildExpelName, parts[1]);
  } else {
    FormatQuotedNameText(line, sizeof line, g_szGuildExpelName, kTextExpelAsk);
  }
  g_bcUI.ShowMsgBox(line, MESSAGE_TYPE_YES_NO, OnExpelMemberConfirmed, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
}

// Ends the wait notice and reports the result. Nothing happens when the window is closed
// meanwhile.
void BCShowGuildInfoPanel::OnMemberCountResult(int result, int count) {
  if (!m_bVisible) return;
  g_bcUI.CloseMsgBox();
  int text = 0;
  if (result == 0) {
    // Storing the new upgrade count is enough: the next draw takes the member limit and the
    // upgrade button from it.
    m_info->byI = uint8_t(count);
    text = 1710;
  } else if (result == 1) {
    text = 1708;
  } else if (result == 2) {
    text = 1709;
  }
  // An unknown result has no text, so the notice just closes.
  if (text) g_bcUI.ShowMsgBox(TextOf(text), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
}

// ---- the writer and the reader

void BCShowGuildInfoPanel::OpenGuildMsgWriter() { m_writer.Open(); }
// Opens the writer as an edit, so its OK sends the changed message and not a new one.
void BCShowGuildInfoPanel::EditGuildMsgWith(const char* title, const char* body) { m_writer.OpenForEdit(title, body); }
void BCShowGuildInfoPanel::CloseGuildMsgWriter() { m_writer.Close(); }
void BCShowGuildInfoPanel::CloseGuildMsgWriter2() { m_writer.Close(); }
// The scroll calls are dropped while their pop-up is closed, which leaves its view as it was.
void BCShowGuildInfoPanel::GuildMsgWriterScrollUp() {
  if (m_writer.m_bVisible) m_writer.ScrollUp();
}
void BCShowGuildInfoPanel::GuildMsgWriterScrollDown() {
  if (m_writer.m_bVisible) m_writer.ScrollDown();
}
void BCShowGuildInfoPanel::GuildMsgReaderScrollUp() {
  if (m_reader.m_bVisible) m_reader.ScrollUp();
}
void BCShowGuildInfoPanel::GuildMsgReaderScrollDown() {
  if (m_reader.m_bVisible) m_reader.ScrollDown();
}
void BCShowGuildInfoPanel::OpenGuildMsgReader() { m_reader.Open(); }
void BCShowGuildInfoPanel::CloseGuildMsgReader() { m_reader.Close(); }

// Answers the text of whichever pop-up is open, the writer before the reader, or null with
// neither. The pointer leads into the pop-up itself and is not a copy.
const char* BCShowGuildInfoPanel::GetGuildMsgTitle() const {
  if (m_writer.m_bVisible) return m_writer.GetTitle();
  if (m_reader.m_bVisible) return m_reader.m_message.szTitle;
  return nullptr;
}

const char* BCShowGuildInfoPanel::GetGuildMsgBody() const {
  if (m_writer.m_bVisible) return m_writer.GetBody();
  if (m_reader.m_bVisible) return m_reader.m_message.szText;
  return nullptr;
}

int BCShowGuildInfoPanel::GetGuildMsgEditFlag() { return m_writer.m_bVisible ? m_writer.m_bEditFlag : 0; }

// Characters, composition and keys go to the writer alone; with it closed the answer is 0, even
// while the reader is open.
int BCShowGuildInfoPanel::OnChar(int character) { return m_writer.m_bVisible ? m_writer.OnChar(character) : 0; }

int BCShowGuildInfoPanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  return m_writer.m_bVisible ? m_writer.OnImeComposition(window, wParam, lParam) : 0;
}

int BCShowGuildInfoPanel::OnKeyDown(int virtualKey) { return m_writer.m_bVisible ? m_writer.OnKeyDown(virtualKey) : 0; }

// ---- the mouse

int BCShowGuildInfoPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  // A callback may close the window: the table is read afresh each time.
  for (int i = 0; i < PANEL_BUTTON_COUNT && m_bVisible; ++i)
    if (m_apButtons[i]) (m_apButtons[i]->*handler)(x, y);
  return 1;
}

// Finds the visible row whose job cell is under the point: 50 pixels wide and 22 high in a
// 24-pixel row. The rest of the row does not count.
int BCShowGuildInfoPanel::MemberRowAt(int x, int y) const {
  const int ox = TextX() + EditionShift(70), oy = TextY();
  for (int k = 0; k < GUILD_MEMBER_ROWS && m_iFirst + k <= m_iLast; ++k) {
    if (!MemberAt(m_iFirst + k)) break;
    if (IsPointInRect(ox + 305, oy + 203 + 24 * k, ox + 355, oy + 225 + 24 * k, x, y)) return k;
  }
  return -1;
}

// The clickable area is the drawn title itself, measured from the same cut text at the same place
// as in DrawBoard, so a click to the right of a short title misses.
int BCShowGuildInfoPanel::BoardRowAt(int x, int y) const {
  const int ox = TextX(), oy = TextY();
  const int count = std::min(m_iBoardCount, GUILD_BOARD_MAX);
  for (int k = 0; k < GUILD_BOARD_ROWS && m_iBoardFirst + k <= m_iBoardLast; ++k) {
    const int row = m_iBoardFirst + k;
    if (row < 0 || row >= count) break;
    char title[GUILD_BOARD_TITLE_SIZE];
    CopyField(title, m_board->aRows[row].szTitle);
    const int tx = ox + 234, ty = oy + 454 + 20 * k;
    if (IsPointInRect(tx, ty, tx + TextWidth(title), ty + TextHeight(title), x, y)) return k;
  }
  return -1;
}

int BCShowGuildInfoPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  // An open pop-up takes the whole event, so nothing in the window behind it can be pressed.
  if (BCGuildMsgPopup* open = OpenGuildMsgPopup(m_writer, m_reader)) return open->OnLButtonDown(x, y);
  const int tx = m_iLeft + 583 + EditionShift(170);
  const int member = MemberThumbOffset(), board = BoardThumbOffset();
  // The box starts two pixels left of and above the drawn thumb. A thumb offset of -1 means there
  // is none to grab.
  if (member >= 0 && IsPointInRect(tx, m_iTop + 226 + member, tx + 17, m_iTop + 244 + member, x, y)) {
    m_bDragging = 1;
    return 1;
  }
  if (board >= 0 && IsPointInRect(tx, m_iTop + 446 + board, tx + 17, m_iTop + 464 + board, x, y)) {
    m_bBoardDragging = 1;
    return 1;
  }
  return ToButtons(&BCButton::OnLButtonDown, x, y);
}

int BCShowGuildInfoPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCGuildMsgPopup* open = OpenGuildMsgPopup(m_writer, m_reader)) return open->OnLButtonUp(x, y);
  // Letting go ends a drag wherever the pointer is.
  m_bDragging = m_bBoardDragging = 0;
  const int k = BoardRowAt(x, y);
  // A message opens on release, not on press; k is a visible row, so the first shown row is added
  // to reach the record.
  if (k >= 0) {
    RequestGuildBoardMsg(m_board->aRows[m_iBoardFirst + k].dwId);
    return 1;
  }
  return ToButtons(&BCButton::OnLButtonUp, x, y);
}

int BCShowGuildInfoPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCGuildMsgPopup* open = OpenGuildMsgPopup(m_writer, m_reader)) return open->OnRButtonDown(x, y);
  return ToButtons(&BCButton::OnRButtonDown, x, y);
}

int BCShowGuildInfoPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCGuildMsgPopup* open = OpenGuildMsgPopup(m_writer, m_reader)) return open->OnRButtonUp(x, y);
  const int k = MemberRowAt(x, y);
  if (k >= 0) {
    // Not null here, because MemberRowAt answers only rows for which MemberAt found a member.
    const BSGuildMember* member = MemberAt(m_iFirst + k);
    // The master's row opens nothing and leaves the event to others.
    if (member->iValue2 == 1) return 0;
    // The member's job and name are stored before the menu opens, so the choice no longer depends
    // on the list's order.
    g_guildJobChange.iJobKind = member->iValue2;
    CopyField(g_guildJobChange.szMember, member->szName);
    // Through the UI manager: the menu comes to the front, over this window.
    g_bcUI.OpenGuildJobMenu(x, y);
    return 1;
  }
  return ToButtons(&BCButton::OnRButtonUp, x, y);
}

int BCShowGuildInfoPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCGuildMsgPopup* open = OpenGuildMsgPopup(m_writer, m_reader)) return open->OnMouseMove(x, y);
  // The pointer's y is mapped over 226 pixels for the members and 76 for the board; a y outside is
  // clamped, so the drag may leave the track.
  if (m_bDragging) DragList(y, m_iTop + 206, 226, GUILD_MEMBER_ROWS, m_iCount, &m_iFirst, &m_iLast);
  if (m_bBoardDragging) DragList(y, m_iTop + 448, 76, GUILD_BOARD_ROWS, m_iBoardCount, &m_iBoardFirst, &m_iBoardLast);
  return ToButtons(&BCButton::OnMouseMove, x, y);
}

// ---- drawing

void BCShowGuildInfoPanel::UpdateButtons() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  const int job = me ? me->m_byGuildRank : 0;
  // Recomputed on each draw, because scrolling puts another member beside the same button. Job 1
  // may expel all but the master, job 3 all but jobs 1 and 3, and other jobs see no button.
  for (int k = 0; k < GUILD_MEMBER_ROWS; ++k) {
    const BSGuildMember* member = m_iFirst + k <= m_iLast ? MemberAt(m_iFirst + k) : nullptr;
    int shown = 0;
    if (member && job == 1) shown = member->iValue2 != 1;
    if (member && job == 3) shown = member->iValue2 != 1 && member->iValue2 != 3;
    Show(this, GUILD_EXPEL_BUTTON0 + k, shown);
  }
  // Shown while upgrades remain: at level 35 two are allowed, so with byI 1 it appears and with 2
  // it does not. The player's job is checked on the press, not here.
  Show(this, 15, m_info->byI < GuildUpgradesAllowed(m_info->byB));
}

void BCShowGuildInfoPanel::DrawHeader() {
  const int x = TextX(), y = TextY(), s74 = EditionShift(74);
  char name[GUILD_NAME_SIZE];
  // The record's name is bounded before drawing, as it may fill its field.
  CopyField(name, m_info->szName);
  char text[128];
  DrawAt(x + 68, y + 63, name);
  DrawAt(x + 68, y + 93, TextOf(m_info->byA == 0 ? 205 : 206));
  std::snprintf(text, sizeof text, "%d", int(m_info->byB));
  DrawAt(x + 210 + s74, y + 94, text);
  std::snprintf(text, sizeof text, "%d", int(m_info->dwH));
  DrawAt(x + 315 + s74, y + 94, text);
  DrawAt(x + 211, y + 120, TextOf(m_info->byC == 0 ? 202 : 203));
  std::snprintf(text, sizeof text, "%" PRId64, m_info->i64Value);
  DrawAt(x + 68, y + 121, text);
  // Found by Poll among the members; an empty name draws nothing.
  DrawAt(x + 81, y + 156, m_szMaster);
  std::snprintf(text, sizeof text, "%d%s %d%s %d%s", int(m_info->dwD), TextOf(597), int(m_info->dwE), TextOf(598),
                int(m_info->dwF), TextOf(599));
  DrawAt(x + 328, y + 63, text);
}

void BCShowGuildInfoPanel::DrawMembers() {
  const int x = TextX(), y = TextY();
  char text[32];
  for (int k = 0; k < GUILD_MEMBER_ROWS && m_iFirst + k <= m_iLast; ++k) {
    const BSGuildMember* m = MemberAt(m_iFirst + k);
    // After a refused answer the range may still name rows, but MemberAt gives null and the loop
    // ends.
    if (!m) break;
    const int ty = y + 213 + 24 * k;
    char name[GUILD_MEMBER_NAME_SIZE];
    CopyField(name, m->szName);
    DrawAt(x + 19, ty, name);
    // The class, job and zone texts may be null, and then that column stays blank.
    DrawAt(x + 234, ty, GuildClassText(m->iRank));
    std::snprintf(text, sizeof text, "%d", int(m->iValue));
    DrawCentred(x + 280 + EditionShift(46), 31, ty, text);
    DrawAt(x + 316 + EditionShift(55), ty, GuildJobText(m->iValue2));
    DrawAt(x + 424 + EditionShift(124), ty, GuildMemberZoneName(m->iValue3));
  }
  const int limit = GuildMemberLimit(m_info->byB, m_info->byI);
  // Shows the count the server sent, which may exceed the rows kept for the list; before an answer
  // this reads 0/0.
  std::snprintf(text, sizeof text, "%d/%d", std::clamp(m_info->iMemberCount, 0, GUILD_MEMBER_MAX), limit);
  DrawAt(x + 324, y + 121, text);
}

void BCShowGuildInfoPanel::DrawBoard() {
  const int x = TextX(), y = TextY();
  const int count = std::min(m_iBoardCount, GUILD_BOARD_MAX);
  for (int k = 0; k < GUILD_BOARD_ROWS && m_iBoardFirst + k <= m_iBoardLast; ++k) {
    const int row = m_iBoardFirst + k;
    // Keeps the index inside the record even if the stored range no longer fits it.
    if (row < 0 || row >= count) break;
    const BSGuildBoardRow& r = m_board->aRows[row];
    const int ty = y + 454 + 20 * k;
    char writer[GUILD_BOARD_WRITER_SIZE], title[GUILD_BOARD_TITLE_SIZE];
    CopyField(writer, r.szWriter);
    CopyField(title, r.szTitle);
    DrawAt(x + 19, ty, writer, kGreen);
    DrawAt(x + 234, ty, title, kGreen);
    DrawAt(x + 511 + EditionShift(170), ty, FormatGuildRowDate(r.abyDate).c_str(), kGreen);
  }
}

void BCShowGuildInfoPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  BCPanel::Draw();
  // Must run before the buttons are drawn, since it decides which of them are shown this frame.
  UpdateButtons();
  for (BCButton* button : m_apButtons)
    if (button && button->m_bShown) button->Draw();
  DrawHeader();
  DrawMembers();
  DrawBoard();
  const int tx = m_iLeft + 585 + EditionShift(170);
  const int member = MemberThumbOffset(), board = BoardThumbOffset();
  if (m_pThumb && member >= 0) m_pThumb->Draw(float(tx), float(m_iTop + 228 + member), 0, 1.0f, 1.0f);
  if (m_pThumb && board >= 0) m_pThumb->Draw(float(tx), float(m_iTop + 448 + board), 0, 1.0f, 1.0f);
  const uint32_t now = timeGetTime();
  // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFF00 to 0x100
  // is 512, so the caret still toggles.
  if (uint32_t(now - m_dwCaretTime) >= 500) {
    m_dwCaretTime = now;
    m_writer.m_bCaretBlink = !m_writer.m_bCaretBlink;
  }
  // Drawn last, so an open pop-up lies over the window's lists and thumbs; a closed one returns at
  // once.
  m_writer.Draw();
  m_reader.Draw();
}

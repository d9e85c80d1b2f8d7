/*
 * Shows the player's instant messages in a two-tab list window, with a reader box over it for a
 * single message, and builds the requests that list, read and delete them. Opening the window or
 * changing the tab clears the rows and asks for a list; the hooks installed at the end bring the
 * rows in, and a click on a title asks for the body that opens the reader. While the reader is
 * open it takes the window's mouse events. List and reader each scroll by an inclusive
 * first-to-last range that depends on the current count. A message body travels as an owned
 * pointer from hook to window to reader, and whichever stops it frees it.
 */
#include "windows/social/instant_msg_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "net/coder.h"
#include "net/net_drain_hooks.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/set_button.h"
#include "uimgr/ui.h"
#include "windows/social/guild_msg_line_wrap.h"
#include "windows/social/scroll_thumb_picture.h"

namespace {
constexpr int kListFont = 6;
constexpr int kReaderFont = 6;
constexpr int kGlobalEdition = 4;
constexpr int kGlobalShift = 170;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kGreen = 0xFF00FF00u;
// The drag span has to stay the bottom less the top, 468 - 74 = 394; otherwise the end of the drag
// no longer matches the last page.
constexpr int kThumbX = 585, kThumbY = 74, kThumbDragSpan = 394, kThumbDragBottom = 468;
constexpr int kTextHeaderReceived = 1575, kTextHeaderSent = 1576, kTextHeaderTitle = 1577, kTextHeaderDate = 1578;
const char* const kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";
const char* const kReaderPicture = ".\\img\\inter\\guild\\show_gmsg.tga";

// Null when the panel is not registered or is of another type. Callbacks and hooks look the window
// up on each call instead of keeping a pointer, so they stay valid when the panel is made or freed
// later.
BCShowInstantMsgPanel* Window() { return dynamic_cast<BCShowInstantMsgPanel*>(g_bcUI.GetPanel(INSTANT_MSG_PANEL_ID)); }

// Null without the player's unit. The requests that need a name treat this as "cannot send now".
const char* OwnName() {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  return unit ? unit->GetNickName() : nullptr;
}

// The size is zeroed again on failure, so a partly written extent never reaches the centring or
// the click test.
PlatTextSize ListExtent(const char* text) {
  PlatTextSize size{};
  BCDxFont* font = g_pDxFonts[kListFont];
  if (font == nullptr || !font->GetTextExtent(text, &size)) size = PlatTextSize{};
  return size;
}

int ReaderWidth(const char* text) {
  PlatTextSize size{};
  BCTextureFont* font = g_pTextureFonts[kReaderFont];
  if (font == nullptr || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

void ListText(int x, int y, uint32_t colour, const char* text) {
  if (BCDxFont* font = g_pDxFonts[kListFont]) font->DrawText(x, y, colour, text, DX_FONT_STYLE_PLAIN);
}

// A text of 100 px in a 212 px column starts (212 - 100) / 2 = 56 px in. A text wider than the
// column gives a negative offset and hangs over on both sides.
void ListTextCentred(int x, int width, int y, const char* text) {
  ListText(x + (width - ListExtent(text).cx) / 2, y, kWhite, text);
}

void ReaderText(int x, int y, const char* text) {
  if (BCTextureFont* font = g_pTextureFonts[kReaderFont]) font->DrawText(float(x), float(y), kWhite, text);
}

// The caller owns the returned button. arg goes in as the left callback's first argument, which is
// how one callback can serve several buttons.
BCButton* MakeButton(int id, int x, int y, const char* picture, int kind, UIButtonCallback left, intptr_t arg,
                     void* owner) {
  ButtonDef def;
  def.iId = id;
  def.x = x;
  def.y = y;
  def.pszName = picture;
  def.byKind = int8_t(kind);
  def.pfnLCallback = left;
  def.iLArg1 = arg;
  auto* button = new BCButton;
  button->Init(&def, owner, nullptr);
  return button;
}

// A string field of a raw record, always ended within its size.
void CopyField(char* out, const uint8_t* raw, int size) {
  std::memcpy(out, raw, size_t(size));
  out[size - 1] = 0;
}

// Starts a request whose body opens with the own name counted with its NUL.
void PutCountedOwnName(CCoder& out, const char* name) {
  char field[INSTANT_MSG_NAME_SIZE] = {};
  std::strncpy(field, name ? name : "", INSTANT_MSG_NAME_SIZE - 1);
  // The count includes the zero: "Abc" goes out as 4, 'A', 'b', 'c', 0. A null name becomes a
  // count of 1 and a single zero byte.
  const uint8_t n = uint8_t(std::strlen(field) + 1);
  out.PutBytes(&n, 1);
  out.PutBytes(field, n);
}

// The last step of each request here. The packet is dropped with 0 when the header cannot be set
// or the writer overflowed, so a truncated body is not sent.
int Send(CCoder& out, uint8_t* packet, uint16_t id) {
  if (!out.SetHeader(id) || out.m_bOverflow) return 0;
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}
}  // namespace

// -- Records

InstantMsgRow ReadInstantMsgRow(const uint8_t* raw) {
  // raw must hold at least sizeof(InstantMsgRow) bytes, since the struct's layout is the record's
  // layout. The copy makes no demand on raw's alignment, and both strings are ended by force
  // because the sender may have filled them to the last byte.
  InstantMsgRow row{};
  std::memcpy(&row, raw, sizeof row);
  row.szName[INSTANT_MSG_NAME_SIZE - 1] = 0;
  row.szTitle[INSTANT_MSG_ROW_TITLE_SIZE - 1] = 0;
  return row;
}

// The offsets come from InstantMsgContents itself, so moving or resizing a field there also
// changes where the received record is read. Each string is cut to its size less one byte.
InstantMsgContents ReadInstantMsgContents(const InstantMsgBody& body) {
  InstantMsgContents c{};
  const uint8_t* raw = body.abyRecord;
  std::memcpy(&c.dwId, raw + offsetof(InstantMsgContents, dwId), sizeof c.dwId);
  CopyField(c.szName, raw + offsetof(InstantMsgContents, szName), INSTANT_MSG_NAME_SIZE);
  CopyField(c.szTitle, raw + offsetof(InstantMsgContents, szTitle), INSTANT_MSG_TITLE_SIZE);
  CopyField(c.szText, raw + offsetof(InstantMsgContents, szText), INSTANT_MSG_TEXT_SIZE);
  std::memcpy(&c.date, raw + offsetof(InstantMsgContents, date), sizeof c.date);
  return c;
}

// Month, day and time are padded to two digits one by one, the year is not: 2024, 3, 7, 9, 5, 30
// gives "2024-03-07 09:05:30". A buffer too small cuts the text but still ends it.
void FormatInstantMsgDate(const InstantMsgDate& date, char* out, int size) {
  char parts[5][16];
  const unsigned values[5] = {date.wMonth, date.wDay, date.wHour, date.wMinute, date.wSecond};
  for (int i = 0; i < 5; ++i) std::snprintf(parts[i], sizeof parts[i], values[i] >= 10 ? "%u" : "0%u", values[i]);
  std::snprintf(out, size_t(size), "%d-%s-%s %s:%s:%s", int(date.iYear), parts[0], parts[1], parts[2], parts[3],
                parts[4]);
}

// Fills the caller's table, which needs room for maxLines lines, and returns the line count. The
// callback ignores the two numbers it is given and copies the line text only.
int WrapInstantMsgBody(const char* text, int width, int (*measure)(const char*), char (*lines)[INSTANT_MSG_LINE_BYTES],
                       int maxLines) {
  auto put = [](void* to, int index, int, int, const char* line) {
    std::snprintf(static_cast<char(*)[INSTANT_MSG_LINE_BYTES]>(to)[index], INSTANT_MSG_LINE_BYTES, "%s", line);
  };
  // A table line holds 79 bytes and its zero.
  return WrapMsgLines(text, measure, MsgWrapShape{width, INSTANT_MSG_LINE_BYTES - 1, maxLines}, put, lines);
}

// Puts line a at the top, pulled back so that the page stays full. With 25 lines and 20 visible, a
// = 3 gives 3 to 22, while a = 10 would run past the end and gives 5 to 24. A negative a leaves
// the range as it was. With no lines the result is 0 to -1, so loops from first to last do not
// run.
void InstantMsgRange::SetFirst(int a, int count, int visible) {
  if (a < 0) return;
  if (count < a + visible) {
    iLast = count - 1;
    iFirst = std::max(0, iLast - visible + 1);
  } else {
    iFirst = a;
    iLast = visible < count ? a + visible - 1 : count - 1;
  }
}

// One line up. Both ends move together, which keeps the page size; at the top nothing happens. A
// list that fits the page is set to its full extent instead, which also repairs a range left from
// another count.
void InstantMsgRange::Up(int count, int visible) {
  if (count <= visible) {
    iFirst = 0;
    iLast = count - 1;
  } else if (iFirst > 0) {
    --iFirst;
    --iLast;
  }
}

// The mirror of Up: it stops once the last line is in view, so no empty space opens below the
// text.
void InstantMsgRange::Down(int count, int visible) {
  if (count <= visible) {
    iFirst = 0;
    iLast = count - 1;
  } else if (iLast < count - 1) {
    ++iFirst;
    ++iLast;
  }
}

// -- Requests

int RequestInstantMsgList(const char* name, int kind) {
  char field[INSTANT_MSG_NAME_SIZE] = {};
  std::strncpy(field, name ? name : "", INSTANT_MSG_NAME_SIZE - 1);
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(field, INSTANT_MSG_NAME_SIZE);
  const uint8_t k = uint8_t(kind);
  out.PutBytes(&k, 1);
  return Send(out, packet, MSG_REQ_IMSG_LIST);
}

// Returns 0 only without the player's unit; a packet that Send drops still answers 1.
int RequestInstantMsgContents(uint32_t id) {
  const char* name = OwnName();
  if (name == nullptr) return 0;
  BCShowInstantMsgPanel* window = Window();
  const int tab = window ? window->CurrentTab() : -1;
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  PutCountedOwnName(out, name);
  out.PutBytes(&id, sizeof id);
  // The tab byte is left out when there is no window or its tab is neither 0 nor 1, so this
  // request has two lengths.
  if (tab == 0 || tab == 1) {
    const uint8_t t = uint8_t(tab);
    out.PutBytes(&t, 1);
  }
  Send(out, packet, MSG_REQ_IMSG_READ);
  return 1;
}

// Asks for the deletion of the message in the reader and closes the reader without waiting for an
// answer. The list's row is not touched here. With nothing shown there is nothing to do and the
// answer is 1; without a unit or with a tab other than 0 and 1 it is 0.
int DeleteShownInstantMsg() {
  const char* name = OwnName();
  if (name == nullptr) return 0;
  BCShowInstantMsgPanel* window = Window();
  if (window == nullptr || window->m_reader.Shown() == nullptr) return 1;
  const int tab = window->CurrentTab();
  if (tab != 0 && tab != 1) return 0;
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  PutCountedOwnName(out, name);
  const uint32_t id = window->m_reader.Contents().dwId;
  out.PutBytes(&id, sizeof id);
  const uint8_t t = uint8_t(tab);
  out.PutBytes(&t, 1);
  Send(out, packet, MSG_REQ_IMSG_DELETE);
  window->m_reader.Close();
  return 1;
}

// -- The reader

BCShowInstantMsgContents::BCShowInstantMsgContents() = default;
BCShowInstantMsgContents::~BCShowInstantMsgContents() { Release(); }

// Loads the background once to learn its size, on which the centred box and the button places
// depend, then lets the picture go until Show loads it again. When the load fails, the buttons and
// the thumb are not made and their slots stay null, which is why the other methods test them.
int BCShowInstantMsgContents::Init() {
  Release();
  m_bOpen = 0;
  m_pBackground = new BCImage;
  if (!m_pBackground->LoadFile(kReaderPicture, 0, 0)) {
    WriteErrorLog("%s Load Error", kReaderPicture);
    delete m_pBackground;
    m_pBackground = nullptr;
    return 0;
  }
  m_iX = (g_iScreenWidth - m_pBackground->m_iWidth) / 2;
  m_iY = (g_iScreenHeight - m_pBackground->m_iHeight) / 2;
  m_iRight = m_iX + m_pBackground->m_iWidth - 1;
  m_iBottom = m_iY + m_pBackground->m_iHeight - 1;
  m_apButtons[0] = MakeButton(0, m_iX + 230, m_iY + 291, ".\\img\\inter\\common\\del", BUTTON_PICTURE_TGA_3,
                              OnInstantMsgDelete, 0, this);
  m_apButtons[1] = MakeButton(1, m_iX + 317, m_iY + 291, ".\\img\\inter\\common\\ok", BUTTON_PICTURE_TGA_3,
                              OnInstantMsgReaderOk, 0, this);
  m_apButtons[2] = MakeButton(2, m_iX + 407, m_iY + 72, ".\\img\\inter\\common\\sc_up", BUTTON_PICTURE_TGA_3,
                              OnInstantMsgReaderUp, 0, this);
  m_apButtons[3] = MakeButton(3, m_iX + 407, m_iY + 272, ".\\img\\inter\\common\\sc_down", BUTTON_PICTURE_TGA_3,
                              OnInstantMsgReaderDown, 0, this);
  m_pThumb = LoadThumbPicture(kThumbPicture);
  m_pBackground->Release();
  return 1;
}

// Nulls each pointer after the delete, so it can run again: Init calls it first, the panel's
// Release calls it, and so does the destructor.
void BCShowInstantMsgContents::Release() {
  for (BCButton*& button : m_apButtons) {
    delete button;
    button = nullptr;
  }
  delete m_pThumb;
  m_pThumb = nullptr;
  delete m_pBackground;
  m_pBackground = nullptr;
  m_pShown.reset();
  m_bOpen = 0;
}

// Takes ownership of body in every case; without the player's unit it is freed and the reader
// stays as it was.
void BCShowInstantMsgContents::Show(InstantMsgBody* body) {
  std::unique_ptr<InstantMsgBody> taken(body);
  if (g_bcMyUnit.GetUnit() == nullptr || taken == nullptr) return;
  // A message that replaces one already on show keeps the picture loaded for the first.
  if (m_pBackground && !m_bOpen) m_pBackground->LoadFile(kReaderPicture, 0, 0);
  m_bOpen = 1;
  m_bScrollToTop = 1;
  m_bDragging = 0;
  m_contents = ReadInstantMsgContents(*taken);
  m_pShown = std::move(taken);
  // The text is wrapped at the next LayOut, not here. Until then the line count still belongs to
  // the earlier state.
  m_bLaidOut = 0;
}

// Sets the line count to 0 as well, so the thumb tests of a reader opened again fail until its new
// text has been wrapped.
void BCShowInstantMsgContents::Close() {
  m_bOpen = 0;
  m_bDragging = 0;
  m_pShown.reset();
  m_bLaidOut = 0;
  m_iLineCount = 0;
  if (m_pBackground) m_pBackground->Release();
}

// Wraps at most once per message; Draw calls it each frame and gets the cached count after the
// first time.
int BCShowInstantMsgContents::LayOut() {
  if (!m_bLaidOut) {
    m_iLineCount = m_pShown ? WrapInstantMsgBody(m_contents.szText, INSTANT_MSG_WRAP_WIDTH, ReaderWidth, m_aLines,
                                                 INSTANT_MSG_BODY_LINES_MAX)
                            : 0;
    m_bLaidOut = 1;
  }
  // Has to follow the wrapping, because ScrollToLine fits the page to the line count just found.
  // The flag is dropped at once so that later frames keep the user's scroll position.
  if (m_bScrollToTop) {
    ScrollToLine(0);
    m_bScrollToTop = 0;
  }
  return m_iLineCount;
}

void BCShowInstantMsgContents::ScrollToLine(int line) {
  m_range.SetFirst(line, m_iLineCount, INSTANT_MSG_READER_LINES);
}
void BCShowInstantMsgContents::ScrollUp() { m_range.Up(m_iLineCount, INSTANT_MSG_READER_LINES); }
void BCShowInstantMsgContents::ScrollDown() { m_range.Down(m_iLineCount, INSTANT_MSG_READER_LINES); }

int BCShowInstantMsgContents::ThumbOffset() const {
  if (m_iLineCount <= INSTANT_MSG_READER_LINES) return 0;
  return (m_range.iLast - INSTANT_MSG_READER_LINES + 1) * INSTANT_MSG_READER_TRACK /
         (m_iLineCount - INSTANT_MSG_READER_LINES);
}

void BCShowInstantMsgContents::Draw() {
  if (!m_bOpen) return;
  if (m_pBackground) m_pBackground->Draw(float(m_iX), float(m_iY), 0, 1.0f, 1.0f);
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  const int lines = LayOut();
  for (int i = m_range.iFirst; i <= m_range.iLast && i < lines; ++i)
    ReaderText(m_iX + 47, m_iY + 77 + 14 * (i - m_range.iFirst), m_aLines[i]);
  ReaderText(m_iX + 45, m_iY + 21, m_contents.szTitle);
  ReaderText(m_iX + 45, m_iY + 51, m_contents.szName);
  char date[64];
  FormatInstantMsgDate(m_contents.date, date, sizeof date);
  ReaderText(m_iX + 284, m_iY + 51, date);
  if (m_pThumb && lines > INSTANT_MSG_READER_LINES)
    m_pThumb->Draw(float(m_iX + 408), float(m_iY + 90 + ThumbOffset()), 0, 1.0f, 1.0f);
}

// Passes one mouse event to each button through a member pointer, so all five events share the
// same walk. The answer is 1 even when no button was hit: an open reader lets nothing through to
// the list.
int BCShowInstantMsgContents::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bOpen) return 0;
  // A callback may close the reader (Delete, OK): the slots are read afresh.
  for (int i = 0; i < 5 && m_bOpen; ++i)
    if (m_apButtons[i]) (m_apButtons[i]->*handler)(x, y);
  return 1;
}

int BCShowInstantMsgContents::OnLButtonDown(int x, int y) {
  if (!m_bOpen) return 0;
  // The thumb is tested before the buttons, and a press on it ends here. The box follows
  // ThumbOffset, so it moves with the drawn thumb.
  if (m_iLineCount > INSTANT_MSG_READER_LINES) {
    const int p = ThumbOffset();
    if (IsPointInRect(m_iX + 406, m_iY + 88 + p, m_iX + 423, m_iY + 106 + p, x, y)) {
      m_bDragging = 1;
      return 1;
    }
  }
  return ToButtons(&BCButton::OnLButtonDown, x, y);
}

int BCShowInstantMsgContents::OnLButtonUp(int x, int y) {
  if (!m_bOpen) return 0;
  m_bDragging = 0;
  return ToButtons(&BCButton::OnLButtonUp, x, y);
}

int BCShowInstantMsgContents::OnRButtonUp(int x, int y) { return ToButtons(&BCButton::OnRButtonUp, x, y); }
int BCShowInstantMsgContents::OnRButtonDown(int x, int y) { return ToButtons(&BCButton::OnRButtonDown, x, y); }

int BCShowInstantMsgContents::OnMouseMove(int x, int y) {
  if (!m_bOpen) return 0;
  if (m_bDragging && m_iLineCount > INSTANT_MSG_READER_LINES) {
    const int top = m_iY + 90, clamped = std::clamp(y, top, m_iY + 253);
    ScrollToLine(int((m_iLineCount - INSTANT_MSG_READER_LINES) * (clamped - top) / 163.0 + 0.49));
  }
  return ToButtons(&BCButton::OnMouseMove, x, y);
}

// -- The list window

BCShowInstantMsgPanel::BCShowInstantMsgPanel() : BCPanel(INSTANT_MSG_PANEL_ID) {}
BCShowInstantMsgPanel::~BCShowInstantMsgPanel() { BCShowInstantMsgPanel::Release(); }

int BCShowInstantMsgPanel::ImageX() const { return m_iLeft + m_imageOffset[0].x; }
int BCShowInstantMsgPanel::ImageY() const { return m_iTop + m_imageOffset[0].y; }

// Leaves the window closed with its controls made. The images are released at the end because Open
// loads them, and a reader whose picture fails does not stop the window.
int BCShowInstantMsgPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  Layout(0);
  delete m_pThumb;
  m_pThumb = LoadThumbPicture(kThumbPicture);
  m_range = InstantMsgRange{};
  m_reader.Init();
  ReleaseImages();
  StoreVisible(0);
  return 1;
}

void BCShowInstantMsgPanel::Release() {
  for (BCSetButton*& tab : m_apTabs) {
    delete tab;
    tab = nullptr;
  }
  delete m_pThumb;
  m_pThumb = nullptr;
  m_vRows.clear();
  m_reader.Release();
  BCPanel::Release();
}

// With moveOnly, existing buttons are moved and only empty slots are filled; otherwise each is
// deleted and made anew. It can therefore serve both the first layout and a change of position.
void BCShowInstantMsgPanel::Layout(int moveOnly) {
  struct Row {
    int id, x, y;
    const char* picture;
    UIButtonCallback left;
  };
  const Row rows[] = {
      {0, 589, 27, ".\\img\\inter\\common\\menu_x", OnInstantMsgClose},
      {2, 584, 56, ".\\img\\inter\\common\\sc_up", OnInstantMsgRowsUp},
      {3, 584, 487, ".\\img\\inter\\common\\sc_down", OnInstantMsgRowsDown},
      {4, 29, 518, ".\\img\\inter\\common\\write", OnInstantMsgWrite},
  };
  // The slot is the place in this table, not the button's id: slot 1 holds id 2, since id 1 is not
  // used.
  for (int i = 0; i < int(std::size(rows)); ++i) {
    const Row& r = rows[i];
    if (moveOnly && m_apButtons[i]) {
      m_apButtons[i]->MoveTo(m_iLeft + r.x, m_iTop + r.y);
      continue;
    }
    delete m_apButtons[i];
    m_apButtons[i] = MakeButton(r.id, m_iLeft + r.x, m_iTop + r.y, r.picture, BUTTON_PICTURE_TGA_3, r.left, 0, this);
  }
  const Row tabs[2] = {{0, 399, 518, ".\\img\\inter\\common\\r_im_list", OnInstantMsgTab},
                       {1, 509, 518, ".\\img\\inter\\common\\s_im_list", OnInstantMsgTab}};
  for (int t = 0; t < 2; ++t) {
    if (moveOnly && m_apTabs[t]) {
      m_apTabs[t]->MoveTo(m_iLeft + tabs[t].x, m_iTop + tabs[t].y);
      continue;
    }
    delete m_apTabs[t];
    ButtonDef def;
    def.iId = tabs[t].id;
    def.x = m_iLeft + tabs[t].x;
    def.y = m_iTop + tabs[t].y;
    def.pszName = tabs[t].picture;
    def.byKind = BUTTON_PICTURE_TGA_2B;
    def.pfnLCallback = tabs[t].left;
    def.iLArg1 = t;
    m_apTabs[t] = new BCSetButton;
    m_apTabs[t]->Init(&def, this, nullptr);
  }
  // New tab buttons do not know the current tab, so their check marks are set again here.
  UpdateTabButtons();
}

void BCShowInstantMsgPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

// Does nothing while open or without the player's unit.
void BCShowInstantMsgPanel::Open() {
  const char* name = OwnName();
  if (m_bVisible || name == nullptr) return;
  LoadImages();
  StoreVisible(1);
  // Works only after StoreVisible(1), because ResetSlots ignores a closed window.
  ResetSlots();
  // The tab is set directly and the list requested below. OnClientEvent would not do: it sends
  // nothing when tab 0 is already the current one.
  SetTab(0);
  UpdateTabButtons();
  RequestInstantMsgList(name, 0);
}

void BCShowInstantMsgPanel::Close() {
  if (!m_bVisible) return;
  StoreVisible(0);
  m_bDragging = 0;
  m_vRows.clear();
  m_range = InstantMsgRange{};
  ReleaseImages();
}

// Closes one layer per call: with a message open the first call closes the reader, the second the
// window.
void BCShowInstantMsgPanel::CloseTopmost() {
  if (!m_bVisible) return;
  if (m_reader.IsOpen())
    m_reader.Close();
  else
    Close();
}

void BCShowInstantMsgPanel::ResetSlots() {
  if (!m_bVisible) return;
  m_vRows.clear();
  m_range = InstantMsgRange{};
}

void BCShowInstantMsgPanel::ScrollUp2() { m_range.Up(RowCount(), INSTANT_MSG_VISIBLE_ROWS); }
void BCShowInstantMsgPanel::ScrollDown2() { m_range.Down(RowCount(), INSTANT_MSG_VISIBLE_ROWS); }
void BCShowInstantMsgPanel::SetFirstRow(int first) { m_range.SetFirst(first, RowCount(), INSTANT_MSG_VISIBLE_ROWS); }

// True only when the tab changed, which lets OnClientEvent skip a needless reset and request.
bool BCShowInstantMsgPanel::SetTab(int tab) {
  if (tab == m_iTab) return false;
  m_iTab = tab;
  return true;
}

void BCShowInstantMsgPanel::UpdateTabButtons() {
  for (int t = 0; t < 2; ++t)
    if (m_apTabs[t]) m_apTabs[t]->SetCheck(t == m_iTab);
}

// Switches the tab: the old rows go before the new list is asked for, so rows of the two tabs do
// not mix. A click on the current tab changes nothing and does not refresh the list.
int BCShowInstantMsgPanel::OnClientEvent(int tab) {
  if (!SetTab(tab)) return 1;
  UpdateTabButtons();
  ResetSlots();
  if (const char* name = OwnName(); name && (tab == 0 || tab == 1)) RequestInstantMsgList(name, tab);
  return 1;
}

void BCShowInstantMsgPanel::AddRow(const InstantMsgRow* row) {
  if (row == nullptr) return;
  m_vRows.push_back(std::make_unique<InstantMsgRow>(*row));
  m_vRows.back()->szName[INSTANT_MSG_NAME_SIZE - 1] = 0;
  m_vRows.back()->szTitle[INSTANT_MSG_ROW_TITLE_SIZE - 1] = 0;
  // Fits the range to the new count with the same top row: while the page is not full its end
  // grows with each row, after that only the thumb changes and the view stays where the user left
  // it.
  SetFirstRow(m_range.iFirst);
}

// Takes ownership of body and frees it when the window was closed before the answer came.
void BCShowInstantMsgPanel::ShowContents(InstantMsgBody* body) {
  std::unique_ptr<InstantMsgBody> taken(body);
  if (!m_bVisible || taken == nullptr) return;
  // Only the first tab's rows are marked as read, so the row turns from green to white without a
  // new list. The search stops at the first row with this id.
  if (m_iTab == 0) {
    const InstantMsgContents c = ReadInstantMsgContents(*taken);
    for (const auto& row : m_vRows)
      if (row->dwId == c.dwId) {
        row->byRead = 1;
        break;
      }
  }
  // Ownership passes on to the reader, which frees the body itself if it cannot show it.
  m_reader.Show(taken.release());
}

// Same rule as the reader's thumb, for rows: 0 at the first page, the whole track at the last.
int BCShowInstantMsgPanel::ThumbOffset() const {
  const int count = RowCount();
  if (count <= INSTANT_MSG_VISIBLE_ROWS) return 0;
  return int(unsigned(m_range.iLast - INSTANT_MSG_VISIBLE_ROWS + 1) * unsigned(INSTANT_MSG_THUMB_TRACK) /
             unsigned(count - INSTANT_MSG_VISIBLE_ROWS));
}

// Only the value 1 counts as read; any other value shows green.
uint32_t BCShowInstantMsgPanel::RowColour(const InstantMsgRow& row) { return row.byRead == 1 ? kWhite : kGreen; }

void BCShowInstantMsgPanel::Draw() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  if (m_apImages[0]) m_apImages[0]->Draw(float(ImageX()), float(ImageY()), 0, 1.0f, 1.0f);
  for (int i = 1; i < PANEL_IMAGE_COUNT; ++i)
    if (m_apImages[i])
      m_apImages[i]->Draw(float(m_iLeft + m_imageOffset[i].x), float(m_iTop + m_imageOffset[i].y), 0, 1.0f, 1.0f);
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  for (BCSetButton* tab : m_apTabs)
    if (tab) tab->Draw();
  const int x = ImageX(), y = ImageY();
  const int shift = g_iNationCode == kGlobalEdition ? kGlobalShift : 0;
  ListTextCentred(x + 17, 212, y + 62, TextOf(m_iTab == 0 ? kTextHeaderReceived : kTextHeaderSent));
  ListTextCentred(x + 230, 278, y + 62, TextOf(kTextHeaderTitle));
  ListTextCentred(x + 510, 68, y + 62, TextOf(kTextHeaderDate));
  for (int i = m_range.iFirst; !m_vRows.empty() && i <= m_range.iLast && i < RowCount(); ++i) {
    const InstantMsgRow& row = RowAt(i);
    // Rows lie 20 px apart from the first visible one: with row 5 on top, row 7 is at 82 + 40 =
    // 122. OnLButtonUp repeats this sum to find the clicked row, so the two must change together.
    const int top = y + 82 + 20 * (i - m_range.iFirst);
    const uint32_t colour = RowColour(row);
    ListText(x + 19, top, colour, row.szName);
    ListText(x + 234, top, colour, row.szTitle);
    char date[48];
    std::snprintf(date, sizeof date, "%2d-%2d-%2d", int(row.date.iYear), int(row.date.wMonth), int(row.date.wDay));
    ListText(x + 511 + shift, top, colour, date);
  }
  if (m_pThumb && RowCount() > INSTANT_MSG_VISIBLE_ROWS)
    m_pThumb->Draw(float(m_iLeft + kThumbX + shift), float(m_iTop + kThumbY + ThumbOffset()), 0, 1.0f, 1.0f);
  // Drawn last so that the reader covers the list.
  m_reader.Draw();
}

int BCShowInstantMsgPanel::ToControls(int (BCButton::*handler)(int, int), int x, int y) {
  // A callback may close the window: the table is read afresh each time.
  for (int i = 0; i < PANEL_BUTTON_COUNT && m_bVisible; ++i)
    if (m_apButtons[i]) (m_apButtons[i]->*handler)(x, y);
  for (BCSetButton* tab : m_apTabs)
    if (tab && m_bVisible) (tab->*handler)(x, y);
  return 1;
}

int BCShowInstantMsgPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  // An open reader takes the event whole, so the list's buttons and rows below it cannot be
  // clicked.
  if (m_reader.IsOpen()) return m_reader.OnLButtonDown(x, y);
  if (RowCount() > INSTANT_MSG_VISIBLE_ROWS) {
    const int p = ThumbOffset();
    if (IsPointInRect(m_iLeft + 583, m_iTop + 72 + p, m_iLeft + 600, m_iTop + 90 + p, x, y)) {
      m_bDragging = 1;
      return 1;
    }
  }
  return ToControls(&BCButton::OnLButtonDown, x, y);
}

int BCShowInstantMsgPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_reader.IsOpen()) return m_reader.OnLButtonUp(x, y);
  m_bDragging = 0;
  ToControls(&BCButton::OnLButtonUp, x, y);
  // The release may just have run a callback that closed the window and cleared the rows, so both
  // are tested again before any row is read.
  if (!m_bVisible || m_vRows.empty()) return 1;
  const int left = ImageX() + 234, right = ImageX() + 513;
  for (int i = m_range.iFirst; i <= m_range.iLast && i < RowCount(); ++i) {
    const InstantMsgRow& row = RowAt(i);
    const int top = ImageY() + 82 + 20 * (i - m_range.iFirst);
    // Only the title column answers, and only over the height of its text, not the full 20 px of
    // the row. The reader opens later, when the requested body arrives.
    if (IsPointInRect(left, top, right, top + ListExtent(row.szTitle).cy, x, y)) {
      RequestInstantMsgContents(row.dwId);
      break;
    }
  }
  return 1;
}

int BCShowInstantMsgPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_reader.IsOpen()) return m_reader.OnRButtonUp(x, y);
  return ToControls(&BCButton::OnRButtonUp, x, y);
}

int BCShowInstantMsgPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_reader.IsOpen()) return m_reader.OnRButtonDown(x, y);
  return ToControls(&BCButton::OnRButtonDown, x, y);
}

int BCShowInstantMsgPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_reader.IsOpen()) return m_reader.OnMouseMove(x, y);
  const int count = RowCount();
  if (m_bDragging && count > INSTANT_MSG_VISIBLE_ROWS) {
    const int top = m_iTop + kThumbY, clamped = std::clamp(y, top, m_iTop + kThumbDragBottom);
    // Same rounding as in the reader, over 394 px: with 20 rows beyond the page, 110 px down gives
    // 5.58 + 0.49, cut to row 6.
    SetFirstRow(int((count - INSTANT_MSG_VISIBLE_ROWS) * (clamped - top) / double(kThumbDragSpan) + 0.49));
  }
  return ToControls(&BCButton::OnMouseMove, x, y);
}

// -- Buttons

int32_t OnInstantMsgClose(intptr_t, intptr_t, BCButton*) {
  if (BCShowInstantMsgPanel* window = Window()) window->Close();
  return 1;
}

int32_t OnInstantMsgRowsUp(intptr_t, intptr_t, BCButton*) {
  if (BCShowInstantMsgPanel* window = Window()) window->ScrollUp2();
  return 1;
}

int32_t OnInstantMsgRowsDown(intptr_t, intptr_t, BCButton*) {
  if (BCShowInstantMsgPanel* window = Window()) window->ScrollDown2();
  return 1;
}

// The list window closes first, so the writer does not open over it; the null name opens the
// writer without a receiver.
int32_t OnInstantMsgWrite(intptr_t, intptr_t, BCButton*) {
  if (BCShowInstantMsgPanel* window = Window()) window->Close();
  g_bcUI.OpenInstantMsgInput(nullptr);
  return 1;
}

// Queues the change as a client event for this panel instead of switching inside the button's own
// handler; the tab number travels in iValue7.
int32_t OnInstantMsgTab(intptr_t tab, intptr_t, BCButton*) {
  ClientEvent event{};
  event.iType = CLIENT_EVENT_PANEL;
  event.iTarget = INSTANT_MSG_PANEL_ID;
  event.iValue7 = int32_t(tab);
  g_bcClientEventMgr.AddEvent(event, nullptr, 0);
  return 1;
}

// Closes the reader while its ToButtons loop is still running, which is why that loop tests
// m_bOpen at each step.
int32_t OnInstantMsgDelete(intptr_t, intptr_t, BCButton*) {
  DeleteShownInstantMsg();
  return 1;
}

int32_t OnInstantMsgReaderOk(intptr_t, intptr_t, BCButton*) {
  if (BCShowInstantMsgPanel* window = Window()) window->m_reader.Close();
  return 1;
}

int32_t OnInstantMsgReaderUp(intptr_t, intptr_t, BCButton*) {
  if (BCShowInstantMsgPanel* window = Window()) window->m_reader.ScrollUp();
  return 1;
}

int32_t OnInstantMsgReaderDown(intptr_t, intptr_t, BCButton*) {
  if (BCShowInstantMsgPanel* window = Window()) window->m_reader.ScrollDown();
  return 1;
}

// -- The client events' entries

namespace {
// A closed window shows no list: its rows would only pile up until the next
// opening clears them (a closed window's reset is ignored).
int HookListMode() {
  BCShowInstantMsgPanel* window = Window();
  return window && window->m_bVisible ? window->CurrentTab() : -1;
}
void HookResetSlots() {
  if (BCShowInstantMsgPanel* window = Window()) window->ResetSlots();
}
// raw must hold a whole row record. The row is a local copy and AddRow copies it again, so raw is
// not needed after the call.
void HookAddRow(const uint8_t* raw) {
  BCShowInstantMsgPanel* window = Window();
  if (window == nullptr || raw == nullptr) return;
  const InstantMsgRow row = ReadInstantMsgRow(raw);
  window->AddRow(&row);
}
// Owns body from here: without a window it has to be deleted, since nobody else will do it.
void HookShowContents(InstantMsgBody* body) {
  if (BCShowInstantMsgPanel* window = Window())
    window->ShowContents(body);
  else
    delete body;
}
}  // namespace

// Connects the network side to the window. The hooks look the window up when they run, so this may
// be called before the panel exists; until it has been called, these four entries do not reach the
// window.
void InstallInstantMsgHooks() {
  NetDrainHooks& h = g_netDrainHooks;
  h.pfnInstantMsgListMode = HookListMode;
  h.pfnInstantMsgResetSlots = HookResetSlots;
  h.pfnInstantMsgAddRow = HookAddRow;
  h.pfnInstantMsgShowContents = HookShowContents;
}

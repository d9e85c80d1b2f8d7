/*
 * Builds the guild board's requests, turns the wrapped body into caret and scroll positions, and
 * runs the writer and reader pop-ups. A button press goes through a free callback that finds the
 * guild information window again, acts on its embedded pop-up and sends a request. Both pop-ups
 * share one cached layout: Rewrap refills it, and drawing, scrolling and the caret read it, so the
 * text must be wrapped before a line index is used. A message read from the server travels through
 * g_guildBoardMessage, which keeps the id that an edit later sends back.
 */
#include "windows/social/guild_board_panels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/system/little_endian.h"
#include "platform/text/code_page.h"
#include "platform/window/clipboard.h"
#include "platform/window/virtual_keys.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/ime_mgr.h"
#include "ui/place_panel_button.h"
#include "ui/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/social/guild_info_panel.h"
#include "windows/social/guild_msg_line_wrap.h"
#include "windows/social/scroll_thumb_picture.h"

namespace {
constexpr int kFont = 5;  // the UI's standard 10-point font
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kTextEmptyTitle = 540, kTextEmptyBody = 541, kTextGuildLevel = 546;
constexpr int kMinGuildLevel = 2;  // the board needs a guild above this level
// The thumb is drawn over 164 pixels of travel, while a drag is measured over 163.
constexpr int kThumbX = 408, kThumbTrack = 164, kThumbDragSpan = 163;
const char* const kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";
const char* const kWriterPicture = ".\\img\\inter\\guild\\write_gmsg.tga";
const char* const kReaderPicture = ".\\img\\inter\\guild\\show_gmsg.tga";

// Zero is left out because it ends the text; bytes from 128 up belong to characters and are not
// controls.
bool IsControl(uint8_t c) { return (c >= 1 && c <= 31) || c == 127; }

// Bytes of the character at i (a lead byte keeps its trail byte).
int CharSize(const char* text, int i, int end) { return PlatIsLeadByte(uint8_t(text[i])) && i + 1 < end ? 2 : 1; }

// Without a measuring function each text counts as 0 pixels wide.
int Measure(GuildMsgMeasureFn measure, const char* text) { return measure ? measure(text) : 0; }

// A counted string: length + 1 in one byte (or two), the bytes, the zero.
int PutCounted(uint8_t* out, const char* text, int maxBytes, int wide) {
  // Two bytes more than the longest body, so the zero at the end always fits.
  char cut[GUILD_MSG_TEXT_MAX + 2] = {};
  SafeCopyDbcs(cut, text ? text : "", maxBytes);
  const int n = int(std::strlen(cut));
  int at = 0;
  // The body needs the two-byte count: 512 bytes plus the zero make 513, which one byte cannot
  // hold. Names and titles reach at most 41.
  if (wide) {
    StoreU16(out, uint16_t(n + 1));
    at = 2;
  } else {
    out[0] = uint8_t(n + 1);
    at = 1;
  }
  // The zero is copied too and is part of the count: "abc" becomes 4, a, b, c, 0, and the answer
  // is 5 bytes.
  std::memcpy(out + at, cut, size_t(n) + 1);
  return at + n + 1;
}

// Null when the panel is absent or of another type, so each caller tests it before use.
BCShowGuildInfoPanel* GuildInfoWindow() {
  return dynamic_cast<BCShowGuildInfoPanel*>(g_bcUI.GetPanel(GUILD_INFO_PANEL_ID));
}

// The scroll and close buttons go through the UI manager and ignore their arguments, so they hold
// no pointer to the pop-up.
int32_t WriterClose(intptr_t, intptr_t, BCButton*) { return g_bcUI.ShowGuildInfoCloseGuildMsgWriter(); }
int32_t WriterUp(intptr_t, intptr_t, BCButton*) { return g_bcUI.ShowGuildInfoGuildMsgWriterScrollUp(); }
int32_t WriterDown(intptr_t, intptr_t, BCButton*) { return g_bcUI.ShowGuildInfoGuildMsgWriterScrollDown(); }
int32_t ReaderClose(intptr_t, intptr_t, BCButton*) { return g_bcUI.CloseGuildBoard(); }
int32_t ReaderUp(intptr_t, intptr_t, BCButton*) { return g_bcUI.ShowGuildInfoGuildMsgReaderScrollUp(); }
int32_t ReaderDown(intptr_t, intptr_t, BCButton*) { return g_bcUI.ShowGuildInfoGuildMsgReaderScrollDown(); }

void DrawAt(int x, int y, const char* text, uint32_t color = kWhite) {
  BCDxFont* font = g_pDxFonts[kFont];
  if (font && text && *text) font->DrawText(x, y, color, text, DX_FONT_STYLE_PLAIN);
}
}  // namespace

// Uses the same font as DrawAt, so the measured caret position agrees with the drawn line.
int MeasureGuildMsgText(const char* text) {
  BCDxFont* font = g_pDxFonts[kFont];
  PlatTextSize size;
  if (!font || !text || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

void LayoutGuildMsgLines(const char* text, GuildMsgMeasureFn measure, GuildMsgLayout* out) {
  WrapGuildMsgLines(text, measure, GUILD_MSG_LINE_BYTES, out);
}

int GuildMsgCaretLine(const GuildMsgLayout& layout, int caret) {
  int found = 0;
  for (int k = 0; k < layout.iCount; ++k)
    if (layout.aLines[k].iStart <= caret) found = k;
  return found;
}

// The caret is clamped into the line first, so a position outside it gives the line's left or
// right edge. The width is that of the drawn part, not of the raw bytes.
int GuildMsgCaretX(const char* text, const GuildMsgLine& line, int caret, GuildMsgMeasureFn measure) {
  char part[GUILD_MSG_LINE_BYTES + 1];
  GuildMsgDrawnPart(text, line.iStart, std::clamp(caret, line.iStart, line.iEnd), GUILD_MSG_LINE_BYTES, part);
  return Measure(measure, part);
}

// Measures a growing prefix from the line's start, one whole character at a time. With right edges
// at 7, 14 and 21 pixels, x = 10 gives the position after the second character, and x = 30 gives
// the line's end.
int GuildMsgCaretOnLine(const char* text, const GuildMsgLine& line, int x, GuildMsgMeasureFn measure) {
  for (int i = line.iStart; i < line.iEnd;) {
    const int size = CharSize(text, i, line.iEnd);
    // A control byte takes no width, so it is stepped over without being a stopping place of its
    // own.
    if (size == 1 && IsControl(uint8_t(text[i]))) {
      ++i;
      continue;
    }
    i += size;
    char part[GUILD_MSG_LINE_BYTES + 1];
    GuildMsgDrawnPart(text, line.iStart, i, GUILD_MSG_LINE_BYTES, part);
    if (Measure(measure, part) >= x) return i;
  }
  return line.iEnd;
}

// Reads twelve bytes, so the caller's field must hold at least that many.
GuildMsgDate ReadGuildMsgDate(const uint8_t* date) {
  return {LoadU16(date),     LoadU16(date + 2), LoadU16(date + 4),
          LoadU16(date + 6), LoadU16(date + 8), LoadU16(date + 10)};
}

std::string FormatGuildMsgDate(const uint8_t* date) {
  const GuildMsgDate d = ReadGuildMsgDate(date);
  // Pads a one-digit value with a zero, 7 to "07"; the year is printed without padding.
  auto two = [](int v) {
    char s[16];
    std::snprintf(s, sizeof s, v < 10 ? "0%d" : "%d", v);
    return std::string(s);
  };
  char out[64];
  std::snprintf(out, sizeof out, "%d-%s-%s %s:%s:%s", d.year, two(d.month).c_str(), two(d.day).c_str(),
                two(d.hour).c_str(), two(d.minute).c_str(), two(d.second).c_str());
  return out;
}

// Pads with spaces, unlike the reader's form: 2026, 3, 7 gives "2026- 3- 7".
std::string FormatGuildRowDate(const uint8_t* date) {
  const GuildMsgDate d = ReadGuildMsgDate(date);
  char out[32];
  std::snprintf(out, sizeof out, "%2d-%2d-%2d", d.year, d.month, d.day);
  return out;
}

// The order is player, guild, title, body and, for an edit, the id. At its longest this is 18 + 18
// + 42 + 515 + 4 = 597 bytes, within the 605 of GUILD_BOARD_REQUEST_MAX; a longer title or name
// limit must be checked against that sum.
int BuildGuildMsgSubmit(uint8_t* out, const char* player, const char* guild, const char* title, const char* body,
                        int withId, uint32_t id) {
  int n = PutCounted(out, player, GUILD_MSG_NAME_MAX, 0);
  n += PutCounted(out + n, guild, GUILD_MSG_NAME_MAX, 0);
  n += PutCounted(out + n, title, GUILD_MSG_TITLE_MAX, 0);
  n += PutCounted(out + n, body, GUILD_MSG_TEXT_MAX, 1);
  if (withId) {
    StoreU32(out + n, id);
    n += 4;
  }
  return n;
}

// Shared by the read and delete requests, which differ in their message number alone. The id
// directly follows the guild name's zero.
int BuildGuildMsgIdRequest(uint8_t* out, const char* player, const char* guild, uint32_t id) {
  int n = PutCounted(out, player, GUILD_MSG_NAME_MAX, 0);
  n += PutCounted(out + n, guild, GUILD_MSG_NAME_MAX, 0);
  StoreU32(out + n, id);
  return n + 4;
}

// The answer does not come back here: it lands in g_guildBoardMessage, and the host's Poll passes
// it to the reader.
int RequestGuildBoardMsg(uint32_t id) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCShowGuildInfoPanel* info = GuildInfoWindow();
  if (!me || !info) return 0;
  // The reader opens (and empties the opened message) before the request
  // goes: a near server's answer may arrive while its picture loads.
  info->OpenGuildMsgReader();
  uint8_t body[GUILD_BOARD_REQUEST_MAX];
  const int size = BuildGuildMsgIdRequest(body, me->GetNickName(), me->GetGuildName(), id);
  SendRequestBody(MSG_REQ_READ_GUILD_BOARD_MSG, body, size);
  return 1;
}

int32_t OnGuildMsgSubmit(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCShowGuildInfoPanel* info = GuildInfoWindow();
  if (!me || !info) return 0;
  BCInputGuildMsg& writer = info->m_writer;
  // The title is tested first, so with both empty the notice is about the title. The writer stays
  // open with its text.
  if (!writer.GetTitle()[0] || !writer.GetBody()[0]) {
    g_bcUI.ShowNoticeBox(TextOf(writer.GetTitle()[0] ? kTextEmptyBody : kTextEmptyTitle));
    return 0;
  }
  // The id of the message being rewritten is the one the reader opened.
  auto message = std::make_unique<BSGuildBoardMessage>();
  // Closing the reader leaves this record as it was, so after Rewrite it still holds the message's
  // id. For a new message the id is read but not sent.
  g_guildBoardMessage.Read(message.get());
  uint8_t body[GUILD_BOARD_REQUEST_MAX];
  const int edit = writer.m_bEditFlag;
  const int size = BuildGuildMsgSubmit(body, me->GetNickName(), me->GetGuildName(), writer.GetTitle(), writer.GetBody(),
                                       edit, message->dwId);
  SendRequestBody(edit ? MSG_REQ_EDIT_GUILD_BOARD_MSG : MSG_REQ_REGISTER_GUILD_BOARD_MSG, body, size);
  // Closed last, because the request is built from the text the two inputs hold and Close calls
  // Submit on both.
  writer.Close();
  return 1;
}

// The id comes from the reader's own copy, the message on screen, and is read before the reader
// closes.
int32_t OnGuildMsgDelete(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCShowGuildInfoPanel* info = GuildInfoWindow();
  if (!me || !info) return 0;
  uint8_t body[GUILD_BOARD_REQUEST_MAX];
  const int size = BuildGuildMsgIdRequest(body, me->GetNickName(), me->GetGuildName(), info->m_reader.m_message.dwId);
  SendRequestBody(MSG_REQ_DELETE_GUILD_BOARD_MSG, body, size);
  info->m_reader.Close();
  return 1;
}

// Takes bounded copies of the shown title and text, closes the reader and then hands the copies to
// the writer. OpenForEdit sets the edit flag there, which makes the later submit an edit instead
// of a new message.
int32_t OnGuildMsgRewrite(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCShowGuildInfoPanel* info = GuildInfoWindow();
  if (!me || !info || !info->m_bVisible) return 0;
  char title[GUILD_MSG_TITLE_SIZE];
  char text[GUILD_MSG_TEXT_SIZE];
  SafeCopyDbcs(title, info->m_reader.m_message.szTitle, GUILD_MSG_TITLE_MAX);
  SafeCopyDbcs(text, info->m_reader.m_message.szText, GUILD_MSG_TEXT_MAX);
  info->m_reader.Close();
  // Level 2 is still refused and 3 is the first accepted. The reader is already closed at this
  // point, so a refusal leaves neither pop-up open.
  if (me->m_byGuildGrade <= kMinGuildLevel) {
    g_bcUI.ShowNoticeBox(TextOf(kTextGuildLevel));
    return 0;
  }
  info->EditGuildMsgWith(title, text);
  return 1;
}

// ---- the shared pop-up

BCGuildMsgPopup::BCGuildMsgPopup(const char* background, int thumbTop)
    : m_pszBackground(background), m_iThumbTop(thumbTop) {}

// The pop-up owns its buttons, background and thumb; the slots may be empty, since deleting null
// does nothing.
BCGuildMsgPopup::~BCGuildMsgPopup() {
  for (BCButton*& button : m_apButtons) {
    delete button;
    button = nullptr;
  }
  ReleaseBackground();
  delete m_pThumb;
  m_pThumb = nullptr;
}

// Answers 1 at once when the picture is already there. On failure the pointer goes back to null,
// which Draw tests, so the pop-up still works without its background.
int BCGuildMsgPopup::LoadBackground() {
  if (m_pBackground) return 1;
  m_pBackground = new BCImage;
  if (!m_pBackground->LoadFile(m_pszBackground, 0, 0)) {
    WriteErrorLog("%s Load Error", m_pszBackground);
    delete m_pBackground;
    m_pBackground = nullptr;
    return 0;
  }
  return 1;
}

// The null pointer afterwards lets LoadBackground load again and makes a second release do
// nothing.
void BCGuildMsgPopup::ReleaseBackground() {
  delete m_pBackground;
  m_pBackground = nullptr;
}

// Must run before PlaceButton, which adds each button's offset to the position found here. A 440
// by 320 picture on an 800 by 600 screen puts the corner at 180, 140.
int BCGuildMsgPopup::InitPopup() {
  // Centred on the screen by the background's size, which is loaded for
  // that and released until the pop-up opens.
  LoadBackground();
  // Without the picture the size is 0 by 0, so the corner falls on the middle of the screen.
  m_iWidth = m_pBackground ? m_pBackground->m_iWidth : 0;
  m_iHeight = m_pBackground ? m_pBackground->m_iHeight : 0;
  m_iX = (g_iScreenWidth - m_iWidth) / 2;
  m_iY = (g_iScreenHeight - m_iHeight) / 2;
  ReleaseBackground();
  delete m_pThumb;
  m_pThumb = LoadThumbPicture(kThumbPicture);
  return 1;
}

// Replaces whatever the slot held. The screen position is fixed at this moment, so a later change
// of m_iX or m_iY does not move the button.
void BCGuildMsgPopup::PlaceButton(int slot, int x, int y, const char* picture,
                                  int (*callback)(intptr_t, intptr_t, BCButton*)) {
  delete m_apButtons[slot];
  m_apButtons[slot] = MakePictureButton(this, slot, m_iX + x, m_iY + y, picture, callback);
}

// m_iLast is inclusive: 3 lines give 0 to 2, 30 lines give 0 to 13, and an empty layout gives 0 to
// -1, which draws nothing.
void BCGuildMsgPopup::ResetView() {
  m_iFirst = 0;
  m_iLast = std::min(m_layout.iCount, GUILD_MSG_VISIBLE_LINES) - 1;
}

// The answer tells LayoutLines that the caret's line and x are stale. The cache looks at the text
// alone, so a new m_pfnMeasure takes effect when the text changes or m_bWrappedOnce is cleared.
int BCGuildMsgPopup::Rewrap(const char* text) {
  if (!text) text = "";
  // The flag matters for empty text: m_wrapped starts empty, so without it the first wrap of ""
  // would be skipped and the layout would have no line at all.
  if (m_bWrappedOnce && m_wrapped == text) return 0;
  m_wrapped = text;
  m_bWrappedOnce = 1;
  LayoutGuildMsgLines(text, m_pfnMeasure, &m_layout);
  ++m_iWraps;
  // The view is kept while it still fits the new text. Showing 5 to 18 when the text shrinks to 15
  // lines goes back to 0 to 13.
  if (m_iLast >= m_layout.iCount || m_iLast < m_iFirst) ResetView();
  return 1;
}

// Both ends move together, so the view stays 14 lines high; a body that fits is shown from its
// start.
void BCGuildMsgPopup::ScrollUp() {
  if (m_layout.iCount <= GUILD_MSG_VISIBLE_LINES) {
    ResetView();
  } else if (m_iFirst > 0) {
    --m_iFirst;
    --m_iLast;
  }
}

// Stops when the last line is in view, so no blank rows appear below the text.
void BCGuildMsgPopup::ScrollDown() {
  if (m_layout.iCount <= GUILD_MSG_VISIBLE_LINES) {
    ResetView();
  } else if (m_iLast < m_layout.iCount - 1) {
    ++m_iFirst;
    ++m_iLast;
  }
}

void BCGuildMsgPopup::DragTo(int y) {
  const int count = m_layout.iCount;
  if (count <= GUILD_MSG_VISIBLE_LINES) return;
  const int top = m_iY + m_iThumbTop;
  // A pointer dragged past either end of the track counts as that end.
  const int cy = std::clamp(y, top, top + kThumbDragSpan);
  int first = int(double(count - GUILD_MSG_VISIBLE_LINES) * (cy - top) / kThumbDragSpan + 0.49);
  first = std::clamp(first, 0, count - GUILD_MSG_VISIBLE_LINES);
  m_iFirst = first;
  m_iLast = first + GUILD_MSG_VISIBLE_LINES - 1;
}

int BCGuildMsgPopup::ThumbOffset() const {
  const int count = m_layout.iCount;
  if (count <= GUILD_MSG_VISIBLE_LINES) return -1;
  return (m_iLast - (GUILD_MSG_VISIBLE_LINES - 1)) * kThumbTrack / (count - GUILD_MSG_VISIBLE_LINES);
}

int BCGuildMsgPopup::ThumbHit(int x, int y) const {
  const int offset = ThumbOffset();
  if (offset < 0) return 0;
  // The hit box begins two pixels above and two left of where DrawThumb puts the picture.
  const int ty = m_iY + m_iThumbTop - 2 + offset;
  return IsPointInRect(m_iX + 406, ty, m_iX + 423, ty + 18, x, y);
}

int BCGuildMsgPopup::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  // A callback may close the pop-up or its host: each slot is read afresh.
  for (int i = 0; i < GUILD_MSG_BUTTON_SLOTS && m_bVisible; ++i)
    if (m_apButtons[i]) (m_apButtons[i]->*handler)(x, y);
  return 1;
}

void BCGuildMsgPopup::DrawButtons() {
  for (BCButton* button : m_apButtons)
    if (button && button->m_bShown) button->Draw();
}

// Rows are 14 pixels apart, and k counts from the top of the view, not from the top of the text.
// The test against iCount keeps a stale m_iLast from reading past the wrapped lines.
void BCGuildMsgPopup::DrawLines(int x, int y) {
  for (int k = 0, line = m_iFirst; line <= m_iLast && line < m_layout.iCount; ++k, ++line)
    if (line >= 0) DrawAt(m_iX + x, m_iY + y + 14 * k, m_layout.aLines[line].szText);
}

void BCGuildMsgPopup::DrawThumb() {
  const int offset = ThumbOffset();
  if (m_pThumb && offset >= 0) m_pThumb->Draw(float(m_iX + kThumbX), float(m_iY + m_iThumbTop + offset), 0, 1, 1);
}

// ---- the writer

BCInputGuildMsg::BCInputGuildMsg()
    : BCGuildMsgPopup(kWriterPicture, 76),
      m_title(GUILD_MSG_TITLE_MAX, 0, 0, nullptr, nullptr, nullptr),
      m_body(GUILD_MSG_TEXT_MAX, 0, 0, nullptr, nullptr, nullptr) {}

// InitPopup comes first because the buttons and both inputs are placed from the position it
// computes.
int BCInputGuildMsg::Init() {
  InitPopup();
  PlaceButton(0, 229, 284, ".\\img\\inter\\common\\ok", OnGuildMsgSubmit);
  PlaceButton(1, 317, 284, ".\\img\\inter\\common\\cancel", WriterClose);
  PlaceButton(2, 407, 58, ".\\img\\inter\\common\\sc_up", WriterUp);
  PlaceButton(3, 407, 258, ".\\img\\inter\\common\\sc_down", WriterDown);
  // Both inputs get the font that MeasureGuildMsgText measures, so caret and text line up.
  for (TextInputMgr* input : {&m_title, &m_body}) {
    input->m_pDxFont = g_pDxFonts[kFont];
    input->m_pTextureFont = g_pTextureFonts[kFont];
    input->m_bUseDxFont = 1;
  }
  // The same place at which Draw paints the title while it is inactive, so the text does not jump
  // when the focus changes.
  m_title.SetPosition(m_iX + 43, m_iY + 32);
  m_body.SetPosition(m_iX + 43, m_iY + 64);
  m_body.m_bEnterAllowed = 1;
  return 1;
}

// Exactly one of the two inputs is active after this call; the handlers rely on it to choose where
// keys and pasted text go.
void BCInputGuildMsg::Activate(int title) {
  m_title.m_bActive = title ? 1 : 0;
  m_body.m_bActive = title ? 0 : 1;
}

// Starts a new message: both inputs empty, focus on the title, edit flag off. The input method
// enabled here is disabled again by Close.
void BCInputGuildMsg::Open() {
  LoadBackground();
  m_bVisible = 1;
  m_title.Clear();
  m_body.Clear();
  Activate(1);
  g_bcImeMgr.Enable();
  m_bRelayout = 0;
  m_bDragging = 0;
  m_bEditFlag = 0;
  m_iLaidCaret = -1;
  // Forces a fresh wrap, so that the layout of the previous message is dropped even when the text
  // compares equal.
  m_bWrappedOnce = 0;
  LayoutLines();
  ResetView();
}

// Open has to run first, since it clears both inputs and the edit flag that are set below.
void BCInputGuildMsg::OpenForEdit(const char* title, const char* body) {
  Open();
  char cutTitle[GUILD_MSG_TITLE_SIZE];
  char cutBody[GUILD_MSG_TEXT_SIZE];
  SafeCopyDbcs(cutTitle, title ? title : "", GUILD_MSG_TITLE_MAX);
  SafeCopyDbcs(cutBody, body ? body : "", GUILD_MSG_TEXT_MAX);
  m_title.SetText(cutTitle);
  m_body.SetText(cutBody);
  m_bEditFlag = 1;
  // Makes the next LayoutLines wrap the new body and bring the caret's line into view.
  m_bRelayout = 1;
}

void BCInputGuildMsg::Close() {
  // The host closes the writer with itself: the input method is left alone
  // when the writer was not open.
  if (m_bVisible) g_bcImeMgr.Disable();
  m_bVisible = 0;
  m_title.Submit();
  m_body.Submit();
  m_bDragging = 0;
  ReleaseBackground();
}

// Answers 1 while the writer is open, whether or not an input took the character. A typed title
// needs no re-layout, because only the body is wrapped.
int BCInputGuildMsg::OnChar(int code) {
  if (!m_bVisible) return 0;
  if (m_title.m_bActive) return m_title.OnChar(code), 1;
  if (m_body.m_bActive) {
    m_body.OnChar(code);
    m_bRelayout = 1;
  }
  return 1;
}

int BCInputGuildMsg::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!m_bVisible) return 0;
  if (m_title.m_bActive) return m_title.OnImeComposition(window, wParam, lParam), 1;
  if (m_body.m_bActive && m_body.OnImeComposition(window, wParam, lParam)) m_bRelayout = 1;
  return 1;
}

int BCInputGuildMsg::OnKeyDown(int virtualKey) {
  if (!m_bVisible) return 0;
  // With the title active the key is reported as handled but changes nothing.
  if (!m_body.m_bActive) return 1;
  // Up and Down start from m_iCaretLine and m_iCaretX, so these must match the present text and
  // caret before the key is handled.
  LayoutLines();
  const char* text = m_body.GetText();
  switch (virtualKey) {
    case VK_LEFT: m_body.MoveCaretLeft(); break;
    case VK_RIGHT: m_body.MoveCaretRight(); break;
    case VK_DELETE:
      m_body.DeleteAtCaret();
      m_bRelayout = 1;
      break;
    case VK_UP:
      if (m_iCaretLine <= 0) break;
      m_body.m_iCaret = GuildMsgCaretOnLine(text, m_layout.aLines[m_iCaretLine - 1], m_iCaretX, m_pfnMeasure);
      if (m_iCaretLine - 1 < m_iFirst) {
        --m_iFirst;
        --m_iLast;
      }
      break;
    case VK_DOWN:
      if (m_iCaretLine >= m_layout.iCount - 1) break;
      m_body.m_iCaret = GuildMsgCaretOnLine(text, m_layout.aLines[m_iCaretLine + 1], m_iCaretX, m_pfnMeasure);
      if (m_iCaretLine + 1 > m_iLast) {
        ++m_iFirst;
        ++m_iLast;
      }
      break;
    default: break;
  }
  // Refreshes the caret's line and x for its new position. The x is not remembered between
  // presses: the next Up or Down starts from where the caret really landed.
  LayoutLines();
  return 1;
}

void BCInputGuildMsg::InsertPasted(const char* pasted) {
  if (!m_bVisible || !pasted) return;
  TextInputMgr& input = m_title.m_bActive ? m_title : m_body;
  // Neither input active: the text is dropped.
  if (!input.m_bActive) return;
  const int isBody = &input == &m_body;
  char text[GUILD_MSG_TEXT_MAX + 1];
  SafeCopyDbcs(text, pasted, isBody ? GUILD_MSG_TEXT_MAX : GUILD_MSG_TITLE_MAX);
  // A double-byte character is stepped over whole, so its second byte is not mistaken for a tab or
  // a line feed.
  for (int i = 0; text[i]; ++i) {
    if (PlatIsLeadByte(uint8_t(text[i])) && text[i + 1]) {
      ++i;
      continue;
    }
    if (text[i] == '\t') text[i] = ' ';
    // The body's lines end at carriage returns, so a line feed is turned into one; in the title it
    // is left as it is.
    if (isBody && text[i] == '\n') text[i] = '\r';
  }
  input.InsertText(text);
  if (isBody) m_bRelayout = 1;
}

int BCInputGuildMsg::Paste() {
  if (!m_bVisible) return 0;
  // Room for twice the body's limit; InsertPasted does the cutting to the active input's own
  // limit.
  char text[GUILD_MSG_TEXT_MAX * 2 + 2] = {};
  // Still answers 1 when nothing could be pasted, because an open writer takes the key either way.
  if (!PasteTextFromClipboard(text, int(sizeof text))) return 1;
  InsertPasted(text);
  return 1;
}

void BCInputGuildMsg::LayoutLines() {
  const char* text = m_body.GetText();
  const int rewrapped = Rewrap(text);
  // The caret is located again after a new wrap or a caret move. Otherwise the stored line and x
  // still hold, and a frame without changes measures nothing.
  if (rewrapped || m_iLaidCaret != m_body.m_iCaret) {
    m_iLaidCaret = m_body.m_iCaret;
    m_iCaretLine = GuildMsgCaretLine(m_layout, m_body.m_iCaret);
    m_iCaretX = GuildMsgCaretX(text, m_layout.aLines[m_iCaretLine], m_body.m_iCaret, m_pfnMeasure);
  }
  if (m_bRelayout) {
    const int count = m_layout.iCount;
    m_iFirst = std::min(m_iCaretLine, std::max(count - GUILD_MSG_VISIBLE_LINES, 0));
    m_iLast = std::min(m_iFirst + GUILD_MSG_VISIBLE_LINES - 1, count - 1);
    m_bRelayout = 0;
  }
}

void BCInputGuildMsg::Draw() {
  if (!m_bVisible) return;
  LayoutLines();
  if (m_pBackground) m_pBackground->Draw(float(m_iX), float(m_iY), 0, 1.0f, 1.0f);
  DrawButtons();
  // The input draws itself only while active; the title stays shown.
  m_title.m_bCaretBlink = uint8_t(m_bCaretBlink);
  if (m_title.m_bActive)
    m_title.Draw(1);
  else
    DrawAt(m_iX + 43, m_iY + 32, m_title.GetText());
  DrawLines(41, 62);
  // The caret is drawn in the lit half of its blink and only while its line is in view; scrolling
  // away hides it without moving it.
  if (m_body.m_bActive && m_bCaretBlink && m_iCaretLine >= m_iFirst && m_iCaretLine <= m_iLast) {
    const int cx = m_iX + 41 + m_iCaretX, cy = m_iY + 62 + 14 * (m_iCaretLine - m_iFirst);
    const int caret = m_body.m_iCaret;
    const char* text = m_body.GetText();
    // While a syllable is being composed, the double-byte character at the caret is shown in black
    // on a white 12 by 12 box instead of the bar. The length test makes sure both of its bytes
    // exist.
    if (g_bcImeMgr.m_bComposing && caret + 1 < m_body.m_iLength && PlatIsLeadByte(uint8_t(text[caret]))) {
      const char syllable[3] = {text[caret], text[caret + 1], 0};
      DrawColorRect(float(cx), float(cy), 12.0f, 12.0f, kWhite, 1.0f);
      DrawAt(cx, cy, syllable, 0xFF000000u);
    } else {
      DrawAt(cx - 2, cy, "|");
    }
    if (m_body.m_bShowComposition) m_body.DrawImeAt(cx, cy, 14);
  }
  DrawThumb();
}

int BCInputGuildMsg::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  // The thumb is tested first, so a press on it neither changes the focus nor reaches a button.
  if (ThumbHit(x, y)) {
    m_bDragging = 1;
    return 1;
  }
  if (IsPointInRect(m_iX + 42, m_iY + 27, m_iX + 319, m_iY + 49, x, y)) Activate(1);
  if (IsPointInRect(m_iX + 41, m_iY + 61, m_iX + 399, m_iY + 273, x, y)) Activate(0);
  return ToButtons(&BCButton::OnLButtonDown, x, y);
}

// ---- the reader

BCShowGuildMsgContents::BCShowGuildMsgContents() : BCGuildMsgPopup(kReaderPicture, 90) {}

// Slots 0 and 4 are Delete and Rewrite; Open shows or hides them by these numbers, so the two
// places must agree.
int BCShowGuildMsgContents::Init() {
  InitPopup();
  PlaceButton(0, 230, 291, ".\\img\\inter\\common\\del", OnGuildMsgDelete);
  PlaceButton(1, 317, 291, ".\\img\\inter\\common\\ok", ReaderClose);
  PlaceButton(2, 407, 72, ".\\img\\inter\\common\\sc_up", ReaderUp);
  PlaceButton(3, 407, 272, ".\\img\\inter\\common\\sc_down", ReaderDown);
  PlaceButton(4, 143, 291, ".\\img\\inter\\common\\rewrite", OnGuildMsgRewrite);
  return 1;
}

void BCShowGuildMsgContents::Open() {
  LoadBackground();
  m_bVisible = 1;
  // Drops the previous message, so that Poll cannot hand it to the reader as the answer to the new
  // request.
  g_guildBoardMessage.Clear();
  m_message = BSGuildBoardMessage{};
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  // Without the player's unit the officers' buttons stay hidden.
  const int officer = me && (me->m_byGuildRank == 1 || me->m_byGuildRank == 3);
  for (int slot : {0, 4})
    if (m_apButtons[slot]) m_apButtons[slot]->m_bShown = uint8_t(officer);
  m_bDragging = 0;
  m_bWrappedOnce = 0;
  // Gives the layout one empty line to show until the message arrives.
  Rewrap("");
  ResetView();
}

// m_message keeps its content; the next Open clears it.
void BCShowGuildMsgContents::Close() {
  m_bVisible = 0;
  m_bDragging = 0;
  ReleaseBackground();
}

void BCShowGuildMsgContents::TakeMessage(const BSGuildBoardMessage& message) {
  m_message = message;
  // Every string read within its field, whatever the record holds.
  m_message.szWriter[GUILD_BOARD_WRITER_SIZE - 1] = 0;
  m_message.szTitle[GUILD_MSG_TITLE_SIZE - 1] = 0;
  m_message.szText[GUILD_MSG_TEXT_MAX] = 0;
  // Rewrap alone may keep an old scroll position that still fits, so the flag makes Draw go back
  // to the first line.
  m_bRelayout = 1;
}

void BCShowGuildMsgContents::Draw() {
  if (!m_bVisible) return;
  // Wrapping comes before ResetView, which takes the number of lines from the new layout.
  Rewrap(m_message.szText);
  if (m_bRelayout) {
    ResetView();
    m_bRelayout = 0;
  }
  if (m_pBackground) m_pBackground->Draw(float(m_iX), float(m_iY), 0, 1.0f, 1.0f);
  DrawButtons();
  DrawLines(47, 77);
  DrawAt(m_iX + 45, m_iY + 21, m_message.szTitle);
  DrawAt(m_iX + 45, m_iY + 51, m_message.szWriter);
  // After Open the id is 0 and the title empty, so no date of zeros is drawn before the message
  // arrives.
  if (m_message.dwId != 0 || m_message.szTitle[0])
    DrawAt(m_iX + 284, m_iY + 51, FormatGuildMsgDate(m_message.abyDate).c_str());
  DrawThumb();
}

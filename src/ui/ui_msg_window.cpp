/*
 * Keeps messages in a ring of line slots and shows a sliding range of them. A SetLayout call fixes
 * the rows, fonts and origin and empties the list; AddLine then fills slots and moves the range
 * m_iFirst to m_iLast, which the scroll methods also set. Draw and the hit tests walk that same
 * range up to VisibleEnd and place line i at row i - m_iFirst through RowX and RowY, so a change
 * to the range or the row positions affects both what is seen and what can be clicked.
 */
#include "ui/ui_msg_window.h"

#include <algorithm>
#include <cstring>

#include "core/state/app_globals.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/device/screen_size.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The UI fonts of plain and bold lines, and the one senders and link
// hits are measured in.
constexpr int kNormalFont = 5;
constexpr int kBoldFont = 3;

int TextWidth(BCDxFont* font, const char* text, int* height = nullptr) {
  PlatTextSize size;
  if (font) font->GetTextExtent(text, &size);
  if (height) *height = size.cy;
  return size.cx;
}

int ClampRows(int rows) { return std::clamp(rows, 0, MSG_WINDOW_MAX_ROWS); }

}  // namespace

UIMsgLine::UIMsgLine() {
  Clear();
  dwColor = kWhite;
}

// Leaves dwColor alone, which is why the constructor sets it separately; AddLine gives the slot
// its new colour.
void UIMsgLine::Clear() {
  dwTime = 0;
  std::memset(szText, 0, sizeof szText);
  std::memset(abyLinkMap, 0, sizeof abyLinkMap);
  std::memset(szSender, 0, sizeof szSender);
  std::memset(&links, 0, sizeof links);
  bBold = 0;
  iValue = 0;
}

BCUIMsgWindow::BCUIMsgWindow() {}

void BCUIMsgWindow::SetDefaultFonts() {
  m_pFont = g_pDxFonts[kNormalFont];
  m_pBoldFont = g_pDxFonts[kBoldFont];
}

// The layouts call this last because m_iLast is taken from m_iRows, which must already hold the
// new row count.
void BCUIMsgWindow::Empty() {
  for (UIMsgLine& line : m_aLines) line.Clear();
  m_iRingStart = 0;
  m_iCount = 0;
  m_iFirst = 0;
  m_iLast = m_iRows - 1;
}

void BCUIMsgWindow::SetLayoutChat(int rows) {
  m_iLayout = MSG_LAYOUT_CHAT;
  m_iRows = ClampRows(rows);
  // Fills all row positions, not just the visible ones, so SetRowCount can raise the count later.
  // With the origin below, row 2 lies at 554 + 6 + 34 = 594.
  for (int i = 0; i < MSG_WINDOW_MAX_ROWS; ++i) m_aRows[i] = {28, 6 + 17 * i};
  m_iOriginX = 0;
  m_iOriginY = 554;
  m_iOffsetX = m_iOffsetY = 0;
  m_iTrackLength = 128;
  SetDefaultFonts();
  Empty();
}

void BCUIMsgWindow::SetLayoutBox(int originX, int originY, int rowX, int rowY, int height, int trackLength, int type,
                                 BCDxFont* normal, BCDxFont* bold) {
  m_pFont = normal;
  m_pBoldFont = bold;
  int textHeight = 0;
  TextWidth(m_pFont, "A", &textHeight);
  // One pixel separates the rows. A text height of 12 makes rows of 13, so a box height of 100
  // holds 7 of them.
  const int lineHeight = textHeight + 1;
  m_iRows = ClampRows(height / lineHeight);
  for (int i = 0; i < m_iRows; ++i) m_aRows[i] = {rowX, rowY + i * lineHeight};
  m_iOriginX = originX;
  m_iOriginY = originY;
  m_iTrackLength = trackLength;
  m_iLayout = type;
  m_iOffsetX = m_iOffsetY = 0;
  Empty();
}

// The origin stays as it was, whereas SetLayout2 to SetLayout4 reset it to zero.
void BCUIMsgWindow::SetLayout1() {
  m_iLayout = MSG_LAYOUT_1;
  m_iRows = 5;
  for (int i = 0; i <= 5; ++i) m_aRows[i] = {28, 8 + 17 * i};
  m_iOffsetX = m_iOffsetY = 0;
  SetDefaultFonts();
  Empty();
}

void BCUIMsgWindow::SetLayout1Small() {
  m_iLayout = MSG_LAYOUT_1;
  m_iRows = 5;
  for (int i = 0; i <= 2; ++i) m_aRows[i] = {8, 126 + 16 * i};
  m_iOffsetX = m_iOffsetY = 0;
  SetDefaultFonts();
  Empty();
}

void BCUIMsgWindow::SetLayout2() {
  m_iLayout = MSG_LAYOUT_2;
  m_iRows = 6;
  for (int i = 0; i < 6; ++i)
    m_aRows[i] = g_iNationCode == 3 ? MsgRowPos{6, 439 + 16 * i} : MsgRowPos{23, 448 + 16 * i};
  m_iOriginX = m_iOriginY = m_iOffsetX = m_iOffsetY = 0;
  SetDefaultFonts();
  Empty();
}

void BCUIMsgWindow::SetLayout3() {
  m_iLayout = MSG_LAYOUT_3;
  m_iRows = 7;
  for (int i = 0; i < 7; ++i) m_aRows[i] = {368, 448 + 16 * i};
  m_iOriginX = m_iOriginY = m_iOffsetX = m_iOffsetY = 0;
  SetDefaultFonts();
  Empty();
}

void BCUIMsgWindow::SetLayout4() {
  m_iLayout = MSG_LAYOUT_4;
  m_iRows = 14;
  for (int i = 0; i < 14; ++i) m_aRows[i] = {20, 42 + 16 * i};
  m_iOriginX = m_iOriginY = m_iOffsetX = m_iOffsetY = 0;
  SetDefaultFonts();
  Empty();
}

void BCUIMsgWindow::SetOrigin(int x, int y) {
  m_iOriginX = x;
  m_iOriginY = y;
}

void BCUIMsgWindow::SetOriginBottom() { SetOrigin(0, g_iScreenHeight - 200); }

// Changes the count without moving m_iFirst or m_iLast; ScrollToEnd recomputes both from it.
void BCUIMsgWindow::SetRowCount(int rows) { m_iRows = ClampRows(rows); }

// Unlike Empty, this leaves the old contents in the slots. That works because AddLine writes every
// field of the slot it takes.
void BCUIMsgWindow::Clear() {
  m_iCount = 0;
  m_iRingStart = 0;
  m_iFirst = 0;
  m_iLast = m_iRows - 1;
}

void BCUIMsgWindow::DropOldestLine() {
  // The mask wraps the index and needs a line count that is a power of two: 255 + 1 = 256, and 256
  // & 255 = 0.
  m_iRingStart = (m_iRingStart + 1) & (MSG_WINDOW_LINE_COUNT - 1);
  --m_iCount;
}

int BCUIMsgWindow::AddLine(const char* text, uint32_t color, int bold, const char* sender, int value,
                           const ItemLinkBlock* links, const uint8_t* linkMap) {
  if (m_iCount >= MSG_WINDOW_LINE_COUNT) DropOldestLine();
  // After a drop at 256 the count is 255, so this is the slot the oldest line just gave up.
  UIMsgLine& line = Line(m_iCount);
  SafeCopyDbcs(line.szText, text ? text : "", MSG_LINE_TEXT_SIZE - 1);
  // A plain line gets a plain map, so a click on it cannot answer a link
  // that an older line left in the slot.
  if (linkMap)
    std::memcpy(line.abyLinkMap, linkMap, sizeof line.abyLinkMap);
  else
    std::memset(line.abyLinkMap, 0, sizeof line.abyLinkMap);
  SafeCopyDbcs(line.szSender, sender ? sender : "", MSG_LINE_SENDER_SIZE - 1);
  line.dwColor = color;
  line.bBold = bold;
  line.iValue = value;
  line.dwTime = timeGetTime();
  if (links)
    line.links = *links;
  else
    std::memset(&line.links, 0, sizeof line.links);
  ++m_iCount;
  // While the lines fit, the range covers them all. Beyond that it slides by one: with 5 rows, the
  // sixth line moves it from 0..4 to 1..5. A view scrolled back slides too and so keeps its
  // distance from the newest line.
  if (m_iRows >= m_iCount) {
    m_iFirst = 0;
    m_iLast = m_iCount - 1;
  } else if (m_iCount < MSG_WINDOW_LINE_COUNT) {
    ++m_iFirst;
    ++m_iLast;
  }
  return 1;
}

BCDxFont* BCUIMsgWindow::FontOf(const UIMsgLine& line) const { return line.bBold ? m_pBoldFont : m_pFont; }

// m_iLast can lie past the lines held: after Empty with 5 rows it is 4 while the count is 0, and
// the result of -1 keeps the loops from running. The third bound keeps the row number inside
// m_aRows.
int BCUIMsgWindow::VisibleEnd() const { return std::min({m_iLast, m_iCount - 1, m_iFirst + MSG_WINDOW_MAX_ROWS - 1}); }

void BCUIMsgWindow::Draw(int scrollToEnd) {
  if (m_iCount <= 0) return;
  if (scrollToEnd) ScrollToEnd();
  for (int i = std::max(m_iFirst, 0); i <= VisibleEnd(); ++i) {
    const UIMsgLine& line = Line(i);
    // An empty line still uses up its row, as the row comes from i and not from the number of
    // lines drawn.
    if (!line.szText[0]) continue;
    BCDxFont* font = FontOf(line);
    if (!font) continue;
    const int r = i - m_iFirst;
    int x = RowX(r);
    // The row position is the right edge here: at x 300 a text 80 wide starts at 220.
    if (m_iLayout == MSG_LAYOUT_RIGHT_ALIGNED) x -= TextWidth(font, line.szText);
    font->DrawText(x, RowY(r), line.dwColor, line.szText, DX_FONT_STYLE_PLAIN);
  }
}

int BCUIMsgWindow::ScrollUp() {
  if (m_iCount > m_iRows && m_iFirst > 0) {
    --m_iFirst;
    --m_iLast;
  } else if (m_iRows >= m_iCount) {
    m_iFirst = 0;
    m_iLast = m_iCount - 1;
  }
  return 1;
}

void BCUIMsgWindow::ScrollTo(int firstLine) {
  // A position out of range is ignored, not clamped. With 20 lines and 5 rows, 0 to 15 are
  // accepted.
  if (firstLine < 0 || firstLine + m_iRows > m_iCount) return;
  m_iFirst = firstLine;
  m_iLast = m_iRows >= m_iCount ? m_iCount - 1 : firstLine + m_iRows - 1;
}

void BCUIMsgWindow::ScrollToEnd() {
  if (m_iCount > m_iRows) {
    m_iLast = m_iCount - 1;
    m_iFirst = m_iCount - m_iRows;
  } else {
    m_iFirst = 0;
    m_iLast = m_iCount - 1;
  }
}

int BCUIMsgWindow::GetThumbOffset() {
  if (m_iRows >= m_iCount) return -1;
  const bool nation3 = g_iNationCode == 3;
  int track;
  switch (m_iLayout) {
    case MSG_LAYOUT_CHAT:
    case MSG_LAYOUT_BOX:
    case MSG_LAYOUT_RIGHT_ALIGNED: track = m_iTrackLength; break;
    case MSG_LAYOUT_1: track = nation3 ? 49 : 45; break;
    case MSG_LAYOUT_2: track = nation3 ? 44 : 49; break;
    case MSG_LAYOUT_3: track = nation3 ? 69 : 74; break;
    case MSG_LAYOUT_4: track = 182; break;
    default: return -1;
  }
  const int k = m_iLast - m_iRows + 1, n = m_iCount - m_iRows;
  return k * track / n;
}

int BCUIMsgWindow::IsOnThumb(int x, int y, int trackX, int trackY, int thumbWidth, int thumbHeight) {
  const int offset = GetThumbOffset();
  if (offset == -1) return 0;
  // Adds the window's offset but, unlike RowX and RowY, not its origin. The thumb's area is
  // widened by a few pixels around its place.
  const int left = trackX + m_iOffsetX - 2, top = trackY + offset + m_iOffsetY - 2;
  return IsPointInRect(left, top, left + thumbWidth + 1, top + thumbHeight + 1, x, y);
}

void BCUIMsgWindow::DragThumb(int, int y, int, int trackTop, int trackLength) {
  // A track without length has one place: the top.
  if (trackLength == 0) {
    ScrollTo(0);
    return;
  }
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  y = std::clamp(y, trackTop, trackTop + std::max(trackLength, 0));
  const double line = double(m_iCount - m_iRows) * double(y - trackTop) / double(trackLength) + 0.49;
  ScrollTo(int(line));
}

int BCUIMsgWindow::GetSenderAt(int x, int y, char out[MSG_LINE_SENDER_SIZE]) {
  BCDxFont* font = g_pDxFonts[kBoldFont];
  for (int i = std::max(m_iFirst, 0); i <= VisibleEnd(); ++i) {
    const UIMsgLine& line = Line(i);
    if (!line.szSender[0]) continue;
    int height = 0;
    // The area is as wide as the sender's name in the bold UI font, whatever the line's own font,
    // and starts at the row's left.
    const int width = TextWidth(font, line.szSender, &height);
    const int r = i - m_iFirst, left = RowX(r), top = RowY(r);
    if (IsPointInRect(left, top, left + width, top + height, x, y)) {
      std::memcpy(out, line.szSender, MSG_LINE_SENDER_SIZE);
      return 1;
    }
  }
  return 0;
}

int BCUIMsgWindow::GetValueAt(int x, int y, int* out) {
  for (int i = std::max(m_iFirst, 0); i <= VisibleEnd(); ++i) {
    const UIMsgLine& line = Line(i);
    if (!line.szText[0]) continue;
    int height = 0;
    // Uses the same font and right-aligned shift as Draw, so the area matches the text on screen.
    const int width = TextWidth(FontOf(line), line.szText, &height);
    const int r = i - m_iFirst;
    int left = RowX(r);
    if (m_iLayout == MSG_LAYOUT_RIGHT_ALIGNED) left -= width;
    const int top = RowY(r);
    if (IsPointInRect(left, top, left + width, top + height, x, y)) {
      if (out) *out = line.iValue;
      return 1;
    }
  }
  return 0;
}

int BCUIMsgWindow::ClickLinkAt(int x, int y, uint8_t out[ITEM_LINK_RECORD_SIZE]) {
  BCDxFont* lineFont = g_pDxFonts[kBoldFont];
  BCDxFont* charFont = g_pDxFonts[kNormalFont];
  for (int i = std::max(m_iFirst, 0); i <= VisibleEnd(); ++i) {
    const UIMsgLine& line = Line(i);
    if (!line.szText[0]) continue;
    int height = 0;
    // The line is found with its width in the bold font, while the characters below are measured
    // in the normal one.
    const int width = TextWidth(lineFont, line.szText, &height);
    const int r = i - m_iFirst, left = RowX(r), top = RowY(r);
    if (!IsPointInRect(left, top, left + width, top + height, x, y)) continue;
    // The character under the point ends the shortest prefix whose extent
    // holds it.
    char prefix[MSG_LINE_TEXT_SIZE];
    const int length = int(std::strlen(line.szText));
    for (int at = 0; at < length;) {
      // A double-byte character is taken whole, so the prefix never ends inside one; a lead byte
      // at the very end counts as a single byte.
      const int step = PlatIsLeadByte(static_cast<unsigned char>(line.szText[at])) && at + 1 < length ? 2 : 1;
      std::memcpy(prefix, line.szText, size_t(at + step));
      prefix[at + step] = 0;
      int prefixHeight = 0;
      const int prefixWidth = TextWidth(charFont, prefix, &prefixHeight);
      if (IsPointInRect(left, top, left + prefixWidth, top + prefixHeight, x, y)) {
        // The map entry of the character's first byte decides. With characters 7 wide, a point 16
        // pixels in passes the prefixes of 7 and 14 and falls in that of 21, so entry 2 is read.
        // Links count from 1, so link 1 is record 0; a plain character answers 0 and leaves out
        // untouched.
        const int link = line.abyLinkMap[at];
        if (link < 1 || link > ITEM_LINK_COUNT) return 0;
        std::memcpy(out, line.links.abyLinks[link - 1], ITEM_LINK_RECORD_SIZE);
        return 1;
      }
      at += step;
    }
    return 1;
  }
  return 0;
}

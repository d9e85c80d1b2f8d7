/*
 * Keeps a window of rows over a list and converts between that window and the thumb's pixel
 * position. Create sets up the arrows and track, and SetRange starts a list at its top. The line
 * steps and SetFirst then move the window, GetThumbOffset derives the thumb from it for drawing
 * and hit tests, and DragThumbTo goes the other way, from a pixel to a row, through SetFirst.
 */
#include "ui/scroll_bar.h"

#include "engine/image/image.h"

void BCScrollBar::StoreTrack(int thumbHeight, int trackX, int trackTop, int trackRight, int trackBottom) {
  m_iThumbHeight = thumbHeight;
  m_iTrackX = trackX;
  m_iTrackTop = trackTop;
  m_iTrackRight = trackRight;
  m_iTrackBottom = trackBottom;
  // This is the thumb's offset at the end of the list: a track from 100 to 299 with a thumb of 20
  // gives 180.
  m_iTrackLength = trackBottom - trackTop - thumbHeight + 1;
}

void BCScrollBar::Create(const ButtonDef arrows[2], BCImage* thumb, int thumbWidth, int thumbHeight, int trackX,
                         int trackTop, int trackRight, int trackBottom) {
  m_upArrow.Init(&arrows[0], nullptr, nullptr);
  m_downArrow.Init(&arrows[1], nullptr, nullptr);
  m_pThumb = thumb;
  m_iThumbWidth = thumbWidth;
  StoreTrack(thumbHeight, trackX, trackTop, trackRight, trackBottom);
}

// The row window is left alone, so the list stays scrolled where it was.
void BCScrollBar::Move(const ButtonDef arrows[2], BCImage*, int, int thumbHeight, int trackX, int trackTop,
                       int trackRight, int trackBottom) {
  m_upArrow.MoveTo(arrows[0].x, arrows[0].y);
  m_downArrow.MoveTo(arrows[1].x, arrows[1].y);
  StoreTrack(thumbHeight, trackX, trackTop, trackRight, trackBottom);
}

// With 30 rows, 10 visible and first 5, last is 14; a list of 4 rows ends at 3.
void BCScrollBar::UpdateLast() { m_iLast = m_iTotal > m_iVisible ? m_iFirst + m_iVisible - 1 : m_iTotal - 1; }

void BCScrollBar::SetRange(int total, int visible) {
  m_iTotal = total;
  m_iVisible = visible;
  m_iFirst = 0;
  // An empty list gives last -1, so a loop from first to last runs no rows.
  m_iLast = (total < visible ? total : visible) - 1;
}

void BCScrollBar::LineUp() {
  if (m_iTotal <= m_iVisible || m_iFirst <= 0) return;
  --m_iFirst;
  --m_iLast;
}

void BCScrollBar::LineDown() {
  if (m_iTotal <= m_iVisible || m_iLast >= m_iTotal - 1) return;
  ++m_iFirst;
  ++m_iLast;
}

void BCScrollBar::SetFirst(int row) {
  if (row < 0) row = 0;
  // With 30 rows and 10 visible, row 25 becomes 20, the last start that still fills the view.
  if (row + m_iVisible > m_iTotal) row = m_iTotal - m_iVisible;
  // A list that fits whole starts at its first row.
  if (row < 0) row = 0;
  m_iFirst = row;
  UpdateLast();
}

int BCScrollBar::GetThumbOffset() const {
  // Also keeps the division below from meeting a zero divisor when total equals visible.
  if (m_iVisible >= m_iTotal) return -1;
  // Last - visible + 1 is the first row. First 5 of 30 rows with 10 visible and length 180 gives 5
  // * 180 / 20 = 45. The 64-bit product cannot overflow on long lists.
  return int((int64_t(m_iLast) - m_iVisible + 1) * m_iTrackLength / (int64_t(m_iTotal) - m_iVisible));
}

void BCScrollBar::Draw() {
  m_upArrow.Draw();
  m_downArrow.Draw();
  const int offset = GetThumbOffset();
  if (m_pThumb && offset >= 0) m_pThumb->Draw(float(m_iTrackX), float(m_iTrackTop + offset), 0, 1.0f, 1.0f);
}

int BCScrollBar::IsOnThumb(int x, int y) const {
  const int offset = GetThumbOffset();
  if (offset < 0) return 0;
  const int top = m_iTrackTop + offset;
  return m_iTrackX - 2 <= x && x <= m_iTrackX + m_iThumbWidth - 1 && top - 2 <= y && y <= top + m_iThumbHeight - 1 ? 1
                                                                                                                   : 0;
}

void BCScrollBar::DragThumbTo(int, int y) {
  // A track of one position (or none) has only the first row.
  if (m_iTrackLength <= 1) {
    SetFirst(0);
    return;
  }
  if (y < m_iTrackTop) y = m_iTrackTop;
  if (y > m_iTrackTop + m_iTrackLength - 1) y = m_iTrackTop + m_iTrackLength - 1;
  // Adding 0.49 before the cut rounds to the nearest row, an exact half going down. With 20 rows
  // to scroll and length 180, 90 pixels below the top gives 10.06 + 0.49, so row 10.
  const double row = double(m_iTotal - m_iVisible) * double(y - m_iTrackTop) / double(m_iTrackLength - 1) + 0.49;
  SetFirst(int(row));
}

// The sum calls both arrows whatever either returns; a logical or would skip the second once the
// first had used the event.
int BCScrollBar::OnLButtonUp(int x, int y) { return m_upArrow.OnLButtonUp(x, y) + m_downArrow.OnLButtonUp(x, y); }
int BCScrollBar::OnLButtonDown(int x, int y) { return m_upArrow.OnLButtonDown(x, y) + m_downArrow.OnLButtonDown(x, y); }
int BCScrollBar::OnRButtonUp(int x, int y) { return m_upArrow.OnRButtonUp(x, y) + m_downArrow.OnRButtonUp(x, y); }
int BCScrollBar::OnRButtonDown(int x, int y) { return m_upArrow.OnRButtonDown(x, y) + m_downArrow.OnRButtonDown(x, y); }
int BCScrollBar::OnMouseMove(int x, int y) { return m_upArrow.OnMouseMove(x, y) + m_downArrow.OnMouseMove(x, y); }

// The track length needs no update, since a shift keeps the track's height.
void BCScrollBar::MoveBy(int dx, int dy) {
  m_upArrow.MoveBy(dx, dy);
  m_downArrow.MoveBy(dx, dy);
  m_iTrackX += dx;
  m_iTrackRight += dx;
  m_iTrackTop += dy;
  m_iTrackBottom += dy;
}

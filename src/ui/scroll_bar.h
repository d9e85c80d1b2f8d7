// The vertical scroll bar of list windows: two arrow buttons, a track and a
// thumb, over a list of total rows of which visible rows are shown, from
// row first to row last. The bar keeps the row window and the thumb
// arithmetic; the owning window keeps its own drag flag, routes the mouse
// to the bar and draws its rows from the first row. Main thread only.
#pragma once

#include <cstdint>

#include "ui/button.h"

class BCImage;

class BCScrollBar {
 public:
  BCScrollBar() = default;
  ~BCScrollBar() = default;
  BCScrollBar(const BCScrollBar&) = delete;
  BCScrollBar& operator=(const BCScrollBar&) = delete;

  // Initialises the arrows from the two rows and stores the track; the
  // track length is bottom - top - thumb height + 1.
  void Create(const ButtonDef arrows[2], BCImage* thumb, int thumbWidth, int thumbHeight, int trackX, int trackTop,
              int trackRight, int trackBottom);
  // Moves the arrows to their rows and stores the new track (the picture
  // and width are not read; the height recomputes the length).
  void Move(const ButtonDef arrows[2], BCImage* thumb, int thumbWidth, int thumbHeight, int trackX, int trackTop,
            int trackRight, int trackBottom);
  // Shows the top of a list: first 0, last min(total, visible) - 1.
  void SetRange(int total, int visible);
  void LineUp();
  void LineDown();
  // Clamped to the list; last follows.
  void SetFirst(int row);
  // The thumb's top below the track top, or -1 when every row is visible.
  int GetThumbOffset() const;
  void Draw();
  // On the thumb, with 2 pixels of tolerance to the left and above.
  int IsOnThumb(int x, int y) const;
  // The row whose thumb position is nearest y (x is not read).
  void DragThumbTo(int x, int y);
  // Each event goes to both arrows; the number that used it.
  int OnLButtonUp(int x, int y);
  int OnLButtonDown(int x, int y);
  int OnRButtonUp(int x, int y);
  int OnRButtonDown(int x, int y);
  int OnMouseMove(int x, int y);
  void MoveBy(int dx, int dy);

  BCImage* m_pThumb = nullptr;  // not owned
  int32_t m_iThumbWidth = 0, m_iThumbHeight = 0;
  int32_t m_iTrackLength = 0;
  int32_t m_iTrackX = 0, m_iTrackTop = 0;
  int32_t m_iTrackRight = 0;  // kept and moved with the track, not read
  int32_t m_iTrackBottom = 0;
  int32_t m_iTotal = 0, m_iVisible = 0, m_iFirst = 0, m_iLast = 0;
  BCButton m_upArrow;
  BCButton m_downArrow;

 private:
  void StoreTrack(int thumbHeight, int trackX, int trackTop, int trackRight, int trackBottom);
  void UpdateLast();
};

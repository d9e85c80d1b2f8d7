// BCUIMsgWindow: the scrolling list of text lines inside the chat, talk,
// quest and private-shop windows. It keeps the last 256 lines with their
// colour, time, bold flag, sender, value and up to three item links, shows
// a window of visible rows at the row positions of its layout, scrolls,
// places its scroll-bar thumb and answers what lies under a point.
//
// Contracts:
// - Line indexes (first and last visible line, hit tests) count from the
//   oldest line held. The lines are a ring: dropping the oldest line at 256
//   moves nothing.
// - Texts are cut to 159 bytes and senders to 16, on a character boundary.
// - Main thread only.
#pragma once

#include <cstdint>

#include "ui/item_link_block.h"
#include "ui/ui_object.h"

class BCDxFont;

inline constexpr int MSG_WINDOW_LINE_COUNT = 256;
inline constexpr int MSG_WINDOW_MAX_ROWS = 30;
inline constexpr int MSG_LINE_TEXT_SIZE = 160;   // 159 bytes and the zero
inline constexpr int MSG_LINE_SENDER_SIZE = 17;  // 16 bytes and the zero

// Layout types; they pick the row positions and the thumb's track.
enum MsgWindowLayout : int32_t {
  MSG_LAYOUT_CHAT = 0,
  MSG_LAYOUT_1 = 1,
  MSG_LAYOUT_2 = 2,
  MSG_LAYOUT_3 = 3,
  MSG_LAYOUT_4 = 4,
  MSG_LAYOUT_BOX = 5,
  MSG_LAYOUT_RIGHT_ALIGNED = 6,  // text ends at the row position
};

struct UIMsgLine {
  UIMsgLine();
  void Clear();

  uint32_t dwColor;
  uint32_t dwTime;  // timeGetTime when added
  char szText[MSG_LINE_TEXT_SIZE];
  // Per byte of the text: 0 plain, 1 to 3 part of that item link.
  uint8_t abyLinkMap[MSG_LINE_TEXT_SIZE];
  char szSender[MSG_LINE_SENDER_SIZE];
  ItemLinkBlock links;
  int32_t bBold;
  int32_t iValue;
};

struct MsgRowPos {
  int32_t x, y;
};

class BCUIMsgWindow : public BCUIObject {
 public:
  BCUIMsgWindow();

  // Layouts; each also empties the window.
  void SetLayoutChat(int rows);
  void SetLayoutBox(int originX, int originY, int rowX, int rowY, int height, int trackLength, int type,
                    BCDxFont* normal, BCDxFont* bold);
  void SetLayout1();
  void SetLayout1Small();
  void SetLayout2();
  void SetLayout3();
  void SetLayout4();
  void SetOrigin(int x, int y);
  void SetOriginBottom();
  void SetRowCount(int rows);
  void Clear();

  // Adds the newest line; a null sender is empty, null links are cleared
  // and a null link map makes the line plain text. 1.
  int AddLine(const char* text, uint32_t color, int bold, const char* sender, int value, const ItemLinkBlock* links,
              const uint8_t* linkMap);
  void Draw(int scrollToEnd);

  int ScrollUp();
  void ScrollTo(int firstLine);
  void ScrollToEnd();

  // The thumb's offset along its track in pixels, or -1 when every line
  // fits.
  int GetThumbOffset();
  int IsOnThumb(int x, int y, int trackX, int trackY, int thumbWidth, int thumbHeight);
  // Scrolls to the line the thumb dragged to y stands for.
  void DragThumb(int ignoredX, int y, int ignored, int trackTop, int trackLength);

  // Hit tests on the visible lines; 1 when something was found.
  int GetSenderAt(int x, int y, char out[MSG_LINE_SENDER_SIZE]);
  int GetValueAt(int x, int y, int* out);
  int ClickLinkAt(int x, int y, uint8_t out[ITEM_LINK_RECORD_SIZE]);

  void Release() {}

  // Line i counted from the oldest held.
  UIMsgLine& Line(int i) { return m_aLines[(m_iRingStart + i) & (MSG_WINDOW_LINE_COUNT - 1)]; }
  const UIMsgLine& Line(int i) const { return m_aLines[(m_iRingStart + i) & (MSG_WINDOW_LINE_COUNT - 1)]; }

  int32_t m_iLayout = MSG_LAYOUT_1;
  int32_t m_iRows = 0;
  int32_t m_iCount = 0;
  int32_t m_iFirst = 0;
  int32_t m_iLast = 0;
  int32_t m_iTrackLength = 0;
  MsgRowPos m_aRows[MSG_WINDOW_MAX_ROWS] = {};
  int32_t m_iOriginX = 0, m_iOriginY = 0;
  int32_t m_iOffsetX = 0, m_iOffsetY = 0;
  BCDxFont* m_pFont = nullptr;
  BCDxFont* m_pBoldFont = nullptr;

 private:
  void DropOldestLine();
  // Every line cleared, none held, the view at the top.
  void Empty();
  void SetDefaultFonts();
  BCDxFont* FontOf(const UIMsgLine& line) const;
  // The visible lines, clamped to those held.
  int VisibleEnd() const;
  // The screen position of visible row r.
  int RowX(int r) const { return m_aRows[r].x + m_iOffsetX + m_iOriginX; }
  int RowY(int r) const { return m_aRows[r].y + m_iOffsetY + m_iOriginY; }

  UIMsgLine m_aLines[MSG_WINDOW_LINE_COUNT];
  int32_t m_iRingStart = 0;  // where line 0 sits in m_aLines
};

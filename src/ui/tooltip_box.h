// The one tooltip box of the game: a framed, half-transparent black box of
// up to 46 text lines hung above a point (usually the cursor) and kept
// inside the screen. It is rebuilt every frame: UpdateTooltip empties it,
// the UI manager's tooltip pass lets every window describe what lies under
// the cursor, and the box is drawn last, above every window.
//
// Contracts:
// - A line has four parts drawn left to right; the four together hold at
//   most 255 bytes (a setter cuts its part to the room the others leave,
//   on a character boundary).
// - Lines whose first part is empty take no room and are not drawn.
// - Every setter places the box again, so the last placement wins.
// - Main thread only.
#pragma once

#include <cstdint>

class BCDxFont;

inline constexpr int TOOLTIP_LINE_COUNT = 46;
inline constexpr int TOOLTIP_PART_COUNT = 4;
inline constexpr int TOOLTIP_PART_SIZE = 256;
// What the four parts of one line hold together.
inline constexpr int TOOLTIP_LINE_MAX_TEXT = 255;
// Texts one setter takes: lines 0 to 12 (or 23 to 35).
inline constexpr int TOOLTIP_SET_COUNT = 13;
inline constexpr int TOOLTIP_LOWER_FIRST_LINE = 23;
inline constexpr int TOOLTIP_APPEND_FIRST_LINE = 26;
inline constexpr int TOOLTIP_APPEND_MAX = 20;
// How far the box keeps from the screen's edges.
inline constexpr int TOOLTIP_SCREEN_MARGIN = 5;
inline constexpr uint32_t TOOLTIP_TEXT_WHITE = 0xFFFFFFFFu;

class TooltipBox {
 public:
  TooltipBox();

  // Empties every line, clears the bold flags, hides the box, leaves
  // many-colour mode and forgets the appended lines; colours and positions
  // stay.
  void Clear();
  // Shows the box with texts[i] as the first part of line i (null: empty);
  // every part of every line is emptied first.
  void Show(int x, int y, const char* const texts[TOOLTIP_SET_COUNT]);
  // The second, third or fourth part of lines 0 to 12.
  void SetColumn1(int x, int y, const char* const texts[TOOLTIP_SET_COUNT]);
  void SetColumn2(int x, int y, const char* const texts[TOOLTIP_SET_COUNT]);
  void SetColumn3(int x, int y, const char* const texts[TOOLTIP_SET_COUNT]);
  // The first part of lines 23 to 35.
  void SetLowerLines(int x, int y, const char* const texts[TOOLTIP_SET_COUNT]);
  // Appends a line below the others (lines 26 to 45) in the colour; 0 for
  // no text or when 20 lines were already appended. Does not show the box.
  int AddLine(int x, int y, const char* text, uint32_t color);
  void SetColumnColours(const uint32_t colors[TOOLTIP_LINE_COUNT]);
  void SetColumn1Colours(const uint32_t colors[TOOLTIP_LINE_COUNT]);
  void SetColumn2Colours(const uint32_t colors[TOOLTIP_LINE_COUNT]);
  void SetColumn3Colours(const uint32_t colors[TOOLTIP_LINE_COUNT]);
  void SetBoldLines(const uint8_t bold[TOOLTIP_LINE_COUNT]);
  void SetFonts(BCDxFont* normal, BCDxFont* bold);
  // Lays the lines out and hangs the box above (x, y), inside the screen.
  void Place(int x, int y);
  void Draw();

  char m_aszText[TOOLTIP_LINE_COUNT][TOOLTIP_PART_COUNT][TOOLTIP_PART_SIZE];
  uint8_t m_abBold[TOOLTIP_LINE_COUNT];
  uint32_t m_adwColors[TOOLTIP_PART_COUNT][TOOLTIP_LINE_COUNT];
  int32_t m_aiLineX[TOOLTIP_LINE_COUNT];
  int32_t m_aiLineY[TOOLTIP_LINE_COUNT];
  uint8_t m_bVisible;
  int32_t m_iManyColorMode;  // 0: first parts only, in white; 1: every part in its colour
  int32_t m_iAppendedCount;
  int32_t m_iLeft, m_iTop, m_iRight, m_iBottom;
  BCDxFont* m_pFont;
  BCDxFont* m_pBoldFont;

 private:
  // Copies text into one part, cut to what the line's other parts leave.
  void SetPart(int line, int part, const char* text);
  void SetColumn(int part, int x, int y, const char* const texts[TOOLTIP_SET_COUNT]);
  BCDxFont* FontOf(int line) const;
  // The four parts joined, at most 255 bytes.
  void JoinLine(int line, char* out) const;
};

extern TooltipBox g_tooltipBox;

void DrawTooltipBox();
// A one-line hint: the text as the first lower line.
void ShowTextTooltip(int x, int y, const char* text);
// Once per frame after the windows are drawn: empties the box, runs the UI
// manager's tooltip pass and draws the box.
void UpdateTooltip();

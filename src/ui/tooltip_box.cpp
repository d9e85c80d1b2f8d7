/*
 * Collects texts, colours and bold flags, measures them into a framed box and draws it.
 * UpdateTooltip empties the shared g_tooltipBox, lets the UI manager's pass fill it and draws the
 * result. Text setters go through SetPart, which keeps the byte limit of a line, and then call
 * Place, which turns the texts into the rectangle and line positions Draw uses. The colour, bold
 * and font setters do not call Place, so bold flags and fonts have to be set before the last text
 * setter, or the layout is measured with the old ones.
 */
#include "ui/tooltip_box.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/util/safe_copy_dbcs.h"
#include "engine/device/screen_size.h"
#include "engine/text/dx_font.h"
#include "ui/balloon_frames.h"
#include "uimgr/ui_events.h"

TooltipBox g_tooltipBox;

TooltipBox::TooltipBox() {
  std::memset(m_aiLineX, 0, sizeof m_aiLineX);
  std::memset(m_aiLineY, 0, sizeof m_aiLineY);
  std::memset(m_adwColors, 0, sizeof m_adwColors);
  m_iLeft = m_iTop = m_iRight = m_iBottom = 0;
  m_pFont = m_pBoldFont = nullptr;
  Clear();
}

void TooltipBox::Clear() {
  std::memset(m_aszText, 0, sizeof m_aszText);
  std::memset(m_abBold, 0, sizeof m_abBold);
  m_bVisible = 0;
  m_iManyColorMode = 0;
  m_iAppendedCount = 0;
  // These extremes are no usable rectangle. Draw returns before reading them while m_bVisible is
  // 0, and Place overwrites all four.
  m_iLeft = INT_MIN;
  m_iTop = INT_MIN;
  m_iRight = INT_MAX;
  m_iBottom = INT_MAX;
}

// The part's old text is left out of the sum because it is being replaced. With 200 bytes in the
// first part and 40 in the second, the third gets at most 15. A null text empties the part.
void TooltipBox::SetPart(int line, int part, const char* text) {
  int others = 0;
  for (int p = 0; p < TOOLTIP_PART_COUNT; ++p)
    if (p != part) others += int(std::strlen(m_aszText[line][p]));
  SafeCopyDbcs(m_aszText[line][part], text ? text : "", std::max(0, TOOLTIP_LINE_MAX_TEXT - others));
}

void TooltipBox::Show(int x, int y, const char* const texts[TOOLTIP_SET_COUNT]) {
  m_bVisible = 1;
  std::memset(m_aszText, 0, sizeof m_aszText);
  for (int i = 0; i < TOOLTIP_SET_COUNT; ++i) SetPart(i, 0, texts ? texts[i] : nullptr);
  Place(x, y);
}

// Keeps the other parts of each line, whereas Show wipes them, so Show has to come before the
// columns.
void TooltipBox::SetColumn(int part, int x, int y, const char* const texts[TOOLTIP_SET_COUNT]) {
  m_bVisible = 1;
  for (int i = 0; i < TOOLTIP_SET_COUNT; ++i) SetPart(i, part, texts ? texts[i] : nullptr);
  Place(x, y);
}

void TooltipBox::SetColumn1(int x, int y, const char* const texts[TOOLTIP_SET_COUNT]) { SetColumn(1, x, y, texts); }
void TooltipBox::SetColumn2(int x, int y, const char* const texts[TOOLTIP_SET_COUNT]) { SetColumn(2, x, y, texts); }
void TooltipBox::SetColumn3(int x, int y, const char* const texts[TOOLTIP_SET_COUNT]) { SetColumn(3, x, y, texts); }

void TooltipBox::SetLowerLines(int x, int y, const char* const texts[TOOLTIP_SET_COUNT]) {
  m_bVisible = 1;
  for (int i = 0; i < TOOLTIP_SET_COUNT; ++i) SetPart(TOOLTIP_LOWER_FIRST_LINE + i, 0, texts ? texts[i] : nullptr);
  Place(x, y);
}

int TooltipBox::AddLine(int x, int y, const char* text, uint32_t color) {
  if (!text || m_iAppendedCount >= TOOLTIP_APPEND_MAX) return 0;
  const int line = TOOLTIP_APPEND_FIRST_LINE + m_iAppendedCount;
  SetPart(line, 0, text);
  // The colour shows in many-colour mode; otherwise Draw paints the line white.
  m_adwColors[0][line] = color;
  ++m_iAppendedCount;
  Place(x, y);
  return 1;
}

void TooltipBox::SetColumnColours(const uint32_t colors[TOOLTIP_LINE_COUNT]) {
  std::memcpy(m_adwColors[0], colors, sizeof m_adwColors[0]);
}
void TooltipBox::SetColumn1Colours(const uint32_t colors[TOOLTIP_LINE_COUNT]) {
  std::memcpy(m_adwColors[1], colors, sizeof m_adwColors[1]);
}
void TooltipBox::SetColumn2Colours(const uint32_t colors[TOOLTIP_LINE_COUNT]) {
  std::memcpy(m_adwColors[2], colors, sizeof m_adwColors[2]);
}
void TooltipBox::SetColumn3Colours(const uint32_t colors[TOOLTIP_LINE_COUNT]) {
  std::memcpy(m_adwColors[3], colors, sizeof m_adwColors[3]);
}
void TooltipBox::SetBoldLines(const uint8_t bold[TOOLTIP_LINE_COUNT]) { std::memcpy(m_abBold, bold, sizeof m_abBold); }

void TooltipBox::SetFonts(BCDxFont* normal, BCDxFont* bold) {
  m_pFont = normal;
  m_pBoldFont = bold;
}

BCDxFont* TooltipBox::FontOf(int line) const { return m_abBold[line] ? m_pBoldFont : m_pFont; }

void TooltipBox::JoinLine(int line, char* out) const {
  out[0] = 0;
  size_t n = 0;
  for (int p = 0; p < TOOLTIP_PART_COUNT; ++p) {
    const size_t len = std::strlen(m_aszText[line][p]);
    const size_t take = std::min(len, size_t(TOOLTIP_LINE_MAX_TEXT) - n);
    std::memcpy(out + n, m_aszText[line][p], take);
    n += take;
  }
  out[n] = 0;
}

void TooltipBox::Place(int x, int y) {
  const int fw = g_iFrameBorderX, fh = g_iFrameBorderY;
  int width = 0, height = 0;
  char joined[TOOLTIP_LINE_MAX_TEXT + 1];
  for (int i = 0; i < TOOLTIP_LINE_COUNT; ++i) {
    if (!m_aszText[i][0][0]) continue;
    JoinLine(i, joined);
    PlatTextSize size;
    if (BCDxFont* font = FontOf(i)) font->GetTextExtent(joined, &size);
    m_aiLineY[i] = height;
    height += size.cy + 1;
    width = std::max(width, size.cx);
  }
  m_iLeft = x;
  m_iRight = x + width + 2 * fw;
  m_iBottom = y;
  m_iTop = y - height - 2 * fh;
  if (m_iLeft < TOOLTIP_SCREEN_MARGIN) {
    m_iLeft = TOOLTIP_SCREEN_MARGIN;
    m_iRight = TOOLTIP_SCREEN_MARGIN + 2 * fw + width + 2;
  }
  if (m_iTop < TOOLTIP_SCREEN_MARGIN) {
    m_iTop = TOOLTIP_SCREEN_MARGIN;
    m_iBottom = TOOLTIP_SCREEN_MARGIN + 2 * fh + height;
  }
  // The right and bottom checks run after the left and top ones, so for a box larger than the
  // screen they win and the left or top edge passes the margin.
  if (m_iRight >= g_iScreenWidth - TOOLTIP_SCREEN_MARGIN) {
    m_iRight = g_iScreenWidth - TOOLTIP_SCREEN_MARGIN - 1;
    m_iLeft = m_iRight - 2 * fw - width - 2;
  }
  if (m_iBottom >= g_iScreenHeight - TOOLTIP_SCREEN_MARGIN) {
    m_iBottom = g_iScreenHeight - TOOLTIP_SCREEN_MARGIN - 1;
    m_iTop = m_iBottom - 2 * fh - height;
  }
  const int lineTop = m_iTop + fh - 1;
  // Makes the relative tops absolute. It must skip the same lines as the first pass, since a
  // skipped line's m_aiLineY is still an old value.
  for (int i = 0; i < TOOLTIP_LINE_COUNT; ++i) {
    if (!m_aszText[i][0][0]) continue;
    m_aiLineX[i] = m_iLeft + fw + 1;
    m_aiLineY[i] += lineTop;
  }
}

void TooltipBox::Draw() {
  if (!m_bVisible) return;
  DrawBalloonBackground(m_iLeft, m_iTop, m_iRight, m_iBottom);
  for (int i = 0; i < TOOLTIP_LINE_COUNT; ++i) {
    if (!m_aszText[i][0][0]) continue;
    BCDxFont* font = FontOf(i);
    if (!font) continue;
    if (!m_iManyColorMode) {
      font->DrawText(m_aiLineX[i], m_aiLineY[i], TOOLTIP_TEXT_WHITE, m_aszText[i][0], DX_FONT_STYLE_PLAIN);
      continue;
    }
    // Each part starts where the parts before it end.
    char before[TOOLTIP_LINE_MAX_TEXT + 1] = {};
    size_t n = 0;
    for (int p = 0; p < TOOLTIP_PART_COUNT; ++p) {
      const char* part = m_aszText[i][p];
      if (!part[0]) continue;
      int x = m_aiLineX[i];
      if (n > 0) {
        PlatTextSize size;
        // Measures the joined text so far, the way Place measured the whole line, rather than
        // adding up part widths.
        font->GetTextExtent(before, &size);
        x += size.cx;
      }
      font->DrawText(x, m_aiLineY[i], m_adwColors[p][i], part, DX_FONT_STYLE_PLAIN);
      const size_t take = std::min(std::strlen(part), size_t(TOOLTIP_LINE_MAX_TEXT) - n);
      std::memcpy(before + n, part, take);
      n += take;
      before[n] = 0;
    }
  }
  DrawBalloonFrame(m_iLeft, m_iTop, m_iRight, m_iBottom);
}

void DrawTooltipBox() { g_tooltipBox.Draw(); }

void ShowTextTooltip(int x, int y, const char* text) {
  const char* texts[TOOLTIP_SET_COUNT] = {text};
  g_tooltipBox.SetLowerLines(x, y, texts);
}

void UpdateTooltip() {
  // Clear comes first because AddLine counts on from m_iAppendedCount and the column setters keep
  // what the other parts hold.
  g_tooltipBox.Clear();
  g_bcUI.TooltipPass();
  DrawTooltipBox();
}

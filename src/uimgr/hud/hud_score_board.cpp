/*
 * Draws the event score board from copies of two shared states, so each call works on fixed
 * values. DrawScoreBoard tests the active byte itself, the same one IsEventBoardActive answers,
 * and needs no question asked first. Nation code 4 changes both the wording of the time and the
 * place of the text.
 */
#include "uimgr/hud/hud_score_board.h"

#include <cstdio>

#include "core/state/app_globals.h"
#include "core/state/status_text_state.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/ui.h"

namespace {

void DrawCentred(BCDxFont* font, const char* text, int x, int width, int y) {
  PlatTextSize size{};
  font->GetTextExtent(text, &size);
  font->DrawText(x + (width - size.cx) / 2, y, SCORE_BOARD_COLOR, text, 0);
}

}  // namespace

int IsEventBoardActive() {
  StatusTextState state;
  g_statusTextState.Read(&state);
  return state.byEventBoardActive != 0;
}

void FormatScoreBoardTime(int seconds, char* out, int size) {
  // 3725 seconds give 1, 2 and 5. Hours are not wrapped into days: 90000 seconds give 25 hours.
  const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (g_iNationCode == 4)
    std::snprintf(out, size_t(size), "%dH %dM %dS", h, m, s);
  else
    std::snprintf(out, size_t(size), "%d%s %d%s %d%s", h, TextOf(TEXT_HOURS), m, TextOf(TEXT_MINUTES), s,
                  TextOf(TEXT_SECONDS));
}

void BCUI::DrawScoreBoard() {
  StatusTextState state;
  g_statusTextState.Read(&state);
  if (!state.byEventBoardActive) return;
  EventScoreBoard board{};
  g_eventScoreBoard.Read(&board);
  if (m_pGuildWarInfoImage) m_pGuildWarInfoImage->Draw(float(SCORE_BOARD_X), 0.0f, 0, 1.0f, 1.0f);
  BCDxFont* font = g_pDxFonts[SCORE_BOARD_FONT];
  // The board picture is already drawn by now, so a missing font costs only the texts.
  if (font == nullptr) return;
  const bool global = g_iNationCode == 4;
  // The shifts move the texts alone; the board picture stays at SCORE_BOARD_X.
  const int titleShift = global ? 17 : 0, scoreShift = global ? 57 : 0, timeShift = global ? 53 : 0;
  // The title's field keeps at most 16 bytes, ended or not.
  char title[EVENT_BOARD_TITLE_SIZE];
  std::snprintf(title, sizeof(title), "%.*s", EVENT_BOARD_TITLE_SIZE - 1, state.szEventBoardTitle);
  DrawCentred(font, title, 510 + titleShift, 220, 16);
  char line[64];
  std::snprintf(line, sizeof(line), "%d", board.iScoreA);
  DrawCentred(font, line, 611 + scoreShift, 44, 62);
  std::snprintf(line, sizeof(line), "%d", board.iScoreB);
  DrawCentred(font, line, 685 + scoreShift, 44, 62);
  FormatScoreBoardTime(board.iSeconds, line, sizeof(line));
  font->DrawText(488 + timeShift, 62, SCORE_BOARD_COLOR, line, 0);
  // Label 1 takes text 590 + 1 = 591; any value other than 0 and 1 draws no label.
  if (state.iEventBoardLabel == 0 || state.iEventBoardLabel == 1)
    font->DrawText(512 + titleShift, 38, SCORE_BOARD_COLOR, TextOf(TEXT_SCORE_BOARD_LABEL_0 + state.iEventBoardLabel),
                   0);
}

// The in-game menu's draw: backgrounds, the texts of the result screens,
// the buttons, then the menu's own box and dialog on top.
#include <cstdio>

#include "Share/player_name.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "frontend/in_game_menu.h"
#include "frontend/rank_rows.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "windows/quest/npc_dialog.h"

namespace {
// An index into g_pDxFonts; measuring and drawing both go through Font(), so centred text is
// measured in the font that draws it.
constexpr int kFont = 6;
constexpr int kKelEdition = 3;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kTopRank = 0xFFF8E85F;
constexpr uint32_t kLowerRank = 0xFF71F85F;
constexpr uint32_t kOwnLine = 0xFF05B7FA;
constexpr int kRowStep = 25;

// Columns of the ranking tables: x offset from the image's left and width.
constexpr int kRankX = 17, kRankW = 92;
// The columns leave 4 pixels between them: 17 + 92 = 109 and the names start at 113, 113 + 230 =
// 343 and the values start at 347.
constexpr int kNameX = 113, kNameW = 230;
constexpr int kValueX = 347, kValueW = 256;

BCDxFont* Font() { return g_pDxFonts[kFont]; }

// Text is dropped without an error while the font is not loaded.
void DrawAt(int x, int y, uint32_t colour, const char* text) {
  if (BCDxFont* font = Font()) font->DrawText(x, y, colour, text, 0);
}

PlatTextSize Extent(const char* text) {
  PlatTextSize size;
  if (BCDxFont* font = Font()) font->GetTextExtent(text, &size);
  return size;
}

// A text 20 wide in the rank column (17, 92) starts 36 pixels in, at 53. A text wider than the
// column gives a negative offset and sticks out on both sides.
void DrawCentred(int x, int width, int y, uint32_t colour, const char* text) {
  DrawAt(x + (width - Extent(text).cx) / 2, y, colour, text);
}

void DrawNumber(int x, int width, int y, uint32_t colour, int value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  DrawCentred(x, width, y, colour, text);
}

// A text number of 0 leaves that heading out, as the top-three screen does for the names.
void DrawHeaders(int left, int top, int rank, int name, int value) {
  if (rank) DrawCentred(left + kRankX, kRankW, top + 43, kWhite, TextOf(rank));
  if (name) DrawCentred(left + kNameX, kNameW, top + 43, kWhite, TextOf(name));
  if (value) DrawCentred(left + kValueX, kValueW, top + 43, kWhite, TextOf(value));
}

void DrawOwnLine(int left, int top, int score) {
  DrawCentred(left + kNameX, kNameW, top + 320, kOwnLine, g_szPlayerName);
  DrawNumber(left + kValueX, kValueW, top + 320, kOwnLine, score);
}
}  // namespace

void BCInGameMenu::DrawRankTable(int left, int top, int title) {
  DrawAt(left + 37, top + 14, kWhite, TextOf(title));
  DrawHeaders(left, top, 1065, 1061, 1062);
  int y = top + 67;
  for (int i = 0; i < RANK_ROW_COUNT; ++i) {
    const RankRow& row = g_rankRows[i];
    // An empty row takes no line, but the rank still comes from its index: with rows 0 and 2
    // filled, ranks 1 and 3 are drawn at top + 67 and top + 92.
    if (row.szName[0] == 0) continue;
    const uint32_t colour = i < 3 ? kTopRank : kLowerRank;
    char name[RANK_NAME_SIZE];
    RankRowName(row, name);
    DrawNumber(left + kRankX, kRankW, y, colour, i + 1);
    DrawCentred(left + kNameX, kNameW, y, colour, name);
    DrawNumber(left + kValueX, kValueW, y, colour, row.iScore);
    y += kRowStep;
  }
  // The player's own line has a fixed place, so it does not move with the number of rows drawn.
  DrawOwnLine(left, top, g_iMyRankScore);
}

void BCInGameMenu::DrawSideTable(int left, int top) {
  const int title = g_iRankSideCode == 1 ? 1545 : g_iRankSideCode == 5 ? 1546 : 1544;
  DrawAt(left + 37, top + 14, kWhite, TextOf(title));
  DrawHeaders(left, top, 1065, 1547, 1062);
  int order[RANK_SIDE_COUNT];
  // order receives side indexes by place, and both the name and the score must be looked up
  // through it: if order[0] is 2, the first line shows text 1516 and score 2.
  SortRankSides(g_iRankSideScores, RankSideIndex(g_iRankSideCode), order);
  for (int i = 0; i < RANK_SIDE_COUNT; ++i) {
    const int y = top + 67 + i * kRowStep;
    DrawNumber(left + kRankX, kRankW, y, kTopRank, i + 1);
    DrawCentred(left + kNameX, kNameW, y, kTopRank, TextOf(1514 + order[i]));
    DrawNumber(left + kValueX, kValueW, y, kTopRank, g_iRankSideScores[order[i]]);
  }
}

void BCInGameMenu::DrawTopThree(int left, int top) {
  DrawAt(left + 37, top + 14, kWhite, TextOf(1064));
  DrawHeaders(left, top, 1065, 0, 1063);
  int y = top + 64;
  for (int i = 0; i < TOP_ROW_COUNT; ++i) {
    const RankRow& row = g_topRows[i];
    // Rows without a positive score are passed over and leave no gap, as in DrawRankTable.
    if (row.iScore <= 0) continue;
    const uint32_t colour = kTopRank;
    DrawNumber(left + kRankX, kRankW, y, colour, i + 1);
    // Other editions show just rank and score here; the column has no heading in any edition.
    if (g_iNationCode == kKelEdition) {
      char name[RANK_NAME_SIZE];
      RankRowName(row, name);
      DrawCentred(left + kNameX, kNameW, y, colour, name);
    }
    DrawNumber(left + kValueX, kValueW, y, colour, row.iScore);
    y += kRowStep;
  }
  DrawOwnLine(left, top, g_iMyTopScore);
}

void BCInGameMenu::DrawNotice(int left, int top, int width, int text) {
  // Centres the text in a band 94 pixels high that starts 20 below the image's top: a text 14 high
  // lands at top + 60.
  const PlatTextSize size = Extent(TextOf(text));
  DrawAt(left + (width - size.cx) / 2, top + 20 + (94 - size.cy) / 2, kOwnLine, TextOf(text));
}

void BCInGameMenu::Draw() {
  if (m_iState != MENU_STATE_OPEN) return;
  for (int i = 0; i < MENU_MAX_PICTURES; ++i)
    if (m_apImages[i]) m_apImages[i]->Draw(float(m_aiImagePos[i][0]), float(m_aiImagePos[i][1]), 0, 1.0f, 1.0f);
  // The result texts are placed relative to picture 0, so moving that picture moves them too.
  // Without it the width is 0 and a notice is centred on the left edge.
  const int left = m_aiImagePos[0][0], top = m_aiImagePos[0][1];
  const int width = m_apImages[0] ? m_apImages[0]->m_iWidth : 0;
  switch (m_iMode) {
    case IN_GAME_MENU_PLAYER_RANKING: DrawRankTable(left, top, 1060); break;
    case IN_GAME_MENU_TOP_THREE: DrawTopThree(left, top); break;
    case IN_GAME_MENU_SIDE_RANKING:
      DrawRankTable(left, top, 1543);
      // The side table belongs to the second picture and takes its origin from there.
      DrawSideTable(m_aiImagePos[1][0], m_aiImagePos[1][1]);
      break;
    case IN_GAME_MENU_ZONE_NOTICE: DrawNotice(left, top, width, 731); break;
    case IN_GAME_MENU_WAITING_NOTICE: DrawNotice(left, top, width, 1002); break;
    default: break;
  }
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  // Both objects are used without a null test, so they must exist whenever the state is open. The
  // dialog is drawn last and covers the box.
  if (m_pMessageMenu->m_iState == MENU_STATE_OPEN) m_pMessageMenu->Draw();
  if (m_pDialog->m_bVisible) m_pDialog->Draw();
}

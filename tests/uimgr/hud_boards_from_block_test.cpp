// The status panels and the head-up boards drawn from what the player
// block of a world update carried, on the recording device with a real
// font: each line's glyphs are those of the text the values make, drawn at
// the line's place (the same text drawn there directly gives the same
// quads). The blocks are the test server's builder's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/status_text_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/text_sprite.h"
#include "engine/text/ui_fonts.h"
#include "net/duel_names.h"
#include "objects/my_unit_holder.h"
#include "support/numbered_texts.h"
#include "support/player_block_cases.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "uimgr/hud/hud_score_board.h"
#include "uimgr/hud/hud_status_box.h"
#include "uimgr/hud/hud_status_texts.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/ui.h"

namespace {

const int kTexts[] = {420, 421, 422, 591, 723, 1034, 1046, 1047, 1048};

class BoardsFromBlockTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    InsertNumberedTexts(kTexts);
    ASSERT_EQ(CreateTextSprite(g_pD3DDevice), 1);
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    static_assert(STATUS_TEXT_FONT == SCORE_BOARD_FONT && SCORE_BOARD_FONT == DUEL_BOARD_FONT, "one font");
    m_font = new BCDxFont();
    ASSERT_EQ(m_font->Create(12, 400, "Gulim", 1), 1);
    g_pDxFonts[STATUS_TEXT_FONT] = m_font;
    g_clientOptions.m_iHideScreenTexts = 0;
    ResetPlayerBlockValues();
    g_statusTextState.Clear();
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
  }
  void TearDown() override {
    g_pDxFonts[STATUS_TEXT_FONT] = nullptr;
    delete m_font;
    ReleaseTextSprite();
    g_statusTextState.Clear();
    g_eventScoreBoard.Clear();
    ClearDuelNames();
    g_bcMyUnit.Set(nullptr);
    g_iCurrentZone = 0;
    UIManagerTest::TearDown();
  }
  void Apply(const std::string& name) {
    const std::vector<uint8_t> block = PlayerBlockCase(name);
    ASSERT_EQ(m_me.ApplyServerBlockC(block.data()), 1) << name;
  }
  std::vector<std::vector<ScreenVertex>>& Recorded() {
    return static_cast<QuadRecordingDevice*>(g_pD3DDevice)->m_vertices;
  }
  // The text draws of one colour whose top lies in the eight rows from a
  // line's y (a line's box starts half a pixel above it, its glyphs a few
  // rows below), as their vertices' places and texture points.
  std::vector<std::vector<float>> TextDraws(uint32_t colour, int y) {
    std::vector<std::vector<float>> out;
    for (const auto& draw : Recorded()) {
      if (draw.empty() || draw[0].color != colour) continue;
      const RecordedQuad q = QuadBounds(draw);
      if (q.y0 < y || q.y0 >= y + 8) continue;
      std::vector<float> flat;
      for (const ScreenVertex& v : draw) flat.insert(flat.end(), {v.x, v.y, v.u, v.v});
      out.push_back(flat);
    }
    return out;
  }
  int Width(const char* text) {
    PlatTextSize size{};
    m_font->GetTextExtent(text, &size);
    return size.cx;
  }
  // What drawing the text at (x, y) alone records.
  std::vector<std::vector<float>> Alone(const char* text, int x, int y, uint32_t colour) {
    Recorded().clear();
    m_font->DrawText(x, y, colour, text, 0);
    return TextDraws(colour, y);
  }
  // A panel line: right-aligned `margin` pixels from the screen's edge.
  std::vector<std::vector<float>> Line(const char* text, int y, uint32_t colour, int margin) {
    return Alone(text, g_iScreenWidth - margin - Width(text), y, colour);
  }
  std::vector<std::vector<float>> Centred(const char* text, int x, int width, int y, uint32_t colour) {
    return Alone(text, x + (width - Width(text)) / 2, y, colour);
  }

  BCDxFont* m_font = nullptr;
  BCVoUnit m_me;
  BCUI m_ui;
};

}  // namespace

// Zone 30's points panel shows the three points the zone block sent, in
// their colours, and the stored points below them.
TEST_F(BoardsFromBlockTest, ZoneThirtysPointsPanelShowsTheBlocksPoints) {
  g_iCurrentZone = 30;
  Apply("zone30_points");
  Recorded().clear();
  int line = STATUS_NOTICE_FIRST_Y;
  DrawZoneStatusTexts(&line);
  const auto yellow = TextDraws(STATUS_YELLOW, 51);
  const auto green1 = TextDraws(STATUS_GREEN, 65);
  const auto green2 = TextDraws(STATUS_GREEN, 79);
  const auto white = TextDraws(STATUS_WHITE, 93);
  ASSERT_EQ(yellow.size(), 1u);
  EXPECT_EQ(yellow, Line("text 1046: 123", 51, STATUS_YELLOW, 144));
  EXPECT_EQ(green1, Line("text 1047: 45", 65, STATUS_GREEN, 144));
  EXPECT_EQ(green2, Line("text 1048: 6", 79, STATUS_GREEN, 144));
  EXPECT_EQ(white, Line("text 1034 : 0", 93, STATUS_WHITE, 144));
}

// Zone 26's position line shows the event point the zone block sent, and
// nothing once a block comes without it.
TEST_F(BoardsFromBlockTest, ZoneTwentySixsPositionLineShowsTheBlocksPoint) {
  g_iCurrentZone = 26;
  Apply("zone26_point");
  Recorded().clear();
  int line = STATUS_NOTICE_FIRST_Y;
  DrawZoneStatusTexts(&line);
  const auto drawn = TextDraws(STATUS_WHITE, 37);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn, Line("text 723 : 12,34", 37, STATUS_WHITE, 144));
  Apply("flags0");
  Recorded().clear();
  DrawZoneStatusTexts(&line);
  EXPECT_TRUE(TextDraws(STATUS_WHITE, 37).empty());
}

// The event score board follows the named record: its title and label as
// the block sent them, with the scores and time of message 213; off again
// when the record goes.
TEST_F(BoardsFromBlockTest, TheScoreBoardShowsTheNamedRecordsTitleAndLabel) {
  g_eventScoreBoard.Write(EventScoreBoard{14, 9, 3725});
  Recorded().clear();
  m_ui.DrawScoreBoard();
  EXPECT_TRUE(Recorded().empty()) << "no board before the record";
  Apply("event_board_on");
  Recorded().clear();
  m_ui.DrawScoreBoard();
  const auto title = TextDraws(SCORE_BOARD_COLOR, 16);
  const auto label = TextDraws(SCORE_BOARD_COLOR, 38);
  const auto scores = TextDraws(SCORE_BOARD_COLOR, 62);
  EXPECT_EQ(title, Centred("Harvest Cup", 510, 220, 16, SCORE_BOARD_COLOR));
  EXPECT_EQ(label, Alone("text 591", 512, 38, SCORE_BOARD_COLOR));
  std::vector<std::vector<float>> want = Centred("14", 611, 44, 62, SCORE_BOARD_COLOR);
  for (const auto& d : Centred("9", 685, 44, 62, SCORE_BOARD_COLOR)) want.push_back(d);
  char time[64];
  FormatScoreBoardTime(3725, time, sizeof time);
  for (const auto& d : Alone(time, 488, 62, SCORE_BOARD_COLOR)) want.push_back(d);
  EXPECT_EQ(scores, want);
  Apply("event_board_off");
  Recorded().clear();
  m_ui.DrawScoreBoard();
  EXPECT_TRUE(Recorded().empty());
}

// The duel board's figures come from the match record: the left side the
// player's cell and level, the right side the opponent's, the two scores.
TEST_F(BoardsFromBlockTest, TheDuelBoardShowsTheMatchRecord) {
  uint8_t names[36] = {};
  std::memcpy(names, "Hero", 4);
  std::memcpy(names + 17, "Rival", 5);
  SetDuelNames(names);
  m_me.m_vPos = Vec3{1300.0f, 0.0f, 2049.0f};
  m_me.m_wLevel = 77;
  Apply("match");
  const uint32_t white = 0xFFFFFFFFu;
  std::vector<std::vector<float>> scores = Centred("7", 442, 37, 10, white);
  for (const auto& d : Centred("3", 811, 37, 10, white)) scores.push_back(d);
  std::vector<std::vector<float>> row;
  char level[16];
  std::snprintf(level, sizeof level, "%d", m_me.GetLevel());
  for (const auto& d : Centred("10,16", 334, 76, 42, white)) row.push_back(d);
  for (const auto& d : Centred(level, 438, 28, 42, white)) row.push_back(d);
  for (const auto& d : Centred("20,30", 703, 76, 42, white)) row.push_back(d);
  for (const auto& d : Centred("412", 807, 28, 42, white)) row.push_back(d);
  Recorded().clear();
  m_ui.DrawDuelBoard(&m_me);
  EXPECT_EQ(TextDraws(white, 10), scores);
  EXPECT_EQ(TextDraws(white, 42), row);
}

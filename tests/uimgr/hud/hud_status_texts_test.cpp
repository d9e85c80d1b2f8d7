// The status texts on the recording device with a real font: the notice
// cursor, the zone timer's clock, the quest timer's lines (none at all
// without its quest), the ranking colours by entry index, the fade-in's
// length, the name-tag icons, the helpers, and the two mends: a siege
// gauge without a maximum draws its frame and no fill, and ranking names
// are read from their 24-byte fields and at most ten entries are walked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/status_text_state.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/text_sprite.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/system/clock.h"
#include "rules/server_event_banners.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/name_tag_pictures.h"
#include "uimgr/hud/hud_status_texts.h"
#include "uimgr/item_tooltip_fixture.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/ui.h"
#include "world/screen_fade.h"

namespace {

class IconDef : public TooltipItemDef {
 public:
  IconDef(int id, BCImage* icon) : TooltipItemDef(id), m_pIcon(icon) {}
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

class StatusTextsTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    ASSERT_EQ(CreateTextSprite(g_pD3DDevice), 1);
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    g_pDxFonts[STATUS_TEXT_FONT] = new BCDxFont();
    ASSERT_EQ(g_pDxFonts[STATUS_TEXT_FONT]->Create(12, 400, "Gulim", 1), 1);
    g_pBlackTex = Picture(4, 4);
    g_clientOptions.m_iHideScreenTexts = 0;
    g_clientOptions.m_iForceAttackLock = 0;
  }
  void TearDown() override {
    delete g_pDxFonts[STATUS_TEXT_FONT];
    g_pDxFonts[STATUS_TEXT_FONT] = nullptr;
    g_pBlackTex = nullptr;
    ReleaseTextSprite();
    ClearServerEventBanners107();
    g_statusTextState.Clear();
    g_bcVoDefMgr.Clear();
    g_bcMyUnit.Set(nullptr);
    g_bcUI.m_pTargetBoxImage2 = nullptr;
    g_bcUI.m_pTargetHpImage = nullptr;
    g_iScreenFadeLevel = 0;
    UIManagerTest::TearDown();
  }
  std::vector<std::vector<ScreenVertex>>& Recorded() {
    return static_cast<QuadRecordingDevice*>(g_pD3DDevice)->m_vertices;
  }
  BCImage* Picture(int w, int h) {
    m_pictures.push_back(std::make_unique<BCImage>());
    EXPECT_EQ(m_pictures.back()->CreateBlank(w, h, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    return m_pictures.back().get();
  }
  int Width(const char* text) {
    PlatTextSize size{};
    g_pDxFonts[STATUS_TEXT_FONT]->GetTextExtent(text, &size);
    return size.cx;
  }
  // The tops of the quads whose left edge lies at x (within a pixel).
  std::vector<int> TopsAt(int x) {
    std::vector<int> tops;
    for (const auto& v : Recorded()) {
      const RecordedQuad q = QuadBounds(v);
      if (std::fabs(q.x0 - (x - 0.5f)) < 0.01f) tops.push_back(int(std::lround(q.y0 + 0.5f)));
    }
    return tops;
  }
  // Whether a vertex of that colour lies in the rows [y0, y1).
  bool ColourInRows(uint32_t colour, int y0, int y1) {
    for (const auto& quad : Recorded())
      for (const ScreenVertex& v : quad)
        if (v.color == colour && v.y >= y0 - 1 && v.y < y1) return true;
    return false;
  }
  void SetBanner(ServerEventBanner& banner, int kind, int count, int time) {
    std::lock_guard<std::mutex> lock(g_csServerEventBanners);
    banner.iActive = 1;
    banner.iKind = kind;
    banner.iValueA = count;
    banner.iValueB = time;
  }

  std::vector<std::unique_ptr<BCImage>> m_pictures;
};

TEST_F(StatusTextsTest, TheZoneTimerReadsMinutesAndSeconds) {
  char clock[32];
  FormatZoneTimer(125, clock, sizeof(clock));
  EXPECT_STREQ(clock, "02:05");
  FormatZoneTimer(6000, clock, sizeof(clock));
  EXPECT_STREQ(clock, "100:00");
  FormatZoneTimer(59, clock, sizeof(clock));
  EXPECT_STREQ(clock, "00:59");
}

TEST_F(StatusTextsTest, BothPairedTimersTakeTwoLinesAndTheNextNoticeFollows) {
  SetBanner(g_serverEventA, 2, 7, 30);
  SetBanner(g_serverEventB, 3, 8, 40);
  EventTimerState timer{1, 5, 60};
  g_eventTimerState.Write(timer);
  int line = STATUS_NOTICE_FIRST_Y;
  DrawPairedTimerNotices(&line);
  EXPECT_EQ(line, 78);
  DrawCountTimerNotice(&line);
  EXPECT_EQ(line, 93);
  // Glyphs were drawn on each of the three lines.
  EXPECT_TRUE(ColourInRows(STATUS_WHITE, 48, 63));
  EXPECT_TRUE(ColourInRows(STATUS_WHITE, 63, 78));
  EXPECT_TRUE(ColourInRows(STATUS_WHITE, 78, 93));
  // The warnings step by 22.
  g_clientOptions.m_iForceAttackLock = 1;
  DrawWarningNotice1(&line);
  EXPECT_EQ(line, 115);
  g_eventTimerState.Clear();
}

TEST_F(StatusTextsTest, TheKindTimerLineIsDrawnInFourEditionsAndItsPlaceKeptInAll) {
  SetBanner(g_serverEventC, 1, 2, 3);
  for (int nation = 0; nation <= 4; ++nation) {
    g_iNationCode = nation;
    Recorded().clear();
    int line = STATUS_NOTICE_FIRST_Y;
    DrawKindTimerNotice(&line);
    EXPECT_EQ(line, 63) << nation;
    EXPECT_EQ(!Recorded().empty(), nation <= 3) << nation;
  }
  ClearServerEventBanner112();
}

TEST_F(StatusTextsTest, AQuestTimerWithoutItsQuestDrawsNothingAtAll) {
  StatusTextState s;
  s.bQuestShown = 1;
  s.wQuestId = 777;  // no such quest
  s.dwEventCounterFlags = 0x1;
  g_statusTextState.Write(s);
  Recorded().clear();
  DrawQuestTimerPanel();
  EXPECT_TRUE(Recorded().empty());

  // Without a quest the event counter's lines start at y 37.
  s.wQuestId = 0;
  g_statusTextState.Write(s);
  Recorded().clear();
  DrawQuestTimerPanel();
  std::set<int> boxTops;
  for (const auto& v : Recorded()) {
    const RecordedQuad q = QuadBounds(v);
    if (std::fabs(q.x1 - (1024 - 156 - 0.5f)) < 0.01f) boxTops.insert(int(std::lround(q.y0 + 0.5f)));
  }
  EXPECT_EQ(boxTops, (std::set<int>{37, 51, 65}));
}

TEST_F(StatusTextsTest, RankingColoursFollowTheEntryIndexNotTheDrawnRow) {
  StatusTextState s;
  s.iRankCount = 3;
  std::strcpy(s.aRanks[1].szName, "second");
  s.aRanks[1].iScore = 9;
  std::strcpy(s.aRanks[2].szName, "third");
  s.aRanks[2].iScore = 8;
  Recorded().clear();
  DrawRankingPanel(s);
  // Entry 0 is free: entry 1 takes the first row (y 52) and is green.
  EXPECT_TRUE(ColourInRows(STATUS_GREEN, 52, 67));
  EXPECT_FALSE(ColourInRows(STATUS_YELLOW, 52, 82));
  // Entry 3 would be blue: none here.
  EXPECT_FALSE(ColourInRows(STATUS_BLUE, 0, 768));
}

// The mend: a 24-byte name without its zero is drawn from its field alone,
// and a count above ten walks the ten entries only.
TEST_F(StatusTextsTest, RankingNamesStayInTheirFieldsAndTenEntriesAtMost) {
  char field[STATUS_RANK_NAME_SIZE + 8];
  std::memset(field, 'N', sizeof(field));
  char out[STATUS_RANK_NAME_SIZE + 1];
  CopyRankName(field, out, sizeof(out));
  EXPECT_EQ(std::strlen(out), size_t(STATUS_RANK_NAME_SIZE));
  struct Case {
    int count, rows;
  } cases[] = {{1000, 10}, {10, 10}, {4, 4}, {-5, 0}};
  for (const Case& c : cases) {
    StatusTextState s;
    s.iRankCount = c.count;
    for (StatusRankEntry& e : s.aRanks) std::memset(e.szName, 'N', sizeof(e.szName));
    Recorded().clear();
    DrawRankingPanel(s);
    // Rows of the ranking panel: the header at 37, the entries from 52,
    // then the player's line.
    std::set<int> tops;
    const int right = 1024 - 150;
    for (const auto& v : Recorded()) {
      const RecordedQuad q = QuadBounds(v);
      if (std::fabs(q.x1 - (right - 0.5f)) < 0.01f) tops.insert(int(std::lround(q.y0 + 0.5f)));
    }
    EXPECT_EQ(int(tops.size()), 1 + c.rows + 1) << c.count;
    // The player's line follows the last entry.
    EXPECT_EQ(*tops.rbegin(), 52 + 15 * c.rows) << c.count;
  }
}

// The mend: a structure whose unit definition has no maximum HP draws its
// frame and no fill.
TEST_F(StatusTextsTest, ASiegeGaugeWithoutAMaximumDrawsItsFrameOnly) {
  g_bcUI.m_pTargetBoxImage2 = Picture(90, 30);
  g_bcUI.m_pTargetHpImage = Picture(80, 6);
  auto* kindA = new BCVoUnitDef(nullptr, 19021);
  kindA->m_iHP = 0;
  g_bcVoDefMgr.AddDef(kindA, 19021);
  auto* kindB = new BCVoUnitDef(nullptr, 19020);
  kindB->m_iHP = 1000;
  g_bcVoDefMgr.AddDef(kindB, 19020);
  StatusTextState s;
  s.aStructures[0] = {19020, 250};  // kind B, drawn after every kind A
  s.aStructures[1] = {19021, 500};
  Recorded().clear();
  DrawSiegeStructureGauges(s);
  // Kind A first at n = 0 (x 192), kind B at n = 1 (x 282).
  EXPECT_EQ(TopsAt(192), (std::vector<int>{66}));
  std::vector<int> second = TopsAt(282);
  EXPECT_EQ(second, (std::vector<int>{66}));
  // The fill: only kind B's, a quarter of the gauge at (286, 87).
  std::vector<float> fills;
  for (const auto& v : Recorded()) {
    const RecordedQuad q = QuadBounds(v);
    if (std::fabs(q.y0 - 86.5f) < 0.01f) fills.push_back(q.x1 - q.x0);
  }
  EXPECT_EQ(fills, (std::vector<float>{20.0f}));
  EXPECT_EQ(TopsAt(196).size(), 0u);
}

TEST_F(StatusTextsTest, TheFadeInLastsFiftyOneFramesAfterThePlayerExists) {
  StartZoneFadeIn();
  // Before the player's unit exists the fade holds.
  for (int i = 0; i < 5; ++i) DrawZoneFadeIn();
  EXPECT_EQ(g_iScreenFadeLevel, 255);
  BCVoUnit me;
  g_bcMyUnit.Set(&me);
  int frames = 0;
  for (int i = 0; i < 100; ++i) {
    Recorded().clear();
    DrawZoneFadeIn();
    if (!Recorded().empty()) ++frames;
  }
  EXPECT_EQ(frames, 51);
  EXPECT_LE(g_iScreenFadeLevel, 0);
}

TEST_F(StatusTextsTest, NameTagIconsCountAndDrawTheirBits) {
  BCImage* icon = Picture(32, 32);
  for (int id : {42971, 42972, 42973, 42976}) {
    auto* def = new IconDef(id, icon);
    g_bcVoDefMgr.AddDef(def, uint32_t(id));
  }
  BCVoUnit other, me;
  g_bcMyUnit.Set(&me);
  // Bits 0x1 and 0x4 on a unit that is neither the player nor linked: one.
  other.m_dwNameTagBits = 0x1 | 0x4;
  EXPECT_EQ(CountNameTagIcons(&other), 1);
  Recorded().clear();
  EXPECT_EQ(DrawNameTagIcons(&other, 100, 50), 1);
  EXPECT_EQ(TopsAt(100), (std::vector<int>{50}));
  // The player shows bit 0x1 too, last in the row.
  me.m_dwNameTagBits = 0x1 | 0x2 | 0x8;
  EXPECT_EQ(CountNameTagIcons(&me), 3);
  Recorded().clear();
  EXPECT_EQ(DrawNameTagIcons(&me, 100, 50), 3);
  EXPECT_EQ(TopsAt(164), (std::vector<int>{50}));
  // A bit whose definition is missing (0x10) counts but takes no place.
  me.m_dwNameTagBits = 0x10 | 0x2;
  EXPECT_EQ(CountNameTagIcons(&me), 2);
  EXPECT_EQ(DrawNameTagIcons(&me, 100, 50), 1);
}

TEST_F(StatusTextsTest, HelpersAnswerFromTheRecord) {
  EXPECT_EQ(GetTeamKindTextId(1), 1515);
  EXPECT_EQ(GetTeamKindTextId(5), 1516);
  EXPECT_EQ(GetTeamKindTextId(255), 1517);
  EXPECT_EQ(GetTeamKindTextId(0), 1514);
  EXPECT_EQ(GetTeamKindTextId(7), 1514);
  EXPECT_EQ(IsZoneTimerRunning(), 0);
  StatusTextState s;
  s.iZoneTimerSeconds = 3;
  g_statusTextState.Write(s);
  EXPECT_EQ(IsZoneTimerRunning(), 1);
  EXPECT_EQ(IsPlayerLinkedUnit(nullptr), 0);
}

}  // namespace

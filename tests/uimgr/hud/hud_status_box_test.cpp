// The status box on the recording device with the fake clock: the bars'
// widths and places, the guards of a maximum of 0 (SP and EXP included),
// the icon places and their hover tests, the blink, the box order and the
// atlas form through the quad batch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/hud_value_block.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/image/tex_atlas.h"
#include "net/duel_names.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/shared_button_images.h"
#include "ui/tooltip_box.h"
#include "uimgr/hud/hud_pictures.h"
#include "uimgr/hud/hud_status_box.h"
#include "uimgr/hud/hud_status_icons.h"
#include "uimgr/item_tooltip_fixture.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"

namespace {

constexpr int kBoxW = 180, kBoxH = 100, kBarW = 100, kBarH = 10;

// A definition whose icon is a picture of the test.
class IconDef : public TooltipItemDef {
 public:
  IconDef(int id, BCImage* icon) : TooltipItemDef(id), m_pIcon(icon) {}
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

class HudStatusBoxTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    InitUILayout();
    PlatSetFakeClock(100000);
    WriteFile("img/inter/basic_info/basic_info.tga", WriteTga(kBoxW, kBoxH, std::vector<uint32_t>(kBoxW * kBoxH, ~0u)));
    for (const char* bar : {"hp_bar", "sp_bar", "mp_bar", "exp_bar"})
      WriteFile(std::string("img/inter/basic_info/") + bar + ".tga",
                WriteTga(kBarW, kBarH, std::vector<uint32_t>(kBarW * kBarH, ~0u)));
    WriteFile("img/inter/icon32.tga", WriteTga(32, 32, std::vector<uint32_t>(32 * 32, ~0u)));
    ASSERT_EQ(InitHudAtlas(), 1);
    ASSERT_NE(g_pSharedButtonImages[STATUS_PIC_BOX], nullptr);
    ASSERT_EQ(m_icon.Load(".\\img\\inter\\icon32.tga", GFX_POOL_MANAGED), 1);
    m_unit.m_iDefId = 10000;
    m_unit.m_wLevel = 10;
    m_owner.m_iDefId = 10010;
    g_clientOptions.m_iNoStatusIcons = 0;
    g_clientOptions.m_iOneStatusBox = 0;
    g_clientOptions.m_iNoStatusBoxExtra = 0;
    // The phase stays 0 until a test moves the clock.
    BCUI::m_iStatusBlink = 0;
    m_ui.m_uStatusBlinkTime = timeGetTime();
    for (int k = 0; k < UI_STATUS_BOX_COUNT; ++k) m_ui.m_ptStatusBoxTopLeft[k] = {0, 100 * k};
  }
  void TearDown() override {
    g_bcVoDefMgr.Clear();
    g_bcMyUnit.Set(nullptr);
    g_bcControlUnitSel.Clear();
    ClearHudValueBlock();
    ClearDuelNames();
    g_tooltipBox.Clear();
    FreeHudPictures();
    g_iRenderCaps = 0;
    PlatClearFakeClock();
    UIManagerTest::TearDown();
  }
  std::vector<std::vector<ScreenVertex>>& Recorded() {
    return static_cast<QuadRecordingDevice*>(g_pD3DDevice)->m_vertices;
  }
  // The widths of the quads drawn at the bar's place (x + 8, y + dy) and
  // of the bar's height; none when the bar is not drawn.
  std::vector<float> BarWidths(int x, int y, int dy) {
    std::vector<float> widths;
    for (const auto& v : Recorded()) {
      const RecordedQuad q = QuadBounds(v);
      if (std::fabs(q.x0 - (x + 7.5f)) < 0.01f && std::fabs(q.y0 - (y + dy - 0.5f)) < 0.01f &&
          std::fabs(q.y1 - q.y0 - kBarH) < 0.01f)
        widths.push_back(q.x1 - q.x0);
    }
    return widths;
  }
  // How many 32 x 32 quads were drawn with their top-left at the point.
  int IconsAt(int x, int y) {
    int n = 0;
    for (const auto& v : Recorded()) {
      const RecordedQuad q = QuadBounds(v);
      if (std::fabs(q.x0 - (x - 0.5f)) < 0.01f && std::fabs(q.y0 - (y - 0.5f)) < 0.01f &&
          std::fabs(q.x1 - q.x0 - 32) < 0.01f && std::fabs(q.y1 - q.y0 - 32) < 0.01f)
        ++n;
    }
    return n;
  }
  IconDef* AddIconDef(int id) {
    auto* def = new IconDef(id, &m_icon);
    def->m_name = "effect " + std::to_string(id);
    g_bcVoDefMgr.AddDef(def, uint32_t(id));
    return def;
  }

  BCUI m_ui;
  BCVoUnit m_unit;
  BCVoUnit m_owner;
  BCImage m_icon;
};

TEST_F(HudStatusBoxTest, BarsTakeTheirFractionsAndAMaximumOfZeroDrawsNoBar) {
  const int64_t needed = GetLevelUpExp(10);
  ASSERT_GT(needed, 0);
  const int maxSp = m_unit.GetMaxSP();
  ASSERT_GT(maxSp, 0);
  struct Case {
    int64_t hp, maxHp;
    int sp;
    int mp, maxMp;
    int64_t exp;
    int level;
    std::vector<float> hpW, spW, mpW, expW;
  } cases[] = {
      // A quarter of the needed experience; MP without a maximum.
      {50, 100, maxSp, 0, 0, needed / 4, 10, {50}, {100}, {}, {float(int(kBarW * (double(needed / 4) / needed)))}},
      // HP above its maximum is a full bar; SP above it draws wider.
      {150, 100, 3 * maxSp, 30, 40, 0, 10, {100}, {300}, {75}, {0}},
      // No maximum HP: no HP bar.
      {5, 0, 0, 1, 4, 0, 10, {}, {0}, {25}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    m_unit.m_i64HP = c.hp;
    m_unit.m_i64MaxHP = c.maxHp;
    m_unit.m_iSP = c.sp;
    m_unit.m_iMP = c.mp;
    m_unit.m_iMaxMP = c.maxMp;
    m_unit.m_i64Exp = c.exp;
    m_unit.m_wLevel = uint16_t(c.level);
    Recorded().clear();
    m_ui.DrawStatusBox(0, 100, &m_unit, &m_owner, 1);
    EXPECT_EQ(BarWidths(0, 100, STATUS_BOX_HP_Y), c.hpW);
    EXPECT_EQ(BarWidths(0, 100, STATUS_BOX_SP_Y), c.spW);
    EXPECT_EQ(BarWidths(0, 100, STATUS_BOX_MP_Y), c.mpW);
    EXPECT_EQ(BarWidths(0, 100, STATUS_BOX_EXP_Y), c.expW);
  }
}

// The experience needed is never 0 in the level tables, so the guard is
// shown on the values.
TEST_F(HudStatusBoxTest, AMaximumOfZeroGivesNoBarAndAPercentageOfZero) {
  struct Case {
    int64_t value, maximum;
    int clamp;
    float fraction;
  } fractions[] = {{5, 0, 0, -1.0f}, {5, 0, 1, -1.0f}, {0, 0, 0, -1.0f}, {3, 1, 0, 3.0f},
                   {3, 1, 1, 1.0f},  {-2, 4, 1, 0.0f}, {1, 4, 0, 0.25f}};
  for (const auto& c : fractions) EXPECT_FLOAT_EQ(StatusBarFraction(c.value, c.maximum, c.clamp), c.fraction);
  EXPECT_FLOAT_EQ(StatusExpPercent(7, 0), 0.0f);
  EXPECT_FLOAT_EQ(StatusExpPercent(0, 400), 0.0f);
  EXPECT_FLOAT_EQ(StatusExpPercent(100, 400), 25.0f);
  EXPECT_FALSE(std::isnan(StatusExpPercent(0, 0)));
}

TEST_F(HudStatusBoxTest, ACreatureWithoutItsItemShowsOnlyTheBackground) {
  BCVoUnit creature;
  creature.m_iDefId = 30001;
  StatusBoxValues v;
  EXPECT_EQ(ReadStatusBoxValues(&creature, &m_owner, &v), 0);
  Recorded().clear();
  m_ui.DrawStatusBox(0, 0, &creature, &m_owner, 0);
  ASSERT_EQ(Recorded().size(), 1u);
  const RecordedQuad q = QuadBounds(Recorded()[0]);
  EXPECT_FLOAT_EQ(q.x1 - q.x0, float(kBoxW));
  EXPECT_FLOAT_EQ(q.y1 - q.y0, float(kBoxH));
  // A null unit draws nothing.
  Recorded().clear();
  m_ui.DrawStatusBox(0, 0, nullptr, &m_owner, 0);
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(HudStatusBoxTest, WordThreeRowsTakeTheirPlacesWithOrWithoutAPicture) {
  m_unit.m_dwStatus3 = 0x1 | 0x4;
  StatusIconPlace places[UI_LAYOUT_STATUS_ICONS];
  ASSERT_EQ(CollectStatusIcons(0, 0, &m_unit, &m_owner, places), 2);
  EXPECT_EQ(places[0].iId, 42967);
  EXPECT_EQ(places[0].iKind, 0);
  EXPECT_EQ(places[1].iId, 47944);
  EXPECT_EQ(places[1].iKind, 1);
  EXPECT_EQ(places[0].iX, 183);
  EXPECT_EQ(places[1].iX, 183 + 33);
  EXPECT_EQ(places[1].iY, 1);
}

TEST_F(HudStatusBoxTest, WordOneAndTwoSkipUnloadedDefinitionsAndCharactersTakeTheirOwnIcon) {
  AddIconDef(42225);  // word 1 bit 0x1
  AddIconDef(42605);  // replaces 42247 (word 1 bit 0x200000) for 10000 and 10010
  AddIconDef(42247);
  AddIconDef(42919);                          // word 2 bit 0x2
  m_unit.m_dwStatus1 = 0x1 | 0x2 | 0x200000;  // 0x2's 42230 is not loaded
  m_unit.m_dwStatus2 = 0x2;
  struct Case {
    int defId;
    int middle;
  } cases[] = {{10000, 42605}, {10010, 42605}, {12000, 42247}};
  for (const Case& c : cases) {
    m_unit.m_iDefId = c.defId;
    StatusIconPlace places[UI_LAYOUT_STATUS_ICONS];
    ASSERT_EQ(CollectStatusIcons(10, 20, &m_unit, &m_owner, places), 3);
    EXPECT_EQ(places[0].iId, 42225);
    EXPECT_EQ(places[1].iId, c.middle);
    EXPECT_EQ(places[2].iId, 42919);
    EXPECT_EQ(places[2].iX, 10 + 183 + 66);
  }
}

TEST_F(HudStatusBoxTest, TheEleventhIconStartsTheSecondRowAndTheThirtyFirstIsNeitherDrawnNorHit) {
  // Words 3 and 4 with every row set: 40 rows, 30 places.
  m_unit.m_dwStatus3 = 0xFFFFFFFFu;
  m_unit.m_dwStatus4 = 0xFFFFFFFFu;
  StatusIconPlace places[UI_LAYOUT_STATUS_ICONS];
  ASSERT_EQ(CollectStatusIcons(0, 0, &m_unit, &m_owner, places), UI_LAYOUT_STATUS_ICONS);
  EXPECT_EQ(places[10].iX, 183);
  EXPECT_EQ(places[10].iY, 34);
  EXPECT_EQ(places[29].iX, 183 + 33 * 9);
  EXPECT_EQ(places[29].iY, 67);

  // Every one of them drawn (kind 1 rows and icon definitions have no
  // picture here: give the word-4 kind-0 ones a definition).
  for (int id = 42989; id <= 42998; ++id) AddIconDef(id);
  Recorded().clear();
  m_ui.DrawStatusBox(0, 0, &m_unit, &m_owner, 0);
  // Word 4's 0x1000 row (42997) is the 30th place; the rows after it have
  // no place and nothing is drawn at the 31st place's point.
  EXPECT_EQ(IconsAt(183 + 33 * 9, 67), 1);
  EXPECT_EQ(IconsAt(183, 100), 0);

  // The hover test stops at the last place too.
  g_bcMyUnit.Set(&m_unit);
  g_wMouseX = uint16_t(183 + 33 * 9 + 5);
  g_wMouseY = uint16_t(67 + 5);
  g_tooltipBox.Clear();
  m_ui.ShowStatusEffectTooltip(&m_unit, &m_owner, 0);
  EXPECT_EQ(g_tooltipBox.m_bVisible, 1);
  g_wMouseX = 183 + 5;
  g_wMouseY = 100 + 5;
  g_tooltipBox.Clear();
  m_ui.ShowStatusEffectTooltip(&m_unit, &m_owner, 0);
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0);
}

TEST_F(HudStatusBoxTest, TheHoverTestMatchesWhatIsDrawnInEachBox) {
  AddIconDef(42225);
  m_unit.m_dwStatus1 = 0x1;
  g_bcMyUnit.Set(&m_unit);
  struct Case {
    int box, mx, my, shown;
  } cases[] = {{0, 183, 1, 1},   {0, 214, 32, 1}, {0, 215, 33, 0}, {0, 182, 1, 0},
               {1, 190, 110, 1}, {1, 190, 10, 0}, {2, 200, 230, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.box << " " << c.mx << "," << c.my);
    g_wMouseX = uint16_t(c.mx);
    g_wMouseY = uint16_t(c.my);
    g_tooltipBox.Clear();
    m_ui.ShowStatusEffectTooltip(&m_unit, &m_owner, c.box);
    EXPECT_EQ(g_tooltipBox.m_bVisible, c.shown);
    if (c.shown) {
      EXPECT_EQ(BoxPart(0, 0).rfind("effect 42225", 0), 0u);
    }
  }
}

TEST_F(HudStatusBoxTest, AnIconBlinksOnlyInItsLastTenUnits) {
  struct Case {
    uint32_t time;
    int blink, hidden;
  } cases[] = {{11, 1, 0}, {10, 1, 1}, {10, 0, 0}, {0, 1, 1}, {BCVoUnit::STATUS_NO_TIME, 1, 0}, {5, 0, 0}};
  for (const Case& c : cases) {
    StatusIconPlace p{};
    p.dwTime = c.time;
    EXPECT_EQ(IsStatusIconHidden(p, c.blink), c.hidden) << c.time << " " << c.blink;
  }
  // The phase flips once 500 ms have passed since the last flip, at most
  // once per step.
  m_ui.m_uStatusBlinkTime = 100000;
  BCUI::m_iStatusBlink = 0;
  struct Step {
    uint32_t advance;
    int phase;
  } steps[] = {{499, 0}, {1, 1}, {0, 1}, {499, 1}, {1, 0}, {2000, 1}, {0, 1}};
  for (const Step& s : steps) {
    PlatAdvanceFakeClock(s.advance);
    m_ui.DrawStatusBox(0, 0, &m_unit, &m_owner, 0);
    EXPECT_EQ(BCUI::m_iStatusBlink, s.phase) << timeGetTime();
  }
}

TEST_F(HudStatusBoxTest, TheOptionsHideTheIconsOfEveryOrOfTheLowerBoxes) {
  AddIconDef(42225);
  m_unit.m_dwStatus1 = 0x1;
  struct Case {
    int noIcons, oneBox, index, drawn;
  } cases[] = {{0, 0, 0, 1}, {0, 0, 2, 1}, {1, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 1, 0}};
  for (const Case& c : cases) {
    g_clientOptions.m_iNoStatusIcons = c.noIcons;
    g_clientOptions.m_iOneStatusBox = c.oneBox;
    Recorded().clear();
    m_ui.DrawStatusBox(0, 100 * c.index, &m_unit, &m_owner, c.index);
    EXPECT_EQ(IconsAt(183, 100 * c.index + 1), c.drawn) << c.noIcons << c.oneBox << c.index;
  }
}

TEST_F(HudStatusBoxTest, TheBoxesFollowTheSelectionOrder) {
  BCVoUnit a, b;
  g_bcMyUnit.Set(&m_unit);
  BCVoUnit* out[STATUS_BOX_MAX] = {};
  ASSERT_EQ(ListStatusBoxUnits(&m_unit, out), 1);
  EXPECT_EQ(out[0], &m_unit);

  g_bcControlUnitSel.m_iCount = 2;
  g_bcControlUnitSel.m_apUnits[0] = &a;
  g_bcControlUnitSel.m_apUnits[1] = &b;
  ASSERT_EQ(ListStatusBoxUnits(&m_unit, out), 2);
  EXPECT_EQ(out[0], &a);
  EXPECT_EQ(out[1], &b);

  m_unit.SetControlSelected();
  g_bcControlUnitSel.m_iCount = 3;
  g_bcControlUnitSel.m_apUnits[2] = &m_unit;
  ASSERT_EQ(ListStatusBoxUnits(&m_unit, out), 3);
  EXPECT_EQ(out[0], &m_unit);
  EXPECT_EQ(out[1], &a);
  EXPECT_EQ(out[2], &b);
  EXPECT_EQ(ListStatusBoxUnits(nullptr, out), 0);
}

TEST_F(HudStatusBoxTest, TheAtlasPassDrawsTheSameBarsThroughTheQuadBatch) {
  FreeHudPictures();
  g_iRenderCaps = RENDER_CAP_HUD_ATLAS;
  ASSERT_EQ(InitHudAtlas(), 1);
  m_unit.m_i64HP = 50;
  m_unit.m_i64MaxHP = 100;
  m_unit.m_iSP = 0;
  m_unit.m_iMP = 0;
  m_unit.m_iMaxMP = 0;
  g_bcMyUnit.Set(&m_unit);
  Recorded().clear();
  m_ui.DrawAtlasPass();
  // One draw of the batch: the box, HP at half, SP and EXP at 0; no MP.
  ASSERT_EQ(Recorded().size(), 1u);
  const auto& v = Recorded()[0];
  ASSERT_EQ(v.size(), 4u * 6u);
  const RecordedQuad box = QuadBounds({v.begin(), v.begin() + 6});
  const RecordedQuad hp = QuadBounds({v.begin() + 6, v.begin() + 12});
  EXPECT_FLOAT_EQ(box.x1 - box.x0, float(kBoxW));
  EXPECT_FLOAT_EQ(hp.x0, 7.5f);
  EXPECT_FLOAT_EQ(hp.y0, 34.5f);
  EXPECT_FLOAT_EQ(hp.x1 - hp.x0, 50.0f);
  // Without the bit the pass draws nothing.
  FreeHudPictures();
  g_iRenderCaps = 0;
  InitHudAtlas();
  Recorded().clear();
  m_ui.DrawAtlasPass();
  EXPECT_TRUE(Recorded().empty());
}

// The message's 36 bytes: two 17-byte names and an icon byte each.
std::vector<uint8_t> DuelBytes(const char* first, const char* second, uint8_t icon1, uint8_t icon2) {
  std::vector<uint8_t> b(36, 0);
  std::memcpy(b.data(), first, std::strlen(first));
  std::memcpy(b.data() + 17, second, std::strlen(second));
  b[34] = icon1;
  b[35] = icon2;
  return b;
}

TEST_F(HudStatusBoxTest, TheDuelBoardPutsThePlayersSideOnTheLeft) {
  struct Case {
    const char *first, *second, *player;
    int ok, mine, theirs;
  } cases[] = {{"Ann", "Brann", "Ann", 1, 0, 1},
               {"Brann", "ann", "Ann", 1, 1, 0},
               {"Brann", "Cara", "Ann", 1, 0, 1},
               {"Ann", "Ann", "Ann", 1, 1, 0},
               {"", "Brann", "Ann", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "/" << c.second);
    SetDuelNames(DuelBytes(c.first, c.second, 0, 1).data());
    int mine = -1, theirs = -1;
    EXPECT_EQ(PickDuelSides(CopyDuelNames(), c.player, &mine, &theirs), c.ok);
    EXPECT_EQ(mine, c.mine);
    EXPECT_EQ(theirs, c.theirs);
  }

  // Drawn: the two class icons follow the names; icon 0 is 10 wide, icon 1
  // 12 wide. With the second name the player's, icon 1 is on the left.
  WriteFile("img/inter/i10.tga", WriteTga(10, 10, std::vector<uint32_t>(100, ~0u)));
  WriteFile("img/inter/i12.tga", WriteTga(12, 12, std::vector<uint32_t>(144, ~0u)));
  m_ui.m_pPvpClassImage[0] = new BCImage;
  m_ui.m_pPvpClassImage[1] = new BCImage;
  ASSERT_EQ(m_ui.m_pPvpClassImage[0]->Load(".\\img\\inter\\i10.tga", GFX_POOL_MANAGED), 1);
  ASSERT_EQ(m_ui.m_pPvpClassImage[1]->Load(".\\img\\inter\\i12.tga", GFX_POOL_MANAGED), 1);
  std::strcpy(m_unit.m_szNickName, "Ann");
  SetDuelNames(DuelBytes("Brann", "Ann", 0, 1).data());
  Recorded().clear();
  m_ui.DrawDuelBoard(&m_unit);
  std::vector<std::pair<float, float>> icons;  // left edge, width
  for (const auto& v : Recorded()) {
    const RecordedQuad q = QuadBounds(v);
    if (std::fabs(q.y0 - 10.5f) < 0.01f) icons.push_back({q.x0 + 0.5f, q.x1 - q.x0});
  }
  EXPECT_EQ(icons, (std::vector<std::pair<float, float>>{{276.0f, 12.0f}, {645.0f, 10.0f}}));
  // No duel: nothing.
  ClearDuelNames();
  Recorded().clear();
  m_ui.DrawDuelBoard(&m_unit);
  EXPECT_TRUE(Recorded().empty());
  for (BCImage*& icon : m_ui.m_pPvpClassImage) {
    delete icon;
    icon = nullptr;
  }
}

}  // namespace

namespace {
// The two word-4 stack effects show the counts their status block stored:
// 0x80's in the persistent record, 0x100's in the unit itself.
TEST(HudStatusStackCount, EachStackEffectReadsItsOwnCount) {
  BCVoUnit bare;
  bare.m_iEffectValue7 = 400;
  BCVoUnit player;
  player.m_unitPD = new BSUnitPD;
  player.m_unitPD->m_iStatus4Value = 840;
  player.m_iEffectValue7 = 7;
  const struct Case {
    const char* what;
    BCVoUnit* unit;
    int word;
    uint32_t bit;
    int count;
  } cases[] = {
      {"0x80 from the record", &player, STATUS_WORD_4, 0x80, 840},
      {"0x80 without a record", &bare, STATUS_WORD_4, 0x80, 0},
      {"0x100 from the unit", &player, STATUS_WORD_4, 0x100, 7},
      {"0x100 of a unit without a record", &bare, STATUS_WORD_4, 0x100, 400},
      {"another word-4 bit", &player, STATUS_WORD_4, 0x200, -1},
      {"the same bit of word 2", &player, STATUS_WORD_2, 0x100, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(GetStatusStackCount(c.unit, c.word, c.bit), c.count) << c.what;
  delete player.m_unitPD;
  player.m_unitPD = nullptr;
}
}  // namespace

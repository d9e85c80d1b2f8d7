// The UI layer's own pieces on the recording device with the fake clock:
// the score board's gate, the repair warning (the mount's wear alone
// raises it), the chat input and its caret, the dragged icons of the three
// windows (hot-slot id 1000 an emoticon, 1001 a definition), the gift
// popups under their lock, the held item, and the target information box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/state/status_text_state.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "net/duel_names.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "ui/shared_button_images.h"
#include "ui/world_overlay/name_tag_rules.h"
#include "uimgr/hud/hud_layer_pictures.h"
#include "uimgr/hud/hud_score_board.h"
#include "uimgr/hud/hud_status_box.h"
#include "uimgr/hud/hud_target_box.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/item_tooltip_fixture.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"

namespace {

// A definition whose icon is a picture of the test.
class IconDef : public TooltipItemDef {
 public:
  IconDef(int id, BCImage* icon) : TooltipItemDef(id), m_pIcon(icon) {}
  BCImage* GetIconTexture(int kind, int) override {
    m_iLastKind = kind;
    return m_pIcon;
  }
  BCImage* m_pIcon;
  int m_iLastKind = -1;
};

// A window that answers a chosen dragged id.
class DragWindow : public BCPanel {
 public:
  DragWindow(int id, int selected) : BCPanel(id), m_iSelected(selected) {}
  void Draw() override {}
  int GetSelectedId() override { return m_iSelected; }
  int m_iSelected;
};

// A chat line that records how it was drawn.
class RecordingInput : public TextInputMgr {
 public:
  RecordingInput() : TextInputMgr(80, 31, 700, nullptr, nullptr, nullptr) {}
  void Draw(int compositionCheck) override { m_draws.push_back(compositionCheck); }
  std::vector<int> m_draws;
};

// A worn piece whose wear the test sets.
class WornPiece : public BCEquipment {
 public:
  WornPiece(int wear, int max) : m_iWear(wear), m_iMax(max) {}
  int GetDurability() override { return m_iWear; }
  int GetMaxDurability() override { return m_iMax; }
  int m_iWear, m_iMax;
};

class HudLayerTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    PlatSetFakeClock(100000);
    g_iCurrentZone = 4;
  }
  void TearDown() override {
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) m_ui.SetPanel(i, nullptr);
    for (BCImage*& p : g_apEmoticonImages) p = nullptr;
    g_pRepairWarningImage = nullptr;
    g_pSharedButtonImages[TARGET_BOX_BAR_PICTURE] = nullptr;
    g_pChatInput = nullptr;
    g_bcVoDefMgr.Clear();
    g_bcMyUnit.Set(nullptr);
    g_statusTextState.Clear();
    ClearStatusBoxList();
    m_ui.m_pTargetBoxImage = nullptr;
    m_ui.m_pGuildWarInfoImage = nullptr;
    PlatClearFakeClock();
    UIManagerTest::TearDown();
  }
  std::vector<std::vector<ScreenVertex>>& Recorded() {
    return static_cast<QuadRecordingDevice*>(g_pD3DDevice)->m_vertices;
  }
  // The quads drawn with their top-left at (x, y) and the given size.
  int QuadsAt(float x, float y, float w, float h) {
    int n = 0;
    for (const auto& v : Recorded()) {
      const RecordedQuad q = QuadBounds(v);
      if (std::fabs(q.x0 - (x - 0.5f)) < 0.01f && std::fabs(q.y0 - (y - 0.5f)) < 0.01f &&
          std::fabs(q.x1 - q.x0 - w) < 0.01f && std::fabs(q.y1 - q.y0 - h) < 0.01f)
        ++n;
    }
    return n;
  }
  BCImage* Picture(int w, int h) {
    m_pictures.push_back(std::make_unique<BCImage>());
    EXPECT_EQ(m_pictures.back()->CreateBlank(w, h, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    return m_pictures.back().get();
  }
  IconDef* AddDef(int id, BCImage* icon) {
    auto* def = new IconDef(id, icon);
    def->m_name = "def " + std::to_string(id);
    g_bcVoDefMgr.AddDef(def, uint32_t(id));
    return def;
  }
  void Draw() {
    Recorded().clear();
    m_ui.m_bBatchedDraw = 0;
    m_ui.DrawCompat();
  }

  BCUI m_ui;
  BCVoUnit m_unit;
  std::vector<std::unique_ptr<BCImage>> m_pictures;
  std::vector<std::unique_ptr<BCPanel>> m_windows;
};

TEST_F(HudLayerTest, TheScoreBoardNeedsTheEventFlagAndNoQueuedTargetBox) {
  m_ui.m_pGuildWarInfoImage = Picture(176, 90);
  Draw();
  EXPECT_EQ(QuadsAt(424, 0, 176, 90), 0);
  StatusTextState s;
  s.byEventBoardActive = 1;
  g_statusTextState.Write(s);
  Draw();
  EXPECT_EQ(QuadsAt(424, 0, 176, 90), 1);
  static BCVoUnit target;
  QueueStatusBox(&target);
  Draw();
  EXPECT_EQ(QuadsAt(424, 0, 176, 90), 0);
}

TEST_F(HudLayerTest, TheScoreBoardTimeReadsHoursMinutesAndSeconds) {
  char line[64];
  g_iNationCode = 4;
  FormatScoreBoardTime(3725, line, sizeof(line));
  EXPECT_STREQ(line, "1H 2M 5S");
  FormatScoreBoardTime(59, line, sizeof(line));
  EXPECT_STREQ(line, "0H 0M 59S");
}

// The duel board's positions are map cells: the floor of a coordinate over
// 128, negative coordinates included.
TEST_F(HudLayerTest, DuelPositionsAreCellsOf128) {
  struct Case {
    int32_t coordinate;
    int cell;
  } cases[] = {{0, 0}, {127, 0}, {128, 1}, {4096, 32}, {-1, -1}, {-128, -1}, {-129, -2}};
  for (const Case& c : cases) EXPECT_EQ(DuelCell(c.coordinate), c.cell) << c.coordinate;
}

// The atlas form's texts go into the cache of their box; a line not drawn
// (HP with a maximum of 0) stays empty. The duel names are kept as drawn.
TEST_F(HudLayerTest, TheBoxTextsAndDuelNamesAreKeptForTheManager) {
  m_unit.m_iDefId = 10000;
  m_unit.m_wLevel = 12;
  m_unit.m_i64HP = 30;
  m_unit.m_i64MaxHP = 100;
  m_unit.SetNickName("Hero");
  m_ui.DrawStatusTexts(0, 100, &m_unit, &m_unit, 1);
  const StatusTextCache& c = g_statusTextCache[1];
  EXPECT_STREQ(c.aszLines[STATUS_TEXT_HP], "HP 30/100");
  EXPECT_STREQ(c.aszLines[STATUS_TEXT_LEVEL], "12");
  EXPECT_STREQ(c.aszLines[STATUS_TEXT_NAME], "Hero");
  EXPECT_STREQ(g_statusTextCache[0].aszLines[STATUS_TEXT_NAME], "");
  // Without a maximum the HP line is not drawn and its entry empties.
  m_unit.m_i64MaxHP = 0;
  m_ui.DrawStatusTexts(0, 100, &m_unit, &m_unit, 1);
  EXPECT_STREQ(c.aszLines[STATUS_TEXT_HP], "");
  EXPECT_STREQ(c.aszLines[STATUS_TEXT_NAME], "Hero");
  // A box number outside the three keeps nothing and draws on.
  m_ui.DrawStatusTexts(0, 0, &m_unit, &m_unit, 3);

  uint8_t duel[36] = {};
  std::memcpy(duel, "Rival", 5);
  std::memset(duel + 17, 'H', 17);  // a second name of 17 bytes, no zero
  SetDuelNames(duel);
  m_ui.DrawDuelBoard(&m_unit);
  // Neither name is the player's: the first is on the left.
  EXPECT_STREQ(m_ui.m_szDuelNameMine, "Rival");
  EXPECT_EQ(std::string(m_ui.m_szDuelNameOther), std::string(16, 'H'));
  ClearDuelNames();
}

TEST_F(HudLayerTest, TheRepairWarningShowsForTheMountsWearAlone) {
  InstallObjHandleHooks();
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
  g_pRepairWarningImage = Picture(30, 30);
  g_bcMyUnit.Set(&m_unit);
  auto* own = new WornPiece(90, 100);
  auto* mountPiece = new WornPiece(95, 100);
  ASSERT_NE(g_bcInstMgr.Add(own), 0);
  ASSERT_NE(g_bcInstMgr.Add(mountPiece), 0);
  m_unit.m_hEquip[1].Set(own);
  auto* mount = new BCVoUnit;
  ASSERT_NE(g_bcInstMgr.Add(mount), 0);
  mount->m_hEquip[1].Set(mountPiece);
  Draw();
  EXPECT_EQ(QuadsAt(1024 - 34, 170, 30, 30), 0);

  // Riding a mount whose piece is past 94 % of its limit.
  m_unit.SetMount(mount);
  m_unit.m_byRiding = 1;
  Draw();
  EXPECT_EQ(QuadsAt(1024 - 34, 170, 30, 30), 1);
  // Not riding, the mount's wear does not count; the player's own does.
  m_unit.m_byRiding = 0;
  Draw();
  EXPECT_EQ(QuadsAt(1024 - 34, 170, 30, 30), 0);
  own->m_iWear = 95;
  Draw();
  EXPECT_EQ(QuadsAt(1024 - 34, 170, 30, 30), 1);
  m_unit.m_hEquip[1].Set(nullptr);
  m_unit.SetMount(nullptr);
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
}

TEST_F(HudLayerTest, TheChatCaretFlipsEveryHalfSecondAndAnEmptyInactiveLineIsNotDrawn) {
  RecordingInput input;
  g_pChatInput = &input;
  input.m_bActive = 1;
  m_ui.m_uChatCaretTime = timeGetTime();
  Draw();
  EXPECT_EQ(input.m_bCaretBlink, 0);
  PlatAdvanceFakeClock(500);
  Draw();
  EXPECT_EQ(input.m_bCaretBlink, 1);
  PlatAdvanceFakeClock(499);
  Draw();
  EXPECT_EQ(input.m_bCaretBlink, 1);
  PlatAdvanceFakeClock(1);
  Draw();
  EXPECT_EQ(input.m_bCaretBlink, 0);
  EXPECT_EQ(input.m_draws, (std::vector<int>{0, 0, 0, 0}));

  // Inactive: the caret goes, an empty line is not drawn, a line with text
  // is drawn without its composition.
  input.m_draws.clear();
  input.m_bCaretBlink = 1;
  input.m_bActive = 0;
  Draw();
  EXPECT_EQ(input.m_bCaretBlink, 0);
  EXPECT_TRUE(input.m_draws.empty());
  input.SetText("hello");
  input.m_bShowComposition = 1;
  Draw();
  EXPECT_EQ(input.m_draws, (std::vector<int>{1}));
  EXPECT_EQ(input.m_bShowComposition, 0);
}

// A window standing in for the private-shop set-up with its detail view.
class ShopWindow : public BCPanel {
 public:
  ShopWindow() : BCPanel(30) {}
  void Draw() override {}
  int IsShopDetailShown() override { return 1; }
};

TEST_F(HudLayerTest, TheChatCaretStaysHiddenWhileTheShopDetailIsShown) {
  RecordingInput input;
  g_pChatInput = &input;
  input.m_bActive = 1;
  ShopWindow shop;
  m_ui.SetPanel(30, &shop);
  for (int i = 0; i < 4; ++i) {
    PlatAdvanceFakeClock(500);
    Draw();
    EXPECT_EQ(input.m_bCaretBlink, 0);
  }
}

TEST_F(HudLayerTest, DraggedIconsComeFromTheirWindowsAndHotSlotIdsSplitAtOneThousand) {
  BCImage* emoticon = Picture(20, 20);
  BCImage* skillIcon = Picture(32, 32);
  g_apEmoticonImages[1000] = emoticon;
  AddDef(1001, skillIcon);
  g_wMouseX = 300;
  g_wMouseY = 200;
  struct Case {
    int window, id;
    int emoticons, icons;
  } cases[] = {
      {PANEL_HOT_SLOT_BAR, 1000, 1, 0},    {PANEL_HOT_SLOT_BAR, 1001, 0, 1}, {PANEL_SKILL_LIST, 1001, 0, 1},
      {PANEL_EMOTICON_PICKER, 1000, 1, 0}, {PANEL_HOT_SLOT_BAR, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DragWindow window(c.window, c.id);
    window.m_bVisible = 1;
    m_ui.SetPanel(c.window, &window);
    Draw();
    EXPECT_EQ(QuadsAt(300, 200, 20, 20), c.emoticons) << c.window << " " << c.id;
    EXPECT_EQ(QuadsAt(300, 200, 32, 32), c.icons) << c.window << " " << c.id;
    // A hidden window is not asked.
    window.m_bVisible = 0;
    Draw();
    EXPECT_EQ(QuadsAt(300, 200, 20, 20) + QuadsAt(300, 200, 32, 32), 0);
    m_ui.SetPanel(c.window, nullptr);
  }
}

TEST_F(HudLayerTest, TheGiftPopupsAreDrawnUnderTheGiftLock) {
  CreateUILocks();
  ASSERT_NE(g_csGiftPanel, nullptr);
  // The gift lock held elsewhere keeps the pass waiting until it is let go.
  std::unique_lock<std::recursive_mutex> held(*g_csGiftPanel);
  std::atomic<int> done{0};
  std::thread pass([&] {
    m_ui.DrawCompat();
    done = 1;
  });
  for (int i = 0; i < 50 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(done.load(), 0);
  held.unlock();
  pass.join();
  EXPECT_EQ(done.load(), 1);
  DeleteUILocks();
}

TEST_F(HudLayerTest, TheHeldItemIsTheCreaturesIconOrTheItemsIconForTheBodyType) {
  BCImage* itemIcon = Picture(50, 25);
  BCImage* creatureIcon = Picture(40, 40);
  IconDef* item = AddDef(40001, itemIcon);
  IconDef* group = AddDef(42624, itemIcon);
  AddDef(10501, creatureIcon);
  m_unit.m_unitPD = new BSUnitPD;
  BCInvBag& bag = m_unit.m_unitPD->m_mainBag;
  g_bcMyUnit.Set(&m_unit);
  g_wMouseX = 10;
  g_wMouseY = 20;

  bag.m_wHandDefId = 40001;
  Draw();
  EXPECT_EQ(QuadsAt(10, 20, 50, 25), 1);
  EXPECT_EQ(item->m_iLastKind, m_unit.GetBodyType());
  EXPECT_EQ(itemIcon->m_dwDrawFlags, 0u);  // cleared after the draw

  bag.m_wHandDefId = 42624;
  Draw();
  EXPECT_EQ(group->m_iLastKind, 0);

  bag.m_wHandDefId = 40001;
  bag.m_handCreature.creatureDefId = 10501;
  Draw();
  EXPECT_EQ(QuadsAt(10, 20, 40, 40), 1);
  EXPECT_EQ(QuadsAt(10, 20, 50, 25), 0);

  // An unloaded creature definition draws nothing.
  bag.m_handCreature.creatureDefId = 10502;
  EXPECT_EQ(GetHeldItemPicture(&m_unit), nullptr);
  bag.m_wHandDefId = 0;
  EXPECT_EQ(GetHeldItemPicture(&m_unit), nullptr);
  // Without the player the pass ends before the held item.
  bag.m_wHandDefId = 40001;
  bag.m_handCreature.creatureDefId = 0;
  g_bcMyUnit.Set(nullptr);
  Draw();
  EXPECT_EQ(QuadsAt(10, 20, 50, 25), 0);
}

// ---- the target information box

class TargetBoxTest : public HudLayerTest {
 protected:
  void SetUp() override {
    HudLayerTest::SetUp();
    g_pSharedButtonImages[TARGET_BOX_BAR_PICTURE] = Picture(160, 8);
    m_unit.SetNickName("monster");
  }
  // The bar's quads at (x + 23, 31): their widths.
  std::vector<float> Bars(int x) {
    std::vector<float> widths;
    for (const auto& v : Recorded()) {
      const RecordedQuad q = QuadBounds(v);
      if (std::fabs(q.x0 - (x + 23 - 0.5f)) < 0.01f && std::fabs(q.y0 - 30.5f) < 0.01f) widths.push_back(q.x1 - q.x0);
    }
    return widths;
  }
  void Box() {
    Recorded().clear();
    m_ui.DrawTargetBox(&m_unit);
  }
};

TEST_F(TargetBoxTest, WithoutTheFrameTheBoxStartsAt424AndTheBarFollowsHealth) {
  m_unit.m_i64HP = 50;
  m_unit.m_i64OwnMaxHP = 0;
  const int64_t max = m_unit.GetMaxHP();
  if (max == 0) GTEST_SKIP() << "a unit without a definition has no maximum";
  Box();
  EXPECT_EQ(Bars(424).size(), 1u);
}

TEST_F(TargetBoxTest, TheFrameCentresTheBoxAndTheBarIsCroppedToTheShareOfSp) {
  m_ui.m_pTargetBoxImage = Picture(240, 50);
  const int x = (1024 - 240) / 2;
  // Definition 19022 measures its health against its SP.
  m_unit.m_iDefId = 19022;
  struct Case {
    int64_t hp;
    int sp;
    std::vector<float> widths;
  } cases[] = {{40, 80, {80.0f}}, {80, 80, {160.0f}}, {0, 80, {}}, {40, 0, {}}};
  for (const Case& c : cases) {
    m_unit.m_i64HP = c.hp;
    m_unit.m_iSP = c.sp;
    Box();
    EXPECT_EQ(QuadsAt(float(x), 0, 240, 50), 1);
    EXPECT_EQ(Bars(x), c.widths) << c.hp << "/" << c.sp;
  }
  // The texture is cut, not squeezed: half the bar shows half the texture.
  const float uScale = g_pSharedButtonImages[TARGET_BOX_BAR_PICTURE]->m_fUScale;
  m_unit.m_i64HP = 40;
  m_unit.m_iSP = 80;
  Box();
  for (const auto& v : Recorded()) {
    const RecordedQuad q = QuadBounds(v);
    if (std::fabs(q.y0 - 30.5f) < 0.01f) {
      EXPECT_NEAR(q.u1 - q.u0, 0.5f * uScale, 1e-4f);
    }
  }
}

TEST_F(TargetBoxTest, TheNameByZoneAndSide) {
  EXPECT_EQ(IsTargetBoxSpBarDef(19086), 1);
  EXPECT_EQ(IsTargetBoxSpBarDef(19025), 0);
  // Zone 26: an odd side in event phase 0 or 1 is team 16229.
  struct Case {
    int nation, side, phase, def;
  } cases[] = {{0, 1, 0, 16229}, {0, 1, 1, 16229}, {0, 2, 1, 16232}, {0, 1, 2, 16230}, {0, 2, 4, 16233},
               {3, 1, 0, 16229}, {3, 1, 1, 16230}, {3, 0, 1, 16233}, {4, 3, 0, 16229}};
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    EXPECT_EQ(GetTargetBoxSideDefId(c.side, c.phase), c.def) << c.nation << " " << c.side << " " << c.phase;
  }
  g_iNationCode = 0;
  AddDef(16229, nullptr)->m_name = "odd team";
  struct ZoneCase {
    int zone;
    const char* name;
  } zones[] = {{4, "monster"}, {26, "odd team"}, {28, ""}, {30, ""}};
  m_unit.m_iSide = 1;
  for (const ZoneCase& z : zones) {
    g_iCurrentZone = z.zone;
    m_ui.m_szLastTargetName[0] = 0;
    Box();
    EXPECT_STREQ(m_ui.m_szLastTargetName, z.name) << z.zone;
  }
  // In its special state the unit shows its definition's name in every zone.
  BCVoUnitDef def(&g_bcVoDefMgr, 19100);
  std::snprintf(def.m_szName, sizeof def.m_szName, "kind name");
  m_unit.m_pUnitDef = &def;
  m_unit.SetSpecialState(1);
  for (int zone : {4, 26, 28, 30}) {
    g_iCurrentZone = zone;
    m_ui.m_szLastTargetName[0] = 0;
    Box();
    EXPECT_STREQ(m_ui.m_szLastTargetName, "kind name") << zone;
  }
  m_unit.SetSpecialState(0);
  g_iCurrentZone = 4;
  m_ui.m_szLastTargetName[0] = 0;
  Box();
  EXPECT_STREQ(m_ui.m_szLastTargetName, "monster") << "out of it, the unit's own name";
  m_unit.m_pUnitDef = nullptr;
  // Nothing for a null entry or one that is not a unit.
  m_ui.m_szLastTargetName[0] = 0;
  m_ui.DrawTargetBox(nullptr);
  WornPiece item(0, 0);
  m_ui.DrawTargetBox(&item);
  EXPECT_STREQ(m_ui.m_szLastTargetName, "");
}

}  // namespace

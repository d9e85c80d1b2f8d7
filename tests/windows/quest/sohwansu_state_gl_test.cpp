// The creature strip on OpenGL at fixed pixels: three worn creatures in
// the first three boxes (slots 5, 6 and 8) show their icons and their cut
// HP and MP bars over the strip's body; the summoned one wears the frame.
// Runs under a display (scripts/with-display.sh); skips without one.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Share/sohwansu_evolution.h"
#include "objects/inst_mgr.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "windows/itemproc/item_proc_gl_fixture.h"
#include "windows/quest/sohwansu_state_panel.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kCreature = 16001, kOrb = 44200;
// Five different colours, so a single pixel tells which picture lies on top there.
constexpr uint32_t kBody = 0x202830u, kIcon = 0x40E0B0u, kHp = 0xE03020u, kMp = 0x2050E0u, kFrame = 0xF0D040u;
// The boxes stand 37 pixels apart, which puts the fourth at 463.
constexpr int kBoxX[3] = {352, 389, 426};  // boxes 1 to 3, the default table

class IconUnitDef : public BCVoUnitDef {
 public:
  IconUnitDef(int id, BCImage* icon) : BCVoUnitDef(&g_bcVoDefMgr, id), m_pIcon(icon) { m_iDefId = id; }
  // Returns the one picture whatever the arguments are, so the icon's colour is known in advance.
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

class SohwansuStateGLTest : public ItemProcGLTest {
 protected:
  void SetUp() override {
    ItemProcGLTest::SetUp();
    // Without a device nothing more is set up. The tests ask Started() and skip, and TearDown must
    // cope with this half-built state.
    if (!StartScene(14000, kW, kH)) return;
    auto* def = new IconUnitDef(kCreature, Picture("drake", 25, 25, kIcon));
    // The same 100 and 40 go into ComputeMaxHp and ComputeMaxMp below, so the test's maxima belong
    // to this creature.
    def->m_iHP = 100;
    def->m_iMP = 40;
    def->m_wValue2 = 1;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, kCreature), 1);
    // The first element spells out std::tuple so that the bare braces after it can be converted to
    // the same type.
    for (auto [picture, name, w, h, rgb] : {std::tuple{&m_panel.m_hpBar, "hp", 32, 4, kHp},
                                            {&m_panel.m_mpBar, "mp", 32, 4, kMp},
                                            {&m_panel.m_selectFrame, "select", 32, 32, kFrame}}) {
      WriteFile(std::string("img/inter/sohwansu_state/sohwansu_state_") + name + ".tga",
                WriteTga(w, h, std::vector<uint32_t>(size_t(w * h), 0xFF000000u | rgb)));
    }
    // Init loads the three pictures just written, so it has to come after the loop.
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    // Places the window at (351, 665) by hand. The first box then begins one pixel further right,
    // at 352.
    m_panel.m_iLeft = 351;
    m_panel.m_iTop = kH - 103;
    m_panel.m_apImages[0] = Picture("body", 510, 48, kBody);
    // Marks the body picture as not belonging to the panel, since the test supplies it. TearDown
    // also takes the pointer out before Release.
    m_panel.m_abImageNotOwned[0] = 1;
    m_panel.m_bVisible = 1;
    m_maxHp = ComputeMaxHp(100, 1, 0, 0, 0);
    m_maxMp = ComputeMaxMp(40, 1, 0);
  }
  void TearDown() override {
    m_panel.m_apImages[0] = nullptr;
    m_panel.Release();
    ItemProcGLTest::TearDown();
  }
  BCEquipment* WearCreature(int slot, int hp, int mp) {
    // The slot is added to the item id, so each worn item is a different one. Level 1 matches the
    // level used for the maxima in SetUp.
    BCEquipment* item = Wear(m_me, slot, kOrb + slot, Picture("orb" + std::to_string(slot), 25, 25, 0x808080u));
    item->m_iCreatureDefId = kCreature;
    item->m_iCreatureLevel = 1;
    item->m_iCreatureHp = hp;
    item->m_iCreatureMp = mp;
    return item;
  }

  BCSohwansuStatePanel m_panel;
  int32_t m_maxHp = 0, m_maxMp = 0;
};

TEST_F(SohwansuStateGLTest, ThreeBoxesShowIconsAndCutBars) {
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  // With a maximum of 1 or less the bars could not be told apart as the cases below need.
  ASSERT_GT(m_maxHp, 1);
  WearCreature(5, m_maxHp, m_maxMp);  // box 1: both bars full
  WearCreature(6, 0, m_maxMp / 2);    // box 2: dead, MP half
  WearCreature(8, m_maxHp * 4, -10);  // box 3: HP above the maximum, MP negative
  const std::vector<uint32_t> px = Frame(m_panel);
  // The bars start at y 700 and 706 and are four pixels high; one row further down is safely
  // inside them.
  const int top = kH - 101, hpY = kH - 68 + 1, mpY = kH - 62 + 1;
  EXPECT_EQ(At(px, 500, kH - 60), kBody) << "the body at the window's place";
  for (int box = 0; box < 3; ++box) {
    SCOPED_TRACE(box);
    const int x = kBoxX[box];
    // The icon measures 25 by 25, so 12 more in both directions is its centre.
    EXPECT_EQ(At(px, x + 4 + 12, top + 5 + 12), kIcon) << "the icon at the box's corner + (4, 5)";
    // Two pixels below the box's top lies above the icon, which starts at 5, but inside the area a
    // frame would cover.
    EXPECT_EQ(At(px, x + 4 + 12, top + 2), kBody) << "no frame: nothing summoned";
  }
  EXPECT_EQ(At(px, kBoxX[0] + 1, hpY), kHp);
  EXPECT_EQ(At(px, kBoxX[0] + 30, hpY), kHp);
  EXPECT_EQ(At(px, kBoxX[0] + 30, mpY), kMp);
  EXPECT_EQ(At(px, kBoxX[1] + 1, hpY), kBody) << "HP 0: an empty bar";
  // Half of 32 pixels is 16, so 8 is well inside the bar and 24 well outside, whichever way an odd
  // maximum is rounded.
  EXPECT_EQ(At(px, kBoxX[1] + 8, mpY), kMp) << "half MP";
  EXPECT_EQ(At(px, kBoxX[1] + 24, mpY), kBody) << "cut at half";
  EXPECT_EQ(At(px, kBoxX[2] + 30, hpY), kHp) << "above the maximum: full, no wider";
  // The full bar ends 32 pixels from its start, so a bar stretched by the fourfold HP would colour
  // this pixel.
  EXPECT_EQ(At(px, kBoxX[2] + 33, hpY), kBody);
  EXPECT_EQ(At(px, kBoxX[2] + 1, mpY), kBody) << "negative MP: empty";
  // Box 4 (slot 2) holds nothing.
  EXPECT_EQ(At(px, 463 + 4 + 12, top + 5 + 12), kBody);
}

TEST_F(SohwansuStateGLTest, TheSummonedCreatureWearsTheFrame) {
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  // Slot 6 belongs to the second box, hence kBoxX[1] below.
  BCEquipment* item = WearCreature(6, m_maxHp, m_maxMp);
  auto* creature = new BCVoUnit;
  creature->InitFromDef(nullptr);
  creature->m_iServerId = 777;
  ASSERT_NE(g_bcInstMgr.Add(creature), 0);
  ASSERT_EQ(m_me.AddSohwansuSlave(creature), 1);
  // Carries the server id of the creature added above. This link between the worn item and the
  // player's summoned creature is what makes the box show the frame.
  item->m_iSpare = 777;
  const std::vector<uint32_t> px = Frame(m_panel);
  const int x = kBoxX[1], top = kH - 101;
  EXPECT_EQ(At(px, x + 16, top), kFrame) << "the frame at the box's corner";
  // Frame and icon overlap here, so the icon's colour shows that the frame is drawn first.
  EXPECT_EQ(At(px, x + 16, top + 17), kIcon) << "the icon over it";
  EXPECT_EQ(At(px, kBoxX[0] + 16, top), kBody);
  // Takes the creature off the player's list again before the fixture is taken down.
  m_me.SubSohwansuSlave(creature);
}

}  // namespace

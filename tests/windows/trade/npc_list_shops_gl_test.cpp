// The skill shop and the riding-animal shop drawn by OpenGL and read back at
// fixed pixels: the body, each row's icon beside its learn or buy button,
// the thumb at the top of its track and, once scrolled, at its end; a row
// whose id has no definition shows neither icon nor button. Runs under a
// display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/defs/npc_trade_list.h"
#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "objects/vo_unit_def.h"
#include "platform/gfx/gfx_device.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "ui/panel_def.h"
#include "uimgr/ui.h"
#include "windows/trade/equip_page_world.h"
#include "windows/trade/npc_list_shops.h"
#include "windows/trade/skill_shop_list.h"

namespace {
using namespace equip_page_world;

// Every probe lies inside this target: the panel starts at kX, kY and measures 192 x 449.
constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kX = 20, kY = 10;
// The three colours differ from each other and from every icon colour, so one pixel tells which
// picture is on top there; kBody means that nothing covers the panel.
constexpr uint32_t kBody = 0x283850u, kThumb = 0xC0C0C0u, kButton = 0x3080C0u;
constexpr int kNpc = 18002, kStable = 18006, kFirstSkill = 42200, kFirstAnimal = 19600;

// Red stays within its byte for the twelve skills used: i = 11 gives 0x30 + 0xB0 = 0xE0.
uint32_t SkillColour(int i) { return 0x3000D0u + (uint32_t(i) << 20); }  // R 0x30 + 0x10 i
// Green carries the index, 0x10 for each step, so animal 7 is 0xD07090.
uint32_t AnimalColour(int i) { return 0xD00090u + (uint32_t(i) << 12); }

// A riding animal whose icon the test gives.
class IconAnimalDef : public BCVoUnitDef {
 public:
  IconAnimalDef(int id, BCImage* icon) : BCVoUnitDef(&g_bcVoDefMgr, id), m_pIcon(icon) { m_iDefId = id; }
  // Both arguments are ignored. The picture belongs to the fixture's m_pictures, not to the
  // definition.
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

// Each test calls Start itself and then checks Started, because a skip has to be issued from the
// test body to end the test. The panels are members here and are registered with g_bcUI by
// pointer.
class NpcListShopsGLTest : public GlEngineDeviceTest, public EquipPageWorld {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    StartWorld(12000);
    // The picture files are written before the panels' Init, so they exist by the time a panel
    // asks for them.
    Solid("img/body.tga", 256, 512, kBody);
    // The bytes are those of a TGA although the name ends in .dds. 16 x 16 gives the 256 pixels,
    // and the thumb probes add 8 to reach its centre.
    WriteFile("img/inter/common/sc_bar.dds", WriteTga(16, 16, std::vector<uint32_t>(256, 0xFF000000u | kThumb)));
    // The three numbered pictures of each button share one colour, so a probe does not depend on
    // which of them is drawn.
    for (const char* button : {"menu_x", "sc_up", "sc_down", "learn", "buy"})
      for (int f = 0; f < 3; ++f)
        Solid(std::string("img/inter/common/") + button + std::to_string(f) + ".tga", 64, 20, kButton);
    g_bcNpcTradeList.Clear();
    ASSERT_EQ(g_bcNpcTradeList.Alloc(2), 1);
    for (PanelDef* def : {&m_skillDef, &m_animalDef}) {
      def->x = kX;
      def->y = kY;
      def->iWidth = 192;
      def->iHeight = 449;
      def->pszImage[0] = ".\\img\\body.tga";
    }
    m_skillDef.iPanelId = SKILL_TRADE_PANEL_INDEX;
    m_animalDef.iPanelId = ANIMAL_TRADE_PANEL_INDEX;
    ASSERT_EQ(m_skills.Init(&m_skillDef, 0), 1);
    ASSERT_EQ(m_animals.Init(&m_animalDef, 0), 1);
    // OpenSkillTradePanel and OpenAnimalTradePanel are called on g_bcUI, so it has to know these
    // two objects rather than panels of its own.
    g_bcUI.SetPanel(SKILL_TRADE_PANEL_INDEX, &m_skills);
    g_bcUI.SetPanel(ANIMAL_TRADE_PANEL_INDEX, &m_animals);
  }
  void TearDown() override {
    // Without a device Start returned before it changed anything here, the saved nation included,
    // so only the base class is torn down.
    if (Started()) {
      g_bcUI.SetPanel(SKILL_TRADE_PANEL_INDEX, nullptr);
      g_bcUI.SetPanel(ANIMAL_TRADE_PANEL_INDEX, nullptr);
      m_skills.Close();
      m_animals.Close();
      m_skills.Release();
      m_animals.Release();
      g_bcNpcTradeList.Clear();
      ClearSkillShopList();
      StopWorld();
      // The definitions hold bare pointers to these icons, so the icons go last, after the panels
      // are released and the world is stopped.
      for (BCImage* picture : m_pictures) delete picture;
      g_iNationCode = m_savedNation;
    }
    GlEngineDeviceTest::TearDown();
  }
  void Solid(const std::string& path, int w, int h, uint32_t rgb) {
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
  }
  // Writes a 32 x 32 picture and loads it back. m_pictures owns the result, and callers must not
  // delete it.
  BCImage* Icon(const std::string& name, uint32_t rgb) {
    Solid("img/" + name + ".tga", 32, 32, rgb);
    auto* picture = new BCImage;
    EXPECT_EQ(picture->Load((".\\img\\" + name + ".tga").c_str(), GFX_POOL_MANAGED), 1);
    m_pictures.push_back(picture);
    return picture;
  }
  void List(int index, int npc, const std::vector<int>& ids) {
    ASSERT_EQ(g_bcNpcTradeList.AddRecord(index, npc), 1);
    BSNpcTradeRecord* list = g_bcNpcTradeList.Find(npc, 0);
    ASSERT_NE(list, nullptr);
    // The count is set by hand along with the ids, which must fit into aiItems.
    list->iItemCount = int(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) list->aiItems[i] = ids[i];
  }
  std::vector<uint32_t> Frame(BCPanel& win) {
    // The target is cleared to black, which is none of the test colours, so a pixel that nothing
    // drew on matches no expectation.
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    win.Draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    // Pixels are stored row by row; the mask drops the alpha byte so that the value compares with
    // the plain RGB constants.
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }

  int m_savedNation = 0;
  PanelDef m_skillDef, m_animalDef;
  BCSkillTradePanel m_skills;
  BCAnimalTradePanel m_animals;
  std::vector<BCImage*> m_pictures;
};

TEST_F(NpcListShopsGLTest, TheSkillShopDrawsEightRowsAndItsThumbAtFixedPixels) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  // Twelve skills, three known, and an id without a definition after skill 1.
  std::vector<int> ids;
  for (int i = 0; i < 12; ++i) {
    auto* def = new IconEquipDef(kFirstSkill + i, Icon("skill" + std::to_string(i), SkillColour(i)));
    def->m_iDefId = kFirstSkill + i;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(kFirstSkill + i)), 1);
    m_defs.push_back(def);
    ids.push_back(kFirstSkill + i);
    // The undefined id lands third in the list, which makes 13 entries in all.
    if (i == 1) ids.push_back(99001);
  }
  for (int known : {0, 3, 6}) m_me.AddSkill(kFirstSkill + known, 1, 1);
  List(0, kNpc, ids);
  g_bcUI.OpenSkillTradePanel(kNpc);
  ASSERT_EQ(m_skills.m_bVisible, 1);
  // 13 entries less the 3 known skills: the undefined id still counts as a row.
  ASSERT_EQ(m_skills.m_iCount, 10);

  // Listed: 1, (99001), 2, 4, 5, 7, 8, 9, 10, 11.
  const std::vector<int> shown = {1, -1, 2, 4, 5, 7, 8, 9};
  std::vector<uint32_t> px = Frame(m_skills);
  // The lowest icon ends at 42 + 50 * 7 + 32 = 424, so this point near the bottom left corner is
  // bare body.
  EXPECT_EQ(At(px, kX + 3, kY + 440), kBody);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    // Rows are 50 pixels apart. The offsets 16, 16 and 32, 10 are the centres of a 32 x 32 icon
    // and a 64 x 20 button.
    const int iconX = kX + 20 + 16, iconY = kY + 42 + 50 * k + 16;
    const int learnX = kX + 65 + 32, learnY = kY + 46 + 50 * k + 10;
    EXPECT_EQ(At(px, iconX, iconY), shown[size_t(k)] < 0 ? kBody : SkillColour(shown[size_t(k)]));
    EXPECT_EQ(At(px, learnX, learnY), shown[size_t(k)] < 0 ? kBody : kButton);
  }
  EXPECT_EQ(At(px, kX + 164 + 8, kY + 51 + 8), kThumb) << "the thumb at the top of its track";
  EXPECT_EQ(At(px, kX + 142 + 8, kY + 44 + 8), kBody) << "the disabled bar button is not drawn";

  // Two rows down: the last eight, the thumb at the end of its travel.
  m_skills.TradeListDown();
  // Ten entries in eight rows leave two steps, so the second call reaches the end of the list.
  m_skills.TradeListDown();
  px = Frame(m_skills);
  const std::vector<int> last = {2, 4, 5, 7, 8, 9, 10, 11};
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(At(px, kX + 20 + 16, kY + 42 + 50 * k + 16), SkillColour(last[size_t(k)]));
    EXPECT_EQ(At(px, kX + 65 + 32, kY + 46 + 50 * k + 10), kButton);
  }
  // The thumb has left its first place entirely: it now sits 345 pixels lower.
  EXPECT_EQ(At(px, kX + 164 + 8, kY + 51 + 8), kBody);
  EXPECT_EQ(At(px, kX + 164 + 8, kY + 51 + 345 + 8), kThumb);
}

TEST_F(NpcListShopsGLTest, TheRidingAnimalShopDrawsSixRowsWithBuyButtons) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  std::vector<int> ids;
  for (int i = 0; i < 8; ++i) {
    auto* def = new IconAnimalDef(kFirstAnimal + i, Icon("animal" + std::to_string(i), AnimalColour(i)));
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(kFirstAnimal + i)), 1);
    m_defs.push_back(def);
    ids.push_back(kFirstAnimal + i);
  }
  List(1, kStable, ids);
  g_bcUI.OpenAnimalTradePanel(kStable);
  ASSERT_EQ(m_animals.m_bVisible, 1);
  std::vector<uint32_t> px = Frame(m_animals);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    // The animal rows are 64 pixels apart, against 50 in the skill shop.
    EXPECT_EQ(At(px, kX + 17 + 16, kY + 61 + 64 * k + 16), AnimalColour(k));
    EXPECT_EQ(At(px, kX + 68 + 32, kY + 76 + 64 * k + 10), kButton);
  }
  EXPECT_EQ(At(px, kX + 142 + 8, kY + 44 + 8), kThumb);
  // ListUp moves towards the end of the list: after two calls the top row shows animal 2. Eight
  // animals in six rows allow no more than these two steps.
  m_animals.ListUp();
  m_animals.ListUp();
  px = Frame(m_animals);
  EXPECT_EQ(At(px, kX + 17 + 16, kY + 61 + 16), AnimalColour(2));
  EXPECT_EQ(At(px, kX + 142 + 8, kY + 44 + 306 + 8), kThumb) << "two rows of two: the end of its travel";
}

}  // namespace

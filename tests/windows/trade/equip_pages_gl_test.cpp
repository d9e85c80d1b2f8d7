// A trading window's equipment page drawn by OpenGL and read back at fixed
// pixels: a kind-12000 player with a two-handed sword and a horse out.
// Runs under a display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "platform/gfx/gfx_device.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/companion_frame.h"
#include "windows/trade/equip_page_world.h"
#include "windows/trade/equip_pages.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr uint32_t kBlack = 0x000000u, kPage = 0x404040u, kFrame = 0x203050u, kSword = 0xFF0000u;
constexpr uint32_t kCompanionColours[4] = {0x00FF00u, 0x0000FFu, 0xFFFF00u, 0xFF00FFu};

// Stands in for a trading window: its character page picture at the page
// origin, its companion frame while loaded, then the page painter.
class PageTestWindow : public PageWindow {
 public:
  void Draw() override {
    if (m_pPagePicture) m_pPagePicture->Draw(float(kPageX), float(kPageY), 0, 1.0f, 1.0f);
    m_frame.Draw();
    DrawEquipPage12000(this, &m_frame, g_bcMyUnit.GetUnit());
  }
  BCImage* m_pPagePicture = nullptr;
  BCCompanionFrame m_frame;
};

class EquipPagesGLTest : public GlEngineDeviceTest, public EquipPageWorld {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    InitUILayout();
    StartWorld(12000);
  }
  void TearDown() override {
    if (Started()) {
      StopWorld();
      m_test.m_frame.Release();
      for (BCImage* picture : m_pictures) delete picture;
      g_iNationCode = m_savedNation;
    }
    GlEngineDeviceTest::TearDown();
  }
  BCImage* Picture(const std::string& name, int w, int h, uint32_t rgb) {
    WriteFile("img/" + name + ".tga", WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
    auto* picture = new BCImage;
    EXPECT_EQ(picture->Load((".\\img\\" + name + ".tga").c_str(), GFX_POOL_MANAGED), 1);
    m_pictures.push_back(picture);
    return picture;
  }
  std::vector<uint32_t> Frame() {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    m_test.Draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }

  int m_savedNation = 0;
  PageTestWindow m_test;
  std::vector<BCImage*> m_pictures;
};

// The first Draw shows the character page and loads the horse frame; the
// horse's four rows appear from the second Draw on. The two-handed sword
// fills both hand rectangles in both.
TEST_F(EquipPagesGLTest, TheHorsePageFollowsTheFrameAndTheSwordFillsBothHands) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_test.m_pPagePicture = Picture("page", 260, 250, kPage);
  WriteFile("img/inter/inv/c_horse_iven1.tga",
            WriteTga(240, 180, std::vector<uint32_t>(size_t(240) * 180, 0xFF000000u | kFrame)));
  // A 2-by-4 sword fills the 50-by-100 hand rectangles exactly.
  Wear(m_me, 0, 40100, Picture("sword", 50, 100, kSword), WornSpec{.twoHanded = 1, .cellsWide = 2, .cellsHigh = 4});
  BCVoUnit* horse = BringCompanion(12100);
  Wear(*horse, 18, 40118, Picture("saddle", 25, 25, kCompanionColours[0]));
  for (int i = 0; i < 3; ++i)
    WearPart(*horse, 2 * i, 30100 + i, Picture("part" + std::to_string(i), 25, 25, kCompanionColours[i + 1]));

  // The hand rectangles (22, 97, 71, 196) and (190, 97, 239, 196): their
  // corners and centres; between them the page picture.
  struct Point {
    int x, y;
  };
  const Point hands[] = {{22, 97}, {71, 196}, {46, 146}, {190, 97}, {239, 196}, {214, 146}};
  const int cy = kPageY + 300;
  // Centres of the horse's slot 18 and body parts 0, 2 and 4.
  const Point companion[] = {{40, 66}, {90, 53}, {181, 79}, {152, 145}};

  const std::vector<uint32_t> first = Frame();
  ASSERT_NE(m_test.m_frame.m_pCompanionFrame, nullptr);
  for (const Point& p : hands) EXPECT_EQ(At(first, kPageX + p.x, kPageY + p.y), kSword) << p.x << " " << p.y;
  EXPECT_EQ(At(first, kPageX + 130, kPageY + 220), kPage);
  EXPECT_EQ(At(first, kPageX + 21, kPageY + 146), kPage) << "left of the first hand";
  EXPECT_EQ(At(first, kPageX + 240, kPageY + 146), kPage) << "right of the second hand";
  for (const Point& p : companion) EXPECT_EQ(At(first, kPageX + p.x, cy + p.y), kBlack) << "no frame, no rows yet";

  const std::vector<uint32_t> second = Frame();
  for (const Point& p : hands) EXPECT_EQ(At(second, kPageX + p.x, kPageY + p.y), kSword) << p.x << " " << p.y;
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(At(second, kPageX + companion[i].x, cy + companion[i].y), kCompanionColours[i]) << "row " << i;
  EXPECT_EQ(At(second, kPageX + 5, cy + 5), kFrame);
  EXPECT_EQ(At(second, kPageX + 239, cy + 179), kFrame);
  EXPECT_EQ(At(second, kPageX + 240, cy + 100), kBlack) << "past the frame";
}

}  // namespace

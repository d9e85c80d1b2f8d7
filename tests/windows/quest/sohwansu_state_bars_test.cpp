// The creature strip's pictures on the recording null device: Init's load
// and its error-log line, and the bars cut to their value (never squeezed,
// never negative, nothing without a maximum).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/temp_dir.h"
#include "windows/quest/sohwansu_state_panel.h"

namespace {

// A width of 32 divides evenly for the values used, so half a bar is exactly 16 pixels and a
// quarter 8.
constexpr int kBarW = 32, kBarH = 4;

class SohwansuStateBarsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Set before the device is created, since SDL picks its video driver when it starts up. The
    // dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The factory must be in place before GfxCreateDirect3D uses it. Device() relies on this for
    // its cast to the recording type.
    GfxSetApiFactory(&MakeQuadRecordingApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
  }
  void TearDown() override {
    // The pictures hold textures of the device, so they go first, while it still exists.
    m_panel.Release();
    // A failed assertion in SetUp still leads here, possibly before there was a device.
    if (g_pD3DDevice) {
      // The device's bindings to textures and the vertex stream are dropped before the shared
      // buffers and the device itself are released.
      for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) GfxSetTexture(s, nullptr, 1);
      g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    }
    GfxReleaseSharedQuadBuffers();
    GfxSafeRelease(g_pD3DDevice);
    GfxSafeRelease(g_pDirect3D);
    TempDirTest::TearDown();
  }
  void WritePicture(const char* name, int w, int h) {
    // The path is relative, and the picture is one opaque colour: only its size matters to these
    // tests.
    WriteFile(std::string("img/inter/sohwansu_state/") + name,
              WriteTga(w, h, std::vector<uint32_t>(size_t(w * h), 0xFFFF0000u)));
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  std::vector<RecordedQuad> QuadsOf(const BCImage& picture) {
    std::vector<RecordedQuad> out;
    // Picks out a picture's quads by the texture bound at stage 0. Draw i belongs to vertex set i,
    // so both records must be cleared together. A picture that failed to load has no texture and
    // yields an empty list.
    GfxTexture* t = picture.GetFrameTexture(0);
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (t && draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
    return out;
  }
  std::string ErrorLog() {
    std::string out;
    // Joins the numbered files from 000 on and stops at the first number that doesn't exist, so no
    // log at all gives an empty string.
    for (int n = 0;; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "ORUN_ERR%03d.TXT", n);
      if (!Exists(name)) return out;
      out += ReadFile(name) + "\n";
    }
  }

  BCSohwansuStatePanel m_panel;
};

TEST_F(SohwansuStateBarsTest, InitLoadsThePicturesAndLogsAMissingOne) {
  // The MP picture is deliberately not written. Init still returns 1 and leaves that bar with
  // width 0.
  WritePicture("sohwansu_state_hp.tga", kBarW, kBarH);
  WritePicture("sohwansu_state_select.tga", 32, 32);
  EXPECT_EQ(m_panel.Init(nullptr, 0), 1);
  EXPECT_EQ(m_panel.m_hpBar.m_iWidth, kBarW);
  EXPECT_EQ(m_panel.m_selectFrame.m_iWidth, 32);
  EXPECT_EQ(m_panel.m_mpBar.m_iWidth, 0);
  const std::string log = ErrorLog();
  EXPECT_NE(log.find(".\\img\\inter\\sohwansu_state\\sohwansu_state_mp.tga Load Error"), std::string::npos) << log;
  // The log names only what failed: a picture that loaded must leave no line.
  EXPECT_EQ(log.find("sohwansu_state_hp.tga Load Error"), std::string::npos) << log;
  // The missing bar draws nothing; the other still does.
  Device()->ClearRecord();
  Device()->m_vertices.clear();
  DrawSohwansuStateBars(&m_panel.m_hpBar, &m_panel.m_mpBar, {10, 20}, {10, 26}, 5, 10, 5, 10);
  EXPECT_EQ(QuadsOf(m_panel.m_hpBar).size(), 1u);
  // Counts all draws, not only those of the HP picture, so a quad drawn without a texture would
  // show here.
  EXPECT_EQ(Device()->Draws().size(), 1u);
}

TEST_F(SohwansuStateBarsTest, BarsAreCutToTheirValueAndClamped) {
  WritePicture("sohwansu_state_hp.tga", kBarW, kBarH);
  WritePicture("sohwansu_state_mp.tga", kBarW, kBarH);
  ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
  struct Case {
    int64_t hp, maxHp;
    int width;  // 0: no quad
    const char* why;
  };
  // The width is the picture's 32 pixels times value over maximum, held between 0 and 32: 5 of 10
  // gives 16, while 250 of 100 stays at 32. A maximum of 0 or less must give no quad and no
  // division.
  const Case cases[] = {
      {10, 10, 32, "full"},
      {5, 10, 16, "half"},
      {250, 100, 32, "above the maximum: full"},
      {0, 100, 0, "0: empty"},
      {-40, 100, 0, "negative: empty"},
      {10, 0, 0, "maximum 0: no bar"},
      {3, -1, 0, "a negative maximum: no bar"},
  };
  const BCImage& hp = m_panel.m_hpBar;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Device()->ClearRecord();
    Device()->m_vertices.clear();
    // MP is 0 of 10 throughout, and the quads are filtered by the HP picture, so only the HP
    // values decide the result.
    DrawSohwansuStateBars(&m_panel.m_hpBar, &m_panel.m_mpBar, {100, 200}, {100, 206}, c.hp, c.maxHp, 0, 10);
    const std::vector<RecordedQuad> quads = QuadsOf(hp);
    if (c.width == 0) {
      EXPECT_TRUE(quads.empty());
      // With no quad there is nothing to measure, and quads[0] below would not exist.
      continue;
    }
    ASSERT_EQ(quads.size(), 1u);
    // Screen quads sit half a pixel up and left (the device's texel rule).
    EXPECT_FLOAT_EQ(quads[0].x0, 99.5f);
    EXPECT_FLOAT_EQ(quads[0].x1 - quads[0].x0, float(c.width));
    EXPECT_FLOAT_EQ(quads[0].y1 - quads[0].y0, float(kBarH));
    // Cut: the texture range shrinks with the width.
    EXPECT_FLOAT_EQ(quads[0].u1 - quads[0].u0, hp.m_fUScale * float(c.width) / float(kBarW));
  }
  // The MP bar goes to its own point, after the HP bar.
  Device()->ClearRecord();
  Device()->m_vertices.clear();
  // 8 of 32 makes the MP bar 8 pixels wide, and its point at y 206 becomes 205.5 on the device.
  DrawSohwansuStateBars(&m_panel.m_hpBar, &m_panel.m_mpBar, {100, 200}, {100, 206}, 1, 1, 8, 32);
  const std::vector<RecordedQuad> mp = QuadsOf(m_panel.m_mpBar);
  ASSERT_EQ(mp.size(), 1u);
  EXPECT_FLOAT_EQ(mp[0].y0, 205.5f);
  EXPECT_FLOAT_EQ(mp[0].x1 - mp[0].x0, 8.0f);
  ASSERT_EQ(Device()->Draws().size(), 2u);
  // The order of the two draws is checked by texture, and the second must be drawn with alpha
  // blending on.
  EXPECT_EQ(Device()->Draws()[0].textures[0], m_panel.m_hpBar.GetFrameTexture(0));
  EXPECT_NE(Device()->Draws()[1].renderStates[GFX_RS_ALPHABLENDENABLE], 0u);
}

}  // namespace

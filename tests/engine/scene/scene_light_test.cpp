// Scene light records and the wire box that marks a light, drawn on the
// recording null device.
#include "engine/scene/scene_light.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/device/null_device_fixture.h"
#include "engine/device/render_state_cache.h"

namespace {

// Checks a light at three levels: the stored record, the helpers that turn it into a colour and
// eight corners, and the draw that shows it. The colour and geometry tests call the helpers
// directly and need no device. The MarkerTest cases start one and read back what DrawMarker
// recorded, including the render states it set.
TEST(SceneLightTest, ConstructionAndResetKeepTheShapeOfTheLight) {
  BCLight light;
  EXPECT_EQ(light.m_light.Diffuse.r, 1.0f);
  EXPECT_EQ(light.m_light.Diffuse.g, 1.0f);
  EXPECT_EQ(light.m_light.Diffuse.b, 1.0f);
  EXPECT_EQ(light.m_light.Diffuse.a, 0.0f);
  EXPECT_EQ(uint32_t(light.m_light.Type), 0u);
  EXPECT_EQ(light.m_light.Range, 0.0f);
  EXPECT_EQ(light.m_iEnabled, 0);

  light.m_light.Type = GFX_LIGHT_POINT;
  light.m_light.Direction = Vec3{0, -1, 0};
  light.m_light.Range = 300;
  light.m_light.Attenuation1 = 0.5f;
  light.m_light.Theta = 0.3f;
  light.m_light.Phi = 0.6f;
  light.SetPosition(1, 2, 3);
  light.SetDiffuse(0.1f, 0.2f, 0.3f);
  light.SetSpecular(0.4f, 0.5f, 0.6f);
  light.SetAmbient(0.7f, 0.8f, 0.9f);
  light.SetEnabled(1);
  // Reset puts back the enable flag, the position and the three colours, while type, direction,
  // range, attenuation and cone angles survive. The values set above differ from the
  // constructor's, so a kept field can be told from a cleared one.
  light.Reset();

  EXPECT_EQ(light.m_iEnabled, 0);
  EXPECT_EQ(light.m_light.Position.x, 0.0f);
  EXPECT_EQ(light.m_light.Position.z, 0.0f);
  EXPECT_EQ(light.m_light.Diffuse.g, 1.0f);
  EXPECT_EQ(light.m_light.Specular.b, 0.0f);
  EXPECT_EQ(light.m_light.Ambient.r, 0.0f);
  EXPECT_EQ(light.m_light.Type, GFX_LIGHT_POINT);
  EXPECT_EQ(light.m_light.Direction.y, -1.0f);
  EXPECT_EQ(light.m_light.Range, 300.0f);
  EXPECT_EQ(light.m_light.Attenuation1, 0.5f);
  EXPECT_EQ(light.m_light.Theta, 0.3f);
  EXPECT_EQ(light.m_light.Phi, 0.6f);
}

// Each channel is multiplied by 255 and cut to an integer, with no rounding or clamping: 0.5 gives
// 127.5 and then 0x7F, 0.003 gives 0.765 and then 0. The top byte is 0xFF although each diffuse
// alpha here is 0.
TEST(SceneLightTest, MarkerColourTruncatesEachChannelToItsLowByte) {
  struct Case {
    ColorF diffuse;
    uint32_t color;
  } cases[] = {
      {{1, 0.5f, 0, 0}, 0xFFFF7F00u},
      {{0, 0, 0, 0}, 0xFF000000u},
      {{0.999f, 0.003f, 1, 0}, 0xFFFE00FFu},
      {{2, -1, 1.5f, 0}, 0xFFFE017Eu},  // 510, -255 and 382 keep their low bytes
  };
  for (const Case& c : cases) EXPECT_EQ(LightMarkerColor(c.diffuse), c.color) << std::hex << c.color;
}

class MarkerTest : public NullDeviceTest {
 protected:
  void SetUp() override {
    NullDeviceTest::SetUp();
    StartDevice(800, 600, 1);
  }
};

TEST_F(MarkerTest, DrawsTwelveEdgesOfABoxAroundThePosition) {
  BCLight light;
  light.SetPosition(100, 50, -20);
  light.SetDiffuse(1, 0.5f, 0);
  // States a previous pass left behind.
  GfxSetZEnable(1, 0);
  // Blending and lighting are switched on first, so the zeros checked below prove that DrawMarker
  // sets these states itself.
  GfxSetAlphaBlendEnable(1, 0);
  GfxSetLighting(1, 0);

  light.DrawMarker();

  const auto& draws = Device()->Draws();
  ASSERT_EQ(draws.size(), 1u);
  const GfxRecordedDraw& d = draws[0];
  EXPECT_EQ(d.type, GFX_PT_LINELIST);
  EXPECT_TRUE(d.indexed);
  EXPECT_EQ(d.primitiveCount, 12u);
  EXPECT_EQ(d.fvf, 0x42u);
  EXPECT_EQ(d.stride, 16u);
  EXPECT_EQ(d.renderStates[GFX_RS_LIGHTING], 0u);
  EXPECT_EQ(d.renderStates[GFX_RS_ZENABLE], 0u);
  EXPECT_EQ(d.renderStates[GFX_RS_ZWRITEENABLE], 1u);
  EXPECT_EQ(d.renderStates[GFX_RS_ALPHABLENDENABLE], 0u);
  EXPECT_EQ(d.renderStates[GFX_RS_CULLMODE], uint32_t(GFX_CULL_NONE));
  EXPECT_EQ(d.renderStates[GFX_RS_SRCBLEND], uint32_t(GFX_BLEND_ONE));
  EXPECT_EQ(d.renderStates[GFX_RS_DESTBLEND], uint32_t(GFX_BLEND_ZERO));
  EXPECT_EQ(d.stageStates[0][GFX_TSS_COLOROP], uint32_t(GFX_TOP_DISABLE));
  EXPECT_EQ(d.textures[0], nullptr);
  // The position is already added into the vertices, so a world matrix that also moved by 100
  // would shift the box twice.
  EXPECT_EQ(d.world.m[3][0], 0.0f);

  EXPECT_EQ(d.vertexCount, 8u);
  EXPECT_EQ(d.baseVertexIndex, 0);
  EXPECT_EQ(d.minIndex, 0u);
  EXPECT_EQ(d.startIndex, 0u);
}

TEST_F(MarkerTest, NoVertexBufferDrawsNothing) {
  // Buffers of exactly the eight corners' size fail, so DrawMarker has to give up before it issues
  // a draw.
  Device()->FailVertexBuffersOfLength(8 * sizeof(LightMarkerVertex));
  BCLight light;
  light.DrawMarker();
  EXPECT_TRUE(Device()->Draws().empty());
  EXPECT_EQ(Device()->Counts().drawIndexedPrimitive, 0u);
}

TEST(SceneLightTest, MarkerBoxJoinsTheCornersAroundThePosition) {
  BCLight light;
  light.SetPosition(100, 50, -20);
  light.SetDiffuse(1, 0.5f, 0);
  LightMarkerVertex v[LIGHT_MARKER_VERTICES];
  FillLightMarkerVertices(light.m_light, v);
  // The corners lie 10 units from the position on each axis: x is 90 or 110, z is -30 or -10. The
  // first four are the top face, the last four repeat the same walk at the bottom.
  float expectX[4] = {90, 90, 110, 110}, expectZ[4] = {-30, -10, -10, -30};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].color, 0xFFFF7F00u);
    EXPECT_EQ(v[i].x, expectX[i % 4]);
    EXPECT_EQ(v[i].y, i < 4 ? 60.0f : 40.0f);
    EXPECT_EQ(v[i].z, expectZ[i % 4]);
  }
  // Twelve distinct edges, each joining corners that differ in exactly one
  // coordinate: the edges of the box and nothing across it.
  std::set<std::pair<uint32_t, uint32_t>> edges;
  for (uint32_t e = 0; e < LIGHT_MARKER_LINES; ++e) {
    uint32_t a = g_lightMarkerIndices[2 * e], b = g_lightMarkerIndices[2 * e + 1];
    ASSERT_LT(a, 8u);
    ASSERT_LT(b, 8u);
    // A diagonal across a face would differ in two coordinates, one through the box in three, and
    // a line from a corner to itself in none.
    int differing = (v[a].x != v[b].x) + (v[a].y != v[b].y) + (v[a].z != v[b].z);
    EXPECT_EQ(differing, 1) << "edge " << e;
    // Ordering the pair makes an edge listed twice in opposite directions collapse into one entry,
    // so a size of 12 rules out repeats.
    edges.insert({std::min(a, b), std::max(a, b)});
  }
  EXPECT_EQ(edges.size(), 12u);
}

}  // namespace

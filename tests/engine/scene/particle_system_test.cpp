// Particle emitters and the rain on the recording null device: emission
// counts, life and drag, far-to-near drawing, sprite-sheet windows, and the
// rain's day and night textures by the world clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/zone_setup_steps.h"
#include "core/pool/delayed_call_list.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/rain.h"
#include "engine/scene/world_clock.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/error_logs.h"
#include "support/image_file_writer.h"
#include "support/temp_dir.h"

namespace {

// Installed as the API factory in SetUp, so every device these tests create is a null one that
// records draws.
GfxApi* MakeNullApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

// Gives each test a fresh null device at 1024x768 and an empty temporary directory. The rain is
// stopped before the base class tears that directory down.
class ParticleTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // Has to come before the graphics start-up: SDL reads the variable when it picks a video
    // driver, and "dummy" needs no display. The final 1 replaces a value already set in the
    // environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeNullApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    // Drops whatever start-up recorded, so draw counts in a test begin at zero.
    Device()->ClearRecord();
    // With the eye at the origin, a particle at (0, 0, z) is exactly z away, which the sorting
    // test relies on.
    g_bcCamera.m_vEye = {0, 0, 0};
  }
  void TearDown() override {
    StopRain();
    TempDirTest::TearDown();
  }
  // The downcast holds only because SetUp installed MakeNullApi before creating the device.
  GfxNullDevice* Device() { return static_cast<GfxNullDevice*>(g_pD3DDevice); }
};

// Counts from the particles' own life over the whole pool, not from m_iLiveCount, so the two can
// be checked against each other.
int Alive(const BCParticleSystem& ps) {
  int n = 0;
  for (int i = 0; i < ps.m_iMaxCount; ++i) n += ps.m_pParticles[i].m_fLife > 0;
  return n;
}

TEST_F(ParticleTest, EmissionCountsAndAFullPoolDropsTheRest) {
  BCParticleSystem ps;
  ASSERT_EQ(ps.Allocate(8), 1);
  ps.m_fLife = 10;
  ps.m_vBox = {3, 2, 1};
  ps.m_vPos = {100, 50, 10};
  // A count of 5 leaves 4 live particles here, so the next batch begins at slot 4.
  ps.EmitInBox(0, 5);
  EXPECT_EQ(ps.m_iLiveCount, 4);
  for (int i = 0; i < 4; ++i) {
    const Vec3& p = ps.m_pParticles[i].m_vPos;
    // The box reaches 3 to either side of the emitter: x lies in 97..103.
    EXPECT_LE(std::abs(p.x - 100), 3.0f);
    EXPECT_EQ(p.x, std::floor(p.x));  // whole steps across the box
    EXPECT_LE(std::abs(p.z - 10), 1.0f);
  }
  EXPECT_EQ(ps.m_vPos.x, 100);  // the emitter's position is put back
  ps.EmitInRegion(0, 0, 0, 1, 1, 1, 6, 5);
  EXPECT_EQ(ps.m_iLiveCount, 8);  // 4 more fit, the fifth is dropped
  EXPECT_EQ(Alive(ps), 8);
  // Slot 4 is the first of the second batch; the speed of 6 is passed as positive and becomes a
  // downward velocity.
  EXPECT_EQ(ps.m_pParticles[4].m_vVel.y, -6.0f);
}

TEST_F(ParticleTest, LifeDragAndGravityOverTicks) {
  BCParticleSystem ps;
  ASSERT_EQ(ps.Allocate(4), 1);
  ps.m_fLife = 0;  // still lives one tick
  ps.Emit(1, 0, 0);
  EXPECT_EQ(ps.m_pParticles[0].m_fLife, 1.0f);
  ps.Update();
  EXPECT_EQ(ps.m_iLiveCount, 0);

  struct Case {
    // Drag is the share of velocity lost per tick: 2 x (1 - 0.5) = 1, and a drag of 1 stops the
    // particle.
    float drag;
    float vxAfter;
  } cases[] = {{1.0f, 0.0f}, {0.0f, 2.0f}, {0.5f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    BCParticleSystem e;
    ASSERT_EQ(e.Allocate(1), 1);
    e.m_fLife = 5;
    e.SetDrag(c.drag);
    e.SetGravity(0, -1, 0);
    e.Emit(2, 0, 0);
    e.Update();
    const BCParticle& p = e.m_pParticles[0];
    EXPECT_EQ(p.m_vPos.x, 2.0f);  // moved by the velocity before this tick's change
    EXPECT_EQ(p.m_vVel.x, c.vxAfter);
    // Holds for every drag value, so gravity is added after drag; the other way round, a drag of 1
    // would leave 0 here.
    EXPECT_EQ(p.m_vVel.y, -1.0f);
    EXPECT_EQ(p.m_iAge, 1);
  }
}

TEST_F(ParticleTest, ParticlesAreDrawnFarToNear) {
  BCParticleSystem ps;
  ASSERT_EQ(ps.Allocate(4), 1);
  ps.m_fLife = 10;
  // Slots 0 to 3 in emission order; far to near they are drawn as slots 1, 3, 0, 2.
  const float z[4] = {5, 20, 5, 10};  // two at equal distance keep array order
  for (float zz : z) {
    ps.m_vPos = {0, 0, zz};
    ps.Emit(0, 0, 0);
  }
  // Any value other than the 10 used while drawing would do; it makes a missing restore visible.
  SetAlphaTestRef(33);
  ps.DrawFullSize();
  EXPECT_EQ(GetAlphaTestRef(), 33);  // restored
  ASSERT_EQ(Device()->Draws().size(), 1u);
  // Two triangles for each of the four particles.
  EXPECT_EQ(Device()->Draws()[0].primitiveCount, 8u);
  EXPECT_EQ(Device()->Draws()[0].stride, 20u);
  EXPECT_EQ(Device()->Draws()[0].renderStates[GFX_RS_ALPHAREF], 10u);
  void* data = nullptr;
  ASSERT_EQ(ps.m_pVB->Lock(0, 0, &data, 0), GFX_OK);
  auto* v = static_cast<BCParticleVertex*>(data);
  // Each quad is centred on its particle (unit size: corners at +-1).
  float order[4];
  // Six vertices make up a quad; the mean of two opposite corners gives the centre depth even if
  // the quad is tilted.
  for (int i = 0; i < 4; ++i) order[i] = (v[6 * i + 0].z + v[6 * i + 4].z) / 2;
  const float wantZ[4] = {20, 10, 5, 5};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(order[i], wantZ[i], 1e-4) << i;
  // The equal-distance pair: array order (both z 5, told apart by nothing
  // else), so check the pointers of the draw list.
  EXPECT_EQ(ps.m_ppDrawList[2], &ps.m_pParticles[0]);
  EXPECT_EQ(ps.m_ppDrawList[3], &ps.m_pParticles[2]);
  ps.m_pVB->Unlock();
}

TEST_F(ParticleTest, SpriteFrameWindows) {
  // The cell size comes from the u table even for a v window: frame 2 starts at v 0.75 and ends at
  // 0.75 + 0.25 = 1. The v table starts with two equal offsets, so it could not supply that size.
  const float u[3] = {0.0f, 0.25f, 0.5f};
  const float v[3] = {0.0f, 0.0f, 0.75f};
  struct Case {
    const float* offsets;
    const float* uOffsets;
    int frames, frame;
    float a, b;
  } cases[] = {
      {u, u, 3, 1, 0.25f, 0.5f},      {u, u, 3, 9, 0.5f, 0.75f},  // past the end: last cell
      {v, u, 3, 2, 0.75f, 1.0f},      {u, u, 1, 0, 0.0f, 1.0f},   // one frame: whole texture
      {nullptr, u, 3, 1, 0.0f, 1.0f}, {v, nullptr, 3, 1, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    // Values outside 0..1, so an output left unwritten fails the comparison.
    float a = -1, b = -1;
    GetSpriteFrameWindow(c.offsets, c.uOffsets, c.frames, c.frame, &a, &b);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
  }
}

// Adds both rain pictures, an empty delayed-call list and a zone where rain is allowed. TearDown
// stops the rain first and clears the list last.
class RainTest : public ParticleTest {
 protected:
  void SetUp() override {
    ParticleTest::SetUp();
    WriteFile("img/sfx/rain0.tga", WriteTga(2, 2, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}));
    WriteFile("img/sfx/night_rain0.tga", WriteTga(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}));
    ASSERT_EQ(g_bcDelayedCallList.Init(), 1);
    g_iZoneDungeonKind = 0;
  }
  void TearDown() override {
    ParticleTest::TearDown();
    g_bcDelayedCallList.Clear();
  }
};

TEST_F(RainTest, WorldClockPicksTheDayOrNightTexture) {
  StartRain();
  ASSERT_NE(g_pRainSystem, nullptr);
  ASSERT_NE(g_pRainVB, nullptr);
  GfxTexture* day = g_pRainSystem->m_pTexture->GetFrameTexture(0);
  GfxTexture* night = g_pRainSystem->m_pNightTexture->GetFrameTexture(0);
  ASSERT_NE(day, nullptr);
  ASSERT_NE(night, nullptr);
  ASSERT_EQ(g_bcDelayedCallList.Run(), 1);  // one tick: 40 drops
  EXPECT_EQ(g_pRainSystem->m_iLiveCount, 40);

  const struct {
    uint32_t clock;
    // Night is the half-open range 2400 to 5399; the cases sit on both sides of each edge.
    bool night;
  } cases[] = {{2399, false}, {2400, true}, {5399, true}, {5400, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    g_iWorldClock = c.clock;
    Device()->ClearRecord();
    DrawWeatherParticles();
    ASSERT_EQ(Device()->Draws().size(), 1u);
    EXPECT_EQ(Device()->Draws()[0].textures[0], c.night ? night : day);
    // 40 drops at two triangles each; the count stays the same over all cases because drawing does
    // not advance the rain.
    EXPECT_EQ(Device()->Draws()[0].primitiveCount, 80u);
  }
  EXPECT_EQ(g_pRainSystem->m_pTexture->m_dwDrawFlags & 3u, 3u);
}

// A rain picture that is damaged or missing leaves its texture empty (the
// drops are drawn without one) and one line naming it; whole pictures none.
TEST_F(RainTest, ADamagedOrMissingRainPictureLeavesALine) {
  const std::string day = ".\\img\\sfx\\rain0.tga", night = ".\\img\\sfx\\night_rain0.tga";
  const struct {
    const char* what;
    const char* file;
    // The 20 bytes kept in the damaged case cover the 18-byte TGA header and only two bytes after
    // it, so the pixels are incomplete.
    std::string bytes;  // empty: the file is removed
    std::vector<std::string> lines;
    bool dayTexture, nightTexture;
  } cases[] = {
      {"whole", nullptr, "", {}, true, true},
      {"day cut short",
       "img/sfx/rain0.tga",
       WriteTga(2, 2, {1, 2, 3, 4}).substr(0, 20),
       {"BCParticleSystem Cannot Load[" + day + "]"},
       false,
       true},
      {"night missing", "img/sfx/night_rain0.tga", "", {"BCParticleSystem Cannot Load[" + night + "]"}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both pictures are rewritten for each case, so damage from the previous one does not carry
    // over.
    WriteFile("img/sfx/rain0.tga", WriteTga(2, 2, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}));
    WriteFile("img/sfx/night_rain0.tga", WriteTga(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}));
    if (c.file) {
      if (c.bytes.empty())
        std::remove(c.file);
      else
        WriteFile(c.file, c.bytes);
    }
    // Clears earlier lines, because the log is compared as a whole and the undamaged case expects
    // it empty.
    RemoveErrorLogs();
    StartRain();
    // A failed picture does not stop the rain system from being created.
    ASSERT_NE(g_pRainSystem, nullptr);
    EXPECT_EQ(g_pRainSystem->m_pTexture->GetFrameTexture(0) != nullptr, c.dayTexture);
    EXPECT_EQ(g_pRainSystem->m_pNightTexture->GetFrameTexture(0) != nullptr, c.nightTexture);
    EXPECT_EQ(ReadErrorLogs(), c.lines);
    // Without this the next StartRain would keep the running system and never read the changed
    // files.
    StopRain();
  }
}

TEST_F(RainTest, StartsOnceNeverInADungeonAndItsTickEndsWithIt) {
  StartRain();
  BCParticleSystem* first = g_pRainSystem;
  StartRain();
  EXPECT_EQ(g_pRainSystem, first);
  int calls = 0;
  // Counts list entries by callback, which would reveal a second tick queued by the repeated
  // start.
  for (BCDelayedCall* e = g_bcDelayedCallList.GetFirst(); e; e = e->m_pNext) calls += e->m_pfnCallback == &RainTickProc;
  EXPECT_EQ(calls, 1);
  StopRain();
  EXPECT_EQ(g_pRainSystem, nullptr);
  EXPECT_EQ(g_pRainVB, nullptr);
  EXPECT_EQ(RainTickProc(nullptr), 0);  // the delayed call goes away

  g_iZoneDungeonKind = 2;
  // The globals are already null after StopRain, so the checks below show that this start created
  // neither object.
  StartRain();
  EXPECT_EQ(g_pRainSystem, nullptr);
  EXPECT_EQ(g_pRainVB, nullptr);
}

}  // namespace

/*
 * Draws nothing itself: it sets the process-wide globals that RenderFrame reads and hooks one
 * frame pass to copy the picture out. A test loads the zone, sets the frame state, places the
 * followed unit and turns on capture; each frame drawn then replaces m_pixels. FreeSampleZone
 * undoes the hook, the followed unit and the terrain, which would otherwise outlive the test in
 * globals.
 */
#include "sample_zone_gl_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Share/unit/vo_unit.h"
#include "app/render_frame.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/state/zone_facts.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/effects/shadow_map.h"
#include "engine/scene/camera.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"
#include "sample_zone_files.h"
#include "world/terrain.h"
#include "world/terrain_buffers.h"

SampleZoneGlTest* SampleZoneGlTest::s_pCapturing = nullptr;

// A failed ASSERT returns from this function only, so the caller has to check HasFatalFailure
// before going on.
void SampleZoneGlTest::LoadSampleZone(uint32_t width, uint32_t height) {
  StartDevice(width, height);
  if (!Started()) return;
  WriteSampleZoneFiles(m_dir);
  ASSERT_EQ(CreateTerrainBuffers(), 1);
  ASSERT_EQ(g_bcTerrain.Load("valley_hunt1"), 1);
}

void SampleZoneGlTest::SetFrameState() {
  g_iScreenWidth = int(m_width);
  g_iScreenHeight = int(m_height);
  g_bAppActive = 1;
  g_clientOptions.m_iWindowed = 1;
  g_clientOptions.m_iViewDistance = 0;  // far plane 10000: the fog ends first
  g_clientOptions.m_iGlowEffect = 0;
  g_clientOptions.m_iNoWeather = 1;
  g_iCurrentZone = 4;  // valley_hunt1
  g_iZoneDungeonKind = 0;
  g_bZoneIsJIsland = 0;
  g_bZoneActive = 1;
  SetShadowMapEnabled(0);
  InstallWorldFrameHooks();
  GfxViewport full{0, 0, m_width, m_height, 0.0f, 1.0f};
  GfxSetViewport(&full);
}

void SampleZoneGlTest::FollowUnit(BCVoUnit* unit) {
  PlaceUnit(unit);
  AimCamera(*unit);
}

// The height comes from the loaded terrain, so the zone must be loaded first.
void SampleZoneGlTest::PlaceUnit(BCVoUnit* unit) {
  const float ux = 4096.0f, uz = 3600.0f;
  unit->m_vPos = Vec3{ux, g_bcTerrain.GetHeight(ux, uz), uz};
  g_bcMyUnit.SetUnit(unit);
}

void SampleZoneGlTest::AimCamera(const BCVoUnit& unit) {
  const Vec3 p = unit.m_vPos;
  g_bcCamera.m_vTarget = Vec3{p.x, p.y, p.z};
  g_bcCamera.m_vEye = Vec3{p.x, p.y + 100.0f, p.z - 300.0f};
  g_bcCamera.m_fPitchGoal = CAMERA_NO_PITCH_GOAL;
}

void SampleZoneGlTest::CaptureFrames() {
  s_pCapturing = this;
  // The lambda captures nothing and reaches the fixture through s_pCapturing, which must stay set
  // while this pass is installed; it takes the place of the pass's default work.
  g_worldFramePasses.messageMenus = [] { s_pCapturing->m_pixels = s_pCapturing->ReadBackBuffer(); };
}

void SampleZoneGlTest::FreeSampleZone() {
  g_worldFramePasses = DefaultWorldFramePasses();
  s_pCapturing = nullptr;
  // The followed unit is the test's own: the selection lets go of it too.
  g_bcControlUnitSel.Clear();
  g_bcMyUnit.Reset();
  g_bZoneActive = 0;
  // The globals above are reset even when no device started; only the terrain needs one.
  if (!Started()) return;
  g_bcTerrain.FreeMap();
  ReleaseTerrainBuffers();
}

void SampleZoneGlTest::DumpPixels(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6 %u %u 255\n", m_width, m_height);
  for (uint32_t c : m_pixels) {
    // Pixels are 0xAARRGGBB: 0xFF806040 is written as 80 60 40, without its alpha.
    const unsigned char rgb[3] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

int RgbDistance(uint32_t a, uint32_t b) {
  int d = 0;
  // Shifts 0, 8 and 16 compare blue, green and red, ignoring alpha: 0x102030 against 0x112530
  // gives 5.
  for (int s = 0; s < 24; s += 8) d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
  return d;
}

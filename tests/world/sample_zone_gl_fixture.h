// The sample zone valley_hunt1 drawn by RenderFrame on an OpenGL device of
// the test's own: the zone's files written and its terrain loaded, the
// process state a world frame of it reads, a unit the camera follows, and
// the picture read back right before each frame's scene ends. Runs under a
// display (scripts/with-display.sh); skipped without one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/gl_engine_device.h"

class BCVoUnit;

class SampleZoneGlTest : public GlEngineDeviceTest {
 protected:
  // Starts a device of width x height and loads the zone's terrain; leaves
  // the rest undone when no device started (the test skips) or a step failed.
  void LoadSampleZone(uint32_t width, uint32_t height);
  // The state a frame of the zone reads: the screen at the device's size,
  // windowed, the options that keep the frame plain (view distance 0, no
  // glow, no weather), zone 4 active and no shadow map, the world frame's
  // hooks, and the whole device as the viewport.
  void SetFrameState();
  // The unit on the plateau at (4096, 3600), followed, with the camera 100
  // above it and 300 behind it looking north: PlaceUnit, then AimCamera.
  void FollowUnit(BCVoUnit* unit);
  // The unit on the ground at (4096, 3600) as the player's unit.
  void PlaceUnit(BCVoUnit* unit);
  // The camera 100 above the unit and 300 behind it, looking north.
  void AimCamera(const BCVoUnit& unit);
  // Each frame's picture into m_pixels, read right before its scene ends.
  void CaptureFrames();
  // The frame passes back to their defaults, no unit followed, the zone
  // inactive and its terrain freed.
  void FreeSampleZone();
  // m_pixels as a binary PPM file (a picture to look at when a test fails).
  void DumpPixels(const std::string& path) const;

  std::vector<uint32_t> m_pixels;

 private:
  static SampleZoneGlTest* s_pCapturing;
};

// The largest difference of the red, green and blue bytes of two colours.
int RgbDistance(uint32_t a, uint32_t b);

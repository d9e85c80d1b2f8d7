// The point lights of the character-select scene: ten records that the
// scene fills and hands to the device as lights 1 to 10 (light 0 is the
// world light), and a debug wire box that marks a light's position.
// Main thread only.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_types.h"

inline constexpr int SCENE_LIGHT_COUNT = 10;
// Half the edge of the marker box, in world units.
inline constexpr float LIGHT_MARKER_HALF_SIZE = 10.0f;

class BCLight {
 public:
  // Diffuse white; everything else zero.
  BCLight();

  // Switched off, at the origin, diffuse white, no specular or ambient
  // colour; type, direction, range, attenuation and angles stay.
  void Reset();
  void SetPosition(float x, float y, float z);
  void SetDiffuse(float r, float g, float b);
  void SetSpecular(float r, float g, float b);
  void SetAmbient(float r, float g, float b);
  void SetEnabled(int32_t enabled);
  // Draws a wire box 20 units wide around the position in the diffuse
  // colour.
  void DrawMarker();

  GfxLight m_light;
  int32_t m_iEnabled = 0;  // 1: set on the device and switched on
};

extern BCLight g_sceneLights[SCENE_LIGHT_COUNT];

// The marker box: eight corners (top four, then the same four at the
// bottom) in position and colour, joined by twelve lines.
struct LightMarkerVertex {
  float x, y, z;
  uint32_t color;
};
static_assert(sizeof(LightMarkerVertex) == 16, "position and colour");
inline constexpr uint32_t LIGHT_MARKER_VERTICES = 8;
inline constexpr uint32_t LIGHT_MARKER_LINES = 12;
extern const uint32_t g_lightMarkerIndices[LIGHT_MARKER_LINES * 2];
void FillLightMarkerVertices(const GfxLight& light, LightMarkerVertex* out);

// The marker's colour: the diffuse components times 255, truncated, each
// kept to its low byte, opaque.
uint32_t LightMarkerColor(const ColorF& diffuse);

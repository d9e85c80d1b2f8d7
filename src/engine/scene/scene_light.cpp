/*
 * Keeps the light records of a scene and can draw a wire box where a light stands. The setters
 * change only the record in memory; nothing here passes a light to the device. DrawMarker turns
 * the record's position and diffuse colour into eight corners, pairs them through the fixed index
 * table and draws the lines from buffers that live for one call.
 */
#include "engine/scene/scene_light.h"

#include <cmath>
#include <cstring>

#include "engine/device/render_state_cache.h"
#include "platform/math/matrix.h"

BCLight g_sceneLights[SCENE_LIGHT_COUNT];

// The four top edges, the four bottom edges and the four uprights.
const uint32_t g_lightMarkerIndices[LIGHT_MARKER_LINES * 2] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6,
                                                               6, 7, 7, 4, 4, 0, 1, 5, 7, 3, 2, 6};

namespace {
// This must describe LightMarkerVertex exactly: three floats, then a packed colour.
constexpr uint32_t MARKER_FVF = GFX_FVF_XYZ | GFX_FVF_DIFFUSE;

// A colour channel times 255, truncated toward zero, low byte; values no
// integer can hold give 0.
uint32_t ChannelByte(float v) {
  float scaled = v * 255.0f;
  // The comparison is negated so that NaN fails it too; converting such values to an integer would
  // be undefined.
  if (!(std::fabs(scaled) < 2147483648.0f)) return 0;
  // Values above 1 wrap instead of saturating: 2.0 becomes 510, whose low byte is 254. A value of
  // 0.5 gives 127.
  return uint32_t(int32_t(scaled)) & 0xFF;
}
}  // namespace

BCLight::BCLight() {
  m_light = GfxLight{};
  m_light.Type = GfxLightType(0);
  m_light.Diffuse.r = m_light.Diffuse.g = m_light.Diffuse.b = 1.0f;
}

void BCLight::Reset() {
  m_iEnabled = 0;
  m_light.Position = Vec3{};
  SetDiffuse(1, 1, 1);
  SetSpecular(0, 0, 0);
  SetAmbient(0, 0, 0);
}

void BCLight::SetPosition(float x, float y, float z) { m_light.Position = Vec3{x, y, z}; }

void BCLight::SetDiffuse(float r, float g, float b) {
  m_light.Diffuse.r = r, m_light.Diffuse.g = g, m_light.Diffuse.b = b;
}

void BCLight::SetSpecular(float r, float g, float b) {
  m_light.Specular.r = r, m_light.Specular.g = g, m_light.Specular.b = b;
}

void BCLight::SetAmbient(float r, float g, float b) {
  m_light.Ambient.r = r, m_light.Ambient.g = g, m_light.Ambient.b = b;
}

void BCLight::SetEnabled(int32_t enabled) { m_iEnabled = enabled; }

uint32_t LightMarkerColor(const ColorF& diffuse) {
  // Diffuse (1, 0.5, 0) gives 0xFFFF7F00.
  return 0xFF000000u | ChannelByte(diffuse.r) << 16 | ChannelByte(diffuse.g) << 8 | ChannelByte(diffuse.b);
}

void FillLightMarkerVertices(const GfxLight& light, LightMarkerVertex* out) {
  const Vec3& p = light.Position;
  const float s = LIGHT_MARKER_HALF_SIZE;
  uint32_t color = LightMarkerColor(light.Diffuse);
  // The corners run round the square, so neighbours in the array share an edge, and corner i + 4
  // lies straight below corner i. g_lightMarkerIndices depends on this order.
  const float cornerX[4] = {p.x - s, p.x - s, p.x + s, p.x + s};
  const float cornerZ[4] = {p.z - s, p.z + s, p.z + s, p.z - s};
  for (int i = 0; i < 4; ++i) {
    out[i] = LightMarkerVertex{cornerX[i], p.y + s, cornerZ[i], color};
    out[i + 4] = LightMarkerVertex{cornerX[i], p.y - s, cornerZ[i], color};
  }
}

void BCLight::DrawMarker() {
  GfxVertexBuffer* vertices = nullptr;
  if (GfxFailed(GfxCreateVertexBuffer(LIGHT_MARKER_VERTICES * sizeof(LightMarkerVertex), GFX_USAGE_WRITEONLY,
                                      MARKER_FVF, GFX_POOL_SYSTEMMEM, &vertices)) ||
      vertices == nullptr)
    return;
  GfxIndexBuffer* indices = nullptr;
  if (GfxFailed(GfxCreateIndexBuffer(sizeof g_lightMarkerIndices, 0, GFX_FMT_INDEX32, GFX_POOL_SYSTEMMEM, &indices)) ||
      indices == nullptr) {
    // The vertex buffer already exists here and would leak on a plain return.
    vertices->Release();
    return;
  }

  // Set only once both buffers are written, so a failed lock skips the drawing but still reaches
  // the releases at the end.
  bool filled = false;
  void* data = nullptr;
  if (!GfxFailed(vertices->Lock(0, 0, &data, 0)) && data) {
    FillLightMarkerVertices(m_light, static_cast<LightMarkerVertex*>(data));
    vertices->Unlock();
    // Cleared so that the next null check judges the second lock and not the pointer left from the
    // first.
    data = nullptr;
    if (!GfxFailed(indices->Lock(0, 0, &data, 0)) && data) {
      std::memcpy(data, g_lightMarkerIndices, sizeof g_lightMarkerIndices);
      indices->Unlock();
      filled = true;
    }
  }

  if (filled) {
    GfxSetTexture(0, nullptr, 0);
    GfxSetLighting(0, 0);
    GfxSetCullMode(GFX_CULL_NONE, 0);
    // Without the depth test the box shows through whatever stands in front of it. These states
    // are not put back after the draw, so later drawing has to set its own.
    GfxSetZEnable(0, 0);
    GfxSetZWriteEnable(1, 0);
    GfxSetAlphaTestEnable(0, 0);
    GfxSetColorOp(0, GFX_TOP_DISABLE, 0);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
    GfxSetNoBlending();
    GfxSetFogEnable(0, 0);
    Mat4 identity = MatrixIdentity();
    GfxSetTransform(GFX_TS_WORLD, &identity);
    GfxSetVertexShader(nullptr);
    GfxSetFVF(MARKER_FVF);
    GfxSetStreamSource(0, vertices, 0, sizeof(LightMarkerVertex));
    GfxSetIndices(indices);
    GfxDrawIndexedPrimitive(GFX_PT_LINELIST, 0, 0, LIGHT_MARKER_VERTICES, 0, LIGHT_MARKER_LINES);
  }
  indices->Release();
  vertices->Release();
}

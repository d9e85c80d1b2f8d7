// The camera-facing quads of the particle emitters and the rain: a corner
// in the quad's plane, two triangles per quad, and the one set of stages
// both draw them with.
#pragma once

#include <cstdint>

#include "engine/scene/particle_system.h"
#include "platform/gfx/gfx_device.h"
#include "platform/math/math_types.h"

// Corner (cx, cy) of a quad in the plane of rows r and u, at position p.
inline BCParticleVertex Corner(const Vec3& r, const Vec3& u, const Vec3& p, float cx, float cy, float tu, float tv) {
  return {r.x * cx + u.x * cy + p.x, r.y * cx + u.y * cy + p.y, r.z * cx + u.z * cy + p.z, tu, tv};
}

// Writes triangles A B D and B C D.
inline void WriteQuad(BCParticleVertex* out, const BCParticleVertex& a, const BCParticleVertex& b,
                      const BCParticleVertex& c, const BCParticleVertex& d) {
  out[0] = a, out[1] = b, out[2] = d;
  out[3] = b, out[4] = c, out[5] = d;
}

// Texture-only stages, the alpha test from alphaRef up, alpha blending, the
// identity world and vb as the stream; then quads quads drawn from its start
// (nothing drawn when there are none). The texture and cull mode are the
// caller's.
void DrawParticleQuads(GfxVertexBuffer* vb, uint32_t alphaRef, int quads);

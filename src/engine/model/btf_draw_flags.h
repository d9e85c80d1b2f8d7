// The bits of CBTF::m_dwDrawFlags, set by the caller before each draw.
#pragma once

#include <cstdint>

enum : uint32_t {
  BTF_DRAW_NO_CULL = 0x1,
  BTF_DRAW_TEXTURE_ONLY = 0x2,  // colour = texture
  BTF_DRAW_ALPHA_TEST = 0x4,
  BTF_DRAW_ALPHA_BLEND = 0x8,              // blend by texture alpha
  BTF_DRAW_FACTOR_COLOR = 0x10,            // colour = the model texture factor
  BTF_DRAW_PROJECTED = 0x20,               // projected texture on stage 1
  BTF_DRAW_FACTOR_ALPHA = 0x40,            // blend by the global alpha
  BTF_DRAW_TEXTURE_ALPHA_X_FACTOR = 0x80,  // blend by texture alpha x global alpha
  BTF_DRAW_NO_ZWRITE = 0x100,
  BTF_DRAW_OVERLAY = 0x200,           // overlay texture on stage 1 (or in the effect)
  BTF_DRAW_TEXTURE_X_FACTOR = 0x400,  // colour = texture x model texture factor
  BTF_DRAW_SHADOW_CULL_CW = 0x800,    // shadow pass: clockwise culling
  BTF_DRAW_MULTIPLY = 0x1000,         // multiplying blend
};

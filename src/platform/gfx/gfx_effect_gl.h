// The OpenGL side of effects: each built-in program is GLSL of our own,
// compiled on first use in the device's context. The device binds the
// current pass's program for every draw made inside it. Only the OpenGL
// back end includes this header.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/gfx/gfx_effect.h"

// Program objects given up by effects on any thread, deleted by the device
// on its own (or dropped when the context is already gone).
struct GfxGLProgramGarbage {
  std::mutex lock;
  std::vector<unsigned> programs;
  bool deviceGone = false;
};

// What the device hands a pass for one draw.
struct GfxGLDrawContext {
  // Maps the device's clip space (depth 0..1, rows top first) onto GL's.
  Mat4 clipFixup;
  // Uploads a texture when needed and binds it on a unit with that unit's
  // sampler states; null binds a white texel.
  void (*bindTexture)(void* device, uint32_t unit, GfxTexture* texture);
  void* device;
};

class GfxGLEffect : public GfxEffect {
 public:
  GfxGLEffect(const GfxEffectDesc* desc, GfxDevice* device, GfxResourceTracker* tracker,
              std::shared_ptr<GfxGLProgramGarbage> garbage);
  ~GfxGLEffect() override;

  // Makes the current technique's program current with the committed values;
  // false when it cannot be built (the draw then does not happen).
  bool Apply(const GfxGLDrawContext& context);

  GfxResult OnLostDevice() override;
  GfxResult OnResetDevice() override;

 private:
  unsigned Program(GfxEffectProgram kind);
  void DropPrograms();

  std::shared_ptr<GfxGLProgramGarbage> m_garbage;
  unsigned m_programs[GFX_EPROG_COUNT] = {};
  bool m_failed[GFX_EPROG_COUNT] = {};
};

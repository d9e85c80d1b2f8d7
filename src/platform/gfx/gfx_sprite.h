// The screen-sprite helper of the utility library: textured rectangles in
// screen pixels, queued between Begin and End and drawn in order, one draw
// per run of the same texture. Like the original it saves the device states
// it changes at Begin and puts them back at End, so a state cache above the
// device stays true.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/gfx_device.h"

enum : uint32_t {
  GFX_SPRITE_DONOTSAVESTATE = 0x1,
  GFX_SPRITE_ALPHABLEND = 0x10,
};

class GfxSprite : public GfxResource {
 public:
  explicit GfxSprite(GfxDevice* device);
  ~GfxSprite() override;

  GfxResult Begin(uint32_t flags);
  // Queues the source rectangle of the texture (null: all of level 0) with
  // its top-left corner at position - center (null center: 0); the colour
  // multiplies the texels.
  GfxResult Draw(GfxTexture* texture, const GfxRect* sourceRect, const Vec3* center, const Vec3* position,
                 uint32_t color);
  GfxResult Flush();
  GfxResult End();
  GfxResult OnLostDevice() { return GFX_OK; }
  GfxResult OnResetDevice() { return GFX_OK; }
  GfxDevice* GetDevice() const { return m_pDevice; }
  bool IsBegun() const { return m_bBegun; }

 private:
  struct Vertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
  };
  struct SavedRs {
    GfxRenderState state;
    uint32_t value;
  };
  struct SavedTss {
    GfxTextureStageState state;
    uint32_t value;
  };
  void SetStates();
  void RestoreStates();

  GfxDevice* m_pDevice;
  bool m_bBegun = false;
  uint32_t m_uiFlags = 0;
  std::vector<Vertex> m_vertices;
  std::vector<GfxTexture*> m_textures;  // one per queued quad, referenced until drawn
  std::vector<SavedRs> m_savedRs;
  std::vector<SavedTss> m_savedTss;
  GfxTexture* m_pSavedTexture = nullptr;
  uint32_t m_uiSavedFvf = 0;
};

// Makes a sprite for the device (the caller releases it).
GfxResult GfxCreateSprite(GfxDevice* device, GfxSprite** sprite);

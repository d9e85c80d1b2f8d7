// The one sprite batch that every sprite font draws through. Strings drawn
// between BeginTextSprite and EndTextSprite are queued as textured screen
// quads and go out together at the end, in the order they were drawn; a
// font that draws outside such a bracket begins and ends the batch itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/gfx_device.h"

enum : uint32_t {
  TEXT_SPRITE_ALPHABLEND = 0x10,
  TEXT_SPRITE_SORT_TEXTURE = 0x20,
};

class BCTextSprite {
 public:
  explicit BCTextSprite(GfxDevice* device) : m_pDevice(device) {}

  // Starts a batch; GFX_ERR_INVALIDCALL when one is already open.
  GfxResult Begin(uint32_t flags);
  // Draws what was queued and closes the batch; GFX_ERR_INVALIDCALL when
  // none is open.
  GfxResult End();
  // Draws what was queued and keeps the batch open (a font calls this
  // before it reuses a glyph page that queued quads point into).
  GfxResult Flush();
  // Queues one quad covering pixels [x0, x1) x [y0, y1) with the texture
  // rectangle (u0, v0)-(u1, v1).
  void DrawQuad(GfxTexture* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                uint32_t color);
  GfxResult OnLostDevice() { return GFX_OK; }
  GfxResult OnResetDevice() { return GFX_OK; }

  bool IsBegun() const { return m_bBegun; }
  GfxDevice* GetDevice() const { return m_pDevice; }
  size_t GetQueuedQuadCount() const { return m_quads.size(); }

  struct Quad {
    GfxTexture* texture;
    float x0, y0, x1, y1, u0, v0, u1, v1;
    uint32_t color;
  };

 private:
  void SetStates();
  // While the screen batch collects, the queued quads go there instead.
  int FlushIntoScreenBatch();

  GfxDevice* m_pDevice;
  bool m_bBegun = false;
  uint32_t m_uiFlags = 0;
  std::vector<Quad> m_quads;
};

extern BCTextSprite* g_pTextSprite;
extern GfxDevice* g_pTextSpriteDevice;
extern int g_bTextSpriteBegun;

// 1 when the sprite was made for the device, else 0.
int CreateTextSprite(GfxDevice* device);
GfxResult TextSpriteOnLostDevice();
GfxResult TextSpriteOnResetDevice();
GfxResult BeginTextSprite();
GfxResult EndTextSprite();
void ReleaseTextSprite();

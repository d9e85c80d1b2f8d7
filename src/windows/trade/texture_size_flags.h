// The texture-size flags: one word that tells drawing code whether the
// graphics device takes large textures. Start-up evaluates the device once
// (InitTextureSizeFlags, right after the device is created) and the word
// does not change afterwards. Readers test its bits through
// g_pTextureSizeFlags, which is null until start-up sets it.
//
// The evaluation ends by clearing both bits, so the word is 0 for the whole
// run whatever the device reports, and every reader's test is false.
#pragma once

#include <cstdint>

inline constexpr uint32_t TEXTURE_SIZE_4096 = 0x1;  // both maxima 4096 or more
inline constexpr uint32_t TEXTURE_SIZE_1024 = 0x2;  // both maxima 1024 or more

struct TextureSizeFlags {
  uint32_t dwFlags = 0;

  void Clear() { dwFlags = 0; }
  void Set(uint32_t bits) { dwFlags |= bits; }
  void Unset(uint32_t bits) { dwFlags &= ~bits; }
};

extern TextureSizeFlags g_textureSizeFlags;
extern TextureSizeFlags* g_pTextureSizeFlags;

// Points g_pTextureSizeFlags at g_textureSizeFlags and evaluates the
// device's maximum texture width and height (GfxGetCaps).
void InitTextureSizeFlags();
// A start-up step that does nothing: 1.
int StartupStepReturnsOne();

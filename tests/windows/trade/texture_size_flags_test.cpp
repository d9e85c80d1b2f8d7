// The texture-size flags: whatever the device reports, the word ends 0 and
// the readers' pointer names the one record.
#include "windows/trade/texture_size_flags.h"

#include <gtest/gtest.h>

#include "engine/device/graphics_device.h"
#include "platform/gfx/gfx_types.h"

namespace {

TEST(TextureSizeFlags, EveryDeviceLeavesTheWordZero) {
  GfxCaps* caps = GfxGetCaps();
  ASSERT_NE(caps, nullptr);
  const GfxCaps saved = *caps;
  struct Row {
    uint32_t w, h;
  } rows[] = {{8192, 8192}, {4096, 4096}, {4096, 1024}, {1024, 1024}, {512, 512}, {0, 0}};
  for (const Row& r : rows) {
    caps->MaxTextureWidth = r.w;
    caps->MaxTextureHeight = r.h;
    // Bits a reader might have seen before start-up are gone afterwards.
    g_textureSizeFlags.Set(TEXTURE_SIZE_4096 | TEXTURE_SIZE_1024);
    InitTextureSizeFlags();
    EXPECT_EQ(g_pTextureSizeFlags, &g_textureSizeFlags);
    EXPECT_EQ(g_pTextureSizeFlags->dwFlags, 0u) << r.w << " x " << r.h;
    EXPECT_FALSE(g_pTextureSizeFlags->dwFlags & TEXTURE_SIZE_4096);
    EXPECT_FALSE(g_pTextureSizeFlags->dwFlags & TEXTURE_SIZE_1024);
  }
  *caps = saved;
}

TEST(TextureSizeFlags, TheRecordsOperations) {
  TextureSizeFlags flags;
  EXPECT_EQ(flags.dwFlags, 0u);
  flags.Set(TEXTURE_SIZE_1024);
  flags.Set(TEXTURE_SIZE_4096);
  EXPECT_EQ(flags.dwFlags, 3u);
  flags.Unset(TEXTURE_SIZE_4096);
  EXPECT_EQ(flags.dwFlags, TEXTURE_SIZE_1024);
  flags.Clear();
  EXPECT_EQ(flags.dwFlags, 0u);
  EXPECT_EQ(StartupStepReturnsOne(), 1);
}

}  // namespace

/*
 * Applies option levels to the global music and effect volumes and checks the values that result.
 */
#include <gtest/gtest.h>

#include "engine/sound/volume_options.h"
#include "frontend/option_file.h"

namespace {
TEST(VolumeOptionsTest, LevelsGiveVolumesAndOffKeepsTheLast) {
  const int music = g_clientOptions.m_iMusicLevel;
  const int effect = g_clientOptions.m_iEffectLevel;
  // The rows run in order on purpose: 6, -1 and 7 leave the volume as it was, so they show the
  // -2500 set by level 5.
  struct {
    int level;
    int expected;
  } cases[] = {{0, 0}, {1, -500}, {2, -1000}, {3, -1500}, {4, -2000}, {5, -2500}, {6, -2500}, {-1, -2500}, {7, -2500}};
  for (const auto& c : cases) {
    g_clientOptions.m_iMusicLevel = c.level;
    g_clientOptions.m_iEffectLevel = c.level;
    ApplyBgmVolumeOption();
    ApplyEffectVolumeOption();
    EXPECT_EQ(g_iBgmVolume, c.expected) << c.level;
    EXPECT_EQ(g_iEffectVolume, c.expected) << c.level;
  }
  // The options are global, and the defaults test below needs its levels untouched.
  g_clientOptions.m_iMusicLevel = music;
  g_clientOptions.m_iEffectLevel = effect;
}

TEST(VolumeOptionsTest, DefaultOptionsGiveMiddleVolumes) {
  ApplyBgmVolumeOption();
  ApplyEffectVolumeOption();
  EXPECT_EQ(g_iBgmVolume, -1500);
  EXPECT_EQ(g_iEffectVolume, -1500);
}
}  // namespace

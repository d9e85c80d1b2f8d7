/*
 * Turns the option record's music and effect levels into two global volumes; level 3, for example,
 * becomes -500 * 3 = -1500.
 */
#include "engine/sound/volume_options.h"

#include "core/state/client_options.h"

int g_iBgmVolume = 0;
int g_iEffectVolume = 0;

namespace {
void ApplyLevel(int level, int* volume) {
  if (level >= 0 && level <= 5) *volume = -500 * level;
}
}  // namespace

void ApplyBgmVolumeOption() { ApplyLevel(g_clientOptions.m_iMusicLevel, &g_iBgmVolume); }
void ApplyEffectVolumeOption() { ApplyLevel(g_clientOptions.m_iEffectLevel, &g_iEffectVolume); }

#include "engine/sound/sound_options.h"

#include "engine/sound/bgm.h"
#include "engine/sound/sound_mgr.h"
#include "frontend/client_options.h"

int VolumeForOptionLevel(int level, int current) {
  if (level < 0 || level > SOUND_VOLUME_LEVEL_MAX) return current;
  return -SOUND_VOLUME_LEVEL_STEP * level;
}

void ApplyBgmVolumeOption() { g_iBgmVolume = VolumeForOptionLevel(g_clientOptions.m_iMusicLevel, g_iBgmVolume); }

void ApplyEffectVolumeOption() {
  g_iEffectVolume = VolumeForOptionLevel(g_clientOptions.m_iEffectLevel, g_iEffectVolume);
}

int IsBgmOff() { return g_clientOptions.m_iMusicLevel == OPTION_VOLUME_LEVEL_OFF ? 1 : 0; }
int IsEffectSoundOff() { return g_clientOptions.m_iEffectLevel == OPTION_VOLUME_LEVEL_OFF ? 1 : 0; }

// The option record's volume levels for music and effects: levels 0 to 5 are
// 0 down to -2500 hundredths of a decibel in steps of 500; level 6 switches
// that kind of sound off.
#pragma once

inline constexpr int SOUND_VOLUME_LEVEL_STEP = 500;
inline constexpr int SOUND_VOLUME_LEVEL_MAX = 5;

// The volume of an option level; any level other than 0 to 5 answers current.
int VolumeForOptionLevel(int level, int current);
// g_iBgmVolume from the music level, g_iEffectVolume from the effect level;
// the off level leaves the volume as it was.
void ApplyBgmVolumeOption();
void ApplyEffectVolumeOption();
// 1 when the option record switches the kind off.
int IsBgmOff();
int IsEffectSoundOff();

// The music and effect volumes, in hundredths of a decibel (0 loudest,
// -10000 silent), from the option record's levels.
#pragma once

extern int g_iBgmVolume;
extern int g_iEffectVolume;

// Levels 0 to 5 give 0 down to -2500 in steps of 500; any other level (6 is
// off) leaves the volume as it is.
void ApplyBgmVolumeOption();
void ApplyEffectVolumeOption();

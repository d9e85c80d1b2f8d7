// The option record's off level for music and effects (levels 0 to 5 are
// volume steps, which ApplyBgmVolumeOption and ApplyEffectVolumeOption turn
// into g_iBgmVolume and g_iEffectVolume).
#pragma once

// 1 when the option record switches the kind off.
int IsBgmOff();
int IsEffectSoundOff();

/*
 * Compares the option record's levels with OPTION_LEVEL_OFF at each call, caching nothing.
 */
#include "engine/sound/sound_options.h"

#include "core/state/client_options.h"

int IsBgmOff() { return g_clientOptions.m_iMusicLevel == OPTION_LEVEL_OFF ? 1 : 0; }
int IsEffectSoundOff() { return g_clientOptions.m_iEffectLevel == OPTION_LEVEL_OFF ? 1 : 0; }

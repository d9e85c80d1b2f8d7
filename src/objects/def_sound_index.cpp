/*
 * Keeps one lookup pointer for all callers; installing null brings back the -1 answer.
 */
#include "objects/def_sound_index.h"

namespace {
SoundIndexFn g_pfnSoundIndex = nullptr;
}

void SetDefSoundIndexLookup(SoundIndexFn lookup) { g_pfnSoundIndex = lookup; }

int DefSoundIndex(int soundId) { return g_pfnSoundIndex ? g_pfnSoundIndex(soundId) : -1; }

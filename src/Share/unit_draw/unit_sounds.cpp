/*
 * Each play goes to its hook with the raw sound id when one is installed; otherwise the id is
 * first resolved to a table index and passed to the sound manager.
 */
#include "Share/unit_draw/unit_sounds.h"

#include "engine/sound/sound_mgr.h"

UnitSoundHooks g_unitSoundHooks;

void PlayUnitSoundAt(int soundId, int x, int z, int listenerX, int listenerZ) {
  if (g_unitSoundHooks.pfnPlayAt) {
    g_unitSoundHooks.pfnPlayAt(soundId, x, z, listenerX, listenerZ);
    return;
  }
  PlaySoundAt(FindSoundIndex(soundId), x, z, listenerX, listenerZ);
}

void PlayUnitUISound(int soundId) {
  if (g_unitSoundHooks.pfnPlayUI) {
    g_unitSoundHooks.pfnPlayUI(soundId);
    return;
  }
  PlayUISound(FindSoundIndex(soundId));
}

void PlayUnitLoopSoundId(int soundId) {
  if (g_unitSoundHooks.pfnPlayLoop) {
    g_unitSoundHooks.pfnPlayLoop(soundId);
    return;
  }
  PlayUnitLoopSound(FindSoundIndex(soundId));
}

// The sounds the unit handlers play, by sound id: a positional sound heard
// from a listener, a plain interface sound, and the unit code's loop. The
// ids are resolved to table indexes at the play (one hash look-up).
//
// Without installed hooks the plays go to the sound manager; a test
// installs recorders in g_unitSoundHooks. Main thread only.
#pragma once

struct UnitSoundHooks {
  void (*pfnPlayAt)(int soundId, int x, int z, int listenerX, int listenerZ) = nullptr;
  void (*pfnPlayUI)(int soundId) = nullptr;
  void (*pfnPlayLoop)(int soundId) = nullptr;
};
extern UnitSoundHooks g_unitSoundHooks;

void PlayUnitSoundAt(int soundId, int x, int z, int listenerX, int listenerZ);
void PlayUnitUISound(int soundId);
void PlayUnitLoopSoundId(int soundId);

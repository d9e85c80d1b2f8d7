// How definitions turn their sound ids into indexes of the sound table.
// The sound table installs its lookup (FindSoundIndex) here; until it does,
// every id answers -1, which is also the table's answer when it has no
// sound manager.
#pragma once

typedef int (*SoundIndexFn)(int soundId);

void SetDefSoundIndexLookup(SoundIndexFn lookup);
// The table index of a sound id, or -1.
int DefSoundIndex(int soundId);

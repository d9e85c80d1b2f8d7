// The one audio output of the process, over SDL_mixer. Sound buffers and the
// music stream share it; it opens with the first user and closes with the
// last, so sound effects and music can come and go independently.
//
// Volumes are in hundredths of a decibel (0 loudest, -10000 silent) and pans
// in hundredths of a decibel of attenuation of the far side (-10000 fully
// left, 10000 fully right), as the game's callers give them.
#pragma once

inline constexpr int PLAT_VOLUME_MAX = 0;
inline constexpr int PLAT_VOLUME_MIN = -10000;
inline constexpr int PLAT_PAN_LEFT = -10000;
inline constexpr int PLAT_PAN_CENTER = 0;
inline constexpr int PLAT_PAN_RIGHT = 10000;

// The output format used when nobody asks for another one.
inline constexpr int PLAT_AUDIO_DEFAULT_RATE = 22050;
inline constexpr int PLAT_AUDIO_DEFAULT_CHANNELS = 2;
inline constexpr int PLAT_AUDIO_DEFAULT_BITS = 16;

// Mixer voices: enough for every sound the game keeps playing at once.
inline constexpr int PLAT_AUDIO_VOICES = 32;

// Opens the output (or counts one more user of the open one; the first
// opener's format holds). Only 16-bit output with 1 or 2 channels is taken.
// Answers 1, or 0 when no audio device can be opened.
int PlatAudioOpen(int samplesPerSec, int channels, int bitsPerSample);
// Counts one more user of an output that is already open; 0 when closed.
int PlatAudioAddRef();
// Drops one user; the last one closes the output.
void PlatAudioClose();
int PlatAudioIsOpen();

// The output's actual rate and channel count (0 while closed).
int PlatAudioGetRate();
int PlatAudioGetChannels();

// Linear gain of a volume: 10^(volume / 2000), exactly 0 at -10000 and below,
// 1 at 0 and above.
float PlatVolumeToGain(int volume);

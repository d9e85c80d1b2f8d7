// Background music: one track at a time from an MP3 file, played through a
// stream made fresh for every track. Everything runs on the main thread.
#pragma once

#include "engine/sound/volume_options.h"

class PlatMusicStream;

inline constexpr int BGM_MAX_PATH = 260;  // characters of a track path, terminator included

// The one music stream, or null.
extern PlatMusicStream* g_pBgmGraph;

// Makes the stream; 0 (and no stream) when no audio output opens.
int BgmCreate();
// Frees the stream; nothing when there is none.
void BgmRelease();
// Loads the track at a game path; 0 without a stream or when the file does
// not open or decode.
int BgmOpenFile(const char* path);
// Starts the loaded track at g_iBgmVolume; 0 without a stream or track.
int BgmPlay();
void BgmStop();
// Clamps to -10000 .. 0; nothing without a stream.
void BgmSetVolume(int volume);
// 1 once the track has played to its end; never waits.
int BgmIsFinished();

// The start of a track as the login and zone loops do it: unless the music
// level is off, stop and free the old stream, make a new one, open the track
// and play it when it opened. Answers 1 when the track plays.
int BgmStartTrack(const char* path);

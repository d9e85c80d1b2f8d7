// Helpers of the sound tests: the checked-in sound files, and SDL's disk
// audio driver, which writes the mixed output (16-bit stereo at the output
// rate) to a file that a test then measures.
#pragma once

#include <cstddef>
#include <string>

// Full path of a file in tests/data/sound of the source tree.
std::string SoundDataPath(const std::string& name);

// Uses the dummy driver unless the environment already names a driver, so
// the tests never reach a real sound card.
void UseQuietAudioDriver();
// Sends the output of the next opened audio device to the file at path.
void UseDiskAudio(const std::string& path);

struct DiskAudioLevels {
  size_t frames = 0;   // stereo frames in the file
  size_t nonZero = 0;  // samples that are not 0
  int peakLeft = 0;    // largest absolute sample per side
  int peakRight = 0;
};
// Reads a file the disk driver wrote (after the device was closed).
DiskAudioLevels MeasureDiskAudio(const std::string& path);

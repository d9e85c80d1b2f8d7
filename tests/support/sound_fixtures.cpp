/*
 * Finds sound files, chooses SDL's audio driver through the environment and measures a captured
 * output file. Both driver switches go through StartDriver, which keeps the driver named before
 * either of them overwrote the variable.
 */
#include "support/sound_fixtures.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

std::string SoundDataPath(const std::string& name) {
  const char* src = std::getenv("ORUN_SOURCE_DIR");
  std::string root = src ? src : ".";
  return root + "/tests/data/sound/" + name;
}

namespace {
// The driver the process was started with, before any test switched to the
// disk driver (empty: none named).
const std::string& StartDriver() {
  // Read once, at the first call, so later setenv calls don't change it.
  static const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  return driver;
}
}  // namespace

void UseQuietAudioDriver() {
  const std::string& start = StartDriver();
  setenv("SDL_AUDIODRIVER", start.empty() || start == "disk" ? "dummy" : start.c_str(), 1);
}

void UseDiskAudio(const std::string& path) {
  // Called only to record the starting driver before the next line replaces it.
  StartDriver();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

DiskAudioLevels MeasureDiskAudio(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DiskAudioLevels levels;
  // Whole 4-byte frames only: 10 bytes count as 2 frames and the last 2 bytes are ignored.
  levels.frames = bytes.size() / 4;
  for (size_t i = 0; i + 1 < levels.frames * 4; i += 2) {
    int v = int16_t(uint16_t(bytes[i] | (bytes[i + 1] << 8)));
    if (v != 0) ++levels.nonZero;
    // Held in an int, so -32768 becomes 32768 without overflow.
    int a = v < 0 ? -v : v;
    int& peak = ((i / 2) & 1) ? levels.peakRight : levels.peakLeft;
    if (a > peak) peak = a;
  }
  return levels;
}

// The sound reader (".WAV") on arbitrary bytes, into a buffer of the dummy
// audio output.
#include <cstdint>
#include <cstdlib>

#include "engine/sound/ds_sound.h"
#include "engine/sound/ds_sound_device.h"
#include "fuzz/fuzz_support.h"
#include "support/wav_writer.h"

namespace {
// Opened once at start-up and shared by every input; only the DSSound is made anew each run.
DSSoundDevice g_device;

std::vector<std::string> Seeds() {
  std::vector<std::string> s;
  s.push_back(WavFile(WavFormat{}, SineSamples16(22050, 1, 440.0, 8000.0, 64)));
  s.push_back(WavFile(WavFormat{1, 2, 11025, 8}, SilentSamples8(64)));
  s.push_back(WavRiff(WavFormatChunk(WavFormat{}, 18) + WavChunk("fact", std::string(4, '\0')) +
                      WavChunk("data", SineSamples16(22050, 1, 440.0, 8000.0, 16))));
  // The JUNK chunk sits between format and data, so a reader reaches the samples only by stepping
  // over it.
  s.push_back(WavRiff(WavFormatChunk(WavFormat{1, 2, 44100, 16}) + WavChunk("JUNK", std::string(12, 'j')) +
                      WavChunk("data", SineSamples16(44100, 2, 440.0, 8000.0, 16))));
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  // Must come before Create: SDL takes its audio driver from the environment when audio starts.
  // The 1 overrides a value already set.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!g_device.Create(nullptr)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DSSound sound;
  // No outcome is checked, since most mutated bytes are no valid sound; Release runs either way,
  // even after a failed load.
  sound.LoadFromMemory(&g_device, data, uint32_t(size), 2);
  sound.Release();
  return 0;
}

#include "platform/audio/audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>

namespace {
int s_iUsers = 0;
int s_iRate = 0;
int s_iChannels = 0;
int s_bMixInit = 0;
}  // namespace

int PlatAudioOpen(int samplesPerSec, int channels, int bitsPerSample) {
  if (s_iUsers > 0) {
    ++s_iUsers;
    return 1;
  }
  if (bitsPerSample != 16 || channels < 1 || channels > 2 || samplesPerSec <= 0) return 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  // MP3 support is optional here: without it music fails to open, effects
  // still play.
  s_bMixInit = Mix_Init(MIX_INIT_MP3);
  // No allowed changes: SDL converts to the device, and every sample we hand
  // the mixer is in exactly this format.
  if (Mix_OpenAudioDevice(samplesPerSec, AUDIO_S16LSB, channels, 1024, nullptr, 0) != 0) {
    if (s_bMixInit) Mix_Quit();
    s_bMixInit = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  Mix_AllocateChannels(PLAT_AUDIO_VOICES);
  s_iRate = samplesPerSec;
  s_iChannels = channels;
  s_iUsers = 1;
  return 1;
}

int PlatAudioAddRef() {
  if (s_iUsers <= 0) return 0;
  ++s_iUsers;
  return 1;
}

void PlatAudioClose() {
  if (s_iUsers <= 0) return;
  if (--s_iUsers > 0) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  if (s_bMixInit) Mix_Quit();
  s_bMixInit = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s_iRate = 0;
  s_iChannels = 0;
}

int PlatAudioIsOpen() { return s_iUsers > 0 ? 1 : 0; }
int PlatAudioGetRate() { return s_iRate; }
int PlatAudioGetChannels() { return s_iChannels; }

float PlatVolumeToGain(int volume) {
  if (volume <= PLAT_VOLUME_MIN) return 0.0f;
  if (volume >= PLAT_VOLUME_MAX) return 1.0f;
  return std::pow(10.0f, float(volume) / 2000.0f);
}

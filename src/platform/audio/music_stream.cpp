/*
 * Plays a track through SDL_mixer's single music channel, with s_pPlaying recording which stream
 * started it last. Play claims that pointer; Stop, SetVolume and IsFinished act on the mixer only
 * while it still names this stream, so a displaced stream cannot halt its successor or change its
 * level. Create takes one use of the audio output and the destructor gives it back.
 */
#include "platform/audio/music_stream.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_device.h"

namespace {
// The stream that last started the mixer's one music channel.
const PlatMusicStream* s_pPlaying = nullptr;
}  // namespace

PlatMusicStream* PlatMusicStream::Create() {
  if (!PlatAudioOpen(PLAT_AUDIO_DEFAULT_RATE, PLAT_AUDIO_DEFAULT_CHANNELS, PLAT_AUDIO_DEFAULT_BITS)) {
    return nullptr;
  }
  return new PlatMusicStream();
}

PlatMusicStream::~PlatMusicStream() {
  Stop();
  // Freed before PlatAudioClose, which shuts the mixer down when this was the last user.
  if (m_pMusic) Mix_FreeMusic(static_cast<Mix_Music*>(m_pMusic));
  PlatAudioClose();
}

int PlatMusicStream::Open(const char* realPath) {
  Stop();
  if (m_pMusic) {
    Mix_FreeMusic(static_cast<Mix_Music*>(m_pMusic));
    m_pMusic = nullptr;
  }
  if (realPath == nullptr || realPath[0] == 0) return 0;
  m_pMusic = Mix_LoadMUS(realPath);
  return m_pMusic ? 1 : 0;
}

int PlatMusicStream::Play() {
  if (m_pMusic == nullptr) return 0;
  // The volume goes on before the start so that no block sounds at the
  // previous stream's level.
  ApplyVolume();
  if (Mix_PlayMusic(static_cast<Mix_Music*>(m_pMusic), 0) != 0) return 0;
  s_pPlaying = this;
  m_bStarted = 1;
  return 1;
}

void PlatMusicStream::Stop() {
  if (s_pPlaying == this) {
    Mix_HaltMusic();
    s_pPlaying = nullptr;
  }
  m_bStarted = 0;
}

void PlatMusicStream::SetVolume(int volume) {
  m_iVolume = std::clamp(volume, PLAT_VOLUME_MIN, PLAT_VOLUME_MAX);
  if (s_pPlaying == this) ApplyVolume();
}

int PlatMusicStream::GetVolume() const { return m_iVolume; }

int PlatMusicStream::IsFinished() const {
  // A stream displaced by another's Play answers 0 here, although its m_bStarted is still 1.
  if (!m_bStarted || s_pPlaying != this) return 0;
  return Mix_PlayingMusic() ? 0 : 1;
}

void PlatMusicStream::ApplyVolume() const {
  Mix_VolumeMusic(int(std::lround(PlatVolumeToGain(m_iVolume) * MIX_MAX_VOLUME)));
}

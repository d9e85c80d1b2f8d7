/*
 * Turns PCM samples into a mixer chunk in the output format and plays it on one of the shared
 * voices. Play converts the samples if they changed, takes an idle voice, records the buffer's
 * serial as its owner and attaches a callback that scales the sound by that voice's gains. Stop,
 * IsPlaying and the gain updates act on a voice only while its owner entry still holds their
 * serial, since a finished voice may have passed to another buffer.
 */
#include "platform/audio/sound_buffer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/audio_device.h"

namespace {
constexpr uint32_t MIN_BUFFER_BYTES = 4;
constexpr uint32_t MAX_BUFFER_BYTES = 0x0FFFFFFF;
constexpr uint32_t MIN_RATE = 100;
constexpr uint32_t MAX_RATE = 200000;

// Which buffer started each voice last (0: none), and the gains the mix
// callback applies to it. The owners are touched on the main thread only; the
// gains are read on the audio thread.
uint64_t s_voiceOwner[PLAT_AUDIO_VOICES];
// Index 0 is the left gain, 1 the right.
std::atomic<float> s_voiceGain[PLAT_AUDIO_VOICES][2];
// Starts at 1 because 0 in s_voiceOwner means no owner.
uint64_t s_nextSerial = 1;

// Volume and pan are applied here in floating point rather than through the
// mixer's 128-step volume, so quiet sounds keep their exact level.
void ApplyVoiceGain(int voice, void* stream, int len, void*) {
  if (voice < 0 || voice >= PLAT_AUDIO_VOICES) return;
  float left = s_voiceGain[voice][0].load(std::memory_order_relaxed);
  float right = s_voiceGain[voice][1].load(std::memory_order_relaxed);
  int channels = PlatAudioGetChannels();
  int16_t* s = static_cast<int16_t*>(stream);
  int n = len / 2;
  for (int i = 0; i < n; ++i) {
    // Stereo samples alternate left and right, so odd indexes are right. Mono output takes the
    // larger gain: volume 0 with pan -2000 gives 1.0 and 0.1, and mono plays at 1.0.
    float g = channels == 2 ? ((i & 1) ? right : left) : std::max(left, right);
    float v = std::nearbyint(float(s[i]) * g);
    s[i] = int16_t(std::clamp(v, -32768.0f, 32767.0f));
  }
}
}  // namespace

struct PlatSoundBuffer::Samples {
  uint32_t m_dwRate = 0;
  uint16_t m_wBits = 0;
  uint16_t m_wBlockAlign = 0;
  uint16_t m_wChannels = 0;
  std::vector<uint8_t> m_pcm;        // as written
  std::vector<uint8_t> m_converted;  // in the output format, what the chunk plays
  Mix_Chunk* m_pChunk = nullptr;
  // Starts true so that the first GetChunk builds the chunk; Write sets it again.
  bool m_bDirty = true;

  ~Samples() {
    if (m_pChunk) Mix_FreeChunk(m_pChunk);
    PlatAudioClose();
  }

  // Converts the samples to the output format once after every change.
  Mix_Chunk* GetChunk() {
    if (!m_bDirty && m_pChunk) return m_pChunk;
    // Mix_FreeChunk also halts any voice still playing the chunk, so none reads m_converted while
    // it is refilled below.
    if (m_pChunk) {
      Mix_FreeChunk(m_pChunk);
      m_pChunk = nullptr;
    }
    // Whole frames only: 10 bytes with a block align of 4 give 8.
    uint32_t len = uint32_t(m_pcm.size() / m_wBlockAlign) * m_wBlockAlign;
    if (len == 0) return nullptr;
    SDL_AudioCVT cvt;
    SDL_AudioFormat src = m_wBits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    int built = SDL_BuildAudioCVT(&cvt, src, uint8_t(m_wChannels), int(m_dwRate), AUDIO_S16LSB,
                                  uint8_t(PlatAudioGetChannels()), PlatAudioGetRate());
    if (built < 0) return nullptr;
    // SDL converts in place and may need more room than the source, len_mult times its length at
    // most. A built value of 0 means the formats already match and the copied bytes are played as
    // they are.
    m_converted.assign(size_t(len) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1), 0);
    std::memcpy(m_converted.data(), m_pcm.data(), len);
    uint32_t outLen = len;
    if (built > 0) {
      cvt.buf = m_converted.data();
      cvt.len = int(len);
      if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
      outLen = uint32_t(cvt.len_cvt);
    }
    // The chunk points into m_converted without copying it, so that vector must not change while
    // the chunk lives.
    m_pChunk = Mix_QuickLoad_RAW(m_converted.data(), outLen);
    if (m_pChunk) m_bDirty = false;
    return m_pChunk;
  }
};

PlatSoundBuffer::PlatSoundBuffer(std::shared_ptr<Samples> samples)
    : m_samples(std::move(samples)), m_qwSerial(s_nextSerial++) {}

PlatSoundBuffer* PlatSoundBuffer::Create(uint32_t bytes, uint32_t samplesPerSec, uint16_t bitsPerSample,
                                         uint16_t blockAlign, uint16_t channels) {
  if (channels < 1 || channels > 2) return nullptr;
  if (bitsPerSample != 8 && bitsPerSample != 16) return nullptr;
  // For example, 16-bit stereo needs 2 x 2 = 4.
  if (blockAlign != channels * (bitsPerSample / 8)) return nullptr;
  if (samplesPerSec < MIN_RATE || samplesPerSec > MAX_RATE) return nullptr;
  if (bytes < MIN_BUFFER_BYTES || bytes > MAX_BUFFER_BYTES) return nullptr;
  // Taken after the format checks, so a refused format has nothing to undo. The Samples destructor
  // gives this use back.
  if (!PlatAudioAddRef()) return nullptr;
  auto samples = std::make_shared<Samples>();
  samples->m_dwRate = samplesPerSec;
  samples->m_wBits = bitsPerSample;
  samples->m_wBlockAlign = blockAlign;
  samples->m_wChannels = channels;
  // Silence of the sample kind: 8-bit PCM is unsigned around 128.
  samples->m_pcm.assign(bytes, bitsPerSample == 8 ? 0x80 : 0);
  return new PlatSoundBuffer(std::move(samples));
}

PlatSoundBuffer::~PlatSoundBuffer() { Stop(); }

PlatSoundBuffer* PlatSoundBuffer::Duplicate() const {
  // The copy gets its own serial and no voice, so stopping one buffer leaves the other playing.
  auto* dup = new PlatSoundBuffer(m_samples);
  dup->m_iVolume = m_iVolume;
  dup->m_iPan = m_iPan;
  return dup;
}

uint32_t PlatSoundBuffer::GetSize() const { return uint32_t(m_samples->m_pcm.size()); }

int PlatSoundBuffer::Write(uint32_t offset, const void* data, uint32_t bytes) {
  uint32_t size = GetSize();
  if (offset > size || bytes > size - offset || (bytes > 0 && data == nullptr)) return 0;
  if (bytes > 0) std::memcpy(m_samples->m_pcm.data() + offset, data, bytes);
  // Voices read the converted copy, not m_pcm, so a sound in progress is unaffected until some
  // buffer sharing these samples next builds the chunk.
  m_samples->m_bDirty = true;
  return 1;
}

int PlatSoundBuffer::Play(int looping) {
  if (IsPlaying()) {
    UpdateVoiceGain();
    return 1;
  }
  Mix_Chunk* chunk = m_samples->GetChunk();
  if (chunk == nullptr) return 0;
  int voice = -1;
  for (int v = 0; v < PLAT_AUDIO_VOICES; ++v) {
    if (!Mix_Playing(v)) {
      voice = v;
      break;
    }
  }
  // A busy voice is never taken over; with all of them in use the new sound is dropped.
  if (voice < 0) return 0;
  // The owner and m_iVoice must be set before UpdateVoiceGain, which ignores a voice this buffer
  // does not own. The gains are then ready before the first block is mixed.
  s_voiceOwner[voice] = m_qwSerial;
  m_iVoice = voice;
  UpdateVoiceGain();
  // Voice effects end with each play, so the gain is attached anew every time.
  Mix_UnregisterAllEffects(voice);
  Mix_RegisterEffect(voice, ApplyVoiceGain, nullptr, nullptr);
  Mix_Volume(voice, MIX_MAX_VOLUME);
  if (Mix_PlayChannel(voice, chunk, looping ? -1 : 0) < 0) {
    s_voiceOwner[voice] = 0;
    m_iVoice = -1;
    return 0;
  }
  return 1;
}

int PlatSoundBuffer::Stop() {
  if (m_iVoice >= 0 && s_voiceOwner[m_iVoice] == m_qwSerial) {
    if (PlatAudioIsOpen()) Mix_HaltChannel(m_iVoice);
    s_voiceOwner[m_iVoice] = 0;
  }
  m_iVoice = -1;
  return 1;
}

int PlatSoundBuffer::IsPlaying() const {
  if (m_iVoice < 0 || s_voiceOwner[m_iVoice] != m_qwSerial || !PlatAudioIsOpen()) return 0;
  return Mix_Playing(m_iVoice) ? 1 : 0;
}

int PlatSoundBuffer::SetVolume(int volume) {
  m_iVolume = std::clamp(volume, PLAT_VOLUME_MIN, PLAT_VOLUME_MAX);
  // Without an owned voice this does nothing, and the stored volume is applied at the next Play.
  UpdateVoiceGain();
  return 1;
}

int PlatSoundBuffer::GetVolume() const { return m_iVolume; }

int PlatSoundBuffer::SetPan(int pan) {
  m_iPan = std::clamp(pan, PLAT_PAN_LEFT, PLAT_PAN_RIGHT);
  UpdateVoiceGain();
  return 1;
}

int PlatSoundBuffer::GetPan() const { return m_iPan; }

void PlatSoundBuffer::UpdateVoiceGain() const {
  if (m_iVoice < 0 || s_voiceOwner[m_iVoice] != m_qwSerial) return;
  // For example, volume -2000 and pan 2000 give 0.1 x 0.1 = 0.01 on the left and 0.1 on the right.
  float gain = PlatVolumeToGain(m_iVolume);
  // A pan attenuates the far side only, by the pan's value in hundredths of
  // a decibel.
  float left = gain * (m_iPan > 0 ? PlatVolumeToGain(-m_iPan) : 1.0f);
  float right = gain * (m_iPan < 0 ? PlatVolumeToGain(m_iPan) : 1.0f);
  s_voiceGain[m_iVoice][0].store(left, std::memory_order_relaxed);
  s_voiceGain[m_iVoice][1].store(right, std::memory_order_relaxed);
}

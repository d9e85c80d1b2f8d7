// The sound effects of the game: the table of sounds named by the SOUND
// definition file, 16 effect channels that every play takes a fresh
// duplicate on, positional play by distance and side, and three looping
// slots (the zone's sound, the unit code's loop and the fixed loop).
// Main thread only.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/sound/volume_options.h"

class BCResFile;
class DSSound;
class DSSoundDevice;

inline constexpr int SOUND_EFFECT_CHANNELS = 16;
inline constexpr int SOUND_FIXED_INDEX_COUNT = 45;
inline constexpr int32_t SOUND_FIXED_LOOP_ID = 92031;
// A channel may be taken from a playing sound only after this long.
inline constexpr uint32_t SOUND_CHANNEL_STEAL_MS = 1000;
// Positional sounds: silent beyond this distance, fully to one side at it,
// and this many hundredths of a decibel quieter there.
inline constexpr int SOUND_HEARING_RANGE = 2560;
inline constexpr int SOUND_FULL_PAN = 10000;
inline constexpr int SOUND_DISTANCE_ATTENUATION = 1000;
// Buffers per table sound, so a sound can overlap itself once.
inline constexpr int SOUND_TABLE_BUFFERS = 2;

// SOUND definition file and the WAV files it names.
inline constexpr const char* SOUND_DEF_FILE = ".\\RES\\SOUND";
inline constexpr const char* SOUND_FOLDER = ".\\snd\\";
inline constexpr const char* SOUND_FILE_EXTENSION = "WAV";
inline constexpr const char* SOUND_NO_SOUND_NAME = "NULL";
// Longest name field of a record (terminator included): the name must fit
// the file layer's 256-byte paths with the folder and extension.
inline constexpr uint32_t SOUND_MAX_NAME_FIELD = 245;

// Entry flags.
enum : uint8_t {
  SOUND_FLAG_OVERLAP = 0,    // may overlap itself on the effect channels
  SOUND_FLAG_LOOP_ONLY = 1,  // never started on an effect channel
  // any other value: not started while the same sound plays on a channel
};

struct SoundTableEntry {
  int32_t m_iSoundId;
  uint8_t m_bFlag;
  DSSound* m_pSound;  // null: no sound
};

struct SoundChannel {
  int32_t m_iSoundId;
  uint32_t m_dwStartTime;  // timeGetTime of the last start
  DSSound* m_pSound;       // owned; holds one duplicate buffer

  // Stores the sound id, plays with the pan and volume, stores the start time
  // (also when the play failed).
  int Play(int32_t soundId, int pan, int volume, int flags);
};

class BCSoundMgr {
 public:
  BCSoundMgr();
  ~BCSoundMgr();  // frees the table, its sounds and the device
  BCSoundMgr(const BCSoundMgr&) = delete;
  BCSoundMgr& operator=(const BCSoundMgr&) = delete;

  // Makes the table with count empty entries.
  int Init(int count);
  int CreateDevice(void* window);
  // Plays a sound at world ground coordinates (x, y) heard from the
  // listener's: silent beyond the hearing range, panned by the side offset,
  // quieter with distance.
  int PlayAt(int index, int x, int y, int listenerX, int listenerY);

  DSSoundDevice* m_pDevice;
  int m_iSoundCount;
  std::unordered_map<int32_t, int> m_firstIndexById;  // sound id -> first table index
};

extern BCSoundMgr* g_pSoundMgr;
extern SoundTableEntry* g_pSoundTable;
extern SoundChannel g_soundChannels[SOUND_EFFECT_CHANNELS];
extern SoundChannel g_ambientSound;
extern SoundChannel g_unitLoopSound;
extern SoundChannel g_fixedLoopSound;
// Table indices of the sounds the windows play as fixed cues (-1: absent).
extern int g_iFixedSoundIndex[SOUND_FIXED_INDEX_COUNT];
extern const int32_t g_aiFixedSoundIds[SOUND_FIXED_INDEX_COUNT];

// Start-up: makes the manager, reads the table from the SOUND file, opens
// the output and loads every sound. 0 (and no manager) when the output or
// the file is missing, or when called again. An open SOUND file the caller
// already holds (the definition database keeps one for the whole start-up)
// is read instead of opening the file a second time; it stays open.
int InitSoundSystem(void* window, BCResFile* openSoundFile = nullptr);
// Reads every record of the open SOUND file into the table in key order and
// loads its sound. 0 when the file is not open.
int LoadAllSounds(BCResFile* soundFile);
void ShutdownSoundSystem();

int FindSoundIndex(int32_t soundId);
int CanStartSound(int index);
int DuplicateTableSound(int index, SoundChannel* channel);
void PrepareFixedLoopSound();

int PlaySoundEx(int index, int pan, int volume);
void PlayUISound(int index);
void PlaySoundAt(int index, int x, int y, int listenerX, int listenerY);
int PlayAmbientSound(int index);
int PlayUnitLoopSound(int index);
void StopAmbientSound();
void StopUnitLoopSound();
void StopFixedLoopSound();
void SetAmbientSoundVolume();

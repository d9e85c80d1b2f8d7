/*
 * Fills the effect table from the SOUND records and plays its entries by duplicating their buffers
 * into channels and loop slots. InitSoundSystem comes first: it sizes the table, opens the output,
 * loads the WAV files and then resolves the fixed indices. An effect play checks the application
 * state and the option, finds a channel, empties it, gives it a new DSSound with a duplicate of
 * the table sound and starts that. The manager, the table and the slots are globals shared by all
 * these steps.
 */
#include "engine/sound/sound_mgr.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "core/files/pack_file.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/sound/ds_sound.h"
#include "engine/sound/ds_sound_device.h"
#include "engine/sound/sound_options.h"
#include "platform/system/clock.h"

BCSoundMgr* g_pSoundMgr = nullptr;
SoundTableEntry* g_pSoundTable = nullptr;
SoundChannel g_soundChannels[SOUND_EFFECT_CHANNELS];
SoundChannel g_ambientSound;
SoundChannel g_unitLoopSound;
SoundChannel g_fixedLoopSound;
int g_iFixedSoundIndex[SOUND_FIXED_INDEX_COUNT];

// Position matters: InitSoundSystem stores the table index of id number i at
// g_iFixedSoundIndex[i], so inserting or moving an id shifts the cues that follow it.
const int32_t g_aiFixedSoundIds[SOUND_FIXED_INDEX_COUNT] = {
    90001, 90075, 92000, 92001, 92002, 92003, 92004, 92005, 92006, 92016, 92007, 91009, 91010, 91011, 91012,
    91013, 91014, 91015, 91016, 90128, 91054, 91056, 92009, 92010, 92011, 92012, 92013, 92014, 92015, 91425,
    91426, 91055, 91204, 91312, 91313, 92024, 92025, 92026, 92027, 92028, 92029, 92030, 92031, 92032, 92033,
};

namespace {
// Stops a playing sound before freeing its buffers and nulls the pointer, so an empty slot or a
// second call does nothing.
void FreeSlotSound(SoundChannel& slot) {
  if (slot.m_pSound == nullptr) return;
  if (slot.m_pSound->IsPlaying()) slot.m_pSound->Stop();
  slot.m_pSound->Release();
  delete slot.m_pSound;
  slot.m_pSound = nullptr;
}

int SoundsUsable() { return g_pSoundMgr && g_pSoundMgr->m_pDevice && g_pSoundTable; }

// The record names a file below the sound folder; a name that would leave
// it (an absolute path, a drive or a ".." component) is refused.
int IsSafeSoundName(const char* name) {
  if (name[0] == '\\' || name[0] == '/' || std::strchr(name, ':')) return 0;
  const char* part = name;
  for (const char* p = name;; ++p) {
    // A component is judged when its separator or the end of the name is reached. "a\..\b" is
    // refused at the second separator, while "a..b" passes because its one component is four
    // characters long.
    if (*p == '\\' || *p == '/' || *p == 0) {
      if (p - part == 2 && part[0] == '.' && part[1] == '.') return 0;
      if (*p == 0) return 1;
      part = p + 1;
    }
  }
}

// A missing or damaged file is logged; the entry then stays silent (missing)
// or allocated and silent (damaged).
DSSound* LoadSoundFile(DSSoundDevice* device, const char* name) {
  std::string file = std::string(name) + "." + SOUND_FILE_EXTENSION;
  if (g_bPackedMode) {
    uint32_t size = 0;
    uint8_t* bytes = ReadFromSoundPack(file.c_str(), &size);
    if (bytes == nullptr) {
      WriteErrorLog("LoadSoundFile Missing File[%s]", file.c_str());
      return nullptr;
    }
    DSSound* sound = new DSSound;
    if (!sound->LoadFromMemory(device, bytes, size, SOUND_TABLE_BUFFERS))
      WriteErrorLog("LoadSoundFile Damaged File[%s]", file.c_str());
    // The loader writes the samples from its own temporary copy, so the file image can go as soon
    // as the call returns, whether or not it loaded.
    delete[] bytes;
    return sound;
  }
  std::string path = std::string(SOUND_FOLDER) + name;
  HANDLE h = FileOpenRead(path.c_str(), SOUND_FILE_EXTENSION);
  if (h == INVALID_HANDLE_VALUE) {
    WriteErrorLog("LoadSoundFile Missing File[%s]", MakeFileName(path.c_str(), SOUND_FILE_EXTENSION));
    return nullptr;
  }
  DSSound* sound = new DSSound;
  if (!sound->LoadFromFile(device, h, SOUND_TABLE_BUFFERS))
    WriteErrorLog("LoadSoundFile Damaged File[%s]", MakeFileName(path.c_str(), SOUND_FILE_EXTENSION));
  FileClose(h);
  return sound;
}

// Reads the body of a SOUND record at the handle's position: the flag, the
// name length and the zero-terminated name. 0 for a malformed record.
int ReadSoundRecord(HANDLE h, uint8_t* flag, char* name) {
  uint32_t n = 0;
  if (!FileReadByte(h, flag) || !FileReadUInt(h, &n)) return 0;
  // Checked before the read, since the caller's array holds just one byte more than this limit.
  if (n == 0 || n > SOUND_MAX_NAME_FIELD) return 0;
  if (!FileReadBytes(h, name, n)) return 0;
  // A name field without a terminator inside its n bytes is malformed, even though the caller's
  // zeroed array would end the string.
  return std::memchr(name, 0, n) != nullptr;
}
}  // namespace

int SoundChannel::Play(int32_t soundId, int pan, int volume, int flags) {
  m_iSoundId = soundId;
  int played = m_pSound ? m_pSound->Play(pan, volume, flags) : 0;
  // PlaySoundEx measures a channel's age from this time when it needs one to take over.
  m_dwStartTime = timeGetTime();
  return played;
}

BCSoundMgr::BCSoundMgr() : m_pDevice(nullptr), m_iSoundCount(0) {}

// m_iSoundCount bounds the walk, so it must match the table that Init made. The sounds go before
// the device they were created on.
BCSoundMgr::~BCSoundMgr() {
  if (g_pSoundTable) {
    for (int i = 0; i < m_iSoundCount; ++i) delete g_pSoundTable[i].m_pSound;
    delete[] g_pSoundTable;
    g_pSoundTable = nullptr;
  }
  delete m_pDevice;
  m_pDevice = nullptr;
}

int BCSoundMgr::Init(int count) {
  if (count < 0) count = 0;
  delete[] g_pSoundTable;
  // The parentheses zero the entries, so m_pSound is null until a file loads; the destructor and
  // the play checks rely on that.
  g_pSoundTable = new SoundTableEntry[size_t(count) + 1]();
  m_iSoundCount = count;
  m_firstIndexById.clear();
  return 1;
}

int BCSoundMgr::CreateDevice(void* window) {
  m_pDevice = new DSSoundDevice;
  if (!m_pDevice->Create(window)) {
    // A device that does not open is not kept, so a non-null m_pDevice stands for an open output.
    delete m_pDevice;
    m_pDevice = nullptr;
    return 0;
  }
  return 1;
}

int BCSoundMgr::PlayAt(int index, int x, int y, int listenerX, int listenerY) {
  // The offsets and squares are taken wide so that far-away sources stay far
  // instead of wrapping round to near ones.
  int64_t dx = int64_t(x) - listenerX;
  int64_t dy = int64_t(y) - listenerY;
  float dist = std::sqrt(float(double(dx) * double(dx) + double(dy) * double(dy)));
  // The distance is tested as a float before the cast, because a very large one would not fit an
  // int. Truncation then lets 2560.9 count as 2560, still in range.
  if (!(dist < float(SOUND_HEARING_RANGE + 1))) return 0;
  int d = int(dist);
  if (d > SOUND_HEARING_RANGE) return 0;
  // Pan follows the sideways offset alone: dx = 640 gives 640 * 10000 / 2560 = 2500, and dx = -640
  // gives -2500. The range test keeps dx within 2560 either way, so pan stays within -10000 to
  // 10000.
  int pan = int((std::llabs(dx) * SOUND_FULL_PAN) / SOUND_HEARING_RANGE);
  if (dx <= 0) pan = -pan;
  // At distance 1280 the sound is 1280 * 1000 / 2560 = 500 below the effect volume; at the edge of
  // hearing it is 1000 below.
  int volume = g_iEffectVolume - (d * SOUND_DISTANCE_ATTENUATION) / SOUND_HEARING_RANGE;
  return PlaySoundEx(index, pan, volume);
}

int InitSoundSystem(void* window, BCResFile* openSoundFile) {
  if (g_pSoundMgr) return 0;
  // Set before anything can fail, so after a failed start the cues read as absent instead of
  // naming entry 0.
  for (int& i : g_iFixedSoundIndex) i = -1;
  g_pSoundMgr = new BCSoundMgr;
  // The SOUND definition file: the caller's open one, else read here on its own.
  BCResFile ownFile;
  BCResFile* soundFile = openSoundFile && openSoundFile->GetImageEnd() ? openSoundFile : &ownFile;
  const int opened = soundFile != &ownFile || ownFile.OpenRes(SOUND_DEF_FILE);
  g_pSoundMgr->Init(opened ? int(soundFile->GetCount()) : 0);
  // The device must come first, because DSSound creates no buffer without an open one. Without a
  // SOUND file the loader gets null and answers 0, which takes the manager down again.
  if (!g_pSoundMgr->CreateDevice(window) || !LoadAllSounds(opened ? soundFile : nullptr)) {
    delete g_pSoundMgr;
    g_pSoundMgr = nullptr;
    return 0;
  }
  ownFile.Close();
  // The lookups need m_firstIndexById, which LoadAllSounds has just filled.
  for (int i = 0; i < SOUND_FIXED_INDEX_COUNT; ++i) g_iFixedSoundIndex[i] = FindSoundIndex(g_aiFixedSoundIds[i]);
  PrepareFixedLoopSound();
  return 1;
}

int LoadAllSounds(BCResFile* soundFile) {
  if (soundFile == nullptr || soundFile->GetImageEnd() == nullptr || g_pSoundMgr == nullptr) return 0;
  int count = g_pSoundMgr->m_iSoundCount;
  // The smaller of the table size and the file's record count is used, so neither is indexed past
  // its end.
  if (uint32_t(count) > soundFile->GetCount()) count = int(soundFile->GetCount());
  for (int i = 0; i < count; ++i) {
    uint32_t key = soundFile->GetKey(uint32_t(i));
    SoundTableEntry& entry = g_pSoundTable[i];
    // The defaults and the id are set before the record is read, so a bad record still has an
    // index to find, only without a sound. For a repeated id, emplace keeps the earlier index.
    entry.m_iSoundId = int32_t(key);
    entry.m_bFlag = SOUND_FLAG_OVERLAP;
    entry.m_pSound = nullptr;
    g_pSoundMgr->m_firstIndexById.emplace(entry.m_iSoundId, i);

    HANDLE h = soundFile->LocateByKey(key);
    if (h == INVALID_HANDLE_VALUE) continue;
    uint8_t flag = 0;
    char name[SOUND_MAX_NAME_FIELD + 1] = {};
    if (!ReadSoundRecord(h, &flag, name)) {
      WriteErrorLog("LoadAllSounds bad record[%d] in %s", entry.m_iSoundId, SOUND_DEF_FILE);
      continue;
    }
    entry.m_bFlag = flag;
    if (strcasecmp(name, SOUND_NO_SOUND_NAME) == 0) continue;
    if (!IsSafeSoundName(name)) {
      WriteErrorLog("LoadAllSounds bad name[%d] in %s", entry.m_iSoundId, SOUND_DEF_FILE);
      continue;
    }
    // A file that does not open leaves the entry silent; one that opens but
    // does not load stays allocated and plays nothing.
    entry.m_pSound = LoadSoundFile(g_pSoundMgr->m_pDevice, name);
  }
  return 1;
}

// The slots hold duplicates made from the table's buffers, so they are emptied before the manager
// takes the table and the device with it.
void ShutdownSoundSystem() {
  for (SoundChannel& c : g_soundChannels) FreeSlotSound(c);
  FreeSlotSound(g_ambientSound);
  FreeSlotSound(g_unitLoopSound);
  FreeSlotSound(g_fixedLoopSound);
  delete g_pSoundMgr;
  g_pSoundMgr = nullptr;
}

// The -1 for an unknown id can be passed straight on: DuplicateTableSound and the play calls for
// effects refuse a negative index.
int FindSoundIndex(int32_t soundId) {
  if (g_pSoundMgr == nullptr || g_pSoundMgr->m_iSoundCount == 0) return -1;
  auto it = g_pSoundMgr->m_firstIndexById.find(soundId);
  return it == g_pSoundMgr->m_firstIndexById.end() ? -1 : it->second;
}

// Reads the table without checks of its own, so the caller must first test the table and the
// range, as PlaySoundEx does. Sounds are matched by id, not by index.
int CanStartSound(int index) {
  const SoundTableEntry& entry = g_pSoundTable[index];
  if (entry.m_bFlag == SOUND_FLAG_OVERLAP) return 1;
  for (const SoundChannel& c : g_soundChannels) {
    if (c.m_pSound && c.m_pSound->IsPlaying() && c.m_iSoundId == entry.m_iSoundId) return 0;
  }
  return 1;
}

int DuplicateTableSound(int index, SoundChannel* channel) {
  if (!SoundsUsable() || index < 0 || index >= g_pSoundMgr->m_iSoundCount || channel->m_pSound == nullptr) {
    return 0;
  }
  const DSSound* source = g_pSoundTable[index].m_pSound;
  if (source == nullptr) return 0;
  // A new DSSound has no device, and its Play and Stop answer 0 without one.
  channel->m_pSound->m_pDevice = g_pSoundMgr->m_pDevice;
  return channel->m_pSound->DuplicateFrom(source);
}

// Fills the slot but does not start it. If the id is not in the table, the duplicate is refused
// and the slot keeps an empty DSSound that plays nothing.
void PrepareFixedLoopSound() {
  FreeSlotSound(g_fixedLoopSound);
  g_fixedLoopSound.m_iSoundId = SOUND_FIXED_LOOP_ID;
  g_fixedLoopSound.m_pSound = new DSSound;
  DuplicateTableSound(FindSoundIndex(SOUND_FIXED_LOOP_ID), &g_fixedLoopSound);
}

int PlaySoundEx(int index, int pan, int volume) {
  if (!g_bAppActive || IsEffectSoundOff() || !SoundsUsable()) return 0;
  // An index past the table (a stale or damaged definition) is ignored
  // rather than read.
  if (index < 0 || index >= g_pSoundMgr->m_iSoundCount || !CanStartSound(index)) return 0;

  SoundChannel* channel = nullptr;
  for (SoundChannel& c : g_soundChannels) {
    if (c.m_pSound == nullptr || !c.m_pSound->IsPlaying()) {
      channel = &c;
      break;
    }
  }
  // With every channel busy, the one started longest ago is taken, provided it is more than 1000
  // ms old. Among ages 400, 1500 and 2300 the last wins; if the oldest is exactly 1000, the new
  // sound is dropped. The unsigned subtraction keeps ages right when the timer wraps past zero.
  if (channel == nullptr) {
    uint32_t now = timeGetTime();
    uint32_t oldestAge = SOUND_CHANNEL_STEAL_MS;
    for (SoundChannel& c : g_soundChannels) {
      uint32_t age = now - c.m_dwStartTime;
      if (age > oldestAge) {
        oldestAge = age;
        channel = &c;
      }
    }
    if (channel == nullptr) return 0;
  }

  // A channel taken over may still be sounding; this stops it before its buffer is freed.
  FreeSlotSound(*channel);
  channel->m_pSound = new DSSound;
  const SoundTableEntry& entry = g_pSoundTable[index];
  if (entry.m_bFlag == SOUND_FLAG_LOOP_ONLY) return 0;
  if (!DuplicateTableSound(index, channel)) return 0;
  return channel->Play(entry.m_iSoundId, pan, volume, 0);
}

void PlayUISound(int index) {
  if (!g_bAppActive || IsEffectSoundOff() || index < 0) return;
  PlaySoundEx(index, 0, g_iEffectVolume);
}

void PlaySoundAt(int index, int x, int y, int listenerX, int listenerY) {
  // The manager is tested here because PlayAt is a member call; PlaySoundEx tests the other
  // conditions again.
  if (index < 0 || !g_bAppActive || IsEffectSoundOff() || g_pSoundMgr == nullptr) return;
  g_pSoundMgr->PlayAt(index, x, y, listenerX, listenerY);
}

namespace {
// The old loop ends in any case. The answer is 1 even when the duplicate fails, and the slot then
// holds a DSSound without a buffer. The entry's flag is not consulted, so SOUND_FLAG_LOOP_ONLY
// sounds can play here.
int PlayLoopSlot(SoundChannel& slot, int index) {
  FreeSlotSound(slot);
  slot.m_pSound = new DSSound;
  if (DuplicateTableSound(index, &slot)) {
    slot.Play(g_pSoundTable[index].m_iSoundId, 0, g_iEffectVolume, DSSOUND_PLAY_LOOPING);
  }
  return 1;
}

void StopLoopSlot(SoundChannel& slot) { FreeSlotSound(slot); }
}  // namespace

int PlayAmbientSound(int index) {
  if (!g_bAppActive) return 0;
  return PlayLoopSlot(g_ambientSound, index);
}

int PlayUnitLoopSound(int index) {
  if (!g_bAppActive || IsEffectSoundOff()) return 0;
  return PlayLoopSlot(g_unitLoopSound, index);
}

void StopAmbientSound() { StopLoopSlot(g_ambientSound); }
void StopUnitLoopSound() { StopLoopSlot(g_unitLoopSound); }

// Stops without freeing, so the slot keeps the duplicate from PrepareFixedLoopSound; the other two
// loop slots are emptied when stopped.
void StopFixedLoopSound() {
  if (g_fixedLoopSound.m_pSound) g_fixedLoopSound.m_pSound->Stop();
}

// A running loop keeps the volume it was started with, so a changed g_iEffectVolume has to be
// handed to it.
void SetAmbientSoundVolume() {
  if (g_ambientSound.m_pSound) g_ambientSound.m_pSound->SetVolume(g_iEffectVolume);
}

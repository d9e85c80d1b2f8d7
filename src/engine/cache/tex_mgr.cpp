#include "engine/cache/tex_mgr.h"

#include <cstdlib>
#include <cstring>

#include "core/files/error_log.h"
#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/cache_paths.h"
#include "engine/cache/cache_picture.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "engine/cache/tex_cache.h"
#include "engine/device/engine_settings.h"
#include "engine/model/model_draw_state.h"
#include "platform/system/event.h"

int g_bLoadAssetsNow = 0;
std::atomic<int> g_iWorkerThreadCount{0};

const char* const g_pszTexGroupFolders[TEX_GROUP_COUNT] = {
    ".\\IMG\\TERRAIN\\", ".\\IMG\\DOODAD\\", ".\\IMG\\UNIT\\", ".\\IMG\\SFX\\", ".\\IMG\\UNIT\\", ".\\IMG\\INVIMG\\",
};

int IsAssetLoadNowForced() { return (g_bZoneActive == 0 || g_bLoadAssetsNow != 0) ? 1 : 0; }

namespace {
void DestroyPicture(BCImage* picture) { CachePictureDestroy(picture); }

// What reading one texture came to.
enum TexReadResult {
  TEX_READ_FAILED = 0,
  TEX_READ_DONE = 1,
  TEX_READ_NOT_IN_PACK = 2,  // packed mode and the group's packs lack it
  TEX_READ_INVALID = 3,      // unknown texture type
};

// Reads and decodes one texture into picture; no device call, so it serves
// the loader thread as well as the main thread.
int ReadTexture(BCImage* picture, const char* name, int type, int group) {
  if (type < TEX_TYPE_DDS || type > TEX_TYPE_SPRITE) return TEX_READ_INVALID;
  if (g_bPackedMode && g_bcPackTable[group][0] != nullptr) {
    char packName[CACHE_PATH_SIZE];
    int fits = type == TEX_TYPE_DDS ? ReplaceCacheExtension(packName, sizeof packName, name, ".dds")
                                    : JoinCachePath(packName, sizeof packName, name, nullptr);
    if (!fits) return TEX_READ_FAILED;
    uint32_t size = 0;
    uint8_t* bytes = ReadFromImagePack(packName, group, &size);
    if (bytes == nullptr) return TEX_READ_NOT_IN_PACK;
    int ok = 0;
    if (type == TEX_TYPE_DDS)
      ok = CachePictureDecodeMemory(picture, bytes, size, CACHE_PIC_MEMORY_EX);
    else if (type == TEX_TYPE_FILE)
      ok = CachePictureDecodeFile(picture, name, CACHE_PIC_FILE, 0);
    else
      ok = CachePictureDecodeFile(picture, name, CACHE_PIC_SPRITE, 0);
    delete[] bytes;
    return ok ? TEX_READ_DONE : TEX_READ_FAILED;
  }
  char path[CACHE_PATH_SIZE];
  if (!JoinCachePath(path, sizeof path, g_pszTexGroupFolders[group], name)) return TEX_READ_FAILED;
  int ok = 0;
  if (type == TEX_TYPE_DDS)
    ok = CachePictureDecodeFile(picture, path, CACHE_PIC_FILE_WITH_SCALE, 1);
  else if (type == TEX_TYPE_FILE)
    ok = CachePictureDecodeFile(picture, path, CACHE_PIC_FILE, 0);
  else
    ok = CachePictureDecodeFile(picture, path, CACHE_PIC_SPRITE, 0);
  return ok ? TEX_READ_DONE : TEX_READ_FAILED;
}

int NameLength(const char* name) { return int(std::strlen(name)); }

// The client ends by process exit: the loader must stop before the objects
// it uses (the file layer's caches, the other asset caches) are destroyed.
void StopLoaderAtExit() { g_bcTexMgr.StopLoaderThread(); }
}  // namespace

BCTexMgr::BCTexMgr() : m_table(DestroyPicture) { InstallSharedModelTextures(); }

BCTexMgr::~BCTexMgr() { Shutdown(); }

BCImage* BCTexMgr::Load(const char* name, int bucket, int type, int group, int mode) {
  if (name == nullptr || name[0] == 0 || !IsCacheBucket(bucket)) return nullptr;
  if (!IsCacheNameFit(name)) {
    WriteErrorLog("TEX SIZE BIG[%s]\n", name);
    return nullptr;
  }
  if (group < 0 || group >= TEX_GROUP_COUNT) {
    WriteErrorLog("BCTexMgr::Load INVALID");
    return nullptr;
  }
  if (IsAssetLoadNowForced()) mode = 1;

  CacheEntry<BCImage>* e = mode == 0 ? FindOrQueue(m_table, bucket, name, type, group, nullptr, 0, g_iClientTick)
                                     : m_table.Find(bucket, name, g_iClientTick);
  if (e == nullptr && mode == 0) return nullptr;
  if (e == nullptr) {
    BCImage* picture = CachePictureCreate();
    if (picture) {
      int result = ReadTexture(picture, name, type, group);
      if (result == TEX_READ_INVALID) WriteErrorLog("BCTexMgr::Load INVALID");
      if (result == TEX_READ_DONE) CachePictureFinish(picture);
    }
    if (NameLength(name) > CACHE_WARN_NAME_LEN) WriteErrorLog("TEX SIZE BIG[%s]\n", name);
    // A texture that did not load stays cached empty, so it is not read
    // again. Should the loader have inserted the name meanwhile, its entry
    // is kept and answered.
    e = m_table.Insert(bucket, name, picture, group, 1, g_iClientTick);
    if (e == nullptr) return nullptr;
  }
  if (!e->m_bFinished) {
    CachePictureFinish(e->m_pObject);
    e->m_bFinished = 1;
  }
  return e->m_pObject;
}

void BCTexMgr::CarryOutTextureRequest(const AssetRequest& request) {
  int group = request.iGroup;
  if (group < 0 || group >= TEX_GROUP_COUNT) return;
  BCImage* picture = CachePictureCreate();
  if (picture == nullptr) return;
  int result = ReadTexture(picture, request.szName, request.iKind, group);
  if (result == TEX_READ_INVALID) WriteErrorLog("BCTexMgr::LoadTexture INVALID");
  if (result == TEX_READ_FAILED || result == TEX_READ_INVALID) {
    // No entry: the next lookup queues it again.
    CachePictureDestroy(picture);
    return;
  }
  if (NameLength(request.szName) > CACHE_WARN_NAME_LEN) WriteErrorLog("TEX SIZE BIG[%s]\n", request.szName);
  // A name the pack lacks is cached empty; there is nothing to finish then.
  m_table.Insert(request.iBucket, request.szName, picture, group, result == TEX_READ_DONE ? 0 : 1, request.uQueuedTick);
}

void BCTexMgr::LoadTexture() {
  AssetRequest request;
  if (!PopRequest(&request)) return;
  switch (request.iKind / 100) {
    case ASSET_REQUEST_TEXTURE: CarryOutTextureRequest(request); break;
    case ASSET_REQUEST_MODEL:
      if (request.pOwner) static_cast<BCBTFManager*>(request.pOwner)->LoadBTFOnLoader(request);
      break;
    case ASSET_REQUEST_SFX:
      if (request.pOwner) static_cast<BCSfxBSIManager*>(request.pOwner)->LoadSfxBSIOnLoader(request);
      break;
    case ASSET_REQUEST_ICON:
      if (request.pOwner) static_cast<BCTexCache*>(request.pOwner)->LoadDdsOnLoader(request);
      break;
    case ASSET_REQUEST_MARK:
      if (request.pOwner) static_cast<BCTexCache*>(request.pOwner)->LoadBmpOnLoader(request);
      break;
    default: break;
  }
  // After the insertion, so that the asset is always either pending or found.
  RemoveFront();
}

int BCTexMgr::Enqueue(int bucket, const char* name, int kind, int group, void* owner, int front) {
  std::lock_guard<std::mutex> lock(m_ringLock);
  return EnqueueLocked(bucket, name, kind, group, owner, front);
}

int BCTexMgr::EnqueueLocked(int bucket, const char* name, int kind, int group, void* owner, int front) {
  if (name == nullptr || !IsCacheNameFit(name)) return 0;
  if (m_iCount >= ASSET_RING_SLOTS) return 0;
  int slot;
  if (front) {
    m_iHead = (m_iHead + ASSET_RING_SLOTS - 1) % ASSET_RING_SLOTS;
    slot = m_iHead;
  } else {
    slot = m_iTail;
    m_iTail = (m_iTail + 1) % ASSET_RING_SLOTS;
  }
  AssetRequest& r = m_aRequests[slot];
  r.iBucket = bucket;
  std::memset(r.szName, 0, sizeof r.szName);
  std::memcpy(r.szName, name, std::strlen(name));
  r.iKind = kind;
  r.iGroup = group;
  r.pOwner = owner;
  r.uQueuedTick = g_iClientTick;
  ++m_iCount;
  return 1;
}

int BCTexMgr::QueueRequest(int bucket, const char* name, int kind, int group, void* owner) {
  return Enqueue(bucket, name, kind, group, owner, 0);
}

int BCTexMgr::QueueRequestFront(int bucket, const char* name, int kind, int group, void* owner) {
  return Enqueue(bucket, name, kind, group, owner, 1);
}

int BCTexMgr::IsRequestPending(int bucket, const char* name, int kind) {
  std::lock_guard<std::mutex> lock(m_ringLock);
  return IsRequestPendingLocked(bucket, name, kind);
}

int BCTexMgr::IsRequestPendingLocked(int bucket, const char* name, int kind) {
  auto same = [&](const AssetRequest& r) {
    return r.iBucket == bucket && r.iKind == kind && std::strcmp(r.szName, name) == 0;
  };
  if (m_bCurrent && same(m_current)) return 1;
  for (int i = 0, slot = m_iHead; i < m_iCount; ++i, slot = (slot + 1) % ASSET_RING_SLOTS) {
    if (same(m_aRequests[slot])) return 1;
  }
  return 0;
}

int BCTexMgr::PopRequest(AssetRequest* out) {
  std::lock_guard<std::mutex> lock(m_ringLock);
  if (m_iCount == 0) return 0;
  // The slot is given back at once, so a request queued in front meanwhile
  // takes a slot of its own; the request stays pending as the current one.
  m_current = m_aRequests[m_iHead];
  m_bCurrent = 1;
  m_iHead = (m_iHead + 1) % ASSET_RING_SLOTS;
  --m_iCount;
  *out = m_current;
  return 1;
}

void BCTexMgr::RemoveFront() {
  std::lock_guard<std::mutex> lock(m_ringLock);
  m_bCurrent = 0;
}

int BCTexMgr::GetRequestCount() {
  std::lock_guard<std::mutex> lock(m_ringLock);
  return m_iCount;
}

void BCTexMgr::WakeLoader() {
  if (m_pWake) PlatSetEvent(m_pWake);
}

int TexLoaderThreadProc(BCTexMgr* mgr) {
  mgr->LoaderThreadBody();
  return 0;
}

void BCTexMgr::LoaderThreadBody() {
  while (!m_bStop.load(std::memory_order_acquire)) {
    PlatWaitForEvent(m_pWake, ASSET_LOADER_WAKE_MS);
    LoadTexture();
  }
  g_iWorkerThreadCount.fetch_sub(1);
}

int BCTexMgr::StartLoaderThread() {
  if (m_thread.joinable()) return 1;
  {
    std::lock_guard<std::mutex> lock(m_ringLock);
    m_iTail = m_iHead = m_iCount = 0;
    m_bCurrent = 0;
  }
  m_bStop.store(0);
  m_pWake = PlatCreateEvent(0, 0);
  if (m_pWake == nullptr) return 0;
  g_iWorkerThreadCount.fetch_add(1);
  m_thread = std::thread(TexLoaderThreadProc, this);
  // Registered after everything start-up has built, so it runs before their
  // destructors.
  if (this == &g_bcTexMgr) {
    static const int s_registered = std::atexit(StopLoaderAtExit);
    (void)s_registered;
  }
  return 1;
}

void BCTexMgr::StopLoaderThread() {
  if (!m_thread.joinable()) return;
  m_bStop.store(1, std::memory_order_release);
  WakeLoader();
  m_thread.join();
  m_bStop.store(0);
}

void BCTexMgr::Shutdown() {
  StopLoaderThread();
  if (m_pWake) {
    PlatCloseEvent(m_pWake);
    m_pWake = nullptr;
  }
  m_table.FreeAll();
}

void BCTexMgr::ClearUsedMarks() { m_table.ClearUsedMarks(); }
int BCTexMgr::FreeUnused() { return m_table.FreeUnused(g_iClientTick); }
int BCTexMgr::FreeAll() { return m_table.FreeAll(); }

int BCTexMgr::FreeZoneTextures() {
  return m_table.FreeIf(
      [](const CacheEntry<BCImage>* e) { return e->m_iGroup == TEX_GROUP_TERRAIN || e->m_iGroup == TEX_GROUP_DOODAD; });
}

void InstallSharedModelTextures() {
  SetModelTextureSource(LoadSharedTexture);
  // A model finds a subset's picture by name here and draws the texture of
  // one of its frames: without these every named texture drew as none.
  SetModelPictureFrameFunctions(CachePictureFrameCount, CachePictureFrameTexture);
}

BCImage* LoadSharedTexture(const char* name, int bucket, int type, int group) {
  return g_bcTexMgr.Load(name, bucket, type, group, 0);
}

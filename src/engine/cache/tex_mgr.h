// The shared texture cache of models, terrain, props and render batches,
// and the one background loader that every asset cache hands its misses to.
//
// A caller asks for an asset every frame it needs it. While no zone is
// played, or while g_bLoadAssetsNow is set, a miss loads on the calling
// thread; in play a miss queues a request in the 200-slot ring and answers
// null, and the loader thread carries requests out one per pass. The main
// thread never waits for the loader: a later lookup finds what it inserted.
//
// Pictures are decoded on the loader thread and their device textures are
// made on the main thread at the first lookup that finds them (see
// cache_picture.h), so the loader never needs the rendering context.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/cache/asset_request.h"
#include "engine/cache/cache_limits.h"
#include "engine/cache/cache_table.h"

class BCImage;
struct PlatEvent;

// Set by the world objects around assets that must show at once.
extern int g_bLoadAssetsNow;
// Running worker threads; the loader adds 1 while it runs.
extern std::atomic<int> g_iWorkerThreadCount;

// The folder of each texture group.
extern const char* const g_pszTexGroupFolders[TEX_GROUP_COUNT];

// 1 when a miss must load on the calling thread whatever the caller asked:
// outside a zone, or while g_bLoadAssetsNow is set.
int IsAssetLoadNowForced();

class BCTexMgr {
 public:
  BCTexMgr();
  ~BCTexMgr();
  BCTexMgr(const BCTexMgr&) = delete;
  BCTexMgr& operator=(const BCTexMgr&) = delete;

  // The texture (name, bucket) of texture type 0..2 and group 0..5; mode
  // nonzero loads a miss now, 0 queues it. Null for an empty name, a bucket
  // outside the table, a name longer than 31 characters (logged with the
  // size warning) and a queued miss. A texture that fails to load now is
  // cached empty.
  BCImage* Load(const char* name, int bucket, int type, int group, int mode);

  // Loader thread: starts it (1), or answers 1 when it already runs.
  int StartLoaderThread();
  // Stops and joins the loader, leaving the caches as they are.
  void StopLoaderThread();
  // Stops and joins the loader and frees every texture.
  void Shutdown();
  int IsLoaderRunning() const { return m_thread.joinable() ? 1 : 0; }
  // One loader step: carries out the oldest request, if any.
  void LoadTexture();

  // Ring operations, under the ring lock; the main thread queues, the loader
  // pops. Both queue operations answer 0 and drop
  // the request when 200 are waiting or the name does not fit.
  int QueueRequest(int bucket, const char* name, int kind, int group, void* owner);
  int QueueRequestFront(int bucket, const char* name, int kind, int group, void* owner);
  // 1 when a request of that bucket, name and kind waits or is being
  // carried out.
  int IsRequestPending(int bucket, const char* name, int kind);
  // A lookup that queues on a miss, as one step: the ring lock is held over
  // the lookup in table, the pending test and the queueing, so the loader
  // cannot insert the asset and end its request in between (which would
  // queue it a second time). Answers the entry found, or null after queueing
  // a request (at the front with bFront) unless one was pending already.
  template <class T>
  CacheEntry<T>* FindOrQueue(BCCacheTable<T>& table, int bucket, const char* name, int kind, int group, void* owner,
                             int bFront, uint32_t now) {
    int queued = 0;
    {
      std::lock_guard<std::mutex> lock(m_ringLock);
      if (CacheEntry<T>* e = table.Find(bucket, name, now)) return e;
      if (!IsRequestPendingLocked(bucket, name, kind)) queued = EnqueueLocked(bucket, name, kind, group, owner, bFront);
    }
    if (queued) WakeLoader();
    return nullptr;
  }
  // Takes the front request out of the ring into *out; from then until
  // RemoveFront it is the request being carried out, still pending. 0 when
  // none waits.
  int PopRequest(AssetRequest* out);
  // Ends the request being carried out.
  void RemoveFront();
  // Requests waiting in the ring (not counting one being carried out).
  int GetRequestCount();
  void WakeLoader();

  // Upkeep (main thread).
  void ClearUsedMarks();
  int FreeUnused();
  int FreeAll();
  // Frees the terrain and prop textures (groups 0 and 1).
  int FreeZoneTextures();
  int GetEntryCount() { return m_table.GetCount(); }

 private:
  int Enqueue(int bucket, const char* name, int kind, int group, void* owner, int front);
  // With the ring lock held.
  int EnqueueLocked(int bucket, const char* name, int kind, int group, void* owner, int front);
  int IsRequestPendingLocked(int bucket, const char* name, int kind);
  void CarryOutTextureRequest(const AssetRequest& request);
  void LoaderThreadBody();
  friend int TexLoaderThreadProc(BCTexMgr* mgr);

  BCCacheTable<BCImage> m_table;

  std::mutex m_ringLock;
  int m_iTail = 0;  // next free slot
  int m_iHead = 0;  // oldest request
  int m_iCount = 0;
  AssetRequest m_aRequests[ASSET_RING_SLOTS];
  AssetRequest m_current;  // the request being carried out
  int m_bCurrent = 0;

  std::atomic<int> m_bStop{0};
  std::thread m_thread;
  PlatEvent* m_pWake = nullptr;
};

// The loader thread's body: until the stop flag is set, waits at most 15 ms
// for the wake event and then runs one LoadTexture step.
int TexLoaderThreadProc(BCTexMgr* mgr);

// Shared textures through g_bcTexMgr with mode 0; the model module's texture
// source.
BCImage* LoadSharedTexture(const char* name, int bucket, int type, int group);

// Makes the texture manager the model module's texture source, with the
// frame count and frame texture of its pictures (cache pictures) as the
// model module's picture frame functions; the constructor of BCTexMgr runs
// it, tests that install their own pictures run it to go back.
void InstallSharedModelTextures();

extern BCTexMgr g_bcTexMgr;

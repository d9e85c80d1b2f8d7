// Shared set-up of the asset-cache tests: a temporary program folder, the
// fake picture module, and the error-log text.
#pragma once

#include <string>

#include "core/state/app_globals.h"
#include "core/util/string_hash.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "engine/cache/tex_cache.h"
#include "engine/cache/tex_mgr.h"
#include "support/cache_picture_fake.h"
#include "support/error_logs.h"
#include "support/temp_dir.h"

inline int Bucket(const std::string& name) { return StringHash(name.c_str(), STRING_HASH_BUCKETS); }

class CacheTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    InstallFakeCachePictures();
    g_bZoneActive = 1;  // queued misses go to the ring unless a test says otherwise
    g_bLoadAssetsNow = 0;
    g_bPackedMode = 0;
    g_iClientTick = 1;
    DropQueuedRequests();
  }
  // The caches are process-wide: what a test loaded goes with it, while the
  // picture functions that made it are still installed, the models and
  // effects before the textures they were drawn with.
  void TearDown() override {
    g_bcSfxBSIMgr.FreeAll();
    g_bcBodyCompoBTFMgr.FreeAll();
    g_bcDoodadBTFMgr.FreeAll();
    g_bcInvImgTexCache.FreeAll();
    g_bcGuildMarkTexCache.FreeAll();
    g_bcTexMgr.Shutdown();
    DropQueuedRequests();
    TempDirTest::TearDown();
  }
  // Requests an earlier test left in the loader's ring (it is process-wide).
  static void DropQueuedRequests() {
    AssetRequest request;
    while (g_bcTexMgr.PopRequest(&request)) g_bcTexMgr.RemoveFront();
  }
};

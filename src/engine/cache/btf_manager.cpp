/*
 * Loads models into a table keyed by bucket and name, either at once on the calling thread or
 * through the texture manager's queue. LoadBTF answers from the table, reads a missing model
 * itself or queues a request that LoadBTFOnLoader carries out. Both set the texture loader and the
 * forced DDS mode before they call ReadModel, then insert the result and note the asset change.
 */
#include "engine/cache/btf_manager.h"

#include <cstring>
#include <new>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "engine/cache/asset_generation.h"
#include "engine/cache/cache_paths.h"
#include "engine/cache/tex_mgr.h"
#include "engine/model/btf.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"

namespace {
// The table destroys its models through this, so an inserted model belongs to the table.
void DestroyModel(CBTF* model) { delete model; }

struct ModelTypeReaders {
  const char* pszExt;
  int (CBTF::*pfnFromMemory)(const void*, uint32_t);
  int (CBTF::*pfnFromFile)(const char*);
};

// Indexed directly by model type: the rows must keep the order of the BTF_MODEL_ values, and
// callers check the range first.
const ModelTypeReaders kModelReaders[4] = {
    {".B3D", &CBTF::LoadB3DFromMemory, &CBTF::LoadB3D},
    {".B3A", &CBTF::LoadB3AFromMemory, &CBTF::LoadB3A},
    {".B3R", &CBTF::LoadB3RFromMemory, &CBTF::LoadB3R},
    {".B3B", &CBTF::LoadB3BFromMemory, &CBTF::LoadB3B},
};

// The failure lines number pack and folder reads of each type in turn:
// 1..8 on the calling thread, 10..17 on the loader.
int ErrorNumber(int type, int fromFolder, int onLoader) { return (onLoader ? 10 : 1) + 2 * type + fromFolder; }
}  // namespace

BCBTFManager::BCBTFManager(int texGroup) : m_iTexGroup(texGroup), m_table(DestroyModel) {}

// Answers 0 when parsing fails or the folder path does not fit. A model that is not in the pack
// counts as success and stays empty.
int BCBTFManager::ReadModel(CBTF* model, const char* name, int type, int onLoader) {
  const ModelTypeReaders& readers = kModelReaders[type];
  if (m_pfnPackReader) {
    char packName[CACHE_PATH_SIZE];
    if (!JoinCachePath(packName, sizeof packName, name, readers.pszExt)) return 1;
    uint32_t size = 0;
    uint8_t* bytes = m_pfnPackReader(packName, &size);
    if (bytes == nullptr) return 1;  // not packed: the model stays empty
    int bounds = type == BTF_MODEL_B3R || (type == BTF_MODEL_B3D && m_iTexGroup == 1);
    // The bounds switch is a setting outside the model, so it is turned off again after the read,
    // also when parsing failed.
    if (bounds) SetModelComputeBounds(1);
    int ok = (model->*readers.pfnFromMemory)(bytes, size);
    // For row 2, .B3R, a failed pack read is Error5 on the calling thread (1 + 4 + 0) and Error14
    // on the loader (10 + 4 + 0).
    if (!ok) WriteErrorLog("BCBTFManager::LoadBTF Error%d(%s)", ErrorNumber(type, 0, onLoader), packName);
    // The pack bytes belong to this function and go away here, so the model must not keep pointers
    // into them.
    delete[] bytes;
    if (bounds) SetModelComputeBounds(0);
    return ok;
  }
  char path[CACHE_PATH_SIZE];
  if (!JoinCachePath(path, sizeof path, m_pszFolder, name)) {
    WriteErrorLog("BCBTFManager::LoadBTF Error%d(%s)", ErrorNumber(type, 1, onLoader), name);
    return 0;
  }
  // On the loader a folder .B3D gets no bounds whatever the manager.
  int bounds = type == BTF_MODEL_B3R || (type == BTF_MODEL_B3D && m_iTexGroup == 1 && !onLoader);
  if (bounds) SetModelComputeBounds(1);
  int ok = (model->*readers.pfnFromFile)(path);
  if (!ok) WriteErrorLog("BCBTFManager::LoadBTF Error%d(%s)", ErrorNumber(type, 1, onLoader), path);
  if (bounds) SetModelComputeBounds(0);
  return ok;
}

CBTF* BCBTFManager::LoadBTF(const char* name, int bucket, int type, int kind) {
  if (name == nullptr || name[0] == 0 || !IsCacheBucket(bucket)) return nullptr;
  if (type < BTF_MODEL_B3D || type > BTF_MODEL_B3B) return nullptr;
  if (!IsCacheNameFit(name)) {
    WriteErrorLog("BTF SIZE BIG[%s]\n", name);
    return nullptr;
  }
  int now = kind == BTF_LOAD_NOW || IsAssetLoadNowForced();

  if (!now) {
    // The model type travels inside the request kind: type 2 is queued as ASSET_KIND_MODEL + 2,
    // and LoadBTFOnLoader subtracts the base again. The caller gets null until the model is in the
    // table.
    CacheEntry<CBTF>* e = g_bcTexMgr.FindOrQueue(m_table, bucket, name, ASSET_KIND_MODEL + type, 0, this,
                                                 kind == BTF_LOAD_QUEUE_FRONT, g_iClientTick);
    // Still loading: what is built from this answer must not be kept.
    if (e == nullptr) NoteAssetChange();
    return e ? e->m_pObject : nullptr;
  }
  if (CacheEntry<CBTF>* e = m_table.Find(bucket, name, g_iClientTick)) return e->m_pObject;

  CBTF* model = new (std::nothrow) CBTF;
  if (model == nullptr) {
    WriteErrorLog("BCBTFManager::LoadBTF Error0");
    return nullptr;
  }
  SetModelTextureLoader(FillDefTextureParams, m_iTexGroup);
  SetForceDdsTextures(1);
  if (!ReadModel(model, name, type, 0)) {
    // A model that did not parse is never handed out half built.
    delete model;
    // The empty replacement is inserted under the name, so later requests find it instead of
    // reading the bad data again.
    model = new (std::nothrow) CBTF;
  }
  SetForceDdsTextures(0);
  if (model == nullptr) return nullptr;
  if (int(std::strlen(name)) > CACHE_WARN_NAME_LEN) WriteErrorLog("BTF SIZE BIG[%s]\n", name);
  CacheEntry<CBTF>* e = m_table.Insert(bucket, name, model, 0, 1, g_iClientTick);
  NoteAssetChange();
  return e ? e->m_pObject : nullptr;
}

void BCBTFManager::LoadBTFOnLoader(const AssetRequest& request) {
  int type = request.iKind - ASSET_KIND_MODEL;
  if (type < BTF_MODEL_B3D || type > BTF_MODEL_B3B || !IsCacheBucket(request.iBucket)) return;
  CBTF* model = new (std::nothrow) CBTF;
  if (model == nullptr) {
    WriteErrorLog("BCBTFManager::LoadBTF Error9");
    return;
  }
  // Loader models take the unit texture group for their materials.
  SetModelTextureLoader(FillDefTextureParams, 2);
  SetForceDdsTextures(1);
  if (!ReadModel(model, request.szName, type, 1)) {
    delete model;
    model = new (std::nothrow) CBTF;
  }
  SetForceDdsTextures(0);
  if (model == nullptr) return;
  if (int(std::strlen(request.szName)) > CACHE_WARN_NAME_LEN) WriteErrorLog("BTF SIZE BIG[%s]\n", request.szName);
  m_table.Insert(request.iBucket, request.szName, model, 0, 1, request.uQueuedTick);
  // Noted after the insert: a count moved earlier could be recorded by a build that did not yet
  // see the model, and that build would then be kept.
  NoteAssetChange();
}

int BCBTFManager::FreeUnused() {
  const int freed = m_table.FreeUnused(g_iClientTick);
  // Moves the count only if something was freed, so that an idle sweep does not force rebuilds.
  if (freed) NoteAssetChange();
  return freed;
}

int BCBTFManager::FreeAll() {
  NoteAssetChange();
  return m_table.FreeAll();
}

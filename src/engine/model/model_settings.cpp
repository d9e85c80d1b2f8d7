/*
 * Stores the settings that model loading reads and forwards picture creation and release to
 * installed functions. The loader, its context, the folder and the bounds switch live in
 * thread-local variables, so setting them on one thread does not change a load on another. The
 * force-DDS switch and the picture functions are shared by all threads.
 */
#include "engine/model/model_settings.h"

#include <atomic>
#include <cstring>

#include "engine/image/image.h"
#include "engine/model/btf_format.h"

namespace {
thread_local ModelTextureLoaderFn g_pfnModelTextureLoader = nullptr;
thread_local int g_iModelTextureLoaderContext = 0;
thread_local char g_szEngineTextureFolder[MAX_BTF_TEXTURE_FOLDER_LEN] = ".\\TEX\\";
thread_local int g_bModelComputeBounds = 0;
// Atomic because one thread may write it while another reads; relaxed order is enough, as the flag
// announces no other data.
std::atomic<int> g_bForceDdsTextures{0};
// A subset without a module loader gets its own picture, read with LoadFile.
ModelPictureLoadFn g_pfnModelPictureLoad = &LoadModelSubsetPicture;
// The picture functions are plain globals without synchronisation, so replace them only while no
// other thread is loading or releasing pictures.
ModelPictureReleaseFn g_pfnModelPictureRelease = &ReleaseModelSubsetPicture;
}  // namespace

void SetModelTextureLoader(ModelTextureLoaderFn loader, int context) {
  g_pfnModelTextureLoader = loader;
  g_iModelTextureLoaderContext = context;
}

void ClearModelTextureLoader() {
  g_pfnModelTextureLoader = nullptr;
  g_iModelTextureLoaderContext = 0;
}

ModelTextureLoaderFn GetModelTextureLoader() { return g_pfnModelTextureLoader; }
int GetModelTextureLoaderContext() { return g_iModelTextureLoaderContext; }

void SetEngineTextureFolder(const char* path) {
  // A null path is stored as an empty prefix.
  if (path == nullptr) path = "";
  std::strncpy(g_szEngineTextureFolder, path, MAX_BTF_TEXTURE_FOLDER_LEN - 1);
  // strncpy writes no terminator when the path fills the whole count, so the last byte is set by
  // hand.
  g_szEngineTextureFolder[MAX_BTF_TEXTURE_FOLDER_LEN - 1] = 0;
}

const char* GetEngineTextureFolder() { return g_szEngineTextureFolder; }

void SetModelComputeBounds(int on) { g_bModelComputeBounds = on ? 1 : 0; }
int GetModelComputeBounds() { return g_bModelComputeBounds; }

void SetForceDdsTextures(int on) { g_bForceDdsTextures.store(on ? 1 : 0, std::memory_order_relaxed); }
int GetForceDdsTextures() { return g_bForceDdsTextures.load(std::memory_order_relaxed); }

void SetModelPictureFunctions(ModelPictureLoadFn load, ModelPictureReleaseFn release) {
  g_pfnModelPictureLoad = load;
  g_pfnModelPictureRelease = release;
}

BCImage* LoadModelPicture(const char* path, int forceDds) {
  // With a null load function installed, the result is no picture rather than a call through null.
  return g_pfnModelPictureLoad ? g_pfnModelPictureLoad(path, forceDds) : nullptr;
}

void ReleaseModelPicture(BCImage* picture) {
  if (picture && g_pfnModelPictureRelease) g_pfnModelPictureRelease(picture);
}

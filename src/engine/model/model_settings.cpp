#include "engine/model/model_settings.h"

#include <cstring>

#include "engine/model/btf_format.h"

namespace {
ModelTextureLoaderFn g_pfnModelTextureLoader = nullptr;
int g_iModelTextureLoaderContext = 0;
char g_szEngineTextureFolder[MAX_BTF_TEXTURE_FOLDER_LEN] = ".\\TEX\\";
int g_bForceDdsTextures = 0;
ModelPictureLoadFn g_pfnModelPictureLoad = nullptr;
ModelPictureReleaseFn g_pfnModelPictureRelease = nullptr;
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
  if (path == nullptr) path = "";
  std::strncpy(g_szEngineTextureFolder, path, MAX_BTF_TEXTURE_FOLDER_LEN - 1);
  g_szEngineTextureFolder[MAX_BTF_TEXTURE_FOLDER_LEN - 1] = 0;
}

const char* GetEngineTextureFolder() { return g_szEngineTextureFolder; }

void SetForceDdsTextures(int on) { g_bForceDdsTextures = on ? 1 : 0; }
int GetForceDdsTextures() { return g_bForceDdsTextures; }

void SetModelPictureFunctions(ModelPictureLoadFn load, ModelPictureReleaseFn release) {
  g_pfnModelPictureLoad = load;
  g_pfnModelPictureRelease = release;
}

BCImage* LoadModelPicture(const char* path, int forceDds) {
  return g_pfnModelPictureLoad ? g_pfnModelPictureLoad(path, forceDds) : nullptr;
}

void ReleaseModelPicture(BCImage* picture) {
  if (picture && g_pfnModelPictureRelease) g_pfnModelPictureRelease(picture);
}

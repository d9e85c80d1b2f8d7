/*
 * Gives a subset its default values, frees its arrays and picture, and binds its texture by file
 * name, either through an installed loader or by loading the picture from the engine texture
 * folder.
 */
#include "engine/model/btf_subset.h"

#include <cstdio>
#include <cstring>

#include "engine/model/model_settings.h"

BTFSubset::BTFSubset() {
  for (float& f : m_afMaterial) f = 1.0f;
  for (float& f : m_afEmissive) f = 1.0f;
}

BTFSubset::~BTFSubset() {
  delete[] m_pFaceIndices;
  delete[] m_pGroupStart;
  delete[] m_pGroupCount;
  delete[] m_pInf1;
  delete[] m_pInf2;
  delete[] m_pInf3;
  delete[] m_pInf4;
  if (m_pTexture) ReleaseModelPicture(m_pTexture);
}

void BTFSubset::BindTexture() {
  const char* slash = std::strrchr(m_szTexture, '\\');
  const char* filePart = slash ? slash + 1 : m_szTexture;

  if (ModelTextureLoaderFn loader = GetModelTextureLoader()) {
    loader(filePart, this, GetModelTextureLoaderContext());
    // Must follow the loader call, because filePart points into this same buffer; the overlap is
    // why memmove is used.
    std::memmove(m_szTexture, filePart, std::strlen(filePart) + 1);
    return;
  }

  char path[MAX_BTF_TEXTURE_FOLDER_LEN + BTF_TEXTURE_NAME_LEN];
  std::snprintf(path, sizeof path, "%s%s", GetEngineTextureFolder(), filePart);
  m_bTexByName = 0;
  // Binding again would otherwise overwrite the only pointer this subset has to its earlier
  // picture.
  if (m_pTexture) ReleaseModelPicture(m_pTexture);
  m_pTexture = LoadModelPicture(path, GetForceDdsTextures());
}

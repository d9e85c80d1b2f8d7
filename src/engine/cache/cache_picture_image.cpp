/*
 * Decodes pictures into plain memory and later turns them into device textures. Decoding records
 * how the picture was read and leaves either pixels or, for a sprite, the path of a checked sheet;
 * Finish works from that record, so it must follow a decode of the same picture. bDecoded carries
 * the state between the two: a good decode sets it and Finish clears it. The functions reach the
 * caches through the constant table at the end.
 */
#include "engine/cache/cache_picture_image.h"

#include <cstdio>
#include <new>

#include "core/files/file_access.h"
#include "engine/cache/cache_paths.h"
#include "engine/cache/cache_picture.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/image/rle_sprite.h"
#include "platform/gfx/image_decode.h"
#include "platform/gfx/texture_loader.h"

namespace {
// A cached picture and what its decode left for the main thread.
struct CachePicture : BCImage {
  int iHow = -1;
  int bDecoded = 0;
  GfxDecodedImage decoded;
  char szSpritePath[MAX_FILE_NAME_LEN] = {};
};

// The cast is unchecked: only pictures made by Create may be passed in.
CachePicture* AsCachePicture(BCImage* picture) { return static_cast<CachePicture*>(picture); }

BCImage* Create() { return new (std::nothrow) CachePicture; }

int DecodeBytes(CachePicture* p, const uint8_t* data, uint32_t size, int how) {
  p->iHow = how;
  // Starts from an empty image, so nothing of an earlier decode of this picture remains.
  p->decoded = GfxDecodedImage{};
  p->bDecoded = GfxDecodeImage(data, size, &p->decoded) == GFX_OK ? 1 : 0;
  return p->bDecoded;
}

int DecodeFile(BCImage* picture, const char* path, int how, int forceDds) {
  CachePicture* p = AsCachePicture(picture);
  char name[MAX_FILE_NAME_LEN];
  if (!(forceDds ? ReplaceCacheExtension(name, sizeof name, path, ".dds")
                 : JoinCachePath(name, sizeof name, path, nullptr)))
    return 0;
  if (how == CACHE_PIC_SPRITE) {
    // Sprite sheets are small and rare: the decode checks the sheet, and the
    // picture's own sprite loader makes its frames on the main thread.
    BCRleSprite sprite;
    p->iHow = how;
    p->bDecoded = sprite.Load(name) ? 1 : 0;
    std::snprintf(p->szSpritePath, sizeof p->szSpritePath, "%s", name);
    return p->bDecoded;
  }
  uint32_t size = 0;
  uint8_t* bytes = LoadWholeFile(name, &size);
  if (bytes == nullptr) {
    p->bDecoded = 0;
    return 0;
  }
  int ok = DecodeBytes(p, bytes, size, how);
  delete[] bytes;
  return ok;
}

int DecodeMemory(BCImage* picture, const uint8_t* data, uint32_t size, int how) {
  return DecodeBytes(AsCachePicture(picture), data, size, how);
}

int Finish(BCImage* picture) {
  CachePicture* p = AsCachePicture(picture);
  if (!p->bDecoded) return 0;
  // Cleared before any work, so a picture gets one attempt per decode; a second call answers 0.
  p->bDecoded = 0;
  if (p->iHow == CACHE_PIC_SPRITE) return p->LoadSpriteFile(p->szSpritePath, 0);
  GfxDevice* device = GfxGetDevice();
  if (device == nullptr) return 0;
  p->Release();
  p->m_ppTextures = new GfxTexture* [1] { nullptr };
  p->m_iFrameCount = 1;
  GfxTextureLoadParams params;
  params.Width = params.Height = params.MipLevels = GFX_TEX_DEFAULT;
  params.Pool = GFX_POOL_MANAGED;
  params.Filter = GFX_FILTER_NONE;
  params.MipFilter = GFX_FILTER_BOX;
  GfxResult r = GfxCreateTextureFromImage(device, p->decoded, params, &p->m_ppTextures[0]);
  // The file's size is copied out first because the next line drops the decoded image.
  const uint32_t width = p->decoded.Width, height = p->decoded.Height;
  p->decoded = GfxDecodedImage{};
  if (GfxFailed(r) || p->m_ppTextures[0] == nullptr) {
    delete[] p->m_ppTextures;
    p->m_ppTextures = nullptr;
    return 0;
  }
  GfxSurfaceDesc desc;
  int levelWidth = 0, levelHeight = 0;
  if (p->m_ppTextures[0]->GetLevelDesc(0, &desc) == GFX_OK) {
    levelWidth = int(desc.Width);
    levelHeight = int(desc.Height);
  }
  // An image of 100 by 60 on a 128 by 64 texture keeps its size of 100 by 60 and gets the scales
  // 100/128 = 0.78125 and 60/64 = 0.9375; the other kinds take the texture's size, 128 by 64.
  if (p->iHow == CACHE_PIC_FILE_WITH_SCALE || p->iHow == CACHE_PIC_MEMORY_EX) {
    // The file's size, and the texture coordinates of its right and bottom edge.
    p->m_iWidth = int(width);
    p->m_iHeight = int(height);
    p->m_iSurfaceWidth = levelWidth;
    p->m_iSurfaceHeight = levelHeight;
    if (levelWidth > 0) p->m_fUScale = float(p->m_iWidth) / float(levelWidth);
    if (levelHeight > 0) p->m_fVScale = float(p->m_iHeight) / float(levelHeight);
  } else {
    p->m_iWidth = levelWidth;
    p->m_iHeight = levelHeight;
  }
  return 1;
}

// Deletes as the derived type, so the decoded pixels go too.
void Destroy(BCImage* picture) { delete AsCachePicture(picture); }

GfxTexture* FrameTexture(BCImage* picture, int frame) { return picture->GetFrameTexture(frame); }

// After a failed texture creation m_iFrameCount is still 1 while the texture array is null, so the
// array decides.
int FrameCount(BCImage* picture) { return picture->m_ppTextures ? picture->m_iFrameCount : 0; }

const CachePictureHooks kImageHooks = {Create, DecodeFile, DecodeMemory, Finish, Destroy, FrameTexture, FrameCount};
}  // namespace

const CachePictureHooks* GetImageCachePictureHooks() { return &kImageHooks; }

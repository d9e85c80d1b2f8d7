// How the asset caches make pictures. A picture load is split in two steps
// so that no device call is made on a thread without the rendering context:
// decode reads the file and decodes its pixels into the picture's memory and
// touches no device (it runs on the loader thread as well as the main
// thread); finish creates the picture's device textures from what was
// decoded and runs on the main thread only. A cache finishes a picture the
// loader decoded the first time the main thread looks it up.
//
// By default the functions are those of the engine's pictures (BCImage over
// the platform's image readers, cache_picture_image.h); tests may install
// others before the loader starts.
#pragma once

#include <cstdint>

class BCImage;
class GfxTexture;

// Which picture loader a decode stands for.
enum CachePictureHow : int {
  CACHE_PIC_FILE = 0,             // a file, power-of-two texture, sizes of level 0
  CACHE_PIC_FILE_WITH_SCALE = 1,  // a file, keeping the image size and u/v scale
  CACHE_PIC_SPRITE = 2,           // a run-length sprite file, one texture per frame
  CACHE_PIC_MEMORY = 3,           // a file image in memory, as CACHE_PIC_FILE
  CACHE_PIC_MEMORY_EX = 4,        // a file image in memory, as CACHE_PIC_FILE_WITH_SCALE
};

struct CachePictureHooks {
  BCImage* (*pfnCreate)();
  // forceDds: read the path with its extension replaced by ".dds".
  int (*pfnDecodeFile)(BCImage* picture, const char* path, int how, int forceDds);
  int (*pfnDecodeMemory)(BCImage* picture, const uint8_t* data, uint32_t size, int how);
  int (*pfnFinish)(BCImage* picture);
  void (*pfnDestroy)(BCImage* picture);
  GfxTexture* (*pfnFrameTexture)(BCImage* picture, int frame);
  int (*pfnFrameCount)(BCImage* picture);
};

// Installs the functions (copied); null removes them.
void SetCachePictureHooks(const CachePictureHooks* fns);

// A new empty picture, or null when no picture module is installed.
BCImage* CachePictureCreate();
// 1 when the picture decoded; 0 leaves it empty.
int CachePictureDecodeFile(BCImage* picture, const char* path, int how, int forceDds);
int CachePictureDecodeMemory(BCImage* picture, const uint8_t* data, uint32_t size, int how);
// Main thread: creates the device textures of a decoded picture.
int CachePictureFinish(BCImage* picture);
void CachePictureDestroy(BCImage* picture);
// The frame's texture (null when there is none) and the number of frames.
GfxTexture* CachePictureFrameTexture(BCImage* picture, int frame);
int CachePictureFrameCount(BCImage* picture);

/*
 * Links a loader callback to a picture; the bytes live just for the decode and are freed either
 * way.
 */
#include "ui/ui_image_loader.h"

#include "engine/image/image.h"

int LoadImageThroughLoader(UIImageLoaderFn loader, const char* name, BCImage* picture) {
  uint32_t size = 0;
  uint8_t* bytes = loader(name, &size);
  if (bytes == nullptr) return -1;
  const int ok = picture->LoadFromMemoryEx(bytes, size);
  delete[] bytes;
  return ok ? 1 : 0;
}

/*
 * Allocates the picture before loading it, so a failed load must free it here; on success the
 * caller owns it.
 */
#include "windows/social/scroll_thumb_picture.h"

#include "core/files/error_log.h"
#include "engine/image/image.h"

BCImage* LoadThumbPicture(const char* path) {
  auto* thumb = new BCImage;
  if (!thumb->LoadFile(path, 0, 0)) {
    WriteErrorLog("[%s] Load Error", path);
    delete thumb;
    return nullptr;
  }
  return thumb;
}

/*
 * Loads a picture that the caller then owns, or logs the path and answers null.
 */
#include "ui/mark_picture.h"

#include "core/files/error_log.h"
#include "engine/image/image.h"

BCImage* LoadMarkPicture(const char* path) {
  auto* mark = new BCImage;
  if (!mark->LoadFile(path, 0, 0)) {
    WriteErrorLog("Cannot Load '%s'", path);
    delete mark;
    return nullptr;
  }
  return mark;
}

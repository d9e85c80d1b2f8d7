/*
 * Loads screen pictures into the managed pool, handing ownership to the caller, and fills button
 * rows.
 */
#include "frontend/front_end_screen_parts.h"

#include "core/files/error_log.h"
#include "engine/image/image.h"

BCImage* LoadScreenPicture(const char* path) {
  auto* picture = new BCImage;
  if (picture->Load(path, GFX_POOL_MANAGED)) return picture;
  // The failed picture is released and deleted here, so the caller gets null and owns nothing.
  WriteErrorLog("CannotLoad[%s]", path);
  picture->Release();
  delete picture;
  return nullptr;
}

ButtonDef ScreenButton(int id, int x, int y, const char* picture, int8_t kind, UIButtonCallback callback,
                       intptr_t arg1) {
  ButtonDef row;
  row.iId = id;
  row.x = x;
  row.y = y;
  row.pszName = picture;
  row.byKind = kind;
  row.iLArg1 = arg1;
  row.pfnLCallback = callback;
  return row;
}

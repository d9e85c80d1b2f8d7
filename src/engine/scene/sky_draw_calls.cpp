/*
 * Routes the sky's model and picture calls through four function pointers that start at the
 * built-in versions and can be swapped. The setters replace the pointers, and the Sky functions
 * call whatever is installed at that moment.
 */
#include "engine/scene/sky_draw_calls.h"

#include "engine/image/image.h"
#include "engine/model/btf.h"

namespace {
int RenderModelBuiltIn(CBTF* model) { return model->Render(0, 0); }

BCImage* LoadPictureBuiltIn(const char* path) {
  BCImage* picture = new BCImage;
  if (picture->LoadFileWithScale(path, 0, 0)) return picture;
  delete picture;
  return nullptr;
}

// The picture's top-left corner is the centre less its integer half size;
// the blend flag stays set on the picture.
void DrawPictureBuiltIn(BCImage* picture, float centreX, float centreY) {
  picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  // Integer halves keep the offset whole: a picture 65 wide moves left by 32, not 32.5.
  picture->Draw(centreX - float(picture->m_iWidth / 2), centreY - float(picture->m_iHeight / 2), 0, 0.0f, 1.0f);
}

void FreePictureBuiltIn(BCImage* picture) { delete picture; }

SkyModelRenderFn g_pfnRenderModel = RenderModelBuiltIn;
SkyPictureLoadFn g_pfnLoadPicture = LoadPictureBuiltIn;
SkyPictureDrawFn g_pfnDrawPicture = DrawPictureBuiltIn;
SkyPictureFreeFn g_pfnFreePicture = FreePictureBuiltIn;
}  // namespace

void SetSkyModelRenderFn(SkyModelRenderFn fn) { g_pfnRenderModel = fn ? fn : RenderModelBuiltIn; }

void SetSkyPictureHooks(SkyPictureLoadFn load, SkyPictureDrawFn draw, SkyPictureFreeFn release) {
  // Each null argument restores its own built-in. The built-in release uses delete, so a replaced
  // loader needs a matching release.
  g_pfnLoadPicture = load ? load : LoadPictureBuiltIn;
  g_pfnDrawPicture = draw ? draw : DrawPictureBuiltIn;
  g_pfnFreePicture = release ? release : FreePictureBuiltIn;
}

int SkyRenderModel(CBTF* model) {
  // The pose is updated here, outside the hook, so a replaced renderer also receives a posed
  // model.
  model->UpdatePose();
  return g_pfnRenderModel(model);
}

BCImage* SkyLoadPicture(const char* path) { return g_pfnLoadPicture(path); }
void SkyDrawPicture(BCImage* picture, float centreX, float centreY) { g_pfnDrawPicture(picture, centreX, centreY); }
void SkyFreePicture(BCImage* picture) {
  if (picture) g_pfnFreePicture(picture);
}

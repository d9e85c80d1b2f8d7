#include "engine/scene/sky_draw_calls.h"

#include "engine/model/btf.h"

namespace {
// The built-in calls. The picture class is not part of the engine yet, so
// no lens picture loads.
int RenderModelBuiltIn(CBTF* model) { return model->Render(0, 0); }
BCImage* LoadPictureBuiltIn(const char*) { return nullptr; }
void DrawPictureBuiltIn(BCImage*, float, float) {}
void FreePictureBuiltIn(BCImage*) {}

SkyModelRenderFn g_pfnRenderModel = RenderModelBuiltIn;
SkyPictureLoadFn g_pfnLoadPicture = LoadPictureBuiltIn;
SkyPictureDrawFn g_pfnDrawPicture = DrawPictureBuiltIn;
SkyPictureFreeFn g_pfnFreePicture = FreePictureBuiltIn;
}  // namespace

void SetSkyModelRenderFn(SkyModelRenderFn fn) { g_pfnRenderModel = fn ? fn : RenderModelBuiltIn; }

void SetSkyPictureFns(SkyPictureLoadFn load, SkyPictureDrawFn draw, SkyPictureFreeFn release) {
  g_pfnLoadPicture = load ? load : LoadPictureBuiltIn;
  g_pfnDrawPicture = draw ? draw : DrawPictureBuiltIn;
  g_pfnFreePicture = release ? release : FreePictureBuiltIn;
}

int SkyRenderModel(CBTF* model) {
  model->UpdatePose();
  return g_pfnRenderModel(model);
}

BCImage* SkyLoadPicture(const char* path) { return g_pfnLoadPicture(path); }
void SkyDrawPicture(BCImage* picture, float centreX, float centreY) { g_pfnDrawPicture(picture, centreX, centreY); }
void SkyFreePicture(BCImage* picture) {
  if (picture) g_pfnFreePicture(picture);
}

/*
 * Builds the scene on top of the started device: one-colour pictures kept in a file-level map, the
 * functions through which models look them up, and a fixed camera. A test calls StartScene once,
 * then draws between Begin and End and checks the returned pixels with At. The map is shared by
 * the whole process, so TearDown has to empty it for the next test.
 */
#include "support/gl_scene_fixture.h"

#include <cstring>
#include <map>

#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/model/model_draw_state.h"
#include "engine/scene/camera.h"
#include "platform/math/matrix.h"

namespace {
// The model texture source is a plain function: the pictures live here.
std::map<std::string, BCImage*> g_scenePictures;

// Matches by substring, so "red.tga" finds "red". The map is sorted, so a name holding two colour
// words gets the alphabetically first one.
BCImage* PictureByName(const char* name, int, int, int) {
  for (auto& [word, picture] : g_scenePictures)
    if (std::strstr(name, word.c_str())) return picture;
  return nullptr;
}
int PictureFrames(BCImage*) { return 1; }
GfxTexture* PictureTexture(BCImage* picture, int frame) { return picture->GetFrameTexture(frame); }
}  // namespace

void GlSceneTest::StartScene(uint32_t width, uint32_t height) {
  StartDevice(width, height);
  if (!Started()) return;
  const std::pair<const char*, uint32_t> colours[] = {
      {"red", GL_SCENE_RED}, {"green", GL_SCENE_GREEN}, {"blue", GL_SCENE_BLUE}, {"white", GL_SCENE_WHITE}};
  for (auto [word, colour] : colours) {
    BCImage* picture = new BCImage;
    ASSERT_EQ(picture->CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    picture->Fill(colour);
    // The map owns the picture from here on; TearDown deletes it.
    g_scenePictures[word] = picture;
  }
  SetModelTextureSource(PictureByName);
  SetModelPictureFrameFunctions(PictureFrames, PictureTexture);
  const Vec3 eye{0, 0, -50};
  g_bcCamera.m_vEye = eye;
  const Mat4 view = MatrixLookAtLH(eye, {0, 0, 0}, {0, 1, 0});
  // With the eye at z = -50, the near and far planes of 1 and 100 show world z from -49 to 50.
  const Mat4 proj = MatrixOrthoLH(float(width), float(height), 1.0f, 100.0f);
  GfxSetTransform(GFX_TS_VIEW, &view);
  GfxSetTransform(GFX_TS_PROJECTION, &proj);
}

void GlSceneTest::TearDown() {
  // The lookups are unhooked before the pictures they return are deleted, and the pictures go
  // before the base class closes the device that holds their textures.
  SetModelTextureSource(nullptr);
  SetModelPictureFrameFunctions(nullptr, nullptr);
  for (auto& [word, picture] : g_scenePictures) delete picture;
  g_scenePictures.clear();
  GlEngineDeviceTest::TearDown();
}

BCImage* GlSceneTest::Picture(const std::string& word) const {
  auto it = g_scenePictures.find(word);
  return it == g_scenePictures.end() ? nullptr : it->second;
}

void GlSceneTest::Begin() {
  ASSERT_EQ(GfxBeginScene(1), 1);
  GfxClearEx(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  GfxSetLighting(0, 0);
}

std::vector<uint32_t> GlSceneTest::End() {
  GfxEndScene();
  return ReadBackBuffer();
}

uint32_t GlSceneTest::At(const std::vector<uint32_t>& pixels, float x, float y) const {
  // World y points up and pixel rows run down, hence the minus. In a 64 x 64 window the point (10,
  // 5) is read at pixel (42, 27).
  const int px = int(float(m_width) / 2 + x), py = int(float(m_height) / 2 - y);
  // Also catches an empty readback. The fallback has its top byte set, which Rgb always clears, so
  // it equals no real result.
  if (px < 0 || py < 0 || px >= int(m_width) || py >= int(m_height) || pixels.size() < size_t(m_width) * m_height)
    return 0xFF000000u;  // not a colour any scene draws
  return Rgb(pixels[size_t(py) * m_width + size_t(px)]);
}

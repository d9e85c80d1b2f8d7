/*
 * Surrounds each test with a quad-recording graphics device and a temporary folder of pictures.
 * SetUp prepares the device, the shared buffers, the screen layout and three global box pictures,
 * but leaves the manager's Init to the test, through InitAs. TearDown releases the manager before
 * the pictures and the device it works with, and the base fixture's part comes last.
 */
#include "support/ui_manager_fixture.h"

#include <cstdlib>
#include <new>

#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "support/hud_picture_writer.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "ui/input_box_pictures.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"

void UIManagerTest::SetUp() {
  TempDirTest::SetUp();
  m_savedNation = g_iNationCode;
  // Set before the graphics start, since SDL reads it when its video opens; the dummy driver needs
  // no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GfxSetApiFactory(&MakeQuadRecordingApi);
  ASSERT_EQ(GfxCreateDirect3D(), 1);
  ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
  ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
  g_iScreenWidth = 1024;
  g_iScreenHeight = 768;
  WriteStartPictures();
  InitVideoModeDependentVariable();
  // The three box pictures the system resources load for the input boxes.
  struct Shared {
    BCImage** slot;
    const char* file;
    int w, h;
  };
  const Shared shared[] = {{&g_pMoneyInputImage, "img/inter/common/money_input.dds", 185, 75},
                           {&g_pChangeItemImage, "img/inter/npc_dialog/change_item.tga", 241, 121},
                           {&g_pSelectListPanelImage, "img/inter/npc_dialog/select_list_panel.tga", 230, 117}};
  for (const Shared& p : shared) {
    WriteFile(p.file, WriteTga(p.w, p.h, std::vector<uint32_t>(size_t(p.w) * size_t(p.h), 0xE0404040u)));
    *p.slot = new BCImage;
    std::string path = std::string(".\\") + p.file;
    ASSERT_EQ((*p.slot)->LoadFile(path.c_str(), 0, 0), 1) << p.file;
  }
}

void UIManagerTest::TearDown() {
  g_bcUI.Release();
  // The input boxes Init set up, made anew: they point at the shared
  // pictures deleted below, which a later test's atlas pages would reach.
  for (BCMoneyInputBox& box : g_bcUI.m_inputBox) {
    // Destroying and constructing in place keeps each box at its address in the array while its
    // members start afresh.
    box.~BCMoneyInputBox();
    new (&box) BCMoneyInputBox();
  }
  for (BCImage** slot : {&g_pMoneyInputImage, &g_pChangeItemImage, &g_pSelectListPanelImage}) {
    delete *slot;
    *slot = nullptr;
  }
  // The device can be null when SetUp stopped early. Textures and the vertex stream are unbound
  // before the buffers and the device are released, so that no stage or stream still refers to
  // them.
  if (g_pD3DDevice) {
    for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) GfxSetTexture(s, nullptr, 1);
    g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
  }
  GfxReleaseSharedQuadBuffers();
  GfxSafeRelease(g_pD3DDevice);
  GfxSafeRelease(g_pDirect3D);
  g_iNationCode = m_savedNation;
  TempDirTest::TearDown();
}

void UIManagerTest::WriteStartPictures(bool all) {
  for (const HudPictureFile& file : UIManagerPictureFiles())
    if (all || file.required) WriteFile(file.path, file.bytes);
}

int UIManagerTest::InitAs(BCUI& ui, int nation) {
  // Init must find the edition already set. TearDown puts back the value saved in SetUp, however
  // often a test changes it here.
  g_iNationCode = nation;
  return ui.Init(0);
}

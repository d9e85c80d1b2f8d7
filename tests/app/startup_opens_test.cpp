// Start-up on the sample world opens every file it reads once: the fonts'
// files however many sizes are made of them, the cursor pictures, the
// inventory tabs the panel skins show too, and the SOUND file the sounds
// are read from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/mouse_cursor.h"
#include "app/mouse_cursor_pictures.h"
#include "app/startup.h"
#include "core/text/text_list_loaders.h"
#include "engine/device/graphics_device.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/open_counter.h"
#include "support/start_up_release.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
GfxApi* MakeTypicalApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

class StartUpOpensTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The generator is built beside the tests.
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "orun-sampledata";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const std::string command = "\"" + tool.string() + "\" \"" + m_dir + "\" >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ORUN_NO_MESSAGE_BOX", "1", 1);
    InstallCursorPictureReader();
    GfxSetApiFactory(MakeTypicalApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
  }
  void TearDown() override {
    // What start-up made on the device goes with the device made here.
    ReleaseStartUpResources();
    if (g_pD3DDevice) g_pD3DDevice->Release();
    g_pD3DDevice = nullptr;
    if (g_pDirect3D) g_pDirect3D->Release();
    g_pDirect3D = nullptr;
    TempDirTest::TearDown();
  }
};

TEST_F(StartUpOpensTest, EveryFileStartUpReadsIsOpenedOnce) {
  StartCountingOpens();
  LoadTextList(".\\res\\textlist");
  RunLoadingSteps();
  StopCountingOpens();
  const std::map<std::string, int> opens = CountedOpens();
  ASSERT_GT(opens.size(), 100u);
  for (const auto& [path, count] : opens) EXPECT_EQ(count, 1) << path;
  // The files that used to be opened more than once were read at all.
  for (const char* name : {"/res/SOUND.RES", "/img/cursor/default/default_cursor0.tga", "/img/cursor/talk/talk0.tga",
                           "/img/cursor/talk/talk12.tga", "/img/inter/inv/c_iven1.tga", "/img/inter/inv/n_iven2.tga"})
    EXPECT_EQ(CountOpensEndingWith(name), 1) << name;
  int fontFiles = 0;
  for (const auto& [path, count] : opens)
    fontFiles += path.size() > 4 && (path.ends_with(".ttf") || path.ends_with(".otf") || path.ends_with(".ttc"));
  EXPECT_GE(fontFiles, 1);
}
}  // namespace

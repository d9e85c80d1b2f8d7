// Start-up on the sample world loads the quest table and the NPC
// information table; the global edition reads its own quest file and no
// NPC information table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Share/quest_manager.h"
#include "app/mouse_cursor_pictures.h"
#include "app/startup.h"
#include "core/state/app_globals.h"
#include "core/text/text_list_loaders.h"
#include "engine/device/graphics_device.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/start_up_release.h"
#include "support/temp_dir.h"
#include "windows/quest/npc_info_table.h"

namespace fs = std::filesystem;

namespace {
GfxApi* MakeTypicalApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

// Each test gets a temporary folder freshly filled by the generator, a null graphics device and
// two emptied tables. The tests do the loading themselves, so they can choose the edition first.
class StartUpQuestTablesTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The link resolves to the running test binary, so the tool is found whatever the working
    // directory is.
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "orun-sampledata";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    // The inner quotes keep paths with spaces whole. Only standard output is dropped, so the
    // generator's error messages still reach the test log.
    const std::string command = "\"" + tool.string() + "\" \"" + m_dir + "\" >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ORUN_NO_MESSAGE_BOX", "1", 1);
    InstallCursorPictureReader();
    GfxSetApiFactory(MakeTypicalApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    // The counts below are this start-up's alone.
    g_bcQuestManager.Clear();
    g_npcInfoDefs.Clear();
  }
  void TearDown() override {
    // Order matters: first what lives on the device, then the device, then the object that made
    // it. Clearing the pointers keeps the next test from releasing them again.
    ReleaseStartUpResources();
    if (g_pD3DDevice) g_pD3DDevice->Release();
    g_pD3DDevice = nullptr;
    if (g_pDirect3D) g_pDirect3D->Release();
    g_pDirect3D = nullptr;
    // Done here and not in the test, so the edition is put back even when a failed assertion ends
    // the test early.
    g_iNationCode = 0;
    TempDirTest::TearDown();
  }
};

TEST_F(StartUpQuestTablesTest, TheSampleWorldsQuestsAndNpcRowsLoad) {
  LoadTextList(".\\res\\textlist");
  ASSERT_EQ(RunLoadingSteps(), 1);
  // Asserted, because the checks below dereference some of these definitions.
  for (int id : {5, 6, 7, 8, 9, 999}) ASSERT_NE(g_bcQuestManager.GetQuestDef(id), nullptr) << id;
  EXPECT_STREQ(g_bcQuestManager.GetQuestDef(5)->m_pszTitle, "Herbs for the guide");
  EXPECT_EQ(g_bcQuestManager.GetQuestDef(5)->m_bRepeatable, 1);
  // Quest 6 is defined but has no title, which reads as a null pointer, not as an empty string.
  EXPECT_EQ(g_bcQuestManager.GetQuestDef(6)->m_pszTitle, nullptr);
  // Six definitions were found above, yet only two count as listed.
  EXPECT_EQ(g_bcQuestManager.GetListedCount(), 2);
  // The herbalist's errand names an NPC of the fixed position table.
  EXPECT_STREQ(g_bcQuestManager.GetQuestDef(7)->m_pszTitle, "The herbalist's errand");
  EXPECT_EQ(g_bcQuestManager.GetQuestDef(7)->m_wNpcId, 18419);
  EXPECT_EQ(g_bcQuestManager.GetQuestDef(10), nullptr);
  ASSERT_EQ(g_npcInfoDefs.GetCount(), 2);
  const NpcInfoDef* guide = FindNpcInfoDef(11003);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->m_iZone, 4);
  EXPECT_STREQ(guide->m_pszRoleText, "Guide");
  EXPECT_NE(FindNpcInfoDef(18400), nullptr);
}

TEST_F(StartUpQuestTablesTest, TheGlobalEditionHasNoNpcInformationTable) {
  // The sample world writes no ".\res\quest_gl": the table stays empty.
  g_iNationCode = 4;
  // The edition has to be set before this call and the loading steps.
  LoadTextList(".\\res\\textlist");
  RunLoadingSteps();
  EXPECT_EQ(g_npcInfoDefs.GetCount(), 0);
  EXPECT_EQ(g_bcQuestManager.GetQuestDef(5), nullptr);
  EXPECT_EQ(g_bcQuestManager.GetListedCount(), 0);
}

}  // namespace

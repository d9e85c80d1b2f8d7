/*
 * Runs CreateGuildMarkFolders in a temporary directory that already holds a mixed-case GMark tree,
 * and checks that the absent world folders appear while the plain file named 5 and the old picture
 * in folder 2 stay.
 */
#include <gtest/gtest.h>

#include "app/guild_mark_folders.h"
#include "platform/file/file_system.h"
#include "support/temp_dir.h"

namespace {
class GuildMarkFoldersTest : public TempDirTest {};

TEST_F(GuildMarkFoldersTest, CreatesTheMissingWorldFolders) {
  WriteFile("GMark/2/old.BMP", "x");
  WriteFile("GMark/5", "a file of that name");
  CreateGuildMarkFolders();
  for (const char* world : {"1", "2", "3", "4", "6"})
    EXPECT_EQ(PlatIsDirectory((std::string(".\\gmark\\") + world).c_str()), 1) << world;
  EXPECT_EQ(PlatIsDirectory(".\\gmark\\5"), 0) << "an existing file is left alone";
  EXPECT_EQ(ReadFile("GMark/2/old.BMP"), "x");
  EXPECT_FALSE(Exists("gmark")) << "the existing folder was used, whatever its case";
}
}  // namespace

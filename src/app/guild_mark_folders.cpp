/*
 * Makes sure each world's numbered folder exists, testing the path before it creates one.
 */
#include "app/guild_mark_folders.h"

#include <cstdio>

#include "platform/file/file_system.h"

void CreateGuildMarkFolders() {
  for (int n = 1; n <= GUILD_MARK_WORLD_COUNT; ++n) {
    char path[32];
    std::snprintf(path, sizeof(path), ".\\gmark\\%d", n);
    if (!PlatPathExists(path)) PlatCreateDirectory(path);
  }
}

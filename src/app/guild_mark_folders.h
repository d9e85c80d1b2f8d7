// The per-world folders that downloaded guild marks are kept in.
#pragma once

inline constexpr int GUILD_MARK_WORLD_COUNT = 6;

// Creates ".\gmark\1" to ".\gmark\6" where no file or folder of that name
// exists yet.
void CreateGuildMarkFolders();

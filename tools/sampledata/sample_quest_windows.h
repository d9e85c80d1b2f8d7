// The pictures of the quest journal, the quest tracker and the two lists
// of quests to take: their bodies at the windows' sizes, the list lines,
// the give-up button, the tracker's track, thumb and arrows, and the two
// tabs of the lists.
#pragma once

#include <filesystem>

void WriteSampleQuestWindowPictures(const std::filesystem::path& root);

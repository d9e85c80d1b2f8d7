// The quest table and the NPC information table of the sample world: a
// few quests from id 5 to id 999 (one repeatable, listed ones of two
// levels, one titled "NULL" in every edition), given by the valley's guide,
// and an information row for the guide and for the shop's NPC.
#pragma once

#include <filesystem>

inline constexpr int SAMPLE_QUEST_FIRST = 5;
inline constexpr int SAMPLE_QUEST_UNTITLED = 6;
inline constexpr int SAMPLE_QUEST_LAST = 999;
inline constexpr int SAMPLE_GUIDE_NPC = 11003;
inline constexpr int SAMPLE_PLAY_ZONE = 4;
inline constexpr int SAMPLE_QUEST_HERBALIST = 7;
inline constexpr int SAMPLE_HERBALIST_NPC = 18419;

// Writes res/quest.RES and res/npcinfo.RES.
void WriteSampleQuestTables(const std::filesystem::path& root);

// The hoe quest hand-in's sample data: a first-stage hoe (49634) and the
// item it becomes (49643), each with an icon of its own colour, and the
// hoe quest (613) the crafting master's hand-in line names: level 1, a fee
// of 1000, not listed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_HOE = 49634;
inline constexpr int SAMPLE_HOE_NEXT = 49643;
inline constexpr int SAMPLE_HOE_QUEST = 613;
inline constexpr int64_t SAMPLE_HOE_QUEST_FEE = 1000;
inline constexpr uint32_t SAMPLE_HOE_COLOUR = 0xFF8C5A28u;
inline constexpr uint32_t SAMPLE_HOE_NEXT_COLOUR = 0xFFA0A8B0u;

void AddSampleHoeQuestItems(std::vector<ResFileWriter>& files);
void AddSampleHoeQuest(ResFileWriter& quests);
void WriteSampleHoeQuestPictures(const std::filesystem::path& root);

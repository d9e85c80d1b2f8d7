// The sample world's skill master (NPC 18002) and stable keeper (NPC
// 18006): their units and dialog pages (a line that opens the skill shop or
// the riding-animal shop), their trade lists (twelve skills, eight riding
// animals), the skills and animals with icons of their own colours, the
// two shops' bodies and the learn button.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_SKILL_MASTER = 18002;
inline constexpr int SAMPLE_STABLE_KEEPER = 18006;
inline constexpr int SAMPLE_SHOP_SKILL_FIRST = 42200;
inline constexpr int SAMPLE_SHOP_SKILL_COUNT = 12;
inline constexpr int SAMPLE_ANIMAL_FIRST = 19600;
inline constexpr int SAMPLE_ANIMAL_COUNT = 8;
// Skill i: price 100 (i + 1), required level i + 1.
inline constexpr int SAMPLE_SHOP_SKILL_PRICE_STEP = 100;
// Icon colours: skill i (0xFF, 0x30 + 0x10 i, 0xD0, 0x50), animal i
// (0xFF, 0xD0, 0x30 + 0x10 i, 0x90); all 32 by 32 pixels.
inline constexpr int SAMPLE_LIST_SHOP_ICON_SIZE = 32;
constexpr uint32_t SampleShopSkillColour(int i) { return 0xFF00D050u | uint32_t(0x30 + 0x10 * i) << 16; }
constexpr uint32_t SampleAnimalColour(int i) { return 0xFFD00090u | uint32_t(0x30 + 0x10 * i) << 8; }
// The two bodies (256 by 512, framed).
inline constexpr uint32_t SAMPLE_SKILL_TRADE_COLOUR = 0xFF283850u;
inline constexpr uint32_t SAMPLE_ANIMAL_TRADE_COLOUR = 0xFF384828u;

// The two NPC units.
void AddSampleListShopUnits(std::vector<ResFileWriter>& files);
// The skills (item records) and the animals (unit records).
void AddSampleListShopDefs(std::vector<ResFileWriter>& files);
void AddSampleListShopScripts(ResFileWriter& script);
void AddSampleListShopTradeLists(ResFileWriter& trade);
void WriteSampleListShopPictures(const std::filesystem::path& root);

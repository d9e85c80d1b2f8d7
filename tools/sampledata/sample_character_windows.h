// The attribute and skill windows' own pictures: the attribute window's
// body (tall enough for its OK and Cancel buttons, so its hit test reaches
// them), the three bar images it loads with it, the skill window's body and
// its delete-mode button; and three skills the demo character learns, each
// with an icon of its own colour and an MP cost of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_ATTR_BODY_W = 340;
inline constexpr int SAMPLE_ATTR_BODY_H = 690;
inline constexpr uint32_t SAMPLE_ATTR_BODY_COLOUR = 0xFF3A2C50u;
inline constexpr uint32_t SAMPLE_SKILL_BODY_COLOUR = 0xFF284038u;
inline constexpr int SAMPLE_SKILL_FIRST = 42100;
inline constexpr int SAMPLE_SKILL_COUNT = 3;
inline constexpr int SAMPLE_SKILL_ICON_SIZE = 32;
// The icons' colours by skill, from SAMPLE_SKILL_FIRST on.
inline constexpr uint32_t SAMPLE_SKILL_ICON_COLOURS[SAMPLE_SKILL_COUNT] = {0xFFE04060u, 0xFF40E060u, 0xFF6040E0u};
// Their MP: one base, and a step per learned level of their own.
inline constexpr int SAMPLE_SKILL_MP_BASE = 4;
inline constexpr int SAMPLE_SKILL_MP_STEPS[SAMPLE_SKILL_COUNT] = {2, 3, 5};
// The second, a guard, is cast on oneself: its projectile's target kind.
inline constexpr int SAMPLE_SELF_CAST_SKILL = SAMPLE_SKILL_FIRST + 1;
inline constexpr uint32_t SAMPLE_SELF_CAST_BULLET = 60010;
inline constexpr int SAMPLE_SELF_CAST_TARGET_KIND = 28;

// Adds the skills' definitions (by file index): skills that take points.
void AddSampleSkills(std::vector<ResFileWriter>& files);
void WriteSampleCharacterWindowPictures(const std::filesystem::path& root);

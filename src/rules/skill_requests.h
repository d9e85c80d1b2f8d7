// The skill requests of the right button (message 201, the player's unit
// as the actor) and the PvP check they share. param3 of every attack and
// skill request is four bytes: byte 0 the PvP flag, byte 1 the player's
// level of the skill, bytes 2-3 a 16-bit skill id where a request
// carries one.
#pragma once

#include <cstdint>

class BCVoUnit;
struct Vec3;

inline constexpr uint32_t RC_CMD_ITEM_SKILL = 9007;             // target, item id
inline constexpr uint32_t RC_CMD_SKILL = 9008;                  // target, skill id
inline constexpr uint32_t RC_CMD_UNMOUNTED_SKILL = 9009;        // target, skill id (42600, 42604)
inline constexpr uint32_t RC_CMD_CARRIER_SKILL = 9010;          // target, ammunition id
inline constexpr uint32_t RC_CMD_CREATURE_SKILL = 9013;         // target, creature
inline constexpr uint32_t RC_CMD_GROUND_SKILL = 11002;          // skill id, triangle
inline constexpr uint32_t RC_CMD_GROUND_CARRIER_SKILL = 11003;  // ammunition id, triangle

// The four bytes of param3.
uint32_t SkillParam3(uint32_t pvp, int level, int skillId);
// The level byte of the unit's entry of the skill; 0 when not learned.
int SkillLevelOf(BCVoUnit* unit, int skillId);
// The grade byte of the entry; 0 when not learned.
int SkillGradeOf(BCVoUnit* unit, int skillId);

// The place rule (text 243), the target's PK protection (547 and the
// notice) and the attacker's (548); when none refuses, true with *pvp = 1
// unless the target is of class 6.
bool CheckPvpAttack(BCVoUnit* attacker, BCVoUnit* target, uint32_t* pvp);

// Each sends one request; 1 when it left.
int SendSkillOnUnit(uint32_t code, uint32_t param1, uint32_t param2, uint32_t param3);
int SendSkillOnGround(uint32_t code, uint32_t param1, int triangle, uint32_t param3, const Vec3& point);

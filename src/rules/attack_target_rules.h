// The client's half of who may be attacked, by whom and where: the seven
// target rules (duel opponent, force attack, free-PK zone, guild-war,
// siege, arena and battle-team enemy), the place rules of an attack and a
// ground-targeted attack, and the attack checks the world click and the
// right-click skills share. The server enforces the same rules; these
// choose the cursor and refuse pointless requests. Every rule is evaluated
// on demand from the current zone, a few flags and the units' fields.
// Main thread only.
#pragma once

#include <cstdint>

class BCVoUnit;

inline constexpr int ATTACK_HEIGHT_MAX = 270;
inline constexpr float UNIT_NEAR_POINT_SQ = 640000.0f;  // 800 units
inline constexpr int PK_NOTICE_NAME_SIZE = 17;
inline constexpr int TEXT_NO_AMMO = 67;
inline constexpr int TEXT_NO_MANA = 66;

// Either Ctrl key (scan codes 0x1D, 0x9D) or the force-attack switch;
// never in zones 28, 30, 37 and 38.
bool IsForceAttackHeld();
// For a ridden unit these look at its linked unit (the rider).
bool IsGuildWarEnemy(BCVoUnit* unit);
bool IsBattleTeamEnemy(BCVoUnit* unit);         // zone 28 only
bool IsOwnBattleTeamStructure(BCVoUnit* unit);  // zone 28 only
bool IsSiegeEnemy(BCVoUnit* unit);              // zone 31 only
bool IsArenaEnemy(BCVoUnit* unit);              // zones 37 and 38 only
// The seven rules in their order (the duel rule only with checkDuel).
bool CanAttackUnit(BCVoUnit* unit, int zone, int checkDuel);
// The place rule of an attack from attacker on target.
bool IsAttackAllowedHere(BCVoUnit* attacker, BCVoUnit* target);
// The place rule of a ground-targeted attack at (x, z).
bool IsGroundTargetAllowed(BCVoUnit* attacker, float x, float z);
// The system line refusing a level-window monster; other ids show nothing.
void ShowLevelWindowRefusal(int monsterId);
// 1 when an entry of the control selection lies within 800 units of (x, z).
bool IsUnitNearPoint(float x, float z);

// The shared attack operations.
int GetSkillManaCost(int skillId, BCVoUnit* unit);
// True without selected ammunition; an empty one shows text 67, too little
// MP for it text 66 (false both).
bool HasManaForSelectedAmmo(BCVoUnit* unit);
// The two units' heights differ by at most 270.
bool IsWithinAttackHeight(const BCVoUnit* a, const BCVoUnit* b);
// Message 186: the player's name and the target's, 17 bytes each with the
// last byte 0. Nothing without a player unit; 1 when it was sent.
int SendPkProtectionNotice(const char* targetName);

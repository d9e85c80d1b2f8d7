// The right-click skills and the controlled creatures' orders of the play
// screen: the left click's creature orders (move to the ground, attack a
// unit), the right click's creature attack, the Alt+right-click player menu
// and the right-click skill.
#pragma once

#include <cstdint>

class BCVoUnit;

// Requests of the creature orders.
inline constexpr uint32_t RC_CMD_CREATURE_ATTACK = 9001;
inline constexpr uint32_t RC_CMD_ATTACK = 9002;
inline constexpr uint32_t RC_CMD_CREATURE_MOVE = 10001;
inline constexpr uint32_t RC_CMD_MOVE = 3006;

// 1 when the controlled creatures took the world click on target (null:
// the ground).
int HandleCreatureClick(BCVoUnit* me, BCVoUnit* target);
// The selection's move to the ground under the cursor; 1 when handled.
int MoveControlledUnitsToGround(BCVoUnit* me);
// Every selection entry (bit 1 of mask skips class-5 entries, bit 2
// class-2 ones) attacks target; 0 when an entry was refused.
int OrderCreaturesAttack(BCVoUnit* me, BCVoUnit* target, int excludeMask);
bool CanCreaturesAttackTarget(BCVoUnit* target, int zone);
bool CheckCreatureAttackRules(BCVoUnit* target, BCVoUnit* me, BCVoUnit* attacker, int zone);
bool IsPvpTarget(BCVoUnit* unit);
// The siege and guild-unit rules of the skills and creature attacks on
// target by me (texts 1085, 707 and the level-window refusal); true when
// the attack goes on.
bool PassesSiegeAndGuildRules(BCVoUnit* target, BCVoUnit* me);
// In the siege: whether target is me's own guild's stone, which no click
// attacks (text 1085 when it is).
bool IsOwnGuildStone(BCVoUnit* target, BCVoUnit* me);
// Outside the siege: another guild's unit (text 707), then the level
// window's refusal; true when neither refuses.
bool PassesGuildUnitAndLevelRules(BCVoUnit* target, BCVoUnit* me);
// The target's PK protection outside battle zones (text 547 and the
// notice), then me's (548); true when neither refuses.
bool PassesPkProtection(BCVoUnit* target, BCVoUnit* me);
// The selection entry nearest target in x and z (the first of equal ones).
BCVoUnit* FindNearestControlledUnit(const BCVoUnit* target);
// The counter of the unit's player data record; 0 without one.
uint32_t GetPlayerDataCounter(const BCVoUnit* unit);
// The right press over the world.
void OnWorldRightClick();

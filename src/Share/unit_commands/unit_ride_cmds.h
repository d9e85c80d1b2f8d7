// The command handlers of riding (mounting, dismounting, releasing the
// companion), the special tool, the one-shot transition effects and zone
// travel, plugged into the command table at start-up. Each installer
// answers 1 when every row took its routine.
#pragma once

#include "platform/math/math_types.h"

class BCVoObjectDef;
class BCVoUnit;
class BCVoUnitDef;

int InstallUnitRideCmds();    // vo_unit_ride_cmds.cpp
int InstallUnitToolCmds();    // vo_unit_tool_cmds.cpp
int InstallUnitEffectCmds();  // vo_unit_effect_cmds.cpp
// All three.
inline int InstallUnitRideAndEffectCmds() {
  return InstallUnitRideCmds() & InstallUnitToolCmds() & InstallUnitEffectCmds();
}

// The definition's transition effect (its attached effect 11).
BCVoObjectDef* UnitTransitionEffect(const BCVoUnitDef* def);
// A one-shot effect of a definition entered into the world at the point
// (triangle -1), updated every frame, drawn through its own pass; nothing
// for a null definition. 1 when it was made.
int SpawnUnitOneShotEffect(BCVoObjectDef* def, const Vec3& at);
// A positional sound at the unit, heard from the control selection's
// focus: none while the unit is hidden from the player or there is no
// player unit.
void PlayUnitSoundAtFocus(BCVoUnit* unit, int soundId);

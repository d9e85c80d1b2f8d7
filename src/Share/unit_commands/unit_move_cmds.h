// The command handlers of walking, standing, resting, dying, stance,
// gesture, fishing, warp and zone leaving, plugged into the command table
// at start-up. Each installer answers 1 when every row took its routine.
#pragma once

class BCVoUnit;
struct BCDelayedCall;

int InstallUnitWalkCmds();    // vo_unit_walk_cmds.cpp
int InstallUnitStandCmds();   // vo_unit_stand_cmds.cpp
int InstallUnitStanceCmds();  // vo_unit_stance_cmds.cpp
// All three.
inline int InstallUnitMoveCmds() { return InstallUnitWalkCmds() & InstallUnitStandCmds() & InstallUnitStanceCmds(); }

// Scratch word 0 or 1 of a handler's update entry (the phase, a triangle,
// a deadline).
int& UnitCmdEntryWord(BCDelayedCall* entry, int which);

// Lends each part of an item definition that has a model for the unit's
// body type to the model's equipment override slots (a weapon shown while
// it is put away, the class pose's weapon).
void LendItemPartsToModel(BCVoUnit* unit, class BCVoObjectDef* def);

// A member handler as a table routine.
template <void (BCVoUnit::*Handler)(BCDelayedCall*)>
void RunUnitCmd(BCVoUnit* unit, BCDelayedCall* entry) {
  (unit->*Handler)(entry);
}

// The right-click skills and the controlled creatures' orders of the play
// screen.
//
// PLACEHOLDER until the creature orders land: both answer as for a player
// without creatures (the click is not handled, the right click does
// nothing) and report their calls (core/util/placeholder_hooks.h).
#pragma once

// 1 when the controlled creatures took the world click.
int HandleCreatureClick();
// The right press over the world.
void OnWorldRightClick();

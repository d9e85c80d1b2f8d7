// The rain of the play screen.
//
// PLACEHOLDER until the particle systems land: no rain falls, so stopping
// it has nothing to do.
#pragma once

void StopRain();

// The fog distances of the zone being played, in world units: the zone's fog
// and light update sets them, the light transitions blend them and the world
// passes read them.
#pragma once

extern float g_fFogStart;
extern float g_fFogEnd;

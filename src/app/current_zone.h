// The index (0 to 44) of the zone being played, set by the zone loop.
#pragma once

extern int g_iCurrentZone;

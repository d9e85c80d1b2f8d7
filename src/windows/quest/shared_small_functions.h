// Small free functions that sit beside the quest and dialog windows but
// serve other subsystems.
#pragma once

// True for the Charon land zones 29, 33 and 43.
bool IsCharonLandZone(int zone);

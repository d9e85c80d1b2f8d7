#include "windows/quest/shared_small_functions.h"

bool IsCharonLandZone(int zone) { return zone == 29 || zone == 33 || zone == 43; }

// Zone groups of the world's light and fog rules that the warp fees share:
// zone indexes in, true or false out. Pure functions.
#pragma once

bool IsChungaeStairZone(int zone);       // 27, 32
bool IsCharonLand2OrGridZone(int zone);  // 34, 36, 39, 40, 41

#include "engine/scene/rain.h"

void StopRain() {}

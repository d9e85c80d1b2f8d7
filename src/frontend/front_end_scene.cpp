#include "frontend/front_end_scene.h"

void SetFrontEndScenePositions() {}

/*
 * Does nothing when called, since no marks exist to clear.
 */
#include "engine/cache/asset_use_marks.h"

void MarkAllAssetsUnused() {}

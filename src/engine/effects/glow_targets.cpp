/*
 * Answers 0 on each call, which the header defines as no targets.
 */
#include "engine/effects/glow_targets.h"

int CreateGlowTargets() { return 0; }

/*
 * Holds the shared fade level, which starts at 0, already clear.
 */
#include "world/screen_fade.h"

int g_iScreenFadeLevel = 0;

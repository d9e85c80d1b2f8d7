/*
 * Defines the loading progress value, which starts at 0.
 */
#include "core/state/loading_progress.h"

int g_iLoadingProgress = 0;

/*
 * Holds the percentage that the loading bar is drawn from.
 */
#include "app/loading_progress.h"

int g_iLoadingProgress = 0;

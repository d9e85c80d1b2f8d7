/*
 * Defines the activity flag, which starts at 0, meaning inactive.
 */
#include "app/app_active.h"

int g_bAppActive = 0;

/*
 * Holds the count-down's shared start time, 0 until it is first written.
 */
#include "ui/closing_countdown.h"

uint32_t g_dwClosingCountdownStart = 0;

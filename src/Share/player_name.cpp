/*
 * Defines the name buffer, which starts as an empty string.
 */
#include "Share/player_name.h"

char g_szPlayerName[PLAYER_NAME_SIZE];

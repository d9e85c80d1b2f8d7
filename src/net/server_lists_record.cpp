/*
 * Defines the two records, whose entry counts start at 0.
 */
#include "net/server_lists_record.h"

ServerListsRecord g_serverListsRecords[2];

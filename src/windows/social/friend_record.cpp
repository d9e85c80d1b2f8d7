/*
 * Holds the one shared friend-list record and exposes its ready flag.
 */
#include "windows/social/friend_record.h"

BCWorkerRecord<BSChinguList> g_chinguList;

int IsChinguListReady() { return g_chinguList.IsReady(); }

/*
 * Stubs that read nothing and answer 1 to every caller.
 */
#include "windows/quest/quest_start_up.h"

int LoadQuest(const char*) { return 1; }
int LoadNpcDialogDefs(const char*) { return 1; }

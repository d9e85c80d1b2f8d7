/*
 * Reports each request to open the boss list, with its zone.
 */
#include "windows/quest/boss_list_stand_in.h"

#include "core/util/placeholder_hooks.h"

void OpenBossListPanel(int zone) { NotePlaceholderCall("BCBossListPanel::Open", zone); }

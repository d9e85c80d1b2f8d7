// PLACEHOLDER until the quest windows land: the quest table and the NPC
// dialog definitions loaded at start-up.
#pragma once

int LoadQuest(const char* baseName);
int LoadNpcDialogDefs(const char* baseName);

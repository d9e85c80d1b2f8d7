// The start-up load of the definitions: the asset caches' folders and pack
// readers, then every body part, item, effect, projectile and actor, with
// progress traces on standard output and the loading screen's progress.
#pragma once

class BCVoObjectDef;

// The unit definition 16344, kept for the unit initialisation.
extern BCVoObjectDef* g_pUnitDef16344;

// Runs while the definition files are open. Answers 1.
int LoadDefinitions();
// Empties the model, texture and effect caches, then every definition.
void FreeDefinitions();

// Installs the screens' answers into the model's g_unitScreenHooks; start-up
// calls it once, before the first zone.
#pragma once

void InstallUnitScreenHooks();

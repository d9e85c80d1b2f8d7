// The loading screen's progress value, 0 to 100, that the start-up and
// zone-load steps advance.
#pragma once

extern int g_iLoadingProgress;

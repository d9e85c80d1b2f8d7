// Kept for the callers that reach the UI manager and its event queue
// through this name: the manager lives in uimgr/ui.h.
#pragma once

#include "uimgr/ui.h"

/*
 * Passes the clear on to the value block, keeping no state.
 */
#include "uimgr/hud_record.h"

void ClearHudRecord() { ClearHudValueBlock(); }

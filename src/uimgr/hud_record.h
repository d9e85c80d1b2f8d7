// A record of the head-up display cleared at every zone load.
//
// PLACEHOLDER until the head-up display lands.
#pragma once

void ClearHudRecord();

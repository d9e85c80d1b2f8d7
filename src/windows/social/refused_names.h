// The names whose requests the player refuses.
//
// PLACEHOLDER until the social windows land: the list holds no names yet.
#pragma once

void ClearRefusedNames();

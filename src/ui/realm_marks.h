// The two realm marks of the character sheet: realm 1's picture and the
// other realms'. Loaded with the shared pictures at start-up; an empty slot
// draws nothing.
#pragma once

class BCImage;

extern BCImage* g_pStatLunaMark;
extern BCImage* g_pStatLandMark;

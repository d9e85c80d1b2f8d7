// The minibar's tutorial button switch: the zone entry turns it off, the
// beginner check of the frame loop turns it on. The minibar (windows/hud)
// applies it to its button and takes the stored state when it is made.
#pragma once

extern int g_bMinibarMark;

// Enables (1) or disables (0) the tutorial button when the minibar exists.
void SetMinibarMark(int on);

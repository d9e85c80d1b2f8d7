// The fade of the play screen after a zone load (255 fully faded, 0 or less
// clear); the world frame draws the glow only once it has cleared.
#pragma once

extern int g_iScreenFadeLevel;

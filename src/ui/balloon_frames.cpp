#include "ui/balloon_frames.h"

int LoadBalloonFrames() { return 1; }

// The two ways the windows draw a picture at its natural size for one
// draw: blended, or alpha-tested and blended. Each sets its flags for the
// one draw and clears them after, leaving any other flag of the picture as
// it was; a null picture draws nothing.
#pragma once

class BCImage;

void DrawBlended(BCImage* picture, int x, int y);
void DrawFlagged(BCImage* picture, int x, int y);

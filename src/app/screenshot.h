// Saves the game window's picture as ".\screenshot\ORUN_SHOT%03d.bmp" under
// the first free number (000 to 998). With every number taken, or without
// the folder, nothing is saved and nothing is reported.
#pragma once

// Answers 1 when a picture was written (the key handler ignores it).
int SaveScreenshot();

// The loading screen: a full-screen start picture with a progress bar, the
// client's version and the edition's grade pictures, drawn by the start-up
// steps and the zone load. Its loader also loads the window skins, the tip
// frame and the second bag's frame that other windows share. Everything it
// loads is kept for the life of the process.
#pragma once

#include <string>
#include <vector>

#include "uimgr/panel_skin_images.h"

class BCImage;

inline constexpr int LOADING_GRADE_IMAGE_COUNT = 3;

// The loading screen's pictures. A picture whose file failed to load stays
// (empty, drawn as nothing); the grade pictures an edition does not show
// are null.
extern BCImage* g_pLoadingImage;
extern BCImage* g_pLoadingBarBack;
extern BCImage* g_pLoadingBarFill;
extern BCImage* g_pGradeImages[LOADING_GRADE_IMAGE_COUNT];

// The shared pictures of the same loader; null when not loaded.
// The second item grid's frame, g_pBagGridImage: uimgr/panel_skin_images.h.
extern BCImage* g_pPlayTimeImage;  // edition 0
// The window skins, the tip frame and the help title pictures:
// uimgr/panel_skin_images.h.

// Seeds rand() with the time and loads the pictures above (a failure logs
// "Cannot Load[%s]" with the file name).
void LoadLoadingScreen();
// Start picture, bar at g_iLoadingProgress, version and grade pictures in
// one presented scene, then the pending window messages are handled (a
// WM_QUIT or WM_CLOSE among them is taken off the queue and dropped).
// Nothing without a start picture.
void DrawLoadingScreen();
// The same without the bar, for leaving a zone.
void DrawLoadingScreenNoBar();
// Progress 0, load, draw: once at start-up.
void ResetLoadingScreen();

// Always 1; an accept-everything callback for the front end.
int AlwaysTrue(int ignored);

// The names, in load order, of every file LoadLoadingScreen loads for the
// current edition (for the sample world and tests).
std::vector<std::string> ListLoadingScreenFiles();

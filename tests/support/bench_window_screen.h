// What the window benchmarks share: the screen a window is drawn on (a
// 1024 x 768 device, the UI fonts, the screen layout, the object registry
// and the shared pictures the bag painters draw), and blank pictures for a
// window's backgrounds and icons.
#pragma once

class BCImage;
class GfxApi;
class UiFontSet;

// The null device's factory, for GfxSetApiFactory.
GfxApi* MakeBenchNullApi();

// A blank 32-bit picture of the size on the current device.
BCImage* MakeBenchPicture(int width, int height);

// SDL's dummy video, the device the factory makes at 1024 x 768 with the
// shared quad buffers, the fonts, the screen size and layout, the object
// registry with its handle hooks, and the second bag's frame and the cell
// marks as blank pictures. 1, or 0 at the first step that fails.
int StartBenchWindowScreen(GfxApi* (*factory)(), UiFontSet* fonts);

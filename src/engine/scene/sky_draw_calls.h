// How the sky and the lens flare reach the model and picture classes: a
// sky model is posed and rendered, a lens picture is loaded, drawn centred
// on a point with alpha blending, and freed. Each call goes through a
// replaceable function so that tests can record what the sky draws.
// Main thread only.
#pragma once

class CBTF;
class BCImage;

// Renders a posed model with its draw flags and world matrix (the model
// class's render with no texture reset and no batching). Answers its result.
using SkyModelRenderFn = int (*)(CBTF* model);
// Loads a picture file (path in the game's form); null when it fails.
using SkyPictureLoadFn = BCImage* (*)(const char* path);
// Draws a picture's first frame centred on (x, y), alpha-blended, at scale 1.
using SkyPictureDrawFn = void (*)(BCImage* picture, float centreX, float centreY);
using SkyPictureFreeFn = void (*)(BCImage* picture);

// Null restores the built-in call.
void SetSkyModelRenderFn(SkyModelRenderFn fn);
void SetSkyPictureHooks(SkyPictureLoadFn load, SkyPictureDrawFn draw, SkyPictureFreeFn release);

// Poses the model and renders it; 0 when nothing could be drawn.
int SkyRenderModel(CBTF* model);
BCImage* SkyLoadPicture(const char* path);
void SkyDrawPicture(BCImage* picture, float centreX, float centreY);
void SkyFreePicture(BCImage* picture);

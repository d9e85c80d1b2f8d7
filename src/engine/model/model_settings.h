// Settings that model reading consults: the default texture folder, the
// module texture loader, the compute-bounds switch, the force-DDS switch, and
// the functions that create and destroy a subset's own picture.
//
// Models are read on the main thread and on the asset loader thread, and
// callers set the texture folder, the texture loader and the compute-bounds
// switch around each load. Those three are therefore kept per thread: a load
// sees only what its own thread set, and every thread starts from the
// defaults. The force-DDS switch is a mode of the zone being played, switched
// on by zone loading and read by loads on either thread, so it stays one
// process-wide value. The picture functions are installed once at start-up.
#pragma once

class BTFSubset;
class BCImage;

// Fills a subset's texture binding fields for a texture file name (the part
// after the last backslash); its answer is ignored.
typedef int (*ModelTextureLoaderFn)(const char* fileName, BTFSubset* subset, int context);

void SetModelTextureLoader(ModelTextureLoaderFn loader, int context);
void ClearModelTextureLoader();
ModelTextureLoaderFn GetModelTextureLoader();
int GetModelTextureLoaderContext();

// The folder prefix of textures loaded while a model is read (up to 255
// characters; a longer path is cut).
void SetEngineTextureFolder(const char* path);
const char* GetEngineTextureFolder();

// On: models read on this thread get both bounding boxes measured in their
// loading pose; off (the default): both boxes read zero.
void SetModelComputeBounds(int on);
int GetModelComputeBounds();

// On: model textures load as ".dds" whatever extension the file names.
void SetForceDdsTextures(int on);
int GetForceDdsTextures();

// How a subset without a module texture loader gets its own picture: load
// answers a new picture for (path, force-DDS), possibly empty, or null;
// release destroys one. The picture class installs them; until then subsets
// bound this way have no picture and draw without texture.
typedef BCImage* (*ModelPictureLoadFn)(const char* path, int forceDds);
typedef void (*ModelPictureReleaseFn)(BCImage* picture);
void SetModelPictureFunctions(ModelPictureLoadFn load, ModelPictureReleaseFn release);
BCImage* LoadModelPicture(const char* path, int forceDds);
void ReleaseModelPicture(BCImage* picture);

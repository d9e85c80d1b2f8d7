// A picture source of windows and buttons that do not read their pictures
// from files (the help pictures come out of a pack in packed mode).
#pragma once

#include <cstdint>

// The named picture's file bytes, allocated with new[] (the caller frees
// them with delete[]) and their size in *outSize; null when the source has
// no data for the name.
typedef uint8_t* (*UIImageLoaderFn)(const char* name, uint32_t* outSize);

class BCImage;
// Decodes the loader's bytes for the name into the picture and frees them.
// 1 when decoded, 0 when the bytes are no picture, -1 when the loader had no
// data (the picture stays as it was).
int LoadImageThroughLoader(UIImageLoaderFn loader, const char* name, BCImage* picture);

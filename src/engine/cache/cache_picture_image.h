// The caches' picture functions over BCImage: decode reads the file and
// decodes it into memory with the platform's image readers (no device
// call), finish makes the texture on the main thread's device as the
// picture's own loaders would (a power-of-two texture with a full mip
// chain in the managed pool). Installed by default.
#pragma once

struct CachePictureHooks;

const CachePictureHooks* GetImageCachePictureHooks();

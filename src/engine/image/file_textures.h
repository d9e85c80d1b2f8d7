// The texture manager of picture files: one device texture per file and
// load form, shared by every picture that loads it. A close button that a
// hundred windows show is read and decoded once; each picture holds a
// reference, and the texture goes when its last user lets it go.
//
// Contracts:
// - A file is known by its real path (after the file layer's resolution)
//   and its identity on disk (size, change time, file number): a file
//   rewritten or replaced since it was loaded loads afresh, while pictures
//   that hold the old texture keep it.
// - The load form is the texture reader's whole parameter set and the
//   device: a mip-chained load and an exact-size load of one file are two
//   textures.
// - Default-pool textures are never shared: a device reset needs their
//   users to let them go and make them again.
// - A shared texture is read only: no user writes its pixels.
// - Every function is thread-safe (the asset loader thread loads pictures
//   too).
#pragma once

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/texture_loader.h"

// Makes the texture of the file `name` (a game path) with params: the
// shared one when this file in this form is held already (a reference is
// added and *info is what the file held), else through make, which reads
// the file and creates the texture (answering the reader's result). A
// texture that make creates is kept for the next load. info may be null.
typedef GfxResult (*FileTextureMakeFn)(const char* name, const GfxTextureLoadParams& params, GfxImageInfo* info,
                                       GfxTexture** texture);
GfxResult AcquireFileTexture(const char* name, const GfxTextureLoadParams& params, GfxImageInfo* info,
                             GfxTexture** texture, FileTextureMakeFn make);

// Gives back one user's reference to a picture texture and clears the
// pointer; a shared texture whose last user this was is released and
// forgotten. Safe on null and on textures that are not shared.
void ReleasePictureTexture(GfxTexture*& texture);

// The shared textures held now.
int CountFileTextures();
// Lets go of every shared texture: the users keep theirs, later loads read
// the files again (the device is going).
void ForgetFileTextures();

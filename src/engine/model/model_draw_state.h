// What model drawing needs besides the model: how a picture yields the
// texture of one of its frames (pictures stay opaque to the model code; the
// texture manager installs these for its pictures, see
// InstallSharedModelTextures), the stage-one operation selector of the
// overlay flag, the material every model subset is drawn with, and the
// shared model buffers as the target of the geometry export.
#pragma once

#include "platform/gfx/gfx_device.h"

class BCImage;

using ModelPictureFrameCountFn = int (*)(BCImage* picture);
// The texture of one frame (frame 0 for a picture without frames); null for
// a picture that has no texture.
using ModelPictureFrameTextureFn = GfxTexture* (*)(BCImage* picture, int frame);
void SetModelPictureFrameFunctions(ModelPictureFrameCountFn count, ModelPictureFrameTextureFn texture);
int GetModelPictureFrameCount(BCImage* picture);
GfxTexture* GetModelPictureFrameTexture(BCImage* picture, int frame);

// Stage 1's colour operation under the overlay flag: 0 modulate 2x,
// 1 modulate 4x, 2 add, 3 add signed, 4 add signed 2x (others: modulate 2x).
void SetModelStageOneOp(int selector);
int GetModelStageOneOp();

// The material of every model subset: white diffuse, ambient and specular,
// no emission, power 50 (the render-state reset fills it again).
extern GfxMaterial g_defaultMaterial;

// Makes the device's shared model buffers the target of the geometry export
// unless another target is installed.
void UseSharedModelBufferTarget();

// The light-space depth map of the world's shadows: its render targets, the
// light above the player, and the pass that renders the casters into it
// before every world frame.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"
#include "platform/math/math_types.h"

// The light: its offset from the player, the view square, the depth range
// around the light distance, the caster ranges, the unit light direction and
// the caster-cull camera.
inline constexpr Vec3 SHADOW_LIGHT_OFFSET{-1000.0f, 5000.0f, 0.0f};
inline constexpr float SHADOW_VIEW_SIZE = 7200.0f;
inline constexpr float SHADOW_NEAR_BEFORE = 2000.0f;
inline constexpr float SHADOW_FAR_BEYOND = 5000.0f;
inline constexpr int SHADOW_TERRAIN_RANGE_MIN = 0;
inline constexpr int SHADOW_TERRAIN_RANGE_MAX = 7800;
inline constexpr int SHADOW_UNIT_RANGE_MIN = 0;
inline constexpr int SHADOW_UNIT_RANGE_MAX = 1000;
inline constexpr Vec4 SHADOW_UNIT_LIGHT_DIR{-1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr float SHADOW_CULL_PULL_BACK = 600.0f;
inline constexpr float SHADOW_CULL_FOV = 0.785398163f;
inline constexpr float SHADOW_CULL_NEAR = 8.0f;
inline constexpr float SHADOW_CULL_FAR = 10600.0f;

extern uint8_t g_bShadowMap;
extern float g_fShadowMapWidth;
extern float g_fShadowMapHeight;
extern GfxTexture* g_pShadowMapTex[2];
extern GfxTexture* g_pShadowDepthTex;
extern Vec3 g_vShadowSnapPos;
extern Mat4 g_matLightView;
extern Mat4 g_matLightProj;
extern Mat4 g_matLightViewProj;
extern Mat4 g_matShadowTexProj;

// 1 when the adapter offers R32F render-target textures, depth-stencil
// textures of the depth format and shader model 2 programs.
int CheckShadowMapSupport();
uint8_t IsShadowMapEnabled();
void SetShadowMapEnabled(uint8_t on);
// (Re)creates the two R32F targets and the depth texture, 2048 square when
// the adapter allows, else 1024.
int _G_InitShadowMapTextures();
void ReleaseShadowMapTextures();
// Moves the light eye for the player's eye position P in whole texels
// across the light and in half units along it; answers the new eye.
Vec3 SnapShadowEye(const Vec3& playerEye);
// The pass; 0 at once for a non-zero flag or a missing shadow effect.
int RenderShadowMapPass(float x, float y, float z, int flag);
// Sets "g_matLightWorld" of the shadow-map effect; the static-mesh shadow
// callback of the model drawing.
int SetLightWorldMatrix(const Mat4* world);
void SetLightWorldMatrixCallback(const Mat4* world);

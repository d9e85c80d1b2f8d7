// How the unit appearance model hands one of its meshes to the model
// renderer: every mesh draw passes through one function with everything the
// model decided for it (flags, colour picture, glow level, specular light,
// texture), so that the draw rules can be watched from outside. The default
// sets the model's states and renders it fixed-function, or, when the draw
// names an effect, through that effect inside the pass its caller began.
#pragma once

#include <cstdint>

class CBTF;
class BCImage;
class GfxEffect;

enum UnitMeshKind : int {
  UNIT_MESH_BASE = 0,
  UNIT_MESH_SKELETON = 1,
  UNIT_MESH_EQUIP = 2,
  UNIT_MESH_BODY = 3,
};

struct UnitMeshDraw {
  CBTF* pModel = nullptr;
  int iKind = UNIT_MESH_BASE;
  int iSlot = 0;         // the model slot of an equipment or body mesh
  uint32_t dwFlags = 0;  // model draw flags
  int iGlowLevel = 0;    // 0 .. 6
  int bSpecular = 0;
  int iFrameCounter = 0;
  BCImage* pColourImage = nullptr;  // second texture (flag 0x200)
  BCImage* pTexture = nullptr;      // replaces the model's own textures
  float fTexScroll = 0.0f;          // texture-coordinate translation
  float afFade[2] = {};             // texture offset pair of the faded draw
  int bDeferred = 0;                // drawn from the translucent list
  int bShadow = 0;                  // the shadow draw
  int iShadowMode = 0;              // 0 base and skeleton, 1 parts (alpha-tested)
  // The effect whose pass is begun: the mesh goes through it (into the
  // shadow map with bShadow). Null: fixed function.
  GfxEffect* pEffect = nullptr;
};

struct UnitMeshRenderHooks {
  // Null: the default renderer.
  void (*pfnDraw)(const UnitMeshDraw& draw) = nullptr;
};
extern UnitMeshRenderHooks g_unitMeshRenderHooks;

// Draws one mesh through the installed function or the default renderer.
void DrawUnitMesh(const UnitMeshDraw& draw);
// The default: sets the model's flags, frame counter, scroll and textures,
// the specular and texture-factor states, renders, and restores the model.
void DrawUnitMeshDefault(const UnitMeshDraw& draw);

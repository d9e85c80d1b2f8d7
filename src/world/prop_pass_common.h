// What the prop passes and the prop caster passes share: the definition
// ranges, the collection of the visible props nearest first, the structure
// table and its batches. Main thread only.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_effect.h"

class BCTerrain;
class BCVoDoodad;
class BCVoObject;

// Structures and props that never fade; props from 51000 on fade with
// distance; grass is 52000 + its type.
inline constexpr int PROP_STRUCT_FIRST_ID = 50000;
inline constexpr int PROP_STRUCT_LAST_ID = 50999;
inline constexpr int PROP_FADING_FIRST_ID = 51000;
inline constexpr int PROP_GRASS_FIRST_ID = 52000;
// Props the character scene leaves out, and the flowing prop drawn early.
inline constexpr int PROP_SCENE_HIDDEN_A = 50245;
inline constexpr int PROP_SCENE_HIDDEN_B = 50296;
inline constexpr int PROP_FLOWING_EARLY = 50193;
// The model alpha-test reference of the prop passes.
inline constexpr int PROP_ALPHA_TEST_REF = 90;
// A structure type stops taking props when its vertices or one material's
// indices reach this; the line is written when the vertices reach the
// buffer's 65,000.
inline constexpr int PROP_BATCH_STOP_COUNT = 60000;
// Grass geometry of one type: past these it is not drawn that frame.
inline constexpr int GRASS_TYPE_MAX_VERTICES = 0x28000;  // 163,840
inline constexpr int GRASS_TYPE_MAX_INDICES = 0x50000;   // 327,680
// Grass levels of detail by the squared distance from the camera eye.
inline constexpr double GRASS_LEVEL1_DISTANCE_SQ = 62500.0;    // 250 units
inline constexpr double GRASS_LEVEL2_DISTANCE_SQ = 1000000.0;  // 1,000 units

// The detail switch: grass takes its farther levels with distance. On from
// start.
extern int g_bDoodadLevelOfDetail;

inline bool IsCharacterScene(int sceneFlag) { return sceneFlag == 1 || sceneFlag == 2; }

// Prop a is drawn before prop b (-1) when it lies nearer the camera eye in
// x and z; else 1, equal distances included.
int ComparePropDrawOrder(const BCVoObject* a, const BCVoObject* b);

// Empties the visible, alpha and effect-owner lists, sets the model
// alpha-test reference, replaces (x, y, z) by the focus position while a
// zone is loaded and collects the prop tree against g_frustumView (in the
// character scene without distance culling), nearest first.
void CollectVisiblePropsSorted(BCTerrain* terrain, float* x, float* y, float* z, int sceneFlag);

// Enters a structure into its type (definition id - 50000). With logInvalid
// a type of 400 or more writes "INVALID MAX_DRAW_STRUCT_TYPE_COUNT" once
// per map; it is never stored.
void EnterStructure(BCTerrain* terrain, BCVoDoodad* prop, int logInvalid);

// The states a structure type is drawn with, by its first prop.
enum class StructBatchStates { kFixed, kEffect, kCaster };

// Gathers and draws every structure type that holds props, then empties it.
// With an effect the textures go to its "tex0" and its changes are
// committed before each draw. Answers the draws made.
int DrawStructureBatches(BCTerrain* terrain, StructBatchStates states, GfxEffect* effect);

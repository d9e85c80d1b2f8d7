// The shared prop buffers, made once at start-up in system memory with
// write-only use and kept to process end: the grass buffers and the prop
// batch buffers into which posed prop models are gathered and drawn with one
// indexed draw per material. A draw that needs a buffer that was not made is
// skipped.
//
// A prop model is gathered by CBTF::AddToRenderBatch into
// g_propBatchVertices (32-byte vertices in world space) and into the batch
// slots of a prop list set, whose index arrays are g_awPropBatchSlotIndices;
// the vertices are then copied into g_vbPropBatch and each slot's indices in
// turn into g_ibPropBatch. Nothing is ever copied past a buffer's end.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/model/btf_mesh.h"
#include "platform/gfx/gfx_device.h"
#include "world/prop_draw_lists.h"

class BTFSubset;
class CBTF;

inline constexpr uint32_t PROP_BATCH_FVF = GFX_FVF_XYZ | GFX_FVF_NORMAL | GFX_FVF_TEX1;  // 32-byte vertices
inline constexpr uint32_t GRASS_FVF = GFX_FVF_XYZ | GFX_FVF_TEX1;                        // 20-byte vertices
inline constexpr int PROP_BATCH_VERTEX_COUNT = 65000;
inline constexpr int PROP_BATCH_INDEX_COUNT = 65100;
inline constexpr int GRASS_VERTEX_COUNT = 163940;
inline constexpr int GRASS_INDEX_COUNT = 327780;
inline constexpr uint32_t PROP_BATCH_VERTEX_BYTES = PROP_BATCH_VERTEX_COUNT * 32u;  // 2,080,000
inline constexpr uint32_t PROP_BATCH_INDEX_BYTES = PROP_BATCH_INDEX_COUNT * 2u;     // 130,200
inline constexpr uint32_t GRASS_VERTEX_BYTES = GRASS_VERTEX_COUNT * 20u;            // 3,278,800
inline constexpr uint32_t GRASS_INDEX_BYTES = GRASS_INDEX_COUNT * 2u;               // 655,560
static_assert(sizeof(BTFVertex) == 32, "prop batch vertex");

extern GfxVertexBuffer* g_vbGrass;
extern GfxIndexBuffer* g_ibGrass;
extern GfxVertexBuffer* g_vbPropBatch;
extern GfxIndexBuffer* g_ibPropBatch;
extern BTFVertex g_propBatchVertices[PROP_BATCH_VERTEX_COUNT];
extern uint16_t g_awPropBatchSlotIndices[PROP_BATCH_SLOT_COUNT][PROP_BATCH_INDEX_COUNT];

// Makes the four buffers in the order above, each only when the one before
// was made; 1 with all four, else 0 (a failure is not reported further).
int CreatePropBatchBuffers();
void ReleasePropBatchBuffers();

// The texture of a prop model material: frame 0 of the picture fetched
// through the shared textures (by name, with the model texture group
// override when one is set) or of the material's own picture; null without.
GfxTexture* GetPropMaterialTexture(const BTFSubset* subset);

// Clears the slots, gathers the posed model into g_propBatchVertices and the
// slots (at most 15 materials) and copies the gathered vertices into
// g_vbPropBatch. Answers the vertex count, or -1 when g_vbPropBatch is
// missing or cannot be locked (then nothing may be drawn).
int GatherPropModel(CBTF* model, BCPropDrawLists* lists);

// Draws every gathered slot that has a texture: its indices are copied into
// g_ibPropBatch (a slot whose copy fails is not drawn) and one indexed
// triangle list is drawn over the vertexCount gathered vertices with world
// identity, no vertex shader and the 32-byte vertex format. Without an
// effect the texture goes to stage 0; with one it goes to the effect's
// "tex0" and the effect's changes are committed before the draw. Answers the
// number of slots drawn.
int DrawPropBatchSlots(BCPropDrawLists* lists, int vertexCount, GfxEffect* effect);

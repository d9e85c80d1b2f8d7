// What the terrain passes share: the frame's fog colour, the view frustum
// taken again from the device's transforms, and the tile passes' index
// runs. A tile texture's records can hold more indices than the index
// buffer (44,999 records of 6 against 240,000), so its list is drawn in
// runs that fit.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_effect.h"

class BCTerrain;

inline constexpr int TERRAIN_INDEX_BUFFER_INDICES = 240000;  // index buffer 1

// The fog colour of the frame as an opaque ARGB word.
uint32_t TerrainFogColourArgb();
// g_frustumView from the device's view x projection.
void UpdateTerrainViewFrustum();
// An indexed triangle list over the frame's g_iTerrainVertexCount vertices
// from index 0 (nothing for no triangles).
void DrawTerrainTriangles(int triangles);
// The parameters every terrain effect draw sets: the view-projection, the
// light matrix, the terrain and fog colours, the shadow size, the specular
// light, the camera, the fog range, no global alpha and no specular power.
void SetTerrainEffectParameters(GfxEffect* fx);
// Copies count indices into the buffer from its start: 1, or 0 when the
// lock fails or they do not fit.
int FillTerrainIndices(GfxIndexBuffer* buffer, const uint16_t* indices, int count, uint32_t lockFlags);

// Called for each run with its triangle count; the indices start at 0 of
// the buffer.
using TerrainRunFn = void (*)(void* context, int triangles);
// Walks tile texture id's record chain, newest first, copying the records'
// indices into the buffer and drawing a run whenever the next record would
// not fit (and at the end). Answers the runs drawn; a failed lock ends the
// walk.
int DrawTileChainRuns(const BCTerrain& terrain, int id, GfxIndexBuffer* buffer, int capacity, uint32_t lockFlags,
                      TerrainRunFn draw, void* context);

// The bone palette of skinned meshes: for the container being processed,
// entry i is bone i's offset matrix times the combined matrix of the frame
// that moves it. Every operation that skins (bounds, drawing, buffer writing)
// rebuilds it for its container and reads it only until it returns.
#pragma once

#include "engine/model/btf_format.h"
#include "engine/model/btf_mesh_container.h"
#include "platform/math/math_types.h"

// One palette per thread: the asset loader thread measures the bounds of the
// models it reads while the main thread draws skinned models.
extern thread_local Mat4 g_matBonePalette[MAX_BONE_PALETTE];

// Fills g_matBonePalette for the container's bones, in order. 0 at the first
// bone without a bound matrix (the caller then leaves the container alone),
// also for a container with more bones than the palette holds; else 1.
int BuildBonePalette(const BTFMeshContainer* container);

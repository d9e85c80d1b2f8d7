// The steps every model draw routine shares: copying a mesh into the shared
// model vertex buffer, writing a subset's faces into the shared index buffer,
// binding both, and the CPU blend of the influence lists. A copy that does
// not fit a buffer is refused (one error-log line) and the draw answers 0.
#pragma once

#include "engine/model/btf_mesh.h"
#include "engine/model/btf_subset.h"
#include "platform/math/math_types.h"

// Vertex format of the shared model vertex buffer: position, normal, one
// texture coordinate set.
inline constexpr uint32_t BTF_DRAW_FVF = 0x112;

// The mesh's vertices into the shared buffer from its start, the scroll
// offsets added to u and v when either is non-zero. 0 when the lock fails.
int CopyMeshToModelBuffer(const BTFMesh* mesh, float scrollU, float scrollV, const char* caller);
// The subset's faces as 16-bit vertex indices from the start of the shared
// index buffer. 0 when the lock fails.
int WriteSubsetFaces(const BTFMesh* mesh, const BTFSubset* subset, const char* caller);
// Stream 0 = shared vertex buffer (stride 32), no vertex shader, the
// model vertex format.
void BindModelVertexStream();
void BindModelIndexStream();
// Σ weight k x palette entry of bone k.
Mat4 BlendPaletteMatrix(const float* weights, const uint8_t* bones, int count);
// Overwrites the slots of the subset's influence vertices in dst (the locked
// shared buffer) with src skinned by the palette: positions by the full
// matrix, normals by its 3x3 part unless positionsOnly. A record naming a
// vertex or bone out of range is skipped. Answers the records written.
uint32_t BlendInfluenceVertices(BTFVertex* dst, const BTFMesh* mesh, const BTFSubset* subset, uint16_t boneCount,
                                bool positionsOnly);
// The shadow pass's blend: each influence vertex's position by the one bone
// of largest weight (ties: the later bone of two or three, the earlier of
// four); normals are left alone.
void ShadowInfluenceVertices(BTFVertex* dst, const BTFMesh* mesh, const BTFSubset* subset, uint16_t boneCount);
// The bone a shadow-pass vertex follows, by the rule above.
int ShadowBoneOf(const float* weights, const uint8_t* bones, int count);

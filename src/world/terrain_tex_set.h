// BCTerrainTexSet: the visible tile quads of the shader terrain path,
// collected per alpha layer every frame by the batched emitter, so that the
// batched draw needs one draw for the base texture and one per layer. It
// also keeps each tile texture's rectangle in the tile atlas.
//
// The lists are allocated once per zone (Create) and cleared every frame.
// AppendQuad refuses a quad its layer's list (or, for a shared quad, the
// shared list) has no room for, so no list is ever written past its
// capacity. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "world/map_format.h"

inline constexpr int TEXSET_VERTEX_CAPACITY = 160000;
inline constexpr int TEXSET_INDEX_CAPACITY = 240000;
inline constexpr int TEXSET_QUAD_INDICES = 6;

class BCTerrainTexSet {
 public:
  // Allocates the shared list and the 50 layer lists; every count 0.
  void Create(int vertexCapacity, int indexCapacity);
  // The frame's quad counts, shared count and layer counts to 0.
  void Clear();
  // Appends i0 + base .. i5 + base to the layer's list and, when noShared is
  // 0, to the shared list, and counts a quad for the tile texture id. 1, or
  // 0 with nothing appended when a list it needs is full (or the layer or
  // id lies outside the tables).
  int AppendQuad(const uint16_t indices[TEXSET_QUAD_INDICES], int base, int tileId, int layer, int noShared);
  // Whether a quad of this layer (and the shared list when shared) fits.
  int HasRoom(int layer, int shared) const;
  void Destroy();

  int m_aiQuadCount[TILE_TEXTURE_COUNT] = {};
  float m_afUMin[TILE_TEXTURE_COUNT] = {};
  float m_afVMin[TILE_TEXTURE_COUNT] = {};
  float m_afUMax[TILE_TEXTURE_COUNT] = {};
  float m_afVMax[TILE_TEXTURE_COUNT] = {};
  int m_iVertexCapacity = 0;
  int m_iIndexCapacity = 0;
  int m_iSharedIndexCount = 0;
  std::unique_ptr<uint16_t[]> m_pSharedIndices;
  int m_aiLayerIndexCount[ALPHA_LAYER_COUNT] = {};
  std::unique_ptr<uint16_t[]> m_apLayerIndices[ALPHA_LAYER_COUNT];
  int m_aiLayerVertexCount[ALPHA_LAYER_COUNT] = {};
};

/*
 * Gathers the terrain's quads into 16-bit index lists, so that the batched draw can issue many
 * quads in one call. Create allocates the lists and must come before any quad is added; AppendQuad
 * files a quad under its alpha layer and, unless told otherwise, in the shared list too. The draw
 * reads the shared list for the base texture and then the layer lists for the tiles. Clear empties
 * the counts but keeps the memory, while Destroy gives up both.
 */
#include "world/terrain_tex_set.h"

#include <cstring>

void BCTerrainTexSet::Create(int vertexCapacity, int indexCapacity) {
  Destroy();
  // A negative capacity becomes 0, and HasRoom then refuses every quad.
  m_iVertexCapacity = vertexCapacity > 0 ? vertexCapacity : 0;
  m_iIndexCapacity = indexCapacity > 0 ? indexCapacity : 0;
  m_pSharedIndices.reset(new uint16_t[size_t(m_iIndexCapacity)]);
  for (auto& list : m_apLayerIndices) list.reset(new uint16_t[size_t(m_iIndexCapacity)]);
  // The per-layer vertex arrays of the layout are not made: the batched
  // draw reads its vertices from the one terrain vertex buffer, and 50 of
  // them for 160,000 vertices would hold 144 MB that nothing reads.
  Clear();
}

void BCTerrainTexSet::Clear() {
  std::memset(m_aiQuadCount, 0, sizeof(m_aiQuadCount));
  m_iSharedIndexCount = 0;
  std::memset(m_aiLayerIndexCount, 0, sizeof(m_aiLayerIndexCount));
  std::memset(m_aiLayerVertexCount, 0, sizeof(m_aiLayerVertexCount));
}

int BCTerrainTexSet::HasRoom(int layer, int shared) const {
  if (layer < 0 || layer >= ALPHA_LAYER_COUNT || !m_apLayerIndices[layer]) return 0;
  // Room is checked for a whole quad, so a list never ends in part of one.
  if (m_aiLayerIndexCount[layer] + TEXSET_QUAD_INDICES > m_iIndexCapacity) return 0;
  if (shared && m_iSharedIndexCount + TEXSET_QUAD_INDICES > m_iIndexCapacity) return 0;
  return 1;
}

int BCTerrainTexSet::AppendQuad(const uint16_t indices[TEXSET_QUAD_INDICES], int base, int tileId, int layer,
                                int noShared) {
  if (tileId < 0 || tileId >= TILE_TEXTURE_COUNT || !HasRoom(layer, noShared == 0)) return 0;
  uint16_t* list = m_apLayerIndices[layer].get() + m_aiLayerIndexCount[layer];
  // The indices count from the quad's own base vertex: index 3 with base 400 is stored as 403.
  for (int i = 0; i < TEXSET_QUAD_INDICES; ++i) list[i] = uint16_t(indices[i] + base);
  m_aiLayerIndexCount[layer] += TEXSET_QUAD_INDICES;
  if (noShared == 0) {
    // Copies the entries just written, so the base is already added.
    std::memcpy(m_pSharedIndices.get() + m_iSharedIndexCount, list, sizeof(uint16_t) * TEXSET_QUAD_INDICES);
    m_iSharedIndexCount += TEXSET_QUAD_INDICES;
  }
  ++m_aiQuadCount[tileId];
  return 1;
}

void BCTerrainTexSet::Destroy() {
  m_pSharedIndices.reset();
  for (auto& list : m_apLayerIndices) list.reset();
  m_iVertexCapacity = m_iIndexCapacity = 0;
  Clear();
}

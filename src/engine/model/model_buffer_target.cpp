/*
 * Keeps the one installed buffer target and implements the array-backed target's bounds-checked
 * locks.
 */
#include "engine/model/model_buffer_target.h"

namespace {
ModelBufferTarget* g_pModelBufferTarget = nullptr;
}  // namespace

void SetModelBufferTarget(ModelBufferTarget* target) { g_pModelBufferTarget = target; }
ModelBufferTarget* GetModelBufferTarget() { return g_pModelBufferTarget; }

BTFVertex* ModelArrayBufferTarget::LockVertices(uint32_t first, uint32_t count) {
  // The sum is taken in 64 bits, since a first near the top of uint32_t would otherwise wrap and
  // pass the check.
  if (uint64_t(first) + count > m_vertices.size()) return nullptr;
  return m_vertices.data() + first;
}

uint16_t* ModelArrayBufferTarget::LockIndices(uint32_t first, uint32_t count) {
  if (uint64_t(first) + count > m_indices.size()) return nullptr;
  return m_indices.data() + first;
}

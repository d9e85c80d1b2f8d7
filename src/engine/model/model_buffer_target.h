// Where the model writers put the vertices and indices that a render batch
// then draws with one indexed triangle list: the device's shared model vertex
// buffer (32-byte BTFVertex) and shared model index buffer (16-bit). The
// device side installs a target over its two buffers; tests and tools can use
// the array target below. Main thread only, as the shared buffers are.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/btf_mesh.h"

class ModelBufferTarget {
 public:
  virtual ~ModelBufferTarget() = default;
  // count vertices (indices) from position first on, or null when the range
  // does not fit the buffer; every successful lock is unlocked before the
  // next one of the same buffer.
  virtual BTFVertex* LockVertices(uint32_t first, uint32_t count) = 0;
  virtual void UnlockVertices() = 0;
  virtual uint16_t* LockIndices(uint32_t first, uint32_t count) = 0;
  virtual void UnlockIndices() = 0;
};

// The target of CBTF::WriteToSharedBuffers; null (the default): the writers
// write nothing.
void SetModelBufferTarget(ModelBufferTarget* target);
ModelBufferTarget* GetModelBufferTarget();

// A target over two arrays of fixed room.
class ModelArrayBufferTarget : public ModelBufferTarget {
 public:
  ModelArrayBufferTarget(uint32_t vertexRoom, uint32_t indexRoom) : m_vertices(vertexRoom), m_indices(indexRoom) {}
  BTFVertex* LockVertices(uint32_t first, uint32_t count) override;
  void UnlockVertices() override {}
  uint16_t* LockIndices(uint32_t first, uint32_t count) override;
  void UnlockIndices() override {}

  std::vector<BTFVertex> m_vertices;
  std::vector<uint16_t> m_indices;
};

// The geometry of a mesh container: vertices, faces and the records that
// only tools fill, kept with the mesh.
#pragma once

#include <cstdint>

#include "engine/model/btf_format.h"

// Also the layout of the shared model vertex buffer (position, normal, one
// texture coordinate set).
struct BTFVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};

// Three vertex indices, then three values the model code keeps but never reads.
struct BTFFace {
  uint32_t v[3];
  uint32_t extra[3];
};

struct BTFSkinVertex {
  BTFVertex vertex;
  float weights[4];
  uint8_t bones[4];
};

static_assert(sizeof(BTFVertex) == BTF_VERTEX_SIZE, "vertex record");
static_assert(sizeof(BTFFace) == BTF_FACE_SIZE, "face record");
static_assert(sizeof(BTFSkinVertex) == BTF_SKIN_VERTEX_SIZE, "skin vertex record");

class BTFMesh {
 public:
  BTFMesh() = default;
  ~BTFMesh() { Release(); }
  BTFMesh(const BTFMesh&) = delete;
  BTFMesh& operator=(const BTFMesh&) = delete;

  // Frees every array and zeroes the counts.
  void Release();

  uint32_t m_nVertices = 0;
  uint32_t m_nAux = 0;
  uint32_t m_nFaces = 0;
  uint32_t* m_pDupIndices = nullptr;  // per vertex; filled only by an importer
  BTFVertex* m_pVertices = nullptr;
  uint8_t* m_pAux = nullptr;  // m_nAux records of 16 bytes, kept with the file
  BTFFace* m_pFaces = nullptr;
  BTFSkinVertex* m_pSkinVertices = nullptr;
  uint16_t m_wMaxWeightsPerVertex = 0;
  uint16_t m_wMaxWeightsPerFace = 0;
};

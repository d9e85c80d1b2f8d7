/*
 * Frees the mesh arrays and nulls their pointers, so a second release, as from the destructor,
 * deletes nothing.
 */
#include "engine/model/btf_mesh.h"

void BTFMesh::Release() {
  delete[] m_pDupIndices;
  delete[] m_pVertices;
  delete[] m_pSkinVertices;
  delete[] m_pAux;
  delete[] m_pFaces;
  m_pDupIndices = nullptr;
  m_pVertices = nullptr;
  m_pSkinVertices = nullptr;
  m_pAux = nullptr;
  m_pFaces = nullptr;
  m_nVertices = m_nAux = m_nFaces = 0;
}

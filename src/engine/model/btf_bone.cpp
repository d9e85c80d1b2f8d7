/*
 * Frees the three arrays a bone owns, each from new[] or null.
 */
#include "engine/model/btf_bone.h"

BTFBone::~BTFBone() {
  delete[] m_szName;
  delete[] m_pVertexIndices;
  delete[] m_pWeights;
}

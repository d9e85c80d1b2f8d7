// Corner, normal and long axis of flat rectangular models such as glow
// sprites: the vertex at the model-space origin with a right angle between
// its face's two edges gives the quad's frame.
#include <cmath>

#include "engine/device/engine_math.h"
#include "engine/model/btf.h"
#include "platform/math/vector.h"

// Running total that CountMeshVertices adds to; GetQuadFrame zeroes it before it counts.
int g_iModelVertexCount = 0;
// Third result of FindMeshCorner, written only when that returns 1 and read by GetQuadFrame right
// after.
Vec3 g_vModelCorner;

namespace {
constexpr float CORNER_TOLERANCE = 0.01f;

inline Vec3 PositionOf(const BTFVertex& v) { return {v.x, v.y, v.z}; }
}  // namespace

int CBTF::CountMeshVertices(BTFMeshContainer* container) {
  if (container->m_pMesh == nullptr || container->m_pMesh->m_nVertices == 0) return 0;
  g_iModelVertexCount += int(container->m_pMesh->m_nVertices);
  return 1;
}

// Goes depth first; the first skinned or vertex-less container ends the whole count, and the total
// keeps what was added before it.
int CBTF::CountFrameVertices(BTFFrame* frame) {
  if (frame == nullptr) return 0;
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext)
    if (c->IsSkinned() || !CountMeshVertices(c)) return 0;
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling)
    if (!CountFrameVertices(child)) return 0;
  return 1;
}

// Compares untransformed vertices with point, so point is in the mesh's own space; the three
// results are then transformed by matrix.
int CBTF::FindMeshCorner(BTFMeshContainer* container, const Mat4& matrix, const Vec3& point, Vec3* cornerA,
                         Vec3* cornerB) {
  const BTFMesh* m = container->m_pMesh;
  if (m == nullptr || m->m_nVertices == 0) return 0;
  uint32_t corner = 0;
  for (; corner < m->m_nVertices; ++corner) {
    Vec3 d = Vec3Subtract(PositionOf(m->m_pVertices[corner]), point);
    if (std::fabs(d.x) <= CORNER_TOLERANCE && std::fabs(d.y) <= CORNER_TOLERANCE && std::fabs(d.z) <= CORNER_TOLERANCE)
      break;
  }
  if (corner == m->m_nVertices) return 0;

  for (uint32_t k = 0; k < container->m_nSubsets; ++k) {
    const BTFSubset& s = container->m_pSubsets[k];
    for (uint32_t i = 0; i < s.m_nFaces; ++i) {
      const uint32_t* c = m->m_pFaces[s.m_pFaceIndices[i]].v;
      uint32_t first, second;
      if (c[0] == corner) {
        first = c[1], second = c[2];
      } else if (c[1] == corner) {
        first = c[0], second = c[2];
      } else if (c[2] == corner) {
        first = c[0], second = c[1];
      } else {
        continue;
      }
      Vec3 a = PositionOf(m->m_pVertices[first]), b = PositionOf(m->m_pVertices[second]);
      // A dot product near zero means a right angle. With point at the origin, (2,0,0) and (0,0,1)
      // give 0 and pass, while (2,0,0) and (2,0,1) give 4 and the search goes on. The edges are
      // not normalized, so longer edges must be closer to a right angle to pass.
      float d = Vec3Dot(Vec3Subtract(a, point), Vec3Subtract(b, point));
      if (d >= -CORNER_TOLERANCE && d <= CORNER_TOLERANCE) {
        TransformPoint(cornerA, a, matrix);
        TransformPoint(cornerB, b, matrix);
        TransformPoint(&g_vModelCorner, PositionOf(m->m_pVertices[corner]), matrix);
        return 1;
      }
    }
  }
  return 0;
}

int CBTF::FindFrameCorner(BTFFrame* frame, const Vec3& point, Vec3* cornerA, Vec3* cornerB) {
  if (frame == nullptr) return 0;
  for (BTFMeshContainer* c = frame->m_pMeshContainer; c; c = c->m_pNext) {
    // Gives up on this frame and its children; the caller still tries the siblings.
    if (c->IsSkinned()) return 0;
    if (FindMeshCorner(c, frame->m_matCombined, point, cornerA, cornerB)) return 1;
  }
  for (BTFFrame* child = frame->m_pChild; child; child = child->m_pSibling)
    if (FindFrameCorner(child, point, cornerA, cornerB)) return 1;
  return 0;
}

int CBTF::GetQuadFrame(Vec3* origin, Vec3* normal, Vec3* axis) {
  if (m_pRootFrame == nullptr) return 0;
  g_iModelVertexCount = 0;
  // The answer is dropped: the total reached decides, and three vertices or fewer cannot make a
  // rectangle.
  CountFrameVertices(m_pRootFrame);
  if (g_iModelVertexCount <= 3) return 0;
  Vec3 a, b;
  if (!FindFrameCorner(m_pRootFrame, Vec3{}, &a, &b)) return 0;
  const Vec3 c = g_vModelCorner;
  Vec3 edge1 = Vec3Subtract(a, c), edge2 = Vec3Subtract(b, c);
  *normal = Vec3Normalize(Vec3Cross(edge1, edge2));
  // Squared lengths are enough to compare. Edges (0,5,1) and (2,0,0) give 1 and 4, so the second
  // becomes the axis although the first is longer in space; a tie keeps edge1.
  float len1 = edge1.x * edge1.x + edge1.z * edge1.z;  // lengths in the X-Z plane
  float len2 = edge2.x * edge2.x + edge2.z * edge2.z;
  *axis = Vec3Normalize(len2 > len1 ? edge2 : edge1);
  *origin = c;
  return 1;
}

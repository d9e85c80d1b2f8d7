// The movement step over the navigation mesh: every walking command calls
// it once a tick with its destination. It picks the running action, plays
// the footsteps, turns the unit a limited angle toward its heading, walks
// the step across as many triangles as the step crosses and slides along a
// wall edge instead of stopping at it. All arithmetic is single precision.
#include <cfloat>
#include <cmath>

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "engine/geometry/ground_tests.h"
#include "engine/geometry/segment_tests.h"
#include "objects/equipment.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/unit_rule_functions.h"
#include "world/nav_mesh.h"
#include "world/terrain.h"

namespace {
constexpr float kArriveDistSq = 1.0f;
constexpr float kEdgeNear = 0.001f;
constexpr float kWallProbe = 0.001f;
constexpr float kBackOff = 0.005f;
constexpr float kPerpendicular = 0.0001f;
constexpr int kHopLimit = 1000;
constexpr int kNoTriangle = -2;  // "no previous triangle" of the walk

constexpr int kItemKindRod = 11;
constexpr int kItemKindHeld35 = 35;

// The triangles of the zone's mesh as the walk reads them.
struct MeshView {
  const BCNavMesh* mesh;

  int Count() const { return mesh->m_iNavMeshCount; }
  int InRange(int tri) const { return tri >= 0 && tri < Count(); }
  // Corner i and i + 1 of the triangle: edge i runs from a to b.
  void Edge(int tri, int i, Vec3* a, Vec3* b) const {
    const NavMesh& t = mesh->m_pNavMesh[tri];
    *a = mesh->m_pVertices[t.aiVertex[i]];
    *b = mesh->m_pVertices[t.aiVertex[(i + 1) % 3]];
  }
  // The triangle across edge i, -1 for a wall (a border or a removed link).
  int Neighbour(int tri, int i) const { return NavNeighbourIndex(mesh->m_pNavMesh[tri].asNeighbour[i], Count()); }
  int Holds(int tri, float x, float z) const { return mesh->HoldsPoint(tri, x, z); }
};

float Length2(float x, float z) { return std::sqrt(x * x + z * z); }

// The slide direction along the wall edge a -> b for a unit at p heading d:
// the part of d along the wall, or, when d is (nearly) square to the wall,
// along the edge toward its end nearer to p (a tie toward a). 0 for an
// edge or a heading that gives no direction (a degenerate triangle).
int SlideDirection(const Vec3& a, const Vec3& b, float px, float pz, float dx, float dz, float* outX, float* outZ) {
  const float ex = b.x - a.x, ez = b.z - a.z;
  const float len = Length2(ex, ez);
  if (!(len > 0.0f)) return 0;
  const float ux = ex / len, uz = ez / len;
  const float dot = dx * ux + dz * uz;
  float sx, sz;
  if (std::fabs(0.0f - dot) <= kPerpendicular) {
    const float toB = Length2(b.x - px, b.z - pz), toA = Length2(a.x - px, a.z - pz);
    if (toB < toA) {
      sx = ex, sz = ez;
    } else {
      sx = -ex, sz = -ez;
    }
  } else {
    sx = ux * dot, sz = uz * dot;
  }
  const float n = Length2(sx, sz);
  if (!(n > 0.0f) || !std::isfinite(n)) return 0;
  *outX = sx / n;
  *outZ = sz / n;
  return 1;
}
}  // namespace

int BCVoUnit::DoMoveNavMesh(BCDelayedCall* /*entry*/, float destX, float /*destY*/, float destZ, int destTri) {
  const float speed = GetMoveSpeed();
  const BCNavMesh* nav = g_bcTerrain.m_pNavMesh;
  if (nav == nullptr || nav->m_pNavMesh == nullptr) return 1;
  const MeshView mesh{nav};
  if (!mesh.InRange(destTri)) return 1;
  // A destination that is no point (from a damaged command) is unusable too.
  if (!std::isfinite(destX) || !std::isfinite(destZ)) return 1;
  const float x = m_vPos.x, z = m_vPos.z;
  const float d2 = (destX - x) * (destX - x) + (destZ - z) * (destZ - z);
  if (d2 < kArriveDistSq) return 1;

  // The running action.
  const int variant = HasCompanion() + 2 * m_bStance;
  uint8_t attr = 0;
  int action;
  switch (m_byAction) {
    case 2: action = HasActionAnimation(15, 1, variant, &attr) ? 15 : 0; break;
    case 21: action = HasActionAnimation(27, 1, variant, &attr) ? 27 : 22; break;
    case 15:
    case 27: action = m_byAction; break;
    default: {
      BCEquipment* held = GetEquipAt(0);
      const int kind = held ? held->GetItemClass() : 0;
      action = kind == kItemKindRod ? 22 : kind == kItemKindHeld35 ? 38 : 0;
      break;
    }
  }
  SetAction(action, 0, 0, 1, -1, 0);

  // The direction of this step.
  m_fMoveHeading = std::atan2(destZ - z, destX - x);
  if (m_bSliding) {
    m_fDirX = m_fSlideDirX;
    m_fDirZ = m_fSlideDirZ;
    m_fVelX = m_fSlideDirX * speed;
    m_fVelZ = m_fSlideDirZ * speed;
  } else {
    const float c = std::cos(m_fMoveHeading), s = std::sin(m_fMoveHeading);
    m_fDirX = c;
    m_fDirZ = s;
    SetVelocity(c * speed, s * speed);
  }
  const float nx = x + m_fVelX, nz = z + m_fVelZ;

  // Two footstep passes a step: a landing foot raises its dust twice.
  FootstepEffects();
  FootstepEffects();

  if (AdvanceFrame(0) == 0) {
    if (m_byAction == 15)
      SetAction(0, 0, 0, 1, -1, 0);
    else if (m_byAction == 27)
      SetAction(22, 0, 0, 1, -1, 0);
  }

  const float turnStep = m_pUnitDef ? m_pUnitDef->GetTurnStep() : UNIT_DEF_TURN_STEP;
  if (!FloatNearlyEqual(m_fAngle, m_fMoveHeading) && turnStep != 0.0f) {
    const float facing = TurnStepToward(m_fMoveHeading);
    SetAngle(facing);
    if (IsRiding())
      if (BCVoUnit* rider = m_hMount.GetUnit()) rider->SetAngle(facing);
  }

  // The walk. A unit standing off the mesh (a triangle the server or a
  // placing left out of range) cannot walk from there: the step reports
  // that it is stuck.
  const int t0 = m_iNavTriangle;
  if (!mesh.InRange(t0)) return 1;
  const float reach2 = speed * speed;
  auto placeAt = [&](float px, float pz, int tri) {
    const float h = g_bcTerrain.GetNavTriHeight(px, pz, t0);
    m_fGroundY = h;
    SetPosition(Vec3{px, h, pz}, tri, 0);
  };
  auto arrive = [&](int tri) {
    const float h = g_bcTerrain.GetNavTriHeight(destX, destZ, tri);
    m_fGroundY = h;
    SetPosition(Vec3{destX, h, destZ}, tri, 0);
    return 1;
  };
  if (t0 == destTri || mesh.Holds(t0, nx, nz)) {
    if (d2 <= reach2) return arrive(t0);
    placeAt(nx, nz, t0);
    return 2;
  }

  const Vec3 p{x, 0.0f, z};
  const Vec3 d{m_fDirX, 0.0f, m_fDirZ};
  // Starts a slide along wall edge i of tri and moves to the stop point.
  auto startSlide = [&](int tri, int i, const Vec3& hit) {
    Vec3 a, b;
    mesh.Edge(tri, i, &a, &b);
    float sx, sz;
    if (!SlideDirection(a, b, x, z, d.x, d.z, &sx, &sz)) return 1;
    m_fSlideDirX = sx;
    m_fSlideDirZ = sz;
    m_vSlideFromDir = Vec3{d.x, 0.0f, d.z};
    m_bSliding = 1;
    placeAt(hit.x, hit.z, tri);
    return 2;
  };

  int w = t0, prev = kNoTriangle;
  for (int counter = 1; counter < kHopLimit; ++counter) {
    if (mesh.Holds(w, nx, nz)) {
      if (d2 <= reach2) return arrive(w);
      placeAt(nx, nz, w);
      if (m_bSliding) {
        bool wallAhead = false;
        for (int i = 0; i < 3 && !wallAhead; ++i) {
          if (mesh.Neighbour(w, i) != -1) continue;
          Vec3 a, b, stop;
          mesh.Edge(w, i, &a, &b);
          const Vec3 e{b.x - a.x, 0.0f, b.z - a.z};
          wallAhead = ClipMoveAgainstEdgeXZ(m_vPos, m_vSlideFromDir, kWallProbe, a, e, &stop, nullptr) == SEG_CROSSING;
        }
        if (!wallAhead) m_bSliding = 0;
      }
      return 2;
    }

    int next = -1;
    // The first edge the step's ray crosses decides.
    for (int i = 0; i < 3 && next < 0; ++i) {
      const int across = mesh.Neighbour(w, i);
      if (across == prev) continue;
      Vec3 a, b, hit = p;
      mesh.Edge(w, i, &a, &b);
      const Vec3 e{b.x - a.x, 0.0f, b.z - a.z};
      if (ClipMoveAgainstEdgeXZ(p, d, speed, a, e, &hit, nullptr) != SEG_CROSSING) continue;
      if (across == -1) return startSlide(w, i, hit);
      next = across;
    }
    // A triangle left behind: the unit already stands in a neighbour.
    for (int i = 0; i < 3 && next < 0; ++i) {
      const int across = mesh.Neighbour(w, i);
      if (across == prev || across == -1) continue;
      if (mesh.Holds(across, x, z)) next = across;
    }
    // The unit stands on an edge line: the nearest such neighbour.
    if (next < 0) {
      float best = FLT_MAX;
      for (int i = 0; i < 3; ++i) {
        const int across = mesh.Neighbour(w, i);
        if (across == prev || across == -1) continue;
        Vec3 a, b;
        mesh.Edge(w, i, &a, &b);
        const float dist = DistanceToLineXZ(x, z, a, b);
        if (dist < -kEdgeNear || dist > kEdgeNear) continue;
        if (std::fabs(dist) < best) {
          best = std::fabs(dist);
          next = across;
        }
      }
    }
    // Nothing leads on: the farthest wall a ray from just behind the unit
    // meets, or boxed in.
    if (next < 0) {
      const Vec3 q{x - kBackOff * d.x, 0.0f, z - kBackOff * d.z};
      float bestT = FLT_MIN;
      int bestEdge = -1;
      Vec3 bestHit = p;
      for (int i = 0; i < 3; ++i) {
        if (mesh.Neighbour(w, i) != -1) continue;
        Vec3 a, b, hit = q;
        float t = 0.0f;
        mesh.Edge(w, i, &a, &b);
        const Vec3 e{b.x - a.x, 0.0f, b.z - a.z};
        if (ClipMoveAgainstEdgeXZ(q, d, speed, a, e, &hit, &t) != SEG_CROSSING || !(t > bestT)) continue;
        bestT = t;
        bestEdge = i;
        bestHit = hit;
      }
      if (bestEdge < 0) return 1;
      return startSlide(w, bestEdge, bestHit);
    }
    prev = w;
    w = next;
  }
  // A follow command retries every tick: the line is written once per
  // command, not once per tick, so it cannot use up the log's numbers.
  if (!m_bNavLoopLogged) {
    m_bNavLoopLogged = 1;
    WriteErrorLog("DoMoveNavMesh[%d][%f,%f][%f,%f] Maybe Infinite loop[%d]", w, double(x), double(z), double(destX),
                  double(destZ), m_pUnitDef ? m_pUnitDef->m_iDefId : m_iDefId);
  }
  return 1;
}

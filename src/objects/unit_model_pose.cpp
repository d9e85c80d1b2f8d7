// The unit model's pose and the pose it keeps for the frame. The models a
// unit shows are shared with every unit that shows them, so a pose lives in
// the shared meshes' frames: each pass of a frame over many units must put
// every unit's pose back before drawing it. Posing anew (linking frames by
// name, binding skins, multiplying every frame's matrices) costs far more
// than copying back what the first pass of the frame computed, so the first
// pose of a frame is kept and the later passes restore it while nothing it
// was computed from has changed (the slots and sources by the model's write
// count).
#include <bit>
#include <cstring>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "engine/cache/asset_generation.h"
#include "engine/cache/tex_mgr.h"
#include "engine/model/btf.h"
#include "engine/model/model_pose_frame.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/unit_model.h"
#include "objects/vo_object.h"

namespace {
// A frame and its child subtree (not its siblings), the frames
// UpdateMatrices and the skin binding visit from a model's root.
template <class Fn>
void VisitTree(BTFFrame* frame, Fn& fn) {
  fn(frame);
  for (BTFFrame* c = frame->m_pChild; c; c = c->m_pSibling) VisitTree(c, fn);
}

bool Rooted(const CBTF* mesh) { return mesh && mesh->m_pRootFrame; }

// Whether ApplyKey writes the linked frame's local matrix.
bool WritesKey(const BTFFrame* f, const CBTF* animation) {
  return f->m_pLinkFrame && animation->m_wAniFrameCount > 0 && f->m_pKeys && f->m_wKeyCount != 0;
}
}  // namespace

// What a pose read (the key) and what it wrote into the shared meshes.
struct BCUnitModel::KeptPose {
  // The key (its words first, then the world matrix: a restore reads them
  // all, then the short lists after them).
  uint32_t uFrame = 0;
  uint32_t uGeneration = 0;
  int iFrame = 0;
  int bCommandModels = 0;
  int bMine = 0;
  int iLoadNow = 0;
  // Some lookup found no model: whether a miss loads at once may then answer
  // otherwise, so the load switch is part of the key.
  int bMissing = 0;
  // The slots, overrides and sources, as the model's write count.
  uint32_t uWrites = 0;
  BCVoObject* pOwner = nullptr;
  Mat4 matWorld;
  // Whether the links and bones below are those the pose made for m and
  // pAnimation under uGeneration.
  bool bLinks = false;
  // What the pose found and wrote (the mesh set last: a restore reads the
  // held copy of it, so the lines every restore reads stay together).
  int iSet = 0;
  CBTF* pAnimation = nullptr;
  // Of m, as the links were kept: the body slots with a mesh and a root,
  // the equipment slots whose drawn mesh has a root, and those of them
  // linked; a restore visits only these slots, in slot order.
  uint32_t uBodyRooted = 0;
  uint32_t uEquipRooted = 0;
  uint32_t uEquipLinked = 0;
  std::vector<BTFFrame*> aniLinks;  // per animated frame
  std::vector<Mat4> aniLocals;      // the keyed local matrices, in animated-frame order
  std::vector<Mat4*> bones;         // the body skins' bound bone matrices
  std::vector<Mat4> combined;       // every posed frame, in pose order
  BTFFrame* apEquipLinks[UNIT_MODEL_EQUIP_SLOTS] = {};
  MeshSet m;
};

BCUnitModel::BCUnitModel() = default;

BCUnitModel::~BCUnitModel() { FreeMergedModel(); }

namespace {
int OwnerUsesCommandModels(BCVoObject* owner) {
  BCVoUnit* unit = owner ? owner->AsUnit() : nullptr;
  return unit && unit->GetCmdCode() == EQUIP_COMMAND_MODEL_CMD;
}
}  // namespace

bool BCUnitModel::KeptPoseMatches(int frame) const {
  const KeptPose* k = m_pKeptPose.get();
  if (k == nullptr || k->uFrame != g_uModelPoseFrame || k->iFrame != frame) return false;
  if (k->uGeneration != GetAssetGeneration() || k->pOwner != m_pOwner) return false;
  if (k->bMissing && k->iLoadNow != g_bLoadAssetsNow) return false;
  if (std::memcmp(&k->matWorld, &m_matWorld, sizeof(Mat4)) != 0) return false;
  if (k->uWrites != m_uWrites) return false;
  const int mine = m_pOwner != nullptr && m_pOwner == g_bcMyUnit.GetUnit();
  return k->bMine == mine && k->bCommandModels == OwnerUsesCommandModels(m_pOwner);
}

void BCUnitModel::KeepLinks(const MeshSet& m, CBTF* animation) {
  KeptPose& k = *m_pKeptPose;
  k.aniLinks.clear();
  if (animation)
    for (BTFFrame* f = animation->m_pAniFrames; f; f = f->m_pNextAni) k.aniLinks.push_back(f->m_pLinkFrame);
  ForUnitModelBits(k.uEquipRooted, [&k](int i) { k.apEquipLinks[i] = nullptr; });
  k.uBodyRooted = k.uEquipRooted = k.uEquipLinked = 0;
  ForUnitModelBits(m.DrawnMask(), [&](int i) {
    CBTF* mesh = m.Drawn(i);
    if (!Rooted(mesh)) return;
    k.apEquipLinks[i] = mesh->m_pRootFrame->m_pLinkFrame;
    k.uEquipRooted |= 1u << i;
    if (k.apEquipLinks[i]) k.uEquipLinked |= 1u << i;
  });
  ForUnitModelBits(m.uBody, [&](int i) {
    if (Rooted(m.apBody[i])) k.uBodyRooted |= 1u << i;
  });
  k.bones.clear();
  auto keepBones = [&k](BTFFrame* f) {
    for (BTFMeshContainer* c = f->m_pMeshContainer; c; c = c->m_pNext)
      if (c->m_pMesh && c->m_ppBoneMatrices)
        k.bones.insert(k.bones.end(), c->m_ppBoneMatrices, c->m_ppBoneMatrices + c->m_wBoneCount);
  };
  if (m.pB3B) ForUnitModelBits(k.uBodyRooted, [&](int i) { VisitTree(m.apBody[i]->m_pRootFrame, keepBones); });
}

void BCUnitModel::KeepPose(const MeshSet& m, CBTF* animation, int frame, int set, int loadNow, uint32_t generation,
                           bool linksKept, bool sameMeshes) {
  if (!m_pKeptPose) m_pKeptPose = std::make_unique<KeptPose>();
  KeptPose& k = *m_pKeptPose;
  k.uFrame = g_uModelPoseFrame;
  k.uGeneration = generation;
  k.iLoadNow = loadNow;
  k.iFrame = frame;
  k.matWorld = m_matWorld;
  k.pOwner = m_pOwner;
  k.bCommandModels = OwnerUsesCommandModels(m_pOwner);
  k.bMine = m_pOwner != nullptr && m_pOwner == g_bcMyUnit.GetUnit();
  k.uWrites = m_uWrites;
  // The kept set equal to m already is not written again (nor read).
  if (!sameMeshes) CopyMeshes(&k.m, m);
  k.pAnimation = animation;
  // m was looked up from the slots as they are: a filled slot without its
  // mesh is one whose model was not found.
  k.bMissing = (m_b3rSource.pDef && !m.pB3R) || (m_b3bSource.pDef && !m.pB3B) || (m_aniSource.pDef && !animation) ||
               (m_uBodyFilled & ~m.uBody) != 0 || (m_uEquipFilled & ~m.uEquip) != 0 || (m_uOverFilled & ~m.uOver) != 0;
  k.iSet = set;
  k.bLinks = true;

  k.aniLocals.clear();
  if (animation)
    for (BTFFrame* f = animation->m_pAniFrames; f; f = f->m_pNextAni)
      if (WritesKey(f, animation)) k.aniLocals.push_back(f->m_pLinkFrame->m_matLocal);
  // Links put back from the record are what it holds already.
  if (!linksKept) KeepLinks(m, animation);
  k.combined.clear();
  auto keepCombined = [&k](BTFFrame* f) { k.combined.push_back(f->m_matCombined); };
  auto keepMesh = [&keepCombined](CBTF* mesh) {
    if (mesh && mesh->m_pRootFrame) VisitTree(mesh->m_pRootFrame, keepCombined);
  };
  keepMesh(m.pB3R);
  keepMesh(m.pB3B);
  ForUnitModelBits(m.uBody, [&](int i) { keepMesh(m.apBody[i]); });
  ForUnitModelBits(k.uEquipLinked, [&](int i) { keepMesh(m.Drawn(i)); });
}

bool BCUnitModel::KeptLinksFit(bool sameMeshes, CBTF* animation, uint32_t generation) const {
  const KeptPose* k = m_pKeptPose.get();
  if (k == nullptr || !k->bLinks || k->uGeneration != generation || GetAssetGeneration() != generation) return false;
  if (k->pAnimation != animation || !sameMeshes) return false;
  size_t frames = 0;
  if (animation)
    for (BTFFrame* f = animation->m_pAniFrames; f; f = f->m_pNextAni) ++frames;
  return frames == k->aniLinks.size();
}

// m: the kept mesh set (k.m or a copy of it).
void BCUnitModel::PutKeptLinks(const MeshSet& m) {
  const KeptPose& k = *m_pKeptPose;
  if (CBTF* animation = k.pAnimation) {
    size_t i = 0;
    for (BTFFrame* f = animation->m_pAniFrames; f && i < k.aniLinks.size(); f = f->m_pNextAni)
      f->m_pLinkFrame = k.aniLinks[i++];
  }
  ForUnitModelBits(k.uEquipRooted, [&](int i) {
    if (CBTF* mesh = m.Drawn(i); Rooted(mesh)) mesh->m_pRootFrame->m_pLinkFrame = k.apEquipLinks[i];
  });
  size_t bone = 0;
  auto putBones = [&k, &bone](BTFFrame* f) {
    for (BTFMeshContainer* c = f->m_pMeshContainer; c; c = c->m_pNext)
      if (c->m_pMesh && c->m_ppBoneMatrices)
        for (uint16_t i = 0; i < c->m_wBoneCount && bone < k.bones.size(); ++i)
          c->m_ppBoneMatrices[i] = k.bones[bone++];
  };
  if (m.pB3B)
    ForUnitModelBits(k.uBodyRooted, [&](int i) {
      if (Rooted(m.apBody[i])) VisitTree(m.apBody[i]->m_pRootFrame, putBones);
    });
}

int BCUnitModel::RestoreKeptPose(bool hold) {
  KeptPose& k = *m_pKeptPose;
  // The held set is a copy of the kept one: read it there, where the draws
  // that follow read it too.
  if (!m_bHeldIsKept) {
    CopyMeshes(&m_held, k.m);
    m_bHeldIsKept = 1;
  }
  const MeshSet& m = m_held;
  // What the lookups of a fresh pose leave behind.
  if (m_aniSource.pDef) g_bLoadAssetsNow = 0;
  PutKeptLinks(m);
  if (CBTF* animation = k.pAnimation) {
    animation->m_wAniFrame = uint16_t(k.iSet);
    size_t keyed = 0;
    for (BTFFrame* f = animation->m_pAniFrames; f; f = f->m_pNextAni)
      if (WritesKey(f, animation) && keyed < k.aniLocals.size()) f->m_pLinkFrame->m_matLocal = k.aniLocals[keyed++];
  }
  size_t at = 0;
  auto putCombined = [&k, &at](BTFFrame* f) {
    if (at < k.combined.size()) f->m_matCombined = k.combined[at++];
  };
  auto putMesh = [&putCombined](CBTF* mesh) {
    if (mesh && mesh->m_pRootFrame) VisitTree(mesh->m_pRootFrame, putCombined);
  };
  putMesh(m.pB3R);
  putMesh(m.pB3B);
  ForUnitModelBits(k.uBodyRooted, [&](int i) { putMesh(m.apBody[i]); });
  ForUnitModelBits(k.uEquipLinked, [&](int i) { putMesh(m.Drawn(i)); });
  m_bHeld = hold ? 1 : 0;
  ++m_iPoseReuses;
  return k.iSet;
}

int BCUnitModel::PoseFrame(int frame, bool hold) {
  if (g_uModelPoseFrame != 0 && KeptPoseMatches(frame)) return RestoreKeptPose(hold);
  const int loadNow = g_bLoadAssetsNow;
  const uint32_t generation = GetAssetGeneration();
  const int set = SetAnimFrame(frame);
  m_bHeld = 0;
  // While the held set is a copy of the kept one, the lookups are compared
  // with it there, where the model's own lines are read anyway, and the
  // kept record's copy is left unread.
  const bool heldWasKept = m_bHeldIsKept != 0;
  m_bHeldIsKept = 0;
  MeshSet m;
  ResolveMeshes(&m, true);
  const bool sameMeshes = m_pKeptPose && SameMeshes(heldWasKept ? m_held : m_pKeptPose->m, m);
  if (hold) {
    CopyMeshes(&m_held, m);
    m_bHeld = 1;
  }
  CBTF* animation = GetAnimation();
  // Linking and binding by name answer the same for the same meshes while
  // no model was taken in or freed: a drawn frame puts back what the
  // unit's last kept pose linked, which the other units showing these
  // meshes may have overwritten since.
  const bool linksKept = g_uModelPoseFrame != 0 && KeptLinksFit(sameMeshes, animation, generation);
  if (linksKept) {
    PutKeptLinks(m);
    ++m_iLinkReuses;
  } else {
    BindSkinsIn(m);
    LinkAnimationIn(m, animation);
    LinkEquipmentIn(m);
  }
  if (animation) animation->ApplyAnimationFrame();
  Mat4 current;
  PoseBaseIn(m, m_matWorld, &current);
  ForUnitModelBits(m.uBody, [&](int i) { m.apBody[i]->UpdateFrameMatrices(current); });
  PoseEquipmentIn(m);
  ++m_iPoses;
  // A pose whose lookups took in or queued a model is not kept: the next
  // lookups may answer otherwise.
  if (g_uModelPoseFrame != 0 && GetAssetGeneration() == generation) {
    KeepPose(m, animation, frame, set, loadNow, generation, linksKept, sameMeshes);
    m_bHeldIsKept = hold ? 1 : 0;
  } else if (m_pKeptPose)
    m_pKeptPose->uFrame = 0;
  return set;
}

/*
 * Looks up the meshes that make up a unit, links them by frame name and poses them. The B3R and
 * B3B models come from key definitions, body and equipment meshes from slots. A full pose sets the
 * frame, resolves the meshes, binds skins, links and applies the animation, then computes matrices
 * from B3R to B3B to equipment; points are read from those matrices afterwards. Methods ending in
 * In work on one resolved MeshSet, so that several steps share a lookup. While m_bHeld is set,
 * m_held replaces the lookups; changing a slot or source clears it.
 */
#include "objects/unit_model.h"

#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/client_options.h"
#include "core/util/id_predicates.h"
#include "engine/cache/tex_mgr.h"
#include "engine/model/btf.h"
#include "objects/ani_key_def.h"
#include "objects/body_compo_def.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/unit_colour_images.h"
#include "objects/unit_mesh_renderer.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_unit_def.h"

namespace {
// Index checks compare unsigned, so a negative index counts as outside.
bool InBody(int index) { return unsigned(index) < unsigned(UNIT_MODEL_BODY_SLOTS); }
bool InEquip(int index) { return unsigned(index) < unsigned(UNIT_MODEL_EQUIP_SLOTS); }

void ClearSlots(BCUnitModelSlot* slots, int n) {
  for (int i = 0; i < n; ++i) slots[i] = BCUnitModelSlot{};
}

// The position is the translation row of the combined matrix, so it is as fresh as the last matrix
// update. A missing frame shows in x, which holds UNIT_MODEL_NO_POINT.
Vec3 FramePoint(const BTFFrame* frame) {
  if (frame == nullptr) return Vec3{UNIT_MODEL_NO_POINT, 0.0f, 0.0f};
  return Vec3{frame->m_matCombined.m[3][0], frame->m_matCombined.m[3][1], frame->m_matCombined.m[3][2]};
}

BTFFrame* FindIn(CBTF* model, const char* name) { return model ? model->FindFrame(name) : nullptr; }

// Sets or clears one bit: mask 5 with index 1 filled gives 7, with index 0 not filled gives 4.
uint32_t FilledBit(uint32_t mask, int index, bool filled) {
  return filled ? mask | (1u << index) : mask & ~(1u << index);
}
}  // namespace

// Pointer and bit must change together: loops over uBody use the pointers without a null test.
void BCUnitModel::MeshSet::SetBody(int i, CBTF* mesh) {
  apBody[i] = mesh;
  uBody = FilledBit(uBody, i, mesh != nullptr);
}

void BCUnitModel::MeshSet::SetEquip(int i, CBTF* mesh) {
  apEquip[i] = mesh;
  uEquip = FilledBit(uEquip, i, mesh != nullptr);
}

void BCUnitModel::MeshSet::SetOver(int i, CBTF* mesh) {
  apOver[i] = mesh;
  uOver = FilledBit(uOver, i, mesh != nullptr);
}

// Drops the target's pointers that the source lacks, then copies the source's. With target bits 3
// and source bits 6, index 0 is cleared and indexes 1 and 2 are copied. The target's old masks
// steer the clearing, so they are overwritten last.
void BCUnitModel::CopyMeshes(MeshSet* to, const MeshSet& from) {
  if (to == &from) return;
  ForUnitModelBits(to->uBody & ~from.uBody, [to](int i) { to->apBody[i] = nullptr; });
  ForUnitModelBits(to->uEquip & ~from.uEquip, [to](int i) { to->apEquip[i] = nullptr; });
  ForUnitModelBits(to->uOver & ~from.uOver, [to](int i) { to->apOver[i] = nullptr; });
  ForUnitModelBits(from.uBody, [&](int i) { to->apBody[i] = from.apBody[i]; });
  ForUnitModelBits(from.uEquip, [&](int i) { to->apEquip[i] = from.apEquip[i]; });
  ForUnitModelBits(from.uOver, [&](int i) { to->apOver[i] = from.apOver[i]; });
  to->pB3R = from.pB3R;
  to->pB3B = from.pB3B;
  to->uBody = from.uBody;
  to->uEquip = from.uEquip;
  to->uOver = from.uOver;
}

bool BCUnitModel::SameMeshes(const MeshSet& a, const MeshSet& b) {
  if (a.pB3R != b.pB3R || a.pB3B != b.pB3B || a.uBody != b.uBody || a.uEquip != b.uEquip || a.uOver != b.uOver)
    return false;
  // The masks are equal by now, so visiting the bits of one side covers both.
  bool same = true;
  ForUnitModelBits(a.uBody, [&](int i) { same = same && a.apBody[i] == b.apBody[i]; });
  ForUnitModelBits(a.uEquip, [&](int i) { same = same && a.apEquip[i] == b.apEquip[i]; });
  ForUnitModelBits(a.uOver, [&](int i) { same = same && a.apOver[i] == b.apOver[i]; });
  return same;
}

// Equipment overrides and the merged copy are not touched here; ClearEquipOverrides and
// FreeMergedModel deal with them.
void BCUnitModel::Reset() {
  ClearPartSlots();
  ++m_uWrites;
  std::memset(m_awColourValues, 0, sizeof m_awColourValues);
  m_b3rSource = BCUnitModelSource{};
  m_b3bSource = BCUnitModelSource{};
  m_aniSource = BCUnitModelSource{};
  m_pTextureSetDef = nullptr;
  m_bDirty = 0;
  m_iFrameCounter = 0;
  m_dwDrawFlags = 0;
  m_aiSpare[1] = 0;
  m_bWeaponHidden = 0;
  m_bColourOff = 0;
  m_pOwner = nullptr;
}

// Clearing pDef is enough to empty a source, because the getters test it before reading the other
// fields. SetSource compares it too, so setting the same source again counts as a change.
void BCUnitModel::ClearAllSlots() {
  ClearPartSlots();
  m_bHeld = 0;
  ++m_uWrites;
  m_b3rSource.pDef = nullptr;
  m_b3bSource.pDef = nullptr;
  m_aniSource.pDef = nullptr;
}

void BCUnitModel::ClearPartSlots() {
  m_bHeld = 0;
  ClearBodySlots();
  ClearEquipSlots();
}

void BCUnitModel::ClearBodySlots() {
  m_bHeld = 0;
  ++m_uWrites;
  ClearSlots(m_aBodySlots, UNIT_MODEL_BODY_SLOTS);
  m_uBodyFilled = 0;
}

void BCUnitModel::ClearEquipSlots() {
  m_bHeld = 0;
  ++m_uWrites;
  ClearSlots(m_aEquipSlots, UNIT_MODEL_EQUIP_SLOTS);
  m_uEquipFilled = 0;
}

// An index outside the range stores nothing but still marks the model dirty, ends the hold and
// counts a write; the equipment setters return at once instead.
void BCUnitModel::SetBodySlot(const BCUnitModelSlot& slot, int index) {
  if (InBody(index)) {
    m_aBodySlots[index] = slot;
    m_uBodyFilled = FilledBit(m_uBodyFilled, index, slot.pDef != nullptr);
  }
  m_bDirty = 1;
  m_bHeld = 0;
  ++m_uWrites;
}

// A null slot empties the entry. The filled bit follows pDef and must stay in step with it, since
// ResolveMeshes looks up only entries whose bit is set.
void BCUnitModel::SetEquipSlot(const BCUnitModelSlot* slot, int index) {
  if (!InEquip(index)) return;
  m_bHeld = 0;
  ++m_uWrites;
  m_aEquipSlots[index] = slot ? *slot : BCUnitModelSlot{};
  m_uEquipFilled = FilledBit(m_uEquipFilled, index, m_aEquipSlots[index].pDef != nullptr);
}

// Overrides lie beside the worn equipment and leave it unchanged, so emptying one brings the worn
// mesh back in EquipDrawMesh.
void BCUnitModel::SetEquipOverride(const BCUnitModelSlot* slot, int index) {
  if (!InEquip(index)) return;
  m_bHeld = 0;
  ++m_uWrites;
  m_aEquipOverrides[index] = slot ? *slot : BCUnitModelSlot{};
  m_uOverFilled = FilledBit(m_uOverFilled, index, m_aEquipOverrides[index].pDef != nullptr);
}

void BCUnitModel::ClearEquipOverrides() {
  m_bHeld = 0;
  ++m_uWrites;
  ClearSlots(m_aEquipOverrides, UNIT_MODEL_EQUIP_SLOTS);
  m_uOverFilled = 0;
}

// The hold ends even when the source is unchanged, but m_uWrites goes up only for a real
// difference, so setting the same source every frame does not look like a change.
void BCUnitModel::SetSource(BCUnitModelSource* into, const BCUnitModelSource& source) {
  m_bHeld = 0;
  if (into->pDef == source.pDef && into->iWord == source.iWord && into->iRow == source.iRow &&
      into->iKey == source.iKey && into->bMirrored == source.bMirrored)
    return;
  *into = source;
  ++m_uWrites;
}

BCAniKeyDef* BCUnitModel::SourceDef(const BCUnitModelSource& source) const { return source.pDef; }

CBTF* BCUnitModel::GetBodyMesh(int index) {
  if (!InBody(index) || m_aBodySlots[index].pDef == nullptr) return nullptr;
  const BCUnitModelSlot& s = m_aBodySlots[index];
  // A definition that is no body definition counts as an empty slot.
  BCBodyCompoDef* def = s.pDef->AsBodyCompoDef();
  return def ? def->GetPartModel(s.iPart, s.bAlternate, s.iVariant) : nullptr;
}

CBTF* BCUnitModel::GetEquipMesh(int index) {
  if (!InEquip(index) || m_aEquipSlots[index].pDef == nullptr) return nullptr;
  const BCUnitModelSlot& s = m_aEquipSlots[index];
  BCEquipmentDef* def = s.pDef->AsEquipmentDef();
  if (def == nullptr) return nullptr;
  // While the owner runs the command EQUIP_COMMAND_MODEL_CMD, items that have command models show
  // those instead, and the variant is not used. Overrides do not follow this rule.
  BCVoUnit* unit = m_pOwner ? m_pOwner->AsUnit() : nullptr;
  if (unit && unit->GetCmdCode() == EQUIP_COMMAND_MODEL_CMD && def->m_bHasCommandModels)
    return def->GetCommandPartModel(s.iPart, s.bAlternate);
  return def->GetPartModel(s.iPart, s.bAlternate, s.iVariant);
}

CBTF* BCUnitModel::GetEquipOverrideMesh(int index) {
  if (!InEquip(index) || m_aEquipOverrides[index].pDef == nullptr) return nullptr;
  const BCUnitModelSlot& s = m_aEquipOverrides[index];
  BCEquipmentDef* def = s.pDef->AsEquipmentDef();
  return def ? def->GetPartModel(s.iPart, s.bAlternate, s.iVariant) : nullptr;
}

// An override whose model comes back null falls back to the worn mesh.
CBTF* BCUnitModel::EquipDrawMesh(int index) {
  CBTF* over = GetEquipOverrideMesh(index);
  return over ? over : GetEquipMesh(index);
}

CBTF* BCUnitModel::GetB3RModel() {
  BCAniKeyDef* def = SourceDef(m_b3rSource);
  if (def == nullptr) return nullptr;
  // For the unit held by g_bcMyUnit the load flag is raised around this one lookup and then put
  // back, so that lookups for other units keep the setting they had.
  const bool mine = m_pOwner != nullptr && m_pOwner == g_bcMyUnit.GetUnit();
  const int saved = g_bLoadAssetsNow;
  if (mine) g_bLoadAssetsNow = 1;
  CBTF* model = def->GetB3RModel(0, m_b3rSource.iWord);
  if (mine) g_bLoadAssetsNow = saved;
  return model;
}

CBTF* BCUnitModel::GetB3BModel() {
  BCAniKeyDef* def = SourceDef(m_b3bSource);
  return def ? def->GetB3BModel(0) : nullptr;
}

CBTF* BCUnitModel::GetAnimation() {
  BCAniKeyDef* def = SourceDef(m_aniSource);
  if (def == nullptr) return nullptr;
  CBTF* animation = def->GetKeyAnimation(m_aniSource.iRow, m_aniSource.iKey, m_aniSource.bMirrored, 0);
  // A flag raised before this call covers this lookup and is cleared for later ones. Without a
  // definition the early return leaves it as it was.
  g_bLoadAssetsNow = 0;
  return animation;
}

int BCUnitModel::GetAnimFrameCount() {
  CBTF* animation = GetAnimation();
  return animation ? animation->m_wAniFrameCount : 0;
}

// Wraps the frame into the animation's range: with 30 frames, 65 becomes 5 and -1 becomes 29. The
// position is kept in the animation object, which is shared, so set the frame and apply it before
// another user moves it.
int BCUnitModel::SetAnimFrame(int frame) {
  CBTF* animation = GetAnimation();
  if (animation == nullptr) return 0;
  const int count = animation->m_wAniFrameCount;
  if (count == 0) {
    animation->m_wAniFrame = 0;
    return 0;
  }
  // The remainder keeps the sign of a negative frame, hence the correction below.
  int f = frame % count;
  if (f < 0) f += count;
  animation->m_wAniFrame = uint16_t(f);
  return f;
}

int BCUnitModel::NextAnimFrame() {
  CBTF* animation = GetAnimation();
  if (animation == nullptr) return 0;
  const int count = animation->m_wAniFrameCount;
  // Steps from the last frame to 0; the count test avoids a division by zero.
  animation->m_wAniFrame = count > 0 ? uint16_t((animation->m_wAniFrame + 1) % count) : 0;
  return animation->m_wAniFrame;
}

// Fills the set from the held meshes or by fresh lookups. A held set is copied whole, equipment
// included, even when withEquip is false.
void BCUnitModel::ResolveMeshes(MeshSet* out, bool withEquip) {
  if (m_bHeld) {
    CopyMeshes(out, m_held);
    return;
  }
  // An empty slot answers null without a lookup, so only the filled slots
  // are looked up, in the same order as a visit of every slot.
  CopyMeshes(out, MeshSet{});
  out->pB3R = GetB3RModel();
  out->pB3B = GetB3BModel();
  ForUnitModelBits(m_uBodyFilled, [&](int i) { out->SetBody(i, GetBodyMesh(i)); });
  if (!withEquip) return;
  // An override slot without a definition answers null: its record is
  // not read.
  ForUnitModelBits(m_uEquipFilled | m_uOverFilled, [&](int i) {
    // The shift binds before the mask, so this tests bit i. The worn mesh is stored as well, next
    // to its override.
    if (m_uOverFilled >> i & 1u) out->SetOver(i, GetEquipOverrideMesh(i));
    out->SetEquip(i, GetEquipMesh(i));
  });
}

// The result refers either to m_held or to the caller's scratch, so use it only while scratch
// lives and the hold is unchanged.
const BCUnitModel::MeshSet& BCUnitModel::Meshes(MeshSet* scratch, bool withEquip) {
  if (m_bHeld) return m_held;
  ResolveMeshes(scratch, withEquip);
  return *scratch;
}

// Searches B3R, B3B, then the body meshes from the lowest index; the first match wins when a name
// occurs twice. The step bits &= bits - 1 drops the lowest set bit, so bits 10 visit index 1, then
// 3.
BTFFrame* BCUnitModel::FindFrameNoEquipIn(const MeshSet& m, const char* name) {
  if (BTFFrame* f = FindIn(m.pB3R, name)) return f;
  if (BTFFrame* f = FindIn(m.pB3B, name)) return f;
  for (uint32_t bits = m.uBody; bits != 0; bits &= bits - 1)
    if (BTFFrame* f = FindIn(m.apBody[std::countr_zero(bits)], name)) return f;
  return nullptr;
}

BTFFrame* BCUnitModel::FindFrameIn(const MeshSet& m, const char* name) {
  if (BTFFrame* f = FindFrameNoEquipIn(m, name)) return f;
  for (uint32_t bits = m.DrawnMask(); bits != 0; bits &= bits - 1)
    if (BTFFrame* f = FindIn(m.Drawn(std::countr_zero(bits)), name)) return f;
  return nullptr;
}

// Equipment wins over B3R and B3B here, so a weapon can supply its own point under a common name.
// Body meshes are not searched.
BTFFrame* BCUnitModel::FindFrameEquipFirstIn(const MeshSet& m, const char* name) {
  for (uint32_t bits = m.DrawnMask(); bits != 0; bits &= bits - 1)
    if (BTFFrame* f = FindIn(m.Drawn(std::countr_zero(bits)), name)) return f;
  if (BTFFrame* f = FindIn(m.pB3R, name)) return f;
  return FindIn(m.pB3B, name);
}

// Searches one equipment slot, then B3R and B3B. An index outside the range skips the slot and
// still searches the other two.
BTFFrame* BCUnitModel::FindFrameInEquipIn(const MeshSet& m, const char* name, int equipIndex) {
  if (InEquip(equipIndex))
    if (BTFFrame* f = FindIn(m.Drawn(equipIndex), name)) return f;
  if (BTFFrame* f = FindIn(m.pB3R, name)) return f;
  return FindIn(m.pB3B, name);
}

// Resolves the meshes on each call; for several names in a row, resolve once and use FindFrameIn.
BTFFrame* BCUnitModel::FindFrame(const char* name) {
  MeshSet m;
  ResolveMeshes(&m, true);
  return FindFrameIn(m, name);
}

BTFFrame* BCUnitModel::FindFrameNoEquip(const char* name) {
  MeshSet m;
  ResolveMeshes(&m, false);
  return FindFrameNoEquipIn(m, name);
}

BTFFrame* BCUnitModel::FindFrameEquipFirst(const char* name) {
  MeshSet m;
  ResolveMeshes(&m, true);
  return FindFrameEquipFirstIn(m, name);
}

BTFFrame* BCUnitModel::FindFrameInEquip(const char* name, int equipIndex) {
  MeshSet m;
  ResolveMeshes(&m, true);
  return FindFrameInEquipIn(m, name, equipIndex);
}

// Ties each body mesh to the frames of the B3B model. Without that model the earlier binding
// stays.
void BCUnitModel::BindSkinsIn(const MeshSet& m) {
  if (m.pB3B == nullptr) return;
  ForUnitModelBits(m.uBody, [&m](int i) { m.apBody[i]->BindSkin(m.pB3B); });
}

void BCUnitModel::BindSkins() {
  MeshSet m;
  ResolveMeshes(&m, false);
  BindSkinsIn(m);
}

// Points each animated frame at the model frame of its link name, or of its own name when it has
// none. A name not found gives null. The links live in the shared animation, so they must be made
// again for this model before the animation is applied.
void BCUnitModel::LinkAnimationIn(const MeshSet& m, CBTF* animation) {
  if (animation == nullptr) return;
  for (BTFFrame* f = animation->m_pAniFrames; f; f = f->m_pNextAni)
    f->m_pLinkFrame = FindFrameIn(m, f->m_szLinkName ? f->m_szLinkName : f->m_szName);
}

void BCUnitModel::LinkAnimation(CBTF* animation) {
  if (animation == nullptr) return;
  MeshSet m;
  ResolveMeshes(&m, true);
  LinkAnimationIn(m, animation);
}

void BCUnitModel::LinkEquipmentIn(const MeshSet& m) {
  ForUnitModelBits(m.DrawnMask(), [&m](int i) {
    CBTF* mesh = m.Drawn(i);
    if (mesh->m_pRootFrame == nullptr) return;
    BTFFrame* root = mesh->m_pRootFrame;
    // Without a link name, or with one that is not found, the link is null and PoseEquipmentIn
    // leaves the mesh unposed.
    root->m_pLinkFrame = root->m_szLinkName ? FindFrameIn(m, root->m_szLinkName) : nullptr;
  });
}

void BCUnitModel::LinkEquipment() {
  MeshSet m;
  ResolveMeshes(&m, true);
  LinkEquipmentIn(m);
}

void BCUnitModel::BindAttachFrames() {
  MeshSet m;
  ResolveMeshes(&m, true);
  BindSkinsIn(m);
  LinkAnimationIn(m, GetAnimation());
  LinkEquipmentIn(m);
}

// Chains the matrices: world moves B3R, and the combined matrix of the B3R root moves B3B. That
// matrix is handed back in current for the body meshes; without a B3R root it is world itself.
void BCUnitModel::PoseBaseIn(const MeshSet& m, const Mat4& world, Mat4* current) {
  *current = world;
  if (m.pB3R) {
    m.pB3R->UpdateFrameMatrices(world);
    if (m.pB3R->m_pRootFrame) *current = m.pB3R->m_pRootFrame->m_matCombined;
  }
  if (m.pB3B) m.pB3B->UpdateFrameMatrices(*current);
}

void BCUnitModel::PoseBase(const Mat4& world, Mat4* current) {
  MeshSet m;
  ResolveMeshes(&m, false);
  PoseBaseIn(m, world, current);
}

// Hangs each mesh on its link frame by taking that frame's combined matrix as its world, so the
// frames it hangs on must be posed first.
void BCUnitModel::PoseEquipmentIn(const MeshSet& m) {
  ForUnitModelBits(m.DrawnMask(), [&m](int i) {
    CBTF* mesh = m.Drawn(i);
    if (mesh->m_pRootFrame == nullptr || mesh->m_pRootFrame->m_pLinkFrame == nullptr) return;
    mesh->UpdateFrameMatrices(mesh->m_pRootFrame->m_pLinkFrame->m_matCombined);
  });
}

void BCUnitModel::PoseEquipment() {
  MeshSet m;
  ResolveMeshes(&m, true);
  PoseEquipmentIn(m);
}

// Makes no links itself: it relies on those left by BindAttachFrames or UpdatePose. The animation
// is applied before the matrices are computed, or they would show the previous frame.
void BCUnitModel::UpdateFrames() {
  if (CBTF* animation = GetAnimation()) animation->ApplyAnimationFrame();
  MeshSet m;
  ResolveMeshes(&m, true);
  Mat4 current;
  PoseBaseIn(m, m_matWorld, &current);
  ForUnitModelBits(m.uBody, [&](int i) { m.apBody[i]->UpdateFrameMatrices(current); });
  PoseEquipmentIn(m);
}

// Poses the model at a frame and reads the requested points; each output pointer may be null. With
// bindEquipment 0 the equipment is neither linked nor posed. Answers the root frame of the B3R
// model, or null without that model.
BTFFrame* BCUnitModel::UpdatePose(int frame, const Mat4& world, Vec3* firePoint1, Vec3* firePoint2, Vec3* detonation,
                                  Vec3* effectPoint1, Vec3* effectPoint2, Vec3* bulletPoint, Vec3* upPoint,
                                  Vec3* headPoint, Vec3* firePoint1b, Vec3* firePoint2b, int bindEquipment,
                                  int riding) {
  SetAnimFrame(frame);
  MeshSet m;
  ResolveMeshes(&m, true);
  BindSkinsIn(m);
  if (bindEquipment) LinkEquipmentIn(m);
  CBTF* animation = GetAnimation();
  LinkAnimationIn(m, animation);
  if (animation) animation->ApplyAnimationFrame();
  Mat4 current;
  PoseBaseIn(m, world, &current);
  if (bindEquipment) PoseEquipmentIn(m);

  // Equipment is searched for fire points only when this call has posed it; otherwise its matrices
  // could belong to an earlier pose.
  auto fire = [&](const char* name) {
    return FramePoint(bindEquipment ? FindFrameEquipFirstIn(m, name) : FindFrameNoEquipIn(m, name));
  };
  if (firePoint1) *firePoint1 = fire(riding ? "r_broket1" : "fire_point1");
  if (firePoint1b) *firePoint1b = fire(riding ? "r_broket1_1" : "fire_point1_1");
  if (firePoint2) *firePoint2 = fire(riding ? "l_broket1" : "fire_point2");
  if (firePoint2b) *firePoint2b = fire(riding ? "l_broket1_1" : "fire_point2_1");
  if (detonation) *detonation = FramePoint(FindFrameNoEquipIn(m, "detopoint"));
  if (effectPoint1) *effectPoint1 = FramePoint(FindFrameEquipFirstIn(m, "sfx_point1"));
  if (effectPoint2) *effectPoint2 = FramePoint(FindFrameEquipFirstIn(m, "sfx_point2"));
  if (bulletPoint) *bulletPoint = FramePoint(FindFrameEquipFirstIn(m, "bullet1"));
  if (upPoint) *upPoint = FramePoint(FindFrameNoEquipIn(m, "uppoint"));
  if (headPoint) *headPoint = FramePoint(FindFrameNoEquipIn(m, "had"));
  CBTF* base = GetB3RModel();
  return base ? base->m_pRootFrame : nullptr;
}

void BCUnitModel::GetFramePosition(const char* name, int frame, const Mat4& world, Vec3* out) {
  // Called for the pose alone, with equipment bound, so that the search below can also find frames
  // on equipment.
  UpdatePose(frame, world, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1,
             0);
  *out = FramePoint(FindFrame(name));
}

// Poses the base models and one equipment mesh, then reads four fire points from that mesh. The
// outputs are written only when all four frames exist; on 0 they keep their values, though the
// animation frame may have moved.
int BCUnitModel::GetWeaponFirePoints(int frame, const Mat4& world, Vec3* out1, Vec3* out1b, Vec3* out2, Vec3* out2b,
                                     int equipIndex) {
  CBTF* mesh = EquipDrawMesh(equipIndex);
  if (mesh == nullptr || mesh->m_pRootFrame == nullptr) return 0;
  SetAnimFrame(frame);
  CBTF* animation = GetAnimation();
  LinkAnimation(animation);
  if (animation) animation->ApplyAnimationFrame();
  Mat4 current;
  PoseBase(world, &current);
  BTFFrame* root = mesh->m_pRootFrame;
  // The mesh is linked and posed by hand because only this slot is needed; without a link it keeps
  // its last matrices.
  root->m_pLinkFrame = root->m_szLinkName ? FindFrame(root->m_szLinkName) : nullptr;
  if (root->m_pLinkFrame) mesh->UpdateFrameMatrices(root->m_pLinkFrame->m_matCombined);
  BTFFrame* f[4] = {mesh->FindFrame("b_fire1"), mesh->FindFrame("b_fire1_1"), mesh->FindFrame("b_fire2"),
                    mesh->FindFrame("b_fire2_1")};
  for (BTFFrame* each : f)
    if (each == nullptr) return 0;
  *out1 = FramePoint(f[0]);
  *out1b = FramePoint(f[1]);
  *out2 = FramePoint(f[2]);
  *out2b = FramePoint(f[3]);
  return 1;
}

// Computes no matrices: the point comes from the pose computed last.
void BCUnitModel::GetCameraPoint(int frame, int /*unused*/, Vec3* out) {
  SetAnimFrame(frame);
  BindSkins();
  *out = FramePoint(FindFrameNoEquip("camera"));
}

void BCUnitModel::GetHeadPoint(int frame, const Mat4& world, Vec3* out) {
  SetAnimFrame(frame);
  CBTF* animation = GetAnimation();
  LinkAnimation(animation);
  if (animation) animation->ApplyAnimationFrame();
  Mat4 current;
  // The head frame is read from the matrices computed here, so this must come after the animation
  // is applied.
  PoseBase(world, &current);
  BindSkins();
  *out = FramePoint(FindFrameNoEquip("bip01_headnub"));
}

// Both offsets fall by 0.005 a call and start again at 0 after passing -1, a cycle of about 200
// calls.
void BCUnitModel::FadeStep() {
  ++m_iFrameCounter;
  for (float& v : m_afFade) {
    v -= 0.005f;
    if (v < -1.0f) v = 0.0f;
  }
}

// Maps a value to a picture index. Up to 199 each index spans six or seven values: 7 gives 0, 8
// gives 1, 20 gives 2 and 195 gives 29. From 200 on the steps are 20 wide, and 300 or more gives
// 35, the last table entry. Zero and negative values give 0.
int BCUnitModel::GetColourImageIndex(int value) {
  for (int k = 0; k <= 28; ++k) {
    const int limit = (20 * (k + 1) + 2) / 3;  // ceil(20 (k + 1) / 3)
    if (value <= limit) return k;
  }
  if (value < 200) return 29;
  if (value < 220) return 30;
  if (value < 240) return 31;
  if (value < 260) return 32;
  if (value < 280) return 33;
  if (value < 300) return 34;
  return 35;
}

BCImage* BCUnitModel::ColourImage(int value) const { return g_apUnitColourImages[GetColourImageIndex(value)]; }

namespace {
// A copy of the model's frame tree (sharing its geometry), taken out of a
// scratch model so that it can hang in another tree.
BTFFrame* CopyTree(const CBTF* model) {
  if (model == nullptr || model->m_pRootFrame == nullptr) return nullptr;
  CBTF scratch;
  if (!model->CloneTo(&scratch, 0)) return nullptr;
  BTFFrame* root = scratch.m_pRootFrame;
  // Detaching the root hands the copied tree to the caller; left in place, it would still belong
  // to the scratch model when that is destroyed.
  scratch.m_pRootFrame = nullptr;
  scratch.m_pAniFrames = nullptr;
  return root;
}

// Walks to the end of the child list, so earlier children keep their place. A null child is
// ignored, which lets callers pass a failed CopyTree straight in.
void AppendChild(BTFFrame* parent, BTFFrame* child) {
  if (parent == nullptr || child == nullptr) return;
  BTFFrame** slot = &parent->m_pChild;
  while (*slot) slot = &(*slot)->m_pSibling;
  *slot = child;
}
}  // namespace

// Builds one frame tree from the base, body and equipment meshes. An existing copy is kept, so
// after a change of parts call FreeMergedModel first.
void BCUnitModel::BuildMergedModel() {
  if (m_pMerged) return;
  CBTF* base = GetB3RModel();
  if (base == nullptr || base->m_pRootFrame == nullptr) return;
  CBTF* merged = new CBTF;
  base->CloneTo(merged, 0);
  // The copy must not drive or free the base model's animated frames.
  merged->m_pAniFrames = nullptr;
  merged->m_bOwnsAniFrames = true;
  BTFFrame* root = merged->m_pRootFrame;
  AppendChild(root, CopyTree(GetB3BModel()));
  for (int i = 0; i < UNIT_MODEL_BODY_SLOTS; ++i) AppendChild(root, CopyTree(GetBodyMesh(i)));
  // Body skins follow the merged skeleton's frames.
  merged->BindSkin(merged);
  // Equipment comes last because its attach frame may lie in the trees added above. A mesh without
  // a link name or a matching frame is left out.
  for (int i = 0; i < UNIT_MODEL_EQUIP_SLOTS; ++i) {
    CBTF* mesh = EquipDrawMesh(i);
    if (mesh == nullptr || mesh->m_pRootFrame == nullptr || mesh->m_pRootFrame->m_szLinkName == nullptr) continue;
    BTFFrame* attach = merged->FindFrame(mesh->m_pRootFrame->m_szLinkName);
    if (attach) AppendChild(attach, CopyTree(mesh));
  }
  merged->GetGeometryCounts(nullptr, nullptr, nullptr);
  m_pMerged = merged;
}

// Borrows the shared animation: its links are pointed at the merged tree, the frame is applied,
// and the links then return to this model's meshes. Without an animation only the world matrix is
// passed down.
void BCUnitModel::AnimateMerged() {
  if (m_pMerged == nullptr) return;
  if (CBTF* animation = GetAnimation()) {
    for (BTFFrame* f = animation->m_pAniFrames; f; f = f->m_pNextAni)
      f->m_pLinkFrame = m_pMerged->FindFrame(f->m_szLinkName ? f->m_szLinkName : f->m_szName);
    animation->ApplyAnimationFrame();
    m_pMerged->UpdateFrameMatrices(m_matWorld);
    // The shared animation goes back to driving this model's own frames.
    LinkAnimation(animation);
  } else {
    m_pMerged->UpdateFrameMatrices(m_matWorld);
  }
}

// Clearing the pointer lets BuildMergedModel build a new copy; calling this without one does
// nothing.
void BCUnitModel::FreeMergedModel() {
  delete m_pMerged;
  m_pMerged = nullptr;
}

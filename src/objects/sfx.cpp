/*
 * Plays, places and draws world effects: multi-part animations, particle bursts and swing trails.
 * The effect's own update entry, an attachment step or a caller of SetFrame moves the part states,
 * frames and alphas; the draw methods then read them and pass frame and position to the
 * definition's effect files, or to clones of them for the batch. Attaching stores the owner and
 * adds a step to the delayed-call list, and that step ends by returning 0. Leaving the world
 * clears the state byte and queues the registry removal, while the memory the effect owns is freed
 * in the destructor.
 */
#include "objects/sfx.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Share/unit/vo_unit.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/util/id_predicates.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sfx_bsi.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/trail_vertex_buffer.h"
#include "objects/vo_def_mgr.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "world/nav_tri_height.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// Sets the immediate-load switch of the caches for an effect that asks for
// it and puts the previous value back on leaving the scope.
class LoadNowScope {
 public:
  explicit LoadNowScope(bool on) : m_bOn(on), m_iSaved(g_bLoadAssetsNow) {
    // With m_bOn false the switch is left alone, so an immediate load requested by an outer scope
    // stays in force.
    if (m_bOn) g_bLoadAssetsNow = 1;
  }
  ~LoadNowScope() {
    if (m_bOn) g_bLoadAssetsNow = m_iSaved;
  }
  // A copy would put the saved value back a second time, at the end of its own scope.
  LoadNowScope(const LoadNowScope&) = delete;
  LoadNowScope& operator=(const LoadNowScope&) = delete;

 private:
  bool m_bOn;
  int m_iSaved;
};

// The effect an attachment step is about: its pointer for an unregistered
// effect, its handle for a registered one.
BCSfx* StepTarget(BCDelayedCall* entry) {
  // AddStep fills just one of the two: m_pData for an unregistered effect, the handle for a
  // registered one.
  BCVoObject* object = entry->m_pData ? static_cast<BCVoObject*>(entry->m_pData) : entry->m_unit.Get();
  return object ? object->AsSfx() : nullptr;
}

// The common frame of every attachment step: a gone effect ends the entry
// (and leaves the registry), otherwise the step decides.
template <int (*Body)(BCSfx*, BCDelayedCall*)>
int AttachmentStep(BCDelayedCall* entry) {
  BCSfx* sfx = StepTarget(entry);
  if (sfx == nullptr) return 0;
  // The state test comes first, so a body does not run on an effect that has already left the
  // world. A body may also return 0 with the state still set; the removal call then does nothing
  // and just the step ends.
  if (sfx->m_byState == VO_STATE_GONE || Body(sfx, entry) == 0) {
    QueueRegistryRemoval(sfx);
    return 0;
  }
  return 1;
}

int OwnerBody(BCSfx* s, BCDelayedCall*) { return s->StepOwner(); }
int StatusABody(BCSfx* s, BCDelayedCall*) { return s->StepStatus(0); }
int StatusBBody(BCSfx* s, BCDelayedCall*) { return s->StepStatus(1); }
int StatusCBody(BCSfx* s, BCDelayedCall*) { return s->StepStatus(2); }
int HandBody(BCSfx* s, BCDelayedCall*) { return s->StepHandPoints(); }
int WeaponBody(BCSfx* s, BCDelayedCall*) { return s->StepWeapon(); }
int BurstBody(BCSfx* s, BCDelayedCall* e) { return s->StepBurst(e); }
int TrailBody(BCSfx* s, BCDelayedCall*) { return s->StepTrail(); }

// The per-tick entry of RegisterUpdate, with the removal of an effect whose
// state byte was cleared by someone else.
int EffectUpdateStep(BCDelayedCall* entry) {
  // The removal is queued before the base update runs, while the entry's handle still gives the
  // object.
  if (BCVoObject* object = entry->m_unit.Get(); object && object->m_byState == VO_STATE_GONE)
    QueueRegistryRemoval(object);
  return VoObjectUpdateRegistered(entry);
}

int ClampAlpha(int alpha) { return alpha < 0 ? 0 : alpha > SFX_ALPHA_FULL ? SFX_ALPHA_FULL : alpha; }

}  // namespace

int QueueRegistryRemoval(BCVoObject* object) {
  if (object == nullptr || object->m_byState != VO_STATE_GONE || !(object->m_uFlags & VO_FLAG_REGISTERED)) return 0;
  // Clearing the flag before queueing makes a second call return 0, so LeaveWorld and a later step
  // can both call this without removing the object twice.
  object->m_uFlags &= ~VO_FLAG_REGISTERED;
  g_bcInstMgr.RemoveLater(object);
  return 1;
}

BCSfx::BCSfx(BCSfxDef* def) {
  BCVoObject::Init(def);
  // StartParts reads the start ticks through m_pDef, so the pointer has to be set first.
  m_pDef = def;
  StartParts();
}

BCSfx::~BCSfx() {
  // The particles, both trail edges and the batch clones belong to the effect. The definitions,
  // their files and the trail texture do not, and are left alone here.
  delete m_pParticles;
  delete[] m_pTrailFirst;
  delete[] m_pTrailSecond;
  for (BCSfxBSI*& copy : m_apCopies) {
    delete copy;
    copy = nullptr;
  }
}

void BCSfx::StartParts() {
  for (int i = 0; i < SFX_PART_COUNT; ++i) {
    // A part with start tick 0 has to run at once: Advance raises the counter from 0 to 1 before
    // it looks for waiting parts, so tick 0 would not be matched there. Without a definition the
    // parts are off.
    m_abyStates[i] = m_pDef ? (m_pDef->m_abyStartTick[i] == 0 ? SFX_PART_RUNNING : SFX_PART_WAITING) : SFX_PART_OFF;
    m_aiAlpha[i] = SFX_ALPHA_FULL;
    m_abFading[i] = 0;
    m_aiFrames[i] = 0;
  }
}

BCSfxBSI* BCSfx::GetPartFile(int part) const { return m_pDef ? m_pDef->GetPart(part) : nullptr; }

int BCSfx::GetPartFrameCount(int part) const {
  const BCSfxBSI* file = GetPartFile(part);
  return file ? file->m_wFrameCount : 0;
}

int BCSfx::EnterWorld(float x, float y, float z, int, int, int) {
  SetPos(Vec3{x, y, z});
  return 1;
}

void BCSfx::LeaveWorld() {
  // QueueRegistryRemoval refuses an object whose state is not gone, so the state is cleared first.
  m_byState = VO_STATE_GONE;
  QueueRegistryRemoval(this);
}

int RegisterUpdateWithRemoval(BCVoObject* object) {
  // The qualified call bypasses virtual dispatch; a plain call would come back here through
  // BCSfx::RegisterUpdate without end.
  const int result = object->BCVoObject::RegisterUpdate();
  BCDelayedCall* entry = object->GetUpdateEntry();
  // The callback is swapped only where the base installed its standard one, so an entry with
  // another callback keeps it.
  if (entry && entry->m_pfnCallback == VoObjectUpdateRegistered) entry->m_pfnCallback = EffectUpdateStep;
  return result;
}

int BCSfx::RegisterUpdate() { return RegisterUpdateWithRemoval(this); }

void BCSfx::StartWaiting(int tick) {
  if (m_pDef == nullptr) return;
  // The tick must match exactly. A caller that jumps over a start tick leaves the part waiting,
  // which is what SetFrameCatchUp is for.
  for (int i = 0; i < SFX_PART_COUNT; ++i)
    if (m_abyStates[i] == SFX_PART_WAITING && m_pDef->m_abyStartTick[i] == tick) m_abyStates[i] = SFX_PART_RUNNING;
}

// Moves each running part by one frame or one fade step, then starts the parts that are due. A
// part whose file has no frames yet holds its place, which also keeps count from being a zero
// divisor.
void BCSfx::Advance() {
  LoadNowScope loadNow(m_bLoadNow != 0);
  ++m_iCounter;
  if (m_pDef == nullptr) return;
  for (int i = 0; i < SFX_PART_COUNT; ++i) {
    if (m_abyStates[i] != SFX_PART_RUNNING) continue;
    const int count = GetPartFrameCount(i);
    if (count <= 0) continue;
    const int loop = m_pDef->m_abyLoop[i];
    const int fadeStart = m_pDef->m_aiFadeStart[i];
    if (m_abFading[i]) {
      // From 255 in steps of 20 the alpha reaches 15 after 12 ticks and drops below zero on the
      // 13th, which ends the fade. A looping part then starts again at frame 0 with full alpha;
      // another one goes off.
      m_aiAlpha[i] -= SFX_FADE_STEP;
      if (m_aiAlpha[i] <= 0) {
        if (loop) {
          m_abFading[i] = 0;
          m_aiAlpha[i] = SFX_ALPHA_FULL;
          m_aiFrames[i] = 0;
        } else {
          m_abyStates[i] = SFX_PART_OFF;
        }
      }
      continue;
    }
    const int next = m_aiFrames[i] + 1;
    // With 8 frames, frame 7 gives next = 8 and the cycle ends; the stored frame would wrap to 0.
    const bool cycleEnds = next % count == 0;
    if (fadeStart == SFX_FADE_EACH_CYCLE && cycleEnds) {
      m_abFading[i] = 1;
      m_aiAlpha[i] = SFX_ALPHA_FULL;
      // Leaving before the frame is stored keeps the last frame of the cycle on show while it
      // fades.
      continue;
    }
    m_aiFrames[i] = next % count;
    if (fadeStart != SFX_FADE_EACH_CYCLE && !loop && cycleEnds) m_abyStates[i] = SFX_PART_OFF;
  }
  // Run after the loop, so a part that starts on this tick shows frame 0 first instead of being
  // advanced straight away.
  StartWaiting(m_iCounter);
}

// Like Advance but without fades or endings: running parts wrap round for as long as the caller
// goes on. StepWeapon uses it, since a weapon effect is ended by its owner's state and not by its
// last frame.
void BCSfx::AdvanceLooping() {
  LoadNowScope loadNow(m_bLoadNow != 0);
  ++m_iCounter;
  for (int i = 0; i < SFX_PART_COUNT; ++i) {
    if (m_abyStates[i] != SFX_PART_RUNNING) continue;
    const int count = GetPartFrameCount(i);
    if (count > 0) m_aiFrames[i] = (m_aiFrames[i] + 1) % count;
  }
  StartWaiting(m_iCounter);
}

// Takes the time from the caller instead of counting. The frame is derived from the argument
// alone, so repeating a call changes nothing for a running part: with 8 frames, 6 gives frame 7
// and 7 wraps to 0. Parts neither fade nor end here.
void BCSfx::SetFrame(int frame) {
  m_iCounter = frame;
  for (int i = 0; i < SFX_PART_COUNT; ++i) {
    if (m_abyStates[i] != SFX_PART_RUNNING) continue;
    const int count = GetPartFrameCount(i);
    if (count > 0) m_aiFrames[i] = (frame + 1) % count;
  }
  StartWaiting(frame);
}

void BCSfx::SetFrameCatchUp(int frame) {
  m_iCounter = frame;
  for (int i = 0; i < SFX_PART_COUNT; ++i) {
    const int count = GetPartFrameCount(i);
    if (m_abyStates[i] == SFX_PART_RUNNING) {
      if (count > 0) m_aiFrames[i] = (frame + 1) % count;
    } else if (m_abyStates[i] == SFX_PART_WAITING && m_pDef && m_pDef->m_abyStartTick[i] <= frame) {
      m_abyStates[i] = SFX_PART_RUNNING;
      if (count > 0) m_aiFrames[i] = (frame - m_pDef->m_abyStartTick[i] + 1) % count;
    }
  }
}

// A slot without a file does not count, whatever its state, so a definition using few of its parts
// can still finish. A waiting part with a file does count and keeps the effect alive until it has
// played.
int BCSfx::AllPartsDone() {
  for (int i = 0; i < SFX_PART_COUNT; ++i)
    if (m_abyStates[i] != SFX_PART_OFF && GetPartFile(i) != nullptr) return 0;
  return 1;
}

void BCSfx::SetDefinition(BCSfxDef* def) {
  m_pDef = def;
  m_iDefId = def ? def->m_iDefId : 0;
  // The clones were made from the old definition's files, so they are dropped; QueueDraw makes new
  // ones when it next needs them.
  for (BCSfxBSI*& copy : m_apCopies) {
    delete copy;
    copy = nullptr;
  }
  StartParts();
}

int BCSfx::Tick(BCDelayedCall*) {
  if (m_byState == VO_STATE_GONE) return 0;
  // Effects that follow a body point keep their entry but are not advanced here; their frame is
  // left to a caller such as one using SetFrame.
  if (m_pDef && m_pDef->m_byFollowBodyPoint) return 1;
  Advance();
  if (!AllPartsDone()) return 1;
  // With m_bKeepAfterEnd the entry still ends, but the effect stays in the world with its parts
  // off.
  if (!m_bKeepAfterEnd) LeaveWorld();
  return 0;
}

// The same tick for a caller that manages the effect's life: at the end it returns 0 without
// leaving the world.
int BCSfx::TickAttached() {
  if (m_byState == VO_STATE_GONE) return 0;
  if (m_pDef && m_pDef->m_byFollowBodyPoint) return 1;
  Advance();
  return AllPartsDone() ? 0 : 1;
}

void BCSfx::SetPosNow(float x, float y, float z) { SetPos(Vec3{x, y, z}); }

int BCSfx::FollowOwner() {
  BCVoObject* owner = m_hOwner.Get();
  // An effect without an owner may be drawn and stays where it was put.
  if (owner == nullptr) return 1;
  BCVoUnit* unit = owner->AsUnit();
  if (m_bZoneRestricted && (g_iCurrentZone == SFX_RESTRICTED_ZONE_A || g_iCurrentZone == SFX_RESTRICTED_ZONE_B)) {
    // A rider is represented by the mount, so the comparison with the player's unit uses the mount
    // when there is one.
    BCVoObject* shown = owner->GetMount() ? owner->GetMount() : owner;
    if (shown != g_bcMyUnit.GetUnit()) return 0;
  }
  // The owner's position is the fallback for an owner that is not a unit and so has no attach
  // point to ask for.
  Vec3 head = owner->m_vPos;
  if (unit) unit->GetAttachPoint(&head);
  const int bodyPoint = m_pDef && m_pDef->m_byFollowBodyPoint;
  const int groundHeight = m_pDef && m_pDef->m_byGroundHeight;
  if (m_iFollowMode == SFX_FOLLOW_BODY) {
    SetPos(bodyPoint ? head : owner->m_vPos);
  } else if (m_iFollowMode == SFX_FOLLOW_GROUND) {
    if (groundHeight) {
      const Vec3 p = owner->m_vPos;
      SetPos(Vec3{p.x, GetNavTriHeight(p.x, p.z, owner->m_iNavTriangle), p.z});
    } else {
      SetPos(head);
    }
  }
  return 1;
}

Mat4 BCSfx::WorldMatrix() const {
  const Mat4 scale = MatrixScaling(g_fUnitDrawScale, g_fUnitDrawScale, g_fUnitDrawScale);
  if (!m_bRotateByFacing) return scale;
  // The facing is negated and turned back a quarter, so an angle of 0 gives a rotation of -90
  // degrees about Y. Scaling comes first in the product.
  return MatrixMultiply(scale, MatrixRotationY(-m_fAngle - kPi / 2));
}

// Reads m_pDef unchecked, so callers must have ruled out a null definition. A fade replaces the
// plain or additive flags instead of adding to them.
uint32_t BCSfx::PartFlags(int part, int additive, int* globalAlpha) const {
  const int fadeStart = m_pDef->m_aiFadeStart[part];
  const uint32_t plain = additive && m_pDef->m_abyAdditive[part] == 1 ? SFX_DRAW_ADDITIVE : SFX_DRAW_PLAIN;
  uint32_t flags = plain;
  if (fadeStart == SFX_FADE_EACH_CYCLE) {
    if (m_abFading[part]) {
      *globalAlpha = ClampAlpha(m_aiAlpha[part]);
      flags = SFX_DRAW_FADED;
    }
  } else if (fadeStart != SFX_FADE_NONE) {
    const int count = GetPartFrameCount(part);
    const int frame = m_aiFrames[part];
    // The extra 1 keeps the last frame faintly visible. With 20 frames and a fade start of 16 the
    // span is 5: frame 16 gets 255 - 255 / 5 = 204 and frame 19 gets 255 - 4 * 255 / 5 = 51.
    const int span = count - fadeStart + 1;
    if (frame >= fadeStart && span > 0) {
      *globalAlpha = ClampAlpha(SFX_ALPHA_FULL - (frame - fadeStart + 1) * SFX_ALPHA_FULL / span);
      flags = SFX_DRAW_FADED;
    }
  }
  if (!m_bPlainDraw) flags |= SFX_DRAW_NO_ZWRITE;
  return flags;
}

// additive: 1 uses the part's additive byte, 0 never, 2 only from the fade
// start on (the character-selection draw).
void BCSfx::DrawParts(const Mat4& world, PartPos pos, int secondArg, int additive, const Mat4* rawWorld) {
  if (m_pDef == nullptr) return;
  // The alpha reference and the global alpha are device-wide settings, so both are saved and put
  // back for whatever is drawn next.
  const int savedRef = GetAlphaTestRef();
  SetAlphaTestRef(SFX_ALPHA_REF);
  for (int i = 0; i < SFX_PART_COUNT; ++i) {
    if (m_abyStates[i] != SFX_PART_RUNNING) continue;
    BCSfxBSI* file = GetPartFile(i);
    if (file == nullptr || file->m_wFrameCount == 0) continue;
    int useAdditive = additive;
    if (additive == 2) {
      const int s = m_pDef->m_aiFadeStart[i];
      // A part without a numbered fade start uses its additive byte at each frame in this mode.
      useAdditive = (s == SFX_FADE_NONE || s == SFX_FADE_EACH_CYCLE || m_aiFrames[i] >= s) ? 1 : 0;
    }
    // The file belongs to the definition, so other effects may have left their own values in it.
    // Frame, pivot, viewer, matrix and axis are therefore set again before each draw.
    file->m_byBillboard = m_pDef->m_abyDraw[i];
    file->SetFrame(m_aiFrames[i]);
    file->m_vPivot = pos == PART_POS_ZERO ? Vec3{} : m_vPos;
    file->m_vViewer = g_bcCamera.m_vEye;
    file->SetWorldMatrix(rawWorld && !m_pDef->m_abyDraw[i] ? *rawWorld : world);
    file->m_vAxis = m_vDirection;
    const int savedAlpha = GetGlobalAlpha();
    int alpha = savedAlpha;
    file->m_dwDrawFlags = PartFlags(i, useAdditive, &alpha);
    SetGlobalAlpha(alpha);
    file->Draw(secondArg);
    file->m_dwDrawFlags = 0;
    SetGlobalAlpha(savedAlpha);
  }
  SetAlphaTestRef(savedRef);
}

int BCSfx::Draw(int, int, int) {
  LoadNowScope loadNow(m_bLoadNow != 0);
  if (m_bHidden || m_bOwnerHidden) return 0;
  // Bursts and trails replace the animated parts. They return before FollowOwner, so the zone
  // restriction does not apply to them.
  if (m_pParticles || m_pTrailFirst) {
    if (m_pParticles) m_pParticles->Draw();
    if (m_pTrailFirst) DrawTrail();
    return 1;
  }
  // The position is refreshed at draw time, so the effect stands where the owner is now and not
  // where it was at the last tick.
  if (!FollowOwner()) return 0;
  const int second = (!g_bZoneActive || m_iDefId == SFX_ALWAYS_BATCHED_A || m_iDefId == SFX_ALWAYS_BATCHED_B) ? 1 : 0;
  DrawParts(WorldMatrix(), PART_POS_OWN, second, 1, nullptr);
  return 1;
}

int BCSfx::DrawAt(const Mat4& matrix) {
  if (m_bHidden || m_bOwnerHidden) return 0;
  DrawParts(matrix, PART_POS_ZERO, 0, 0, nullptr);
  return 1;
}

int BCSfx::DrawPartsAt(const Mat4& matrix) {
  if (m_bHidden || m_bOwnerHidden) return 0;
  // Parts with a draw byte stand at identity; the others take the caller's.
  DrawParts(MatrixIdentity(), PART_POS_OWN, 0, 0, &matrix);
  return 1;
}

int BCSfx::DrawAtPlacement(const SfxPlacement& placement) {
  if (m_bHidden || m_bOwnerHidden) return 0;
  Mat4 world = placement.matrix;
  // The matrix's translation is cleared because the position travels separately, through m_vPos as
  // the pivot. m_vPos is put back after the draw, so the effect itself does not move.
  world.m[3][0] = world.m[3][1] = world.m[3][2] = 0.0f;
  const Vec3 saved = m_vPos;
  m_vPos = placement.pos;
  DrawParts(world, PART_POS_OWN, 0, 0, nullptr);
  m_vPos = saved;
  return 1;
}

int BCSfx::DrawOverlay(const Mat4& matrix) {
  LoadNowScope loadNow(m_bLoadNow != 0);
  if (m_bHidden || m_bOwnerHidden) return 0;
  DrawParts(matrix, PART_POS_ZERO, 0, 1, nullptr);
  return 1;
}

// Draws at the stored position without asking the owner, so neither following nor the zone
// restriction takes effect.
int BCSfx::DrawUnfollowed() {
  LoadNowScope loadNow(m_bLoadNow != 0);
  if (m_bHidden || m_bOwnerHidden) return 0;
  if (m_pParticles || m_pTrailFirst) {
    if (m_pParticles) m_pParticles->Draw();
    if (m_pTrailFirst) DrawTrail();
    return 1;
  }
  DrawParts(WorldMatrix(), PART_POS_OWN, 0, 2, nullptr);
  return 1;
}

int BCSfx::QueueDraw(BCRenderBatchMgr* batch) {
  if (m_bHidden || m_bOwnerHidden) return 0;
  if (m_pParticles || m_pTrailFirst) return 1;
  if (batch == nullptr || m_pDef == nullptr) return 1;
  if (!FollowOwner()) return 0;
  const Mat4 world = WorldMatrix();
  for (int i = 0; i < SFX_PART_COUNT; ++i) {
    BCSfxBSI* file = GetPartFile(i);
    if (file == nullptr) continue;
    // Each effect needs its own clone: the batch holds on to the item, and the shared file would
    // carry the frame and matrix of whichever effect set it last. The clone is made once and kept
    // for later calls.
    if (m_apCopies[i] == nullptr) m_apCopies[i] = file->Clone(0);
    BCSfxBSI* copy = m_apCopies[i];
    if (copy == nullptr || m_abyStates[i] != SFX_PART_RUNNING || copy->m_wFrameCount == 0) continue;
    copy->m_byBillboard = m_pDef->m_abyDraw[i];
    copy->SetFrame(m_aiFrames[i]);
    copy->m_vPivot = m_vPos;
    copy->m_vViewer = g_bcCamera.m_vEye;
    copy->SetWorldMatrix(world);
    copy->m_vAxis = m_vDirection;
    // The batch draws each item with its own alpha, so a fading part is
    // queued with its alpha instead of through the global alpha.
    int alpha = SFX_ALPHA_FULL;
    const uint32_t flags = PartFlags(i, 1, &alpha);
    int a = 0, b = 0, pieces = 0;
    copy->GetGeometryCounts(0, &a, &b, &pieces);
    for (int k = 0; k < pieces; ++k)
      batch->AddItem(this, nullptr, copy, flags, uint32_t(alpha), copy->GetBatchSubset(k, m_aiFrames[i]), nullptr, -1);
  }
  return 1;
}

// Attachments.

int BCSfx::AddStep(int (*step)(BCDelayedCall*)) {
  // A registered effect is entered by handle, an unregistered one by pointer. The choice is fixed
  // when the step is added, so register first if the step should go through the handle. An effect
  // entered by pointer has to live as long as its entry.
  BCDelayedCall* entry = (m_uFlags & VO_FLAG_REGISTERED) ? g_bcDelayedCallList.Add(step, nullptr, 0, 0, this)
                                                         : g_bcDelayedCallList.Add(step, this, 0, 0, nullptr);
  return entry ? 1 : 0;
}

int BCSfx::SetOwner(BCVoObject* owner) {
  m_hOwner.Set(owner);
  return AddStep(AttachmentStep<OwnerBody>);
}

// The mask and follow mode are stored before the step is added, since StepStatus reads both. The
// step decides which of the owner's three status words is tested.
int BCSfx::AttachToStatus(BCVoObject* owner, uint32_t mask, SfxFollowMode followMode, int (*step)(BCDelayedCall*)) {
  m_hOwner.Set(owner);
  m_uStatusMask = mask;
  m_iFollowMode = followMode;
  return AddStep(step);
}

int BCSfx::AttachToStatusA(BCVoObject* owner, uint32_t mask) {
  return AttachToStatus(owner, mask, SFX_FOLLOW_BODY, AttachmentStep<StatusABody>);
}

int BCSfx::AttachToStatusB(BCVoObject* owner, uint32_t mask) {
  return AttachToStatus(owner, mask, SFX_FOLLOW_BODY, AttachmentStep<StatusBBody>);
}

int BCSfx::AttachToStatusC(BCVoObject* owner, uint32_t mask) {
  return AttachToStatus(owner, mask, SFX_FOLLOW_GROUND, AttachmentStep<StatusCBody>);
}

int BCSfx::FollowHandPoints(BCVoObject* owner, int which) {
  m_hOwner.Set(owner);
  m_iFollowWhich = which;
  return AddStep(AttachmentStep<HandBody>);
}

int BCSfx::FollowWeapon(BCSfxDef* idleDef, BCSfxDef* activeDef, BCVoObject* owner, int which) {
  m_pIdleDef = idleDef;
  m_pActiveDef = activeDef;
  m_hOwner.Set(owner);
  m_iFollowWhich = which;
  return AddStep(AttachmentStep<WeaponBody>);
}

int BCSfx::StartParticleBurst() { return AddStep(AttachmentStep<BurstBody>); }

int BCSfx::SetTrail(const Vec3* first, const Vec3* second, int count, BCImage* texture) {
  if (count < 1 || first == nullptr || second == nullptr) return 0;
  // The limit of 121 points gives 120 quads, and at six vertices each DrawTrail then writes at
  // most 720 vertices into the shared buffer.
  if (count > SFX_TRAIL_MAX_POINTS) count = SFX_TRAIL_MAX_POINTS;
  delete[] m_pTrailFirst;
  delete[] m_pTrailSecond;
  m_pTrailFirst = new (std::nothrow) Vec3[size_t(count)];
  m_pTrailSecond = new (std::nothrow) Vec3[size_t(count)];
  // Both edges exist or neither does: DrawTrail indexes the two together, while Draw tests only
  // the first.
  if (m_pTrailFirst == nullptr || m_pTrailSecond == nullptr) {
    delete[] m_pTrailFirst;
    delete[] m_pTrailSecond;
    m_pTrailFirst = m_pTrailSecond = nullptr;
    return 0;
  }
  std::memcpy(m_pTrailFirst, first, sizeof(Vec3) * size_t(count));
  std::memcpy(m_pTrailSecond, second, sizeof(Vec3) * size_t(count));
  m_iTrailCount = count;
  // Only the pointer is kept, so the texture must outlive the trail.
  m_pTrailTexture = texture;
  m_iTrailAlpha = SFX_ALPHA_FULL;
  return AddStep(AttachmentStep<TrailBody>);
}

void BCSfx::UpdateOwnerHidden(BCVoUnit* owner) {
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  const bool other = owner != mine;
  // Hide flag 0 hides the effect for everyone, flag 1 only when the owner is not the player's own
  // unit. The mount's flags are judged by the same test on the rider.
  int hidden = owner->GetHideFlag(0) || (other && owner->GetHideFlag(1));
  if (BCVoObject* mountObject = owner->GetMount()) {
    if (BCVoUnit* mount = mountObject->AsUnit())
      hidden = hidden || mount->GetHideFlag(0) || (other && mount->GetHideFlag(1));
  }
  m_bOwnerHidden = uint8_t(hidden ? 1 : 0);
}

int BCSfx::StepOwner() {
  if (!m_hOwner.IsActive()) {
    LeaveWorld();
    return 0;
  }
  Advance();
  return 1;
}

int BCSfx::StepStatus(int which) {
  BCVoUnit* owner = m_hOwner.GetUnit();
  // The effect lasts only while at least one masked bit is set in the status word; a lost or
  // inactive owner ends it as well.
  if (owner == nullptr || !m_hOwner.IsActive() || (owner->GetStatusWord(which) & m_uStatusMask) == 0) {
    LeaveWorld();
    return 0;
  }
  // The result is ignored on purpose of order: a zone restriction stops the drawing, while the
  // animation goes on.
  FollowOwner();
  if (which == 0) UpdateOwnerHidden(owner);
  Advance();
  return 1;
}

int BCSfx::FollowFirePoints(BCVoUnit* owner) {
  const int slot = IsMecaCarrierKind(owner->m_iDefId) ? 10 : 3;
  Vec3 p[4];
  // Without fire points the last position and direction stay as they are.
  if (!owner->GetWeaponFirePoints(p, slot)) return 0;
  // The direction runs from point 0 to point 1; m_iFollowWhich then picks point 2 or point 0 as
  // the place to stand.
  m_vDirection = Vec3Normalize(Vec3Subtract(p[1], p[0]));
  SetPos(m_iFollowWhich ? p[2] : p[0]);
  return 1;
}

int BCSfx::StepHandPoints() {
  BCVoUnit* owner = m_hOwner.GetUnit();
  // A lost owner does not end this attachment; the effect plays out where it last stood.
  if (owner) FollowFirePoints(owner);
  if (!(m_pDef && m_pDef->m_byFollowBodyPoint)) Advance();
  if (AllPartsDone()) {
    LeaveWorld();
    return 0;
  }
  return 1;
}

int BCSfx::StepWeapon() {
  BCVoUnit* owner = m_hOwner.GetUnit();
  if (owner == nullptr || !m_hOwner.IsActive() || owner->GetUnitModel() == nullptr ||
      owner->GetCmdCode() == SFX_CMD_ENDS_WEAPON) {
    LeaveWorld();
    return 0;
  }
  UpdateOwnerHidden(owner);
  if (m_bEquipCheck) {
    const int id = owner->m_iDefId;
    const int slot = IsUnitKind13000(id) ? 16 : IsMecaDriverKind(id) ? 3 : IsMecaCarrierKind(id) ? 10 : -1;
    BCVoObject* item = slot >= 0 ? owner->GetEquip(slot) : nullptr;
    // Nothing equipped yet, or a unit kind without a slot here: the step stays on the list and
    // looks again next tick.
    if (item == nullptr) return 1;
    BCVoObjectDef* itemDef = g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId));
    BCEquipmentDef* equipDef = itemDef ? itemDef->AsEquipmentDef() : nullptr;
    m_pIdleDef = equipDef ? dynamic_cast<BCSfxDef*>(equipDef->m_pIdleWeaponSfx) : nullptr;
    m_pActiveDef = equipDef ? dynamic_cast<BCSfxDef*>(equipDef->m_pActiveWeaponSfx) : nullptr;
    // Both definitions are required, because the choice below may switch to either one on a later
    // tick.
    if (m_pIdleDef == nullptr || m_pActiveDef == nullptr) {
      LeaveWorld();
      return 0;
    }
    m_bEquipCheck = 0;
  }
  const int command = owner->GetCmdCode();
  BCSfxDef* wanted = (command == SFX_CMD_IDLE || command == SFX_CMD_IDLE_B) ? m_pIdleDef : m_pActiveDef;
  // SetDefinition starts the parts over, so it is called only on a change; calling it each tick
  // would hold the animation at its start.
  if (wanted != m_pDef) SetDefinition(wanted);
  FollowFirePoints(owner);
  AdvanceLooping();
  return 1;
}

// Runs in phases: the first step creates the system and emits once, the next ones emit and update,
// and the last ones wait for the remaining particles to die. A life of 30 with a burst count of 3
// emits at creation and on the 3 steps after it, and updates for 30 steps.
int BCSfx::StepBurst(BCDelayedCall* entry) {
  if (m_pParticles == nullptr) {
    BCSfxBSI* sheet = GetPartFile(0);
    if (m_pDef == nullptr) return 0;
    m_pParticles = new (std::nothrow) BCParticleSystem;
    if (m_pParticles == nullptr || !m_pParticles->Allocate(SFX_PARTICLE_COUNT)) {
      LeaveWorld();
      return 0;
    }
    const float start = float(m_pDef->m_aiStartSize[0]), end = float(m_pDef->m_aiEndSize[0]);
    m_pParticles->m_pSpriteSheet = sheet;
    m_pParticles->m_vPos = m_vPos;
    m_pParticles->SetSizeRange(start, start, end, end);
    m_pParticles->m_fLife = float(m_pDef->m_aiParticleLife[0]);
    m_pParticles->m_bRandomLife = m_pDef->m_abyRandomLife[0];
    m_pParticles->m_vBox =
        Vec3{float(m_pDef->m_aiSpawnX[0]), float(m_pDef->m_aiSpawnY[0]), float(m_pDef->m_aiSpawnZ[0])};
    m_iBurstSteps = m_pDef->m_aiParticleLife[0];
    m_pParticles->EmitScatter(float(m_pDef->m_aiSpawnX[0]), m_pDef->m_aiEmissionCount[0]);
    // The list entry itself carries the number of emissions left.
    entry->m_iValue = m_pDef->m_aiBurstCount[0];
    return 1;
  }
  if (m_bBurstFinished) {
    m_pParticles->Update();
    if (m_pParticles->m_iLiveCount > 0) return 1;
    LeaveWorld();
    return 0;
  }
  if (m_iBurstSteps > 0) {
    if (entry->m_iValue > 0) {
      --entry->m_iValue;
      m_pParticles->EmitScatter(float(m_pDef->m_aiSpawnX[0]), m_pDef->m_aiEmissionCount[0]);
    }
    m_pParticles->Update();
    --m_iBurstSteps;
    return 1;
  }
  if (m_pParticles->m_iLiveCount > 0) {
    // From the next step on, particles are only updated until none is live.
    m_bBurstFinished = 1;
    return 1;
  }
  LeaveWorld();
  return 0;
}

int BCSfx::StepTrail() {
  // DrawTrail draws nothing until this is set, so a new trail first appears after one step, at
  // alpha 225. It falls by 30 a tick to 15 on the eighth step, and the ninth ends it.
  m_bTrail = 1;
  m_iTrailAlpha -= SFX_TRAIL_FADE_STEP;
  if (m_iTrailAlpha <= 0) {
    LeaveWorld();
    return 0;
  }
  return 1;
}

void BCSfx::DrawTrail() {
  // Two points are needed for one quad, which also keeps the divisor below from being zero.
  if (m_iTrailAlpha <= 0 || !m_bTrail || m_iTrailCount < 2 || g_pTrailVB == nullptr) return;
  const int quads = m_iTrailCount - 1;
  void* data = nullptr;
  if (g_pTrailVB->Lock(0, 0, &data, 0) != GFX_OK || data == nullptr) return;
  TrailVertex* v = static_cast<TrailVertex*>(data);
  for (int i = 0; i < quads; ++i) {
    // u runs along the trail and v across it, 0 on the first edge and 1 on the second. Five points
    // make 4 quads, and quad 1 covers u from 0.25 to 0.5.
    const float u0 = float(i) / float(quads), u1 = float(i + 1) / float(quads);
    const Vec3 &a0 = m_pTrailFirst[i], &a1 = m_pTrailFirst[i + 1];
    const Vec3 &b0 = m_pTrailSecond[i], &b1 = m_pTrailSecond[i + 1];
    *v++ = TrailVertex{a0.x, a0.y, a0.z, u0, 0};
    *v++ = TrailVertex{b0.x, b0.y, b0.z, u0, 1};
    *v++ = TrailVertex{a1.x, a1.y, a1.z, u1, 0};
    *v++ = TrailVertex{a1.x, a1.y, a1.z, u1, 0};
    *v++ = TrailVertex{b0.x, b0.y, b0.z, u0, 1};
    *v++ = TrailVertex{b1.x, b1.y, b1.z, u1, 1};
  }
  g_pTrailVB->Unlock();
  const int savedAlpha = GetGlobalAlpha();
  SetGlobalAlpha(ClampAlpha(m_iTrailAlpha));
  DrawTrailTriangles(m_pTrailTexture, uint32_t(ClampAlpha(m_iTrailAlpha)), uint32_t(2 * quads));
  SetGlobalAlpha(savedAlpha);
}

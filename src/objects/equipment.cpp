/*
 * Runs the life of an item instance, from its setup out of a definition to its return to the pool,
 * and answers questions by combining the definition's data with the item's own values. Setup
 * brings a new or reused object to a known state, and Invalidate gives up what the item owns:
 * trail buffer, texture and glow. The model methods walk the definition's parts and write into a
 * wearer's slots through a BCUnitModelWriter. On the ground, EnterWorld places the item, Draw
 * renders it while it is placed, and LeaveWorld queues its removal from the registry. Models come
 * from the definition rather than the item, so their world matrix is set again before each use
 * here.
 */
#include "objects/equipment.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/util/item_id_family.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/model/btf_frame.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/equipment_def.h"
#include "objects/equipment_pool.h"
#include "objects/glow.h"
#include "objects/inst_mgr.h"
#include "objects/sfx.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "world/nav_tri_height.h"

namespace {
// 12 parts with 2 edges of 10 points each make 240 points per item.
constexpr int kTrailPointsPerItem = EQUIP_TRAIL_PARTS * 2 * EQUIP_TRAIL_POINTS;
}  // namespace

// The glow holds a pointer back to this item, so it must be detached before the memory goes.
BCEquipment::~BCEquipment() {
  DropGlow();
  ReleaseTexture();
}

// Swaps the definition and id and leaves the rest alone: stack count, grade, wear, glow and trail
// stay as they were. An item that was set up without a definition still has no trail buffer
// afterwards, so AddTrailPoint goes on ignoring it.
void BCEquipment::SetDefinition(BCEquipmentDef* def) {
  m_pDef = def;
  m_iDefId = def ? def->m_iDefId : 0;
  NoteWornPartWrite();
}

// Runs both from the constructors and on objects that had an earlier use, so it must reset each
// value an old item could leave behind. The old glow and texture are released first, while their
// pointers are still known.
int BCEquipment::Setup(BCEquipmentDef* def) {
  BCVoObject::Init(def);
  DropGlow();
  ReleaseTexture();
  m_pDef = def;
  NoteWornPartWrite();
  m_pHolderDef = nullptr;
  m_bPlaced = 0;
  m_bySpare = 0;
  m_bKeep = 0;
  m_bDefaultSet = 0;
  m_bDrawable = 1;
  m_iValueN = EQUIP_ITEM_VALUE_N_INITIAL;
  SetTag(-1);
  // An initial counter of -1, or no definition at all, becomes INT_MAX; any other stored number is
  // taken as it is.
  m_iCounter = (def == nullptr || def->m_iInitialCounter == -1) ? INT_MAX : def->m_iInitialCounter;
  m_creature = BCObjHandle{};
  m_iCreatureDefId = m_iCreatureHp = m_iCreatureMp = 0;
  m_iCreatureLevel = 0;
  m_iCreatureExp = 0;
  m_iSpare = m_iSpare2 = 0;
  std::memset(m_aiItemValues, 0, sizeof m_aiItemValues);
  m_byGrade = 0;
  std::memset(m_abyOptions, 0, sizeof m_abyOptions);
  m_iWear = 0;
  m_uAmount = 0;
  ResetItemValues();
  m_iAux = 0;
  m_pairB = VoIntPair{};
  m_iStackCount = 1;
  m_byItemByte = 0;
  std::memset(m_abyTrailCounts, 0, sizeof m_abyTrailCounts);
  m_pTrail.reset();
  if (def == nullptr) return 1;
  // A bare item has returned by now, so a null m_pTrail is a normal state that the trail methods
  // test for.
  m_pTrail.reset(new Vec3[kTrailPointsPerItem]);
  if (def->m_pGlowDef != nullptr) {
    BCVoObject* object = g_bcInstMgr.CreateFromDef(def->m_pGlowDef);
    m_pGlow = object ? object->AsGlow() : nullptr;
    if (m_pGlow != nullptr) {
      // The handle is set together with the pointer; GetGlow needs both to agree before it returns
      // the glow.
      m_glowHandle.Set(m_pGlow);
      m_pGlow->m_pOwnerItem = this;
      m_pGlow->RegisterUpdate();
    }
  }
  // The label texture waits for the first GetTexture: nothing draws it and
  // every bag item would hold one.
  return 1;
}

// m_pGlow alone may point to an object the registry has already removed. Comparing it with what
// the handle resolves to avoids touching it, so other code should come through here instead of
// reading m_pGlow.
BCGlow* BCEquipment::GetGlow() {
  if (m_pGlow == nullptr) return nullptr;
  return m_glowHandle.Get() == m_pGlow ? m_pGlow : nullptr;
}

void BCEquipment::DropGlow() {
  BCGlow* glow = GetGlow();
  if (glow != nullptr) {
    // Cut the back pointer first, so that the glow no longer refers to this item while its removal
    // is pending.
    glow->m_pOwnerItem = nullptr;
    glow->LeaveWorld();  // state cleared, removal from the registry queued
  }
  // Cleared even when the glow had already gone, so a second call finds nothing to do.
  m_pGlow = nullptr;
  m_glowHandle = BCObjHandle{};
}

// Deleting null does nothing, so this may be called again or before a texture was made.
void BCEquipment::ReleaseTexture() {
  delete m_pTexture;
  m_pTexture = nullptr;
}

// The item owns the image: callers must not delete it or keep it past Setup, Invalidate or the
// destructor. The answer is null without a definition or when creation fails; a failure is not
// remembered, so the next call tries again.
BCImage* BCEquipment::GetTexture() {
  if (m_pTexture == nullptr && m_pDef != nullptr) {
    BCImage* image = new BCImage;
    if (image->CreateBlank(EQUIP_TEXTURE_WIDTH, EQUIP_TEXTURE_HEIGHT, GFX_FMT_A4R4G4B4, GFX_POOL_MANAGED))
      m_pTexture = image;
    else
      delete image;
  }
  return m_pTexture;
}

void BCEquipment::ApplyToModel(BCUnitModel* model, int alternate, int variant) {
  ApplyToModel(BCUnitModelWriter(model), alternate, variant);
}

void BCEquipment::ApplyPartToModel(BCUnitModel* model, int alternate, int part, int variant) {
  ApplyPartToModel(BCUnitModelWriter(model), alternate, part, variant);
}

void BCEquipment::ApplySlotToModel(BCUnitModel* model, int alternate, int slot, int variant) {
  ApplySlotToModel(BCUnitModelWriter(model), alternate, slot, variant);
}

void BCEquipment::ApplyToModel(const BCUnitModelWriter& out, int alternate, int variant) {
  if (m_pDef) m_pDef->ApplyToModel(out, alternate, variant);
}

void BCEquipment::ApplyPartToModel(const BCUnitModelWriter& out, int alternate, int part, int variant) {
  if (m_pDef == nullptr || out.GetModel() == nullptr) return;
  // A part without a model leaves the wearer's slot as it was instead of emptying it.
  if (m_pDef->GetPartModel(part, alternate, variant) == nullptr) return;
  out.SetEquipSlot(BCUnitModelSlot{m_pDef, part, alternate, variant}, m_pDef->GetPartSlot(part, 0));
}

void BCEquipment::ApplySlotToModel(const BCUnitModelWriter& out, int alternate, int slot, int variant) {
  if (m_pDef == nullptr || out.GetModel() == nullptr) return;
  // The loop does not stop at the first match, because several parts may name the same slot; they
  // are applied in part order.
  for (int part = 0; part < EQUIP_PART_COUNT; ++part)
    if (m_pDef->GetPartSlot(part, 0) == slot) ApplyPartToModel(out, alternate, part, variant);
}

void BCEquipment::RemoveFromModel(BCUnitModel* model) {
  if (m_pDef == nullptr || model == nullptr) return;
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
    if (m_pDef->GetPartModel(part, 0, 0) == nullptr) continue;
    // A null definition marks the slot as empty; the part number is still passed along.
    const BCUnitModelSlot empty{nullptr, part, 0, 0};
    model->SetEquipSlot(&empty, m_pDef->GetPartSlot(part, 0));
  }
}

void BCEquipment::RemoveSlotFromModel(BCUnitModel* model, int slot) {
  if (m_pDef == nullptr || model == nullptr) return;
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
    if (m_pDef->GetPartSlot(part, 0) != slot || m_pDef->GetPartModel(part, 0, 0) == nullptr) continue;
    const BCUnitModelSlot empty{nullptr, part, 0, 0};
    model->SetEquipSlot(&empty, slot);
  }
}

void BCEquipment::RequestModels() {
  if (m_pDef == nullptr) return;
  // The returned models are dropped on purpose: asking for them is what starts the loading.
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) m_pDef->GetPartModel(part, 0, 0);
}

void BCEquipment::FillPartValues(uint16_t* colourValues, int alternate) {
  // The writer gets null for the glow array, so this pass has just the colour values as its
  // target. FillPartGrades does the reverse.
  if (colourValues) ApplyValuesToModel(BCUnitModelWriter(colourValues, nullptr), alternate);
}

void BCEquipment::FillPartGrades(uint8_t* glowValues, int alternate) {
  if (glowValues) ApplyValuesToModel(BCUnitModelWriter(nullptr, glowValues), alternate);
}

// Works out one colour value and one glow value for the whole item and writes the same pair to the
// slot of each part that has a model. Item values 3 and 7 give colour value 7; a grade of 8 gives
// glow value 8 at required level 400, but 0 at 399.
void BCEquipment::ApplyValuesToModel(const BCUnitModelWriter& out, int alternate) {
  if (m_pDef == nullptr) return;
  const uint16_t value = uint16_t(std::max(m_aiItemValues[0], m_aiItemValues[1]));
  const uint8_t grade = m_pDef->GetRequiredLevel() >= 400 ? m_byGrade : 0;
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
    const int slot = m_pDef->GetPartSlot(part, 0);
    // The range test protects the arrays, because the slot number comes straight from the
    // definition and is used as an index below.
    if (slot < 0 || slot >= UNIT_MODEL_EQUIP_SLOTS || m_pDef->GetPartModel(part, alternate, 0) == nullptr) continue;
    // Equipment entries follow the body entries in the arrays, hence the offset.
    out.SetColourValue(UNIT_MODEL_BODY_SLOTS + slot, value);
    out.SetGlowValue(UNIT_MODEL_BODY_SLOTS + slot, grade);
  }
}

// Each part owns a run of 20 points, edge A then edge B. Part 3 starts at index 60 and its edge B
// at index 70. The two edges share one count, so they must be written in pairs.
void BCEquipment::AddTrailPoint(int part, const Vec3& pointA, const Vec3& pointB) {
  if (!m_pTrail || part < 0 || part >= EQUIP_TRAIL_PARTS) return;
  Vec3* a = &m_pTrail[size_t(part) * 2 * EQUIP_TRAIL_POINTS];
  Vec3* b = a + EQUIP_TRAIL_POINTS;
  uint8_t& count = m_abyTrailCounts[part];
  if (count >= EQUIP_TRAIL_POINTS) {
    // With ten pairs held, points 1 to 9 move down to 0 to 8, the count drops to 9, and the new
    // pair lands at index 9. Copying forward is correct for this overlap because the target lies
    // before the source.
    std::copy(a + 1, a + EQUIP_TRAIL_POINTS, a);
    std::copy(b + 1, b + EQUIP_TRAIL_POINTS, b);
    count = EQUIP_TRAIL_POINTS - 1;
  }
  a[count] = pointA;
  b[count] = pointB;
  ++count;
}

void BCEquipment::ClearTrail(int part) {
  // Resetting the count is enough: the old points stay in the buffer, but GetTrailPoint refuses
  // indexes at or above the count.
  if (part >= 0 && part < EQUIP_TRAIL_PARTS) m_abyTrailCounts[part] = 0;
}

int BCEquipment::GetTrailCount(int part) const {
  return part >= 0 && part < EQUIP_TRAIL_PARTS ? m_abyTrailCounts[part] : 0;
}

// For part 2, edge B, point 4 the index is (2 * 2 + 1) * 10 + 4 = 54. A bad part number is caught
// too, since GetTrailCount answers 0 for it. The pointer refers into the live buffer, so the next
// AddTrailPoint may change what it shows, and Setup or Invalidate frees it.
const Vec3* BCEquipment::GetTrailPoint(int part, int edgeB, int i) const {
  if (!m_pTrail || i < 0 || i >= GetTrailCount(part)) return nullptr;
  return &m_pTrail[(size_t(part) * 2 + (edgeB ? 1 : 0)) * EQUIP_TRAIL_POINTS + size_t(i)];
}

// m_iSpare is part of this set because it holds the creature's server id; m_iSpare2 is not
// touched.
void BCEquipment::ClearCarriedCreature() {
  m_creature = BCObjHandle{};
  m_iCreatureDefId = m_iCreatureHp = m_iCreatureMp = 0;
  m_iCreatureLevel = 0;
  m_iCreatureExp = 0;
  m_iSpare = 0;
}

// Frees what the item holds but does not make it usable again: Setup must run before it can record
// trails or carry a glow.
int BCEquipment::Invalidate() {
  m_pTrail.reset();
  std::memset(m_abyTrailCounts, 0, sizeof m_abyTrailCounts);
  ReleaseTexture();
  DropGlow();
  // The pool hands the object out again: the live marker stays.
  const uint32_t marker = m_uMarker;
  BCVoObject::Invalidate();
  m_uMarker = marker;
  return 1;
}

// Answers 0 and changes nothing for an item outside the pool, otherwise the pool's own answer.
// After a successful return the caller must drop its pointer, since the pool may give the object
// to someone else.
int BCEquipment::ReleaseToPool() {
  // An item the pool does not own (made with new) is left to the caller,
  // which deletes it.
  if (!IsPooledEquipment(this)) return 0;
  // Must come before FreeInstance: once the object is back in the pool, another caller may already
  // be setting it up.
  Invalidate();
  return g_bcEquipmentPool.FreeInstance(this);
}

// Clearing the registered flag keeps a second call from queueing the removal twice. The object
// itself stays allocated here, and its stack count, grade and other values are untouched.
void BCEquipment::LeaveWorld() {
  if (m_uFlags & VO_FLAG_REGISTERED) {
    g_bcInstMgr.RemoveLater(this);
    m_uFlags &= ~VO_FLAG_REGISTERED;
  }
  m_iServerId = 0;
  DropGlow();
  m_byState = VO_STATE_GONE;
}

// An item passes by being listed here, by belonging to group 48050 or by having item class 1. For
// all others Draw falls back to the model of item 48003.
int ShowsOwnGroundModel(int defId, int itemClass) {
  switch (defId) {
    case ITEM_ID_MONEY:
    case 48046:
    case 48048:
    case 48049:
    case 48070:
    case 48071:
    case 48072:
    case 48073:
    case 49125:
    case 49126:
    case 49139:
    case 47855:
    case 49557:
    case 49556: return 1;
    default: break;
  }
  return IsItemGroup48050(defId) || itemClass == 1;
}

// Returns 1 on each path, even when the effect cannot be made: the item counts as placed before
// the effect is tried.
int BCEquipment::EnterWorld(float x, float /*y*/, float z, int navTriangle, int /*a*/, int /*b*/) {
  // The triangle has to be stored first, because the height lookup below reads m_iNavTriangle.
  UpdateNavIndex(navTriangle);
  const float y = GetNavTriHeight(x, z, m_iNavTriangle);
  SetPos(Vec3{x, y, z});
  m_bPlaced = 1;
  if (m_iDefId != ITEM_ID_WITH_EFFECT || m_pDef == nullptr) return 1;
  CBTF* model = m_pDef->GetPartModel(0, 0, 0);
  if (model == nullptr) return 1;
  // The frame's combined matrix is worth reading only after the model stands at this item's
  // position and its pose has been updated; otherwise the effect would appear where the model was
  // last used.
  model->m_matWorld = MatrixTranslation(m_vPos.x, m_vPos.y, m_vPos.z);
  model->UpdatePose();
  BTFFrame* frame = model->FindFrame("sfx1");
  if (frame == nullptr) return 1;
  BCVoObject* effect = g_bcInstMgr.CreateFromDef(g_bcVoDefMgr.GetDef(ITEM_EFFECT_DEF_ID));
  BCSfx* sfx = effect ? effect->AsSfx() : nullptr;
  if (sfx == nullptr) return 1;
  const Mat4& m = frame->m_matCombined;
  // Row 3 of the combined matrix holds the translation, which is the frame's position in the
  // world.
  sfx->EnterWorld(m.m[3][0], m.m[3][1], m.m[3][2], -1, 0, 0);
  sfx->SetOwner(this);
  sfx->m_bPlainDraw = 0;
  return 1;
}

int BCEquipment::Draw(int, int, int) {
  if (!m_bPlaced || !m_bDrawable) return 0;
  BCEquipmentDef* source = nullptr;
  if (ShowsOwnGroundModel(m_iDefId, GetItemClass()))
    source = m_pDef;
  else
    source = g_pItemDef48003 ? g_pItemDef48003->AsEquipmentDef() : nullptr;
  // A missing definition or a model that is not available ends in 1, the same answer as a finished
  // draw; 0 is kept for items that are not placed or not drawable.
  CBTF* model = source ? source->GetPartModel(0, 0, 0) : nullptr;
  if (model == nullptr) return 1;
  if (m_iDefId == ITEM_ID_MONEY) model->m_dwDrawFlags |= MONEY_DRAW_FLAGS;
  model->m_matWorld = MatrixTranslation(m_vPos.x, m_vPos.y, m_vPos.z);
  model->UpdatePose();
  model->Render(1, 0);
  return 1;
}

// m_iWear counts durability left, not damage. 190 of 200 is 95 percent and answers 1, while 189 of
// 200 is cut to 94 and answers 0. The product is formed in 64 bits so that large values do not
// overflow, and a maximum of 0 leaves early to avoid dividing by it.
int BCEquipment::IsDurabilityHigh() {
  const int maximum = GetMaxDurability();
  if (maximum == 0) return 0;
  return int64_t(m_iWear) * 100 / maximum > 94;
}

void BCEquipment::AddAmount(int delta) {
  if (delta < 0 && m_uAmount == 0) return;
  m_uAmount += uint32_t(delta);
}

// The key is 3 when flag T is 1 and the class is not 12, and 4 in all other cases, including an
// item without a definition.
int BCEquipment::GetSortKey() {
  if (m_pDef == nullptr) return 4;
  return (m_pDef->GetItemFlagT() != 1 || m_pDef->GetItemClass() == 12) ? 4 : 3;
}

int BCEquipment::GetBoundingBox(Vec3* outMin, Vec3* outMax) {
  // At scale 1 the box is 10 units wide, deep and high, with the item's position at the centre of
  // its bottom face. Both output pointers are required.
  const float s = g_fUnitDrawScale;
  *outMin = Vec3{m_vPos.x - 5 * s, m_vPos.y, m_vPos.z - 5 * s};
  *outMax = Vec3{m_vPos.x + 5 * s, m_vPos.y + 10 * s, m_vPos.z + 5 * s};
  return 1;
}

int BCEquipment::HasExtraProperties() {
  if (HasOptions()) return 1;
  if (m_aiItemValues[0] || m_aiItemValues[1] || m_aiItemValues[2]) return 1;
  // Below required level 400 a grade counts from 6 upward, from level 400 on any non-zero grade
  // does. Grade 5 at level 399 therefore answers 0.
  return m_byGrade != 0 && (GetRequiredLevel() > 399 || m_byGrade > 5);
}

// Options.
int BCEquipment::GetOptionBytes(uint8_t* out) {
  if (out) std::memcpy(out, m_abyOptions, EQUIP_OPTION_COUNT);
  return 0;
}
int BCEquipment::CountOptions() {
  return int(std::count_if(std::begin(m_abyOptions), std::end(m_abyOptions), [](uint8_t v) { return v != 0; }));
}
void BCEquipment::CopyOptionsFrom(BCVoObject* other) {
  const uint8_t* source = other ? other->GetOptions() : nullptr;
  // With no source object or no option bytes the item keeps its current options; they are not
  // cleared.
  if (source) std::memcpy(m_abyOptions, source, EQUIP_OPTION_COUNT);
}

// -1 stands for a single piece, other negative numbers become 0, and anything above 99999 is cut
// to 99999.
void BCEquipment::SetItemValueM(int n) {
  if (n == -1) n = 1;
  m_iStackCount = n <= 0 ? 0 : std::min(n, EQUIP_STACK_MAX);
}

int BCEquipment::AddCharge(int delta) {
  // Summed in 64 bits, then limited to 0 through INT_MAX: a stack of 3 with a delta of -5 ends at
  // 0. EQUIP_STACK_MAX is not applied here, unlike in SetItemValueM.
  const int64_t sum = int64_t(m_iStackCount) + delta;
  m_iStackCount = sum < 0 ? 0 : int(std::min<int64_t>(sum, INT_MAX));
  return m_iStackCount;
}

int BCEquipment::NeedsRepair() {
  const int maximum = GetMaxDurability();
  return maximum < 1 ? 1 : m_iWear < maximum;
}
void BCEquipment::AddDurability(int delta) { m_iWear = std::min(m_iWear + delta, GetMaxDurability()); }
void BCEquipment::IncDurability() {
  if (m_iWear < GetMaxDurability()) ++m_iWear;
}
void BCEquipment::SubDurability(int delta) { m_iWear = std::max(m_iWear - delta, 0); }

void BCEquipment::GetScreenAnchor(int* outX, int* outY) {
  Mat4 view, projection;
  GfxGetTransform(GFX_TS_VIEW, &view);
  GfxGetTransform(GFX_TS_PROJECTION, &projection);
  // Projects a point 10 units above the item with the device's current view and projection, so the
  // scene's matrices must be set when this is called. The result runs from -1 to 1 on both axes; x
  // = 0 on a screen 1024 wide gives 512, and y is flipped because screen rows count downward.
  const Vec3 ndc = Vec3TransformCoord(Vec3{m_vPos.x, m_vPos.y + 10.0f, m_vPos.z}, MatrixMultiply(view, projection));
  *outX = int((ndc.x + 1.0f) * float(g_iScreenWidth) * 0.5f);
  *outY = int((1.0f - ndc.y) * float(g_iScreenHeight) * 0.5f);
}

// The order of the tests decides the category. The special cases at the top win over the item
// class, so an item carrying a creature answers 20 whatever its class is, unless an earlier test
// has already matched.
int BCEquipment::GetItemCategory() {
  const int id = m_iDefId;
  if (GetItemAttrA() != 0) return 16;
  if (GetItemType() == 1000) return (id == 41753 || id == 41754) ? 3 : 8;
  if (IsJupItemId(id)) return 19;
  if (IsItemGroup48479(id)) return 18;
  if (m_iCreatureDefId != 0) return 20;
  const int itemClass = GetItemClass();
  const int mask = GetClassMask();
  auto bit = [mask](int i) { return (mask & (1 << i)) != 0; };
  // Turns the class mask into one of four neighbouring categories, starting at first. The first
  // matching line wins: class 3 with bit 1 set gives 5, but with bits 0 and 1 set it gives 4. A
  // mask with none of the tested bits gives 17, the same as an unknown class.
  auto byMask = [&](int first) {
    if (bit(0) || bit(8) || bit(10)) return first;
    if (bit(1)) return first + 1;
    if (bit(2) || bit(9)) return first + 2;
    if (bit(3) || bit(4) || bit(11)) return first + 3;
    return 17;
  };
  switch (itemClass) {
    case 2:
    case 11:
    case 35: return byMask(0);
    case 3: return byMask(4);
    case 1: return 9;
    case 6: return (id == 48089 || id == 49018 || id == 49099) ? 17 : 10;
    case 37: return 11;
    case 5: return 13;
    case 29: return 14;
    case 10:
      switch (id) {
        case 47944:
        case 48046:
        case 49125:
        case 49126:
        case 49414:
        case 49781:
        case 49782: return 18;
        case 49003:
        case 49017:
        case 49109:
        case 49110:
        case 49594:
        case 49776: return 17;
        default: return 15;
      }
    case 40: return 18;
    case 4: return 21;
    default: return 17;
  }
}

// Forwards to the definition.
#define EQUIP_FORWARD(type, name, fallback) \
  type BCEquipment::name() { return m_pDef ? m_pDef->name() : fallback; }
// Without a definition these getters answer 0, or null for the two text getters, so callers of
// GetName must be ready for null.
EQUIP_FORWARD(int, IsTwoHanded, 0)
EQUIP_FORWARD(int, GetItemAttrA, 0)
EQUIP_FORWARD(int, IsInventoryItem, 0)
EQUIP_FORWARD(uint8_t, GetCellWidth, 0)
EQUIP_FORWARD(uint8_t, GetCellHeight, 0)
EQUIP_FORWARD(int, GetWearSlot, 0)
EQUIP_FORWARD(int, GetItemAttrB, 0)
EQUIP_FORWARD(int, GetItemAttrC, 0)
EQUIP_FORWARD(int, GetItemAttrD, 0)
EQUIP_FORWARD(int, GetItemAttrE, 0)
EQUIP_FORWARD(int, GetItemAttrF, 0)
EQUIP_FORWARD(int, GetItemAttrG, 0)
EQUIP_FORWARD(int, GetItemAttrH, 0)
EQUIP_FORWARD(int64_t, GetPriceA, 0)
EQUIP_FORWARD(int64_t, GetPriceB, 0)
EQUIP_FORWARD(int, GetClassMask, 0)
EQUIP_FORWARD(int, GetRequiredLevel, 0)
EQUIP_FORWARD(int, GetItemClass, 0)
EQUIP_FORWARD(int, GetItemAttrI, 0)
EQUIP_FORWARD(int, GetItemAttrJ, 0)
EQUIP_FORWARD(int, GetItemAttrK, 0)
EQUIP_FORWARD(int, GetItemAttrL, 0)
EQUIP_FORWARD(int, GetUpgradeDefId, 0)
EQUIP_FORWARD(int, GetNextGradeDefId, 0)
EQUIP_FORWARD(const char*, GetName, nullptr)
EQUIP_FORWARD(const char*, GetItemAttrM, nullptr)
EQUIP_FORWARD(int, HasNoModel, 0)
EQUIP_FORWARD(int, GetItemAttrN, 0)
EQUIP_FORWARD(int, GetItemAttrO, 0)
EQUIP_FORWARD(int, IsStackable, 0)
EQUIP_FORWARD(int, GetMaxDurability, 0)
EQUIP_FORWARD(int, GetItemAttrP, 0)
EQUIP_FORWARD(int, GetItemType, 0)
EQUIP_FORWARD(int, IsItemType1000, 0)
#undef EQUIP_FORWARD

int BCEquipment::GetItemListA(int index) { return m_pDef ? m_pDef->GetItemListA(index) : 1; }
int BCEquipment::GetItemListB(int index) { return m_pDef ? m_pDef->GetItemListB(index) : 0; }
int BCEquipment::GetPartSlot(int part, int ignored) { return m_pDef ? m_pDef->GetPartSlot(part, ignored) : 0; }
// Without a definition the answer is 0 and error is not written.
int BCEquipment::CanWear(int classIndex, int unitLevel, int levelOffset, int tier, int* error) {
  return m_pDef ? m_pDef->CanWear(classIndex, unitLevel, levelOffset, tier, error) : 0;
}
// The definition holds the curves and the item supplies its grade, so two items of one definition
// can give different results.
float BCEquipment::GetGradeValue() { return m_pDef ? m_pDef->GetGradeValue(m_byGrade) : 0.0f; }
int BCEquipment::GetGradeValueInt() { return m_pDef ? m_pDef->GetGradeValueInt(m_byGrade) : 0; }
int BCEquipment::GetGradeBonus() { return m_pDef ? m_pDef->GetGradeBonus(m_byGrade) : 0; }
int BCEquipment::GetGradeBonusB() { return m_pDef ? m_pDef->GetGradeBonusB(m_byGrade) : 0; }
int BCEquipment::GetGradeBonusC(int value) { return m_pDef ? m_pDef->GetGradeBonusC(value, m_byGrade) : 0; }

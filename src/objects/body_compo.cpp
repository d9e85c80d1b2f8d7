/*
 * Keeps the values of one item, such as grade, durability, amount and options, and leaves
 * questions about its kind to the definition, with a fixed answer when there is none. Objects are
 * reused through a pool: InitFromDef prepares one for its next item, and ReleaseToPool invalidates
 * it and offers it back. The meshes come from the definition, while the texture belongs to the
 * object and is made on first request. A part lying in the world is placed by EnterWorld and drawn
 * with one model shared by all parts.
 */
#include "objects/body_compo.h"

#include <cstring>

#include "core/util/item_id_family.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/body_compo_def.h"
#include "objects/body_compo_pool.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/vo_def_mgr.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "world/nav_tri_height.h"

BCBodyCompo::~BCBodyCompo() { ReleaseTexture(); }

// A pooled object still holds the values of its previous item, so the fields are reset by hand
// here. A field added to the class needs its reset here too, or it carries over to the next item.
int BCBodyCompo::InitFromDef(BCBodyCompoDef* def) {
  BCVoObject::Init(def);
  ReleaseTexture();
  m_pDef = def;
  NoteWornPartWrite();
  m_pHolderDef = nullptr;
  m_bPlaced = 0;
  m_byByte = 0;
  m_bKeep = 0;
  m_bDefaultSet = 0;
  std::memset(m_aiItemValues, 0, sizeof m_aiItemValues);
  m_byGrade = 0;
  std::memset(m_abyOptions, 0, sizeof m_abyOptions);
  m_iValueM = 1;
  m_iDurability = 0;
  m_iAmount = 0;
  ResetItemValues();
  m_iValueN = 1050;
  m_iAux = 0;
  m_iTag = -1;
  m_iWord = 0;
  m_pairB = VoIntPair{};
  m_byItemByte = 0;
  return 1;
}

// Changes the kind of item but keeps the grade, durability, options and texture. The copied id has
// to follow the definition; a null definition changes nothing.
void BCBodyCompo::SetDefinition(BCBodyCompoDef* def) {
  if (def == nullptr) return;
  m_pDef = def;
  m_iDefId = def->m_iDefId;
  NoteWornPartWrite();
}

void BCBodyCompo::ReleaseTexture() {
  delete m_pTexture;
  m_pTexture = nullptr;
}

// The object keeps ownership, and the pointer is good only until InitFromDef or Invalidate
// releases the texture. A failed creation leaves the member null, so the next call tries again.
BCImage* BCBodyCompo::GetTexture() {
  if (m_pTexture == nullptr && m_pDef != nullptr) {
    BCImage* image = new BCImage;
    if (image->CreateBlank(BODY_COMPO_TEXTURE_WIDTH, BODY_COMPO_TEXTURE_HEIGHT, GFX_FMT_A4R4G4B4, GFX_POOL_MANAGED))
      m_pTexture = image;
    else
      delete image;
  }
  return m_pTexture;
}

int BCBodyCompo::Invalidate() {
  ReleaseTexture();
  // Unlike the base, the dead marker is not written: the pool hands the
  // object out again.
  const uint32_t marker = m_uMarker;
  BCVoObject::Invalidate();
  m_uMarker = marker;
  return 1;
}

void BCBodyCompo::ApplyToModel(BCUnitModel* model, int alternate, int variant) {
  ApplyToModel(BCUnitModelWriter(model), alternate, variant);
}

void BCBodyCompo::ApplyToModel(const BCUnitModelWriter& out, int alternate, int variant) {
  if (m_pDef) m_pDef->ApplyToModel(out, alternate, variant);
}

void BCBodyCompo::RemoveFromModel(BCUnitModel* model) {
  if (m_pDef) m_pDef->RemoveFromModel(model);
}

void BCBodyCompo::ApplyColourValues(uint16_t* colourValues, int alternate) {
  if (colourValues) ApplyValuesToModel(BCUnitModelWriter(colourValues, nullptr), alternate);
}

void BCBodyCompo::ApplyGlowValues(uint8_t* glowValues, int alternate) {
  if (glowValues) ApplyValuesToModel(BCUnitModelWriter(nullptr, glowValues), alternate);
}

// Serves both the colour and the glow arrays, since the two callers pass a writer with the other
// array null. The mesh's file flag is the slot written, hence the check against the slot count.
// The colour value is the larger of the first two item values, 7 for 3 and 7. The grade counts
// only from required level 400 on; at 399 a grade of 6 writes 0.
void BCBodyCompo::ApplyValuesToModel(const BCUnitModelWriter& out, int alternate) {
  if (m_pDef == nullptr) return;
  const uint16_t value = uint16_t(m_aiItemValues[0] > m_aiItemValues[1] ? m_aiItemValues[0] : m_aiItemValues[1]);
  const uint8_t grade = m_pDef->GetRequiredLevel() >= 400 ? m_byGrade : 0;
  for (int part = 0; part < BODY_PART_COUNT; ++part) {
    CBTF* mesh = m_pDef->GetPartModel(part, alternate, 0);
    if (mesh == nullptr || mesh->m_byFileFlag >= BODY_MODEL_SLOT_COUNT) continue;
    out.SetColourValue(mesh->m_byFileFlag, value);
    out.SetGlowValue(mesh->m_byFileFlag, grade);
  }
}

void BCBodyCompo::PreloadModels() {
  if (m_pDef == nullptr) return;
  for (int part = 0; part < BODY_PART_COUNT; ++part) m_pDef->GetPartModel(part, 0, 0);
}

// The height passed in is ignored. The lookup uses the stored triangle rather than the argument,
// so UpdateNavIndex has to come first.
int BCBodyCompo::EnterWorld(float x, float /*y*/, float z, int navTriangle, int /*a*/, int /*b*/) {
  UpdateNavIndex(navTriangle);
  const float y = GetNavTriHeight(x, z, m_iNavTriangle);
  SetPos(Vec3{x, y, z});
  m_bPlaced = 1;
  return 1;
}

void BCBodyCompo::LeaveWorld() {
  // Clearing the flag keeps a second call from asking for the removal again.
  if (m_uFlags & VO_FLAG_REGISTERED) {
    g_bcInstMgr.RemoveLater(this);
    m_uFlags &= ~VO_FLAG_REGISTERED;
  }
  m_byState = VO_STATE_GONE;
  m_iServerId = 0;
}

int BCBodyCompo::Draw(int, int, int) {
  if (!m_bPlaced) return 0;
  BCEquipmentDef* shared = g_pItemDef48003 ? g_pItemDef48003->AsEquipmentDef() : nullptr;
  CBTF* model = shared ? shared->GetPartModel(0, 0, 0) : nullptr;
  if (model == nullptr) return 1;
  // The model is shared, so its matrix still holds the place of the part drawn before. It must be
  // set before the pose update and the render.
  model->m_matWorld = MatrixTranslation(m_vPos.x, m_vPos.y, m_vPos.z);
  model->UpdatePose();
  model->Render(1, 0);
  return 1;
}

int BCBodyCompo::GetBoundingBox(Vec3* outMin, Vec3* outMax) {
  // The box stands on the position and is 10 units along each side before scaling: at scale 2 it
  // reaches 10 to either side and 20 up.
  const float s = g_fUnitDrawScale;
  *outMin = Vec3{m_vPos.x - 5 * s, m_vPos.y, m_vPos.z - 5 * s};
  *outMax = Vec3{m_vPos.x + 5 * s, m_vPos.y + 10 * s, m_vPos.z + 5 * s};
  return 1;
}

int BCBodyCompo::ReleaseToPool() {
  Invalidate();
  // A part the pool refuses (not one of its own) is left to the caller to
  // delete rather than reported as given back and lost.
  return g_bcBodyCompoPool.FreeInstance(this);
}

// Projects a point 10 units above the part. Projected x and y run from -1 to 1, and y is flipped
// because screen rows grow downwards: (0, 0.5) on a 1024 by 768 screen gives 512, 192. Nothing is
// clipped, so a point out of view gives coordinates outside the screen.
void BCBodyCompo::GetScreenAnchor(int* outX, int* outY) {
  Mat4 view, projection;
  GfxGetTransform(GFX_TS_VIEW, &view);
  GfxGetTransform(GFX_TS_PROJECTION, &projection);
  const Vec3 ndc = Vec3TransformCoord(Vec3{m_vPos.x, m_vPos.y + 10.0f, m_vPos.z}, MatrixMultiply(view, projection));
  *outX = int((ndc.x + 1.0f) * float(g_iScreenWidth) / 2.0f);
  *outY = int((1.0f - ndc.y) * float(g_iScreenHeight) / 2.0f);
}

// Forwards.
#define BODY_FORWARD(type, name, fallback) \
  type BCBodyCompo::name() { return m_pDef ? m_pDef->name() : fallback; }
// Each line becomes a whole method that asks the definition, or gives the last argument when there
// is none. Callers of GetName must therefore expect null.
BODY_FORWARD(int, IsTwoHanded, 0)
BODY_FORWARD(int, GetItemAttrA, 0)
BODY_FORWARD(int, IsInventoryItem, 0)
BODY_FORWARD(uint8_t, GetCellWidth, 0)
BODY_FORWARD(uint8_t, GetCellHeight, 0)
BODY_FORWARD(int, GetBodySlot, 0)
BODY_FORWARD(int, GetWearSlot, 0)
BODY_FORWARD(int, GetItemAttrB, 0)
BODY_FORWARD(int, GetItemAttrC, 0)
BODY_FORWARD(int, GetItemAttrD, 0)
BODY_FORWARD(int, GetItemAttrE, 0)
BODY_FORWARD(int, GetItemAttrF, 0)
BODY_FORWARD(int, GetItemAttrG, 0)
BODY_FORWARD(int, GetItemAttrH, 0)
BODY_FORWARD(int64_t, GetPriceA, 0)
BODY_FORWARD(int64_t, GetPriceB, 0)
BODY_FORWARD(int, GetClassMask, 0)
BODY_FORWARD(int, GetRequiredLevel, 0)
BODY_FORWARD(int, GetItemClass, 0)
BODY_FORWARD(int, GetItemAttrI, 0)
BODY_FORWARD(int, GetUpgradeDefId, 0)
BODY_FORWARD(int, GetNextGradeDefId, 0)
BODY_FORWARD(const char*, GetName, nullptr)
BODY_FORWARD(int, HasNoModel, 0)
BODY_FORWARD(int, GetItemAttrN, 0)
BODY_FORWARD(int, GetItemAttrO, 0)
BODY_FORWARD(int, GetMaxDurability, 0)
BODY_FORWARD(int, GetItemAttrP, 0)
BODY_FORWARD(int, GetItemType, 0)
BODY_FORWARD(int, IsItemType1000, 0)
#undef BODY_FORWARD

int BCBodyCompo::GetItemListA(int index) { return m_pDef ? m_pDef->GetItemListA(index) : 1; }
int BCBodyCompo::GetItemListB(int index) { return m_pDef ? m_pDef->GetItemListB(index) : 0; }
int BCBodyCompo::GetPartSlot(int part, int ignored) { return m_pDef ? m_pDef->GetPartSlot(part, ignored) : 0; }
int BCBodyCompo::CanWear(int classIndex, int unitLevel, int levelOffset, int tier, int* error) {
  return m_pDef ? m_pDef->CanWear(classIndex, unitLevel, levelOffset, tier, error) : 0;
}
int BCBodyCompo::GetWornValue(int /*index*/) { return m_pDef ? m_pDef->m_iWornValue : 0; }

// The tests run from special to general and the first hit wins: attribute A, then the item type,
// then the id families, and only then the item class. 17 is the answer when nothing fits.
int BCBodyCompo::GetItemCategory() {
  if (m_pDef == nullptr) return 17;
  const int id = m_pDef->m_iDefId;
  if (m_pDef->GetItemAttrA() != 0) return 16;
  if (m_pDef->GetItemType() == BODY_LINK_UPPER_SLOTS) return id == 41753 || id == 41754 ? 3 : 8;
  if (IsJupItemId(id)) return 19;
  if (IsItemGroup48479(id)) return 18;
  const int c = m_pDef->GetItemClass();
  const uint32_t m = uint32_t(m_pDef->GetClassMask());
  const bool w = m & (1u << 0 | 1u << 8 | 1u << 10);
  const bool x = m & (1u << 1);
  const bool y = m & (1u << 2 | 1u << 9);
  const bool z = m & (1u << 3 | 1u << 4 | 1u << 11);
  // Turns the class mask into one of four neighbouring categories. Groups are tried in order, so a
  // mask with bits of several takes the first: class 3 with only bit 1 set gives 5, and with bits
  // 0 and 1 gives 4.
  auto byMask = [&](int first) { return w ? first : x ? first + 1 : y ? first + 2 : z ? first + 3 : 17; };
  switch (c) {
    case 2:
    case 11:
    case 35: return byMask(0);
    case 3: return byMask(4);
    case 1: return 9;
    case 6: return id == 48089 || id == 49018 || id == 49099 ? 17 : 10;
    case 37: return 11;
    case 5: return 13;
    case 29: return 14;
    case 10:
      switch (id) {
        case 47944:
        case 49003:
        case 49017:
        case 49109:
        case 49110:
        case 49594:
        case 49776: return 17;
        case 48046:
        case 49125:
        case 49126: return 18;
        default: return 15;
      }
    case 40: return 18;
    case 4: return 21;
    default: return 17;
  }
}

// A decrease is ignored once the amount is zero; an increase is always added.
void BCBodyCompo::AddAmount(int delta) {
  if (delta >= 0 || m_iAmount != 0) m_iAmount += delta;
}

int BCBodyCompo::IsDurabilityHigh() {
  const int maximum = GetMaxDurability();
  if (maximum == 0) return 0;
  // The product is taken in 64 bits so that it cannot overflow. The division drops the fraction:
  // 189 of 200 gives 94 and fails, 190 gives 95 and passes.
  return int64_t(m_iDurability) * 100 / maximum > 94;
}

int BCBodyCompo::NeedsRepair() {
  const int maximum = GetMaxDurability();
  // A part without a maximum, or without a definition, counts as needing repair.
  return maximum <= 0 ? 1 : m_iDurability < maximum;
}

// Limits the upper end only, as SubDurability does the lower. Without a definition the maximum is
// 0, so a positive result is cut to 0.
void BCBodyCompo::AddDurability(int delta) {
  const int maximum = GetMaxDurability();
  m_iDurability += delta;
  if (m_iDurability > maximum) m_iDurability = maximum;
}

void BCBodyCompo::IncDurability() {
  if (m_iDurability < GetMaxDurability()) ++m_iDurability;
}

void BCBodyCompo::SubDurability(int delta) {
  m_iDurability -= delta;
  if (m_iDurability < 0) m_iDurability = 0;
}

int BCBodyCompo::GetOptionBytes(uint8_t* out) {
  if (out) std::memcpy(out, m_abyOptions, sizeof m_abyOptions);
  return 1;
}

// Stops at the first zero, so options must be packed from the front: 5, 0, 7 counts as one.
int BCBodyCompo::CountOptions() {
  int n = 0;
  while (n < BODY_COMPO_OPTION_COUNT && m_abyOptions[n] != 0) ++n;
  return n;
}

// The bytes pass through a local buffer, so the object's own options stay as they are when the
// other is null or answers 0.
void BCBodyCompo::CopyOptionsFrom(BCVoObject* other) {
  uint8_t bytes[BODY_COMPO_OPTION_COUNT] = {};
  if (other && other->GetOptionBytes(bytes)) std::memcpy(m_abyOptions, bytes, sizeof m_abyOptions);
}

int BCBodyCompo::HasExtraProperties() {
  if (HasOptions() || m_aiItemValues[0] || m_aiItemValues[1] || m_aiItemValues[2]) return 1;
  // From required level 400 on, any grade counts; below that it takes 6 or more, so grade 5 at
  // level 399 does not.
  return (m_byGrade != 0 && GetRequiredLevel() > 399) || m_byGrade > 5;
}

// The grade is this item's own; what it is worth is left to the definition.
float BCBodyCompo::GetGradeValue() { return m_pDef ? m_pDef->GetGradeValue(m_byGrade) : 0.0f; }

int BCBodyCompo::GetGradeBonus() { return m_pDef ? m_pDef->GetGradeBonus(m_byGrade) : 0; }

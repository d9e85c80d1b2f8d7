// The draws of the unit appearance model: which meshes show, in which
// order, with which flags, colour pictures, glow levels and textures.
#include <algorithm>
#include <bit>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/client_options.h"
#include "core/util/id_predicates.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/model/btf.h"
#include "objects/ani_key_def.h"
#include "objects/body_compo_def.h"
#include "objects/equipment_def.h"
#include "objects/unit_mesh_renderer.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/unit_id_family.h"

namespace {
// The cast turns a negative index into a huge unsigned value, so one comparison rejects both ends:
// -1 and 23 fail, 0 and 22 pass.
bool InEquip(int index) { return unsigned(index) < unsigned(UNIT_MODEL_EQUIP_SLOTS); }
// The eleven body slots in which a unit wears parts.
bool InUnitBody(int index) { return unsigned(index) < 11u; }

// The six draw values of an item record.
enum { EQ_SPECULAR = 0, EQ_PAIRED = 1, EQ_SHOWN = 2, EQ_TRANSLUCENT = 3, EQ_BLEND = 4, EQ_GLOW = 5 };
// A missing definition reads as 0 for each value, so callers need no null test of their own; in
// the rules below, that makes it count as not shown.
int EquipValue(const BCEquipmentDef* def, int which) { return def ? def->m_aiVariantValues[which] : 0; }

constexpr uint32_t FLAG_BLEND = 0x1;
constexpr uint32_t FLAG_DEFERRED = 0xC;  // alpha test and blending
constexpr uint32_t FLAG_COLOUR = 0x200;
constexpr uint32_t FLAG_FADE = 0x40;
constexpr uint32_t FLAG_PLAIN = 0x10;
// FLAG_PLAIN together with the 0x4 bit, which FLAG_DEFERRED also holds and which FLAG_SHADOW_PARTS
// sets alone.
constexpr uint32_t FLAG_PLAIN_PARTS = 0x14;
constexpr uint32_t FLAG_SHADOW_PARTS = 0x4;
constexpr uint32_t MERGED_SCROLL_DOWN = 0x8000;
constexpr uint32_t MERGED_SCROLL_UP = 0x4000;
constexpr uint32_t MERGED_SPECULAR = 0x2000;
constexpr uint32_t PLAIN_COLOUR = 0xFF7D7D7Du;
constexpr uint32_t SHADOW_COLOUR = 0xFF606060u;
constexpr int SUMMONED_COLOUR_VALUE = 160;
constexpr int MAX_GLOW_LEVEL = 6;

bool IsColouredSummon(int id) { return (id >= 14124 && id <= 14126) || id == 14204 || id == 14205; }

// Null for a null object as well as for definition id 0, which is never looked up.
BCVoObjectDef* DefOf(BCVoObject* object) {
  return object && object->m_iDefId != 0 ? g_bcVoDefMgr.GetDef(uint32_t(object->m_iDefId)) : nullptr;
}

// Lower values are drawn earlier in the translucent list, and equipment sits there at 50. Slot 6
// at 100 therefore comes after the equipment. Riding lifts slots 7 to 9 from before the equipment
// to the same 50.
int PriorityDefault(int slot, int riding) {
  switch (slot) {
    case 3: return 15;
    case 4: return 14;
    case 5: return 17;
    case 6: return 100;
    case 7: return riding ? 50 : 11;
    case 8: return riding ? 50 : 12;
    case 9: return riding ? 50 : 10;
    case 10: return 16;
    default: return 20;
  }
}

// The same scale with another slot layout: here slot 7 comes after the equipment, and riding lifts
// slots 3 to 6 to 50.
int PriorityKind13000(int slot, int riding) {
  switch (slot) {
    case 0: return 10;
    case 1:
    case 2: return 15;
    case 3: return riding ? 50 : 12;
    case 4:
    case 5: return riding ? 50 : 13;
    case 6: return riding ? 50 : 11;
    case 7: return 100;
    default: return 20;
  }
}

// Riding plays no part here, and every value is below 50, so these body parts all precede the
// translucent equipment. Slot 2 at 11 is drawn before slot 1 at 15, for example.
int PriorityClass8to10(int slot) {
  static const int kTable[7] = {10, 15, 11, 14, 12, 13, 16};
  return slot >= 0 && slot < 7 ? kTable[slot] : 20;
}
}  // namespace

// The state of one pass through DrawSlots: the public draw fills in the mode and the owner's
// traits, and DrawSlots fills in the meshes and the translucent list. Fields a mode does not set
// keep their zeros; DrawForSelect relies on this for riding and kind13000.
struct BCUnitModel::DrawContext {
  DrawMode mode = DRAW_GENERAL;
  BCVoObject* owner = nullptr;
  int riding = 0;
  int kind13000 = 0;
  int ownerClass = 0;
  int colourArg = 0;
  float scroll = 0.0f;
  int count = 0;
  // One entry per body and equipment slot, 22 + 23 = 45. DrawSlots visits each slot once and adds
  // at most one entry for it, so the list cannot overflow.
  Deferred list[UNIT_MODEL_COLOUR_VALUES] = {};
  // The equipment or override slot whose mesh EquipPasses chose last.
  const BCUnitModelSlot* pUsed = nullptr;
  // The slots' meshes, looked up once at the start of the draw (or held).
  const MeshSet* m = nullptr;
  // m points here when the meshes are not held, that is, into this same object. A copied context
  // would still point at the scratch of the one it was copied from.
  MeshSet scratch;
  // The effect of the begun unit pass, or null for fixed function.
  GfxEffect* pEffect = nullptr;
};

namespace {
// Null for an empty slot, which EquipValue then reads as all zeros.
BCEquipmentDef* SlotEquipDef(const BCUnitModelSlot& slot) { return slot.pDef ? slot.pDef->AsEquipmentDef() : nullptr; }
}  // namespace

// Whether the owner wears something in the slot a link value names. It asks the owner's worn
// items, not the slots of this model. Values below 100 name an equipment slot, values from 100 a
// body slot: 5 is equipment slot 5, 107 is body slot 7, and 60 or 111 name nothing and answer 0.
// Selection, riding and a missing owner also answer 0.
int BCUnitModel::LinkedSlotFilled(DrawContext& c, int value) {
  if (c.mode == DRAW_SELECT || c.riding || c.owner == nullptr) return 0;
  if (value == 0 || value == BODY_LINK_UPPER_SLOTS) return 0;
  if (value < 100) return InEquip(value) && c.owner->GetEquip(value) != nullptr;
  return InUnitBody(value - 100) && c.owner->GetBodyCompo(value - 100) != nullptr;
}

// On 1, outMesh and c.pUsed hold the chosen mesh and the slot record it came from; on 0 both are
// null. DrawEquip reads c.pUsed, so it must follow the call for the same slot, with no other
// EquipPasses between.
int BCUnitModel::EquipPasses(DrawContext& c, int s, CBTF** outMesh) {
  *outMesh = nullptr;
  c.pUsed = nullptr;
  // An empty slot draws nothing whatever the rules below say; most slots of
  // most units are empty, and the rules read definitions far apart.
  if (c.m->Drawn(s) == nullptr) return 0;
  // Read from the plain slot 0 even when an override covers it, so the two-handed rules follow the
  // unit's own weapon.
  BCEquipmentDef* first = SlotEquipDef(m_aEquipSlots[0]);
  const bool twoHanded = first && first->IsTwoHanded();
  // Hiding the weapon removes slot 0, but slot 1 only when the weapon in slot 0 is two-handed;
  // beside a one-handed weapon, slot 1 stays visible.
  const bool allowed = !(s == 0 && m_bWeaponHidden) && !(s == 1 && m_bWeaponHidden && twoHanded);
  if (s == 1 && twoHanded && c.m->Over(0)) return 0;
  if (!allowed) return 0;
  const BCUnitModelSlot* used = &m_aEquipSlots[s];
  CBTF* mesh = c.m->Equip(s);
  // The override replaces the mesh and the record together. The rules below and DrawEquip take
  // their values from that record, so they must describe the mesh really drawn.
  if (CBTF* over = c.m->Over(s)) {
    mesh = over;
    used = &m_aEquipOverrides[s];
  }
  BCEquipmentDef* def = SlotEquipDef(*used);
  if (mesh == nullptr || def == nullptr) return 0;
  if (c.mode != DRAW_SELECT && c.riding) {
    const int partSlot = def->GetPartSlot(used->iPart, 0);
    if (partSlot == 21 || partSlot == 22) return 0;
  }
  const int linked = def->GetItemType();
  // Hides the item in favour of what the owner wears in the linked slot. For an equipment link the
  // worn item must have a zero EQ_SHOWN value, or no definition; for a body link, 100 and up, any
  // worn part is enough.
  if (c.mode != DRAW_SELECT && !c.riding && c.owner && linked != 0 && linked != BODY_LINK_UPPER_SLOTS) {
    if (linked < 100) {
      if (InEquip(linked)) {
        if (BCVoObject* worn = c.owner->GetEquip(linked)) {
          BCVoObjectDef* wornDef = DefOf(worn);
          BCEquipmentDef* wornEquip = wornDef ? wornDef->AsEquipmentDef() : nullptr;
          if (!EquipValue(wornEquip, EQ_SHOWN)) return 0;
        }
      }
    } else if (InUnitBody(linked - 100) && c.owner->GetBodyCompo(linked - 100)) {
      return 0;
    }
  }
  const int paired = EquipValue(def, EQ_PAIRED);
  // The paired slot hides this one while it has a mesh whose definition is not marked as shown.
  // The exception is a paired item whose own link slot is filled: with a body link, that item
  // fails the link test above, and this one still draws.
  if (InEquip(paired)) {
    if (c.m->Drawn(paired) != nullptr) {
      BCEquipmentDef* pd = SlotEquipDef(c.m->Over(paired) ? m_aEquipOverrides[paired] : m_aEquipSlots[paired]);
      if (!EquipValue(pd, EQ_SHOWN) && !(pd && LinkedSlotFilled(c, pd->GetItemType()))) return 0;
    }
  }
  *outMesh = mesh;
  c.pUsed = used;
  return 1;
}

// Runs once for an opaque part and twice for a translucent one: with deferred 0 when it is listed,
// then with deferred 1 when it is drawn. A translucent part must pass both.
int BCUnitModel::BodyPasses(DrawContext& c, int b, int deferred) {
  const BCUnitModelSlot& slot = m_aBodySlots[b];
  BCBodyCompoDef* def = slot.pDef ? slot.pDef->AsBodyCompoDef() : nullptr;
  if (def == nullptr) return 0;
  // The slot the definition names, which need not equal the index b; the owner rules at the end
  // test b instead.
  const int bodySlot = def->GetBodySlot();
  const bool upper = bodySlot >= 7 && bodySlot <= 10;
  if (c.mode == DRAW_SELECT && upper) return 0;
  if (c.mode != DRAW_SELECT && c.riding && upper) return 0;
  const int hiding = def->m_iHidingSlot;
  // Equipment that covers this part hides it under the same exception as for paired equipment: a
  // covering item whose link slot is filled does not hide it.
  if (InEquip(hiding) && c.m->Drawn(hiding)) {
    BCEquipmentDef* hd = SlotEquipDef(c.m->Over(hiding) ? m_aEquipOverrides[hiding] : m_aEquipSlots[hiding]);
    if (!EquipValue(hd, EQ_SHOWN) && !(hd && LinkedSlotFilled(c, hd->GetItemType()))) return 0;
  }
  // The rules from here on compare with what the owner wears, so selection, a riding owner and a
  // missing owner end here with the part drawn.
  if (c.mode == DRAW_SELECT || c.riding || c.owner == nullptr) return 1;
  const int linked = def->GetItemType();
  if (linked != 0 && linked != BODY_LINK_UPPER_SLOTS && InUnitBody(linked) && c.owner->GetBodyCompo(linked)) return 0;
  auto worn = [&](int unitSlot) -> int {
    BCVoObject* part = c.owner->GetBodyCompo(unitSlot);
    return part ? part->m_iDefId : 0;
  };
  auto test7 = [&] {
    const int id = worn(7);
    return id != 0 && (IsBodyCompoGroup30222(id) || IsBodyCompoVariantPartA(id));
  };
  auto test8 = [&] {
    const int id = worn(8);
    return id != 0 && (IsBodyCompoGroup30223(id) || IsBodyCompoVariantPartB(id));
  };
  // Body parts worn in unit slots 7 and 8 can displace parts of this model, and the slots affected
  // differ by unit kind and by pass. For other kinds, slot 9 answers to test7 in the first pass
  // and to test8 in the deferred one, slot 10 the other way round. A translucent part in either
  // slot is thus hidden by either test.
  if (c.kind13000) {
    if ((b == 1 || b == 2 || b == 9) && test7()) return 0;
    if ((b == 4 || b == 5 || b == 10) && test8()) return 0;
  } else if (!deferred) {
    if ((b == 5 || b == 9) && test7()) return 0;
    if ((b == 4 || b == 10) && test8()) return 0;
  } else {
    if ((b == 5 || b == 10) && test7()) return 0;
    if ((b == 4 || b == 9) && test8()) return 0;
  }
  return 1;
}

// The 13000 kind is tested before the class, so such a unit keeps its own table even with class 8
// to 10.
int BCUnitModel::BodyPriority(DrawContext& c, int slot) const {
  if (c.kind13000) return PriorityKind13000(slot, c.riding);
  if (c.ownerClass >= 8 && c.ownerClass <= 10) return PriorityClass8to10(slot);
  return PriorityDefault(slot, c.riding);
}

// In merged mode the slots run through the same rules but no mesh is submitted here; DrawMerged
// queues the merged model instead.
void BCUnitModel::Emit(DrawContext& c, UnitMeshDraw& draw) {
  if (c.mode == DRAW_MERGED) return;
  draw.iFrameCounter = m_iFrameCounter;
  draw.pEffect = c.pEffect;
  DrawUnitMesh(draw);
}

void BCUnitModel::DrawEquip(DrawContext& c, int s, CBTF* mesh, int glow, int deferred) {
  const BCUnitModelSlot& used = c.pUsed ? *c.pUsed : m_aEquipSlots[s];
  BCEquipmentDef* def = SlotEquipDef(used);
  UnitMeshDraw d;
  d.pModel = mesh;
  d.iKind = UNIT_MESH_EQUIP;
  d.iSlot = s;
  d.iGlowLevel = glow;
  d.bDeferred = deferred;
  d.bSpecular = EquipValue(def, EQ_SPECULAR) != 0;
  // The flags add up: a translucent item with a blend value gets 0xC | 0x1 = 0xD on top of the
  // model's own flags.
  d.dwFlags = m_dwDrawFlags | (deferred ? FLAG_DEFERRED : 0u) | (EquipValue(def, EQ_BLEND) ? FLAG_BLEND : 0u);
  int colour = 0;
  // Selection tints each item with the caller's value except those of part slot 12. Otherwise the
  // stored value counts, where equipment follows the 22 body entries: equipment slot 3 reads entry
  // 25. A colour of 0 means no colour picture.
  if (c.mode == DRAW_SELECT)
    colour = def && def->GetPartSlot(used.iPart, 0) != 12 ? c.colourArg : 0;
  else
    colour = m_awColourValues[UNIT_MODEL_BODY_SLOTS + s];
  if (colour != 0) {
    d.pColourImage = ColourImage(colour);
    d.dwFlags |= FLAG_COLOUR;
  }
  Emit(c, d);
}

void BCUnitModel::DrawBody(DrawContext& c, int b, CBTF* mesh, int glow, int deferred) {
  const BCUnitModelSlot& slot = m_aBodySlots[b];
  // Dereferenced without a test: BodyPasses must have accepted the slot first, as it rejects a
  // slot without a body definition.
  BCBodyCompoDef* def = slot.pDef->AsBodyCompoDef();
  // A part index out of range falls back to part 0, as in DrawSlots, so that the glow and the draw
  // read the same entry of the per-part arrays.
  const int part = unsigned(slot.iPart) < unsigned(BODY_PART_COUNT) ? slot.iPart : 0;
  UnitMeshDraw d;
  d.pModel = mesh;
  d.iKind = UNIT_MESH_BODY;
  d.iSlot = b;
  d.iGlowLevel = glow;
  d.bDeferred = deferred;
  d.bSpecular = def->m_aiSpecular[part] != 0;
  d.dwFlags = m_dwDrawFlags | (deferred ? FLAG_DEFERRED : 0u) | (def->m_iBlend ? FLAG_BLEND : 0u);
  int colour = 0;
  // Parts the definition does not mark as colourable ignore both the stored and the selection
  // colour.
  if (def->m_aiColour[part]) {
    if (c.mode == DRAW_SELECT)
      colour = def->GetBodySlot() != 1 ? c.colourArg : 0;
    else
      colour = m_awColourValues[b];
  }
  if (colour != 0) {
    d.pColourImage = ColourImage(colour);
    d.dwFlags |= FLAG_COLOUR;
  }
  // A part that allows it takes the texture of the unit's set instead of its own. With a set out
  // of range or an empty name, d.pTexture stays as it was initialised.
  if (m_pTextureSetDef && def->m_aiTextureOverride[part]) {
    const int set = m_pTextureSetDef->m_iTextureSet;
    if (unsigned(set) < unsigned(UNIT_MODEL_TEXTURE_SETS) && unsigned(set) < unsigned(BODY_COMMON_TEXTURES) &&
        def->m_aszCommonTextures[set][0] != 0)
      d.pTexture = g_bcTexMgr.Load(def->m_aszCommonTextures[set], def->m_aiCommonTextureHashes[set], 0, 2, 0);
  }
  Emit(c, d);
}

void BCUnitModel::DrawSlots(DrawContext& c) {
  // Base model and skeleton.
  c.m = &Meshes(&c.scratch, true);
  BCAniKeyDef* aniDef = m_aniSource.pDef;
  UnitMeshDraw base;
  base.pModel = c.m->pB3R;
  base.iKind = UNIT_MESH_BASE;
  base.dwFlags = m_dwDrawFlags;
  base.bSpecular = aniDef && aniDef->m_iSpecular;
  base.fTexScroll = c.scroll;
  if (c.mode == DRAW_GENERAL && c.owner && IsColouredSummon(c.owner->m_iDefId) && !m_bColourOff) {
    base.pColourImage = ColourImage(SUMMONED_COLOUR_VALUE);
    base.dwFlags |= FLAG_COLOUR;
  }
  if (base.pModel) Emit(c, base);
  UnitMeshDraw skeleton;
  skeleton.pModel = c.m->pB3B;
  skeleton.iKind = UNIT_MESH_SKELETON;
  skeleton.dwFlags = m_dwDrawFlags;
  skeleton.fTexScroll = c.scroll;
  if (skeleton.pModel) Emit(c, skeleton);

  c.count = 0;
  // Only the slots with a mesh can draw (EquipPasses and the body loop
  // pass over the others), visited in slot order.
  for (uint32_t bits = c.m->DrawnMask(); bits != 0; bits &= bits - 1) {
    const int s = std::countr_zero(bits);
    CBTF* mesh = nullptr;
    if (!EquipPasses(c, s, &mesh)) continue;
    // EquipPasses succeeded, so mesh is not null and cannot match a missing override; its
    // definition is not null either, which the next lines depend on.
    BCEquipmentDef* def = SlotEquipDef(mesh == c.m->Over(s) ? m_aEquipOverrides[s] : m_aEquipSlots[s]);
    int glow = 0;
    // Glow needs a required level of at least 400. The level is a tenth of the stored value,
    // capped at 6: 47 gives 4, 85 gives 6.
    if (def->GetRequiredLevel() >= 400 && EquipValue(def, EQ_GLOW))
      glow = std::min(m_abyGlowValues[UNIT_MODEL_BODY_SLOTS + s] / 10, MAX_GLOW_LEVEL);
    // Translucent meshes wait until every opaque one has been emitted, because blending needs what
    // lies behind them to be drawn already.
    if (EquipValue(def, EQ_TRANSLUCENT)) {
      c.list[c.count++] = Deferred{s, 1, glow, UNIT_MODEL_EQUIP_PRIORITY};
      continue;
    }
    DrawEquip(c, s, mesh, glow, 0);
  }
  for (uint32_t bits = c.m->uBody; bits != 0; bits &= bits - 1) {
    const int b = std::countr_zero(bits);
    CBTF* mesh = c.m->apBody[b];
    if (!BodyPasses(c, b, 0)) continue;
    BCBodyCompoDef* def = m_aBodySlots[b].pDef->AsBodyCompoDef();
    const int part = unsigned(m_aBodySlots[b].iPart) < unsigned(BODY_PART_COUNT) ? m_aBodySlots[b].iPart : 0;
    int glow = 0;
    // A part drawn with the unit's texture set gets no glow.
    const bool textured = m_pTextureSetDef && def->m_aiTextureOverride[part];
    if (!textured && def->GetRequiredLevel() >= 400 && def->m_iGlow)
      glow = std::min(m_abyGlowValues[b] / 10, MAX_GLOW_LEVEL);
    if (def->m_iTranslucent) {
      c.list[c.count++] = Deferred{b, 0, glow, BodyPriority(c, b)};
      continue;
    }
    DrawBody(c, b, mesh, glow, 0);
  }

  // The translucent list.
  const int savedRef = GetAlphaTestRef();
  // Applies to the translucent list only; the previous reference is put back after the loop, so
  // later draws do not inherit this one.
  SetAlphaTestRef(1);
  if (c.mode != DRAW_SELECT) {
    // Lowest priority first. std::sort promises no order between equal priorities, so two parts
    // that must be layered in a certain way need different values.
    std::sort(c.list, c.list + c.count, [](const Deferred& a, const Deferred& b) { return a.iPriority < b.iPriority; });
  } else if (m_pTextureSetDef && m_pTextureSetDef->m_iDefId == 14000) {
    // Selection keeps slot order, equipment before body. For this one definition, body slot 6 is
    // moved to the end by shifting the later entries down: slots 4, 6, 7 become 4, 7, 6. A slot is
    // listed at most once, so the search stops at the first match.
    for (int i = 0; i < c.count; ++i) {
      if (c.list[i].bEquip || c.list[i].iSlot != 6) continue;
      const Deferred moved = c.list[i];
      for (int j = i; j + 1 < c.count; ++j) c.list[j] = c.list[j + 1];
      c.list[c.count - 1] = moved;
      break;
    }
  }
  for (int i = 0; i < c.count; ++i) {
    const Deferred& e = c.list[i];
    if (e.bEquip) {
      CBTF* mesh = nullptr;
      // The rules run again because c.pUsed still belongs to the slot tested last; without this
      // call DrawEquip would take another item's record.
      if (EquipPasses(c, e.iSlot, &mesh)) DrawEquip(c, e.iSlot, mesh, e.iGlow, 1);
    } else {
      CBTF* mesh = c.m->apBody[e.iSlot];
      if (mesh && BodyPasses(c, e.iSlot, 1)) DrawBody(c, e.iSlot, mesh, e.iGlow, 1);
    }
  }
  SetAlphaTestRef(savedRef);
}

namespace {
BCVoUnitDef* OwnerUnitDef(BCVoObject* owner) {
  BCVoUnit* unit = owner ? owner->AsUnit() : nullptr;
  return unit ? unit->m_pUnitDef : nullptr;
}

// A unit counts as riding when either it or its mount reports so.
int OwnerRiding(BCVoObject* owner) {
  if (owner == nullptr) return 0;
  if (owner->IsRiding()) return 1;
  BCVoObject* mount = owner->GetMount();
  return mount && mount->IsRiding();
}
}  // namespace

void BCUnitModel::Draw(int useEffect, int /*effectA*/, int /*effectB*/) {
  // This clears the model's stored values, not a copy. Switching the option off again does not
  // bring them back; they must be set anew.
  if (g_clientOptions.m_iNoGradeGlow) {
    std::memset(m_awColourValues, 0, sizeof m_awColourValues);
    std::memset(m_abyGlowValues, 0, sizeof m_abyGlowValues);
  }
  DrawContext c;
  c.mode = DRAW_GENERAL;
  c.pEffect = useEffect ? g_bcDxEffectMgr.m_pDrawByShadowMapEffect : nullptr;
  c.owner = m_pOwner;
  c.riding = OwnerRiding(m_pOwner);
  c.kind13000 = m_pOwner && IsUnitKind13000(m_pOwner->m_iDefId);
  c.ownerClass = m_pOwner ? m_pOwner->GetClass() : 0;
  if (BCVoUnitDef* def = OwnerUnitDef(m_pOwner)) {
    // The offset advances once per call, not by elapsed time, so drawing twice in a frame scrolls
    // twice as far. Mode 1 counts down, mode 2 up; in other modes c.scroll stays 0.
    if (def->m_iTexScrollMode == 1) m_fTexScroll -= def->m_fTexScrollRate;
    if (def->m_iTexScrollMode == 2) m_fTexScroll += def->m_fTexScrollRate;
    if (def->m_iTexScrollMode == 1 || def->m_iTexScrollMode == 2) c.scroll = m_fTexScroll;
  }
  DrawSlots(c);
}

// Leaves riding at 0 even for a riding owner, and uses no scroll and no effect pass.
void BCUnitModel::DrawForSelect(int colourValue) {
  DrawContext c;
  c.mode = DRAW_SELECT;
  c.owner = m_pOwner;
  c.colourArg = colourValue;
  c.ownerClass = m_pOwner ? m_pOwner->GetClass() : 0;
  DrawSlots(c);
}

int BCUnitModel::DrawMerged(BCRenderBatchMgr* batch, int fadeStep) {
  if (batch == nullptr) return 0;
  uint32_t flags = m_dwDrawFlags;
  int alpha = 255;
  BCVoUnitDef* unitDef = OwnerUnitDef(m_pOwner);
  if (unitDef && unitDef->m_iTexScrollMode == 1) flags |= MERGED_SCROLL_DOWN;
  if (unitDef && unitDef->m_iTexScrollMode == 2) flags |= MERGED_SCROLL_UP;
  if (m_aniSource.pDef && m_aniSource.pDef->m_iSpecular) flags |= MERGED_SPECULAR;
  if (fadeStep != 0) {
    // Each step takes 3 from the alpha: step 10 gives 225, step 85 gives 0 and is still queued,
    // step 86 gives -3 and ends the draw with 0. A fade also takes precedence over the unit's
    // translucent flags.
    alpha = 255 - 3 * fadeStep;
    if (alpha < 0) return 0;
    flags |= FLAG_FADE;
  } else if (unitDef && unitDef->m_iTranslucent == 1) {
    flags |= FLAG_DEFERRED;
  }
  if (g_clientOptions.m_iNoGradeGlow) {
    std::memset(m_awColourValues, 0, sizeof m_awColourValues);
    std::memset(m_abyGlowValues, 0, sizeof m_abyGlowValues);
  }
  DrawContext c;
  c.mode = DRAW_MERGED;
  c.owner = m_pOwner;
  c.riding = OwnerRiding(m_pOwner);
  c.kind13000 = m_pOwner && IsUnitKind13000(m_pOwner->m_iDefId);
  c.ownerClass = m_pOwner ? m_pOwner->GetClass() : 0;
  DrawSlots(c);

  BuildMergedModel();
  // The build can leave no model, so this test must come before AnimateMerged and the group count
  // use it.
  if (m_pMerged == nullptr) return 0;
  AnimateMerged();
  int groups = 0;
  m_pMerged->GetGeometryCounts(nullptr, nullptr, &groups);
  // One batch item per geometry group, with the count capped so that the index stays inside
  // m_apBatchSubsets.
  for (int i = 0; i < groups && i < MAX_BTF_BATCHES; ++i)
    batch->AddItem(m_pOwner, m_pMerged, nullptr, flags, uint32_t(alpha), m_pMerged->m_apBatchSubsets[i], nullptr, -1);
  return 1;
}

// Draws every slot that has a mesh, the override in place of the equipment, without asking
// EquipPasses or BodyPasses. Colours and glow are not set either; only the fade alpha and m_afFade
// vary the look.
void BCUnitModel::DrawFaded(int step, int useShadowTexture, int useEffect) {
  const int alpha = 255 - 3 * step;
  // Returns before the global alpha is touched, so there is nothing to restore on this path.
  if (alpha < 0) return;
  const int saved = GetGlobalAlpha();
  SetGlobalAlpha(alpha);
  const uint32_t flags = m_dwDrawFlags | FLAG_FADE | (useShadowTexture ? 0x20u : 0u);
  GfxEffect* effect = useEffect ? g_bcDxEffectMgr.m_pDrawByShadowMapEffect : nullptr;
  auto draw = [&](CBTF* model, int kind, int slot) {
    if (model == nullptr) return;  // an empty slot draws nothing
    UnitMeshDraw d;
    d.pEffect = effect;
    d.pModel = model;
    d.iKind = kind;
    d.iSlot = slot;
    d.dwFlags = flags;
    d.iFrameCounter = m_iFrameCounter;
    d.afFade[0] = m_afFade[0];
    d.afFade[1] = m_afFade[1];
    DrawUnitMesh(d);
  };
  MeshSet scratch;
  const MeshSet& m = Meshes(&scratch, true);
  draw(m.pB3R, UNIT_MESH_BASE, 0);
  draw(m.pB3B, UNIT_MESH_SKELETON, 0);
  ForUnitModelBits(m.uBody, [&](int b) { draw(m.apBody[b], UNIT_MESH_BODY, b); });
  ForUnitModelBits(m.DrawnMask(), [&](int s) { draw(m.Drawn(s), UNIT_MESH_EQUIP, s); });
  SetGlobalAlpha(saved);
}

// Like DrawFaded it skips the selection rules. The texture factor is shared state, so it is saved
// first and restored after the last mesh.
void BCUnitModel::DrawPlain() {
  const uint32_t saved = GetModelTextureFactor();
  SetModelTextureFactor(PLAIN_COLOUR);
  auto draw = [&](CBTF* model, int kind, int slot, uint32_t flags) {
    if (model == nullptr) return;  // an empty slot draws nothing
    UnitMeshDraw d;
    d.pModel = model;
    d.iKind = kind;
    d.iSlot = slot;
    d.dwFlags = flags;
    d.iFrameCounter = m_iFrameCounter;
    DrawUnitMesh(d);
  };
  MeshSet scratch;
  const MeshSet& m = Meshes(&scratch, true);
  draw(m.pB3R, UNIT_MESH_BASE, 0, m_dwDrawFlags | FLAG_PLAIN);
  // Only the base model takes m_dwDrawFlags here; the skeleton and the parts get fixed flags.
  draw(m.pB3B, UNIT_MESH_SKELETON, 0, FLAG_PLAIN);
  ForUnitModelBits(m.DrawnMask(), [&](int s) { draw(m.Drawn(s), UNIT_MESH_EQUIP, s, FLAG_PLAIN_PARTS); });
  ForUnitModelBits(m.uBody, [&](int b) { draw(m.apBody[b], UNIT_MESH_BODY, b, FLAG_PLAIN_PARTS); });
  SetModelTextureFactor(saved);
}

// None of the meshes takes m_dwDrawFlags, so the model's own draw flags do not affect its shadow.
// Base and skeleton use shadow mode 0 without flags; the parts use mode 1 with the alpha-test bit,
// so that their cut-out textures shape the shadow.
void BCUnitModel::DrawShadow(GfxEffect* effect, int /*a*/, int /*b*/) {
  const uint32_t saved = GetModelTextureFactor();
  SetModelTextureFactor(SHADOW_COLOUR);
  auto draw = [&](CBTF* model, int kind, int slot, uint32_t flags, int mode) {
    if (model == nullptr) return;  // an empty slot draws nothing
    UnitMeshDraw d;
    d.pModel = model;
    d.iKind = kind;
    d.iSlot = slot;
    d.dwFlags = flags;
    d.bShadow = 1;
    d.iShadowMode = mode;
    d.pEffect = effect;
    DrawUnitMesh(d);
  };
  MeshSet scratch;
  const MeshSet& m = Meshes(&scratch, true);
  draw(m.pB3R, UNIT_MESH_BASE, 0, 0, 0);
  draw(m.pB3B, UNIT_MESH_SKELETON, 0, 0, 0);
  ForUnitModelBits(m.DrawnMask(), [&](int s) { draw(m.Drawn(s), UNIT_MESH_EQUIP, s, FLAG_SHADOW_PARTS, 1); });
  ForUnitModelBits(m.uBody, [&](int b) { draw(m.apBody[b], UNIT_MESH_BODY, b, FLAG_SHADOW_PARTS, 1); });
  SetModelTextureFactor(saved);
}

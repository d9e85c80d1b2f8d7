// What the unit's overlay shows this frame: its preconditions, the level
// glows, level and grade effects of worn items, the full-set effect, the
// team-zone marks, the fishing float and the class trail, gathered into a
// list on the stack. The item queries are read through the object base:
//   first level value     GetItemValue1
//   grade tier            the definition's required level (400: grade items)
//   two-part item         IsTwoHanded
//   effect kind           the definition's byte 21
//   second point kept off the definition's byte 186 (value 2)
#include <algorithm>
#include <bit>
#include <cmath>

#include "Share/unit/unit_globals.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_draw/unit_overlay.h"
#include "Share/unit_draw/vo_unit_draw_rules.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/util/id_predicates.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"

namespace {
constexpr int kGradeTier = 400;
constexpr int kCmdFishing = 3012;
constexpr int kActionFishing = 33;
constexpr int kMecaCarrierSlot = 11;
constexpr float kMarkRaise = 20.0f;
constexpr int kClassTrailA = 8;
constexpr int kClassTrailB = 10;

// iBase is the first of 70 consecutive effect ids, for grades 0 to 69; iSpecial serves grade 70
// alone.
struct GradeBase {
  int32_t iBase;
  int32_t iSpecial;
};
// Indexed by item kind 1 to 4; entry 0 serves the remaining kinds except 5, which
// GetUnitGradeEffectId computes without this table.
constexpr GradeBase kGradeBases[5] = {{83800, 84302}, {83870, 84303}, {84010, 84305}, {84080, 84306}, {84150, 84304}};

// Entries of 0 or less count as empty and never match, even for a unit whose server id is 0. Gives
// the first matching index, or -1.
int MarkedIndex(const BCVoUnit* unit) {
  for (int i = 0; i < MARKED_UNIT_ID_COUNT; ++i)
    if (g_aiMarkedUnitIds[i] > 0 && unit->m_iServerId == g_aiMarkedUnitIds[i]) return i;
  return -1;
}

bool IsCarrier(const BCVoUnit* unit) { return IsMecaCarrierKind(unit->m_iDefId); }

Vec3 HeadRaised(BCVoUnit* unit) {
  Vec3 p;
  unit->GetAttachPoint(&p);
  p.y += kMarkRaise;
  return p;
}

void AddPointFx(BSUnitOverlay* list, int defId, const Vec3& p, int frame, uint8_t draw) {
  // Id 0 means no effect, which lets callers pass the result of an id lookup such as FishingFloat
  // directly. When the list gives no entry, the effect is dropped.
  if (defId == 0) return;
  if (BSUnitOverlayEntry* e = list->Add()) {
    e->byKind = UNIT_OVERLAY_POINT_FX;
    e->byDraw = draw;
    e->iDefId = defId;
    e->vPoint = p;
    e->iFrame = frame;
  }
}

void AddFrameFx(BSUnitOverlay* list, int defId, int slot, int part, int glowPoint, int frame) {
  if (BSUnitOverlayEntry* e = list->Add()) {
    e->byKind = UNIT_OVERLAY_FRAME_FX;
    e->iDefId = defId;
    e->bySlot = int8_t(slot);
    e->byPart = int8_t(part);
    e->byGlowPoint = uint8_t(glowPoint);
    e->iFrame = frame;
  }
}

// An effect at "glow1" of part 0 and at the item's second point: "glow1"
// of part 1 when the item has a part-1 model, else "glow2" of part 0 for a
// two-part item whose definition keeps it on, or in the meca slot 11.
void AddItemFx(BSUnitOverlay* list, BCEquipment* item, int slot, int defId, int frame, int bodyType) {
  // The definition is used without a null test; AddItem has already made sure that there is one.
  BCEquipmentDef* def = item->GetDefinition();
  AddFrameFx(list, defId, slot, 0, 1, frame);
  const bool twoPart = item->IsTwoHanded() != 0;
  const bool part1 = def->GetPartModel(1, bodyType, 0) != nullptr;
  if (twoPart && part1)
    AddFrameFx(list, defId, slot, 1, 1, frame);
  else if ((twoPart && !part1 && def->m_byValue186 != 2) || slot == kMecaCarrierSlot)
    AddFrameFx(list, defId, slot, 0, 2, frame);
}

void AddItem(BCVoUnit* unit, BSUnitOverlay* list, int slot) {
  BCVoObject* worn = unit->GetEquip(slot);
  BCEquipment* item = worn ? worn->AsEquipment() : nullptr;
  BCEquipmentDef* def = item ? item->GetDefinition() : nullptr;
  if (def == nullptr) return;
  const int b = unit->GetBodyType();
  // Draw advances both counters after the list is collected, so the entries already carry the
  // values that the counters will hold while drawing.
  const int glowFrame = unit->m_iGlowFrame + 1, fxFrame = unit->m_iFxFrame + 1;
  const bool mecaSlot = slot == kMecaCarrierSlot && IsCarrier(unit);
  const int level = item->GetItemValue1();
  if (level > 0) {
    const int index = GetUnitLevelGlowIndex(level);
    if (BCVoObjectDef* glow = def->m_apGradeGlows[index]) {
      for (int part = 0; part < 2; ++part) {
        // Part 0 is listed without a model test; part 1 needs both a two-part item and a model for
        // this body type.
        if (part == 1 && !(item->IsTwoHanded() && def->GetPartModel(1, b, 0))) break;
        if (BSUnitOverlayEntry* e = list->Add()) {
          e->byKind = UNIT_OVERLAY_LEVEL_GLOW;
          e->iDefId = index;
          e->pGlowDef = glow;
          e->bySlot = int8_t(slot);
          e->byPart = int8_t(part);
          // When set, DrawUnitOverlayEntry draws the glow with body type 1 in place of the unit's
          // own.
          e->bSecond = mecaSlot ? 1 : 0;
          e->iFrame = glowFrame;
        }
      }
    }
    const int effect = GetUnitLevelEffectIndex(level, EQUIP_GRADE_EFFECTS);
    if (effect >= 0 && def->m_aiGradeEffectIds[effect] != 0)
      AddItemFx(list, item, slot, def->m_aiGradeEffectIds[effect], glowFrame, b);
  }
  // Independent of the level value: an item at level 0 still gets its grade effect if it sits in
  // slot 0 or the carrier's slot 11.
  if ((slot == 0 || mecaSlot) && def->GetRequiredLevel() >= kGradeTier) {
    const int id = GetUnitGradeEffectId(def->m_byValue21, item->GetGrade());
    if (id != 0) AddItemFx(list, item, slot, id, fxFrame, b);
  }
}

// The unit (or its riding link) whose set grades count.
BCVoUnit* SetHolder(BCVoUnit* unit) { return unit->IsRiding() ? unit->m_hMount.GetUnit() : unit; }

int HeldSetGrade(BCVoUnit* holder) {
  return holder ? std::max(holder->GetFullSetGrade(), holder->GetFullSetGrade14000()) : 0;
}

// worn: the slots to visit (UnitWornEquipSlots); the others hold no item.
bool HasSomethingToShow(BCVoUnit* unit, uint32_t worn) {
  if (BCVoObject* weapon = worn & 1u ? unit->GetEquip(0) : nullptr)
    if (weapon->GetRequiredLevel() >= kGradeTier) return true;
  // Clearing the lowest set bit each round visits just the occupied slots in rising order: a mask
  // of binary 1001 gives slot 0, then slot 3.
  for (uint32_t bits = worn; bits != 0; bits &= bits - 1) {
    const int slot = std::countr_zero(bits);
    BCVoObject* item = unit->GetEquip(slot);
    BCEquipment* equipment = item ? item->AsEquipment() : nullptr;
    if (equipment == nullptr) continue;
    const BCEquipmentDef* def = equipment->GetDefinition();
    if (equipment->GetGlow() || equipment->GetItemValue1() != 0 || (def && def->m_bSwingTrail)) return true;
  }
  if (unit->m_uDefSfxMask != 0) return true;
  if (HeldSetGrade(SetHolder(unit)) > 0) return true;
  if (unit->IsRiding()) {
    const int cls = unit->GetClass();
    if ((cls == kClassTrailA || cls == kClassTrailB) && unit->m_bFastMove) return true;
  }
  return false;
}

// Without a companion the point comes from the unit itself: the saddle for a carrier, else the
// first attach point. With one, the companion supplies it, and a companion that cannot be found
// leaves the unit's own position.
Vec3 SetEffectPoint(BCVoUnit* unit) {
  Vec3 p;
  if (!unit->HasCompanion()) {
    if (IsCarrier(unit)) {
      unit->GetSaddlePoint(&p);
    } else {
      unit->GetAttachPoints(&p, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0);
    }
    return p;
  }
  BCVoUnit* companion = unit->GetCompanionUnit();
  if (companion == nullptr) return unit->m_vPos;
  if (IsMecaDriverKind(unit->m_iDefId))
    companion->GetAttachPoints(&p, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                               0);
  else
    companion->GetSaddlePoint(&p);
  return p;
}

float FishingDistance(BCVoUnit* unit) {
  switch (unit->GetClass()) {
    case 0: return unit->GetBodyType() == 0 ? 11.4f : 10.4f;
    case 1:
    case 3: return 9.6f;
    default: return 9.0f;
  }
}

int FishingFloat(int unitClass) {
  switch (unitClass) {
    case 0: return 82514;
    case 1:
    case 3: return 82512;
    case 2: return 82513;
    default: return 0;
  }
}
}  // namespace

// Kind 2 uses base 84010: grade 10 gives 84020, grade 70 the special 84305, and higher grades stay
// at 84079. A grade outside the table gives 0, which AddItem skips.
int GetUnitGradeEffectId(int kind, int grade) {
  if (grade < 0 || grade >= UNIT_GRADE_TABLE_SIZE) return 0;
  if (kind == 5) return grade <= 71 ? 84307 + grade : 84297 + grade;
  const GradeBase& base = kGradeBases[kind >= 1 && kind <= 4 ? kind : 0];
  if (grade < 70) return base.iBase + grade;
  if (grade == 70) return base.iSpecial;
  return base.iBase + 69;
}

// Grades above 70 reuse the id of grade 69, for example 83940 + 69 = 84009, or 84289 for a
// carrier.
int GetUnitSetEffectId(int grade, int mecaCarrier) {
  if (grade < 0 || grade >= UNIT_GRADE_TABLE_SIZE) return 0;
  if (grade < 70) return (mecaCarrier ? 84220 : 83940) + grade;
  if (grade == 70) return mecaCarrier ? 84301 : 84300;
  return mecaCarrier ? 84289 : 84009;
}

// Steps of 20 levels: 1 to 20 give 0, 21 gives 1 and 199 gives 9. From 200 the count restarts at
// 10, so 299 gives 14, and 300 or more stays at 15. The result indexes m_apGradeGlows, so it must
// remain within 0 to 15.
int GetUnitLevelGlowIndex(int level) {
  if (level < 200) return level > 0 ? (level - 1) / 20 : 0;
  if (level >= 300) return 15;
  return 10 + (level - 200) / 20;
}

// Levels 220 to 239 give 0 and 260 gives 2. Below 220, or past the last of count entries, the
// answer is -1, which callers must test before indexing.
int GetUnitLevelEffectIndex(int level, int count) {
  if (level < 220) return -1;
  const int index = (level - 220) / 20;
  return index < count ? index : -1;
}

// Marks 1 to 7 map to 82515 to 82521. The range test keeps mark 0 from yielding 82514, which
// FishingFloat uses.
int GetUnitZoneMarkEffectId(int mark) { return mark >= 1 && mark <= 7 ? 82514 + mark : 0; }

int IsUnitMarked(const BCVoUnit* unit) { return MarkedIndex(unit) >= 0; }

void AddUnitMarkedEffects(BCVoUnit* unit, BSUnitOverlay* list) {
  if (!IsUnitMarked(unit)) return;
  const Vec3 p = HeadRaised(unit);
  // The frame is taken without the + 1 used elsewhere, because Draw returns before advancing the
  // counters when only marks are listed.
  AddPointFx(list, UNIT_FX_MARKED_A, p, unit->m_iFxFrame, UNIT_OVERLAY_DRAW_AT);
  AddPointFx(list, UNIT_FX_MARKED_B, p, unit->m_iFxFrame, UNIT_OVERLAY_DRAW_SELF);
}

int AddUnitZoneMark(BCVoUnit* unit, BSUnitOverlay* list) {
  if (unit->m_byInvisible) return 0;
  bool marked = IsUnitMarked(unit);
  BCVoUnit* link = unit->IsRiding() ? unit->m_hMount.GetUnit() : nullptr;
  int mark = unit->m_byZoneMark;
  if (IsCarrier(unit)) {
    // For a carrier's link only the first marked id is compared, whereas the unit itself is
    // checked against the whole list.
    if (link && g_aiMarkedUnitIds[0] > 0 && link->m_iServerId == g_aiMarkedUnitIds[0]) marked = true;
    // A carrier shows its link's mark instead of its own, and none if the link is gone or has
    // marks turned off.
    mark = link && !link->m_bNoZoneMark ? link->m_byZoneMark : 0;
  }
  // Being marked only changes which effect is shown; without a zone mark nothing is added.
  if (unit->m_bNoZoneMark || mark == 0) return 1;
  const Vec3 p = HeadRaised(unit);
  AddPointFx(list, marked ? UNIT_FX_ZONE_MARKED : GetUnitZoneMarkEffectId(mark), p, unit->m_iFxFrame,
             UNIT_OVERLAY_DRAW_AT);
  if (marked) AddPointFx(list, UNIT_FX_ZONE_MARKED_B, p, unit->m_iFxFrame, UNIT_OVERLAY_DRAW_SELF);
  return 1;
}

// Gives 0 for nothing to draw, 1 for the full overlay, and 2 for a list that Draw shows without
// rebuilding the model or advancing the frame counters. The list is emptied before the first exit,
// so its counts are valid on every return.
int BCVoUnit::CollectOverlay(BSUnitOverlay* out) {
  BSUnitOverlay& list = *out;
  list.iCount = 0;
  list.bFishing = 0;
  // Inside an active zone this option drops the whole overlay, including marks and the fishing
  // float, not just grade glows.
  if (g_clientOptions.m_iNoGradeGlow && g_bZoneActive) return 0;
  if (g_bZoneActive && IsDeadHideable(this)) return 0;
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  if (UnitHidesOtherPlayers() && IsOtherPlayerHidden(this, mine)) return 0;
  if (m_dwInitMarker != UNIT_LIVE_MARKER || m_byInvisible || m_bHiddenInZone30) return 0;
  if (InUnitTeamZone()) {
    if (IsRiding() && m_hMount.GetUnit() != mine) return 0;
    if (GetUnitCategory() == UNIT_CATEGORY_PLAYER && !IsOwnOrSlave(this, mine)) {
      // Another player: the side model's marks and nothing else.
      if (g_iCurrentZone == UNIT_ZONE_TEAM_A)
        AddUnitMarkedEffects(this, &list);
      else
        AddUnitZoneMark(this, &list);
      return 2;
    }
  }
  if (!UnitAndLinkShown(this)) return 0;
  bool negative = false;
  const uint32_t worn = UnitWornEquipSlots(this, &negative);
  // Checked before any slot is visited, so the mask is not used when the scan reports a negative
  // result.
  if (negative) return 0;
  if (IsCarrierCompanionHidden(this)) return 0;

  bool show = HasSomethingToShow(this, worn);
  bool marked26 = false;
  if (g_iCurrentZone == UNIT_ZONE_TEAM_A) {
    // The result is kept for the listing below; here it also forces the overlay on for a marked
    // unit that wears nothing with an effect.
    marked26 = IsUnitMarked(this);
    if (!marked26 && IsRiding() && IsCarrier(this))
      if (BCVoUnit* link = m_hMount.GetUnit())
        marked26 = g_aiMarkedUnitIds[0] > 0 && link->m_iServerId == g_aiMarkedUnitIds[0];
    show = show || marked26;
  }
  if (g_iCurrentZone == UNIT_ZONE_TEAM_B) {
    BCVoUnit* link = m_hMount.GetUnit();
    if (m_byZoneMark >= 1 || (IsCarrier(this) && link && link->m_byZoneMark >= 1)) show = true;
  }
  if (GetCmdCode() == kCmdFishing && m_byAction == kActionFishing) {
    // -1 stands for not fishing. The float starts at frame 0 and Draw advances it after each
    // drawing; any other action resets it, so the next cast starts afresh.
    if (m_iFishFxFrame == -1) m_iFishFxFrame = 0;
    list.bFishing = 1;
  } else {
    m_iFishFxFrame = -1;
    // Fishing alone is enough to continue, since this exit lies in the other branch. Leaving here
    // also stops the glow and effect counters, as Draw returns before advancing them.
    if (!show) return 0;
  }

  for (uint32_t bits = worn; bits != 0; bits &= bits - 1) AddItem(this, &list, std::countr_zero(bits));
  const int fxFrame = m_iFxFrame + 1;
  const int grade = HeldSetGrade(SetHolder(this));
  // Grade 0 must be kept out here, because GetUnitSetEffectId would give it a real id, 83940.
  if (grade > 0) AddPointFx(&list, GetUnitSetEffectId(grade, IsCarrier(this)), SetEffectPoint(this), fxFrame, 0);
  if (marked26) {
    const Vec3 p = HeadRaised(this);
    AddPointFx(&list, UNIT_FX_MARKED_A, p, fxFrame, UNIT_OVERLAY_DRAW_AT);
    AddPointFx(&list, UNIT_FX_MARKED_B, p, fxFrame, UNIT_OVERLAY_DRAW_AT);
  }
  if (g_iCurrentZone == UNIT_ZONE_TEAM_B) {
    BCVoUnit* link = m_hMount.GetUnit();
    int mark = m_byZoneMark;
    if (IsCarrier(this)) mark = link && !link->m_bNoZoneMark ? link->m_byZoneMark : 0;
    if (!m_bNoZoneMark && mark != 0) {
      const bool marked = IsUnitMarked(this);
      const Vec3 p = HeadRaised(this);
      AddPointFx(&list, marked ? UNIT_FX_ZONE_MARKED : GetUnitZoneMarkEffectId(mark), p, fxFrame, 0);
      if (marked) AddPointFx(&list, UNIT_FX_ZONE_MARKED_B, p, fxFrame, 0);
    }
  }
  if (list.bFishing) {
    const float d = FishingDistance(this);
    // Places the float ahead of the unit along its angle, at ground height. At angle 0 a class 1
    // unit gets x + 9.6 and an unchanged z.
    const Vec3 p{m_vPos.x + std::cos(m_fAngle) * d, m_fGroundY, m_vPos.z + std::sin(m_fAngle) * d};
    AddPointFx(&list, FishingFloat(GetClass()), p, m_iFishFxFrame, 0);
  }
  const int cls = GetClass();
  if ((cls == kClassTrailA || cls == kClassTrailB) && m_bFastMove) {
    Vec3 p;
    GetAttachPoint(&p);
    AddPointFx(&list, cls == kClassTrailA ? UNIT_FX_TRAIL_CLASS8 : UNIT_FX_TRAIL_CLASS10, p, fxFrame, 0);
  }
  return 1;
}

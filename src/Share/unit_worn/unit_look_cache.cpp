#include "Share/unit_worn/unit_look_cache.h"

#include <algorithm>
#include <typeinfo>

#include "Share/unit/vo_unit.h"
#include "Share/unit_worn/unit_look.h"
#include "core/state/app_globals.h"
#include "engine/cache/asset_generation.h"
#include "engine/cache/cache_limits.h"
#include "engine/model/model_pose_frame.h"
#include "objects/body_compo.h"
#include "objects/equipment.h"
#include "objects/unit_model.h"
#include "objects/worn_part_writes.h"

namespace {
constexpr int kModes = 2;
constexpr int kCostumeSlot = 21;
// A kept build is made again at least this often, so that the models only
// the build looks up keep their use marks well inside the caches' age limit.
constexpr uint32_t kRebuildTicks = CACHE_UNUSED_TICKS / 8;
// The value writes an entry keeps packed: a unit dressed in a few parts
// makes a few per part.
constexpr int kPackedValues = 14;

// A value write packed as kind, index and value.
uint32_t PackValue(const BSUnitModelWrite& w) {
  return uint32_t(w.byKind) << 24 | uint32_t(w.byIndex) << 16 | w.wValue;
}

// The packed form of what ReplayUnitModelValues makes of writes: the body
// slot writes (which mark the model changed) and the value writes, in
// order; -1 when they do not fit.
int PackValues(const std::vector<BSUnitModelWrite>& writes, uint32_t* out) {
  int n = 0;
  for (const BSUnitModelWrite& w : writes) {
    if (w.byKind != UNIT_MODEL_WRITE_BODY_SLOT && w.byKind != UNIT_MODEL_WRITE_COLOUR &&
        w.byKind != UNIT_MODEL_WRITE_GLOW)
      continue;
    if (n == kPackedValues) return -1;
    out[n++] = PackValue(w);
  }
  return n;
}

// ReplayUnitModelValues of the packed writes.
void ReplayPackedValues(const uint32_t* values, int n, BCUnitModel* model) {
  model->ReleaseMeshes();
  for (int i = 0; i < n; ++i) {
    const uint32_t v = values[i];
    const unsigned index = (v >> 16) & 0xFF;
    switch (v >> 24) {
      case UNIT_MODEL_WRITE_BODY_SLOT: model->m_bDirty = 1; break;
      case UNIT_MODEL_WRITE_COLOUR:
        if (index < unsigned(UNIT_MODEL_COLOUR_VALUES)) model->m_awColourValues[index] = uint16_t(v);
        break;
      case UNIT_MODEL_WRITE_GLOW:
        if (index < unsigned(UNIT_MODEL_COLOUR_VALUES)) model->m_abyGlowValues[index] = uint8_t(v);
        break;
      default: break;
    }
  }
}

// One worn part as the build reads it.
struct WornInput {
  const void* pObject;
  const void* pDef;
  int32_t iDefId;
  int32_t iValue1;
  int32_t iValue2;
  int32_t iGrade;
};

// Everything the build and its apply read.
struct Inputs {
  uint32_t uGeneration;
  int32_t iDefId;
  int32_t iClass;
  int32_t iBodyType;
  const void* pLink;
  const void* pLinkCostume;
  int32_t iAction;
  int32_t iAltAppearance;
  int32_t iRiding;
  int32_t iLinkAltAppearance;
  int32_t iLinkCostumeId;
  // The slots whose kept part is not empty, so that the once-a-frame check
  // of a unit wearing little reads little of the record below.
  uint32_t uEquipWorn;
  uint32_t uBodyWorn;
  WornInput aEquip[UNIT_EQUIP_SLOTS];
  WornInput aBody[UNIT_BODY_SLOTS];
};

template <class T>
WornInput ReadWorn(T* part) {
  if (part == nullptr) return WornInput{};
  return WornInput{
      part, part->GetDefinition(), part->m_iDefId, part->GetItemValue1(), part->GetItemValue2(), part->GetGrade()};
}

bool operator!=(const WornInput& a, const WornInput& b) {
  return a.pObject != b.pObject || a.pDef != b.pDef || a.iDefId != b.iDefId || a.iValue1 != b.iValue1 ||
         a.iValue2 != b.iValue2 || a.iGrade != b.iGrade;
}

// Brings the kept record up to what the unit reads now; true when any of it
// changed.
bool UpdateInputs(BCVoUnit* unit, Inputs* in) {
  bool changed = false;
  auto set = [&changed](auto* field, auto value) {
    if (*field != value) {
      *field = value;
      changed = true;
    }
  };
  set(&in->uGeneration, GetAssetGeneration());
  set(&in->iDefId, unit->m_iDefId);
  set(&in->iClass, int32_t(unit->GetClass()));
  set(&in->iBodyType, int32_t(unit->GetBodyType()));
  set(&in->iAction, int32_t(unit->m_byAction));
  set(&in->iAltAppearance, int32_t(unit->m_bAltAppearance));
  const int32_t riding = unit->IsRiding();
  set(&in->iRiding, riding);
  BCVoUnit* link = riding ? unit->m_hMount.GetUnit() : nullptr;
  BCVoObject* costume = link ? link->GetEquip(kCostumeSlot) : nullptr;
  set(&in->pLink, static_cast<const void*>(link));
  set(&in->iLinkAltAppearance, link ? int32_t(link->m_bAltAppearance) : 0);
  set(&in->pLinkCostume, static_cast<const void*>(costume));
  set(&in->iLinkCostumeId, costume ? costume->m_iDefId : 0);
  // What the build's accessors answer: a plain unit's come from its handles
  // (an empty one needs no lookup), a derived unit may answer otherwise.
  const bool plain = typeid(*unit) == typeid(BCVoUnit);
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
    BCEquipment* item = nullptr;
    if (plain) {
      const BCWornHandle& h = unit->m_hEquip[slot];
      if (h.Index() == 0 && !(in->uEquipWorn & (1u << slot))) continue;
      item = h.GetEquipment();
    } else if (BCVoObject* worn = unit->GetEquip(slot)) {
      item = worn->AsEquipment();
    }
    const WornInput now = ReadWorn(item);
    if (in->aEquip[slot] != now) {
      in->aEquip[slot] = now;
      in->uEquipWorn = now.pObject ? in->uEquipWorn | (1u << slot) : in->uEquipWorn & ~(1u << slot);
      changed = true;
    }
  }
  for (int slot = 0; slot < UNIT_BODY_SLOTS; ++slot) {
    BCBodyCompo* part = nullptr;
    if (plain) {
      const BCWornHandle& h = unit->m_hBodyCompo[slot];
      if (h.Index() == 0 && !(in->uBodyWorn & (1u << slot))) continue;
      part = h.GetBodyCompo();
    } else if (BCVoObject* worn = unit->GetBodyCompo(slot)) {
      part = worn->AsBodyCompo();
    }
    const WornInput now = ReadWorn(part);
    if (in->aBody[slot] != now) {
      in->aBody[slot] = now;
      in->uBodyWorn = now.pObject ? in->uBodyWorn | (1u << slot) : in->uBodyWorn & ~(1u << slot);
      changed = true;
    }
  }
  return changed;
}

// The unit's own look inputs mixed into one key; a change of a worn handle
// counts as a worn part write (objects/worn_part_writes.h), so neither the
// handles nor the parts behind them are read. Only for a plain unit, whose
// class and body type follow its definition and whose accessors answer
// from its handles.
uint64_t LookKey(const BCVoUnit* unit) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  auto mix = [&h](uint64_t v) {
    h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  };
  mix(uint64_t(uint32_t(unit->m_iDefId)) << 32 | unit->m_byAction);
  mix(uint32_t(unit->m_bAltAppearance));
  mix(uint64_t(reinterpret_cast<uintptr_t>(unit->m_pUnitDef)));
  return h;
}

bool SameEntry(const BSUnitLookEntry& a, const BSUnitLookEntry& b) {
  return a.byKind == b.byKind && a.bySlot == b.bySlot && a.byPart == b.byPart && a.iDefId == b.iDefId;
}

bool SameLook(const BSUnitLook& a, const BSUnitLook& b) {
  if (a.iCostume != b.iCostume || a.bOutfit != b.bOutfit || a.iOutfitVariant != b.iOutfitVariant ||
      a.iBodyType != b.iBodyType || a.iCount != b.iCount)
    return false;
  for (int i = 0; i < a.iCount; ++i)
    if (!SameEntry(a.aEntries[i], b.aEntries[i])) return false;
  return true;
}

void CopyLook(const BSUnitLook& from, BSUnitLook* to) {
  to->iCostume = from.iCostume;
  to->bOutfit = from.bOutfit;
  to->iOutfitVariant = from.iOutfitVariant;
  to->iBodyType = from.iBodyType;
  to->iCount = from.iCount;
  std::copy(from.aEntries, from.aEntries + from.iCount, to->aEntries);
}

// Whether two write records set the same slots in the same order (their
// colour and glow values aside).
bool SameSlotWrites(const std::vector<BSUnitModelWrite>& a, const std::vector<BSUnitModelWrite>& b) {
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && a[i].byKind != UNIT_MODEL_WRITE_BODY_SLOT && a[i].byKind != UNIT_MODEL_WRITE_EQUIP_SLOT) ++i;
    while (j < b.size() && b[j].byKind != UNIT_MODEL_WRITE_BODY_SLOT && b[j].byKind != UNIT_MODEL_WRITE_EQUIP_SLOT) ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    const BSUnitModelWrite &x = a[i++], &y = b[j++];
    if (x.byKind != y.byKind || x.byIndex != y.byIndex || x.slot.pDef != y.slot.pDef || x.slot.iPart != y.slot.iPart ||
        x.slot.bAlternate != y.slot.bAlternate || x.slot.iVariant != y.slot.iVariant)
      return false;
  }
}

}  // namespace

struct BCUnitLookCache::Data {
  // The kept build of one mode and the writes its last apply made.
  // What every pass reads comes first, the long lists last: a pass reads
  // the first lines of the record and as much of the look as it holds.
  struct Entry {
    int bLook = 0;
    uint32_t uBuiltTick = 0;
    int bApplied = 0;
    int iLevel = 0;
    BCUnitModel* pModel = nullptr;
    // Counts the recordings of writes, so that what was learnt of them
    // holds while both counts stay.
    uint32_t uRecords = 0;
    // What a replay into a model whose slots hold the writes already makes
    // of them, packed beside the entry's first line (-1: too many, the
    // writes themselves are replayed).
    int iValues = -1;
    uint32_t auValues[kPackedValues] = {};
    BSUnitLook look;
    std::vector<BSUnitModelWrite> writes;
  };
  // The model the last clearing apply or replay wrote, the mode whose
  // writes it made (-1: none recorded) and the write count it left.
  int iClearedMode = -1;
  BCUnitModel* pClearedModel = nullptr;
  uint32_t uClearedWrites = 0;
  // The entries first: every pass reads its entry, the once-a-frame check
  // reads the inputs.
  Entry aEntries[kModes];
  Inputs inputs{};
};

BCUnitLookCache::BCUnitLookCache() = default;
BCUnitLookCache::~BCUnitLookCache() = default;

void BCUnitLookCache::Drop() {
  m_bInputs = 0;
  m_bKeyed = 0;
  m_uCheckedFrame = 0;
  m_pPending = nullptr;
  if (m_pData)
    for (Data::Entry& e : m_pData->aEntries) e.bLook = e.bApplied = 0;
  NoteEntriesChanged();
}

int BCUnitLookCache::Take(BCVoUnit* unit, int mode, BSUnitLook* out) {
  if (!m_pData) m_pData = std::make_unique<Data>();
  Data& d = *m_pData;
  m_pPending = nullptr;
  if (mode < 0 || mode >= kModes) return 0;
  const uint32_t frame = g_uModelPoseFrame;
  const bool checked = frame != 0 && m_bInputs && m_uCheckedFrame == frame && m_pCheckedUnit == unit &&
                       m_uInputsGeneration == GetAssetGeneration();
  if (!checked) {
    // A plain unit riding nothing keys its check: the worn parts are read
    // again only when an own input or the worn parts' count changed.
    const bool keyable = typeid(*unit) == typeid(BCVoUnit) && !unit->IsRiding();
    const uint64_t key = keyable ? LookKey(unit) : 0;
    const bool same = keyable && m_bKeyed && m_bInputs && m_pCheckedUnit == unit &&
                      m_uInputsGeneration == GetAssetGeneration() && m_uPartWrites == g_uWornPartWrites &&
                      m_uLookKey == key;
    if (!same) {
      if (UpdateInputs(unit, &d.inputs) || !m_bInputs) {
        m_bInputs = 1;
        for (Data::Entry& e : d.aEntries) e.bLook = e.bApplied = 0;
        NoteEntriesChanged();
      }
      m_uInputsGeneration = d.inputs.uGeneration;
      m_uPartWrites = g_uWornPartWrites;
      m_uLookKey = key;
      m_bKeyed = keyable ? 1 : 0;
    }
    m_uCheckedFrame = frame;
    m_pCheckedUnit = unit;
  }
  m_pPending = out;
  m_iPendingMode = mode;
  Data::Entry& e = d.aEntries[mode];
  if (!e.bLook || g_iClientTick - e.uBuiltTick >= kRebuildTicks) return 0;
  CopyLook(e.look, out);
  return 1;
}

void BCUnitLookCache::Keep(int mode, const BSUnitLook& look) {
  if (!m_pData || m_pPending != &look || m_iPendingMode != mode) return;
  Data::Entry& e = m_pData->aEntries[mode];
  CopyLook(look, &e.look);
  e.bLook = 1;
  e.uBuiltTick = g_iClientTick;
  e.bApplied = 0;
  NoteEntriesChanged();
}

void BCUnitLookCache::Apply(BCVoUnit* unit, const BSUnitLook& look, BCUnitModel* model, int level, ApplyFn apply,
                            bool clearParts) {
  if (model == nullptr) return;
  Data* d = m_pData.get();
  const bool pending = d && m_pPending == &look;
  m_pPending = nullptr;
  Data::Entry* e = pending ? &d->aEntries[m_iPendingMode] : nullptr;
  if (e == nullptr || !e->bLook || GetAssetGeneration() != m_uInputsGeneration || !SameLook(e->look, look)) {
    ++m_iApplies;
    if (clearParts) model->ClearPartSlots();
    apply(unit, look, BCUnitModelWriter(model), level);
    if (d) d->iClearedMode = -1;
    return;
  }
  const int mode = m_iPendingMode;
  if (e->bApplied && e->pModel == model && e->iLevel == level) {
    ++m_iReplays;
    if (clearParts && d->iClearedMode >= 0 && d->pClearedModel == model &&
        model->GetWriteCount() == d->uClearedWrites && (d->iClearedMode == mode || SameSlotsOfModes(d))) {
      if (e->iValues >= 0)
        ReplayPackedValues(e->auValues, e->iValues, model);
      else
        ReplayUnitModelValues(e->writes, model);
      return;
    }
    if (clearParts) model->ClearPartSlots();
    ReplayUnitModelWrites(e->writes, model);
    NoteCleared(d, clearParts, model, mode);
    return;
  }

  // Apply once, keeping the writes, unless a model came or went (or a
  // part's models moved slot) meanwhile: the record may then be stale.
  ++m_iApplies;
  NoteEntriesChanged();
  e->bApplied = 0;
  ++e->uRecords;
  e->writes.clear();
  if (clearParts) model->ClearPartSlots();
  apply(unit, look, BCUnitModelWriter(model, &e->writes), level);
  e->iValues = PackValues(e->writes, e->auValues);
  NoteCleared(d, clearParts, model, mode);
  if (GetAssetGeneration() != m_uInputsGeneration) return;
  e->pModel = model;
  e->iLevel = level;
  e->bApplied = 1;
}

int BCUnitLookCache::ModesWriteSame(int level) {
  static_assert(kModes == 2);
  Data* d = m_pData.get();
  if (d == nullptr) return 0;
  if (m_uSameChanges != m_uEntryChanges) {
    m_uSameChanges = m_uEntryChanges;
    m_iSameModesLevel = -1;
    m_iSameSlots = -1;
  }
  if (m_iSameModesLevel == level) return m_iSameModes;
  const Data::Entry &a = d->aEntries[0], &b = d->aEntries[1];
  int same = 1;
  if (!a.bApplied || !b.bApplied || a.pModel != b.pModel || a.iLevel != level || b.iLevel != level) same = 0;
  if (same && (a.iValues < 0 || a.iValues != b.iValues || !std::equal(a.auValues, a.auValues + a.iValues, b.auValues)))
    same = 0;
  if (same && !SameSlotsOfModes(d)) same = 0;
  m_iSameModesLevel = int16_t(level);
  m_iSameModes = int8_t(same);
  return same;
}

int BCUnitLookCache::PutBackValues(int mode, BCUnitModel* model) {
  Data* d = m_pData.get();
  if (d == nullptr || mode < 0 || mode >= kModes || model == nullptr) return 0;
  const Data::Entry& e = d->aEntries[mode];
  if (!e.bApplied || e.pModel != model) return 0;
  ++m_iReplays;
  if (e.iValues >= 0)
    ReplayPackedValues(e.auValues, e.iValues, model);
  else
    ReplayUnitModelValues(e.writes, model);
  return 1;
}

// The comparison is symmetric and there are two modes, so one result kept
// (in the unit's record, until an entry changes) answers for either order.
bool BCUnitLookCache::SameSlotsOfModes(Data* d) {
  static_assert(kModes == 2);
  if (m_uSameChanges != m_uEntryChanges) {
    m_uSameChanges = m_uEntryChanges;
    m_iSameModesLevel = -1;
    m_iSameSlots = -1;
  }
  if (m_iSameSlots < 0) m_iSameSlots = SameSlotWrites(d->aEntries[0].writes, d->aEntries[1].writes) ? 1 : 0;
  return m_iSameSlots != 0;
}

void BCUnitLookCache::NoteCleared(Data* d, bool cleared, BCUnitModel* model, int mode) {
  d->iClearedMode = cleared ? mode : -1;
  d->pClearedModel = model;
  d->uClearedWrites = model->GetWriteCount();
}

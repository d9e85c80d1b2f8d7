/*
 * Gives world objects their life cycle, position and per-tick update. RegisterUpdate puts an entry
 * on the global delayed-call list, whose callbacks reach StepObject and through it Tick. Object
 * and entry refer to each other, so Init, Invalidate and the destructor first cut that link with
 * DropUpdateEntry. The list's generation number tells whether a stored entry pointer may still be
 * followed.
 */
#include "objects/vo_object.h"

#include "core/pool/delayed_call_list.h"
#include "core/util/obj_handle.h"
#include "objects/vo_object_def.h"
#include "objects/worn_part_writes.h"
#include "world/cell_grid.h"
#include "world/zone_nav_mesh.h"

BCVoObject::BCVoObject() { BCVoObject::Init(nullptr); }

BCVoObject::~BCVoObject() {
  DropUpdateEntry();
  // Through volatile: a plain store at the end of a lifetime may be dropped
  // by the optimiser, and the marker is what tells a freed object apart.
  *static_cast<volatile uint32_t*>(&m_uMarker) = VO_DEAD_MARKER;
}

int BCVoObject::Init(BCVoObjectDef* def) {
  // A re-used object must not leave a live entry pointing at its new self.
  DropUpdateEntry();
  m_uMarker = VO_LIVE_MARKER;
  m_iDefId = def ? def->m_iDefId : 0;
  m_iRegIndex = 0;
  m_uSerial = 0;
  m_uFlags = 0;
  m_byState = VO_STATE_ACTIVE;
  m_fAngle = 0.0f;
  m_vPos = Vec3{};
  m_iServerId = 0;
  m_pQuadNode = nullptr;
  m_iNavTriangle = -1;
  m_pNodePrev = nullptr;
  m_pNodeNext = nullptr;
  return 1;
}

int BCVoObject::Invalidate() {
  DropUpdateEntry();
  m_uMarker = VO_DEAD_MARKER;
  // A worn item that goes away changes what its wearer shows, so it counts as a write like a
  // changed value.
  if (AsEquipment() || AsBodyCompo()) NoteWornPartWrite();
  return 1;
}

void BCVoObject::SetPosF(float x, float y, float z) { m_vPos = Vec3{x, y, z}; }

void BCVoObject::SetPos(Vec3 pos) { m_vPos = pos; }

int BCVoObject::SetPosition(Vec3 pos, int navTriangle, int /*ignored*/) {
  // A triangle that is refused leaves the old one in place, but the position changes all the same.
  UpdateNavIndex(navTriangle);
  SetPos(pos);
  return 1;
}

void BCVoObject::SetAngle(float radians) { m_fAngle = radians; }

int BCVoObject::UpdateNavIndex(int navTriangle) {
  if (navTriangle == m_iNavTriangle || navTriangle < 0 || navTriangle >= GetZoneNavTriangleCount()) return 0;
  m_iNavTriangle = navTriangle;
  m_uFlags |= VO_FLAG_NAV_CHANGED;
  return 1;
}

BCDelayedCall* BCVoObject::GetUpdateEntry() const {
  // The generation is compared before anyone follows the pointer, since an entry from an older
  // generation has been freed.
  if (m_pUpdateEntry == nullptr || m_uUpdateGeneration != g_bcDelayedCallList.GetGeneration()) return nullptr;
  return m_pUpdateEntry;
}

void BCVoObject::DropUpdateEntry() {
  // The entry is fetched before the member is cleared, because GetUpdateEntry reads that member.
  BCDelayedCall* entry = GetUpdateEntry();
  m_pUpdateEntry = nullptr;
  if (entry == nullptr) return;
  entry->m_pData = nullptr;
  entry->m_unit.Set(nullptr);
  BCDelayedCallList::MarkForRemoval(entry);
}

int BCVoObject::RegisterUpdate() {
  if (GetUpdateEntry() != nullptr) return 1;
  BCDelayedCall* entry;
  // A registered object is handed over for the entry's handle, which may later resolve to null; an
  // unregistered one travels as a plain pointer in the entry's data.
  if (m_uFlags & VO_FLAG_REGISTERED)
    entry = g_bcDelayedCallList.Add(VoObjectUpdateRegistered, nullptr, 0, 0, this);
  else
    entry = g_bcDelayedCallList.Add(VoObjectUpdateDirect, this, 0, 0, nullptr);
  m_pUpdateEntry = entry;
  m_uUpdateGeneration = g_bcDelayedCallList.GetGeneration();
  return 1;
}

int BCVoObject::GetUpdateSerial() {
  const BCDelayedCall* entry = GetUpdateEntry();
  return entry ? entry->m_iSerial : 0;
}

void BCVoObject::GetOffsetA(VoIntPair* out) { *out = VoIntPair{}; }

void BCVoObject::GetOffsetB(VoIntPair* out) { *out = VoIntPair{}; }

void BCVoObject::GetPairA(VoIntPair* out) { *out = VoIntPair{}; }

void BCVoObject::GetPairB(VoIntPair* out) { *out = VoIntPair{}; }

void BCVoObject::GetScreenAnchor(int* outX, int* outY) {
  *outX = 0;
  *outY = 0;
}

// With 1000 cells in z, position x 100, z 40 gives (84, 943) to (116, 975).
int BCVoObject::GetCellRect(VoIntPair* outMin, VoIntPair* outMax) {
  const int x = int(m_vPos.x), z = int(m_vPos.z);
  const int cellsZ = g_cellGrid.GetCellCountZ();
  const int half = VO_CELL_SIZE / 2;
  *outMin = VoIntPair{x - half, cellsZ - z - (half + 1)};
  *outMax = VoIntPair{x + half, cellsZ - z + (half - 1)};
  return 1;
}

namespace {
// One step of a resolved object; clears its entry when it is done.
int StepObject(BCVoObject* object, BCDelayedCall* entry) {
  if (object == nullptr) return 0;
  if (object->m_byState != VO_STATE_GONE && object->Tick(entry) != 0) return 1;
  // An object that freed itself inside Tick has marked its entry; it must
  // not be touched again.
  if (BCDelayedCallList::GetState(entry) == DELAYED_CALL_REMOVE) return 0;
  // Tick may have registered the object anew, so the member is cleared only if it still names this
  // entry.
  if (object->m_pUpdateEntry == entry) object->m_pUpdateEntry = nullptr;
  return 0;
}
}  // namespace

int VoObjectUpdateDirect(BCDelayedCall* entry) { return StepObject(static_cast<BCVoObject*>(entry->m_pData), entry); }

int VoObjectUpdateRegistered(BCDelayedCall* entry) { return StepObject(entry->m_unit.Get(), entry); }

int IsChangePending(BCVoObject* object) { return (object->GetChangeFlags() & 0xF10u) != 0; }

int AuditFieldA() { return 0; }
int AuditFieldB() { return -1; }
int AuditFieldC() { return 0; }

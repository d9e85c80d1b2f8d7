/*
 * Keeps the registry of live units and objects: it hands out indices, finds objects by index,
 * serial, server id or name, and frees them. Units and other objects stand in two tables, each
 * with a stack of free indices, and one index range covers both. Register fills a slot and Remove
 * empties it; the server id index and its memo are only hints, checked against the slots on
 * lookup. Passes over the tables refresh, drop or pick what is registered. One recursive lock
 * guards the tables, while refresh marks are atomic bits set without it.
 */
#include "objects/inst_mgr.h"

#include <strings.h>

#include <bit>
#include <new>

#include "Share/unit/vo_unit.h"
#include "Share/unit_updates/unit_pending_update.h"
#include "core/files/error_log.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/client_options.h"
#include "core/util/item_id_family.h"
#include "core/util/obj_handle.h"
#include "engine/geometry/pick_rays.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "objects/box_outside_frustum.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "objects/worn_part_writes.h"
#include "platform/math/intersect.h"
#include "rules/tables/unit_id_family.h"
#include "world/view_frustums.h"

BCInstMgr g_bcInstMgr;

namespace {
// One bit for each index from 0 to the last, rounded up to whole words: a last index of 128 means
// 129 bits, and (128 + 1 + 63) / 64 gives 3 words.
constexpr int kRefreshWords = (INST_LAST_INDEX + 1 + 63) / 64;
constexpr int kUnitDefNoDrop = 19032;  // never dropped, never picked
constexpr int kUnitDefNoDropFirst = 19089;
constexpr int kUnitDefNoDropLast = 19092;
constexpr int kUnitDefGuildPick = 16228;
constexpr int kMoneyDefId = 48000;
constexpr int kPickupItemClass = 10;

using Guard = std::lock_guard<std::recursive_mutex>;

// A lock that is only taken while the registry exists.
class OptionalGuard {
 public:
  explicit OptionalGuard(std::recursive_mutex* lock) : m_pLock(lock) {
    if (m_pLock) m_pLock->lock();
  }
  ~OptionalGuard() {
    if (m_pLock) m_pLock->unlock();
  }
  OptionalGuard(const OptionalGuard&) = delete;
  OptionalGuard& operator=(const OptionalGuard&) = delete;

 private:
  std::recursive_mutex* m_pLock;
};

// Index 0 is excluded because Register returns it for a refused object; no unit stands there.
bool IsUnitIndex(int index) { return index > 0 && index < INST_OBJECT_INDEX_BASE; }

// The ground cell of a point.
struct RangeCell {
  int x, z;
};
RangeCell CellOf(float x, float z) { return RangeCell{int(x / INST_RANGE_CELL), int(z / INST_RANGE_CELL)}; }

// The range is a square of cells, not a circle: both differences may reach INST_RANGE_CELLS, so a
// centre covers 2 * INST_RANGE_CELLS + 1 cells each way.
bool NearCell(const RangeCell& a, const RangeCell& b) {
  const int dx = a.x - b.x, dz = a.z - b.z;
  return dx >= -INST_RANGE_CELLS && dx <= INST_RANGE_CELLS && dz >= -INST_RANGE_CELLS && dz <= INST_RANGE_CELLS;
}

// A null object or one without a box is a miss. PickUnit relies on this when it tests skipped
// units that may be null.
bool RayHitsObjectBox(BCVoObject* object, const Vec3& origin, const Vec3& dir) {
  Vec3 boxMin, boxMax;
  return object && object->GetBoundingBox(&boxMin, &boxMax) && RayHitsBox(boxMin, boxMax, origin, dir);
}

bool IsGroundItem(BCVoObject* object) {
  return object->m_byState != VO_STATE_GONE && object->IsItem() && object->IsPlaced();
}

// The object is reached through the entry's handle and its index is read at this moment, not when
// the removal was queued. If the handle gives no object, nothing is removed.
int RemoveLaterStep(BCDelayedCall* entry) {
  if (BCVoObject* object = entry->m_unit.Get()) g_bcInstMgr.Remove(object->m_iRegIndex);
  return 0;
}
}  // namespace

BCInstMgr::~BCInstMgr() { Release(); }

// Starts from an empty registry, even when called again, and gives everything back if an
// allocation fails. The lock is created last, so its presence tells the other methods that the
// tables exist.
int BCInstMgr::Init() {
  Release();
  m_ppUnits = new (std::nothrow) BCVoObject*[INST_UNIT_TABLE_SIZE]();
  m_piUnitFree = new (std::nothrow) int[INST_UNIT_TABLE_SIZE]();
  m_ppObjects = new (std::nothrow) BCVoObject*[INST_OBJECT_TABLE_SIZE]();
  m_piObjectFree = new (std::nothrow) int[INST_OBJECT_TABLE_SIZE]();
  if (!m_ppUnits || !m_piUnitFree || !m_ppObjects || !m_piObjectFree) {
    Release();
    return 0;
  }
  // Indices come off the top from 1 upwards; the bottom entry (the table's
  // last index) is never handed out.
  RefillFreeStack(m_piUnitFree, INST_UNIT_TABLE_SIZE, -1);
  // With a table of 5 the stack holds 4, 3, 2, 1 and the top is 3. Indices 1, 2 and 3 are handed
  // out in that order; then the top is 0 and Register refuses, leaving 4 unused.
  m_iUnitTop = m_iUnitLowTop = INST_UNIT_TABLE_SIZE - 2;
  RefillFreeStack(m_piObjectFree, INST_OBJECT_TABLE_SIZE, -1);
  m_iObjectTop = m_iObjectLowTop = INST_OBJECT_TABLE_SIZE - 2;
  m_iUnitCount = 0;
  m_iObjectCount = 0;
  m_uSerial = 1;
  ClearServerIdIndex();
  m_pRefreshMarks.reset(new (std::nothrow) std::atomic<uint64_t>[kRefreshWords]());
  if (!m_pRefreshMarks) {
    Release();
    return 0;
  }
  m_pLock = std::make_unique<std::recursive_mutex>();
  return 1;
}

// Frees the tables but not the objects in them; ClearAll does that. It takes no lock because it
// destroys the lock, so no other thread may be using the registry.
int BCInstMgr::Release() {
  delete[] m_ppUnits;
  delete[] m_piUnitFree;
  delete[] m_ppObjects;
  delete[] m_piObjectFree;
  m_ppUnits = nullptr;
  m_piUnitFree = nullptr;
  m_ppObjects = nullptr;
  m_piObjectFree = nullptr;
  m_iUnitTop = m_iObjectTop = 0;
  m_iUnitLowTop = m_iObjectLowTop = 0;
  m_iUnitCount = m_iObjectCount = 0;
  m_uSerial = 1;
  ClearServerIdIndex();
  m_frameLists.Clear();
  m_pRefreshMarks.reset();
  m_pLock.reset();
  return 1;
}

void BCInstMgr::FreeObject(BCVoObject* object) {
  // Nothing may keep a plain pointer to a unit past this point.
  if (BCVoUnit* unit = object->AsUnit()) {
    if (g_bcMyUnit.GetUnit() == unit) g_bcMyUnit.ClearUnit();
    if (g_bcControlUnitSel.Contains(unit)) g_bcControlUnitSel.RemoveUnit(unit);
  }
  // A result of 0 means the object did not go back to a pool, so it is deleted as a plain
  // allocation.
  if (object->ReleaseToPool() == 0) delete object;
}

BCVoObject* BCInstMgr::KeepIfRegistered(BCVoObject* object, int index) {
  // A refused object is nobody's: it goes straight back where it came from
  // instead of standing unregistered in the world.
  if (index != 0) return object;
  FreeObject(object);
  return nullptr;
}

// Rewrites only the entries above lowTop. Those at or below it have not been popped since the last
// fill and still hold their first values; -1 fills the whole stack. With size 5 and a low mark of
// 1, entries 2 and 3 become 2 and 1 again.
void BCInstMgr::RefillFreeStack(int* stack, int size, int lowTop) {
  for (int i = lowTop + 1; i < size - 1; ++i) stack[i] = size - 1 - i;
}

// Empties the slots and lists but leaves the counts, free stacks and serial as they are; Reset
// calls this first and then restores those.
void BCInstMgr::ClearAll() {
  OptionalGuard guard(m_pLock.get());
  if (m_ppUnits == nullptr) return;
  // The bounds are read again on each step: a freed object may register
  // or remove others.
  for (int i = 0; i < UnitSlotsUsed(); ++i) {
    if (BCVoObject* object = m_ppUnits[i]) {
      // The slot is emptied before the object is freed, so a lookup made while it is being freed
      // does not find it.
      m_ppUnits[i] = nullptr;
      FreeObject(object);
    }
  }
  for (int i = 0; i < ObjectSlotsUsed(); ++i) {
    if (BCVoObject* object = m_ppObjects[i]) {
      m_ppObjects[i] = nullptr;
      FreeObject(object);
    }
  }
  ClearServerIdIndex();
  // The last frame's lists point at the objects just freed.
  m_frameLists.Clear();
}

void BCInstMgr::Reset() {
  OptionalGuard guard(m_pLock.get());
  if (m_ppUnits == nullptr) return;
  ClearAll();
  // The refill needs the old low mark to know how deep the stack was used, so the mark is reset
  // only on the next line.
  RefillFreeStack(m_piUnitFree, INST_UNIT_TABLE_SIZE, m_iUnitLowTop);
  m_iUnitTop = m_iUnitLowTop = INST_UNIT_TABLE_SIZE - 2;
  RefillFreeStack(m_piObjectFree, INST_OBJECT_TABLE_SIZE, m_iObjectLowTop);
  m_iObjectTop = m_iObjectLowTop = INST_OBJECT_TABLE_SIZE - 2;
  m_iUnitCount = 0;
  m_iObjectCount = 0;
  m_uSerial = 1;
  for (int w = 0; w < kRefreshWords; ++w) m_pRefreshMarks[w].store(0, std::memory_order_relaxed);
}

// Puts the object into the unit or object table and returns its index, or 0 when that table is
// full. On 0 the object is untouched and still belongs to the caller; KeepIfRegistered then frees
// it.
int BCInstMgr::Register(BCVoObject* object, int serverId, int withServerId) {
  if (object == nullptr || m_ppUnits == nullptr) return 0;
  Guard guard(*m_pLock);
  int index;
  if (object->AsUnit() == object) {
    if (m_iUnitTop <= 0) {
      // With a server id the server fills the table: one line a connection.
      if (withServerId)
        g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                           WorldUpdateRefusalDetail(REFUSED_OBJECT_TABLE, 0), "ERROR CODE[%d]",
                                           INST_ERROR_UNIT_TABLE_FULL_ID);
      else
        WriteErrorCode(INST_ERROR_UNIT_TABLE_FULL);
      return 0;
    }
    index = m_piUnitFree[m_iUnitTop--];
    // The low mark remembers the deepest the stack has been, which tells Reset how many entries to
    // rewrite.
    if (m_iUnitTop < m_iUnitLowTop) m_iUnitLowTop = m_iUnitTop;
    m_ppUnits[index] = object;
    ++m_iUnitCount;
  } else {
    if (m_iObjectTop <= 0) {
      if (withServerId)
        g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                           WorldUpdateRefusalDetail(REFUSED_OBJECT_TABLE, 1),
                                           "BCInstMgr::Add Error[%d,%d]1", object->m_iDefId, serverId);
      else
        WriteErrorLog("BCInstMgr::Add Error[%d]0", object->m_iDefId);
      return 0;
    }
    const int slot = m_piObjectFree[m_iObjectTop--];
    if (m_iObjectTop < m_iObjectLowTop) m_iObjectLowTop = m_iObjectTop;
    m_ppObjects[slot] = object;
    ++m_iObjectCount;
    index = INST_OBJECT_INDEX_BASE + slot;
  }
  object->m_iRegIndex = index;
  ++m_uSerial;  // from 0xFFFFFFFF it wraps to 0
  object->m_uSerial = m_uSerial;
  // Without the flag the object keeps the server id it already carries, and IndexServerId below
  // files it under that id if it is not 0.
  if (withServerId) object->m_iServerId = serverId;
  object->m_uFlags |= VO_FLAG_REGISTERED;
  // Must come after the index and server id are set, as it reads both from the object.
  IndexServerId(object);
  MarkForRefresh(index);
  return index;
}

int BCInstMgr::Add(BCVoObject* object) { return Register(object, 0, 0); }

int BCInstMgr::AddWithServerId(BCVoObject* object, int serverId) { return Register(object, serverId, 1); }

void BCInstMgr::AddLocked(BCVoObject* object) {
  OptionalGuard guard(m_pLock.get());
  Add(object);
}

// Gives the address of the slot, which may be empty, so callers test both the address and its
// content. Object indices are shifted down by the base to get their slot.
BCVoObject** BCInstMgr::SlotOf(int index) {
  if (m_ppUnits == nullptr || index < 0 || index > INST_LAST_INDEX) return nullptr;
  if (index < INST_OBJECT_INDEX_BASE) return &m_ppUnits[index];
  return &m_ppObjects[index - INST_OBJECT_INDEX_BASE];
}

void BCInstMgr::Remove(int index) {
  OptionalGuard guard(m_pLock.get());
  BCVoObject** slot = SlotOf(index);
  // An empty slot ends the call. Without this test a second Remove of the same index would push it
  // onto the free stack twice, and two objects would later share it.
  if (slot == nullptr || *slot == nullptr) return;
  BCVoObject* object = *slot;
  if (IsUnitIndex(index)) {
    // The freed index goes on top and is the next one handed out. A bare index can therefore soon
    // name another unit; GetWithSerial tells them apart.
    m_piUnitFree[++m_iUnitTop] = index;
    --m_iUnitCount;
  } else {
    m_piObjectFree[++m_iObjectTop] = index - INST_OBJECT_INDEX_BASE;
    --m_iObjectCount;
  }
  *slot = nullptr;
  // Effects and units come and go every frame; only a part leaving can
  // change a look.
  if (object->AsEquipment() || object->AsBodyCompo()) NoteWornPartWrite();
  object->m_uFlags &= ~VO_FLAG_REGISTERED;
  // Comes last, when the slot is empty and the index is back on the stack, since freeing an object
  // may call into the registry again. The server id index is not touched: IndexHolds weeds out the
  // old entry later.
  FreeObject(object);
}

BCDelayedCall* BCInstMgr::RemoveLater(BCVoObject* object) {
  if (object == nullptr) return nullptr;
  // The delay follows the table the object stands in. An unregistered object has no unit index and
  // gets the object delay.
  const uint32_t delay = IsUnitIndex(object->m_iRegIndex) ? INST_REMOVE_DELAY_UNIT : INST_REMOVE_DELAY_OBJECT;
  return g_bcDelayedCallList.Add(RemoveLaterStep, nullptr, 0, delay, object);
}

// The caller must hold the lock. An object that is registered but no longer live is reported as
// null.
BCVoObject* BCInstMgr::GetLocked(int index) {
  BCVoObject** slot = SlotOf(index);
  if (slot == nullptr || *slot == nullptr || !(*slot)->IsLive()) return nullptr;
  return *slot;
}

BCVoObject* BCInstMgr::Get(int index) {
  OptionalGuard guard(m_pLock.get());
  return GetLocked(index);
}

// If index 7 was held with serial 40 and is handed out again with serial 41, a lookup of 7 with 40
// gives null instead of the new object.
BCVoObject* BCInstMgr::GetWithSerial(int index, uint32_t serial) {
  OptionalGuard guard(m_pLock.get());
  BCVoObject* object = GetLocked(index);
  return object && object->m_uSerial == serial ? object : nullptr;
}

void BCInstMgr::RenewSerial(BCVoObject* object) {
  if (object == nullptr || m_pLock == nullptr) return;
  Guard guard(*m_pLock);
  // Each index and serial pair noted before this stops matching in GetWithSerial, although the
  // object keeps its slot.
  object->m_uSerial = ++m_uSerial;
  if (object->AsEquipment() || object->AsBodyCompo()) NoteWornPartWrite();
}

bool BCInstMgr::IndexHolds(int serverId, int index) {
  BCVoObject** slot = SlotOf(index);
  if (slot == nullptr || *slot == nullptr || (*slot)->m_iServerId != serverId) return false;
  // The id's own table only, as the scan searches it.
  return (serverId > INST_UNIT_SERVER_ID_MAX) != IsUnitIndex(index);
}

void BCInstMgr::ClearServerIdIndex() {
  m_serverIdIndex.clear();
  for (ServerIdMemo& memo : m_aServerIdMemo) memo = ServerIdMemo();
}

// Files the object's index under its server id. Id 0 means none and is skipped, as is an id that
// belongs to the other table.
void BCInstMgr::IndexServerId(BCVoObject* object) {
  const int serverId = object->m_iServerId;
  if (serverId == 0 || (serverId > INST_UNIT_SERVER_ID_MAX) == IsUnitIndex(object->m_iRegIndex)) return;
  // Another holder may come before the remembered one.
  if (MemoOf(serverId).iServerId == serverId) MemoOf(serverId) = ServerIdMemo();
  std::vector<int>& holders = m_serverIdIndex[serverId];
  // Drops entries whose slot no longer carries the id, and the object's own index too, so that
  // filing it again does not list it twice.
  std::erase_if(holders, [&](int index) { return !IndexHolds(serverId, index) || index == object->m_iRegIndex; });
  holders.push_back(object->m_iRegIndex);
}

// Walks the id's table in slot order and stops once it has seen as many objects as are registered,
// so the empty tail is not read. The match may be an object that is no longer live; the caller
// tests that.
BCVoObject* BCInstMgr::ScanByServerId(int serverId) {
  const bool objectTable = serverId > INST_UNIT_SERVER_ID_MAX;
  BCVoObject** table = objectTable ? m_ppObjects : m_ppUnits;
  const int size = objectTable ? INST_OBJECT_TABLE_SIZE : INST_UNIT_TABLE_SIZE;
  const int count = objectTable ? m_iObjectCount : m_iUnitCount;
  int seen = 0;
  for (int i = 0; i < size && seen < count; ++i) {
    BCVoObject* object = table[i];
    if (object == nullptr) continue;
    ++seen;
    if (object->m_iServerId == serverId) return object;
  }
  return nullptr;
}

// Tries the memo, then the list of holders, then a scan of the table. The lowest index that
// carries the id decides: if that object is not live the answer is null, even if a later slot
// carries the same id.
BCVoObject* BCInstMgr::FindByServerId(int serverId) {
  // The index is shared with the registering side, so this lookup takes
  // the lock as well, unless this thread holds it already (a Hold).
  const bool held = m_heldBy.load(std::memory_order_relaxed) == std::this_thread::get_id();
  OptionalGuard guard(held ? nullptr : m_pLock.get());
  if (m_ppUnits == nullptr) return nullptr;
  ServerIdMemo& memo = MemoOf(serverId);
  if (serverId != 0 && memo.iServerId == serverId) {
    // IndexHolds for the remembered index, inline: the common case.
    const int index = memo.iIndex;
    BCVoObject* only = nullptr;
    if (IsUnitIndex(index))
      only = serverId <= INST_UNIT_SERVER_ID_MAX ? m_ppUnits[index] : nullptr;
    else if (index > INST_OBJECT_INDEX_BASE && index <= INST_LAST_INDEX && serverId > INST_UNIT_SERVER_ID_MAX)
      only = m_ppObjects[index - INST_OBJECT_INDEX_BASE];
    // A remembered slot that is empty or now carries another id falls through to the slower lookup
    // below.
    if (only != nullptr && only->m_iServerId == serverId) return only->IsLive() ? only : nullptr;
  }
  BCVoObject* found = nullptr;
  auto it = m_serverIdIndex.find(serverId);
  if (it != m_serverIdIndex.end()) {
    // The lowest index that still holds the id is the scan's first match.
    std::vector<int>& holders = it->second;
    // The common case, one holder that still holds the id, needs no sweep.
    if (holders.size() == 1 && IndexHolds(serverId, holders[0])) {
      // The memo is filled only when there is a single holder, so it needs no choice between
      // several.
      memo = ServerIdMemo{serverId, holders[0]};
      BCVoObject* only = *SlotOf(holders[0]);
      return only->IsLive() ? only : nullptr;
    }
    std::erase_if(holders, [&](int index) { return !IndexHolds(serverId, index); });
    // 0 can stand for "none" because no object is registered at index 0.
    int lowest = 0;
    for (int index : holders)
      if (lowest == 0 || index < lowest) lowest = index;
    if (lowest != 0) found = *SlotOf(lowest);
    // The list is a reference into the map entry and ends here, so the result has been read before
    // this line.
    if (holders.empty()) m_serverIdIndex.erase(it);
  }
  if (found == nullptr) {
    // An id written into an object after it was registered.
    found = ScanByServerId(serverId);
    // Filing the find spares the next lookup of this id the scan.
    if (found) IndexServerId(found);
  }
  return found && found->IsLive() ? found : nullptr;
}

// Looks only at the memo and takes no lock. It does not check that the unit still carries the id
// or is live, and null does not mean the id is absent, so the answer is a hint that FindByServerId
// has to confirm.
const BCVoUnit* BCInstMgr::PeekUnitByServerId(int serverId) {
  if (m_ppUnits == nullptr || serverId == 0 || serverId > INST_UNIT_SERVER_ID_MAX) return nullptr;
  const ServerIdMemo& memo = MemoOf(serverId);
  if (memo.iServerId != serverId || !IsUnitIndex(memo.iIndex)) return nullptr;
  // Only units stand in the unit table.
  return static_cast<const BCVoUnit*>(m_ppUnits[memo.iIndex]);
}

// Compares without regard to case and returns the first match in slot order, passing over units
// that are gone.
BCVoUnit* BCInstMgr::FindByName(const char* name) {
  OptionalGuard guard(m_pLock.get());
  if (m_ppUnits == nullptr || name == nullptr) return nullptr;
  for (int i = 0, seen = 0; i < INST_UNIT_TABLE_SIZE && seen < m_iUnitCount; ++i) {
    BCVoObject* object = m_ppUnits[i];
    if (object == nullptr) continue;
    ++seen;
    BCVoUnit* unit = object->AsUnit();
    if (unit && unit->m_byState != VO_STATE_GONE && strcasecmp(unit->GetNickName(), name) == 0) return unit;
  }
  return nullptr;
}

void BCInstMgr::SetUnitBalloon(const char* text, const char* name) {
  if (BCVoUnit* unit = FindByName(name)) unit->SetBalloonText(text);
}

// Creates an object and registers it under one hold of the lock. The result is null when the
// definition is unknown, cannot make an instance or the table is full; in the last case
// KeepIfRegistered has already freed the object.
BCVoObject* BCInstMgr::CreateInstance(int defId) {
  if (m_pLock == nullptr) return nullptr;
  Guard guard(*m_pLock);
  BCVoObjectDef* def = defId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(defId)) : nullptr;
  if (def == nullptr) {
    WriteErrorLog(" CreateInstance ERROR[%d]1", defId);
    return nullptr;
  }
  BCVoObject* object = def->NewInstance();
  if (object == nullptr) {
    WriteErrorLog(" CreateInstance ERROR[%d]2", defId);
    return nullptr;
  }
  return KeepIfRegistered(object, Add(object));
}

// Works like CreateInstance, but the id came from the server, so failures are reported as server
// faults with a reason instead of in the error log.
BCVoObject* BCInstMgr::CreateInstanceWithServerId(int defId, int serverId) {
  if (m_pLock == nullptr) return nullptr;
  Guard guard(*m_pLock);
  BCVoObjectDef* def = defId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(defId)) : nullptr;
  if (def == nullptr) {
    g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                       WorldUpdateRefusalDetail(REFUSED_NO_DEF, defId), " CreateInstance ERROR[%d]3",
                                       defId);
    return nullptr;
  }
  BCVoObject* object = def->NewInstance();
  if (object == nullptr) {
    g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                       WorldUpdateRefusalDetail(REFUSED_DEF_KIND, defId), " CreateInstance ERROR[%d]4",
                                       defId);
    return nullptr;
  }
  return KeepIfRegistered(object, AddWithServerId(object, serverId));
}

BCVoObject* BCInstMgr::CreateFromDef(BCVoObjectDef* def) {
  if (def == nullptr || m_pLock == nullptr) return nullptr;
  Guard guard(*m_pLock);
  BCVoObject* object = def->NewInstance();
  if (object == nullptr) {
    WriteErrorCode(INST_ERROR_CREATE_FROM_DEF);
    return nullptr;
  }
  return KeepIfRegistered(object, Add(object));
}

// Refreshes each registered object whether marked or not. The marks stay set, so RefreshChanged
// will still visit the marked ones.
void BCInstMgr::RefreshAll() {
  OptionalGuard guard(m_pLock.get());
  if (m_ppUnits == nullptr) return;
  for (int i = 0, seen = 0; i < INST_UNIT_TABLE_SIZE && seen < m_iUnitCount; ++i) {
    if (BCVoObject* object = m_ppUnits[i]) {
      ++seen;
      object->ApplyServerBlockE();
    }
  }
  for (int i = 0, seen = 0; i < INST_OBJECT_TABLE_SIZE && seen < m_iObjectCount; ++i) {
    if (BCVoObject* object = m_ppObjects[i]) {
      ++seen;
      object->ApplyServerBlockE();
    }
  }
}

void BCInstMgr::MarkForRefresh(int index) {
  if (!m_pRefreshMarks || index < 0 || index > INST_LAST_INDEX) return;
  // Index 130 sets bit 2 of word 2. The atomic OR lets a thread add its mark without the lock and
  // without losing one made at the same time.
  m_pRefreshMarks[index / 64].fetch_or(uint64_t(1) << (index % 64), std::memory_order_relaxed);
}

void BCInstMgr::RefreshChanged() {
  OptionalGuard guard(m_pLock.get());
  if (m_ppUnits == nullptr || !m_pRefreshMarks) return;
  // Paired with EndUnitApplyPass at the end; nothing between the two returns early.
  BeginUnitApplyPass();
  // Only the words over slots that ever held an object can name one: the
  // rest of the unit table and of the object table are skipped (a mark of
  // a slot never handed out waits; its object is marked when registered).
  // The bounds are read again on each word, as a step may register others.
  constexpr int kObjectFirstWord = INST_OBJECT_INDEX_BASE / 64;
  for (int w = 0; w < kRefreshWords; ++w) {
    // Jumps from the last used unit word straight to the first object word, then falls to the next
    // test, which ends the loop when no object slot was used.
    if (w < kObjectFirstWord && w * 64 >= UnitSlotsUsed()) w = kObjectFirstWord;
    if (w >= kObjectFirstWord && w * 64 >= INST_OBJECT_INDEX_BASE + ObjectSlotsUsed()) break;
    std::atomic<uint64_t>& word = m_pRefreshMarks[w];
    // The marks ahead of the last object refreshed are taken off the word
    // together (one locked operation a word, not one a mark), then
    // refreshed lowest first; a mark made meanwhile ahead of the one being
    // refreshed joins them in order, one at or behind it stays on the word
    // for the next pass.
    uint64_t ahead = ~uint64_t(0);
    uint64_t taken = 0;
    bool first = true;
    for (;;) {
      // The plain load comes first so that a word without marks costs no locked operation.
      if (word.load(std::memory_order_relaxed) & ahead)
        taken |= word.fetch_and(~ahead, std::memory_order_relaxed) & ahead;
      if (taken == 0) break;
      const int bit = std::countr_zero(taken);
      // Clears the lowest set bit, the one just chosen. With bits 3 and 9 taken, 3 is refreshed
      // first; a mark on 6 made meanwhile is served before 9, while one on 2 waits for the next
      // pass.
      taken &= taken - 1;
      // Shifting a 64-bit value by 64 is undefined in C++, so bit 63 gets its own case: nothing
      // lies ahead of it.
      ahead = bit == 63 ? 0 : ~uint64_t(0) << (bit + 1);
      // The lines of the unit two marks ahead are on their way while this
      // one refreshes (the first of a word asks for the next one as well;
      // only units stand in the unit table).
      if (w < INST_OBJECT_INDEX_BASE / 64) {
        const uint64_t second = taken & (taken - 1);
        if (first && taken != 0)
          if (BCVoObject* next = m_ppUnits[w * 64 + std::countr_zero(taken)])
            PrefetchUnitRefresh(*static_cast<BCVoUnit*>(next));
        if (second != 0)
          if (BCVoObject* next = m_ppUnits[w * 64 + std::countr_zero(second)])
            PrefetchUnitRefresh(*static_cast<BCVoUnit*>(next));
      }
      first = false;
      // The slot is looked up only now, because refreshing an earlier object may have emptied it.
      BCVoObject** slot = SlotOf(w * 64 + bit);
      if (slot != nullptr && *slot != nullptr) (*slot)->ApplyServerBlockE();
    }
  }
  EndUnitApplyPass();
}

// Makes units and ground items leave the world when they are far from the player's unit and from
// each of its creatures. Returns 0 when there is no player's unit to measure from, else 1.
int BCInstMgr::DropOutOfRange() {
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  if (mine == nullptr) return 0;
  OptionalGuard guard(m_pLock.get());
  if (m_ppUnits == nullptr) return 1;
  RangeCell centres[1 + UNIT_SOHWANSU_SLOTS];
  int centreCount = 0;
  Vec3 dest;
  // The destination counts, not the position, so what is walking into range is kept and what is
  // walking out is dropped early. The player's own destination is a centre, which keeps that unit
  // in range.
  mine->GetDestination(&dest);
  centres[centreCount++] = CellOf(dest.x, dest.z);
  for (const BCObjHandle& handle : mine->m_hSohwanSlave) {
    if (BCVoUnit* creature = handle.GetUnit()) {
      creature->GetDestination(&dest);
      centres[centreCount++] = CellOf(dest.x, dest.z);
    }
  }
  auto inRange = [&](float x, float z) {
    const RangeCell cell = CellOf(x, z);
    for (int i = 0; i < centreCount; ++i)
      if (NearCell(cell, centres[i])) return true;
    return false;
  };
  // LeaveWorld only queues the removal, so the tables stay as they are
  // while they are walked.
  for (int i = 0, seen = 0; i < INST_UNIT_TABLE_SIZE && seen < m_iUnitCount; ++i) {
    BCVoObject* object = m_ppUnits[i];
    if (object == nullptr) continue;
    ++seen;
    const int defId = object->m_iDefId;
    if (object->m_byState == VO_STATE_GONE || IsCastleStructureUnitId(defId) || defId == kUnitDefNoDrop ||
        (defId >= kUnitDefNoDropFirst && defId <= kUnitDefNoDropLast))
      continue;
    object->GetDestination(&dest);
    if (!inRange(dest.x, dest.z)) object->LeaveWorld();
  }
  for (int i = 0, seen = 0; i < INST_OBJECT_TABLE_SIZE && seen < m_iObjectCount; ++i) {
    BCVoObject* object = m_ppObjects[i];
    if (object == nullptr) continue;
    ++seen;
    // Only equipment and body parts lying on the ground are dropped; worn parts and effects are
    // passed over.
    if (object->m_byState == VO_STATE_GONE || (!object->AsEquipment() && !object->AsBodyCompo())) continue;
    if (!object->IsItem() || !object->IsPlaced()) continue;
    if (!inRange(object->m_vPos.x, object->m_vPos.z)) object->LeaveWorld();
  }
  return 1;
}

// Returns the first unit in slot order whose box the ray hits, not the nearest one. Gone and dead
// units are passed over, as are those outside the view.
BCVoUnit* BCInstMgr::PickUnit(const Vec3& rayOrigin, const Vec3& rayDir, BCVoUnit* skip1, BCVoUnit* skip2,
                              BCVoUnit* skip3, int guildFilter) {
  OptionalGuard guard(m_pLock.get());
  if (m_ppUnits == nullptr) return nullptr;
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  // Only the low byte of the option counts.
  const bool filterGuilds = guildFilter && (g_clientOptions.m_iHideOtherGuild16228 & 0xFF) != 0;
  for (int i = 0, seen = 0; i < INST_UNIT_TABLE_SIZE && seen < m_iUnitCount; ++i) {
    BCVoObject* object = m_ppUnits[i];
    if (object == nullptr) continue;
    ++seen;
    BCVoUnit* unit = object->AsUnit();
    if (unit == nullptr || unit->m_byState == VO_STATE_GONE || unit->m_byState == VO_STATE_DEAD) continue;
    if (unit == skip1 || unit == skip2 || unit == skip3 || unit->m_iDefId == kUnitDefNoDrop) continue;
    if (!RayHitsObjectBox(unit, rayOrigin, rayDir)) continue;
    Vec3 modelMin, modelMax;
    if (unit->GetWorldBounds(&modelMin, &modelMax) && BoxOutsideFrustum(modelMin, modelMax, g_frustumView, nullptr))
      continue;
    // Applies only to a unit that has a guild name. Without a player's unit the comparison is with
    // an empty name, so each such unit is passed over.
    if (filterGuilds && unit->m_iDefId == kUnitDefGuildPick && unit->GetGuildName()[0] != 0 &&
        strcasecmp(unit->GetGuildName(), mine ? mine->GetGuildName() : "") != 0)
      continue;
    return unit;
  }
  // Nothing else under the cursor: the first skipped unit stays picked
  // while the ray is on any of the skipped ones.
  if (RayHitsObjectBox(skip1, rayOrigin, rayDir) || RayHitsObjectBox(skip2, rayOrigin, rayDir) ||
      RayHitsObjectBox(skip3, rayOrigin, rayDir))
    return skip1;
  return nullptr;
}

BCVoUnit* BCInstMgr::PickUnit(BCVoUnit* skip1, BCVoUnit* skip2, BCVoUnit* skip3, int guildFilter) {
  Vec3 origin, dir;
  if (!GetPickRayFromCursor(&origin, &dir)) return nullptr;
  return PickUnit(origin, dir, skip1, skip2, skip3, guildFilter);
}

BCVoObject* BCInstMgr::PickObject() {
  Vec3 origin, dir;
  if (!GetPickRayFromCursor(&origin, &dir)) return nullptr;
  return PickObject(origin, dir);
}

// As with units, the first hit in slot order wins, whatever its distance. Worn and carried items
// do not qualify.
BCVoObject* BCInstMgr::PickObject(const Vec3& rayOrigin, const Vec3& rayDir) {
  OptionalGuard guard(m_pLock.get());
  if (m_ppObjects == nullptr) return nullptr;
  for (int i = 0, seen = 0; i < INST_OBJECT_TABLE_SIZE && seen < m_iObjectCount; ++i) {
    BCVoObject* object = m_ppObjects[i];
    if (object == nullptr) continue;
    ++seen;
    if (IsGroundItem(object) && RayHitsObjectBox(object, rayOrigin, rayDir)) return object;
  }
  return nullptr;
}

// Chooses by kind, not by distance: each item in range is entered in its tiers, and the first
// filled tier in enum order gives the answer. A marked item is therefore taken before a plain one
// lying closer.
BCVoObject* BCInstMgr::FindPickupTarget(BCVoObject* object) {
  OptionalGuard guard(m_pLock.get());
  if (m_ppObjects == nullptr || object == nullptr) return nullptr;
  const BCVoUnit* mine = g_bcMyUnit.GetUnit();
  const Vec3 p = object->m_vPos;
  enum { kMoney, kJewel, kMarked, kClass10, kOther, kTiers };
  BCVoObject* best[kTiers] = {};
  for (int i = 0, seen = 0; i < INST_OBJECT_TABLE_SIZE && seen < m_iObjectCount; ++i) {
    BCVoObject* item = m_ppObjects[i];
    if (item == nullptr) continue;
    ++seen;
    if (!IsGroundItem(item)) continue;
    const int owner = item->GetItemValueL();
    // An owner of -1 leaves the item open to anyone; otherwise it must be the player's server id.
    // Without a player's unit only unowned items remain.
    if (owner != -1 && !(mine && owner == mine->m_iServerId)) continue;
    const float dx = item->m_vPos.x - p.x, dz = item->m_vPos.z - p.z;
    // Height is ignored. Each square is cut to an integer before the sum: offsets of 1.5 and 2.5
    // give 2 + 6 = 8, not 8.5.
    if (int(dx * dx) + int(dz * dz) > INST_PICKUP_RANGE_SQ) continue;
    // The last candidate of a tier in slot order wins it.
    const int defId = item->m_iDefId;
    if (defId == kMoneyDefId) {
      best[kMoney] = item;
      continue;
    }
    // An item may enter several tiers, as these tests do not exclude each other; it then counts by
    // its highest one.
    if (IsDalItemId(defId) || IsRainbowItemId(defId)) best[kJewel] = item;
    if (item->GetItemByte()) best[kMarked] = item;
    if (item->GetItemClass() == kPickupItemClass) best[kClass10] = item;
    best[kOther] = item;
  }
  for (BCVoObject* candidate : best)
    if (candidate) return candidate;
  return nullptr;
}

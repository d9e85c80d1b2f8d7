// The registry of every live world object.
//
// It hands each object it registers an index and a serial: units take
// indices 1 to 19998 (table A), every other object 20001 to 36382 (table
// B); index 0 means no object and 20000 is never used. A BCObjHandle keeps
// the pair and resolves only while the slot still holds an object with that
// serial, so code keeps handles instead of pointers. Objects leave through
// Remove only (queued by RemoveLater from their LeaveWorld): pooled ones go
// back to their pool, the rest are deleted. Before a unit is freed it is
// forgotten by the player holder and the control selection.
//
// Every operation takes the lock: the loader and network side may register
// and create while the main thread searches, walks the tables and picks,
// and the tables, stacks, counts, serial counter and server-id index are
// shared between them. It is recursive, so an object's operation called
// from a pass may use the registry again. Objects are freed on the main
// thread only (Remove, ClearAll). Every operation answers null or 0 before
// Init and after Release.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "objects/inst_frame_lists.h"
#include "platform/gfx/gfx_effect.h"
#include "platform/math/math_types.h"

class BCVoObject;
class BCVoObjectDef;
class BCVoUnit;
struct BCDelayedCall;

inline constexpr int INST_UNIT_TABLE_SIZE = 20000;
inline constexpr int INST_OBJECT_TABLE_SIZE = 16384;
inline constexpr int INST_OBJECT_INDEX_BASE = 20000;
inline constexpr int INST_LAST_INDEX = INST_OBJECT_INDEX_BASE + INST_OBJECT_TABLE_SIZE - 1;  // 36383
// Server ids above this belong to table B.
inline constexpr int INST_UNIT_SERVER_ID_MAX = 127999;
// Ticks until a queued removal runs.
inline constexpr uint32_t INST_REMOVE_DELAY_UNIT = 1800;
inline constexpr uint32_t INST_REMOVE_DELAY_OBJECT = 1;
inline constexpr int INST_ERROR_UNIT_TABLE_FULL = 125345;
inline constexpr int INST_ERROR_UNIT_TABLE_FULL_ID = 125346;
inline constexpr int INST_ERROR_CREATE_FROM_DEF = 5612421;
// Out-of-range drops: ground cells of 480 units, two cells around each
// destination of the player and its creatures.
inline constexpr int INST_RANGE_CELL = 480;
inline constexpr int INST_RANGE_CELLS = 2;
// Pick-up reach: squared ground distance.
inline constexpr int INST_PICKUP_RANGE_SQ = 16384;

class BCInstMgr {
 public:
  // Holds the registry's lock over a run of operations of this thread (a
  // world update's records), so that each of them re-enters the recursive
  // lock instead of taking and giving it back with two locked operations.
  // It holds nothing before Init; Release must not run while it holds.
  class Hold {
   public:
    explicit Hold(BCInstMgr& registry) : m_registry(registry), m_pLock(registry.m_pLock.get()) {
      if (m_pLock == nullptr) return;
      m_pLock->lock();
      if (m_registry.m_iHoldDepth++ == 0)
        m_registry.m_heldBy.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    ~Hold() {
      if (m_pLock == nullptr) return;
      if (--m_registry.m_iHoldDepth == 0) m_registry.m_heldBy.store(std::thread::id(), std::memory_order_relaxed);
      m_pLock->unlock();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    BCInstMgr& m_registry;
    std::recursive_mutex* m_pLock;
  };

  BCInstMgr() = default;
  ~BCInstMgr();
  BCInstMgr(const BCInstMgr&) = delete;
  BCInstMgr& operator=(const BCInstMgr&) = delete;

  // Makes both tables and stacks, serial counter 1, the lock (zone start).
  // Answers 1, 0 when memory is short.
  int Init();
  // Frees the tables (after ClearAll), serial counter 1, no lock.
  int Release();
  // Gives every registered object back or deletes it and empties its slot
  // (zone exit, before Release).
  void ClearAll();
  // ClearAll, then the registry as Init leaves it (indices handed out from
  // 1 again, serial counter 1, no marks), without making the tables again:
  // only the slots and free-stack entries used since Init or the last
  // Reset are touched. Nothing before Init.
  void Reset();

  // Registers the object: index, serial and the registered flag; 0 with a
  // log line when its table is full.
  int Add(BCVoObject* object);
  // The same, storing the server's id in the object.
  int AddWithServerId(BCVoObject* object, int serverId);
  void AddLocked(BCVoObject* object);
  // Frees the slot and the object; an index holding nothing is ignored.
  void Remove(int index);
  // Queues the removal of this object: after 1800 ticks for a unit, 1 for
  // anything else. The queued entry keeps a handle, so it removes nothing
  // once the object is gone or its slot holds another one.
  BCDelayedCall* RemoveLater(BCVoObject* object);

  // The live object of the index, or null.
  BCVoObject* Get(int index);
  BCVoObject* GetWithSerial(int index, uint32_t serial);
  // A new serial for the object: its handles go stale.
  void RenewSerial(BCVoObject* object);

  // The first object (in slot order) with the server id, in table B for
  // ids above 127999 and in table A otherwise; null unless it is live.
  // Answered from the server-id index, checked against the slot, with the
  // scan behind it; exact while a registered object's id changes only
  // through the registry, to 0, or to an id no other object holds.
  BCVoObject* FindByServerId(int serverId);
  // The unit the server-id index last found for the id, unchecked, or null:
  // only for asking the cache for its lines ahead of its lookup. Only the
  // thread of a Hold calls it, under the Hold.
  const BCVoUnit* PeekUnitByServerId(int serverId);
  // The first unit still in the world whose name equals name, ignoring case.
  BCVoUnit* FindByName(const char* name);
  void SetUnitBalloon(const char* text, const char* name);

  // Each answers null when the object cannot be made or the registry
  // refuses it (its table full); a refused object goes back to its pool.
  BCVoObject* CreateInstance(int defId);
  BCVoObject* CreateInstanceWithServerId(int defId, int serverId);
  BCVoObject* CreateFromDef(BCVoObjectDef* def);

  // Applies the end-of-update step to every registered object.
  void RefreshAll();
  // The same step for the marked objects only, in registry order (units
  // first), each once; a mark made during the pass for an object further on
  // is taken in the same pass, one for an object already passed waits for
  // the next. It leaves the state RefreshAll would as long as every object
  // whose step can change anything is marked when that can start (units
  // mark themselves: pending server data, and the values the step keeps).
  // The step timers read the clock at the start and the end of the pass.
  void RefreshChanged();
  // Marks the object of the index for the next RefreshChanged; any thread.
  void MarkForRefresh(int index);
  // Makes units and ground items outside the player's range leave the
  // world. 0 without a player unit, else 1.
  int DropOutOfRange();
  // The first unit in slot order whose box the ray (origin, direction) hits
  // and whose model box is inside the view, skipping dead units, the three
  // given ones and definition 19032. With guildFilter and the guild-pick
  // option on, a unit of definition 16228 in another guild than the
  // player's is passed over. When none qualifies: skip1 while the ray hits
  // the box of any of the three skipped units, else null.
  BCVoUnit* PickUnit(const Vec3& rayOrigin, const Vec3& rayDir, BCVoUnit* skip1, BCVoUnit* skip2, BCVoUnit* skip3,
                     int guildFilter);
  // The same on the ray through the mouse cursor; null without a ray.
  BCVoUnit* PickUnit(BCVoUnit* skip1, BCVoUnit* skip2, BCVoUnit* skip3, int guildFilter);
  // The first ground item whose box the ray hits.
  BCVoObject* PickObject(const Vec3& rayOrigin, const Vec3& rayDir);
  BCVoObject* PickObject();
  // The ground item near the object that the player may take first.
  BCVoObject* FindPickupTarget(BCVoObject* object);

  // The draw passes (inst_mgr_draw.cpp); each answers 0 before Init.
  //
  // The unit pass culls every unit by its ground distance from the camera
  // eye (the option record's view distance times the unit draw scale;
  // definitions 19032, 19089 to 19092 and boss monsters at any distance)
  // and by the view frustum, draws the opaque ones at once and the
  // translucent ones afterwards, farthest first, and fills the frame lists.
  // effect 1 draws through the draw-by-shadow-map effect (with the fixed-
  // function set instead while that effect or its technique is missing).
  // A translucent unit beyond the list's 2,048 is drawn at once, unsorted;
  // an opaque unit beyond the list's 5,120 is drawn but its effects are not.
  // Registry order, technique "techDrawUnitBySM".
  int DrawUnits(int effect);
  // Sorted by definition id, technique "techDrawUnitByCascadeSM".
  int DrawUnitsByDef(int effect);
  // Sorted by definition id, always through "techDrawUnitByCascadeSM".
  int DrawUnitsCascade();
  // Sorted by definition id, then farthest first.
  int DrawUnitsByDefAndDistance(int effect);
  // Equipment and body parts; the placed ones are listed. The pass stops
  // once 4,096 are listed: the rest is not drawn this frame.
  int DrawItems();
  // Every other object of the object table, then the effect layer of the
  // translucent and opaque units listed by the unit pass.
  int DrawEffects();
  // The units' shadow-caster draw into the unit shadow texture: with the
  // shadow option 1 the player's unit and, riding, its companion; else
  // every shown unit whose box lies inside the shadow-cull planes.
  int DrawShadowCasters();
  // Units into the shadow map through the technique: with the shadow option
  // 1 (and only for a band from 0) the player's unit and, riding, its
  // companion; else every shown unit inside the view frustum whose squared
  // ground distance from the player lies in [n^2, f^2]. 0 without a player.
  int DrawUnitsInBand(GfxEffect* effect, GfxTechnique technique, int nearDistance, int farDistance);
  const BCInstFrameLists& GetFrameLists() const { return m_frameLists; }

  int GetUnitCount() const { return m_iUnitCount; }
  int GetObjectCount() const { return m_iObjectCount; }
  uint32_t GetSerialCounter() const { return m_uSerial; }

 private:
  int Register(BCVoObject* object, int serverId, int withServerId);
  BCVoObject* GetLocked(int index);
  // The slot of an index, or null for one outside the tables.
  BCVoObject** SlotOf(int index);
  // Frees a registered object the way Remove does, without the tables.
  void FreeObject(BCVoObject* object);
  // The object when Register gave it an index, else frees it and answers
  // null.
  BCVoObject* KeepIfRegistered(BCVoObject* object, int index);
  BCVoObject* ScanByServerId(int serverId);
  void IndexServerId(BCVoObject* object);
  bool IndexHolds(int serverId, int index);
  enum class UnitOrder { kRegistry, kByDef, kByDefThenFarthest };
  // cascadeDraw: each unit through its lit cascade draw, else its model draw.
  int DrawUnitPass(UnitOrder order, int effect, const char* technique, bool cascadeDraw = false);
  struct UnitPassContext;
  void CullAndDrawUnit(BCVoUnit* unit, const UnitPassContext& pass);

  // The lowest slot of a table and the one past its highest that may hold
  // an object: the stack hands out 1, 2, ... from its top, so the slots in
  // use lie below the most it ever held at once.
  int UnitSlotsUsed() const { return INST_UNIT_TABLE_SIZE - 1 - m_iUnitLowTop; }
  int ObjectSlotsUsed() const { return INST_OBJECT_TABLE_SIZE - 1 - m_iObjectLowTop; }
  // Puts the free-stack entries the pops reached since the stack was filled
  // back as Init filled them.
  static void RefillFreeStack(int* stack, int size, int lowTop);

  BCVoObject** m_ppUnits = nullptr;
  int* m_piUnitFree = nullptr;
  int m_iUnitTop = 0;
  // The lowest the top has been since the stack was filled: pushes only
  // write above it, so the entries up to it are still as filled.
  int m_iUnitLowTop = 0;
  int m_iUnitCount = 0;
  BCVoObject** m_ppObjects = nullptr;
  int* m_piObjectFree = nullptr;
  int m_iObjectTop = 0;
  int m_iObjectLowTop = 0;
  int m_iObjectCount = 0;
  uint32_t m_uSerial = 1;
  std::unique_ptr<std::recursive_mutex> m_pLock;
  // The thread a Hold has the lock for (none outside one) and how deep its
  // Holds nest, under the lock: the lookups of that thread skip the lock.
  // Only the holder ever reads its own id here.
  std::atomic<std::thread::id> m_heldBy{};
  int m_iHoldDepth = 0;
  // Server id to the registry indices of the objects registered with it.
  // A hit is checked against the slot before it is believed, and the scan
  // answers whatever the index cannot.
  std::unordered_map<int, std::vector<int>> m_serverIdIndex;
  // In front of the index: ids seen with one holder, direct-mapped by the
  // id's low bits. An entry stands while that index still holds the id and
  // no other object has been indexed under it since (that forgets it), so
  // it answers what the index would without the hash lookup.
  struct ServerIdMemo {
    int iServerId = 0;
    int iIndex = 0;
  };
  // As many entries as a zone's units have ids in a row: a crowd whose ids
  // span more than a smaller memo evicted each other on every update.
  static constexpr int kServerIdMemoSize = 4096;
  ServerIdMemo m_aServerIdMemo[kServerIdMemoSize];
  ServerIdMemo& MemoOf(int serverId) { return m_aServerIdMemo[uint32_t(serverId) % kServerIdMemoSize]; }
  void ClearServerIdIndex();
  BCInstFrameLists m_frameLists;
  // One bit per registry index: the objects RefreshChanged takes.
  std::unique_ptr<std::atomic<uint64_t>[]> m_pRefreshMarks;
  // The sorted unit passes' working array, kept between frames.
  std::vector<BCUnitDistance> m_sortedUnits;
};

extern BCInstMgr g_bcInstMgr;

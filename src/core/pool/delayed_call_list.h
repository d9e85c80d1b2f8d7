// Callbacks that run when the client tick reaches their due tick. Units,
// objects, sounds and windows schedule work here ("in 30 ticks, remove this
// object"); the frame loop runs the list once per simulation tick. The list
// lives on the main thread only and takes no lock.
#pragma once

#include <cstdint>

#include "core/pool/free_list_mgr.h"
#include "core/util/obj_handle.h"

struct BCDelayedCall;

// Called with its entry when due; answering 0 asks for the entry's removal,
// any other answer keeps it to be called again on the next tick.
using DelayedCallFn = int (*)(BCDelayedCall* entry);

enum : int { DELAYED_CALL_ACTIVE = 1, DELAYED_CALL_REMOVE = 2 };

inline constexpr int DELAYED_CALL_POOL_FIRST = 1000;
inline constexpr int DELAYED_CALL_POOL_GROWTH = 100;

struct BCDelayedCall {
  DelayedCallFn m_pfnCallback = nullptr;
  void* m_pData = nullptr;
  int m_iValue = 0;
  BCObjHandle m_unit;  // the world object the call is about (empty when none)
  int m_iExtraValue = 0;
  int m_iWord0 = 0;
  int m_iWord1 = 0;
  uint32_t m_uDueTick = 0;
  int m_iState = 0;
  int m_iSerial = 0;
  BCDelayedCall* m_pNext = nullptr;
  BCDelayedCall* m_pPrev = nullptr;
};

class BCDelayedCallList {
 public:
  BCDelayedCallList() = default;
  ~BCDelayedCallList();
  BCDelayedCallList(const BCDelayedCallList&) = delete;
  BCDelayedCallList& operator=(const BCDelayedCallList&) = delete;

  // Sets up the pool and the sentinel entry that anchors the list (each
  // zone load). Answers 1.
  int Init();
  // Schedules callback for g_iClientTick + delay. The new entry goes right
  // behind the entry being run (during Run) or behind the sentinel, so an
  // entry added by a callback is visited later in the same run. Null when
  // the callback is null or the pool is exhausted.
  BCDelayedCall* Add(DelayedCallFn callback, void* data, int value, uint32_t delay, const BCVoObject* unit);
  // Calls every due entry once and unlinks the entries marked for removal
  // (once per simulation tick). Answers 1.
  int Run();
  // Forgets every entry and releases the pool (zone exit).
  void Clear();

  // Entry operations.
  static void MarkForRemoval(BCDelayedCall* entry) { entry->m_iState = DELAYED_CALL_REMOVE; }
  static int GetState(const BCDelayedCall* entry) { return entry->m_iState; }
  static void SetState(BCDelayedCall* entry, int state) { entry->m_iState = state; }
  static int Call(BCDelayedCall* entry) { return entry->m_pfnCallback(entry); }
  static void SetUnit(BCDelayedCall* entry, const BCVoObject* unit) { entry->m_unit.Set(unit); }
  // 1 when an entry with that serial is in the list.
  int HasSerial(int serial) const;

  BCDelayedCall* GetFirst() const { return m_pFirst; }
  // Advanced by Init and Clear, which free every entry: a holder of an
  // entry made in another generation must not touch it.
  uint32_t GetGeneration() const { return m_uGeneration; }

 private:
  BCDelayedCall* m_pFirst = nullptr;
  BCDelayedCall* m_pCursor = nullptr;
  BCFreeListMgr<BCDelayedCall> m_pool;
  uint32_t m_uGeneration = 0;
};

extern BCDelayedCallList g_bcDelayedCallList;

// Schedules callback on g_bcDelayedCallList for the current tick with the
// unit and a second caller's value; null when that fails.
BCDelayedCall* AddDelayedCall(DelayedCallFn callback, const BCVoObject* unit, int extraValue);

/*
 * Keeps scheduled callbacks in a doubly linked list of pool entries and calls those that are due.
 * Add and Run share m_pCursor: during a run it stands on the entry being called, and Add links new
 * entries behind it. Removal takes two visits, one that marks the entry and a later one that
 * unlinks it and returns it to the pool.
 */
#include "core/pool/delayed_call_list.h"

#include "core/state/app_globals.h"

BCDelayedCallList g_bcDelayedCallList;

namespace {
// Every entry ever made gets the next number, so a caller can tell a reused
// pool slot from the entry it scheduled.
int g_iDelayedCallSerial = 0;

int SentinelCallback(BCDelayedCall*) { return 1; }
}  // namespace

BCDelayedCallList::~BCDelayedCallList() { Clear(); }

int BCDelayedCallList::Init() {
  ++m_uGeneration;
  m_pFirst = nullptr;
  m_pCursor = nullptr;
  m_pool.Init(DELAYED_CALL_POOL_FIRST, DELAYED_CALL_POOL_GROWTH, 0);
  // Both pointers are null here, so Add makes this entry the head; its callback answers 1, so Run
  // keeps it.
  m_pFirst = Add(SentinelCallback, nullptr, 0, 0, nullptr);
  m_pCursor = m_pFirst;
  return 1;
}

BCDelayedCall* BCDelayedCallList::Add(DelayedCallFn callback, void* data, int value, uint32_t delay,
                                      const BCVoObject* unit) {
  if (callback == nullptr) return nullptr;
  BCDelayedCall* entry = m_pool.NewInstance();
  if (entry == nullptr) return nullptr;
  *entry = BCDelayedCall{};
  entry->m_pfnCallback = callback;
  entry->m_pData = data;
  entry->m_iValue = value;
  entry->m_unit.Set(unit);
  entry->m_uDueTick = g_iClientTick + delay;
  entry->m_iState = DELAYED_CALL_ACTIVE;
  entry->m_iSerial = ++g_iDelayedCallSerial;

  // Outside a run the cursor is null (or the sentinel right after Init).
  BCDelayedCall* anchor = m_pCursor ? m_pCursor : m_pFirst;
  if (anchor == nullptr) {
    m_pFirst = entry;
    return entry;
  }
  // The newest entry comes first: adding A and then B outside a run gives sentinel, B, A.
  entry->m_pPrev = anchor;
  entry->m_pNext = anchor->m_pNext;
  if (anchor->m_pNext) anchor->m_pNext->m_pPrev = entry;
  anchor->m_pNext = entry;
  return entry;
}

int BCDelayedCallList::Run() {
  m_pCursor = m_pFirst;
  while (m_pCursor != nullptr) {
    BCDelayedCall* entry = m_pCursor;
    if (entry->m_iState == DELAYED_CALL_REMOVE) {
      if (entry->m_pPrev) entry->m_pPrev->m_pNext = entry->m_pNext;
      if (entry->m_pNext) entry->m_pNext->m_pPrev = entry->m_pPrev;
      if (entry == m_pFirst) m_pFirst = entry->m_pNext;
      // The next link is taken before the entry goes back to the pool.
      m_pCursor = entry->m_pNext;
      m_pool.FreeInstance(entry);
      continue;
    }
    if (entry->m_uDueTick <= g_iClientTick && entry->m_pfnCallback(entry) == 0) {
      entry->m_iState = DELAYED_CALL_REMOVE;
    }
    // Read after the callback, so that entries it added are visited in this run.
    m_pCursor = m_pCursor->m_pNext;
  }
  return 1;
}

void BCDelayedCallList::Clear() {
  ++m_uGeneration;
  m_pFirst = nullptr;
  m_pCursor = nullptr;
  m_pool.Release();
}

// An entry marked for removal still counts until Run unlinks it. Init does not restart the
// numbering, so serials from before it are not handed out again.
int BCDelayedCallList::HasSerial(int serial) const {
  for (const BCDelayedCall* e = m_pFirst; e != nullptr; e = e->m_pNext) {
    if (e->m_iSerial == serial) return 1;
  }
  return 0;
}

BCDelayedCall* AddDelayedCall(DelayedCallFn callback, const BCVoObject* unit, int extraValue) {
  BCDelayedCall* entry = g_bcDelayedCallList.Add(callback, nullptr, 0, 0, unit);
  if (entry == nullptr) return nullptr;
  entry->m_iExtraValue = extraValue;
  return entry;
}

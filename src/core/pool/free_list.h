// One block of a fixed-size object pool: a contiguous array of elements and
// a stack of the free ones. Elements are handed out in ascending address
// order from a freshly filled block. Used through BCFreeListMgr.
//
// An element is constructed when it is first taken (or looked at), not when
// the block is made: a start-up pool of thousands of large records then
// costs only what the zone uses. The elements never taken are always the
// bottom of the stack, in their first order, so the constructed ones are
// the first m_iMade of the array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "core/files/error_log.h"

template <typename FLDataType>
class BCFreeList {
 public:
  BCFreeList() = default;
  ~BCFreeList() { Flush(); }
  BCFreeList(const BCFreeList&) = delete;
  BCFreeList& operator=(const BCFreeList&) = delete;

  // Makes room for n elements and pushes them all, element 0 ending on top. Answers 0 when n is not positive or memory
  // is short.
  int Init(int n) {
    if (n <= 0) return 0;
    Flush();
    m_pElements = static_cast<FLDataType*>(
        ::operator new (sizeof(FLDataType) * size_t(n), std::align_val_t{alignof(FLDataType)}, std::nothrow));
    if (m_pElements == nullptr) return 0;
    m_ppStack = new (std::nothrow) FLDataType*[n];
    if (m_ppStack == nullptr) {
      FreeElements();
      return 0;
    }
    m_iCount = n;
    Refill();
    return 1;
  }

  // The top free element, or null when none is free.
  FLDataType* Take() {
    if (m_iTop < 0) return nullptr;
    FLDataType* element = m_ppStack[m_iTop--];
    MakeUpTo(int(element - m_pElements));
    return element;
  }

  // 0 for a pointer outside the block, 0 and a log line when every element
  // is already free (a second free), else pushes it and answers 1.
  int FreeInstance(FLDataType* element) {
    if (!Contains(element)) return 0;
    if (IsWhollyFree()) {
      WriteErrorLog("BCFreeList::FreeInstance Error #1");
      return 0;
    }
    m_ppStack[++m_iTop] = element;
    return 1;
  }

  // Releases the elements (running their destructors) and the stack; the
  // slot becomes empty.
  void Flush() {
    delete[] m_ppStack;
    m_ppStack = nullptr;
    FreeElements();
    m_iCount = 0;
    m_iTop = -1;
  }

  // Makes every element free again without touching their memory.
  void Refill() {
    if (m_iCount <= 0) return;
    for (int i = 0; i < m_iCount; ++i) m_ppStack[i] = &m_pElements[m_iCount - 1 - i];
    m_iTop = m_iCount - 1;
  }

  bool IsUsed() const { return m_iCount > 0; }
  bool IsWhollyFree() const { return m_iCount == m_iTop + 1; }
  bool IsExhausted() const { return m_iTop < 0; }
  bool Contains(const FLDataType* p) const {
    if (m_iCount <= 0 || p == nullptr) return false;
    auto addr = reinterpret_cast<uintptr_t>(p);
    return addr >= reinterpret_cast<uintptr_t>(&m_pElements[0]) &&
           addr <= reinterpret_cast<uintptr_t>(&m_pElements[m_iCount - 1]);
  }
  int GetCount() const { return m_iCount; }
  // Element i of the block (0 .. count - 1), free or taken; constructed
  // (with those before it) if it was never taken.
  FLDataType* GetElement(int i) {
    if (i < 0 || i >= m_iCount) return nullptr;
    MakeUpTo(i);
    return &m_pElements[i];
  }
  // The elements constructed so far: 0 .. made - 1. The others were never
  // taken, so none of them is in use.
  int GetMadeCount() const { return m_iMade; }
  int GetFreeCount() const { return m_iTop + 1; }

 private:
  void MakeUpTo(int i) {
    for (; m_iMade <= i; ++m_iMade) new (&m_pElements[m_iMade]) FLDataType();
  }
  // Destroys the constructed elements, last first as delete[] does, and
  // frees the array.
  void FreeElements() {
    if (m_pElements == nullptr) return;
    while (m_iMade > 0) m_pElements[--m_iMade].~FLDataType();
    ::operator delete (m_pElements, std::align_val_t{alignof(FLDataType)});
    m_pElements = nullptr;
  }

  FLDataType* m_pElements = nullptr;
  int m_iMade = 0;
  int m_iCount = 0;
  FLDataType** m_ppStack = nullptr;
  int m_iTop = -1;
};

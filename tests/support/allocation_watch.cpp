/*
 * Replaces the global operator new and delete with versions on malloc and free, and lets tests
 * observe or disturb them. Every request that is served passes through one function that records
 * the largest size while a watch is alive; nothrow requests first pass a check that may refuse
 * them. The state is a handful of process-wide atomics, so it covers all threads, and a new watch
 * restarts the shared maximum.
 */
#include "support/allocation_watch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> g_iWatches{0};
std::atomic<size_t> g_largest{0};

void Note(size_t n) {
  if (g_iWatches.load(std::memory_order_relaxed) == 0) return;
  size_t seen = g_largest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once n is stored or another thread has
  // recorded something at least as large.
  while (n > seen && !g_largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
}

void* Allocate(size_t n) {
  Note(n);
  // malloc(0) may return null, which operator new would take for a failure, so zero bytes become
  // one.
  return std::malloc(n ? n : 1);
}

// 0: no failure armed.
std::atomic<size_t> g_failSize{0};
std::atomic<int> g_failSkip{0};
std::atomic<int> g_failRefused{0};

void* AllocateNothrow(size_t n) {
  // The size is compared first, so only matching requests use up the skip count. With skip 2 the
  // old values read 2, 1, 0: two succeed, the third and later ones are refused.
  if (n != 0 && n == g_failSize.load(std::memory_order_relaxed) && g_failSkip.fetch_sub(1) <= 0) {
    g_failRefused.fetch_add(1);
    return nullptr;
  }
  return Allocate(n);
}
}  // namespace

NothrowAllocationFailure::NothrowAllocationFailure(size_t size, int skip) {
  g_failSkip.store(skip);
  g_failRefused.store(0);
  // The size arms the failure, so it is stored after the two counters are ready.
  g_failSize.store(size);
}

NothrowAllocationFailure::~NothrowAllocationFailure() { g_failSize.store(0); }

int NothrowAllocationFailure::Refused() const { return g_failRefused.load(); }

AllocationWatch::AllocationWatch() {
  g_largest.store(0);
  g_iWatches.fetch_add(1);
}

AllocationWatch::~AllocationWatch() { g_iWatches.fetch_sub(1); }

size_t AllocationWatch::Largest() const { return g_largest.load(); }

void* operator new(size_t n) {
  void* p = Allocate(n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t n) {
  void* p = Allocate(n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return AllocateNothrow(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return AllocateNothrow(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

// Watches the allocations made through operator new: while a watch lives,
// the largest single request is recorded, so a test can show that a reader
// refused a damaged header before allocating what it claimed. Linking this
// replaces the global operator new and delete of the test binary (both go
// to malloc and free, so the sanitizers still see every block).
#pragma once

#include <cstddef>

class AllocationWatch {
 public:
  AllocationWatch();
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  // The largest request since the watch began, in bytes.
  size_t Largest() const;
};

// While one lives, the nothrow allocations (new (std::nothrow)) of exactly
// `size` bytes fail once `skip` of them have succeeded, so a test can show
// what a loader does when a record cannot be had. Other allocations are
// untouched.
class NothrowAllocationFailure {
 public:
  NothrowAllocationFailure(size_t size, int skip);
  ~NothrowAllocationFailure();
  NothrowAllocationFailure(const NothrowAllocationFailure&) = delete;
  NothrowAllocationFailure& operator=(const NothrowAllocationFailure&) = delete;

  // The allocations it refused.
  int Refused() const;
};

// A cap for the damaged-file tests: far below what the headers claim, far
// above what a small fixture needs.
inline constexpr size_t SMALL_ALLOCATION_CAP = 16u * 1024 * 1024;

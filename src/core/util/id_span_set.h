// Constant id lists for the classification families: a list is a sorted
// array of disjoint inclusive spans (a single id is a span of one), tested
// by binary search, and a map is a sorted array of id and value pairs. Both
// are checked for order at compile time, so a mistyped list fails the build
// instead of answering wrong for some ids. Nothing here allocates or locks.
#pragma once

#include <cstddef>
#include <cstdint>

struct IdSpan {
  int32_t lo;
  int32_t hi;
};

struct IdMapEntry {
  int32_t id;
  int32_t value;
};

template <size_t N>
constexpr bool IdSpansSorted(const IdSpan (&spans)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (spans[i].lo > spans[i].hi) return false;
    if (i > 0 && spans[i - 1].hi >= spans[i].lo) return false;
  }
  return true;
}

template <size_t N>
constexpr bool IdMapSorted(const IdMapEntry (&entries)[N]) {
  for (size_t i = 1; i < N; ++i)
    if (entries[i - 1].id >= entries[i].id) return false;
  return true;
}

// True when id lies in one of the spans.
template <size_t N>
inline bool InIdSpans(const IdSpan (&spans)[N], int id) {
  size_t lo = 0, hi = N;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (spans[mid].hi < id)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < N && spans[lo].lo <= id;
}

// The value of id, or 0 when the map does not name it.
template <size_t N>
inline int LookupIdMap(const IdMapEntry (&entries)[N], int id) {
  size_t lo = 0, hi = N;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (entries[mid].id < id)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < N && entries[lo].id == id ? entries[lo].value : 0;
}

// Defines a constant span list and checks its order.
#define ID_SPANS(name, ...)                \
  constexpr IdSpan name[] = {__VA_ARGS__}; \
  static_assert(IdSpansSorted(name), #name " must be sorted and disjoint")

#define ID_MAP(name, ...)                      \
  constexpr IdMapEntry name[] = {__VA_ARGS__}; \
  static_assert(IdMapSorted(name), #name " must be sorted by id")

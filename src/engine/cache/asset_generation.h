// A count of the changes to what the model caches and the definition table
// answer: a model taken in, queued, freed or changed in place by its users,
// definitions opened, made or dropped. Whatever is built from those answers
// and kept from frame to frame (a unit's built appearance) records the count
// it was built under and is rebuilt once the count has moved. Bumped from
// the loader thread too.
#pragma once

#include <atomic>
#include <cstdint>

extern std::atomic<uint32_t> g_uAssetGeneration;

inline uint32_t GetAssetGeneration() { return g_uAssetGeneration.load(std::memory_order_acquire); }
inline void NoteAssetChange() { g_uAssetGeneration.fetch_add(1, std::memory_order_acq_rel); }

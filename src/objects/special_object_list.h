// The six special objects of zone 35 (the units of definition 19032): their
// server ids, hit points (value A) and the index (value B, 0 to 5) of the
// zone's special marker each stands at, as the list being received
// (g_specialObjectListIncoming) and the list in force (g_specialObjectList).
// A 19032 unit whose id drops out of the list in force dies on the client.
// Both lists are emptied when a zone is entered. Main thread only.
#pragma once

#include <cstdint>

inline constexpr int SPECIAL_OBJECT_MAX = 6;

struct BSSpecialObjectList {
  // Count 0 and every id -1 (the values stay).
  void Init();
  // Stores the three in the first free entry and counts it: its index, or
  // SPECIAL_OBJECT_MAX when all six are taken.
  int AddSpecialObject(int serverId, int valueA, int valueB);
  // Frees the entry holding the id and counts one less: its index, or
  // SPECIAL_OBJECT_MAX when no entry holds it.
  int RemoveSpecialObject(int serverId);
  // 1 when one of the six entries holds the id.
  int HasSpecialObject(int serverId) const;

  int32_t m_iCount = 0;
  int32_t m_aiServerIds[SPECIAL_OBJECT_MAX] = {-1, -1, -1, -1, -1, -1};
  int32_t m_aiValuesA[SPECIAL_OBJECT_MAX] = {};
  int32_t m_aiValuesB[SPECIAL_OBJECT_MAX] = {};
};

extern BSSpecialObjectList g_specialObjectListIncoming;
extern BSSpecialObjectList g_specialObjectList;

// Where the fixed NPCs of the world stand, without asking the server: the
// world table that walk-to-NPC uses and the quest table that the quest
// windows mark on the map by tile (world coordinate / 128). An id may have
// several rows; a lookup answers the first. Each table ends with id -1.
#pragma once

#include <cstdint>

struct NpcPosRow {
  int32_t iNpcId;
  float fX;
  float fZ;
};

inline constexpr int NPC_TILE_SIZE = 128;

// The first world-table row of id: writes its x and z and answers true;
// false with nothing written when the end is reached first.
bool GetNpcWorldPos(int id, float* x, float* z);
// The same row, each coordinate truncated to an integer, then divided by
// 128 (truncating toward zero).
bool GetNpcTilePos(int id, int* tileX, int* tileZ);
// As GetNpcTilePos over the quest table (the world table without 18424).
bool GetQuestNpcTilePos(int id, int* tileX, int* tileZ);

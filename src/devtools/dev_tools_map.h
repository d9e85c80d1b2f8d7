// Developer conversions of map object files: the prop, NPC and monster
// placements of a map, stored as a version, then three counted lists of
// 24-byte prop records and 20-byte NPC and monster records (little-endian,
// no padding). The same layout serves the ".ndf" files of the maps and
// the edition's land files such as ".\knight_land_kr".
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int MAP_OBJECT_PROP_RECORD_SIZE = 24;
inline constexpr int MAP_OBJECT_UNIT_RECORD_SIZE = 20;

struct DevMapProp {
  int32_t iDefId = 0;
  float fX = 0.0f, fY = 0.0f, fZ = 0.0f;
  float fAngle = 0.0f;
  float fScale = 1.0f;
};

// An NPC or monster placement; the last field is kept as it stands.
struct DevMapUnit {
  int32_t iDefId = 0;
  float fX = 0.0f, fY = 0.0f, fZ = 0.0f;
  float fExtra = 0.0f;
};

struct DevMapObjectFile {
  int32_t iVersion = 0;
  std::vector<DevMapProp> props;
  std::vector<DevMapUnit> npcs;
  std::vector<DevMapUnit> monsters;
};

// Reads a whole file; a count of 0 or less is an empty list. 0, logged,
// when the file cannot be read or is shorter than its counts promise.
int LoadMapObjectFile(const char* path, DevMapObjectFile* out);
// Writes the whole file anew; 0 when it cannot be written.
int SaveMapObjectFile(const char* path, const DevMapObjectFile& file);

inline constexpr const char* KNIGHT_LAND_FIRST_FILE = ".\\knight_land_kr";
inline constexpr const char* KNIGHT_LAND_SECOND_FILE = ".\\knight_land_tw";
inline constexpr const char* KNIGHT_LAND_OUT_FILE = ".\\knight_land_new";
// The props the second edition's land file adds.
inline constexpr int32_t KNIGHT_LAND_ADDED_PROP_IDS[] = {50310, 50311, 50312};

// Keeps every record of the first land file and appends the records of the
// second whose definition id is one of the added props, list by list.
int MergeKnightLandAddedProps();
// Takes the prop list from the second land file and the NPC and monster
// lists from the first.
int MergeKnightLandPropList();

inline constexpr const char* SINJUNG_PROP_SOURCE_FILE = ".\\magae6top.ndf";
inline constexpr const char* SINJUNG_UNIT_SOURCE_FILE = ".\\charon_land2.ndf";
inline constexpr const char* SINJUNG_JOINED_FILE = ".\\sinjung_new.ndf";
inline constexpr const char* SINJUNG_GRID_FILE = ".\\sinjung_grid_1.ndf";
inline constexpr const char* SINJUNG_GRID_OUT_FILE = ".\\sinjung_grid_1_new.ndf";
// The region the monster list is cut to, in 128-unit tiles.
inline constexpr int SINJUNG_CUT_MIN_TILE_X = 170;
inline constexpr int SINJUNG_CUT_MAX_TILE_Z = 145;
inline constexpr float MAP_TILE_SIZE = 128.0f;

// Joins the prop list of the first map with the NPC and monster lists of
// the second.
int JoinSinjungMapObjects();
// Copies the grid map's objects, keeping only the monsters whose tile
// x is at least 170 and whose tile z is at most 145.
int CutSinjungGridMonsters();

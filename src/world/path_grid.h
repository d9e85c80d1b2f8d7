// The passability grid of a zone (g_pathGrid): one bit per 32 x 32-unit
// cell, 1 = blocked, the bit of cell n being bit 7 - (n mod 8) of byte
// n / 8; loaded from the map's ".PTH" file (u32 byte count, which must equal
// the grid's, then the bits). The grid search's per-cell state lives beside
// the bits and is freed once the zone is loaded; the bits stay for the
// free-spot search.
//
// IsBlocked and the grid search number cells n = x + z * cells x;
// SetBlocked, IsCellFree, IsAreaFree and FindFreeSpots count z from the
// other side (row cells z - 1 - z). A cell outside the grid is blocked.
#pragma once

#include <cstdint>

inline constexpr const char* MAP_EXT_PATH_GRID = "PTH";
inline constexpr int PATH_CELL_SIZE = 32;  // world units per cell edge
inline constexpr int PATH_FREE_SPOT_GROWTH = 20;

// The grid search's state of a cell: ASTAR_OPEN and ASTAR_CLOSED in byFlags.
struct PathGridCell {
  uint8_t byFlags;
  uint8_t abyRest[7];
};

class BCPathGrid {
 public:
  BCPathGrid() = default;
  ~BCPathGrid() { Free(); }
  BCPathGrid(const BCPathGrid&) = delete;
  BCPathGrid& operator=(const BCPathGrid&) = delete;

  // A grid over width x height world units, every cell passable.
  int Init(int width, int height);
  void Free();
  // Frees the search state and keeps the bits.
  void FreeCells();
  // The ".PTH" image: 1 with the bits copied; 0, bits untouched, for a
  // byte count other than the grid's or a short image.
  int LoadBits(const uint8_t* image, uint32_t size);

  int IsBlocked(int x, int z) const;
  void SetBlocked(int x, int z, int blocked);
  int IsCellFree(int x, int z) const;
  // 1 when no cell of the rectangle (corners included), clipped to the
  // grid, is blocked; 0 when it lies wholly outside.
  int IsAreaFree(int x0, int z0, int x1, int z1) const;
  // Finds count free cells around the rectangle, growing it a cell at a
  // time up to 20 times; writes their centres (cell * 32 + 16) as x, z
  // pairs into outXZ (2 * count ints). 0 when a spot cannot be found.
  int FindFreeSpots(int x0, int z0, int x1, int z1, int count, int* outXZ) const;
  // 0, with error code 1, when the two cell pointers differ.
  int CheckCells() const;
  PathGridCell* GetCell(int x, int z);

  int m_iWidth = 0;
  int m_iHeight = 0;
  int m_iCellsX = 0;
  int m_iCellsZ = 0;
  int m_iBitBytes = 0;
  PathGridCell* m_pCells = nullptr;
  PathGridCell* m_pCells2 = nullptr;
  uint8_t* m_pBits = nullptr;
};

extern BCPathGrid g_pathGrid;

// Zone load: the grid and the grid search for the map's size in world
// units; always 1.
int SetupPathGridFinder(int extentX, int extentZ);
// ".PTH" of the map into g_pathGrid: 1 loaded, 0 missing or wrong size.
int LoadPathGrid(const char* mapName);
// After the path graph is built: frees the grid search's nodes and cells,
// keeps the bits. Always 1.
int FreePathGridFinder();
// Zone exit: frees the rest. Always 1.
int FreePathGridFinder2();

/*
 * Keeps passability as packed bits beside an array of search state that can be freed earlier.
 * SetupPathGridFinder sizes both and hands the grid to g_bcAStar; LoadPathGrid must follow it,
 * since it copies the file's bits into the buffer made there. FreePathGridFinder then drops the
 * search state, and FreePathGridFinder2 the rest.
 */
#include "world/path_grid.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "core/util/mem_reader.h"
#include "world/a_star.h"
#include "world/map_files.h"

BCPathGrid g_pathGrid;

int BCPathGrid::Init(int width, int height) {
  Free();
  if (width < 0 || height < 0) return 0;
  m_iWidth = width;
  m_iHeight = height;
  // A partial cell at the far edge is dropped: a width of 100 gives 3 cells.
  m_iCellsX = width / PATH_CELL_SIZE;
  m_iCellsZ = height / PATH_CELL_SIZE;
  const int64_t cells = int64_t(m_iCellsX) * m_iCellsZ;
  // A multiple of 8 still gets a spare byte, so 64 cells take 9 bytes. LoadBits demands exactly
  // this count from the file.
  m_iBitBytes = int(cells / 8 + 1);
  m_pCells = new (std::nothrow) PathGridCell[size_t(cells) + 1]();
  m_pCells2 = m_pCells;
  m_pBits = new (std::nothrow) uint8_t[size_t(m_iBitBytes)]();
  if (m_pCells == nullptr || m_pBits == nullptr) {
    Free();
    return 0;
  }
  return 1;
}

void BCPathGrid::FreeCells() {
  delete[] m_pCells;
  // Both pointers name one array, so it is deleted once and both are cleared.
  m_pCells = m_pCells2 = nullptr;
}

void BCPathGrid::Free() {
  FreeCells();
  delete[] m_pBits;
  m_pBits = nullptr;
  m_iWidth = m_iHeight = m_iCellsX = m_iCellsZ = m_iBitBytes = 0;
}

int BCPathGrid::LoadBits(const uint8_t* image, uint32_t size) {
  if (image == nullptr || m_pBits == nullptr || size > uint32_t(INT32_MAX)) return 0;
  CMemReader r;
  r.Init(image, int(size));
  uint32_t count = 0;
  if (!r.ReadU32(&count) || count != uint32_t(m_iBitBytes) || int64_t(count) > r.Left()) return 0;
  std::memcpy(m_pBits, image + r.m_iPosition, count);
  return 1;
}

int BCPathGrid::IsBlocked(int x, int z) const {
  if (m_pBits == nullptr || x < 0 || z < 0 || x >= m_iCellsX || z >= m_iCellsZ) return 1;
  const int n = x + z * m_iCellsX;
  // In a grid 10 cells wide, cell (2, 1) is n = 12, which is bit 3 of byte 1.
  return (m_pBits[n / 8] >> (7 - n % 8)) & 1;
}

void BCPathGrid::SetBlocked(int x, int z, int blocked) {
  // Flips z: with 64 rows, z = 0 is stored in row 63. The range check on z covers row too.
  const int row = m_iCellsZ - 1 - z;
  if (m_pBits == nullptr || x < 0 || z < 0 || x >= m_iCellsX || z >= m_iCellsZ) return;
  const int n = x + row * m_iCellsX;
  const uint8_t bit = uint8_t(1u << (7 - n % 8));
  if (blocked)
    m_pBits[n / 8] |= bit;
  else
    m_pBits[n / 8] &= uint8_t(~bit);
}

int BCPathGrid::IsCellFree(int x, int z) const {
  if (z < 0 || z >= m_iCellsZ) return 0;
  return !IsBlocked(x, m_iCellsZ - 1 - z);
}

int BCPathGrid::IsAreaFree(int x0, int z0, int x1, int z1) const {
  if (x0 > x1) std::swap(x0, x1);
  if (z0 > z1) std::swap(z0, z1);
  if (x0 < 0) x0 = 0;
  if (z0 < 0) z0 = 0;
  if (x1 >= m_iCellsX) x1 = m_iCellsX - 1;
  if (z1 >= m_iCellsZ) z1 = m_iCellsZ - 1;
  // After clipping, crossed bounds mean that the rectangle missed the grid.
  if (x0 > x1 || z0 > z1) return 0;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      if (!IsCellFree(x, z)) return 0;
  return 1;
}

// Each spot searches again from the innermost ring, and chosen rejects cells already handed out.
// Cells inside the given rectangle are not tried. On 0, outXZ may already hold the spots found so
// far.
int BCPathGrid::FindFreeSpots(int x0, int z0, int x1, int z1, int count, int* outXZ) const {
  int found = 0;
  auto chosen = [&](int cx, int cz) {
    for (int i = 0; i < found; ++i)
      if (outXZ[2 * i] == cx && outXZ[2 * i + 1] == cz) return true;
    return false;
  };
  // The first free cell of the ring not already chosen; false when none.
  auto take = [&](int x, int z) {
    const int cx = x * PATH_CELL_SIZE + PATH_CELL_SIZE / 2, cz = z * PATH_CELL_SIZE + PATH_CELL_SIZE / 2;
    if (!IsCellFree(x, z) || chosen(cx, cz)) return false;
    outXZ[2 * found] = cx;
    outXZ[2 * found + 1] = cz;
    ++found;
    return true;
  };
  for (int spot = 0; spot < count; ++spot) {
    bool got = false;
    for (int g = 1; g <= PATH_FREE_SPOT_GROWTH && !got; ++g) {
      const int ax = x0 - g, az = z0 - g, bx = x1 + g, bz = z1 + g;
      for (int x = ax; x <= bx && !got; ++x) got = take(x, az);
      // The rows before and after this loop cover the corners, so only the cells between them are
      // tried here, left side before right.
      for (int z = az + 1; z < bz && !got; ++z) got = take(ax, z) || take(bx, z);
      for (int x = ax; x <= bx && !got; ++x) got = take(x, bz);
    }
    if (!got) return 0;
  }
  return 1;
}

int BCPathGrid::CheckCells() const {
  if (m_pCells == m_pCells2) return 1;
  WriteErrorCode(1);
  return 0;
}

PathGridCell* BCPathGrid::GetCell(int x, int z) {
  if (m_pCells == nullptr || x < 0 || z < 0 || x >= m_iCellsX || z >= m_iCellsZ) return nullptr;
  return &m_pCells[x + z * m_iCellsX];
}

int SetupPathGridFinder(int extentX, int extentZ) {
  g_bcAStar.Init(ASTAR_GRID_POOL);
  g_pathGrid.Init(extentX, extentZ);
  g_bcAStar.SetGrid(&g_pathGrid);
  return 1;
}

int LoadPathGrid(const char* mapName) {
  MapFileImage image;
  if (mapName == nullptr || !ReadMapFile(mapName, MAP_EXT_PATH_GRID, &image)) return 0;
  if (g_pathGrid.LoadBits(image.Bytes(), image.Size())) return 1;
  // The grid stays as it was (open); the damaged file is named once.
  char path[MAX_FILE_NAME_LEN];
  // The log line needs a name even when the full path can't be built, so the extension stands in.
  if (!MakeMapFilePath(mapName, MAP_EXT_PATH_GRID, path, sizeof path))
    std::snprintf(path, sizeof path, "%s", MAP_EXT_PATH_GRID);
  WriteErrorLog("LoadPathGrid Error[%s] size[%u] grid bytes[%d]", path, image.Size(), g_pathGrid.m_iBitBytes);
  return 0;
}

int FreePathGridFinder() {
  g_bcAStar.FreePool();
  g_pathGrid.FreeCells();
  return 1;
}

int FreePathGridFinder2() {
  g_bcAStar.Free();
  g_pathGrid.Free();
  return 1;
}

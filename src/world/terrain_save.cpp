// The map editor's save: the passability grid made from the props' models,
// the collision boxes, the ".PTH" file, and the debug operations beside it.
// The client never calls them; the editor runs them on a loaded map.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "engine/geometry/ground_tests.h"
#include "engine/model/btf.h"
#include "objects/vo_doodad.h"
#include "objects/vo_doodad_def.h"
#include "platform/window/message_box.h"
#include "world/a_star.h"
#include "world/debug_console_hooks.h"
#include "world/map_files.h"
#include "world/path_grid.h"
#include "world/terrain.h"

namespace {
constexpr int kCell = PATH_CELL_SIZE;

// The cell of a coordinate; -1 below the grid, held at a bound far past it.
int CellOf(float v) {
  // Written as a negated test so that NaN, which fails every comparison, also gives -1.
  if (!(v >= 0.0f)) return -1;
  const float c = v / float(kCell);
  // The bound comes before the cast because converting a float too large for an int is undefined.
  // The cast drops the fraction, so 2.5 cells gives cell 2.
  return c > 1.0e8f ? 100000000 : int(c);
}

// The cells of the grid whose centre lies in the triangle's x-z
// projection, or that hold one of its corners, in rows and columns.
template <typename Fn>
void ForCellsUnder(const BCPathGrid& grid, const Vec3& a, const Vec3& b, const Vec3& c, Fn&& fn) {
  // One corner that is not finite drops the whole triangle, since its range of cells would mean
  // nothing.
  for (const Vec3* v : {&a, &b, &c})
    if (!std::isfinite(v->x) || !std::isfinite(v->z)) return;
  const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const float minZ = std::min({a.z, b.z, c.z}), maxZ = std::max({a.z, b.z, c.z});
  // A triangle wholly off the grid gives an empty range and no calls: if every x is negative, x1
  // is -1 while x0 is 0.
  const int x0 = std::max(0, CellOf(minX)), x1 = std::min(grid.m_iCellsX - 1, CellOf(maxX));
  const int z0 = std::max(0, CellOf(minZ)), z1 = std::min(grid.m_iCellsZ - 1, CellOf(maxZ));
  for (int cz = z0; cz <= z1; ++cz)
    for (int cx = x0; cx <= x1; ++cx) {
      const float px = float(cx * kCell + kCell / 2), pz = float(cz * kCell + kCell / 2);
      bool under = PointInTriangleXZ(px, pz, a, b, c, 1) != 0;
      // A small or upright triangle can miss every cell centre; testing its corners still marks
      // the cells they stand in.
      for (const Vec3* v : {&a, &b, &c})
        if (CellOf(v->x) == cx && CellOf(v->z) == cz) under = true;
      if (under) fn(cx, cz);
    }
}

// The name becomes part of a file path, so separators, the drive colon, control characters and
// ".." are refused. A single dot passes, as do bytes from 0x80 up, which the unsigned cast keeps
// from looking negative.
bool SafeMapName(const char* name) {
  if (name == nullptr || name[0] == 0 || std::strlen(name) > size_t(MAP_MAX_NAME_LEN)) return false;
  for (const char* p = name; *p; ++p) {
    const unsigned char ch = static_cast<unsigned char>(*p);
    if (ch < 0x20 || ch == 0x7F || ch == '/' || ch == '\\' || ch == ':') return false;
    if (p[0] == '.' && p[1] == '.') return false;
  }
  return true;
}
}  // namespace

// The range grows before the test for a full list, so the later passes still cover cells that the
// list has no room for. A cell touched by several triangles is recorded once for each.
void BCTerrain::RecordTouchedCell(int cx, int cz) {
  TerrainSaveState& s = m_saveState;
  if (cx < s.iMinX) s.iMinX = cx;
  if (cx > s.iMaxX) s.iMaxX = cx;
  if (cz < s.iMinZ) s.iMinZ = cz;
  if (cz > s.iMaxZ) s.iMaxZ = cz;
  if (s.iTouchedCount >= TERRAIN_SAVE_TOUCHED_MAX) {
    // The list is full: the cell stays blocked, it is only not recorded.
    if (!s.bOverflowLogged) WriteErrorCode(TERRAIN_SAVE_TOUCHED_ERROR);
    s.bOverflowLogged = 1;
    return;
  }
  s.aTouched[s.iTouchedCount][0] = cx;
  s.aTouched[s.iTouchedCount][1] = cz;
  ++s.iTouchedCount;
}

// Triangle callback for EnumTriangles. The context must be the terrain, and g_pathGrid must
// already be set up for the map.
int BCTerrain::BlockCellsUnderTriangle(const Vec3& a, const Vec3& b, const Vec3& c, void* context) {
  BCTerrain* t = static_cast<BCTerrain*>(context);
  ForCellsUnder(g_pathGrid, a, b, c, [t](int cx, int cz) {
    g_pathGrid.SetBlocked(cx, cz, 1);
    t->RecordTouchedCell(cx, cz);
  });
  return 1;
}

// Blocks without recording, so the touched range that bounds the later passes does not grow.
int BCTerrain::BlockCellsUnderTriangle2(const Vec3& a, const Vec3& b, const Vec3& c, void* /*context*/) {
  ForCellsUnder(g_pathGrid, a, b, c, [](int cx, int cz) { g_pathGrid.SetBlocked(cx, cz, 1); });
  return 1;
}

int BCTerrain::BlockCellsUnderTriangle3(const Vec3& a, const Vec3& b, const Vec3& c, void* context) {
  // Records without blocking: the cells a later pass looks at.
  BCTerrain* t = static_cast<BCTerrain*>(context);
  ForCellsUnder(g_pathGrid, a, b, c, [t](int cx, int cz) { t->RecordTouchedCell(cx, cz); });
  return 1;
}

// Only ever raises a sample, so where several triangles cover the same one the highest surface
// stays, whatever their order. A corner that is not finite returns 0 with no height changed.
int BCTerrain::RaiseHeightsUnderTriangle(const Vec3& a, const Vec3& b, const Vec3& c, void* context) {
  BCTerrain* t = static_cast<BCTerrain*>(context);
  for (const Vec3* v : {&a, &b, &c})
    if (!std::isfinite(v->x) || !std::isfinite(v->z)) return 0;
  const int w = t->m_sceneHeader.iWidth, h = t->m_sceneHeader.iHeight;
  // Sample indexes, held inside the grid before they become ints.
  auto sample = [](float v, int count) {
    const float s = v / float(MAP_TILE_SIZE);
    return s <= 0.0f ? 0 : s >= float(count - 1) ? count - 1 : int(s);
  };
  // The cast rounds down, so the upper index gets one more, held at the last sample. A triangle
  // from 2.3 to 4.6 tiles looks at samples 2 to 5, and the point test then drops those outside it.
  const int i0 = sample(std::min({a.x, b.x, c.x}), w), i1 = std::min(w - 1, sample(std::max({a.x, b.x, c.x}), w) + 1);
  const int j0 = sample(std::min({a.z, b.z, c.z}), h), j1 = std::min(h - 1, sample(std::max({a.z, b.z, c.z}), h) + 1);
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      const float x = float(i * MAP_TILE_SIZE), z = float(j * MAP_TILE_SIZE);
      if (!PointInTriangleXZ(x, z, a, b, c, 1)) continue;
      const float top = GetTriangleHeightAt(x, z, a, b, c);
      const float old = t->GetVertexHeight(i, j);
      if (top <= old) continue;
      t->SetVertexHeight(i, j, top);
      char line[96];
      std::snprintf(line, sizeof line, "TER HEIGHT MOD INF[%d,%d][%f-->%f]\n", i, j, double(old), double(top));
      PrintDebugConsoleLine(line);
    }
  return 1;
}

// The passes depend on their order: the props' triangles set the blocked cells and the touched
// range, the two pocket passes work inside that range, and only then is the grid written. The
// result is that of the file write, or 0 for a refused name or a map without size.
int BCTerrain::Save(const char* mapName) {
  if (!SafeMapName(mapName) || m_iWorldSizeX <= 0 || m_iWorldSizeZ <= 0) {
    WriteErrorLog("BCTerrain::Save Error[%s]", mapName ? mapName : "");
    return 0;
  }
  g_pathGrid.Init(m_iWorldSizeX, m_iWorldSizeZ);
  // Starts the touched range and list afresh, so cells from an earlier save do not widen the later
  // passes.
  m_saveState = TerrainSaveState{};
  // The props' cells.
  for (int i = 0; m_pDoodads && i < m_iDoodadCount; ++i) {
    BCVoDoodad* prop = m_pDoodads[i] ? m_pDoodads[i]->AsDoodad() : nullptr;
    std::printf("SAVE DOODAD INFO[%d/%d,%d] START\n", i, m_iDoodadCount, prop ? prop->m_iDefId : 0);
    CBTF* model = prop && prop->m_pDef ? prop->m_pDef->GetModel(0, 0) : nullptr;
    // Grass and props without a model block nothing. A null prop also has a null model, so the
    // first test guards the second.
    if (model == nullptr || prop->m_pDef->m_byKind == 0) continue;
    Mat4 world;
    prop->BuildWorldMatrix(&world);
    model->EnumTriangles(BlockCellsUnderTriangle, this, world);
  }
  std::printf("SAVE PATH......1[%d]\n", m_saveState.iTouchedCount);
  // The cheap neighbour test goes first and removes single-cell pockets, which saves the next pass
  // a path search for each of them.
  const int closed = BlockEnclosedCells();
  std::printf("SAVE PATH......2[%d]\n", closed);
  const int unreachable = BlockUnreachableCells();
  std::printf("SAVE PATH......3[%d]\n", unreachable);
  // One collision box per solid prop.
  for (int i = 0; i < m_pHeightDoodads.iCount; ++i) {
    Vec3 lo, hi;
    // These boxes are not part of the file written below, which holds only the path grid.
    if (m_pHeightDoodads.ap[i] && m_pHeightDoodads.ap[i]->GetBoundingBox(&lo, &hi)) AddCollisionBox(lo, hi);
  }
  const int written = WritePathGridFile(mapName);
  std::fflush(stdout);
  char text[32];
  std::snprintf(text, sizeof text, "COL COUNT[%d]", m_colBoxes.iCount);
  PlatMessageBox("BCTerrain::Save", text);
  return written;
}

int BCTerrain::BlockEnclosedCells() {
  // A free cell whose four neighbours are blocked cannot be stood in.
  int blocked = 0;
  const TerrainSaveState& s = m_saveState;
  for (int cz = std::max(0, s.iMinZ); cz <= s.iMaxZ && cz < g_pathGrid.m_iCellsZ; ++cz)
    for (int cx = std::max(0, s.iMinX); cx <= s.iMaxX && cx < g_pathGrid.m_iCellsX; ++cx) {
      if (!g_pathGrid.IsCellFree(cx, cz)) continue;
      // Diagonal neighbours do not count as a way out. One pass is enough: a cell blocked here has
      // no free neighbour, so blocking it cannot enclose another.
      if (!g_pathGrid.IsCellFree(cx - 1, cz) && !g_pathGrid.IsCellFree(cx + 1, cz) &&
          !g_pathGrid.IsCellFree(cx, cz - 1) && !g_pathGrid.IsCellFree(cx, cz + 1)) {
        g_pathGrid.SetBlocked(cx, cz, 1);
        ++blocked;
      }
    }
  return blocked;
}

int BCTerrain::BlockUnreachableCells() {
  // Free cells inside the touched range that the grid search cannot link
  // to a free cell outside it are pockets inside props: blocked too.
  const TerrainSaveState& s = m_saveState;
  // A minimum above the maximum means no cell was touched, so there are no pockets to look for.
  if (s.iMaxX < s.iMinX) return 0;
  const int cellsX = g_pathGrid.m_iCellsX, cellsZ = g_pathGrid.m_iCellsZ;
  int goalX = -1, goalZ = -1;
  // The first free cell outside the range, row by row, serves as the goal for every search below.
  for (int cz = 0; cz < cellsZ && goalX < 0; ++cz)
    for (int cx = 0; cx < cellsX; ++cx) {
      const bool inside = cx >= s.iMinX && cx <= s.iMaxX && cz >= s.iMinZ && cz <= s.iMaxZ;
      if (!inside && g_pathGrid.IsCellFree(cx, cz)) {
        goalX = cx;
        goalZ = cz;
        break;
      }
    }
  // With no free cell outside the range there is nothing to reach, and going on would block every
  // free cell inside it.
  if (goalX < 0) return 0;
  BCAStar search;
  search.SetGrid(&g_pathGrid);
  if (!search.Init(cellsX * cellsZ + 1)) return 0;
  int blocked = 0;
  for (int cz = std::max(0, s.iMinZ); cz <= s.iMaxZ && cz < cellsZ; ++cz)
    for (int cx = std::max(0, s.iMinX); cx <= s.iMaxX && cx < cellsX; ++cx) {
      if (!g_pathGrid.IsCellFree(cx, cz)) continue;
      // The search numbers rows from the far edge.
      if (search.FindPath(cx, cellsZ - 1 - cz, goalX, cellsZ - 1 - goalZ, 0) == 1) continue;
      // Blocking during the walk does not upset later searches, as a cell with no route to the
      // goal cannot lie on another cell's route.
      g_pathGrid.SetBlocked(cx, cz, 1);
      ++blocked;
    }
  return blocked;
}

// The file is a 32-bit byte count followed by that many bytes of the grid's bits. A path that
// cannot be made or a grid without bits returns 0 before any file is created.
int BCTerrain::WritePathGridFile(const char* mapName) {
  char path[MAX_FILE_NAME_LEN];
  if (!MakeMapFilePath(mapName, MAP_EXT_PATH_GRID, path, sizeof path) || g_pathGrid.m_pBits == nullptr) return 0;
  HANDLE h = FileCreateWrite(path, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    WriteErrorLog("BCTerrain::Save Create Error[%s]", path);
    return 0;
  }
  const uint32_t bytes = uint32_t(g_pathGrid.m_iBitBytes);
  const int ok = FileWriteUInt(h, &bytes) && FileWriteBytes(h, g_pathGrid.m_pBits, bytes);
  // The close runs even after a failed write, so the handle is released, and a failed close fails
  // the save too.
  const int closed = FileClose(h);
  if (!ok || !closed) {
    WriteErrorLog("BCTerrain::Save Write Error[%s]", path);
    return 0;
  }
  return 1;
}

// Shows the grid as boxes: each blocked cell becomes a cube one cell wide, standing at the ground
// height of the cell's low corner. Boxes already listed stay.
int BCTerrain::DebugBlockedCellsToCollisionBoxes() {
  int added = 0;
  for (int cz = 0; cz < g_pathGrid.m_iCellsZ; ++cz)
    for (int cx = 0; cx < g_pathGrid.m_iCellsX; ++cx) {
      if (g_pathGrid.IsCellFree(cx, cz)) continue;
      const float x = float(cx * kCell), z = float(cz * kCell), y = GetGridHeightF(x, z);
      AddCollisionBox(Vec3{x, y, z}, Vec3{x + kCell, y + kCell, z + kCell});
      ++added;
    }
  return added;
}

/*
 * Turns a kill log into a printed ranking of map tiles and a grey picture. GetKillMonsterPos reads
 * the log line by line, finds the mark field, parses the two fields after it and raises one
 * counter in a 256 by 256 grid. After the log is closed, the non-empty tiles are sorted and
 * printed, and SaveKillPicture scales the same grid by the highest count. The grid is indexed as
 * tile z * 256 + tile x throughout, and both functions must agree on that.
 */
#include "devtools/dev_tools_kill_pos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/error_log.h"
#include "core/files/log_file.h"
#include "devtools/dev_tools_output.h"
#include "engine/device/graphics_device.h"
#include "platform/file/file_system.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/gfx/gfx_surface_file.h"

namespace {
// The end of the string closes the last field just as a separator would, so "a,,b" gives "a", ""
// and "b", and an empty line gives one empty field.
std::vector<std::string> SplitFields(const char* line, char separator) {
  std::vector<std::string> fields;
  const char* start = line;
  for (const char* p = line;; ++p) {
    if (*p == separator || *p == 0) {
      fields.emplace_back(start, size_t(p - start));
      if (*p == 0) break;
      start = p + 1;
    }
  }
  return fields;
}

// Whole fields are compared, so a mark inside longer text does not count. The caller has already
// refused unknown kinds, which leaves KILL_LOG_ALL for the last return.
bool MarksKind(const std::string& field, int kind) {
  bool unit = field == KILL_MARK_UNIT, summon = field == KILL_MARK_SUMMON;
  if (kind == KILL_LOG_UNIT) return unit;
  if (kind == KILL_LOG_SUMMON) return summon;
  return unit || summon;
}

// A whole field holding a finite number.
bool ParseCoordinate(const std::string& field, double* out) {
  if (field.empty()) return false;
  char* end = nullptr;
  // The end pointer shows whether the number filled the field: "12.5 " passes because trailing
  // spaces are skipped, "12x" does not, and "inf" is refused as not finite.
  double v = std::strtod(field.c_str(), &end);
  while (*end == ' ') ++end;
  if (end == field.c_str() || *end != 0 || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

const char* PictureSuffix(int kind) {
  switch (kind) {
    case KILL_LOG_UNIT: return "_unit_kill.bmp";
    case KILL_LOG_SUMMON: return "_sohwan_kill.bmp";
    default: return "_all_kill.bmp";
  }
}

// Both slash kinds end a folder name, so "logs\day1.txt" and "logs/day1.txt" both give "day1.txt".
std::string BaseName(const char* path) {
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

// Draws the counts into an off-screen surface of the engine's device (a
// private null device when the engine has none) and saves it.
int SaveKillPicture(const std::string& path, const std::vector<int>& grid, int maxKills) {
  GfxDevice* device = GfxGetDevice();
  GfxNullDevice* privateDevice = nullptr;
  if (device == nullptr) {
    GfxPresentParams params;
    params.BackBufferWidth = KILL_GRID_SIZE;
    params.BackBufferHeight = KILL_GRID_SIZE;
    params.BackBufferFormat = GFX_FMT_X8R8G8B8;
    params.Windowed = 1;
    privateDevice = new GfxNullDevice(GfxNullAdapter::Typical(), params, nullptr);
    if (privateDevice->Init() != GFX_OK) {
      privateDevice->Release();
      return 0;
    }
    device = privateDevice;
  }
  GfxSurface* surface = nullptr;
  // From here each step runs only if the one before succeeded, and the releases at the end are
  // reached on every outcome. System memory lets the processor write the pixels through a lock.
  GfxResult result = device->CreateOffscreenPlainSurface(KILL_GRID_SIZE, KILL_GRID_SIZE, GFX_FMT_X8R8G8B8,
                                                         GFX_POOL_SYSTEMMEM, &surface);
  GfxLockedRect locked;
  if (result == GFX_OK) result = surface->LockRect(&locked, nullptr, 0);
  if (result == GFX_OK) {
    for (int row = 0; row < KILL_GRID_SIZE; ++row) {
      // Rows are stepped by the pitch in bytes, since a surface row may be longer than its 256 * 4
      // bytes of pixels.
      auto* pixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + row * locked.Pitch);
      int tileZ = KILL_GRID_SIZE - 1 - row;  // the top row is the far edge of the map
      for (int tileX = 0; tileX < KILL_GRID_SIZE; ++tileX) {
        // With a maximum of 1000, one kill gives (255 + 999) / 1000 = 1 and 1000 kills give 255.
        // The product is taken in 64 bits so that a large count cannot overflow it.
        int kills = grid[size_t(tileZ * KILL_GRID_SIZE + tileX)];
        // Rounded up, so a single kill among many still shows.
        uint32_t grey = kills > 0 ? uint32_t((int64_t(kills) * 255 + maxKills - 1) / maxKills) : 0;
        pixels[tileX] = 0xFF000000u | grey << 16 | grey << 8 | grey;
      }
    }
    surface->UnlockRect();
    result = GfxSaveSurfaceToBmpFile(PlatResolvePath(path.c_str()).c_str(), surface, nullptr);
  }
  // The surface goes before the private device that made it; an engine device is only borrowed and
  // is not released.
  GfxSafeRelease(surface);
  if (privateDevice) privateDevice->Release();
  return result == GFX_OK ? 1 : 0;
}

struct TileKills {
  int iTileX, iTileZ, iKills;
};
}  // namespace

int BBGameLogTools::GetKillMonsterPos(const char* logPath, int kind) {
  if (logPath == nullptr) return 0;
  if (kind != KILL_LOG_ALL && kind != KILL_LOG_UNIT && kind != KILL_LOG_SUMMON) {
    WriteErrorLog("BBGameLogTools::GetKillMonsterPos Kind Error[%d]", kind);
    return 0;
  }
  BCLogFile logFile;
  if (logFile.FileReadHandle(logPath, nullptr) == INVALID_HANDLE_VALUE) {
    DevToolPrint("logFile.FileReadHandle Error[%s]\n", logPath);
    return 0;
  }
  std::vector<int> grid(size_t(KILL_GRID_SIZE) * KILL_GRID_SIZE, 0);
  char line[KILL_LOG_LINE_SIZE];
  int lineNumber = 0;
  for (;;) {
    int length = 0;
    int status = logFile.ReadLine(line, sizeof line, &length);
    // Status 6 ends the log but may still bring a last line, which is handled before the loop
    // stops. Any other non-zero status ends the reading early, and the kills counted so far are
    // still printed and drawn.
    if (status != 0 && status != 6) {
      WriteErrorLog("BBGameLogTools::GetKillMonsterPos ReadLine Error[%d]", status);
      break;
    }
    if (status == 6 && line[0] == 0) break;
    ++lineNumber;
    size_t n = std::strlen(line);
    // A carriage return left at the end would make a last coordinate such as "512\r" fail to
    // parse.
    if (n > 0 && line[n - 1] == '\r') line[n - 1] = 0;
    std::vector<std::string> fields = SplitFields(line, ',');
    auto mark = std::find_if(fields.begin(), fields.end(), [&](const std::string& f) { return MarksKind(f, kind); });
    if (mark != fields.end()) {
      DevToolPrint("%d : %s\n", lineNumber, line);
      size_t at = size_t(mark - fields.begin());
      double x = 0, z = 0;
      // The range is tested on the doubles, before truncation: -0.5 would otherwise become tile 0,
      // and converting a value too large for an int is undefined. The upper limit is 256 * 128 =
      // 32768, itself excluded.
      bool ok = at + 2 < fields.size() && ParseCoordinate(fields[at + 1], &x) && ParseCoordinate(fields[at + 2], &z) &&
                x >= 0 && z >= 0 && x < double(KILL_GRID_SIZE * KILL_TILE_SIZE) &&
                z < double(KILL_GRID_SIZE * KILL_TILE_SIZE);
      if (ok) {
        int ix = int(x), iz = int(z);
        DevToolPrint("Kill Pos[%d,%d]\n", ix, iz);
        // For x 300 and z 1000 the tile is 2, 7 and the counter is 7 * 256 + 2 = 1794.
        ++grid[size_t((iz / KILL_TILE_SIZE) * KILL_GRID_SIZE + ix / KILL_TILE_SIZE)];
      } else {
        DevToolPrint("BBGameLogTools::GetKillMonsterPos Err\n");
      }
    }
    if (status == 6) break;
  }
  logFile.Close();

  std::vector<TileKills> tiles;
  for (int tileZ = 0; tileZ < KILL_GRID_SIZE; ++tileZ)
    for (int tileX = 0; tileX < KILL_GRID_SIZE; ++tileX)
      if (int kills = grid[size_t(tileZ * KILL_GRID_SIZE + tileX)]) tiles.push_back({tileX, tileZ, kills});
  // Most kills first; equal counts keep the grid order (z, then x).
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const TileKills& a, const TileKills& b) { return a.iKills > b.iKills; });
  int minX = 0, minZ = 0, maxX = 0, maxZ = 0, maxKills = 1;
  if (!tiles.empty()) {
    // The limits start outside the grid on both sides, so the first tile replaces all four.
    minX = minZ = KILL_GRID_SIZE;
    maxX = maxZ = -1;
    maxKills = tiles.front().iKills;
  }
  for (const TileKills& t : tiles) {
    // The last pair is the tile's centre in world units: tile 2 gives 2 * 128 + 64 = 320.
    DevToolPrint("KillSort[%d],[%d,%d][%d,%d]\n", t.iKills, t.iTileX, t.iTileZ,
                 t.iTileX * KILL_TILE_SIZE + KILL_TILE_SIZE / 2, t.iTileZ * KILL_TILE_SIZE + KILL_TILE_SIZE / 2);
    minX = std::min(minX, t.iTileX);
    minZ = std::min(minZ, t.iTileZ);
    maxX = std::max(maxX, t.iTileX);
    maxZ = std::max(maxZ, t.iTileZ);
  }
  DevToolPrint("Kill_Rect [%d,%d]--[%d,%d]\n", minX, minZ, maxX, maxZ);

  // The log's extension stays in the name: "day1.txt" becomes "day1.txt_unit_kill.bmp" for unit
  // kills.
  std::string picture = ".\\" + BaseName(logPath) + PictureSuffix(kind);
  if (!SaveKillPicture(picture, grid, maxKills)) {
    WriteErrorLog("BBGameLogTools::GetKillMonsterPos Picture Error[%s]", picture.c_str());
    return 0;
  }
  return 1;
}

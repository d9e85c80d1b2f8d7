/*
 * Gives each map test a temporary folder holding map files, sky models and tile textures, and
 * undoes the global state it touched. The sky picture hooks are replaced for the whole test, while
 * a graphics device exists only once a test starts one, so teardown handles both cases.
 */
#include "map_fixture.h"

#include <cstring>

#include "engine/device/graphics_device.h"
#include "engine/scene/sky_draw_calls.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/error_logs.h"
#include "support/image_file_writer.h"
#include "support/model_writer.h"

namespace {
char g_lensStore[7];
BCImage* FakeLensPicture(const char* path) {
  // Hands out seven distinct addresses in turn, the eighth call repeating the first; they are only
  // markers and must not be read as a BCImage.
  static int next = 0;
  (void)path;
  return reinterpret_cast<BCImage*>(&g_lensStore[next++ % 7]);
}
void FreeFakeLens(BCImage*) {}
}  // namespace

void MapTest::SetUp() {
  TempDirTest::SetUp();
  // The lens pictures are counted, not decoded.
  SetSkyPictureHooks(FakeLensPicture, nullptr, FreeFakeLens);
}

void MapTest::TearDown() {
  SetSkyPictureHooks(nullptr, nullptr, nullptr);
  if (m_device) {
    // The global is cleared before the release so that it never points at a freed device.
    g_pD3DDevice = nullptr;
    m_device->Release();
    m_device = nullptr;
  }
  TempDirTest::TearDown();
}

void MapTest::StartDevice() {
  GfxPresentParams params;
  params.BackBufferWidth = 1024;
  params.BackBufferHeight = 768;
  m_device = new GfxNullDevice(GfxNullAdapter::Typical(), params, nullptr);
  // On failure this leaves only StartDevice; m_device is already set, so TearDown still releases
  // it.
  ASSERT_EQ(m_device->Init(), GFX_OK);
  g_pD3DDevice = m_device;
}

void MapTest::WriteMap(const std::string& name, const map_writer::MapFiles& files) {
  ASSERT_EQ(map_writer::WriteMapFolder(m_dir, name, files), 1);
  WriteSky(name);
}

void MapTest::WriteTileTexture(const std::string& name) {
  WriteFile("img/tertile/" + name + ".dds", WriteTga(8, 8, std::vector<uint32_t>(64, 0xFF30A040u)));
}

void MapTest::WriteSky(const std::string& name) {
  std::string box = model_writer::Write(model_writer::MakeBox());
  for (const char* part : {"outersky", "innersky1", "innersky2", "sun", "moon", "star"})
    WriteFile("img/skydome/" + name + "_" + part + ".b3d", box);
}

std::vector<std::string> MapTest::Logs() const { return ReadErrorLogs(m_dir); }

int MapTest::CountLogged(const std::string& text) const {
  int n = 0;
  // Adds 1 per matching line, however often the text occurs in it.
  for (const std::string& line : Logs()) n += line.find(text) != std::string::npos;
  return n;
}

void MapTest::ClearLogs() { RemoveErrorLogs(m_dir); }

map_writer::MapSpec SmallMapSpec() {
  map_writer::MapSpec s;
  s.tiles = 4;
  // Each corner gets its own height, as j stays below 10: corner (2, 3) is 23.
  s.height = [](int i, int j) { return float(10 * i + j); };
  s.cell = [](int c, int r) {
    map_writer::Cell cell;
    cell.layers = uint8_t((c + r) % 3);
    cell.ids[0] = 3;
    cell.ids[1] = 7;
    return cell;
  };
  // Over 8 texels the ramps run 0 to 210 along x and 255 down to 45 along y, so neither wraps.
  s.alpha = {[](int x, int) { return uint8_t(x * 30); }, [](int, int y) { return uint8_t(255 - y * 30); }};
  s.npcs = {{1200, 100.5f, 7.0f, 200.0f, 1.5f}, {1201, 300.0f, 8.0f, 100.0f, 0.0f}};
  s.monsters = {{19032, 10, 20, 30, 0}, {5000, 1, 2, 3, 0}, {19032, 40, 50, 60, 0}};
  s.tileTextures = {{3, 0, "grass"}, {7, 1, "rock"}};
  return s;
}

// A temporary program folder with a map written by the map writer, a null
// graphics device for the textures, and the error-log lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/map_writer.h"
#include "support/temp_dir.h"

class GfxNullDevice;

class MapTest : public TempDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a null device as g_pD3DDevice (textures are then really made).
  void StartDevice();
  // The map files and the sky models and lens pictures it names, so that a
  // good map logs nothing.
  void WriteMap(const std::string& name, const map_writer::MapFiles& files);
  void WriteSky(const std::string& name);
  // A small tile picture at ".\img\tertile\<name>.dds".
  void WriteTileTexture(const std::string& name);
  std::vector<std::string> Logs() const;
  // The lines that contain text.
  int CountLogged(const std::string& text) const;
  void ClearLogs();

  GfxNullDevice* m_device = nullptr;
};

// A 4 x 4 map with hills, two tile textures on alpha layers 0 and 1, NPCs
// and monsters; every file well-formed.
map_writer::MapSpec SmallMapSpec();

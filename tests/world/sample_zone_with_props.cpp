/*
 * Writes the sample zone to a folder and sets up the doodad cache that reads its models. The zone
 * and map information come first, then the definition files, of which only the doodad one has
 * entries.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "../../tools/sampledata/sample_map_info.h"
#include "core/defs/def_files.h"
#include "engine/cache/btf_manager.h"
#include "objects/vo_doodad_def.h"
#include "sample_zone_files.h"
#include "support/def_writer.h"
#include "support/res_writer.h"

void WriteSampleZoneWithProps(const std::string& root) {
  WriteSampleZoneFiles(root);
  WriteSampleMapInfo(root);
  ResFileWriter files[DEF_FILE_COUNT];
  AddSampleMapDefs(files[DEF_FILE_DOODAD]);
  // Every definition file is written, even one without entries, so each path DefFilePath gives
  // exists under the root.
  for (int i = 0; i < DEF_FILE_COUNT; ++i) {
    const std::filesystem::path path = std::filesystem::path(root) / DefFilePath(i, 0);
    std::filesystem::create_directories(path.parent_path());
    const std::string bytes = files[i].Build();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  }
}

void UseSampleDoodadModels() {
  g_bcDoodadBTFMgr.SetFolder(".\\doodad\\");
  g_bcDoodadBTFMgr.SetTexGroup(DOODAD_TEXTURE_GROUP);
  g_bcDoodadBTFMgr.SetPackReader(nullptr);
}

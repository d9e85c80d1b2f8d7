// Runs the client's data-file loaders, without a window, over the program
// folder it is started in, for the damaged-file survey
// (tests/scripts/damaged_files_survey.sh):
//   orun-loadcheck STEP ...
// where a step is
//   defs       the definition files and the start-up tables
//   map MAP    the map's files, as a zone load reads them
// run in the order given, in one process, as the client runs them. What
// the loaders refuse goes to the error log (ORUN_ERR*.TXT) as in the
// client. The exit code is 0 when the loaders ran, 2 for a usage error.
#include <cstdio>
#include <cstring>

#include "Share/quest_manager.h"
#include "core/defs/boss_mob_list.h"
#include "core/defs/npc_trade_list.h"
#include "core/defs/script_table.h"
#include "objects/icon_def_mgr.h"
#include "objects/load_definitions.h"
#include "objects/vo_def_mgr.h"
#include "rules/ndf_file.h"
#include "windows/quest/npc_info_table.h"
#include "world/map_def_preload.h"
#include "world/map_info.h"
#include "world/path_grid.h"
#include "world/terrain.h"

namespace {
int Defs() {
  g_bcVoDefMgr.ResFileOpen();
  LoadDefinitions();
  g_bcIconDefMgr.Load(".\\res\\icon_list", 0);
  g_bcVoDefMgr.ResFileClose();
  LoadScript(".\\res\\script");
  LoadQuest(".\\res\\quest");
  LoadNpcInfoDefs(".\\res\\npcinfo");
  LoadTradeList(".\\res\\tradelist");
  g_bossMobList.Load(".\\res\\bmob_list");
  return 0;
}

int Map(const char* map) {
  char ndf[300];
  std::snprintf(ndf, sizeof ndf, ".\\MAP\\%s.NDF", map);
  NdfFile().Load(ndf);
  PreloadMapDefs(map);
  BCTerrain* terrain = new BCTerrain;
  terrain->Load(map);
  terrain->LoadNavMesh(map);
  ClearMapInfoLists();
  LoadMapInfo(map);
  SetupPathGridFinder(terrain->GetExtentX(), terrain->GetExtentZ());
  LoadPathGrid(map);
  FreePathGridFinder();
  terrain->FreeMap();
  delete terrain;
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  int at = 1;
  while (at < argc) {
    if (std::strcmp(argv[at], "defs") == 0) {
      Defs();
      at += 1;
    } else if (std::strcmp(argv[at], "map") == 0 && at + 1 < argc) {
      Map(argv[at + 1]);
      at += 2;
    } else {
      break;
    }
  }
  if (argc > 1 && at == argc) return 0;
  std::fprintf(stderr, "usage: orun-loadcheck {defs | map MAP} ...\n");
  return 2;
}

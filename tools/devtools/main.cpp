// The developer routines the client carries but never starts, run from the
// program folder:
//   orun-devtools trade-log                  readable lines from .\take.txt
//   orun-devtools kill-pos LOG KIND          kill positions (KIND 0 all,
//                                            1 units, 2 summoned creatures)
//   orun-devtools server-ani                 .\anikey\SRVANI.LST
//   orun-devtools item-counts ID:COUNT ...   item names with counts
//   orun-devtools knight-land-added-props    .\knight_land_new from _kr and
//   orun-devtools knight-land-prop-list        the props of _tw
//   orun-devtools sinjung-join               .\sinjung_new.ndf
//   orun-devtools sinjung-grid-cut           .\sinjung_grid_1_new.ndf
//   orun-devtools map-info MAP               the records of .\MAP\MAP.RES
//   orun-devtools dump-ndf MAP               the ids of .\MAP\MAP.NDF
//   orun-devtools double-map MAP             .\MAP\MAP_new.* at twice the size
// Lines hold game text in the edition's code page (pipe them through
// "iconv -f CP949" to read them on a UTF-8 terminal). The exit code is 0
// when the routine succeeded, 1 when it failed and 2 for a usage error.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devtools/dev_tools_kill_pos.h"
#include "devtools/dev_tools_lists.h"
#include "devtools/dev_tools_map.h"
#include "devtools/dev_tools_trade_log.h"
#include "devtools/map_tools.h"
#include "objects/vo_def_mgr.h"
#include "world/game_map_res_file.h"

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: orun-devtools trade-log | kill-pos LOG KIND | server-ani | item-counts ID:COUNT ... |\n"
               "       knight-land-added-props | knight-land-prop-list | sinjung-join | sinjung-grid-cut |\n"
               "       map-info MAP | dump-ndf MAP | double-map MAP\n");
  return 2;
}

bool ParseInt(const char* text, int* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  *out = int(v);
  return true;
}

bool OpenDefinitions() {
  if (g_bcVoDefMgr.ResFileOpen()) return true;
  std::fprintf(stderr, "orun-devtools: the definition files cannot be opened\n");
  return false;
}

int Result(int ok) { return ok ? 0 : 1; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string routine = argv[1];
  if (routine == "trade-log" && argc == 2) {
    if (!OpenDefinitions()) return 1;
    return Result(MakeTradeLogUserFriendly());
  }
  if (routine == "kill-pos" && argc == 4) {
    int kind = 0;
    if (!ParseInt(argv[3], &kind)) return Usage();
    BBGameLogTools tools;
    return Result(tools.GetKillMonsterPos(argv[2], kind));
  }
  if (routine == "server-ani" && argc == 2) return Result(PrintOutServerAniFile());
  if (routine == "item-counts" && argc > 2) {
    std::vector<DevItemCount> list;
    for (int i = 2; i < argc; ++i) {
      std::string pair = argv[i];
      size_t colon = pair.find(':');
      DevItemCount entry{};
      if (colon == std::string::npos || !ParseInt(pair.substr(0, colon).c_str(), &entry.iDefId) ||
          !ParseInt(pair.substr(colon + 1).c_str(), &entry.iCount) || entry.iDefId == 0)
        return Usage();
      list.push_back(entry);
    }
    list.push_back(DevItemCount{0, 0});
    if (!OpenDefinitions()) return 1;
    PrintItemCountList(list.data());
    return 0;
  }
  if (argc == 3) {
    if (routine == "map-info") return Result(GameMapResFile::PrintInfoLoad(argv[2]));
    if (routine == "dump-ndf") return Result(DumpNdfFile(argv[2]));
    if (routine == "double-map") return Result(DoubleMapResolution(argv[2]));
  }
  if (argc == 2) {
    if (routine == "knight-land-added-props") return Result(MergeKnightLandAddedProps());
    if (routine == "knight-land-prop-list") return Result(MergeKnightLandPropList());
    if (routine == "sinjung-join") return Result(JoinSinjungMapObjects());
    if (routine == "sinjung-grid-cut") return Result(CutSinjungGridMonsters());
  }
  return Usage();
}

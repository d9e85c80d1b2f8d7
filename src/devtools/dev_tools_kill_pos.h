// Where the monsters of a server kill log died: every kill line's position
// is counted on a grid of 128-unit map tiles, the busiest tiles and the
// rectangle around all kills are printed, and the grid is saved as a
// picture for a look at the map's hot spots.
//
// A kill line is a line of comma fields holding the field "AD_KC" (a unit
// kill) or "AD_SKC" (a kill by a summoned creature); the two fields after
// it are the kill's x and z in world units.
#pragma once

inline constexpr int KILL_GRID_SIZE = 256;
inline constexpr int KILL_TILE_SIZE = 128;
inline constexpr int KILL_LOG_LINE_SIZE = 2048;
inline constexpr const char* KILL_MARK_UNIT = "AD_KC";
inline constexpr const char* KILL_MARK_SUMMON = "AD_SKC";

enum KillLogKind : int {
  KILL_LOG_ALL = 0,
  KILL_LOG_UNIT = 1,
  KILL_LOG_SUMMON = 2,
};

class BBGameLogTools {
 public:
  // Reads the log, prints each kill line ("%d : %s" with its line number)
  // and its position ("Kill Pos[x,z]", or the error line when the
  // position cannot be read or lies off the grid), then one "KillSort"
  // line per tile with kills, most kills first ([kills],[tile x,tile z]
  // [world x,world z of the tile's centre]), and "Kill_Rect" with the
  // first and last tile of the kills (all zero without kills). The grid
  // is saved as a 256 by 256 grey picture, brighter for more kills, with
  // tile z growing upward, to ".\<log name>_unit_kill.bmp",
  // "_sohwan_kill.bmp" or "_all_kill.bmp" by kind; only the log's file
  // name goes into the picture's name, so the picture always lands in the
  // program folder. Answers 1, or 0 when the log cannot be opened, the
  // kind is unknown or the picture cannot be written.
  int GetKillMonsterPos(const char* logPath, int kind);
};

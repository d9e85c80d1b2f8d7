// Developer routines over a map's files that the client keeps but never
// calls: a dump of the map information table (GameMapResFile::PrintInfoLoad,
// declared with the table), a dump of the object file, and a copy of a map
// at twice its resolution. Lines go to standard output.
#pragma once

// Reads ".\MAP\" + map name + ".NDF" and prints "Doodad,%d", "NPC,%d" and
// "MON,%d" with the definition id of every record; a version other than
// 100 logs "DIF INVALID VERSION". 0 when the file is missing or damaged.
int DumpNdfFile(const char* mapName);

// Writes the map under the name "<map>_new" with every dimension doubled:
// a scene header of version 101 with W = H = 2 TX + 1 and twice the tile
// counts; the old height samples at the even corners and each new one the
// mean of its old neighbours; tile cells, base texels and alpha texels
// repeated 2 x 2; object x and z doubled; the tile texture list copied.
// 0 when a file is missing or damaged, the doubled map would pass the
// largest size, or a file cannot be written.
int DoubleMapResolution(const char* mapName);

// The sample world's map information tables: "Login" and "knight_land"
// with the definitions the front-end scenes keep, and the play zone's
// "valley_hunt1" with a spawn area, a boss area, a start position, a
// portal and the props it preloads; and the prop definitions they and
// every zone preload name.
#pragma once

#include <filesystem>

class ResFileWriter;

// Adds the prop records the tables and the zone preload ask for.
void AddSampleMapDefs(ResFileWriter& doodads);
void WriteSampleMapInfo(const std::filesystem::path& root);

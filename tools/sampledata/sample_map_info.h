// The sample world's map information tables: "Login" and "knight_land"
// with the definitions the front-end scenes keep, and the play zone's
// "valley_hunt1" with a spawn area, a boss area, a start position, two
// portals and the props it preloads; and the prop definitions they and
// every zone preload name.
#pragma once

#include <filesystem>

class ResFileWriter;

// The zone the valley's second portal leads to: its gate row offers a
// choice of destinations (the gate tables), so the portal opens the NPC
// dialog's talk page, at level 560 or more.
inline constexpr int SAMPLE_CHOICE_GATE_ZONE = 15;

// Adds the prop records the tables and the zone preload ask for.
void AddSampleMapDefs(ResFileWriter& doodads);
void WriteSampleMapInfo(const std::filesystem::path& root);

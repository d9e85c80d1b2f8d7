// The valley's steward (unit 11006, "Steward"): its pages carry the lines
// of the NPC services that no other sample NPC offers (the guild's
// information, disbanding, leaving and alliance; the castle's tax, the
// siege schedule, the arena and the hall of fame, the battlefield; the rare
// copies and exchanges, the mercenary splits and the merges by count; the
// board game and the warehouse), so that every window a player opens from
// an NPC is reachable in the sample world. Also the charms whose right
// click opens the option windows (automatic potions, automatic pick-up).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_STEWARD_NPC = 11006;
inline constexpr int SAMPLE_STEWARD_GUILD_PAGE = 11030, SAMPLE_STEWARD_CASTLE_PAGE = 11031;
inline constexpr int SAMPLE_STEWARD_CRAFTS_PAGE = 11032;
// Where the server and the map place the steward: beside the player's start.
inline constexpr float SAMPLE_STEWARD_X = 4200.0f, SAMPLE_STEWARD_Z = 4350.0f;
// The potion pouches (the automatic potion options) and the pick-up charms
// (the automatic pick-up options).
inline constexpr int SAMPLE_POTION_POUCHES[] = {49793, 49880, 49882};
inline constexpr int SAMPLE_PICKUP_CHARMS[] = {47892, 49162, 49783};
// The first potion of each kind the automatic potion window lists (its
// icon shows before any choice is stored).
inline constexpr int SAMPLE_AUTO_POTIONS[] = {48001, 48002, 49305};
inline constexpr uint32_t SAMPLE_AUTO_POTION_COLOURS[] = {0xFFE04040u, 0xFF4040E0u, 0xFF40C040u};
inline constexpr uint32_t SAMPLE_POTION_POUCH_COLOUR = 0xFFD04080u, SAMPLE_PICKUP_CHARM_COLOUR = 0xFF80D040u;

// Adds the steward's pages to the script table.
void AddSampleStewardScripts(ResFileWriter& script);
// Adds the pouches, the charms and the listed potions to the definition
// files.
void AddSampleStewardItems(std::vector<ResFileWriter>& files);
// Writes the pouches', charms' and potions' icons.
void WriteSampleStewardPictures(const std::filesystem::path& root);

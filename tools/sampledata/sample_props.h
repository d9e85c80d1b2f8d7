// The sample zone's props: their definitions, their models and textures,
// and where the zone's object file places them. Trees and rocks on the
// hills, a house and a bridge deck to stand on, a water surface over the
// pond, a safe area round the start, a shop area, the two portal props
// that the zone's information table matches, and grass on the plateau.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/map_writer.h"
#include "support/res_writer.h"

namespace sample_props {
inline constexpr int kPortal = 50210;
inline constexpr int kTree = 50211;
inline constexpr int kRock = 50212;
inline constexpr int kHouse = 50220;
inline constexpr int kBridge = 50221;
inline constexpr int kPondWater = 50222;
inline constexpr int kGrassBase = 52000;  // grass of type t is 52000 + t
inline constexpr int kSafeBox = 54000;
inline constexpr int kShopBox = 54002;

// Where the props stand and how high their tops are.
inline constexpr float kHouseX = 3300.0f, kHouseZ = 3300.0f, kHouseHalf = 192.0f, kHouseRoof = 256.0f;
inline constexpr float kBridgeX = 4096.0f, kBridgeZ = 3000.0f, kBridgeDeck = 40.0f;
// The water box reaches past the pond over its shore, where a fisher stands.
inline constexpr float kPondX = 2304.0f, kPondZ = 5888.0f, kPondHalf = 512.0f, kPondLevel = 30.0f;
inline constexpr float kSafeX = 4096.0f, kSafeZ = 4096.0f, kSafeHalf = 512.0f;
inline constexpr float kShopX = 4800.0f, kShopZ = 4800.0f, kShopHalf = 256.0f;
inline constexpr float kPortalX = 5300.0f, kPortalZ = 4096.0f;
// A second portal on the plateau's north-east edge, behind the start's
// view, leading to a zone whose gate offers a choice of destinations.
inline constexpr float kChoicePortalX = 4700.0f, kChoicePortalZ = 5300.0f;

// The definitions of every prop above (the safe box among the fixed
// preloads too).
void AddDefs(ResFileWriter& doodads);
// The safe box's definition, one of the fixed preloads.
std::string SafeBoxRecord();
// Every prop id, for the zone's preload list.
std::vector<int> Ids();
// The models under doodad\ and their texture under img\doodad\.
void WriteModels(const std::filesystem::path& root);
// The zone's prop records.
std::vector<map_writer::Prop> ValleyProps();
}  // namespace sample_props

// The sample world's maps: the login scene "LOGIN", the character scene
// "KNIGHT_LAND" (128 x 128 tiles each) and the play zone "valley_hunt1"
// (zone 4, 64 x 64 tiles), with their tile textures, sky models and the
// lens pictures.
#pragma once

#include <filesystem>

void WriteSampleMaps(const std::filesystem::path& root);

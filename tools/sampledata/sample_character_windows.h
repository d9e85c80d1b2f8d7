// The attribute and skill windows' own pictures: the three bar images the
// attribute window loads with its body and the skill window's delete-mode
// button.
#pragma once

#include <filesystem>

void WriteSampleCharacterWindowPictures(const std::filesystem::path& root);

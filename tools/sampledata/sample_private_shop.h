// The private shop's own pictures: the title, register and buy boxes and
// the start, end and title buttons.
#pragma once

#include <filesystem>

void WriteSamplePrivateShopPictures(const std::filesystem::path& root);

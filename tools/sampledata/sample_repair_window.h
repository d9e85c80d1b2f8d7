// The repair window's own button, so that entering the sample zone finds
// it: three numbered frames under img/inter/repair/ beside the window's
// body (sample_game_windows.cpp).
#pragma once

#include <filesystem>

void WriteSampleRepairWindowPictures(const std::filesystem::path& root);

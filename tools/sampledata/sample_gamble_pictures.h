// The gamble box's pictures: its buttons (made with the window) and the
// pictures it loads while open (the opening animation, the prize icons,
// the failure, the roulette numbers and the bonus pictures).
#pragma once

#include <filesystem>

void WriteSampleGamblePictures(const std::filesystem::path& root);

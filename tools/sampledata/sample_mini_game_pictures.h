// The mini-game windows' pictures: the gamble box's buttons (made with the
// window) and the pictures it loads while open (the opening animation, the
// prize icons, the failure, the roulette numbers and the bonus pictures),
// and the battlefield side choice's choice button.
#pragma once

#include <filesystem>

void WriteSampleMiniGamePictures(const std::filesystem::path& root);

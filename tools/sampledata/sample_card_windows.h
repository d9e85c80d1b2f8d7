// The pictures of the card trade and card merge windows: the trade
// window's work area (the card picture it loads at every opening) and the
// merge window's merge button.
#pragma once

#include <filesystem>

void WriteSampleCardWindowPictures(const std::filesystem::path& root);

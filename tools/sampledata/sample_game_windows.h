// The pictures of the zone's windows that the UI manager and the windows
// load when they are made (their bodies and buttons), so that entering the
// sample zone finds every picture it asks for.
#pragma once

#include <filesystem>

void WriteSampleGameWindowPictures(const std::filesystem::path& root);

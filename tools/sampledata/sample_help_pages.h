// The help book's pictures: its button strip, the topic buttons of
// editions 0, 2 and 3 (two frames each) and every topic's page slices,
// each slice a labelled JPEG of 301 x 457 in the topic's own colour (the
// second slice of a page a lighter shade), so a page and its scrolling read
// at fixed pixels.
#pragma once

#include <cstdint>
#include <filesystem>

// The colour of a topic's first slice; the second is SampleHelpSliceColour
// with slice 1.
uint32_t SampleHelpSliceColour(int topic, int slice);
void WriteSampleHelpPages(const std::filesystem::path& root);

// The tutorial's sample data: the page window's list button, every page
// picture as a JPEG of one colour (SampleTutorialPageColour, so a running
// client's page reads at fixed pixels), and the script records of the index
// (1796, one choice per chapter) and of the chapters with a record (1797 to
// 1801, one choice per topic).
#pragma once

#include <cstdint>
#include <filesystem>

class ResFileWriter;

inline constexpr int SAMPLE_TUTORIAL_PAGE_WIDTH = 424;
inline constexpr int SAMPLE_TUTORIAL_PAGE_HEIGHT = 220;

uint32_t SampleTutorialPageColour(int chapter, int topic, int page);
void WriteSampleTutorialPictures(const std::filesystem::path& root);
void AddSampleTutorialScripts(ResFileWriter& script);

// The pictures the UI manager loads when it starts: the target boxes, the
// guild-war and duel boards with the class icons (without them it refuses
// to start), the target bars, balloons, NPC dialogs, talk windows, the
// own input boxes and a few window backgrounds. Shared by the tests and the
// sample-world generator, so both write the very same bytes (the target box
// is fingerprinted).
#pragma once

#include <string>
#include <vector>

struct HudPictureFile {
  std::string path;  // relative to the program folder, '/' separated
  std::string bytes;
  bool required;  // the UI manager's start fails without it
};

// The target box frame, ".\img\inter\basic_info\mopbasic_info.tga".
std::string TargetBoxPictureBytes();
// Made once per process (the bytes never change): the UI manager's tests
// write them for every test.
const std::vector<HudPictureFile>& UIManagerPictureFiles();

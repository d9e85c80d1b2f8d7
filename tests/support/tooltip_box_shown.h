// What the shared tooltip box shows, as text a test compares: each shown
// line's number, place, colour, bold flag and text, then the box's corners,
// its visibility, its colour mode and its appended-line count.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> TooltipBoxShown();

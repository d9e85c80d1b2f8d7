// Reads back the lines a tab logger wrote, each without its trailing time
// stamp ("\tDD-hh:mm:ss"), so that tests compare the fields exactly.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> ReadTabLogLines(const std::string& path);

// The error-log files ("ORUN_ERR%03d.TXT") a test run wrote into a folder,
// in number order, for checking what the client logged.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> ReadErrorLogFiles(const std::string& folder);
// Removes them, so a test can look at what one step logs.
void RemoveErrorLogFiles(const std::string& folder);

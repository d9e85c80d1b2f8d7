// Counts the files the process opens for reading while counting is on: this
// file stands in front of open(), which the file layer and FreeType both
// call. A test links it by using it; everything else opens as before.
#pragma once

#include <map>
#include <string>

// Starts counting afresh.
void StartCountingOpens();
void StopCountingOpens();
// The files opened for reading since the start (absolute, normalised
// paths) with how many times each was opened.
std::map<std::string, int> CountedOpens();
// How many times files whose path ends with the suffix (compared without
// regard to case) were opened.
int CountOpensEndingWith(const std::string& suffix);

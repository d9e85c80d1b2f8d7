// The marked names: players whose name tags carry the marker icon. UI
// events fill the set between frames; the zone loop empties it at zone
// entry. Names are compared byte for byte, letter case included.
// Main thread only.
#pragma once

#include <set>
#include <string>

extern std::set<std::string> g_markedNameSet;

// 1 when the set holds the name (0 for null).
int IsMarkedName(const char* name);
// Each answers 1; a null name changes nothing and removing a name the set
// does not hold is ignored.
int AddMarkedName(const char* name);
int RemoveMarkedName(const char* name);
int ClearMarkedNames();

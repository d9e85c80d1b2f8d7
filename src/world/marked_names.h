// The set of marked unit names.
//
// PLACEHOLDER until the world lands: the set holds nothing yet; adding and
// removing a name only report their calls (core/util/placeholder_hooks.h).
#pragma once

int ClearMarkedNames();
void AddMarkedName(const char* name);
void RemoveMarkedName(const char* name);

// The set of marked unit names.
//
// PLACEHOLDER until the world lands: the set holds nothing yet.
#pragma once

int ClearMarkedNames();

#include "rules/unit_selection.h"

void ResetUnitSelection() {}

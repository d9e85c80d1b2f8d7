#include "rules/unit_selection.h"

#include "objects/control_unit_sel.h"

void ResetUnitSelection() { g_bcControlUnitSel.Clear(); }

// The play control's unit selection: the drag selection and the units the
// camera and the controls focus on.
//
// PLACEHOLDER until the play control lands: only the control selection's
// reset is here.
#pragma once

// Clears the drag selection and the control selection (each zone load).
void ResetUnitSelection();

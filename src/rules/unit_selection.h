// The play control's unit selection: the drag selection and the units the
// camera and the controls focus on.
//
// PLACEHOLDER until the play control lands: there is no selection yet.
#pragma once

// Clears the drag selection and the focus record (each zone load).
void ResetUnitSelection();

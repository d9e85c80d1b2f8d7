// What the UI events hand to the consignment market window (79).
//
// PLACEHOLDER until the window lands: it reports its call and the values it
// was given (core/util/placeholder_hooks.h).
#pragma once

#include <cstdint>

class BCPanel;

// The received list: the list object, then three values.
void SetConsignmentList(BCPanel* panel, intptr_t list, int b, int c, int e);

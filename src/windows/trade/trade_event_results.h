// What UI event 29 hands to the consignment market window (79): the
// purchase result, with the listing id in a (low word) and b (high word),
// the remaining count in c and the result code in e.
#pragma once

#include <cstdint>

class BCPanel;

void SetConsignmentList(BCPanel* panel, intptr_t a, int b, int c, int e);

/*
 * Sends a marker action with a fixed code through SendPlayerUnitAction.
 */
#include "item_use_fixture.h"

#include "rules/player_unit_action.h"

int ItemUseTest::SendMarker() { return SendPlayerUnitAction(kMarkerCode, 0xABCD); }

/*
 * Passes each use request straight to SendPlayerUnitAction and returns its result unchanged; the
 * third argument is ignored.
 */
#include "windows/inventory/inventory_use_requests_stand_in.h"

#include <cstdint>

#include "ui/ui_requests.h"

// PLACEHOLDER: see the header.
int RequestUseItem(int itemId, int cell, int) { return SendPlayerUnitAction(8005, uint32_t(itemId), uint32_t(cell)); }
int RequestUseItem2(int itemId, int cell, int) { return SendPlayerUnitAction(8016, uint32_t(itemId), uint32_t(cell)); }

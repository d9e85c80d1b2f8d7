// What a unit's appearance build puts into its model for one draw: the worn
// parts it keeps and how each is applied, then the fixed costume or outfit
// definitions. Built on the stack by BCVoUnit::BuildLook and applied by
// BCVoUnit::ApplyLook; the build reads only the unit, its worn parts and
// constant tables, so the unit keeps it between frames (unit_look_cache.h).
#pragma once

#include <cstdint>

#include "Share/unit_worn/unit_costume_tables.h"

enum UnitLookMode : int {
  // The model passes: class hiding, costume sets and outfits.
  UNIT_LOOK_DRESSED = 0,
  // The overlay's build: every worn part as it is.
  UNIT_LOOK_WORN = 1,
};

enum UnitLookEntryKind : uint8_t {
  UNIT_LOOK_BODY = 0,         // a worn body part (slot)
  UNIT_LOOK_EQUIP_WHOLE = 1,  // a worn item, every part
  UNIT_LOOK_EQUIP_PART = 2,   // a worn item, one part (part)
  UNIT_LOOK_EQUIP_SLOT = 3,   // a worn item, the parts of its slot
  UNIT_LOOK_FIXED_EQUIP = 4,  // an item definition (def id)
  UNIT_LOOK_FIXED_BODY = 5,   // a body-part definition (def id)
};

struct BSUnitLookEntry {
  uint8_t byKind = 0;
  uint8_t bySlot = 0;
  uint8_t byPart = 0;
  int32_t iDefId = 0;  // the worn part's id, or the fixed definition's
};

inline constexpr int UNIT_LOOK_MAX_ENTRIES = 11 + 23 + UNIT_COSTUME_MAX_EQUIP + UNIT_COSTUME_MAX_BODY;

struct BSUnitLook {
  int32_t iCostume = UNIT_COSTUME_NONE;
  int32_t bOutfit = 0;
  int32_t iOutfitVariant = 0;
  int32_t iBodyType = 0;
  int32_t iCount = 0;
  BSUnitLookEntry aEntries[UNIT_LOOK_MAX_ENTRIES];
  void Add(uint8_t kind, int slot, int part, int defId) {
    if (iCount >= UNIT_LOOK_MAX_ENTRIES) return;
    aEntries[iCount++] = BSUnitLookEntry{kind, uint8_t(slot), uint8_t(part), defId};
  }
};

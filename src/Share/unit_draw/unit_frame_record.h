// What the first unit pass of a drawn frame finds of a unit, for the other
// passes of the same frame (the model, lit, ground-shadow and overlay
// passes): which of them draw it and how, and the look the last appearance
// apply of the frame left in its model. The passes of one frame read one
// unit state, so a record holds only in the frame it was made in
// (g_uModelPoseFrame, never 0); outside a frame nothing is kept and each
// draw decides afresh, so a change made between frames shows in the next.
#pragma once

#include <cstdint>

class BCUnitModel;

// The ground-shadow pass's decision.
enum UnitFrameShadow : uint8_t {
  UNIT_FRAME_SHADOW_NONE = 0,     // not drawn (answers 0)
  UNIT_FRAME_SHADOW_MODEL = 1,    // the unit's model
  UNIT_FRAME_SHADOW_SIDE = 2,     // the team side model's shadow
  UNIT_FRAME_SHADOW_SKIPPED = 3,  // nothing drawn, answers 1 (a meca driver riding its companion)
};

struct BSUnitFrameRecord {
  // The frame the passes' decisions below were made in; 0: none.
  uint32_t uFrame = 0;
  uint8_t bySeen = 0;      // the model pass: 0 hidden, 1 as itself, 2 as the team side model
  uint8_t byDrawMode = 0;  // the lit pass: GetDrawMode
  uint8_t byShadow = 0;    // UnitFrameShadow
  // The look mode (UnitLookMode) the model holds from the frame's last
  // apply, while uLookFrame is the frame: applied to pLookModel at
  // iLookLevel under asset generation uLookGeneration, leaving the model's
  // write count at uLookWrites; iBodyType is the look's body type.
  uint8_t byLookMode = 0;
  uint32_t uLookFrame = 0;
  uint32_t uLookWrites = 0;
  uint32_t uLookGeneration = 0;
  int32_t iLookLevel = 0;
  int32_t iBodyType = 0;
  BCUnitModel* pLookModel = nullptr;
  // Kept across frames (UnitWornEquipSlots): the equipment slots whose
  // handle names a part, bit i for slot i, and whether a handle holds a
  // negative index, as the handles stood under worn part count
  // uWornWrites; bWornKnown: made at all.
  uint32_t uWornEquip = 0;
  uint32_t uWornWrites = 0;
  uint8_t bWornKnown = 0;
  uint8_t bWornNegative = 0;
};

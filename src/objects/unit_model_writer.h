// Where the parts' apply-to-model operations write: a unit's model (its
// body and equipment slots, its colour and glow values), or only a pair of
// value arrays of the caller's. With a record, every write made is also
// appended to it, so that the same writes can be made again into the same
// model without looking the parts' models up (the unit's kept appearance
// build replays them). Writes past the slots and values are ignored (a
// body slot's still marks the model changed, as SetBodySlot does). The
// writer changes what it points at, never itself. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "objects/unit_model_slot.h"

class BCUnitModel;

enum UnitModelWriteKind : uint8_t {
  UNIT_MODEL_WRITE_BODY_SLOT = 0,   // SetBodySlot(slot, index)
  UNIT_MODEL_WRITE_EQUIP_SLOT = 1,  // SetEquipSlot(&slot, index)
  UNIT_MODEL_WRITE_COLOUR = 2,      // m_awColourValues[index] = value
  UNIT_MODEL_WRITE_GLOW = 3,        // m_abyGlowValues[index] = value
};

// One write made into a unit's model.
struct BSUnitModelWrite {
  uint8_t byKind = 0;
  uint8_t byIndex = 0;
  uint16_t wValue = 0;
  BCUnitModelSlot slot;
};

class BCUnitModelWriter {
 public:
  // Into model (null: nothing is written), each write appended to record
  // when one is given.
  explicit BCUnitModelWriter(BCUnitModel* model, std::vector<BSUnitModelWrite>* record = nullptr);
  // Only colour and glow values, into arrays laid out as the model's (body
  // slots, then equipment slots); a null array is left out.
  BCUnitModelWriter(uint16_t* colourValues, uint8_t* glowValues);

  BCUnitModel* GetModel() const { return m_pModel; }
  void SetBodySlot(const BCUnitModelSlot& slot, int index) const;
  void SetEquipSlot(const BCUnitModelSlot& slot, int index) const;
  void SetColourValue(int index, uint16_t value) const;
  void SetGlowValue(int index, uint8_t value) const;

 private:
  BCUnitModel* m_pModel = nullptr;
  uint16_t* m_pwColourValues = nullptr;
  uint8_t* m_pbyGlowValues = nullptr;
  std::vector<BSUnitModelWrite>* m_pRecord = nullptr;
};

// Makes the recorded writes again, in order, into model.
void ReplayUnitModelWrites(const std::vector<BSUnitModelWrite>& writes, BCUnitModel* model);
// What replaying the writes into a model whose slots already hold them
// does: the colour and glow values written again, the held meshes let go,
// and the model marked changed where a body slot is written.
void ReplayUnitModelValues(const std::vector<BSUnitModelWrite>& writes, BCUnitModel* model);

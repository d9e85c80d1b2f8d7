/*
 * Passes slot, colour and glow writes to a unit model, or to two bare arrays, and logs the
 * accepted ones so that they can be repeated. Each setter checks its target and index first, then
 * writes, then appends to the record if there is one. The two replay functions go straight to the
 * model, so a replay adds nothing to a record.
 */
#include "objects/unit_model_writer.h"

#include "objects/unit_model.h"

BCUnitModelWriter::BCUnitModelWriter(BCUnitModel* model, std::vector<BSUnitModelWrite>* record)
    : m_pModel(model),
      m_pwColourValues(model ? model->m_awColourValues : nullptr),
      m_pbyGlowValues(model ? model->m_abyGlowValues : nullptr),
      m_pRecord(record) {}

// The model and record stay null here, so the slot setters return at once and no write is
// recorded.
BCUnitModelWriter::BCUnitModelWriter(uint16_t* colourValues, uint8_t* glowValues)
    : m_pwColourValues(colourValues), m_pbyGlowValues(glowValues) {}

void BCUnitModelWriter::SetBodySlot(const BCUnitModelSlot& slot, int index) const {
  if (m_pModel == nullptr) return;
  // Any index marks the model changed; one outside the slots is kept as
  // 0xFF, which the model ignores as well.
  const uint8_t kept = unsigned(index) < unsigned(UNIT_MODEL_BODY_SLOTS) ? uint8_t(index) : uint8_t(0xFF);
  m_pModel->SetBodySlot(slot, index);
  // Cast straight to a byte, an index of 300 would be stored as 44; 0xFF keeps it recognisably out
  // of range on replay.
  if (m_pRecord) m_pRecord->push_back(BSUnitModelWrite{UNIT_MODEL_WRITE_BODY_SLOT, kept, 0, slot});
}

void BCUnitModelWriter::SetEquipSlot(const BCUnitModelSlot& slot, int index) const {
  if (m_pModel == nullptr || unsigned(index) >= unsigned(UNIT_MODEL_EQUIP_SLOTS)) return;
  m_pModel->SetEquipSlot(&slot, index);
  if (m_pRecord) m_pRecord->push_back(BSUnitModelWrite{UNIT_MODEL_WRITE_EQUIP_SLOT, uint8_t(index), 0, slot});
}

void BCUnitModelWriter::SetColourValue(int index, uint16_t value) const {
  // The unsigned comparison also refuses negatives: -1 becomes 4294967295.
  if (m_pwColourValues == nullptr || unsigned(index) >= unsigned(UNIT_MODEL_COLOUR_VALUES)) return;
  m_pwColourValues[index] = value;
  if (m_pRecord) m_pRecord->push_back(BSUnitModelWrite{UNIT_MODEL_WRITE_COLOUR, uint8_t(index), value, {}});
}

void BCUnitModelWriter::SetGlowValue(int index, uint8_t value) const {
  if (m_pbyGlowValues == nullptr || unsigned(index) >= unsigned(UNIT_MODEL_COLOUR_VALUES)) return;
  m_pbyGlowValues[index] = value;
  if (m_pRecord) m_pRecord->push_back(BSUnitModelWrite{UNIT_MODEL_WRITE_GLOW, uint8_t(index), value, {}});
}

// Colour and glow indices are used unchecked, so the list must come from a writer, which records
// only indices that passed its range check.
void ReplayUnitModelWrites(const std::vector<BSUnitModelWrite>& writes, BCUnitModel* model) {
  if (model == nullptr) return;
  for (const BSUnitModelWrite& w : writes) {
    switch (w.byKind) {
      case UNIT_MODEL_WRITE_BODY_SLOT: model->SetBodySlot(w.slot, w.byIndex); break;
      case UNIT_MODEL_WRITE_EQUIP_SLOT: model->SetEquipSlot(&w.slot, w.byIndex); break;
      case UNIT_MODEL_WRITE_COLOUR: model->m_awColourValues[w.byIndex] = w.wValue; break;
      case UNIT_MODEL_WRITE_GLOW: model->m_abyGlowValues[w.byIndex] = uint8_t(w.wValue); break;
      default: break;
    }
  }
}

void ReplayUnitModelValues(const std::vector<BSUnitModelWrite>& writes, BCUnitModel* model) {
  if (model == nullptr) return;
  model->ReleaseMeshes();
  for (const BSUnitModelWrite& w : writes) {
    switch (w.byKind) {
      // Only the mark is needed, as the slot already holds its value; equipment slot writes fall
      // to the default for the same reason.
      case UNIT_MODEL_WRITE_BODY_SLOT: model->m_bDirty = 1; break;
      case UNIT_MODEL_WRITE_COLOUR: model->m_awColourValues[w.byIndex] = w.wValue; break;
      case UNIT_MODEL_WRITE_GLOW: model->m_abyGlowValues[w.byIndex] = uint8_t(w.wValue); break;
      default: break;
    }
  }
}

// The player behind a summoned creature.
#pragma once

class BCVoUnit;

// The unit of the creature's master handle; null for a null unit or a
// handle that resolves to no unit.
BCVoUnit* GetSohwansuMasterUnit(BCVoUnit* unit);

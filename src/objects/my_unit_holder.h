// The holder of the local player's unit. The world update names the unit
// (SetUnit); every zone change forgets it, and the registry forgets it when
// it frees the unit, so the pointer never outlives its unit. Each change
// publishes the unit's name for the network thread (core/state/player_names.h).
#pragma once

class BCVoUnit;

class BCMyUnitHolder {
 public:
  // The player's unit, or null when there is none.
  BCVoUnit* GetUnit() const { return m_pUnit; }
  // The same asked through the unit interface.
  BCVoUnit* GetAsUnit() const;
  // Stores the unit and makes it the only member of the control selection. 1.
  int SetUnit(BCVoUnit* unit);
  // Stores the unit alone.
  void Set(BCVoUnit* unit);
  // Forgets the unit. 0.
  int ClearUnit();
  // Forgets the unit (every zone change).
  void Reset();

 private:
  BCVoUnit* m_pUnit = nullptr;
};

extern BCMyUnitHolder g_bcMyUnit;

// The holder of the local player's unit.
//
// PLACEHOLDER until the instance manager lands: it keeps a plain pointer
// that the unit code (or a test) sets.
#pragma once

class BCVoUnit;

class BCMyUnitHolder {
 public:
  // The player's unit, or null when there is none.
  BCVoUnit* GetUnit() const { return m_pUnit; }
  // The same seen through its unit interface.
  BCVoUnit* GetAsUnit() const { return m_pUnit; }
  void Set(BCVoUnit* unit) { m_pUnit = unit; }
  void Reset() { m_pUnit = nullptr; }

 private:
  BCVoUnit* m_pUnit = nullptr;
};

extern BCMyUnitHolder g_bcMyUnit;

// The units under the player's direct control: the own unit or up to two
// summoned creatures. They take the click-to-move and action commands, each
// carries the control-selected mark, and one of them is the focus that the
// camera follows and the minimap and the scene centre on.
//
// Entries are plain unit pointers: a unit leaving the world or the spatial
// index removes itself (RemoveUnit), and the registry takes every unit it
// frees out of the selection first, so no entry outlives its unit.
// Main thread only.
#pragma once

#include <cstdint>

class BCVoObject;
class BCVoUnit;

inline constexpr int CONTROL_SEL_MAX = 3;
// Units further apart than this (squared, in x and z) cannot be selected
// together by SelectGroup.
inline constexpr float CONTROL_SEL_GROUP_RANGE_SQ = 3211264.0f;  // 1792 units
inline constexpr int TEXT_CONTROL_SEL_TOO_FAR = 1724;

class BCControlUnitSel {
 public:
  // Empties the record; the units keep their marks.
  void Clear();
  // Clears the mark of every entry; count and entries stay.
  void ReleaseAll();
  // Makes the unit the only entry, marks it and points the camera at it.
  // A null unit leaves the selection empty.
  void Select(BCVoUnit* unit);
  // Makes the first n units (at most three) the entries, marks them and
  // points the camera at the focus; n = 1 is Select, n <= 0 nothing.
  void SelectMany(BCVoUnit* const* units, int n);
  // Takes the unit out (clearing its mark); an emptied selection falls
  // back to the player's unit. Points the camera at the focus either way.
  void RemoveUnit(BCVoUnit* unit);
  // The unit the camera follows: the single entry; else the player's unit
  // while it is marked, else the first entry. Null without a player unit.
  BCVoUnit* GetFocusUnit() const;
  // The player's position when it is an entry, else the focus unit's;
  // zeros without either.
  void GetFocusPos(float* x, float* y, float* z) const;
  BCVoUnit* GetFirstEntryUnit() const;
  int HasMyUnit() const;
  int IsMyUnitAlone() const;
  int IsSingle() const { return m_iCount == 1; }
  // 1 when there is an entry and every entry is a summoned creature.
  int AllAreCreatures() const;
  // 1 when the object is the player's unit or one of its creatures.
  int IsMyUnitOrCreature(const BCVoObject* object) const;
  // Moves the control to the player's next summoned creature.
  void SelectNext();
  // Takes the player together with its creatures (all set) or cycles
  // between them (all clear).
  void SelectGroup(int all);
  // 1 when the unit is an entry.
  int Contains(const BCVoUnit* unit) const;

  int m_iCount = 0;
  BCVoUnit* m_apUnits[CONTROL_SEL_MAX] = {};
};

extern BCControlUnitSel g_bcControlUnitSel;

// Points the camera at the unit, raised to its camera height; nothing for null.
void LookAtUnit(BCVoUnit* unit);

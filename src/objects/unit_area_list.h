// The two lists of units whose area status effect is running
// (g_areaEffectListA and g_areaEffectListB): intrusive, newest first, the
// links kept in the unit (one pair per list). A range query answers the
// first listed unit whose effect radius covers a unit or a point and that
// is the asking unit or shares its guild. A unit leaves its list when its
// effect ends; every list is emptied at process start, exit and zone
// change; a unit leaving the world while listed must be removed first.
// Main thread only.
#pragma once

class BCVoObject;
class BCVoUnit;

class BCUnitAreaList {
 public:
  // Which link pair of the unit the list uses: 0 (list A) or 1 (list B).
  explicit BCUnitAreaList(int linkIndex) : m_iLink(linkIndex) {}

  // Empties the list (the units' links are left as they are). 1.
  int ClearAreaEffectList();
  // Links the unit at the front and answers it. A unit already on the list
  // is left where it stands: linked again it would name itself as its next.
  BCVoUnit* PushAreaEffectUnit(BCVoUnit* unit);
  // Unlinks the unit (its successor becomes the head when it was the head)
  // and clears both its links; answers it. A unit not on the list keeps the
  // list as it is.
  BCVoUnit* RemoveAreaEffectUnit(BCVoUnit* unit);
  // 1 with the first listed unit covering the asker's x and z that is the
  // asker or has the asker's guild (names compared ignoring case); else 0
  // and null.
  int FindCoveringUnit(BCVoUnit* asker, BCVoUnit** outListed) const;
  // The same at the point object's x and z, for the given unit.
  int FindCoveringUnitAt(BCVoObject* point, BCVoUnit* unit, BCVoUnit** outListed) const;

  // The shared rules' names of the two queries: the unit's own reach, and
  // the reach of a unit with the membership tested against another.
  int FindUnitNear(BCVoUnit* unit, BCVoUnit** outListed) const { return FindCoveringUnit(unit, outListed); }
  int FindUnitNearExcept(BCVoUnit* unit, BCVoUnit* other, BCVoUnit** outListed) const;

  // 1 when the unit is linked into this list.
  int Contains(const BCVoUnit* unit) const;
  BCVoUnit* GetHead() const { return m_pHead; }

 private:
  int Find(float x, float z, BCVoUnit* relation, BCVoUnit** outListed) const;

  BCVoUnit* m_pHead = nullptr;
  int m_iLink;
};

// List A: status bit 0x20000 of the first status word; list B: 0x10000.
extern BCUnitAreaList g_areaEffectListA;
extern BCUnitAreaList g_areaEffectListB;

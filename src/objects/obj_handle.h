// A weak reference to a world object: its registry index and serial. It
// resolves only while the registry slot of that index holds a live object
// with that serial, so a handle never keeps an object alive and never
// reaches an object that was removed, even when its slot has been reused.
#pragma once

#include <cstdint>

#include "objects/vo_object.h"

class BCVoUnit;
class BCEquipment;
class BCBodyCompo;

class BCObjHandle {
 public:
  // Takes the object's registry index and serial; null clears both.
  void Set(const BCVoObject* object);
  // The object, or null when the index is 0, the slot holds nothing live
  // or the object's serial differs.
  BCVoObject* Get() const;
  BCVoUnit* GetUnit() const;
  BCEquipment* GetEquipment() const;
  BCBodyCompo* GetBodyCompo() const;
  // The object resolves and is still in the world (a dead unit counts).
  bool IsActive() const;
  // The object resolves and its state is 1.
  bool IsActiveState1() const;

  int m_iIndex = 0;  // 0: no object
  uint32_t m_uSerial = 0;
};

// A weak reference to a world object: its registry index and serial. It
// resolves only while the registry slot of that index holds a live object
// with that serial, so a handle never keeps an object alive and never
// reaches an object that was removed, even when its slot has been reused.
//
// The objects live in the game layer, above this one: the object registry
// installs g_objHandleHooks at start-up, through which a handle learns an
// object's index and serial, finds the object again and asks it what it is.
// Until they are installed a handle stays empty and resolves to null.
#pragma once

#include <cstdint>

class BCVoObject;
class BCVoUnit;
class BCEquipment;
class BCBodyCompo;

struct ObjHandleHooks {
  // The object's registry index (0: not registered) and serial.
  void (*pfnIdentify)(const BCVoObject* object, int* outIndex, uint32_t* outSerial) = nullptr;
  // The live object in the index's slot when it carries that serial, else null.
  BCVoObject* (*pfnResolve)(int index, uint32_t serial) = nullptr;
  // What a resolved object is: its unit, item or body-part self (or null)
  // and its state byte.
  BCVoUnit* (*pfnAsUnit)(BCVoObject* object) = nullptr;
  BCEquipment* (*pfnAsEquipment)(BCVoObject* object) = nullptr;
  BCBodyCompo* (*pfnAsBodyCompo)(BCVoObject* object) = nullptr;
  int (*pfnGetState)(const BCVoObject* object) = nullptr;
};
extern ObjHandleHooks g_objHandleHooks;

class BCObjHandle {
 public:
  // Takes the object's registry index and serial; null clears both.
  void Set(const BCVoObject* object);
  // The object while it is still registered under the handle's serial, or
  // null (also for an empty handle).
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

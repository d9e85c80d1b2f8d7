// A weak reference to a world object: its registry index and serial. It
// resolves only while the registry slot of that index holds an object with
// that serial, so a handle never keeps an object alive.
//
// The objects live in the game layer, above this one: the object registry
// installs g_objHandleHooks at start-up, through which a handle learns an
// object's index and serial and finds the object again. Until they are
// installed a handle stays empty and resolves to null.
#pragma once

#include <cstdint>

class BCVoObject;

struct ObjHandleHooks {
  // The object's registry index (0: not registered) and serial.
  void (*pfnIdentify)(const BCVoObject* object, int* outIndex, uint32_t* outSerial) = nullptr;
  // The object in the index's slot when it carries that serial, else null.
  BCVoObject* (*pfnResolve)(int index, uint32_t serial) = nullptr;
};
extern ObjHandleHooks g_objHandleHooks;

class BCObjHandle {
 public:
  // Takes the object's registry index and serial; null clears both.
  void Set(const BCVoObject* object);
  // The object while it is still registered under the handle's serial, or
  // null (also for an empty handle).
  BCVoObject* Get() const;

  int m_iIndex = 0;  // 0: no object
  uint32_t m_uSerial = 0;
};

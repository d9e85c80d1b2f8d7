// A weak reference to a world object: its registry index and serial. It
// resolves only while the registry slot of that index holds an object with
// that serial, so a handle never keeps an object alive.
//
// Placeholder until the object registry lands: only the construction of a
// handle from an object is here, and BCVoObject carries just the registry
// fields a handle copies, its position and its server id.
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

class BCVoObject {
 public:
  int32_t m_iDefId = 0;   // the definition it was made from; 0: none
  int m_iRegIndex = 0;    // 0: not registered
  uint32_t m_uSerial = 0;
  Vec3 m_vPos;           // x, y (height), z in world units
  int m_iServerId = 0;   // the server's id of the object; 0: none
};

class BCObjHandle {
 public:
  // Takes the object's registry index and serial; null clears both.
  void Set(const BCVoObject* object);

  int m_iIndex = 0;  // 0: no object
  uint32_t m_uSerial = 0;
};

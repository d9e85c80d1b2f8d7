// Counts the changes of what a worn part shows: its definition, level
// values and grade, a part leaving the registry or the living (a unit's
// handle to it then answers no object), and a unit's worn handle set to
// another part. A unit's kept appearance build and the worn slots its
// overlay visits, checked under the same count with its own inputs
// unchanged, still hold without reading every part or handle again
// (Share/unit_worn/unit_look_cache.h). The setters count only a real
// change. Main thread only.
#pragma once

#include <cstdint>

#include "core/util/obj_handle.h"

extern uint32_t g_uWornPartWrites;

inline void NoteWornPartWrite() { ++g_uWornPartWrites; }

// A unit's handle to a part it wears: a handle whose every write that
// changes it counts as a worn part write. The plain handle is a private
// base, so that no write reaches it uncounted through a base reference.
class BCWornHandle : private BCObjHandle {
 public:
  using BCObjHandle::Get;
  using BCObjHandle::GetBodyCompo;
  using BCObjHandle::GetEquipment;
  using BCObjHandle::GetUnit;
  using BCObjHandle::IsActive;
  using BCObjHandle::IsActiveState1;

  void Set(const BCVoObject* object) {
    const BCObjHandle was = *this;
    BCObjHandle::Set(object);
    Changed(was);
  }
  BCWornHandle& operator=(const BCObjHandle& handle) {
    const BCObjHandle was = *this;
    static_cast<BCObjHandle&>(*this) = handle;
    Changed(was);
    return *this;
  }
  // The registry index (0: no part) and serial, read only.
  int Index() const { return m_iIndex; }
  uint32_t Serial() const { return m_uSerial; }
  const BCObjHandle& Handle() const { return *this; }

 private:
  void Changed(const BCObjHandle& was) {
    if (was.m_iIndex != m_iIndex || was.m_uSerial != m_uSerial) NoteWornPartWrite();
  }
};

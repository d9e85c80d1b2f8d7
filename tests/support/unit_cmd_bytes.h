// The body of message 201 (a unit command) as the server reads it, written
// from the wire layout: reserved byte, server tick, code, actor, three
// parameters, then the x, y, z floats.
#pragma once

#include <cstdint>
#include <string>

#include "support/le_bytes.h"

inline std::string UnitCmdBody(uint32_t tick, uint32_t code, uint32_t actor, uint32_t p1 = 0, uint32_t p2 = 0,
                               uint32_t p3 = 0, float x = 0, float y = 0, float z = 0) {
  std::string s;
  PutLe8(s, 0);
  PutLe32(s, tick);
  PutLe32(s, code);
  PutLe32(s, actor);
  PutLe32(s, p1);
  PutLe32(s, p2);
  PutLe32(s, p3);
  PutLeF32(s, x);
  PutLeF32(s, y);
  PutLeF32(s, z);
  return s;
}

// The small helpers of the server-side unit rules: the 16-bit reader step,
// the seven-word block and the one-argument call.
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/vo_unit_server_rules.h"
#include "core/util/mem_reader.h"
#include "objects/vo_object.h"

uint32_t g_adwUnitServerWords[7] = {};

int ReadU16Step(CMemReader& cursor, uint16_t* out) { return cursor.ReadU16(out); }

void BCVoUnit::ClearServerWords() { std::memset(g_adwUnitServerWords, 0, sizeof g_adwUnitServerWords); }

int CallObjectOp(BCVoObject* object, int (BCVoObject::*op)(int), int arg) {
  if (object == nullptr || op == nullptr) return 0;
  return (object->*op)(arg);
}

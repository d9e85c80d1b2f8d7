// What the fight reads from the server, on arbitrary bytes under ASan and
// UBSan: the worn-item state blocks (option, value and word blocks) read one
// after another from one buffer in the order the input picks, and the
// damage events of the floating numbers on a unit near and far from the
// focused unit. An input is a u8 selector and the bytes it is given.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_draw/unit_number_list_hooks.h"
#include "core/pool/delayed_call_list.h"
#include "fuzz/fuzz_support.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "support/wire_builder.h"

namespace {

std::vector<std::string> Seeds() {
  WireBuilder options;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    if (slot % 7 == 0)
      options.U8(1).Bytes(std::string(23, char(slot)));
    else
      options.U8(0);
  }
  WireBuilder values;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) values.U8(uint8_t(slot & 1)).U32(slot & 1 ? 1000u + slot : 0u);
  const std::string words =
      WireBuilder().U8(0x81).U8(0).U8(0x10).U8(0).U8(0xC0).U16(1).U16(2).U16(3).U16(4).U16(5).Body();
  std::string event(17, '\0');
  event[0] = 29;
  event[1] = '\x10';
  event[9] = '\xF0';
  return {
      std::string(1, '\x00') + std::string("\x00\x01\x02", 3) + options.Body() + values.Body() + words,
      std::string(1, '\x01') + event,
      std::string(1, '\x01') + std::string("\x02\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 9),
  };
}

void ReadBlocks(const std::vector<uint8_t>& bytes) {
  BCVoUnit unit;
  unit.InitFromDef(nullptr);
  if (bytes.size() < 3) return;
  int (BCVoUnit::*readers[])(const uint8_t*&, const uint8_t*) = {
      &BCVoUnit::ReadSlotOptionBlock, &BCVoUnit::ReadSlotValueBlock, &BCVoUnit::ReadSlotWordBlock};
  const uint8_t* cursor = bytes.data() + 3;
  const uint8_t* end = bytes.data() + bytes.size();
  for (int i = 0; cursor < end && (unit.*readers[bytes[size_t(i % 3)] % 3])(cursor, end); ++i) {
  }
  volatile int sink = 0;
  for (int slot = -1; slot <= UNIT_WORN_SLOTS; ++slot)
    if (const uint8_t* record = unit.GetWornOptionRecord(slot))
      sink = sink + record[BCVoUnit::WORN_OPTION_RECORD_SIZE - 1];
  (void)sink;
}

int CountAdded(int, int, int, int64_t, float, int) { return 1; }

BCVoUnit* g_pFocus = nullptr;

void FloatNumbers(const std::vector<uint8_t>& bytes) {
  g_bcMyUnit.Set(g_pFocus);
  g_bcControlUnitSel.Select(g_pFocus);
  // Always 17 bytes: the event record is a fixed packed record.
  std::vector<uint8_t> record(17, 0);
  for (size_t i = 0; i < record.size() && i < bytes.size(); ++i) record[i] = bytes[i];
  BCVoUnit unit;
  unit.InitFromDef(nullptr);
  const uint8_t where = bytes.size() > 17 ? bytes[17] : 0;
  unit.SetPosF(float(where) * 8.0f, float(int8_t(where)), 0);
  unit.m_byUnitCategory = where & 1;
  unit.ShowFloatingNumbers(record.data());
  g_bcControlUnitSel.Clear();
  g_bcMyUnit.Set(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  g_unitNumberListHooks.pfnAdd = CountAdded;
  InstallObjHandleHooks();
  g_bcDelayedCallList.Init();
  g_bcInstMgr.Init();
  // The focused unit, registered so the holder's handle finds it.
  g_pFocus = new BCVoUnit;
  g_pFocus->InitFromDef(nullptr);
  g_pFocus->m_bInWorld = 1;
  if (g_bcInstMgr.Add(g_pFocus) == 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  if (size < 1 || size > 8192) return 0;
  // Each part gets a copy of exactly its bytes, so ASan sees a read past them.
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (data[0] % 2 == 0)
    ReadBlocks(bytes);
  else
    FloatNumbers(bytes);
  return 0;
}

// The bag readers on arbitrary bytes, under ASan and UBSan: the two bag
// message forms through the packet coder, the cell record list, the time
// list, the two persistent-data records and the warehouse's page walk. An
// input is a u8 reader selector and the bytes that reader is given. Three
// item definitions (1 x 1, 2 x 2, 1 x 3) make the rectangles real.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "net/coder.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/chango_inv.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/my_pd.h"
#include "support/bag_format_writer.h"

namespace {

constexpr uint16_t kIds[] = {40001, 40002, 40003};
constexpr uint8_t kSizes[][2] = {{1, 1}, {2, 2}, {1, 3}};

void MakeDefs() {
  for (int i = 0; i < 3; ++i) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, kIds[i]);
    def->m_iDefId = kIds[i];
    def->m_byCellWidth = kSizes[i][0];
    def->m_byCellHeight = kSizes[i][1];
    g_bcVoDefMgr.AddDef(def, kIds[i]);
  }
}

std::vector<std::string> Seeds() {
  std::vector<BagFixtureCell> cells(3);
  for (int i = 0; i < 3; ++i) {
    cells[size_t(i)].cell = cells[size_t(i)].anchor = uint16_t(i * 9);
    cells[size_t(i)].defId = kIds[i];
    cells[size_t(i)].count = i + 1;
    cells[size_t(i)].attack = uint16_t(250 + 30 * i);
    cells[size_t(i)].defence = uint16_t(180 + 30 * i);
  }
  BagRecordFixtureEntry e;
  e.cellPlusOne = 10;
  e.defId = kIds[1];
  e.anchor = 9;
  e.flags = 0x1FFE & ~0x0008 & ~0x0020;
  BagRecordFixtureEntry hand;
  hand.flags = 0x0004;
  hand.defId = kIds[0];
  return {
      std::string(1, '\0') + WriteBagMessageLong(cells),
      std::string(1, '\1') + WriteBagMessageShort(cells),
      std::string(1, '\2') + WriteBagRecordList({e, hand}),
      std::string(1, '\3') + WriteBagTimeList({{1, 5}, {200, 7}}),
  };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  MakeDefs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  if (size < 1 || size > 60000) return 0;
  const int which = data[0] % 7;
  // The reader gets a copy of exactly its bytes, so ASan sees a read past them.
  std::vector<uint8_t> bytes(data + 1, data + size);
  const int n = int(bytes.size());
  static BCInvBag bag;
  static BCInvBag second;
  static BCChangoInv chango;
  static bool ready = false;
  if (!ready) {
    bag.Init(8, 18);
    second.Init(8, 3);
    chango.Init();
    ready = true;
  }
  switch (which) {
    case 0:
    case 1: {
      std::vector<uint8_t> packet(size_t(n) + 4);
      packet[0] = uint8_t(n);
      packet[1] = uint8_t(n >> 8);
      std::copy(bytes.begin(), bytes.end(), packet.begin() + 4);
      CCoder coder;
      coder.AttachReader(packet.data());
      if (which == 0)
        bag.ReadMessage(coder);
      else
        second.ReadMessageShort(coder);
      break;
    }
    case 2:
      bag.LoadFromRecords(bytes.data(), n);
      second.LoadFromRecords(bytes.data(), n);
      break;
    case 3: bag.LoadTimes(bytes.data(), n); break;
    case 4: bag.ReadRecord(bytes.data(), n); break;
    case 5: second.ReadPacked(bytes.data(), n); break;
    default: chango.ReadPages(bytes.data(), n); break;
  }
  // Whatever was read must write back out within bounds.
  std::vector<uint8_t> out(PACKET_BUFFER_SIZE);
  CCoder writer;
  writer.AttachWriter(out.data());
  bag.WriteMessage(writer);
  BCInvBag copy;
  bag.CopyTo(&copy, 1);
  return 0;
}

// The test server's own writer of the long bag message and the cell record
// list (Python, from the same tables) read by the client's readers to the
// expected cells: a layout misread on both sides cannot pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "net/coder.h"
#include "rules/tables/inv_bag.h"
#include "support/bag_format_writer.h"
#include "support/bag_world_fixture.h"
#include "support/test_server_process.h"

namespace {

// The bytes the server's writer prints for the sample.
std::string ServerBytes(const char* which) {
  // The writer runs as a separate Python process and prints hex digits, and the argument chooses
  // which sample. If the pipe cannot be opened, the result is empty.
  const std::string command = "python3 " + SourceDir() + "/tests/server/serverlib/bags.py " + which;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string hex;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) hex.append(buffer, n);
  pclose(pipe);
  std::string bytes;
  // Two digits make one byte, so "0a" becomes 10. The walk ends at the first newline, and a single
  // digit left at the end is dropped.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    if (hex[i] == '\n') break;
    bytes.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// The definitions have to be added before OpenDefs, and the bag comes after them. It is 8 cells
// wide and 18 high, so cell 143 is the last one.
class BagServerBytesTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    AddItemDef(40001, {});
    AddItemDef(40002, {2, 2});
    AddItemDef(40010, {1, 1, 1});
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(bag.Init(8, 18), 1);
  }
  BCInvBag bag;
};

TEST_F(BagServerBytesTest, TheServersLongBagMessageReadsToItsCells) {
  std::string packet = WrapBagPacket(300, ServerBytes("message"));
  // Stops here if the writer gave nothing or too little, before the reader is tried on it.
  ASSERT_GT(packet.size(), 3733u);
  CCoder coder;
  coder.AttachReader(reinterpret_cast<uint8_t*>(packet.data()));
  ASSERT_EQ(bag.ReadMessage(coder), 1);
  // The reader must use up the message exactly; a field read too wide or too narrow would leave
  // the cursor elsewhere.
  EXPECT_EQ(coder.m_pCursor, coder.m_pReadEnd);
  EXPECT_EQ(bag.m_pItemCells[3].defId, 40010);
  EXPECT_EQ(bag.m_piCount[3], 77);
  EXPECT_EQ(bag.m_pItemCells[10].defId, 40002);
  // 300 does not fit in one byte, and the 200 below does not fit in a signed one, so a field read
  // with the wrong width or sign shows.
  EXPECT_EQ(bag.m_pwAttackPlus[10], 300);
  EXPECT_EQ(bag.m_pwAttackLevel[10], 45);
  EXPECT_EQ(bag.m_pbyDefencePlus[10], 200);
  EXPECT_EQ(bag.m_pwDefenceLevel[10], 60);
  EXPECT_EQ(bag.m_pbyGrade[10], 5);
  EXPECT_EQ(bag.m_pwWear[10], 900);
  EXPECT_EQ(bag.OptionsAt(10)[2], 3);
  // Item 40002 is two by two. From cell 10 in a bag 8 wide it covers 10, 11, 18 and 19, and the
  // far corner has to point back to 10.
  EXPECT_EQ(bag.m_pOccupancy[19].anchor, 10);
  EXPECT_EQ(bag.m_pItemCells[143].defId, 40001);
  EXPECT_EQ(+bag.m_pCreatures[143].creatureDefId, 16001u);
  EXPECT_EQ(+bag.m_pCreatures[143].hp, 500u);
  // Above 32 bits, so a reader that kept only the lower half would give 0.
  EXPECT_EQ(+bag.m_pCreatures[143].experience, int64_t(1) << 40);
  EXPECT_EQ(bag.m_pbyLevelReduction[143], 4);
  EXPECT_EQ(bag.m_piCount[10], -1);
}

TEST_F(BagServerBytesTest, TheServersCellRecordListReadsToItsCells) {
  const std::string list = ServerBytes("records");
  ASSERT_FALSE(list.empty());
  // The return value is the number of bytes used, here the whole list.
  EXPECT_EQ(bag.LoadFromRecords(reinterpret_cast<const uint8_t*>(list.data()), int(list.size())), int(list.size()));
  EXPECT_EQ(bag.m_pItemCells[5].defId, 40001);
  EXPECT_EQ(bag.m_piCount[5], 3);
  EXPECT_EQ(bag.m_pwAttackPlus[5], 300);
  EXPECT_EQ(bag.m_pwAttackLevel[5], 10);
  EXPECT_EQ(bag.m_pbyDefencePlus[5], 200);
  EXPECT_EQ(bag.m_pwDefenceLevel[5], 5);
  EXPECT_EQ(bag.m_piTimeValue[5], 86400);
  EXPECT_EQ(bag.m_pbyExpiryKind[5], 2);
  EXPECT_EQ(bag.m_piExpiryTime[5], 123456);
  EXPECT_EQ(bag.m_pItemCells[12].defId, 40002);
  EXPECT_EQ(bag.m_pwAttackPlus[12], 9);
  EXPECT_EQ(bag.OptionsAt(12)[22], 7);
  EXPECT_EQ(bag.m_pwWear[12], 40);
  EXPECT_EQ(bag.m_pbyGrade[12], 1);
  EXPECT_EQ(bag.m_pbyLevelReduction[12], 2);
  EXPECT_EQ(+bag.m_pCreatures[12].creatureDefId, 16002u);
  EXPECT_EQ(+bag.m_pCreatures[12].mp, 33u);
  // The same two by two shape from cell 12 reaches 13, 20 and 21.
  EXPECT_EQ(bag.m_pOccupancy[21].anchor, 12);
  // The list also restores the item in the hand, which occupies no cell.
  EXPECT_EQ(bag.m_wHandDefId, 40001);
  EXPECT_EQ(bag.m_wHandValue, 0x0110);
  EXPECT_EQ(bag.m_byHandFlag, 1);
  EXPECT_EQ(+bag.m_handCreature.creatureDefId, 16003u);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "frontend/char_slots.h"
#include "platform/text/code_page.h"

namespace {

class CharSlotLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(g_charSlots, 0, sizeof g_charSlots);
    m_iCodePage = PlatGetActiveCodePage();
    PlatSetActiveCodePage(CODE_PAGE_KOREAN);
  }
  void TearDown() override {
    std::memset(g_charSlots, 0, sizeof g_charSlots);
    PlatSetActiveCodePage(m_iCodePage);
  }
  static void Occupy(std::initializer_list<int> slots) {
    for (int i : slots) {
      g_charSlots[i].bUsed = 1;
      g_charSlots[i].bySlot = static_cast<uint8_t>(i);
      std::snprintf(g_charSlots[i].szName, CHAR_NAME_SIZE, "char%d", i);
    }
  }
  int m_iCodePage = 0;
};

TEST_F(CharSlotLookupsTest, NoCharactersGiveOnePage) {
  EXPECT_EQ(GetHighestCharSlotNumber(), -1);
  EXPECT_EQ(GetCharPageCount(), 1);
  EXPECT_EQ(FindFreeCharSlot(), 0);
  EXPECT_EQ(FindCharSlot(0), nullptr);
  EXPECT_EQ(FindCharSlot(-1), nullptr);
  // Whole range of one page wraps within slots 0 to 3.
  EXPECT_EQ(StepCharSlotIndex(3, 0, 0, 0), 0);
  EXPECT_EQ(StepCharSlotIndex(0, 1, 0, 0), 3);
}

TEST_F(CharSlotLookupsTest, PagesFollowTheHighestUsedSlot) {
  struct Case {
    int iHighest;
    int iPages;
  };
  for (const Case& c : {Case{0, 1}, Case{3, 1}, Case{4, 2}, Case{7, 2}, Case{8, 3}, Case{11, 3}}) {
    std::memset(g_charSlots, 0, sizeof g_charSlots);
    Occupy({0, c.iHighest});
    EXPECT_EQ(GetHighestCharSlotNumber(), c.iHighest);
    EXPECT_EQ(GetCharPageCount(), c.iPages) << "highest slot " << c.iHighest;
  }
  // A slot number outside the table counts as one page.
  std::memset(g_charSlots, 0, sizeof g_charSlots);
  g_charSlots[2].bUsed = 1;
  g_charSlots[2].bySlot = 12;
  EXPECT_EQ(GetHighestCharSlotNumber(), 12);
  EXPECT_EQ(GetCharPageCount(), 1);
}

TEST_F(CharSlotLookupsTest, StepWrapsInsideItsRange) {
  Occupy({0, 1, 5});
  ASSERT_EQ(GetCharPageCount(), 2);
  struct Case {
    int iIndex, bBackwards, iPage, bWithinPage, iExpected;
  };
  for (const Case& c :
       {Case{7, 0, 0, 0, 0}, Case{7, 0, 1, 0, 0}, Case{0, 1, 1, 1, 7}, Case{0, 1, 0, 0, 7}, Case{3, 0, 0, 1, 0},
        Case{3, 0, 0, 0, 4}, Case{4, 1, 1, 1, 7}, Case{5, 1, 1, 1, 4}, Case{5, 0, 1, 1, 6}}) {
    EXPECT_EQ(StepCharSlotIndex(c.iIndex, c.bBackwards, c.iPage, c.bWithinPage), c.iExpected)
        << c.iIndex << " back " << c.bBackwards << " page " << c.iPage << " within " << c.bWithinPage;
  }
}

TEST_F(CharSlotLookupsTest, FindersLookAtUsedFlagSlotNumberAndName) {
  Occupy({0, 1, 5});
  EXPECT_EQ(FindCharSlot(5), &g_charSlots[5]);
  EXPECT_EQ(FindCharSlot(2), nullptr);
  // A record's slot number, not its index, is what is looked up.
  g_charSlots[1].bySlot = 9;
  EXPECT_EQ(FindCharSlot(9), &g_charSlots[1]);
  EXPECT_EQ(FindCharSlot(1), nullptr);
  // A used record without a name is a slot but not a named one.
  g_charSlots[5].szName[0] = 0;
  EXPECT_EQ(FindCharSlot(5), &g_charSlots[5]);
  EXPECT_EQ(FindNamedCharSlot(5), nullptr);
  EXPECT_EQ(FindNamedCharSlot(0), &g_charSlots[0]);
  // An unused record is never found even with a matching slot number.
  g_charSlots[0].bUsed = 0;
  EXPECT_EQ(FindCharSlot(0), nullptr);
  EXPECT_EQ(FindFreeCharSlot(), 0);
}

TEST_F(CharSlotLookupsTest, FreeSlotIsFirstUnusedOrNone) {
  Occupy({0, 1, 2});
  EXPECT_EQ(FindFreeCharSlot(), 3);
  Occupy({3, 4, 5, 6, 7, 8, 9, 10, 11});
  EXPECT_EQ(FindFreeCharSlot(), -1);
  // The record being created behind the table is not a slot.
  EXPECT_EQ(GetHighestCharSlotNumber(), 11);
}

TEST_F(CharSlotLookupsTest, AccountNames) {
  struct Case {
    const char* pszName;
    int iExpected;
  };
  const Case cases[] = {
      {"player", 1},
      {"", 1},
      {"pl ayer", 0},
      {" player", 0},
      {"player ", 0},
      {"pl\xA1\xA1yer", 0},        // the full-width space
      {"\xB0\xA1\xB0\xA1", 1},     // two double-byte characters
      {"a\xB0\x20", 1},            // 0x20 as a trail byte is no space
      {"abcdefghijklmnopq", 1},    // the seventeenth byte reached without a space
      {"abcdefghijklmnopq r", 1},  // a space after the seventeenth byte is not read
      {"abcdefghijklmnop ", 0},    // a space as the seventeenth byte
      {"abc\xB0", 1},              // a lead byte before the terminator
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidAccountName(c.pszName), c.iExpected) << c.pszName;
  EXPECT_EQ(IsValidAccountName(nullptr), 0);
}

TEST_F(CharSlotLookupsTest, AccountNameReadsNoMoreThanSeventeenBytes) {
  // Seventeen bytes with no terminator, the last a lead byte: the trail
  // byte behind the buffer is not read (ASan reports a read past it).
  char* pBuffer = new char[17];
  std::memset(pBuffer, 'a', 16);
  pBuffer[16] = static_cast<char>(0xA1);
  EXPECT_EQ(IsValidAccountName(pBuffer), 1);
  delete[] pBuffer;
}

TEST_F(CharSlotLookupsTest, LeadBytesFollowTheActiveCodePage) {
  // 0xA1 0xA1 is a full-width space only where 0xA1 starts a two-byte
  // character; in the western code page it is two single bytes.
  PlatSetActiveCodePage(CODE_PAGE_WESTERN);
  EXPECT_EQ(IsValidAccountName("pl\xA1\xA1yer"), 1);
  EXPECT_EQ(IsValidAccountName("a\xB0\x20"), 0);
}

}  // namespace

#include "devtools/dev_tools_trade_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/defs/def_files.h"
#include "platform/text/code_page.h"
#include "support/def_files_fixture.h"
#include "support/def_writer.h"

namespace {
std::string Cp(const char* utf8) { return PlatUtf8ToCodePage(utf8, CODE_PAGE_KOREAN); }

std::string Readable(const std::string& receiver, const std::string& giver, const std::string& item,
                     const std::string& values, const std::string& summon, const std::string& last) {
  return Cp("받은 캐릭터") + "[" + receiver + "] " + Cp("준 캐릭터") + "[" + giver + "] " + item + " " + values + " " +
         summon + " " + last + "\n";
}

std::string Summon(const std::string& name, int level) {
  return Cp("소환수") + "[" + name + "] " + Cp("레벨") + "[" + std::to_string(level) + "]";
}

class DevToolsTradeLogTest : public DefFilesTest {
 protected:
  void SetUp() override {
    DefFilesTest::SetUp();
    File(DEF_FILE_EQUIPMENT).Add(43001, Item("plate", 3));
    File(DEF_FILE_EQUIPMENT).Add(41001, Item("sword", 2));
    File(DEF_FILE_EQUIPMENT).Add(45001, Item("potion", 5));
    UnitRecordSpec wolf;
    for (std::string& n : wolf.names) n = "wolf";
    File(DEF_FILE_UNIT).Add(10001, UnitRecordBytes(wolf));
    ASSERT_EQ(WriteAndOpen(), 1);
  }

  static std::string Item(const std::string& name, int32_t itemClass) {
    EquipmentRecordSpec spec;
    for (std::string& n : spec.names) n = name;
    spec.itemClass = itemClass;
    return EquipmentRecordBytes(spec);
  }

  std::string Run(int expectedResult) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(MakeTradeLogUserFriendly(), expectedResult);
    return testing::internal::GetCapturedStdout();
  }
};
}  // namespace

TEST_F(DevToolsTradeLogTest, TurnsEachLineIntoAReadableOne) {
  const std::string err = "MakeTradeLogUserFriendly Err\n";
  const std::string pieces = Cp("개");
  // Eight double-byte characters after one letter: the 17th byte would
  // split a character, so the name keeps 15 bytes.
  const std::string korean = Cp("가나다라마바사아");
  std::string log;
  // Armour: its upgrade and option tags, not the weapon's; zeros left out.
  log += "alice\tbob\t43001\t2\tx,Au[3],Ca[0],Lu[1],St[5],Hu[9],Hp[-20]\t2024-05-01 10:00\r\n";
  // Weapon with an empty count and a summoned creature.
  log += "carol\tdave\t41001\t\t,Hu[4],Ch[2],Au[7],Lk[1],SI[10001],SL[35]\t2024-05-01 10:01\n";
  // Other classes show no values; long names are cut.
  log += "abcdefghijklmnopqrstu\ta" + korean + "\t45001\t0\t,St[5]\tend\n";
  // Unknown item, too few fields, an empty line, a count that is no number,
  // and a line whose readable form does not fit.
  log += "eve\tfrank\t49999\t1\tend\n";
  log += "too\tfew\n";
  log += "\n";
  log += "gina\thank\t41001\tmany\tend\n";
  log += "x\ty\t41001\t1\t" + std::string(2030, 'z') + "\n";
  // The last line has no line feed; a creature without a definition shows
  // its id.
  log += "ivan\tjoe\t41001\t5\t,SI[19999],SL[2]\tlast";
  WriteFile("take.txt", log);

  std::string expected;
  expected += Readable("alice", "bob", "plate 2" + pieces, "Au[3] Lu[1] St[5] Hp[-20]", "", "2024-05-01 10:00");
  expected +=
      Readable("carol", "dave", "sword 1" + pieces, "Hu[4] Ch[2] Lk[1]", Summon("wolf", 35), "2024-05-01 10:01");
  expected += Readable("abcdefghijklmnop", "a" + korean.substr(0, 14), "potion 1" + pieces, "", "", "end");
  expected += err + err + err + err + err;
  expected += Readable("ivan", "joe", "sword 5" + pieces, "", Summon("19999", 2), "last");
  expected += "End Of File\ntradeLogFile Success[9]\n";
  EXPECT_EQ(Run(1), expected);
}

TEST_F(DevToolsTradeLogTest, LineLongerThanTheBufferEndsTheRead) {
  WriteFile("take.txt", "alice\tbob\t41001\t1\tend\n" + std::string(2100, 'q') + "\nlater\tline\t41001\t1\tend\n");
  EXPECT_EQ(Run(1), Readable("alice", "bob", "sword 1" + Cp("개"), "", "", "end") +
                        "ReadLine Error[4]\n"
                        "tradeLogFile Success[1]\n");
}

TEST_F(DevToolsTradeLogTest, EmptyAndMissingFiles) {
  WriteFile("take.txt", "");
  EXPECT_EQ(Run(1), "End Of File\ntradeLogFile Success[0]\n");
  std::remove("take.txt");
  EXPECT_EQ(Run(0), "tradeLogFile Error\n");
}

/*
 * Checks two list printers through captured standard output. One prints the records of a binary
 * file, a 32-bit count followed by 36-byte records, and prints none of them if the file is too
 * short for its count. The other prints the name and number of each item in an array; the names
 * come from the equipment definitions, so these have to be written and opened first.
 */
#include "devtools/dev_tools_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "core/defs/def_files.h"
#include "support/def_files_fixture.h"
#include "support/def_writer.h"

namespace {
// One record: the name in a 32-byte field, three values, one unused byte.
std::string AniRecord(const std::string& name, uint8_t a, uint8_t b, uint8_t c) {
  std::string field = name;
  // Shorter names are padded with zeros, while a name of 32 characters leaves no terminator in the
  // field.
  field.resize(32, '\0');
  // The last byte is 0xEE and not zero, so it would show up in the output if it were taken for one
  // of the values.
  return ByteWriter().Bytes(field).U8(a).U8(b).U8(c).U8(0xEE).Str();
}

class DevToolsListsTest : public DefFilesTest {
 protected:
  static std::string Item(const std::string& name) {
    EquipmentRecordSpec spec;
    // All names of the record get the same text, so the test does not depend on which of them is
    // printed.
    for (std::string& n : spec.names) n = name;
    return EquipmentRecordBytes(spec);
  }
};
}  // namespace

TEST_F(DevToolsListsTest, ServerAniFilePrintsEveryRecord) {
  // A name that fills its field is cut there, not read into the values.
  WriteFile("anikey/srvani.lst", ByteWriter().I32(3).Str() + AniRecord("idle", 1, 2, 3) +
                                     AniRecord("attack_01", 10, 0, 255) + AniRecord(std::string(32, 'n'), 4, 5, 6));
  testing::internal::CaptureStdout();
  // The file is written in lower case here and in upper case in the next test, so it has to be
  // found under either spelling.
  EXPECT_EQ(PrintOutServerAniFile(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "PrintOutServerAniFile Begin\n"
            "Srv Ani[idle][1,2,3][0]\n"
            "Srv Ani[attack_01][10,0,255][1]\n"
            "Srv Ani[" +
                std::string(32, 'n') +
                "][4,5,6][2]\n"
                "PrintOutServerAniFile End[3]\n");
}

TEST_F(DevToolsListsTest, ServerAniFileWhoseCountItCannotHoldPrintsNoRecord) {
  // The files are a count of 2 with a single record, a negative count, and two bytes that are too
  // few even for the count.
  const std::string files[] = {
      ByteWriter().I32(2).Str() + AniRecord("idle", 1, 2, 3),
      ByteWriter().I32(-1).Str(),
      std::string("\x01\x00", 2),
  };
  for (const std::string& bytes : files) {
    // Without this, the message logged for the previous file would satisfy the check for the next
    // one.
    RemoveErrorLogs();
    WriteFile("anikey/SRVANI.LST", bytes);
    testing::internal::CaptureStdout();
    EXPECT_EQ(PrintOutServerAniFile(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "PrintOutServerAniFile Begin\nPrintOutServerAniFile End[0]\n");
    EXPECT_TRUE(ErrorLogged("PrintOutServerAniFile Count Error"));
  }
}

TEST_F(DevToolsListsTest, MissingServerAniFileIsLogged) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(PrintOutServerAniFile(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "PrintOutServerAniFile Begin\nPrintOutServerAniFile End[0]\n");
  EXPECT_TRUE(ErrorLogged("PrintOutServerAniFile Open Error[.\\anikey\\SRVANI.LST]"));
}

TEST_F(DevToolsListsTest, ItemCountListPrintsNamesUpToTheZeroId) {
  File(DEF_FILE_EQUIPMENT).Add(41001, Item("sword"));
  File(DEF_FILE_EQUIPMENT).Add(42002, Item("shield"));
  ASSERT_EQ(WriteAndOpen(), 1);
  // 49999 has no definition, so its id is printed in place of a name. The entry with id 0 ends the
  // list whatever its number is, so the second 41001 is not reached and the result is 3.
  const DevItemCount list[] = {{41001, 3}, {49999, 1}, {42002, 120}, {0, 7}, {41001, 9}};
  testing::internal::CaptureStdout();
  EXPECT_EQ(PrintItemCountList(list), 3);
  // The count word is the code-page text of the edition (949 here).
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "sword,3\xB0\xB3\n"
            "49999,1\xB0\xB3\n"
            "shield,120\xB0\xB3\n");
}
